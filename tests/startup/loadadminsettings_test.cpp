/*
 * Tests loadAdminSettings. It reads the row of shared table A into gobjDBAdmin and bounds some
 * values. It then rebinds the notification socket to the loaded UDP port, applies the feature
 * switches and checks the client version. Last comes the session's login callback, whose result
 * becomes the load's result. Each test builds a temporary database through connect: its table A
 * has one column per settings field, and settingsRow fills it from encodeForDB-coded values. The
 * fixture puts in a BoxRecorder, an attached UdpSendReceive and a counting login lambda. Its
 * destructor puts back the box service, socket attachment, connection and client version.
 */
#include "db/dbconnection.h"
#include "db/globalrecordsets.h"
#include "db/modBrevantixGets.h"
#include "db/valuecoding.h"
#include "dictionary/adminfields.h"
#include "dictionary/gobjFieldsByID.h"
#include "net/notificationsocket.h"
#include "platform/boxes.h"
#include "platform/udpsocket.h"
#include "startup/loadAdminSettings.h"
#include "startup/registryvalues.h"
#include "support/builtdatabase.h"
#include "support/menurecorder.h"
#include "support/sqlitefixture.h"

#include "settingsfixture.h"

#include <memory>

namespace {

using Column = std::pair<const classTableFields*, Variant>;

// These are the fields that get a column in table A, in column order.
QList<const classTableFields*> settingsFields() {
    return {&fieldA1,  &fieldA2,  &fieldA3,  &fieldA4,  &fieldA5,  &fieldA6,  &fieldA7,  &fieldA8,  &fieldA11,
            &fieldA12, &fieldA13, &fieldA14, &fieldA15, &fieldA16, &fieldA17, &fieldA18, &fieldA19, &fieldA20,
            &fieldA21, &fieldA22, &fieldA23, &fieldA24, &fieldA25, &fieldA26, &fieldA27, &fieldA28, &fieldA39,
            &fieldA40, &fieldA41, &fieldA42, &fieldA43, &fieldA44, &fieldA45, &fieldA46, &fieldA47, &fieldA48,
            &fieldA49, &fieldA50, &fieldA51, &fieldA52, &fieldA53, &fieldA54, &fieldA55, &fieldA56, &fieldA71,
            &fieldA72, &fieldA57, &fieldA58, &fieldA59, &fieldA60, &fieldA61, &fieldA62, &fieldA63, &fieldA64,
            &fieldA65, &fieldA67, &fieldA68, &fieldA69, &fieldA70, &fieldA73, &fieldA74, &fieldA75, &fieldA76};
}

// Table A with a column for every settings field but the left-out ones: numbers as INT, texts as text.
QString settingsTable(const QStringList& leftOut) {
    // The column type comes from the field's default value: integer defaults give INT, everything
    // else MEMO. Left-out names get no column at all, which is how a missing column is produced.
    QStringList columns;
    for (const classTableFields* f : settingsFields())
        if (!leftOut.contains(f->strName))
            columns << f->strName + (f->varDefaultValue.isInteger() ? " INT NULL" : " MEMO NULL");
    return "CREATE TABLE A (" + columns.join(", ") + ")";
}

// One settings row holding the values in their stored form; every other column is Null.
QString settingsRow(const QList<Column>& values) {
    QStringList names, stored;
    for (const auto& [field, value] : values) {
        // Values are coded with the field's ID so the stored form matches what the loader decodes;
        // text is wrapped in double quotes, anything else is written through toString.
        const Variant coded = encodeForDB(value, field->lngID);
        names << field->strName;
        stored << (coded.isText() ? '"' + coded.text() + '"' : coded.toString());
    }
    return "INSERT INTO A (" + names.join(", ") + ") VALUES (" + stored.join(", ") + ")";
}

Variant n(qint32 value) {
    return Variant::fromInt32(value);
}

// A row that loads cleanly. The minimum client version 2.0.1 is below the fixture's 2.0.2, the
// port is 16000, A18 holds 2 and A62 holds 1.
QList<Column> usualRow() {
    return {{&fieldA7, "db-1"},   {&fieldA8, "Main office"}, {&fieldA11, "2.0.2"},
            {&fieldA70, "2.0.1"}, {&fieldA24, n(16000)},     {&fieldA6, "01/02/2003 04:05:06 PM"},
            {&fieldA18, n(2)},    {&fieldA22, n(0)},         {&fieldA76, n(1)},
            {&fieldA62, n(1)}};
}

// The usual row with some columns changed or added.
QList<Column> usualRowWith(const QList<Column>& changes) {
    // A change replaces any column of the same field, so each field appears once in the row.
    QList<Column> row = usualRow();
    for (const Column& change : changes) {
        row.removeIf([&change](const Column& c) { return c.first == change.first; });
        row << change;
    }
    return row;
}

class LoadAdminSettings : public SettingsTest {
protected:
    LoadAdminSettings() {
        // This matches the usual row's A11 and is above its minimum, 2.0.1.
        gstrClientVersion = "2.0.2";
        // The attached socket is the one the loader's port step rebinds.
        attachNotificationSocket(&socket);
        // The lambda counts logins and returns loginResult, which the load passes on as its own
        // result.
        session.program.login = [this] {
            ++logins;
            return loginResult;
        };
        // The previous service is kept so the destructor can restore it.
        previousBoxes = setBoxService(&boxes);
    }
    ~LoadAdminSettings() override {
        attachNotificationSocket(nullptr);
        setBoxService(previousBoxes);
        disconnectSharedDatabase();
        gstrClientVersion = savedClientVersion;
    }

