/*
 * Turns a post's changed values into one UPDATE statement and runs it only after the post's stored
 * creator passes mayChangeBulletinPost. buildUpdateSQL is called first with the table, then with
 * the B1 condition, then once per assignment. Each value goes through sqlNumber or sqlText for its
 * own column, and the days through datetext::date.
 */
#include "bulletin/postupdate.h"

#include "bulletin/bulletinpost.h"
#include "bulletin/postrights.h"
#include "db/runners.h"
#include "db/sqlvalues.h"
#include "db/updatesql.h"
#include "dictionary/fields.h"
#include "dictionary/tables.h"
#include "platform/datetext.h"
#include "util/trap.h"

namespace {

QString assignment(const classTableFields& field, const QString& value) {
    return field.strName + QStringLiteral(" = ") + value;
}

} // namespace

QString buildPostUpdateSQL(qint32 lngPostID, const PostChanges& changes) {
    // trapped's fallback is the empty string, which updateBulletinPost reads as a failure with
    // nothing written.
    return trapped("buildPostUpdateSQL", QString(), [&] {
        QString sql = buildUpdateSQL(0, QString(), tableB.strName);
        sql = buildUpdateSQL(2, sql, assignment(fieldB1, sqlNumber(fieldB1, lngPostID)));
        QStringList assignments;
        if (changes.displayFrom)
            assignments << assignment(fieldB5, sqlText(fieldB5, datetext::date(*changes.displayFrom)));
        if (changes.displayUntil)
            assignments << assignment(fieldB6, sqlText(fieldB6, datetext::date(*changes.displayUntil)));
        if (changes.groupID)
            assignments << assignment(fieldB3, sqlNumber(fieldB3, *changes.groupID));
        if (changes.message)
            assignments << assignment(fieldB7, sqlText(fieldB7, *changes.message));
        if (changes.subject)
            assignments << assignment(fieldB8, sqlText(fieldB8, *changes.subject));
        // The assignments are added in the order they were collected above, so the statement's SET
        // list keeps that order whatever was changed.
        for (const QString& set : assignments)
            sql = buildUpdateSQL(1, sql, set);
        return sql;
    });
}

bool updateBulletinPost(qint32 lngPostID, const PostChanges& changes) {
    // The author as the file holds it now decides, whoever called.
    const std::optional<BulletinPost> post = findBulletinPost(lngPostID);
    if (!post || !mayChangeBulletinPost(post->lngCreatorID))
        return false;
    const QString sql = buildPostUpdateSQL(lngPostID, changes);
    if (sql.isEmpty())
        return false;
    // With no changes the statement has no assignment, is never run and counts as success;
    // otherwise the result is executeSQL's.
    return countUpdateAssignments(sql) <= 0 || executeSQL(sql);
}
