#include "db/upgrade.h"

#include "db/globalrecordsets.h"
#include "db/runners.h"
#include "db/schema.h"
#include "db/settingsrow.h"
#include "db/sqlvalues.h"
#include "db/tableremoval.h"
#include "db/updatesql.h"
#include "db/valuecoding.h"
#include "dictionary/constants.h"
#include "dictionary/fields.h"
#include "dictionary/programversion.h"
#include "dictionary/tables.h"
#include "platform/boxes.h"
#include "platform/variant.h"
#include "util/textutil.h"
#include "util/trap.h"

#include <array>
#include <optional>

namespace {

const QString kSchemaVersion = QStringLiteral("2.0.2");
// The lowest client version that works with the schema version.
const QString kSchemaClientVersion = QStringLiteral("2.0.1");
constexpr int kMaxSteps = 50;

using Numbers = std::array<qint32, 3>;

// The three numbers of a version text, a missing or empty one as -1; nothing when one overflows.
std::optional<Numbers> versionNumbers(const QString& version) {
    Numbers numbers{};
    for (int n = 0; n < 3; ++n) {
        const QString part = getDelimitedField(version, n + 1, QStringLiteral("."), false);
        if (part.isEmpty() || part == QStringLiteral("__err__")) {
            numbers[n] = -1;
            continue;
        }
        const std::optional<qint32> value = roundToInt32(leadingNumber(part));
        if (!value)
            return std::nullopt;
        numbers[n] = *value;
    }
    return numbers;
}

enum class SchemaStep { None, To201, To202 };

struct Release {
    Numbers version;
    const char* successor;
    SchemaStep step;
};

constexpr std::array<Release, 12> kReleases = {{
    {{0, 8, 0}, "0.8.1", SchemaStep::None},
    {{0, 8, 1}, "0.8.2", SchemaStep::None},
    {{0, 8, 2}, "0.9.0", SchemaStep::None},
    {{0, 9, 0}, "0.9.1", SchemaStep::None},
    {{0, 9, 1}, "2.0.0", SchemaStep::None},
    {{2, 0, 0}, "2.0.1", SchemaStep::To201},
    {{2, 0, 1}, "2.0.2", SchemaStep::To202},
    {{2, 0, 2}, "2.0.3", SchemaStep::None},
    {{2, 0, 3}, "2.0.4", SchemaStep::None},
    {{2, 0, 4}, "2.0.5", SchemaStep::None},
    {{2, 0, 5}, "2.0.6", SchemaStep::None},
    {{2, 1, 0}, "2.1.1", SchemaStep::None},
}};

// The release a version is, matched by its numbers; nullptr for a version outside the chain.
const Release* findRelease(const QString& version) {
    const std::optional<Numbers> numbers = versionNumbers(version);
    if (!numbers)
        return nullptr;
    for (const Release& release : kReleases)
        if (release.version == *numbers)
            return &release;
    return nullptr;
}

// The next version of the chain; the version itself when it has none.
QString successor(const QString& version) {
    const Release* release = findRelease(version);
    return release ? QString::fromLatin1(release->successor) : version;
}

// Walks the chain from a version towards a target without running anything: where the walk ends.
QString walkChain(const QString& from, const QString& target) {
    QString current = from;
    for (int step = 0; step < kMaxSteps && current != target; ++step)
        current = successor(current);
    return current;
}

bool runSchemaStep(SchemaStep step, const QString& strPath) {
    switch (step) {
    case SchemaStep::To201:
        return upgradeDatabaseTo201(strPath);
    case SchemaStep::To202:
        return upgradeDatabaseTo202();
    case SchemaStep::None:
        break;
    }
    return true;
}

// Set while a call asks its question or upgrades, so that a call from inside its boxes does nothing.
bool gbolUpgradeRunning = false;

class RunningFlag {
public:
    RunningFlag() { gbolUpgradeRunning = true; }
    ~RunningFlag() { gbolUpgradeRunning = false; }
    RunningFlag(const RunningFlag&) = delete;
    RunningFlag& operator=(const RunningFlag&) = delete;
};

bool askToUpgrade(const QString& strDBVersion) {
    const QString question = QStringLiteral("You are about to upgrade the central database from version: ") +
                             strDBVersion + QStringLiteral(" to: ") + kSchemaVersion +
                             QStringLiteral(".  Are you sure you want to continue?") + gstrCrLf + gstrCrLf +
                             QStringLiteral("Note: All Windows clients will need to be upgraded to at least client "
                                            "version ") +
                             kSchemaClientVersion;
    if (msgBox(question, BoxButtons::YesNo, BoxIcon::Exclamation, QString(), 1) == BoxResult::Yes)
        return true;
    msgBox(QStringLiteral("The database will not be upgraded now.  Some new or enhanced features may not work "
                          "correctly until the database is upgraded."),
           BoxButtons::OK, BoxIcon::Information);
    return false;
}

// The settings row's versions: A11 as given, A70 at the schema's client version, A73 at "0.0.0".
QString versionRowUpdate(const QString& version) {
    return buildSettingsRowUpdate({sqlAssignment(fieldA11, sqlText(fieldA11, version)),
                                   sqlAssignment(fieldA70, sqlText(fieldA70, kSchemaClientVersion)),
                                   sqlAssignment(fieldA73, sqlText(fieldA73, QStringLiteral("0.0.0")))});
}

// Runs the statements in one transaction of the shared connection, stopping at the first failure; true when
// all ran and were committed, otherwise rolled back.
bool runInTransaction(const QStringList& statements) {
    const bool began = trapped("runInTransaction", false, [] {
        gcnDatabase.beginTrans();
        return true;
    });
    if (!began)
        return false;
    const bool committed = trapped("runInTransaction", false, [&] {
        for (const QString& statement : statements)
            if (!executeSQL(statement))
                return false;
        gcnDatabase.commitTrans();
        return true;
    });
    if (!committed)
        trapped("runInTransaction", [] { gcnDatabase.rollbackTrans(); });
    return committed;
}

QString numberDefault(const classTableFields& field) {
    return sqlAssignment(field, sqlBare(field, field.varDefaultValue));
}

} // namespace

