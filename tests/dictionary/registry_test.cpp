/*
 * Tests the number-keyed field registry, the row-driven field builder, a new descriptor's defaults
 * and the keyed collection classColTableFields. Registry and builder tests call
 * buildDictionaryOnce first, so the program's own descriptors already hold their numbers; fieldA2
 * holds 24. A taken number is refused with a message box, which RecordBoxes routes to a recorder
 * for the length of one test.
 */
#include "dictionary/classColTableFields.h"
#include "dictionary/fieldbuilder.h"
#include "dictionary/fields.h"
#include "dictionary/gobjFieldsByID.h"
#include "platform/boxes.h"
#include "support/dictionaryfixture.h"

#include <gtest/gtest.h>

namespace {

// Records the boxes shown while it lives.
struct RecordBoxes {
    BoxRecorder recorder;
    // Members initialise in declaration order, so recorder exists before its address is installed;
    // the service in place before is kept for the destructor, so one test's recorder is not left
    // installed for the next.
    BoxService* previous = setBoxService(&recorder);
    ~RecordBoxes() { setBoxService(previous); }
};

} // namespace

TEST(FieldRegistry, TakenNumberShowsTheMessageOnceAndKeepsTheFirst) {
    buildDictionaryOnce();
    RecordBoxes boxes;
    classTableFields second;
    second.lngID = 24;
    // A new descriptor and fieldA2 itself are refused with the same box, so a descriptor that
    // already holds its number gets no exception.
    registerField(second);
    registerField(fieldA2); // the same descriptor again
    ASSERT_EQ(boxes.recorder.messages.size(), 2);
    for (const BoxRequest& box : boxes.recorder.messages) {
        EXPECT_EQ(box.text, "The ID 24 already exists.");
        EXPECT_EQ(box.buttons, BoxButtons::OK);
        EXPECT_EQ(box.icon, BoxIcon::None);
        EXPECT_EQ(box.title, "Brevantix");
    }
    // The first registration keeps the slot; neither refusal replaced it.
    EXPECT_EQ(gobjFieldsByID.find(24), &fieldA2);
}

TEST(FieldRegistry, NumberOutsideTheSlotsFailsAndRegistersNothing) {
    buildDictionaryOnce();
    RecordBoxes boxes;
    const qint32 before = gobjFieldsByID.count();
    // 0 and -1 fall below the slots and 1001 above; each must throw before any box is shown or the
    // count changes.
    for (const qint32 n : {0, 1001, -1}) {
        classTableFields scratch;
        scratch.lngID = n;
        EXPECT_THROW(registerField(scratch), std::out_of_range) << n;
    }
    EXPECT_EQ(gobjFieldsByID.count(), before);
    EXPECT_TRUE(boxes.recorder.messages.isEmpty());
}

TEST(FieldBuilder, StopsAtTheFailingRowAndReportsFalse) {
    buildDictionaryOnce();
    RecordBoxes boxes;
    classTableFields duplicate, outOfRange, after;
    const qint32 before = gobjFieldsByID.count();
    const FieldRow rows[] = {
        {&duplicate, true, 24, "X1", "XXX - Taken", Variant("a"), Variant("b"), 5, 4},
        {&outOfRange, false, 1001, "X2", "XXX - Too high", Variant::fromInt16(1), Variant::fromInt16(0), 0, 0},
        {&after, false, 434, "X3", "XXX - Never built", Variant::fromInt16(1), Variant::fromInt16(0), 0, 0},
    };
    EXPECT_FALSE(buildFields(rows));
    // The taken number is reported and the build goes on to the next row, which ends it.
    EXPECT_EQ(boxes.recorder.texts(), QStringList{"The ID 24 already exists."});
    EXPECT_EQ(duplicate.strName, "X1");
    // The refused row's descriptor is still filled from its row; only its registration failed,
    // which the unchanged count confirms.
    EXPECT_EQ(duplicate.lngMaxLengthField, 4);
    // The row after the out-of-range one is never reached, so its descriptor keeps fresh values
    // and 434 stays free.
    EXPECT_EQ(after.lngID, 0);
    EXPECT_TRUE(after.strName.isEmpty());
    EXPECT_TRUE(after.varDefaultValue.isEmpty());
    EXPECT_EQ(gobjFieldsByID.find(434), nullptr);
    EXPECT_EQ(gobjFieldsByID.count(), before);
}

TEST(FieldDescriptor, FreshValues) {
    classTableFields f;
    EXPECT_TRUE(f.strName.isEmpty());
    EXPECT_FALSE(f.bolEncrypted);
    EXPECT_EQ(f.lngID, 0);
    EXPECT_EQ(f.intType, 0);
    EXPECT_TRUE(f.varDefaultValue.isEmpty());
    EXPECT_TRUE(f.varErrorValue.isEmpty());
}

TEST(ColTableFields, AddItemRemoveAndWalk) {
    classColTableFields col;
    classTableFields a, b, c;
    EXPECT_EQ(col.Add(a, ""), &a);
    EXPECT_EQ(col.Add(b, "Key"), &b);
    EXPECT_EQ(col.Add(c, "key"), nullptr) << "keys are unique regardless of case";
    EXPECT_EQ(col.Count(), 2);
    // Indices start at 1 in order of adding; 3 is past both items and gives null, as does the
    // empty key even though a was added with it.
    EXPECT_EQ(col.Item(1), &a);
    EXPECT_EQ(col.Item("KEY"), &b);
    EXPECT_EQ(col.Item(3), nullptr);
    EXPECT_EQ(col.Item(""), nullptr);
    QList<classTableFields*> walked;
    for (classTableFields* f : col)
        walked.append(f);
    EXPECT_EQ(walked, (QList<classTableFields*>{&a, &b}));
    EXPECT_TRUE(col.Remove("key"));
    // After the keyed removal only a is left, at index 1, so index 2 no longer exists.
    EXPECT_FALSE(col.Remove(2));
    EXPECT_TRUE(col.Remove(1));
    EXPECT_EQ(col.Count(), 0);
}

TEST(ColTableFields, ProgramInstanceStaysEmpty) {
    buildDictionaryOnce();
    // Building the dictionary fills the number registry, not this collection.
    EXPECT_EQ(gcolTableFields.Count(), 0);
}
