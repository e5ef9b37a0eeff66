/*
 * Turns a "*"-joined recipients list into its fields, ending the list at the first "__err__"
 * entry.
 */
#include "net/recipientlist.h"

#include "util/textutil.h"

QStringList recipientEntries(const QString& strList) {
    QStringList entries = getAllDelimitedFields(strList, QStringLiteral("*"));
    // With no mark every field stays; a mark first leaves an empty list.
    const qsizetype end = entries.indexOf(QStringLiteral("__err__"));
    if (end >= 0)
        entries.resize(end);
    return entries;
}
