/*
 * Checks that a typed text keeps its character count once coded for storage, so the CHECK limits
 * on column length count characters rather than bytes or UTF-16 units. A file built with the
 * dictionary's widths is connected as the shared database with one user in group 1. Each test then
 * codes values through encodeForDB, sends notes or adds groups, and reads back either the stored
 * result or the texts of the boxes that a refusal raises.
 */
#include "db/dbconnection.h"
#include "db/globalrecordsets.h"
#include "db/modBrevantixDBUtilities.h"
#include "db/modBrevantixGets.h"
#include "db/runners.h"
#include "db/valuecoding.h"
#include "dictionary/fields.h"
#include "platform/boxes.h"
#include "posting/postnotes.h"
#include "session/classMyPreferences.h"
#include "support/builtdatabase.h"

#include <gtest/gtest.h>

namespace {

// A file built as a new one is, with the widths of the dictionary; user 1 is the current user.
class StoredWidth : public testing::Test {
protected:
    // The box service is set first so that any box raised while building is recorded. The employee
    // and its membership in group 1 exist before setGlobalRecordsets opens the recordsets, so the
    // recordsets hold that user, and lngUserID then makes it the current user.
    void SetUp() override {
        setBoxService(&boxes);
        ASSERT_TRUE(db.build());
        ASSERT_TRUE(connectSharedDatabase(db.path));
        ASSERT_TRUE(addEmployee("Ann", "", "Lee", "", "", 0, 0, ""));
        ASSERT_TRUE(addGroupMember(1, 1));
        setGlobalRecordsets();
        gobjMyPreferences.lngUserID = 1;
    }
    void TearDown() override {
        disconnectSharedDatabase();
        // Resetting the global preferences and clearing the box service keep one test's session
        // state out of the next.
        gobjMyPreferences = classMyPreferences();
        setBoxService(nullptr);
    }

    QString lastSubject() {
        // Descending N3 puts the newest note first, and the N6 subject is decoded with 1 as the
        // last argument, the id the tests send their notes to.
        const Recordset n = querySQL("SELECT N6 FROM N ORDER BY N3 DESC");
        return decodeFromDB(n.field("N6"), fieldN6.lngID, std::nullopt, std::nullopt, 1).toString();
    }

    BoxRecorder boxes;
    BuiltDatabase db;
};

TEST_F(StoredWidth, TheStoredFormOfATypedTextIsAsWideAsTheText) {
    const QString texts[] = {
        "plain", "\"quoted\" it's", "þ ÿ \uE000", "\u0125abc \u0125", "中文 日本語", "😀 👍🏽", "Ærø € \u0100",
    };
    for (const QString& text : texts) {
        for (const classTableFields* field : {&fieldG2, &fieldN6, &fieldE6}) {
            // The coding key 7 is arbitrary. SQLite's length() counts the characters of the stored
            // text, so "😀 👍🏽" must give 4, its count of code points, although the QString holds 6
            // UTF-16 units.
            const QString stored = encodeForDB(Variant(text), field->lngID, std::nullopt, std::nullopt, 7).toString();
            const auto width = gcnDatabase.query("SELECT length(\"" + stored + "\")");
            EXPECT_EQ(width->value(0, 0), Variant::fromInt32(text.toUcs4().size()))
                << text.toStdString() << " in " << field->strName.toStdString();
        }
    }
}

TEST_F(StoredWidth, AValueWithinItsWidthStoresWhateverItsCharactersAndALongerOneIsRefused) {
    // The files of every earlier version carry the same checks: they count typed characters too.
    EXPECT_TRUE(db.cell("SELECT sql FROM sqlite_master WHERE name = 'N'").contains("CHECK (length(N6) <= 200)"));

    // 200 CJK characters fill N6 exactly, and 97 emoji take 194 UTF-16 units but only 97
    // characters, well inside the 200.
    for (const QString& subject : {QString(195, u'中'), QString(200, u'中'), QString("😀").repeated(97)}) {
        EXPECT_TRUE(sendNote("1", subject, "Figures").stored()) << subject.size();
        EXPECT_EQ(lastSubject(), subject);
    }
    // Names of 120 and 125 characters stay within the 125 that G2's constraint allows, as the
    // refusal message below shows.
    for (const QString& name : {QString(120, u'þ'), QString(125, u'ÿ'), QString(120, u'\u0125')}) {
        ASSERT_TRUE(addGroup(name, 0)) << name.toStdString();
        setGlobalRecordsets();
        EXPECT_GT(getGroupID(name), 1) << name.toStdString();
    }
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();

    // One character past each limit is refused, and each refusal shows the failed constraint in a
    // box.
    EXPECT_FALSE(sendNote("1", QString(201, u'中'), "Figures").stored());
    EXPECT_FALSE(addGroup(QString(126, u'þ'), 0));
    EXPECT_EQ(boxes.texts(), QStringList({"275    CHECK constraint failed: length(N6) <= 200",
                                          "275    CHECK constraint failed: length(G2) <= 125"}));
}

} // namespace
