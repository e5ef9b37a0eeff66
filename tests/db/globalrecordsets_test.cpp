/*
 * Checks resetGlobalRecordsets, which leaves every shared recordset open, empty and carrying the
 * columns of its query. This holds whether the recordsets were never opened, were already reset,
 * or were open on a connection that has since closed. The shapes are checked through field names
 * and counts. A filter on a clone of an empty recordset still finds the columns it names.
 */
#include "db/globalrecordsets.h"
#include "platform/dberror.h"
#include "support/dictionaryfixture.h"
#include "support/sqlitefixture.h"

#include <gtest/gtest.h>

namespace {

QStringList fieldNames(const Recordset& rs) {
    QStringList names;
    for (qint32 i = 0; i < rs.fieldCount(); ++i)
        names << rs.fieldName(i);
    return names;
}

// Holds for every recordset after a reset: open, at its end and without records, so fields can be
// read and filters set with no live connection.
void expectEmptyShapes() {
    EXPECT_EQ(fieldNames(grsBulletinBoard), QStringList({"B4", "B2", "B5", "B6", "B3", "B7", "B8", "B1"}));
    EXPECT_EQ(fieldNames(grsVacationSchedules).value(0), "W10");
    EXPECT_EQ(fieldNames(grsPhoneMessages).mid(19), QStringList({"P20", "P23", "P21", "P22"}));
    EXPECT_EQ(fieldNames(grsUsersByGroup).size(), 27);
    EXPECT_EQ(fieldNames(grsUsersByGroup).last(), "G3") << "the owner of the group";
    EXPECT_EQ(fieldNames(grsAdmin).size(), 63);
    EXPECT_EQ(fieldNames(grsAdmin).last(), "A74");
    for (Recordset* rs : {&grsAdmin, &grsGroupNames, &grsUsersByGroup, &grsNotes, &grsPhoneMessages,
                          &grsVacationRequests, &grsVacationSchedules, &grsHolidays, &grsBulletinBoard}) {
        EXPECT_EQ(rs->state(), Recordset::adStateOpen);
        EXPECT_TRUE(rs->eof());
        EXPECT_EQ(rs->recordCount(), 0);
    }
}

TEST(ResetGlobalRecordsets, NeverOpenedOnceOrTwiceGivesTheSameEmptyRecordsets) {
    buildDictionaryOnce();
    // Before any reset the bulletin board has no columns at all.
    ASSERT_EQ(grsBulletinBoard.fieldCount(), 0);
    resetGlobalRecordsets();
    expectEmptyShapes();
    // A second reset gives the same shapes, so the reset can be repeated.
    resetGlobalRecordsets();
    expectEmptyShapes();
    // A look-up on an offline recordset finds its column and no row.
    Recordset clone = grsUsersByGroup.clone();
    // The filter names G2 and E9, which the empty recordset must carry for the filter to apply.
    clone.setFilter("G2 = 'All' AND E9 = 'Smith, Ann'");
    EXPECT_TRUE(clone.eof());
}

TEST(ResetGlobalRecordsets, ReplacesOpenRecordsetsWithEmptyOnes) {
    buildDictionaryOnce();
    TempDatabase db;
    ASSERT_TRUE(db.create(sharedTablesSchema()));
    gcnDatabase.open(db.path);
    // Closed first, so the open below starts from a closed recordset.
    if (grsGroupNames.isOpen())
        grsGroupNames.close();
    grsGroupNames.open(gcnDatabase, "SELECT * FROM G");
    // The schema's single group row shows the recordset was read from the file.
    ASSERT_EQ(grsGroupNames.recordCount(), 1);
    gcnDatabase.close();
    resetGlobalRecordsets();
    EXPECT_EQ(fieldNames(grsGroupNames), QStringList({"G1", "G2", "G3", "G4"}));
    EXPECT_EQ(grsGroupNames.recordCount(), 0);
    // The reset recordset has no connection behind it, so requery throws DbError.
    EXPECT_THROW(grsGroupNames.requery(), DbError);
}

} // namespace
