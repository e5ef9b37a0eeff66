/*
 * Feeds command lines to runCommandLine and checks its result and the boxes it raises. Of these
 * lines only "do autodelete" with a date returns true, other known lines pass silently, and
 * unknown or incomplete ones are refused with a box. The fixture logs in Ann and sets auto-delete
 * preferences whose last run makes the plain command not yet due. commandWords, which splits a
 * line into words, is tested on its own.
 */
#include "support/connecteddatabase.h"

#include "diagnostics/commandprompt.h"
#include "posting/postnotes.h"
#include "session/classMyPreferences.h"

#include <gtest/gtest.h>

namespace {

class CommandPrompt : public ConnectedDatabase {
protected:
    void SetUp() override {
        ConnectedDatabase::SetUp();
        ann = addUser("Ann", "Lee");
        logIn(ann, "Ann Lee", 2);
        gobjMyPreferences.lngAutoDeleteFrequencyNumber = 1;
        gobjMyPreferences.intAutoDeleteFrequencyFactor = 5; // weekly
        gobjMyPreferences.lngAutoDeleteNumber = 1;
        gobjMyPreferences.intAutoDeleteFactor = 4;
        gobjMyPreferences.strAutoDeleteLastOccured = "03/03/2024 09:00:00 AM"; // yesterday: not due
        boxes.clear();
    }
    qint32 ann = 0;
};

TEST_F(CommandPrompt, OnlyDoAutodeleteActsEveryOtherLineIsRefusedOrInert) {
    // Eleven blanks between the words show that runs of blanks collapse.
    const QString eleven(11, ' ');
    struct Case {
        QString line;
        bool stays;
        QStringList boxes;
    };
    const Case cases[] = {
        {"", false, {"Unkown command: \"\""}},
        {" do autodelete", false, {"Unkown command: \"\""}},
        {"do", false, {"Missing parameter."}},
        {"Do autodelete", false, {"Unkown command: \"Do\""}},
        {"do Autodelete", false, {"Unkown command: \"Autodelete\""}},
        {"do claim", false, {}},
        {"do  release", false, {}},
        {"get userid", false, {}},
        {"get", false, {"Missing parameter."}},
        {"set udpport 5000", false, {}},
        {"set _debug_", false, {}},
        {"delete notes", false, {}},
        {"add user", false, {"Unkown command: \"user\""}},
        {"add", false, {"Missing parameter."}},
        {"do autodelete tomorrowish", false, {"Invalid Parameter: \"tomorrowish\""}},
        {"do autodelete", false, {}}, // not due yet
        {"do" + eleven + "autodelete   01/01/2024", true, {}},
    };
    for (const Case& c : cases) {
        boxes.clear();
        EXPECT_EQ(runCommandLine(c.line), c.stays) << c.line.toStdString();
        EXPECT_EQ(boxes.texts(), c.boxes) << c.line.toStdString();
    }
    // After the cases, Ann's column E24 holds this date and time.
    EXPECT_EQ(userColumn(ann, "E24"), "03/04/2024 09:05:31 AM");
}

TEST_F(CommandPrompt, AutodeleteWithADateDeletesTheReadMessagesOlderThanIt) {
    // Two read notes lie on either side of the date, and one unread note is old; only the read
    // note older than the date should go.
    ASSERT_TRUE(insertNote(ann, ann, "Old", "read", "09:00:00 AM", "01/15/2024", 1));
    ASSERT_TRUE(insertNote(ann, ann, "New", "read", "09:00:00 AM", "03/03/2024", 1));
    ASSERT_TRUE(insertNote(ann, ann, "Old", "unread", "09:00:00 AM", "01/15/2024", 0));
    requery();
    EXPECT_TRUE(runCommandLine("do autodelete 02/01/2024"));
    EXPECT_EQ(cell("SELECT COUNT(*) FROM N"), "2");
}

TEST(CommandWords, SixWordsAtMostAndRunsOfBlanksCollapse) {
    EXPECT_EQ(commandWords("a b c d e f g h"), QStringList({"a", "b", "c", "d", "e", "f"}));
    // Fewer than six words are padded with empty strings up to six.
    EXPECT_EQ(commandWords("do" + QString(15, ' ') + "autodelete"), QStringList({"do", "autodelete", "", "", "", ""}));
}

} // namespace
