#pragma once

#include "platform/boxes.h"
#include "platform/filechooser.h"
#include "platform/userstore.h"
#include "session/classDBAdmin.h"
#include "session/classMyPreferences.h"
#include "support/builtdatabase.h"
#include "support/dictionaryfixture.h"
#include "support/menurecorder.h"
#include "support/sessionfixture.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

// One workstation in a private program folder and per-user store, its boxes and
// file dialogs answered from a script, beside a shared database built as a new
// one is.
class Workstation : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString programPath(const QString& name) const { return folder.filePath(name); }
    QString iniPath() const { return programPath("Brevantix.ini"); }
    void writeIni(const QByteArray& text) const;
    QByteArray readFile(const QString& path) const;

    // A user (member of "All") with a password ("" for none) and an administrator
    // level; the new id. Needs the shared connection.
    qint32 addUser(const QString& first, const QString& last, const QString& password = QString(), qint32 admin = 0);
    // Opens the shared connection and recordsets on the built database.
    void connect();

    SessionGuard session;
    DictionaryDefaultsGuard guard;
    QTemporaryDir folder;
    BuiltDatabase db;
    MemoryUserValueStore store;
    BoxRecorder boxes;
    FileChooserRecorder files;
    MenuRecorder menus;
};

// Answers the modal password dialog from a list of typed passwords; "<ESC>"
// presses Escape. Each time the dialog is the active modal window, the next
// answer is typed and OK clicked. Runs while the object lives.
class LoginTypist {
public:
    explicit LoginTypist(QStringList answers);
    ~LoginTypist();
    // Called once each time the dialog is found, before an answer is given.
    std::function<void()> onDialog;
    int dialogsSeen() const { return m_seen; }

private:
    QStringList m_answers;
    class QTimer* m_timer;
    int m_seen = 0;
};
