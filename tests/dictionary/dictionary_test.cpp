/*
 * Checks the field dictionary after buildDictionaryOnce: every descriptor sits in gobjFieldsByID
 * under its own slot number, and the table descriptors, shared constants and per-field kinds,
 * lengths, bounds, encryption flags and default versus fallback values match the field tables.
 * Helpers gather all registered descriptors by scanning every slot, group them by the three-letter
 * family prefix of their descriptions, and collect field codes into sets. Most tests therefore
 * compare one computed set of codes against the exact set the field tables name, so an extra or
 * missing field fails the comparison.
 */
#include "dictionary/constants.h"
#include "dictionary/fields.h"
#include "dictionary/gobjFieldsByID.h"
#include "dictionary/tables.h"
#include "platform/cp1252.h"
#include "platform/environment.h"
#include "support/dictionaryfixture.h"

#include <QMap>
#include <QSet>
#include <gtest/gtest.h>
#include <map>

namespace {

// Scans slots 1 to kSlots inclusive and keeps the filled ones in slot order; building first lets
// every test call it without setup.
QList<const classTableFields*> allFields() {
    buildDictionaryOnce();
    QList<const classTableFields*> out;
    for (qint32 n = 1; n <= FieldRegistry::kSlots; ++n)
        if (const classTableFields* f = gobjFieldsByID.find(n))
            out.append(f);
    return out;
}

// The family of a descriptor: the first three letters of its description ("ADM", "INI", ...).
QString family(const classTableFields& f) {
    return f.strDescription.left(3);
}

// The fourteen families that own a table; INI and STA fields have no table letter, so the letter
// test skips them.
const QSet<QString>& tableFamilies() {
    static const QSet<QString> families = {"ADM", "EMP", "GMB", "GNM", "HSC", "MLT", "NTS",
                                           "OOO", "PMG", "VRQ", "VSC", "RES", "RSC", "BBS"};
    return families;
}

// Collects the codes of descriptors that pass the test; being a set, a repeated code would appear
// once, which the slot-count test uses to prove codes are unique.
QSet<QString> codesWhere(const std::function<bool(const classTableFields&)>& test) {
    QSet<QString> out;
    for (const classTableFields* f : allFields())
        if (test(*f))
            out.insert(f->strName);
    return out;
}

// Builds an expected code set from ASCII literals.
QSet<QString> codes(std::initializer_list<const char*> list) {
    QSet<QString> out;
    for (const char* c : list)
        out.insert(QString::fromLatin1(c));
    return out;
}

} // namespace

TEST(Dictionary, BuildsWithoutMessagesAndFillsEverySlotUnderItsOwnNumber) {
    // buildDictionaryOnce returns its messages; an empty list means the build raised none, and on
    // failure they are shown joined with |.
    EXPECT_TRUE(buildDictionaryOnce().isEmpty()) << buildDictionaryOnce().join("|").toStdString();
    for (qint32 n = 1; n <= FieldRegistry::kSlots; ++n)
        if (const classTableFields* f = gobjFieldsByID.find(n)) {
            // Each descriptor's lngID must equal the slot it was found in.
            EXPECT_EQ(f->lngID, n) << f->strName.toStdString();
        }
    // 239 filled slots with 239 distinct codes means no code is registered twice; slot 56 is the
    // lowest left empty.
    EXPECT_EQ(gobjFieldsByID.count(), 239);
    EXPECT_EQ(gobjFieldsByID.lowestEmptySlot(), 56);
    EXPECT_EQ(codesWhere([](const classTableFields&) { return true; }).size(), 239) << "field codes are unique";
}

TEST(Dictionary, CountsPerTableAndFamily) {
    const QMap<QString, int> expected = {{"ADM", 63}, {"EMP", 25}, {"GNM", 4},  {"GMB", 2}, {"NTS", 8}, {"PMG", 23},
                                         {"VRQ", 11}, {"HSC", 5},  {"VSC", 10}, {"BBS", 8}, {"MLT", 5}, {"OOO", 13},
                                         {"RES", 7},  {"RSC", 9},  {"INI", 41}, {"STA", 5}};
    QMap<QString, int> counted;
    for (const classTableFields* f : allFields()) {
        // Every description starts with a three-letter family followed by " - ", which family
        // relies on.
        EXPECT_EQ(f->strDescription.mid(3, 3), " - ") << f->strName.toStdString();
        ++counted[family(*f)];
    }
    // The sixteen expected counts add up to the 239 registered descriptors.
    EXPECT_EQ(counted, expected);
}

