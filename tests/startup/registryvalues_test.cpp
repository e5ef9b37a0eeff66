/*
 * Tests the program's preference values kept in the user value store. loadRegistryPreferences
 * creates missing values, reads numbers out of text, enciphers texts and keeps the remembered
 * password as a verifier; saveRegistryPreferences writes them back. The fixture resets the session
 * globals and installs an in-memory store and a fixed clock, so every load starts from the same
 * state and the stored time is predictable. raw and put reach the stored text directly, bypassing
 * the decoding the getters do.
 */
#include "db/modBrevantixGets.h"
#include "db/valuecoding.h"
#include "dictionary/fields.h"
#include "dictionary/programversion.h"
#include "platform/clock.h"
#include "platform/passwordverifier.h"
#include "platform/userstore.h"
#include "session/classMyPreferences.h"
#include "startup/registry.h"
#include "startup/registryvalues.h"
#include "support/dictionaryfixture.h"
#include "support/sessionfixture.h"

#include <gtest/gtest.h>

namespace {

class RegistryValues : public testing::Test {
protected:
    void SetUp() override {
        // A save keeps I1 only while this flag is set, as the password test shows, so each test
        // starts with it on.
        gobjMyPreferences.mbRememberPassword = true;
        glngSessionNumber = 0;
        gstrClientVersion.clear();
    }
    void TearDown() override {
        glngSessionNumber = 0;
        gstrClientVersion.clear();
    }

    QString raw(const QString& name) const { return store.getValue(kProgramRegistryKey, name); }
    void put(const QString& name, const QString& text) {
        ASSERT_TRUE(store.setString(kProgramRegistryKey, name, text));
    }

    SessionGuard session;
    DictionaryDefaultsGuard guard;
    MemoryUserValueStore store;
    FixedClock clock{QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))};
    // These overrides are declared after store and clock, so they are built after them and
    // destroyed first; the installed pointers never outlive the objects they point at.
    ScopedOverride<UserValueStore> storeInstalled{setUserValueStore, &store};
    ScopedOverride<Clock> clockInstalled{setClock, &clock};
};

TEST_F(RegistryValues, FirstLoadCreatesEveryValue) {
    ASSERT_TRUE(loadRegistryPreferences());
    EXPECT_EQ(glngSessionNumber, 1);
    EXPECT_EQ(gobjMyPreferences.lngUserID, -1);
    EXPECT_EQ(gobjMyPreferences.strPassword, "");
    EXPECT_EQ(gstrClientVersion, runningVersion());
    EXPECT_EQ(gobjMyPreferences.strTableView, getDefaultTableView());

    // A first load stores the session number as "0" although the global reads 1: the load adds one
    // in memory, and only a save writes it back.
    EXPECT_EQ(raw("I8"), "-1");
    EXPECT_EQ(raw("I7"), "0");
    EXPECT_EQ(raw("I1"), " ");
    EXPECT_EQ(raw("I3"), " ");
    // I5 holds the fixed clock's time encoded with fieldI5's ID, so the stored text differs from
    // the plain time getRegInitDate gives back.
    EXPECT_EQ(raw("I5"), encodeForDB(Variant("03/05/2024 02:07:09 PM"), fieldI5.lngID).toString());
    EXPECT_NE(raw("I5"), "03/05/2024 02:07:09 PM");
    EXPECT_EQ(getRegInitDate(), "03/05/2024 02:07:09 PM");
    EXPECT_NE(raw("I4"), runningVersion());
    EXPECT_NE(raw("I2"), getDefaultTableView());
}

TEST_F(RegistryValues, PresentValuesStayAndTheSessionGrows) {
    put("I7", "41");
    put("I1", "");
    put("I5", "kept");
    const QString longLayout(2000, u'x');
    put("I3", longLayout); // too long to read, yet present
    ASSERT_TRUE(loadRegistryPreferences());
    // The stored 41 plus one for this run gives 42. The empty I1 is rewritten as a single space,
    // while the other present values are left as they were.
    EXPECT_EQ(glngSessionNumber, 42);
    EXPECT_EQ(gobjMyPreferences.strPassword, "");
    EXPECT_EQ(raw("I1"), " ");
    EXPECT_EQ(raw("I5"), "kept");
    EXPECT_EQ(raw("I3"), "");
    EXPECT_TRUE(store.hasText(kProgramRegistryKey, "I3"));

    ASSERT_TRUE(saveRegistryPreferences());
    EXPECT_EQ(raw("I7"), "42");
}

