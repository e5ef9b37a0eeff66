// One workstation running the program offscreen with the vacation windows, for the multi-process vacation tests:
//   brevantix_vacclient PROGRAM_FOLDER USER_ID YYYY-MM-DD
// Today is the date given; the clock moves one second with every command. Commands on standard input, one a
// line:
//   request TO FROM UNTIL   the request window sent to user TO for the days FROM to UNTIL (yyyy-mm-dd)
//   requestto TO FROM UNTIL a request stored and announced to user TO directly, as a list read earlier would
//   approve, deny           the newest open request window answered
//   day YYYY-MM-DD          today becomes that day
//   pass                    a refresh pass
//   status ID               "status ID STATUS" of that user as the database holds it
//   exit                    the Exit command
// It prints "ready" once the main window is up, "opened request ID" and "opened note ID" when a request or a
// note arrives and opens, "box TEXT" for each message box and "bye" at its end.
#include "db/globalrecordsets.h"
#include "db/modBrevantixGets.h"
#include "mainwindow/closing.h"
#include "mainwindow/neighbours.h"
#include "mainwindow/refreshpass.h"
#include "platform/clock.h"
#include "platform/datetext.h"
#include "platform/port.h"
#include "posting/postvacation.h"
#include "support/programclient.h"
#include "vacation/widgets/frmReceivedVacationRequest.h"
#include "vacation/widgets/frmSendVacationRequest.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QPointer>
#include <QRadioButton>

namespace {

QList<QPointer<frmReceivedVacationRequest>> g_requests;

class ClientOpeners : public ReceivedMessages {
public:
    void openNote(qint32 id) override { sayLine(QStringLiteral("opened note %1").arg(id)); }
    void openVR(qint32 id) override {
        if (frmReceivedVacationRequest* window = frmReceivedVacationRequest::openVR(id)) {
            g_requests << window;
            sayLine(QStringLiteral("opened request %1").arg(id));
        }
    }
};

QDate dayOf(const QString& text) {
    return QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
}

void request(const QStringList& words) {
    frmSendVacationRequest* form = frmSendVacationRequest::showRequest();
    auto* approvers = form->findChild<QComboBox*>(QStringLiteral("cboTo"));
    approvers->setCurrentIndex(approvers->findData(words.value(1).toInt()));
    form->findChild<QDateEdit*>(QStringLiteral("dtpFrom"))->setDate(dayOf(words.value(2)));
    form->findChild<QDateEdit*>(QStringLiteral("dtpTo"))->setDate(dayOf(words.value(3)));
    form->cmdSubmit_Click();
}

void answer(const char* option) {
    while (!g_requests.isEmpty() && (!g_requests.last() || !g_requests.last()->isLoaded()))
        g_requests.removeLast();
    if (g_requests.isEmpty()) {
        sayLine(QStringLiteral("no request"));
        return;
    }
    g_requests.last()->findChild<QRadioButton*>(QString::fromLatin1(option))->setChecked(true);
    g_requests.last()->cmdSubmit_Click();
    sayLine(QStringLiteral("answered"));
}

void run(FixedClock& clock, const QString& line) {
    clock.advanceSeconds(1);
    const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString command = words.value(0);
    if (command == u"request")
        request(words);
    else if (command == u"requestto")
        sendVacationRequest(words.value(1).toInt(), datetext::date(dayOf(words.value(2))),
                            datetext::date(dayOf(words.value(3))), QString(), 0, QString());
    else if (command == u"approve")
        answer("optApproved");
    else if (command == u"deny")
        answer("optDenied");
    else if (command == u"day")
        clock.set(QDateTime(dayOf(words.value(1)), QTime(8, 0)));
    else if (command == u"pass")
        formRefreshAll(true);
    else if (command == u"status") {
        grsUsersByGroup.requery();
        sayLine(QStringLiteral("status %1 %2").arg(words.value(1), getUserStatusByID(words.value(1).toInt())));
    } else if (command == u"exit")
        mnuExit_Click();
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() != 4)
        return 2;
    FixedClock clock(QDateTime(dayOf(args[3]), QTime(8, 0)));
    ScopedOverride<Clock> clockInstalled{setClock, &clock};
    ProgramPorts ports;
    ClientOpeners openers;
    ScopedOverride<ReceivedMessages> openersInstalled{setReceivedMessages, &openers};
    return runProgramClient(app, [&clock](const QString& line) { run(clock, line); });
}