TEST(Dictionary, TableFieldsCarryTheirTablesLetterAndTitle) {
    buildDictionaryOnce();
    // Listed in ID order: the loop requires the i-th table to have lngID i + 1, and maps each
    // table's family prefix to its letter.
    const QList<const TableDescriptor*> tables = {&tableA, &tableE, &tableM, &tableG, &tableH, &tableL, &tableN,
                                                  &tableO, &tableP, &tableV, &tableW, &tableR, &tableC, &tableB};
    QMap<QString, QString> letterOfFamily;
    for (qsizetype i = 0; i < tables.size(); ++i) {
        EXPECT_EQ(tables[i]->lngID, i + 1);
        letterOfFamily[tables[i]->strDescription.left(3)] = tables[i]->strName;
    }
    // Only fields of a table family are checked against that table's letter.
    for (const classTableFields* f : allFields()) {
        if (!tableFamilies().contains(family(*f)))
            continue;
        const QString letter = letterOfFamily.value(family(*f));
        const QString first = f->strName.left(1);
        // The last five codes of the out-of-office table begin with the digit zero.
        EXPECT_TRUE(first == letter || (letter == "O" && first == "0")) << f->strName.toStdString();
    }
}

TEST(Dictionary, TableDescriptorsAndConstants) {
    buildDictionaryOnce();
    EXPECT_EQ(tableN.strName, "N");
    EXPECT_EQ(tableN.lngID, 7);
    EXPECT_EQ(tableN.strDescription, "NTS - Notes");
    EXPECT_EQ(tableB.strName, "B");
    EXPECT_EQ(tableB.lngID, 14);
    EXPECT_EQ(tableB.strDescription, "BBS - Bulletin Board Messages");
    EXPECT_EQ(tableO.strDescription, "OOO - Out Of Office Schedules");
    EXPECT_EQ(gstrQuote, "\"");
    EXPECT_EQ(gstrCR, "\r");
    EXPECT_EQ(gstrCrLf, "\r\n");
    ASSERT_EQ(gstrFieldSeparator.size(), 1);
    EXPECT_EQ(cp1252::code(gstrFieldSeparator[0]), 253);
    // Record IDs take ten characters both in the database and in the field; the record-ID length
    // test relies on these.
    EXPECT_EQ(glngIDLengthDB, 10);
    EXPECT_EQ(glngIDLengthField, 10);
}

// Properties every descriptor shares, and the exceptions the field tables name.
TEST(Dictionary, EveryDescriptorFollowsTheBuilderPattern) {
    const QSet<QString> textNotInDB = codes({"I6"}); // the datagram's coding field: length -1
    for (const classTableFields* f : allFields()) {
        SCOPED_TRACE(f->strName.toStdString());
        // Only three value kinds occur, and the fallback must share the default's kind.
        const int kind = f->varDefaultValue.kind();
        EXPECT_TRUE(kind == Variant::Int16 || kind == Variant::Int32 || kind == Variant::Text);
        EXPECT_EQ(f->varErrorValue.kind(), kind) << "default and fallback share a kind";
        EXPECT_EQ(f->lngEncryptCode, 0);
        // Field 010 is the only one with help text; every other leaves it empty.
        EXPECT_EQ(f->strHelpBox.isEmpty(), f->strName != "010");
        // Text fields need a positive database length, except I6, whose length is -1.
        if (kind == Variant::Text && !textNotInDB.contains(f->strName)) {
            EXPECT_GT(f->lngMaxLengthDB, 0);
        }
        // intType exists only in the employee table and the INI family; 3 for numbers, 8 for texts.
        const bool typed = family(*f) == "EMP" || family(*f) == "INI";
        EXPECT_EQ(f->intType, !typed ? 0 : kind == Variant::Text ? 8 : 3);
    }
    EXPECT_EQ(field010.strHelpBox, "one-time, reaccuring, etc.");
}

TEST(Dictionary, WideColumnsHoldTextExceptTheTwoVacationDates) {
    const QSet<QString> wideNumbers =
        codesWhere([](const classTableFields& f) { return f.lngMaxLengthDB > 10 && !f.varDefaultValue.isText(); });
    EXPECT_EQ(wideNumbers, codes({"W1", "W5"}));
    EXPECT_EQ(fieldW1.varDefaultValue, Variant::fromInt16(-1));
}

TEST(Dictionary, RecordIdFieldsTakeTheIdLengths) {
    const QSet<QString> idLengths = codesWhere([](const classTableFields& f) {
        // Numeric fields whose lengths match glngIDLengthDB and glngIDLengthField both; sets
        // compare by content, so the list's order does not matter.
        return !f.varDefaultValue.isText() && f.lngMaxLengthDB == 10 && f.lngMaxLengthField == 10;
    });
    EXPECT_EQ(idLengths,
              codes({"A26", "E3", "G1", "G3", "M1", "M2", "N2", "N3", "N8", "P13", "P16", "P23", "V2", "V3", "V11",
                     "W10", "W2", "W7", "B1", "B2", "B3", "H2", "L3", "O2", "O6",  "R4",  "C1",  "C3", "C8", "I7"}));
}

