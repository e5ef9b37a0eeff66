/*
 * Tests the text form of a table view: entries separated by semicolons, each holding a caption, a
 * position, a visible flag and a changeable flag. parseTableView reads such a text into columns,
 * and buildTableView writes columns back. A text with fewer than seven entries, a blank entry or a
 * non-numeric position parses to the default-constructed view.
 */
#include "db/modBrevantixGets.h"

#include <gtest/gtest.h>

namespace {

// Seven built-in columns, each visible, where only Name has its changeable flag set to 0.
const QString kBuiltIn =
    "Name,1,1,0;Initials,2,1,1;Extension,3,1,1;Status,4,1,1;Back At,5,1,1;Time Till,6,1,1;Memo,7,1,1";

bool isEmptyView(const TableView& view) {
    return view == TableView();
}

} // namespace

TEST(TableView, BuiltInTextParsesAndBuildsBack) {
    EXPECT_EQ(getDefaultTableView(), kBuiltIn);
    EXPECT_EQ(kBuiltIn.size(), 95);
    const TableView view = parseTableView(kBuiltIn);
    const QStringList captions = {"Name", "Initials", "Extension", "Status", "Back At", "Time Till", "Memo"};
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(view.columns[k].strCaption, captions[k]);
        EXPECT_EQ(view.columns[k].lngPosition, k + 1);
        EXPECT_TRUE(view.columns[k].bolVisible);
        EXPECT_EQ(view.columns[k].bolChangeable, k != 0);
    }
    EXPECT_EQ(buildTableView(view), kBuiltIn);
}

TEST(TableView, UnreadableTextsGiveTheEmptyView) {
    const QString sixEntries = kBuiltIn.section(';', 0, 5);
    const QString letterPosition = QString(kBuiltIn).replace("Memo,7", "Memo,x");
    // A blank entry is unreadable just as too few entries or a letter in a position is.
    for (const QString& text : {QString(), sixEntries, letterPosition, QString("Name,1;;;;;;")})
        EXPECT_TRUE(isEmptyView(parseTableView(text))) << text.toStdString();
}

TEST(TableView, ShortEntriesLooseFlagsBlanksAndExtraEntries) {
    QString text = QString(kBuiltIn).replace("Memo,7,1,1", "Memo,7");
    TableView view = parseTableView(text);
    EXPECT_EQ(view.columns[6].strCaption, "Memo");
    EXPECT_EQ(view.columns[6].lngPosition, 7);
    EXPECT_FALSE(view.columns[6].bolVisible);
    EXPECT_FALSE(view.columns[6].bolChangeable);

    // Fields are trimmed. The flags read true for any nonzero number such as 2 or -1 and false for
    // text such as "abc", and build writes them back as 1 or 0. The eighth entry is dropped.
    text = QString(kBuiltIn).replace("Name,1,1,0", " Name , 1 , 2 , -1 ").replace("Initials,2,1,1", "Initials,2,abc,0");
    view = parseTableView(text + ";Extra,8,1,1");
    EXPECT_EQ(view.columns[0].strCaption, "Name");
    EXPECT_TRUE(view.columns[0].bolVisible);
    EXPECT_TRUE(view.columns[0].bolChangeable);
    EXPECT_FALSE(view.columns[1].bolVisible);
    EXPECT_EQ(buildTableView(view),
              QString(kBuiltIn).replace("Name,1,1,0", "Name,1,1,1").replace("Initials,2,1,1", "Initials,2,0,0"));
}

TEST(TableView, BuildWritesPositionsUnchecked) {
    TableView view = parseTableView(kBuiltIn);
    // Build neither checks the position nor escapes a semicolon in the caption.
    view.columns[0].lngPosition = 12;
    view.columns[0].strCaption = "A;B";
    EXPECT_TRUE(buildTableView(view).startsWith("A;B,12,1,0;Initials"));
}
