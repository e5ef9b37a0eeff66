/*
 * Drives date boxes and buttons through QTest as a user would, so focus changes and their handlers
 * fire as they do in real use.
 */
#include "support/datetyping.h"

#include <QAbstractButton>
#include <QDateEdit>
#include <QTest>
#include <gtest/gtest.h>

void typeIntoDateBox(QDateEdit* box, const QString& text) {
    QWidget* window = box->window();
    window->show();
    window->activateWindow();
    // An inactive window fails the test, but the typing is still attempted.
    if (!QTest::qWaitForWindowActive(window))
        ADD_FAILURE() << "the window of the date box did not become active";
    box->setFocus();
    // Ctrl+A selects the whole text so the typed keys replace it.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
}

void clickWithMouse(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}