TEST(Dictionary, EncipheredFieldsAreExactlyThoseTheTablesName) {
    QSet<QString> expected =
        codes({"E15", "N4", "N6", "P11", "P12", "P14", "P15", "P17", "P18", "P19", "V4", "V5", "W3", "B7",
               "B8",  "L1", "L2", "L4",  "O3",  "O8",  "C4",  "I1",  "I2",  "I3",  "I4", "I5", "I6"});
    for (const classTableFields* f : allFields())
        if (family(*f) == "ADM" && !codes({"A7", "A24", "A25", "A67"}).contains(f->strName))
            expected.insert(f->strName);
    EXPECT_EQ(codesWhere([](const classTableFields& f) { return f.bolEncrypted; }), expected);
}

TEST(Dictionary, Int32ValuesOnlyWhereTheTablesSaySo) {
    // Int32 appears in nine ADM fields, two EMP fields and DataRefreshFactor; every other numeric
    // field is Int16.
    EXPECT_EQ(codesWhere([](const classTableFields& f) { return f.varDefaultValue.kind() == Variant::Int32; }),
              codes({"A4", "A16", "A48", "A51", "A53", "A62", "A67", "A72", "A75", "E21", "E23", "DataRefreshFactor"}));
}

TEST(Dictionary, BoundsOfEveryBoundedNumber) {
    using Bounds = std::pair<qint32, qint32>;
    // A61 (0 to 10) is checked apart: its lower bound is 0.
    const std::map<QString, Bounds> expected = {
        {"A3", {1, 12}},
        {"A4", {4, 6}},
        {"A15", {15, 12}},
        {"A16", {1, 3}},
        {"A24", {1025, 65535}},
        {"A25", {1025, 65535}},
        {"A39", {3, 60}},
        {"A44", {1, 60}},
        {"A47", {1, 12}},
        {"A48", {4, 7}},
        {"A50", {1, 12}},
        {"A51", {4, 6}},
        {"A52", {1, 12}},
        {"A53", {4, 6}},
        {"A58", {1, 999}},
        {"A67", {1000, 1000000}},
        {"A71", {1, 1}},
        {"A72", {2, 7}},
        {"E20", {1, 12}},
        {"E21", {4, 6}},
        {"E22", {1, 12}},
        {"E23", {4, 6}},
        {"MaxNamesPerScreen", {0, 999}},
        {"MaxNamesVCPerScreen", {0, 999}},
        {"MaxMessagesPerScreen", {0, 999}},
        {"DataRefreshNumber", {15, 12}},
        {"DataRefreshFactor", {1, 3}},
        {"MaxLogFileSize", {1, 1000}},
        {"IconBlinkRate", {1, 99}},
    };
    // A field counts as bounded when either bound is nonzero; A61 is kept out of the map and
    // compared on its own line.
    std::map<QString, Bounds> actual;
    for (const classTableFields* f : allFields())
        if ((f->lngMinValue != 0 || f->lngMaxValue != 0) && f->strName != "A61")
            actual[f->strName] = {f->lngMinValue, f->lngMaxValue};
    // std::map equality checks every key and pair, so a field gaining or losing bounds fails the
    // test.
    EXPECT_EQ(actual, expected);
    EXPECT_EQ(Bounds(fieldA61.lngMinValue, fieldA61.lngMaxValue), Bounds(0, 10));
}

TEST(Dictionary, DefaultsDifferFromFallbacksOnlyInTheNamedRows) {
    // A field is listed when its default and fallback values compare unequal.
    const QSet<QString> differing =
        codesWhere([](const classTableFields& f) { return !(f.varDefaultValue == f.varErrorValue); });
    EXPECT_EQ(differing,
              codes({// settings: features on in a new database, off when the stored value is missing
                     "A2", "A5", "A18", "A22", "A23", "A27", "A40", "A41", "A42", "A43", "A46", "A49", "A60", "A62",
                     "A69", "A58", "A4", "A48", "A50", "A51", "A53", "A54", "A65",
                     // employees and groups
                     "E18", "E19", "E21", "E23", "E24", "G4",
                     // schedules and bulletin posts
                     "W8", "H5", "W9", "B4", "B5", "B6",
                     // reserved tables
                     "L5", "O7", "09", "011", "012", "R7", "C9",
                     // workstation profile
                     "DBType", "GenLog", "AutoFormatPhone", "DesktopReminders", "HelpBoxes", "AutoLog",
                     "RememberWindows", "SysTray", "StartWithWindows", "RememberPassword", "MaxNamesPerScreen",
                     "MaxNamesVCPerScreen", "MaxMessagesPerScreen"}));
}