qint32 compareVersions(const QString& strVersion1, const QString& strVersion2) {
    return trapped("compareVersions", 0, [&]() -> qint32 {
        const std::optional<Numbers> a = versionNumbers(strVersion1);
        const std::optional<Numbers> b = versionNumbers(strVersion2);
        if (!a || !b)
            return 0;
        for (int n = 0; n < 3; ++n)
            if ((*a)[n] != (*b)[n])
                return (*a)[n] > (*b)[n] ? 1 : -1;
        return 0;
    });
}

QString clientVersionAlongChain(const QString& strVersion) {
    const QString running = runningVersion();
    return trapped("clientVersionAlongChain", running, [&] {
        if (compareVersions(running, strVersion) < 1)
            return running;
        return walkChain(strVersion, running);
    });
}

QString upgradeDatabase(const QString& strDBVersion, const QString& strPath) {
    return trapped("upgradeDatabase", strDBVersion, [&]() -> QString {
        if (gbolUpgradeRunning || compareVersions(kSchemaVersion, strDBVersion) < 1)
            return strDBVersion;
        // A version the chain never leads to the schema version would be asked about at every settings
        // load and then left as it was.
        if (walkChain(strDBVersion, kSchemaVersion) != kSchemaVersion)
            return strDBVersion;
        const RunningFlag running;
        if (!askToUpgrade(strDBVersion))
            return strDBVersion;
        QString current = strDBVersion;
        for (int step = 0; step < kMaxSteps && current != kSchemaVersion; ++step) {
            const Release* release = findRelease(current);
            if (!release)
                break;
            if (!runSchemaStep(release->step, strPath))
                return strDBVersion;
            current = QString::fromLatin1(release->successor);
        }
        if (current != strDBVersion)
            msgBox(QStringLiteral("The database has been upgraded to version ") + current, BoxButtons::OK,
                   BoxIcon::Information);
        return current;
    });
}

namespace {

// The columns that 2.0.1 added get their defaults; a failure leaves them empty, which reads as the fallback.
void fillNewColumns(const QString& strPath) {
    trapped("fillNewColumns", [&] {
        allowZeroLengthFields(strPath);
        executeSQL(buildSettingsRowUpdate({numberDefault(fieldA76), numberDefault(fieldA75), numberDefault(fieldA74)}));
        QString users = buildUpdateSQL(0, QString(), tableE.strName);
        users = buildUpdateSQL(2, users, fieldE3.strName + QStringLiteral(" > ") + sqlNumber(fieldE3, 0));
        users =
            buildUpdateSQL(1, users, sqlAssignment(fieldE25, sqlText(fieldE25, fieldE25.varDefaultValue.toString())));
        executeSQL(users);
    });
}

} // namespace

bool upgradeDatabaseTo201(const QString& strPath) {
    const bool upgraded = trapped("upgradeDatabaseTo201", false, [] {
        return runInTransaction({
            addColumnStatement(tableA, fieldA76, ColumnType::Int),
            addColumnStatement(tableA, fieldA74, ColumnType::Int),
            addColumnStatement(tableA, fieldA75, ColumnType::Int),
            addColumnStatement(tableE, fieldE25, ColumnType::Text),
            versionRowUpdate(QStringLiteral("2.0.1")),
        });
    });
    if (!upgraded)
        return false;
    fillNewColumns(strPath);
    return true;
}

bool upgradeDatabaseTo202() {
    return trapped("upgradeDatabaseTo202", false, [] { return runInTransaction({versionRowUpdate(kSchemaVersion)}); });
}