    // A new database file with the rows, in place of the one connected so far.
    void connect(const QStringList& rows, const QStringList& leftOut = {}) {
        disconnectSharedDatabase();
        db = std::make_unique<TempDatabase>();
        QStringList schema = sharedTablesSchema();
        // The first schema statement is replaced by table A, built from settingsFields minus the
        // left-out columns.
        schema[0] = settingsTable(leftOut);
        ASSERT_TRUE(db->create(schema + rows));
        ASSERT_TRUE(connectSharedDatabase(db->path));
    }

    std::unique_ptr<TempDatabase> db;
    MenuRecorder menus;
    BoxRecorder boxes;
    BoxService* previousBoxes = nullptr;
    // A member initializer runs before the constructor body, so this holds the version from before
    // it was set to 2.0.2.
    QString savedClientVersion = gstrClientVersion;
    UdpSendReceive socket; // bound, never sending
    int logins = 0;
    bool loginResult = true;
};

} // namespace

TEST_F(LoadAdminSettings, LoadsTheRowSwitchesTheMenusAndEndsWithTheLogin) {
    connect({settingsRow(usualRow())});
    gobjMyPreferences.mbGenLog = false;
    ASSERT_TRUE(loadAdminSettings());
    const classDBAdmin& a = gobjDBAdmin;
    EXPECT_EQ(a.strDatabaseID, "db-1");
    EXPECT_EQ(a.strDBName, "Main office");
    EXPECT_EQ(a.lngUDPPort, 16000);
    EXPECT_EQ(a.strDBDate, "01/02/2003 04:05:06 PM");
    EXPECT_TRUE(a.mbEnableNotes) << "a stored 2 is on";
    EXPECT_FALSE(a.mbEnablePhoneMessages);
    EXPECT_TRUE(a.bolNoUserEnabled);
    // After loading, the socket's local port equals the loaded lngUDPPort of 16000.
    EXPECT_EQ(socket.localPort(), 16000) << "the socket follows the port";
    EXPECT_TRUE(menus.enabled("mnuNote"));
    EXPECT_FALSE(menus.enabled("mnuPhoneMessage"));
    EXPECT_EQ(logins, 1);
    EXPECT_TRUE(boxes.messages.isEmpty());

    // Loading again with the same port leaves the socket on 16000.
    ASSERT_TRUE(loadAdminSettings());
    EXPECT_EQ(socket.localPort(), 16000);
    loginResult = false;
    EXPECT_FALSE(loadAdminSettings()) << "the login's result is the load's";
}

