#include "support/workstation.h"

#include "messages/noterecipients.h"
#include "vacation/approvalgroup.h"

namespace {

class UserLists : public Workstation {};

// The note window's list and the approvers of "All" are one kind of row and list the same users alike.
TEST_F(UserLists, TheNoteListAndTheMembersOfAllAgree) {
    connect();
    const qint32 bob = addUser("Bob", "Day");
    const qint32 ann = addUser("Ann", "Lee");
    const QList<ListedUser> notes = noteUserList();
    EXPECT_EQ(notes, groupMembers("All"));
    ASSERT_EQ(notes.size(), 2);
    EXPECT_EQ(QSet<qint32>({notes[0].lngID, notes[1].lngID}), QSet<qint32>({bob, ann}));
}

} // namespace
