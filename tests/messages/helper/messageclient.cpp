// One workstation running the program with its note and phone message windows, offscreen, for the multi-process
// message tests:
//   brevantix_messageclient PROGRAM_FOLDER USER_ID
// Commands come on standard input, one a line; what the client shows goes to standard output, one a line.
//   state                      "state online=1 notes=..."
//   notegroup GROUP SUBJECT    a note to a group through the composer: the group chosen, a subject, Send
//   reply NOTE_ID TEXT         Reply in the open window of that note, the text written above the quote, Send
//   phone NAME                 a phone message for the user of that name through the composer, Send
//   windows                    "window note ID from=... subject=..." and "window phone ID from=... taken=..."
//                              for each open received-message window, then "windows end"
//   pass                       a refresh pass
//   exit                       the Exit command
// It prints "ready" once the main window is up, "opened note ID" and "opened phone ID" when a received-message
// window opens, "box TEXT" for each message box, and "bye" at its end.
#include "db/globalrecordsets.h"
#include "mainwindow/closing.h"
#include "mainwindow/mainview.h"
#include "mainwindow/neighbours.h"
#include "mainwindow/refreshpass.h"
#include "messages/widgets/frmReceivedNote.h"
#include "messages/widgets/frmReceivedPhone.h"
#include "messages/widgets/frmSendNote.h"
#include "messages/widgets/frmSendPhone.h"
#include "messages/widgets/messageopeners.h"
#include "platform/forms.h"
#include "support/programclient.h"
#include "toolkit/widgets/multilinetextbox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

void say(const QString& line) {
    sayLine(line);
}

class SayingOpeners : public ReceivedMessages {
public:
    void openNote(qint32 id) override {
        if (frmReceivedNote::openStored(id))
            say(QStringLiteral("opened note %1").arg(id));
    }
    void openPM(qint32 id) override {
        if (frmReceivedPhone::openStored(id))
            say(QStringLiteral("opened phone %1").arg(id));
    }
};

template <class T> T* newest() {
    T* found = nullptr;
    for (QObject* object : forms::loadedObjects())
        if (auto* window = qobject_cast<T*>(object))
            found = window;
    return found;
}

QString text(const QWidget* window, const char* box) {
    return window->findChild<QLineEdit*>(box)->text();
}

void noteToGroup(const QString& group, const QString& subject) {
    openNoteComposer(QString());
    frmSendNote* composer = newest<frmSendNote>();
    composer->findChild<QRadioButton*>("optGroup")->click();
    auto* groups = composer->findChild<QComboBox*>("cboGroup");
    groups->setCurrentIndex(groups->findText(group));
    emit groups->activated(groups->currentIndex());
    composer->findChild<QLineEdit*>("txtSubject")->setText(subject);
    composer->findChild<MultiLineTextBox*>("txtMessage")->setText(QStringLiteral("Figures for the week"));
    composer->findChild<QPushButton*>("cmdSend")->click();
}

void reply(qint32 noteID, const QString& answer) {
    for (QObject* object : forms::loadedObjects()) {
        auto* window = qobject_cast<frmReceivedNote*>(object);
        if (!window || text(window, "txtNoteID") != QString::number(noteID))
            continue;
        window->findChild<QPushButton*>("cmdReply")->click();
        frmSendNote* composer = newest<frmSendNote>();
        auto* message = composer->findChild<MultiLineTextBox*>("txtMessage");
        message->setText(answer + message->text());
        composer->findChild<QPushButton*>("cmdSend")->click();
        return;
    }
    say(QStringLiteral("no note window %1").arg(noteID));
}

void phone(const QString& name) {
    openPhoneComposer(name);
    frmSendPhone* composer = newest<frmSendPhone>();
    composer->findChild<QLineEdit*>("txtFrom")->setText(QStringLiteral("Jo Brown"));
    composer->findChild<QLineEdit*>("txtPhone")->setText(QStringLiteral("555-0100"));
    composer->findChild<QCheckBox*>("chkReq1")->setChecked(true);
    composer->findChild<MultiLineTextBox*>("txtMessage")->setText(QStringLiteral("About the order"));
    composer->findChild<QPushButton*>("cmdSend")->click();
}

void listWindows() {
    for (QObject* object : forms::loadedObjects()) {
        if (auto* note = qobject_cast<frmReceivedNote*>(object))
            say(QStringLiteral("window note %1 from=%2 subject=%3")
                    .arg(text(note, "txtNoteID"), text(note, "txtFrom"), text(note, "txtSubject")));
        else if (auto* call = qobject_cast<frmReceivedPhone*>(object))
            say(QStringLiteral("window phone %1 from=%2 taken=%3")
                    .arg(text(call, "txtPMID"), text(call, "txtFrom"), text(call, "txtSigned")));
    }
    say(QStringLiteral("windows end"));
}

void run(const QString& line) {
    const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString command = words.value(0);
    if (command == u"state")
        say(QStringLiteral("state online=%1 notes=%2 phone=%3")
                .arg(int(gcnDatabase.isOpen()))
                .arg(mainView().panel(MainView::NoteCounts).trimmed(),
                     mainView().panel(MainView::PhoneCounts).trimmed()));
    else if (command == u"notegroup")
        noteToGroup(words.value(1), words.value(2));
    else if (command == u"reply")
        reply(words.value(1).toInt(), words.mid(2).join(u' '));
    else if (command == u"phone")
        phone(words.mid(1).join(u' '));
    else if (command == u"windows")
        listWindows();
    else if (command == u"pass")
        formRefreshAll(true);
    else if (command == u"exit")
        mnuExit_Click();
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ProgramPorts ports;
    SayingOpeners openers;
    ScopedOverride<ReceivedMessages> openersInstalled{setReceivedMessages, &openers};
    return runProgramClient(app, run);
}