TEST_F(LoadAdminSettings, NullGivesTheFallbackAndAMissingColumnTheDefault) {
    const struct {
        const char* column;
        std::function<qint32()> read;
        qint32 null;
        qint32 missing;
    } cases[] = {
        {"A5", [] { return qint32(gobjDBAdmin.mbEnableChat); }, 0, 1},
        {"A18", [] { return qint32(gobjDBAdmin.mbEnableNotes); }, 0, 1},
        {"A19", [] { return qint32(gobjDBAdmin.mbNotifications); }, 1, 1},
        {"A58", [] { return gobjDBAdmin.lngMaxNotifications; }, 1, 100}, // the fallback 0 is raised to 1
        {"A43", [] { return gobjDBAdmin.intBBSPermissions; }, 0, 1},
        {"A62", [] { return gobjDBAdmin.intDBMode; }, 0, 1},
        {"A74", [] { return qint32(gobjDBAdmin.bolSendEmailToEnabled); }, 1, 1},
    };
    QList<Column> row = usualRow();
    // Removing A18 and A62 from the row leaves them Null, because settingsRow names only the
    // columns it is given.
    row.removeIf([](const Column& c) { return c.first == &fieldA18 || c.first == &fieldA62; });
    connect({settingsRow(row)});
    ASSERT_TRUE(loadAdminSettings());
    for (const auto& c : cases)
        EXPECT_EQ(c.read(), c.null) << c.column << " Null";

    QStringList missing;
    for (const auto& c : cases)
        missing << c.column;
    // The second database has no column at all for any case. For A58, a Null gives the fallback 0,
    // which is raised to 1; a missing column gives the default 100.
    connect({settingsRow(row)}, missing);
    ASSERT_TRUE(loadAdminSettings());
    for (const auto& c : cases)
        EXPECT_EQ(c.read(), c.missing) << c.column << " missing";
}

TEST_F(LoadAdminSettings, StoredValuesAreBoundedAndOnlyTheBoundedPortReachesTheSocket) {
    const struct {
        qint32 stored;
        qint32 loaded;
        qint32 socketPort;
    } cases[] = {
        {80, 15001, 15001}, {80001, 15001, 15001}, {1025, 1025, 1025}, {65536, 15001, 15001}, // no socket could take it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Apart from the port, the row sets A44 to 0, A15 to 721 and A16 to 2. These load as a
        // scroll of 1, a refresh number of 12 and a factor of 3.
        connect({settingsRow(
            usualRowWith({{&fieldA44, n(0)}, {&fieldA15, n(721)}, {&fieldA16, n(2)}, {&fieldA24, n(c.stored)}}))});
        // Binding to another port first shows that each load rebinds the socket: 80, 80001 and
        // 65536 all end on 15001, while 1025 is kept.
        ASSERT_TRUE(socket.bind(47002));
        ASSERT_TRUE(loadAdminSettings());
        EXPECT_EQ(gobjDBAdmin.lngUDPPort, c.loaded);
        EXPECT_EQ(socket.localPort(), c.socketPort);
        EXPECT_EQ(gobjDBAdmin.lngBBSScroll, 1);
        EXPECT_EQ(gobjDBAdmin.intDataRefreshMinNumber, 12);
        EXPECT_EQ(gobjDBAdmin.intDataRefreshMinFactor, 3);
    }
}

TEST_F(LoadAdminSettings, AnEmptyTableLeavesTheDefaultsAndFails) {
    // Table A has no row here.
    connect({});
    // These values are set before the load so the test can tell which ones the failed load
    // overwrites with defaults.
    gobjDBAdmin.strDBName = "from the file check";
    gobjDBAdmin.strDBDate = "kept";
    EXPECT_FALSE(loadAdminSettings());
    EXPECT_EQ(gobjDBAdmin.strDBName, "");
    EXPECT_TRUE(gobjDBAdmin.mbEnableNotes);
    // The version default is the client version, 2.0.2.
    EXPECT_EQ(gobjDBAdmin.strDBVersion, "2.0.2");
    EXPECT_EQ(gobjDBAdmin.strDBDate, "kept") << "the creation date has no default";
    EXPECT_EQ(socket.localPort(), 15001) << "the socket step runs with the defaults";
    EXPECT_EQ(logins, 0);
    EXPECT_TRUE(boxes.messages.isEmpty());
}