// Exact rows, one per table or family, and the slots the field tables call out.
TEST(Dictionary, SampleRowsAndSlots) {
    buildDictionaryOnce();
    const QMap<qint32, QString> expectedSlots = {{390, "A1"},  {24, "A2"},
                                                 {116, "E3"},  {25, "G1"},
                                                 {86, "M1"},   {37, "E14"},
                                                 {102, "E15"}, {489, "E25"},
                                                 {1, "P3"},    {2, "P8"},
                                                 {66, "N8"},   {18, "P13"},
                                                 {93, "V11"},  {6, "W3"},
                                                 {5, "W7"},    {8, "H2"},
                                                 {140, "B7"},  {141, "B8"},
                                                 {454, "09"},  {476, "010"},
                                                 {9, "C3"},    {470, "DisplayStartupDBError"},
                                                 {447, "I6"},  {446, "SessionID"},
                                                 {431, "I1"},  {429, "I2"},
                                                 {438, "I3"},  {443, "I4"},
                                                 {445, "I5"},  {444, "I7"},
                                                 {442, "I8"},  {376, "A61"}};
    // Each named slot must hold the named code; ASSERT stops before a missing entry is
    // dereferenced.
    for (auto it = expectedSlots.cbegin(); it != expectedSlots.cend(); ++it) {
        const classTableFields* f = gobjFieldsByID.find(it.key());
        ASSERT_NE(f, nullptr) << it.key();
        EXPECT_EQ(f->strName, it.value()) << it.key();
    }
    // Slot 434, between filled slots such as 431 and 438, must stay empty.
    EXPECT_EQ(gobjFieldsByID.find(434), nullptr);

    EXPECT_EQ(fieldA15.strDescription, "ADM - Minimum refresh number");
    EXPECT_EQ(fieldA15.varDefaultValue, Variant::fromInt16(1));
    EXPECT_EQ(fieldA15.lngMaxLengthField, 2);
    EXPECT_EQ(fieldA17.varDefaultValue, Variant("17"));
    EXPECT_EQ(fieldA17.lngMaxLengthDB, 10);
    EXPECT_EQ(fieldA17.lngMaxLengthField, 9);
    EXPECT_EQ(fieldA54.varErrorValue, Variant("01/01/2000"));
    EXPECT_EQ(fieldE12.lngMaxLengthDB, 6);
    EXPECT_EQ(fieldE12.lngMaxLengthField, 1);
    // The two lengths are independent: E14 keeps 1 in the database but allows 45 in the field, and
    // E12 runs the other way with 6 and 1.
    EXPECT_EQ(fieldE14.lngMaxLengthDB, 1);
    EXPECT_EQ(fieldE14.lngMaxLengthField, 45);
    EXPECT_EQ(fieldN5.varErrorValue, Variant::fromInt16(1));
    EXPECT_EQ(fieldN5.lngMaxLengthField, 45);
    EXPECT_EQ(fieldP17.lngMaxLengthDB, 2005);
    EXPECT_EQ(fieldP17.lngMaxLengthField, 2000);
    EXPECT_EQ(fieldR6.lngMaxLengthDB, 1);
    EXPECT_EQ(fieldR6.lngMaxLengthField, 0);
    EXPECT_EQ(field09.strDescription, "OOO - Created on date/time");
    EXPECT_EQ(fieldLastFirst.strDescription, "INI - Display names \"Last, First\"");
    EXPECT_EQ(fieldDBLocation.lngMaxLengthField, 2045);
    EXPECT_EQ(fieldI3.lngMaxLengthDB, 5120);
    // I6 carries -1 for both lengths, the exception to the positive-length rule for text fields.
    EXPECT_EQ(fieldI6.lngMaxLengthDB, -1);
    EXPECT_EQ(fieldI6.lngMaxLengthField, -1);
    EXPECT_EQ(fieldI8.varDefaultValue, Variant::fromInt16(-1));
}

TEST(Dictionary, ComputedDefaults) {
    buildDictionaryOnce();
    // LogFilePath's default is computed from programFile when the dictionary is built, and its
    // fallback equals it.
    EXPECT_EQ(fieldLogFilePath.varDefaultValue, Variant(programFile("LogFile.txt")));
    EXPECT_EQ(fieldLogFilePath.varErrorValue, fieldLogFilePath.varDefaultValue);
    EXPECT_EQ(fieldI4.varDefaultValue, Variant("2.0.2"));
    EXPECT_EQ(fieldI4.varErrorValue, Variant("2.0.2"));
    // The table-view default is seven semicolon-separated entries, each a column name followed by
    // three comma-separated numbers; default and fallback are the same string.
    const QString tableView = "Name,1,1,0;Initials,2,1,1;Extension,3,1,1;Status,4,1,1;Back At,5,1,1;"
                              "Time Till,6,1,1;Memo,7,1,1";
    EXPECT_EQ(fieldI2.varDefaultValue, Variant(tableView));
    EXPECT_EQ(fieldI2.varErrorValue, Variant(tableView));
}
