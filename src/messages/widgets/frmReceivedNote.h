#pragma once

#include "toolkit/widgets/formwindow.h"

#include <QDialog>

class MultiLineTextBox;
class QLabel;
class QLineEdit;
class QPushButton;

// How many received-note windows are open, for the cascade of the next one.
extern qint32 glngNoteWindowCount;

// One received note: a stored note of the current user, or a live note that came only in a notification and is
// not stored until the user saves it. A new window for every note, modeless, placed by the cascade. Reply and
// Forward answer the sender by the id the note came with.
class frmReceivedNote : public QDialog, public FormWindow {
    Q_OBJECT
public:
    explicit frmReceivedNote(QWidget* parent = nullptr);

    // A new window showing the stored note, marked read; nullptr (nothing opens) when the current user's notes
    // do not hold it.
    static frmReceivedNote* openStored(qint32 lngNoteID);
    // A new window showing a live note.
    static frmReceivedNote* openLive(qint32 lngFromID, const QString& strTime, const QString& strDate,
                                     const QString& strSubject, const QString& strMessage);

    bool openNote(qint32 lngNoteID);
    void openNoteIndirect(qint32 lngFromID, const QString& strTime, const QString& strDate, const QString& strSubject,
                          const QString& strMessage);

    // The status label and the Reply and Forward buttons, from the notes switch and the sender.
    void formRefresh() override;
    bool isLiveNote() const;
    // Escape closes as the close box does.
    void reject() override { close(); }

protected:
    bool formQueryUnload() override;
    void formUnload() override;

private:
    void cmdReply_Click();
    void cmdForward_Click();
    void cmdSave_Click();
    // Stores a live note; true when stored (the user was told otherwise).
    bool saveLiveNote();
    void cmdDelete_Click();
    // True when the close is to be cancelled.
    bool promptSaveNote();
    void showNote(const QString& strFrom, const QString& strSubject, const QString& strTime, const QString& strDate,
                  const QString& strMessage);
    void placeByCascade();

    qint32 m_lngFromID = -1;
    bool m_bolSenderKnown = false;
    bool m_bolCounted = false;
    QLineEdit* txtFrom;
    QLineEdit* txtSubject;
    QLineEdit* txtSentAt;
    MultiLineTextBox* txtMessage;
    QLineEdit* txtTime;
    QLineEdit* txtDate;
    QLineEdit* txtNoteID;
    QLabel* lblStatus;
    QPushButton* cmdForward;
    QPushButton* cmdReply;
    QPushButton* cmdDelete;
    QPushButton* cmdSave;
};