TEST_F(LoadAdminSettings, AnOlderClientIsRefused) {
    connect({settingsRow(usualRowWith({{&fieldA70, "2.1.4"}}))});
    gstrClientVersion = "2.1.4";
    EXPECT_TRUE(loadAdminSettings()) << "an equal version passes";

    gstrClientVersion = "2.1.3";
    // Everything is disabled so that any feature-switch pass would show up as enabled items.
    menus.setAll(false);
    EXPECT_FALSE(loadAdminSettings());
    ASSERT_EQ(boxes.messages.size(), 1);
    EXPECT_EQ(boxes.messages[0].text, "Your current client version is: \"2.1.3\".  The database \"Main office\" "
                                      "requires a client version of at least \"2.1.4\".");
    EXPECT_EQ(boxes.messages[0].buttons, BoxButtons::OK);
    EXPECT_EQ(boxes.messages[0].icon, BoxIcon::None);
    // The count stays at the 1 from the passing load above.
    EXPECT_EQ(logins, 1) << "no login after the refusal";
    EXPECT_FALSE(menus.enabled("mnuNote")) << "nor feature switches";
}

TEST_F(LoadAdminSettings, ALoadStartedInsideAnotherNeitherAsksNorLogsIn) {
    connect({settingsRow(usualRowWith({{&fieldA70, "9.0.0"}}))});

    // A refresh pass that runs while the refusal is open.
    struct NestingBoxes : BoxRecorder {
        QList<bool> nested;
        BoxResult message(const BoxRequest& request) override {
            nested << loadAdminSettings();
            return BoxRecorder::message(request);
        }
    } nesting;
    setBoxService(&nesting);
    EXPECT_FALSE(loadAdminSettings());
    // One box in total shows that the inner load asked nothing.
    EXPECT_EQ(nesting.messages.size(), 1);
    EXPECT_EQ(nesting.nested, QList<bool>{true});
    setBoxService(&boxes);

    // And one that runs while the login is open.
    gstrClientVersion = "9.0.0";
    QList<bool> nested;
    session.program.login = [&nested, this] {
        ++logins;
        nested << loadAdminSettings();
        return true;
    };
    EXPECT_TRUE(loadAdminSettings());
    // A count of 1 shows the inner load did not log in again.
    EXPECT_EQ(logins, 1);
    EXPECT_EQ(nested, QList<bool>{true});
}

TEST_F(LoadAdminSettings, ARowWrittenByTheSchemaLoadsBack) {
    // BuiltDatabase writes table A through the real schema instead of settingsTable.
    BuiltDatabase built;
    ASSERT_TRUE(built.build());
    ASSERT_TRUE(connectSharedDatabase(built.path));
    ASSERT_TRUE(loadAdminSettings());
    const classDBAdmin& a = gobjDBAdmin;
    EXPECT_EQ(a.strDatabaseID, "K4Q7Z2M9X1B8");
    EXPECT_EQ(a.strDBName, "Front Office");
    EXPECT_EQ(a.strDBDate, "03/04/2024 09:15:00 AM");
    EXPECT_EQ(a.strDBVersion, "2.0.2");
    EXPECT_EQ(a.strMinClientVersion, "2.0.1");
    EXPECT_EQ(a.intDBMode, 1);
    EXPECT_EQ(a.lngUDPPort, 15001);
    EXPECT_EQ(a.lngMaxNotifications, 100);
    EXPECT_EQ(a.intAutoClearFactor, 5);
    EXPECT_TRUE(a.mbEnableChat);
    EXPECT_TRUE(a.bolSendEmailToEnabled);
    EXPECT_EQ(a.strDefaultUserProfile, getDefaultUserProfile());
    EXPECT_EQ(socket.localPort(), 15001);

    // Port 80 is out of range and falls back to 15001; a Null A18 turns notes off, and the menus
    // follow.
    ASSERT_TRUE(built.execute({"UPDATE A SET A24 = 80, A18 = NULL"}));
    ASSERT_TRUE(loadAdminSettings());
    EXPECT_EQ(a.lngUDPPort, 15001);
    EXPECT_FALSE(a.mbEnableNotes) << "a Null flag takes its fallback";
    EXPECT_FALSE(menus.enabled("mnuNote"));
}
