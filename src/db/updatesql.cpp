/*
 * Edits UPDATE statements as text: parse splits one into a table, 100 key/value slots and a
 * condition, setAssignment or removeAssignment changes the slots, and rebuild joins the slots that
 * have keys. Keywords are searched for only outside double quotes, so values may contain them.
 */
#include "db/updatesql.h"

#include "util/textutil.h"

#include <array>
#include <optional>

namespace {

constexpr int kSlots = 100;
// parse treats getDelimitedField returning this text as the end of the list.
const QString kMissing = QStringLiteral("__err__");

struct Assignment {
    QString key;
    QString value;
};

struct UpdateParts {
    QString table;
    std::array<Assignment, kSlots> assignments;
    QString condition;
};

// The first position of a word that starts outside double quotes, or -1.
qsizetype indexOutsideQuotes(const QString& text, const QString& word, Qt::CaseSensitivity cs = Qt::CaseSensitive) {
    bool inQuotes = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Each double quote toggles the state, so a doubled quote inside a value toggles it twice
        // and leaves it unchanged.
        if (text[i] == QLatin1Char('"'))
            inQuotes = !inQuotes;
        else if (!inQuotes && QStringView(text).mid(i).startsWith(word, cs))
            return i;
    }
    return -1;
}

// The text between from and to, or "" when that stretch is empty or reversed.
QString between(const QString& text, qsizetype from, qsizetype to) {
    return to > from ? text.mid(from, to - from) : QString();
}

std::optional<UpdateParts> parse(const QString& sql) {
    const qsizetype update = indexOutsideQuotes(sql, QStringLiteral("UPDATE"));
    const qsizetype set = indexOutsideQuotes(sql, QStringLiteral("SET"));
    const qsizetype where = indexOutsideQuotes(sql, QStringLiteral("WHERE"));
    if (update < 0 || set < 0 || where < 0)
        return std::nullopt;
    UpdateParts parts;
    // The offsets skip the keyword and one space: "UPDATE A SET WHERE" gives update 0, set 9,
    // where 13, so the table is "A", and the condition from 19 to 18 is reversed and gives "".
    parts.table = between(sql, update + 7, set - 1);
    parts.condition = between(sql, where + 6, sql.size());
    // For that same empty skeleton the list runs from 13 to 12, a reversed stretch, so it is "".
    const QString list = between(sql, set + 4, where - 1);
    for (int n = 0; n < kSlots; ++n) {
        const QString field = getDelimitedField(list, n + 1, QStringLiteral(","), false);
        if (field == kMissing)
            break;
        // Slots after the last parsed field keep empty keys, which rebuild skips and setAssignment
        // reuses.
        parts.assignments[n] = {getPairKey(field), getPairValue(field)};
    }
    return parts;
}

QString rebuild(const UpdateParts& parts) {
    QString list;
    for (const Assignment& a : parts.assignments) {
        if (a.key.isEmpty())
            continue;
        if (!list.isEmpty())
            list += QStringLiteral(", ");
        list += a.key + QStringLiteral(" = ") + a.value;
    }
    return QStringLiteral("UPDATE ") + parts.table + QStringLiteral(" SET ") + list + QStringLiteral(" WHERE ") +
           parts.condition;
}

void setAssignment(UpdateParts& parts, const QString& key, const QString& value) {
    for (Assignment& a : parts.assignments) {
        // The first slot that either has the key or is empty is taken; when all 100 slots hold
        // other keys, the assignment is dropped.
        if (a.key == key || a.key.isEmpty()) {
            a = {key, value};
            return;
        }
    }
}

// Clears every slot with the key, leaving a gap that rebuild skips.
void removeAssignment(UpdateParts& parts, const QString& key) {
    for (Assignment& a : parts.assignments)
        if (a.key == key)
            a = {};
}

} // namespace

QString buildUpdateSQL(qint32 intMode, const QString& strSQL, const QString& strArg) {
    // Example: strArg "E" gives the skeleton "UPDATE E SET WHERE", with an empty list and
    // condition.
    if (intMode == 0)
        return QStringLiteral("UPDATE ") + strArg + QStringLiteral(" SET WHERE");
    // Not parsed, so strArg lands after whatever strSQL ends with, normally the bare WHERE of mode
    // 0.
    if (intMode == 2)
        return strSQL + QLatin1Char(' ') + strArg;
    auto parts = parse(strSQL);
    if (!parts)
        return QString();
    if (intMode == 1)
        setAssignment(*parts, getPairKey(strArg), getPairValue(strArg));
    else if (intMode == -1)
        removeAssignment(*parts, getPairKey(strArg));
    return rebuild(*parts);
}

qint32 countUpdateAssignments(const QString& strSQL) {
    if (strSQL.isEmpty())
        return 0;
    qint32 n = 0;
    bool inQuotes = false;
    for (QChar ch : strSQL) {
        if (ch == QLatin1Char('"'))
            inQuotes = !inQuotes;
        else if (!inQuotes && ch == QLatin1Char('='))
            ++n;
    }
    if (indexOutsideQuotes(strSQL, QStringLiteral("SET"), Qt::CaseInsensitive) < 0)
        return 0;
    // Example: "UPDATE A SET x = 1, y = 2 WHERE A7 = 5" counts 3 signs and returns 2.
    return indexOutsideQuotes(strSQL, QStringLiteral("WHERE"), Qt::CaseInsensitive) > 0 ? n - 1 : n;
}
