#pragma once

#include "toolkit/widgets/formwindow.h"

#include <QDialog>

class MultiLineTextBox;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The note composer: a note to one user or to every member of a group. A new window for every note, modeless,
// centred on the screen. The user and group lists keep the ids of their entries, and the note goes to the ids.
class frmSendNote : public QDialog, public FormWindow {
    Q_OBJECT
public:
    explicit frmSendNote(QWidget* parent = nullptr);

    // A new composer, shown; it deletes itself when it unloads.
    static frmSendNote* create();

    // A note to the user of that name; a name not listed leaves "<select user>".
    void NoteFor(const QString& strRecipient);
    // A reply to, or a forward of, an earlier note sent at strDateTime by the user lngOrigSender. A reply
    // selects that user (by id; "<select user>" when not listed).
    void ReplyTo(const QString& strSubject, const QString& strMessage, const QString& strDateTime,
                 qint32 lngOrigSender);
    void ForwardTo(const QString& strSubject, const QString& strMessage, const QString& strDateTime,
                   qint32 lngOrigSender);

    // Closes the composer when notes are switched off.
    void formRefresh() override;
    // Escape: Cancel.
    void reject() override { formClose(); }

private:
    void loadUserNames();
    void loadGroupNames();
    void optPerson_Click();
    void optGroup_Click();
    void cboNames_Click();
    void cboGroup_Click();
    void cmdSend_Click();
    void sendTo(const QString& strRecipients);
    void answerNote(const QString& strPrefix, const QString& strSubject, const QString& strMessage,
                    const QString& strDateTime, qint32 lngOrigSender);
    bool selectUser(qint32 lngUserID);
    // The recipients as "*"-joined ids; "" after telling the user that none is valid.
    QString chosenRecipients();

    QGroupBox* frmTo;
    QRadioButton* optPerson;
    QRadioButton* optGroup;
    QComboBox* cboNames;
    QComboBox* cboGroup;
    QLineEdit* txtSubject;
    MultiLineTextBox* txtMessage;
    QLineEdit* txtFrom;
    QCheckBox* chkOnlyOnline;
    QPushButton* cmdSend;
    QPushButton* cmdCancel;
};
