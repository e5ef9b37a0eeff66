/*
 * Reads and writes two packed texts. A TableViewString holds seven ';'-separated entries, each
 * split by ',' into caption, position, visible and changeable. A UserProfileString holds forty-two
 * '$'-separated values whose positions getProfileField maps to descriptors. Defaults come from
 * each descriptor's varDefaultValue, so the profile functions give real defaults only after the
 * field builders have run.
 */
#include "dictionary/profilestrings.h"

#include "dictionary/employeefields.h"
#include "dictionary/profilefields.h"
#include "session/classDBAdmin.h"
#include "util/textutil.h"

#include <limits>
#include <optional>

namespace {

// getProfileValue replaces a position holding exactly this text with the field's current default.
const QString kMissing = QStringLiteral("__err__");
// The length of getProfileField's table and the count of values getDefaultUserProfile joins.
constexpr qint32 kProfileValues = 42;
constexpr qint32 kTableViewColumns = 7;

// A whole number read from text with the rounding of the stored-value conversions; nothing when it is none.
std::optional<qint32> toLong(const QString& text) {
    return Variant(text).toInt32();
}

// A flag item: on for any number other than 0, off for 0 and for text that is no number.
bool itemToBool(const QString& text) {
    const auto value = Variant(text).toDouble();
    // Example: "2" and "-1" give true; "0" and "abc" give false.
    return value && *value != 0.0;
}

QString boolItem(bool value) {
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

QString getDefaultTableView() {
    // Parsing this text and building it again gives back the same text, because every position is
    // whole and every flag is 1 or 0.
    return QStringLiteral("Name,1,1,0;Initials,2,1,1;Extension,3,1,1;Status,4,1,1;Back At,5,1,1;Time Till,6,1,1;"
                          "Memo,7,1,1");
}

TableView parseTableView(const QString& strTableView) {
    TableView view;
    for (qint32 k = 1; k <= kTableViewColumns; ++k) {
        const QString entry = getDelimitedField(strTableView, k, QStringLiteral(";"), false);
        const auto item = [&entry](qint32 n) { return getDelimitedField(entry, n, QStringLiteral(","), false); };
        const auto position = toLong(item(2));
        // Only the position is checked: a single entry whose second item is no number empties the
        // whole view, while an unreadable flag item is read as off.
        if (!position)
            return TableView();
        TableViewColumn& column = view.columns[k - 1];
        column.strCaption = item(1);
        column.lngPosition = *position;
        column.bolVisible = itemToBool(item(3));
        column.bolChangeable = itemToBool(item(4));
    }
    return view;
}

QString buildTableView(const TableView& view) {
    QStringList entries;
    // Columns are written in array order, not position order; a caption holding ',' or ';' would
    // split differently when read back.
    for (const TableViewColumn& column : view.columns)
        entries << QStringList{column.strCaption, QString::number(column.lngPosition), boolItem(column.bolVisible),
                               boolItem(column.bolChangeable)}
                       .join(QLatin1Char(','));
    return entries.join(QLatin1Char(';'));
}

classTableFields* getProfileField(qint32 lngIndex) {
    static classTableFields* const fields[kProfileValues] = {
        &fieldDefaultUser,
        &fieldDBType,
        &fieldDBLocation,
        &fieldLogFilePath,
        &fieldGenLog,
        &fieldAutoFormatPhone,
        &fieldDesktopReminders,
        &fieldHelpBoxes,
        &fieldAutoLog,
        &fieldRememberWindows,
        &fieldSysTray,
        &fieldStartWithWindows,
        &fieldEnablePassword,
        &fieldRememberPassword,
        &fieldI1,
        &fieldE19,
        &fieldE20,
        &fieldE22,
        &fieldE21,
        &fieldE23,
        &fieldE24,
        &fieldStartupMode,
        &fieldColorCodeMessages,
        &fieldColorCodeNames,
        &fieldMaxNamesPerScreen,
        &fieldMaxNamesVCPerScreen,
        &fieldMaxMessagesPerScreen,
        &fieldDataRefreshNumber,
        &fieldLastFirst,
        &fieldDataRefreshFactor,
        &fieldI2,
        &fieldMaxLogFileSize,
        &fieldSplash,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        &fieldLoadCPOnStartup,
        &fieldLoadBBOnStartup,
        &fieldIconBlinkRate,
        &fieldColorCodeVC,
        &fieldDisplayStartupDBError,
    };
    return lngIndex >= 0 && lngIndex < kProfileValues ? fields[lngIndex] : nullptr;
}

QString getDefaultUserProfile() {
    QStringList values;
    for (qint32 index = 0; index < kProfileValues; ++index) {
        const classTableFields* field = getProfileField(index);
        if (!field) {
            values << QString();
            continue;
        }
        const auto text = field->varDefaultValue.toText();
        // One default that cannot become text voids the whole profile instead of blanking one
        // position.
        if (!text)
            return QString();
        values << *text;
    }
    return values.join(QLatin1Char('$'));
}

QString getProfileDefaultValue(qint32 lngIndex) {
    const classTableFields* field = getProfileField(lngIndex);
    return field ? field->varDefaultValue.toText().value_or(QString()) : QString();
}

Variant getProfileValue(qint32 lngIndex, qint32 lngType) {
    // Profile positions start at 0 but delimited fields start at 1, and the guard keeps qint32's
    // maximum from overflowing by passing 0 instead. Example: lngIndex 28 reads the 29th item,
    // LastFirst.
    const qint32 n = lngIndex < std::numeric_limits<qint32>::max() ? lngIndex + 1 : 0;
    QString value = getDelimitedField(gobjDBAdmin.strDefaultUserProfile, n, QStringLiteral("$"), false);
    if (value == kMissing)
        value = getProfileDefaultValue(lngIndex);
    if (lngType == 3)
        return Variant::fromInt32(toLong(value).value_or(0));
    return Variant(value);
}
