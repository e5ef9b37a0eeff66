#pragma once

#include "bulletin/bulletinpost.h"

#include <QDate>
#include <QList>

class DateBox;
class MultiLineTextBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;

// One pane of the post editor: the fields of a post, each control named after its field and the pane's suffix
// ("Add" or "Edit"): txtFrom, txtOn, dtpDisplayFrom, dtpDisplayUntil, cboDisplayFor, txtSubject, txtMessage,
// and their labels lbl....
struct PostPane {
    QWidget* pane = nullptr;
    QGridLayout* layout = nullptr; // the fields take rows 0 to 7; the pane's buttons go below
    QLabel* lblFrom = nullptr;
    QLineEdit* txtFrom = nullptr;
    QLabel* lblOn = nullptr;
    QLineEdit* txtOn = nullptr;
    QLabel* lblDisplayFrom = nullptr;
    DateBox* dtpDisplayFrom = nullptr;
    QLabel* lblDisplayUntil = nullptr;
    DateBox* dtpDisplayUntil = nullptr;
    QLabel* lblDisplayFor = nullptr;
    QComboBox* cboDisplayFor = nullptr;
    QLabel* lblSubject = nullptr;
    QLineEdit* txtSubject = nullptr;
    QLabel* lblMessage = nullptr;
    MultiLineTextBox* txtMessage = nullptr;

    // Fills the group list with "<select group>" (id -1) and the groups, "<select group>" chosen, without
    // raising its signals.
    void fillGroups(const QList<PostGroup>& groups) const;
    // Chooses the group with that id, or "<select group>" when it is not listed, without raising signals.
    void chooseGroup(qint32 lngGroupID) const;
    // The chosen group's id; -1 for "<select group>".
    qint32 groupID() const;
    // Checks the input before it is stored, in order: the dates as typed, the period, the group (a global group that
    // still exists) and the content (subject or message, as typed). The first refusal is told, its field gets the
    // focus, and false comes back.
    bool checkInput() const;
};

PostPane makePostPane(QWidget* parent, const char* suffix);
