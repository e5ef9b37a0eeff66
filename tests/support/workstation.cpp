/*
 * Builds the Workstation test fixture and the LoginTypist helper. SetUp checks the temporary
 * folder and the built database, points the program folder and the user-store, box and
 * file-chooser services at the fixture's own objects, and resets the global preferences,
 * administration settings and flags. TearDown undoes the same, disconnecting the shared database
 * first. The helpers write the INI file, read files, open the shared connection and add users with
 * stored passwords. LoginTypist polls every 20 ms for a visible modal login dialog and answers it
 * from a queue.
 */
#include "support/workstation.h"

#include "db/dbconnection.h"
#include "db/globalrecordsets.h"
#include "db/modBrevantixDBUtilities.h"
#include "db/runners.h"
#include "db/valuecoding.h"
#include "dictionary/fields.h"
#include "platform/environment.h"
#include "platform/passwordverifier.h"
#include "session/runstate.h"
#include "startup/registry.h"
#include "startup/widgets/frmLogin.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

void Workstation::SetUp() {
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(db.build());
    moveProgramFolder(folder.path());
    setUserValueStore(&store);
    setBoxService(&boxes);
    setFileChooser(&files);
    gobjMyPreferences = classMyPreferences();
    gobjDBAdmin = classDBAdmin();
    // Set after the preferences are reset on the line above, which would otherwise erase it.
    gobjMyPreferences.strIniPath = iniPath();
    gbolIniPathLocked = gbolNoUser = gbolQuiet = false;
}

void Workstation::TearDown() {
    disconnectSharedDatabase();
    removeStartWithWindows(); // applying the preferences may have added the entry
    setFileChooser(nullptr);
    setBoxService(nullptr);
    setUserValueStore(nullptr);
    setProgramFolder(QString());
    gobjMyPreferences = classMyPreferences();
    gobjDBAdmin = classDBAdmin();
    gbolIniPathLocked = gbolNoUser = gbolQuiet = false;
}

void Workstation::writeIni(const QByteArray& text) const {
    QFile f(iniPath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

QByteArray Workstation::readFile(const QString& path) const {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Workstation::connect() {
    ASSERT_TRUE(connectSharedDatabase(db.path));
}

qint32 Workstation::addUser(const QString& first, const QString& last, const QString& password, qint32 admin) {
    EXPECT_TRUE(addEmployee(first, "", last, "", "", admin, 0, ""));
    // Takes the highest E3 as the new employee's id, which holds only if addEmployee gave it the
    // largest number; -1 when the query has no value.
    const qint32 id = gcnDatabase.query("SELECT MAX(E3) FROM E")->value(0, 0).toInt32().value_or(-1);
    EXPECT_TRUE(addGroupMember(id, 1));
    if (!password.isEmpty()) {
        const QString stored =
            encodeForDB(Variant(passwordverifier::make(password)), fieldE15.lngID, std::nullopt, std::nullopt, id)
                .toString();
        EXPECT_TRUE(executeSQL(QString("UPDATE E SET E15 = \"%1\" WHERE E3 = %2").arg(stored, QString::number(id))));
    }
    setGlobalRecordsets();
    return id;
}

LoginTypist::LoginTypist(QStringList answers) : m_answers(std::move(answers)), m_timer(new QTimer) {
    m_timer->setInterval(20);
    QObject::connect(m_timer, &QTimer::timeout, [this] {
        auto* dialog = qobject_cast<frmLogin*>(QApplication::activeModalWidget());
        // Another modal window, or a login dialog not yet shown, is skipped, and the timer tries
        // again on its next tick.
        if (!dialog || !dialog->isVisible())
            return;
        // Counted before the answers are checked, so dialogsSeen also counts prompts that came
        // after the answers ran out.
        ++m_seen;
        if (onDialog)
            onDialog();
        // With no answers left the dialog stays open.
        if (m_answers.isEmpty())
            return;
        const QString answer = m_answers.takeFirst();
        if (answer == "<ESC>") {
            QTest::keyClick(dialog, Qt::Key_Escape);
            return;
        }
        dialog->findChild<QLineEdit*>("txtPassword")->setText(answer);
        dialog->findChild<QPushButton*>("cmdOK")->click();
    });
    m_timer->start();
}

LoginTypist::~LoginTypist() {
    // The timer has no parent, so deleting it here is what stops the polling.
    delete m_timer;
}
