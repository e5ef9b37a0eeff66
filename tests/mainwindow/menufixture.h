#pragma once

#include "mainfixture.h"

#include "shell/widgets/frmMain.h"

#include <QAction>
#include <memory>

// A main window on the connected workstation of MainCoreTest, whose menu items the test clicks. Bo's name is as
// the status table shows it.
class MainMenuTest : public MainCoreTest {
protected:
    void SetUp() override {
        MainCoreTest::SetUp();
        ASSERT_TRUE(connectAsProfile()) << boxes.texts().join('\n').toStdString();
        window = std::make_unique<frmMain>();
        boName = db.cell("SELECT E6 FROM E WHERE E3 = " + QString::number(bo));
        ASSERT_FALSE(boName.isEmpty());
        boxes.clear();
        neighbours.take();
    }
    void TearDown() override {
        window.reset();
        MainCoreTest::TearDown();
    }
    void click(const char* item) { window->findChild<QAction*>(item)->trigger(); }

    std::unique_ptr<frmMain> window;
    QString boName;
};