TEST_F(RegistryValues, NumbersReadFromTheStartOfTheText) {
    // A missing value gives 0 for the session and -1 for the user, and text that does not start
    // with a number gives 0 for both. Leading spaces and trailing text are skipped. Halves go to
    // the even neighbour: 2.5 gives 2 and 3.5x gives 4. A number beyond 32 bits falls back to the
    // missing-value results.
    const struct {
        QString stored;
        qint32 session;
        qint32 user;
    } cases[] = {
        {"", 0, -1},   {"abc", 0, 0},  {" ", 0, 0},        {"7", 7, 7},
        {"2.5", 2, 2}, {"3.5x", 4, 4}, {" -12", -12, -12}, {"99999999999", 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        store.deleteValue(kProgramRegistryKey, "I7");
        store.deleteValue(kProgramRegistryKey, "I8");
        // The empty case leaves both values deleted, which tests the missing-value results.
        if (!c.stored.isEmpty()) {
            put("I7", c.stored);
            put("I8", c.stored);
        }
        EXPECT_EQ(getRegSessionNumber(), c.session);
        EXPECT_EQ(getRegLastUserID(), c.user);
    }
}

TEST_F(RegistryValues, TextsRoundTripEnciphered) {
    const QString text = "  a \"b\" 'c' |%\u00E9\u20AC ";
    ASSERT_TRUE(setRegTableView(text));
    ASSERT_TRUE(setRegClientVersion(text));
    ASSERT_TRUE(setRegWindowLayout(text));
    // Reads trim the text, so the outer spaces are lost while quotes, bars, percent signs and
    // non-ASCII characters survive the enciphering.
    EXPECT_EQ(getRegTableView(), text.trimmed());
    EXPECT_EQ(getRegClientVersion(), text.trimmed());
    EXPECT_EQ(decodeFromDB(Variant(raw("I3")), fieldI3.lngID).toString(), text.trimmed());
    EXPECT_FALSE(raw("I2").contains("a \"b\""));

    ASSERT_TRUE(setRegTableView("   "));
    // Text that trims to nothing is stored as a single space and read back empty.
    EXPECT_EQ(raw("I2"), " ");
    EXPECT_EQ(getRegTableView(), "");
}

TEST_F(RegistryValues, RememberedPasswordIsAVerifierOnlyWhileRemembering) {
    ASSERT_TRUE(setRegStoredPassword("secret"));
    EXPECT_FALSE(raw("I1").contains("secret"));
    const QString verifier = getRegStoredPassword();
    EXPECT_TRUE(passwordverifier::matches("secret", verifier));

    // Set to the verifier the getter returned, the password is stored unchanged by the save, so
    // the same verifier reads back.
    gobjMyPreferences.strPassword = verifier; // as loaded: saved back unchanged
    ASSERT_TRUE(saveRegistryPreferences());
    EXPECT_EQ(getRegStoredPassword(), verifier);

    gobjMyPreferences.mbRememberPassword = false;
    ASSERT_TRUE(saveRegistryPreferences());
    // With remembering off, a save clears I1 to a single space, which reads back as no password.
    EXPECT_EQ(raw("I1"), " ");
    EXPECT_EQ(getRegStoredPassword(), "");
}

TEST_F(RegistryValues, StoreThatCannotBeWritten) {
    put("I7", "5");
    store.setReadOnly(true);
    // ensureRegistryValues reports the failed writes, yet the load still succeeds from what it can
    // read: the stored 5 becomes 6, and each missing value takes its default in memory.
    EXPECT_FALSE(ensureRegistryValues());
    EXPECT_TRUE(loadRegistryPreferences());
    EXPECT_EQ(glngSessionNumber, 6);
    EXPECT_EQ(gobjMyPreferences.lngUserID, -1);
    EXPECT_EQ(gstrClientVersion, runningVersion());
    EXPECT_EQ(gobjMyPreferences.strTableView, getDefaultTableView());
    EXPECT_FALSE(saveRegistryPreferences());
    EXPECT_FALSE(setRegWindowLayout("frmMain|0|0|0"));
    EXPECT_FALSE(setRegClientVersion("2.0.2"));
    EXPECT_EQ(raw("I7"), "5");
}

TEST_F(RegistryValues, SessionNumberAtItsLimitFailsTheLoad) {
    put("I7", "2147483647");
    glngSessionNumber = 9;
    // At the largest 32-bit value one more session cannot be counted, so the load fails and leaves
    // the global at 9.
    EXPECT_FALSE(loadRegistryPreferences());
    EXPECT_EQ(glngSessionNumber, 9);
}

} // namespace
