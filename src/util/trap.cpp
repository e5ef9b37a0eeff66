#include "util/trap.h"

#include "platform/dberror.h"
#include "platform/jetsql.h"
#include "session/classMyPreferences.h"
#include "util/debuglog.h"

#include <QRegularExpression>

namespace {

// A failure text may quote the statement that failed. The statement itself is traced before it runs with only
// its secret columns masked; here the columns are not known, so every value beside a comparison or in an
// INSERT is masked. maskLiterals reads an INSERT only at the start of its text, so the text is cut where one
// begins.
QString masked(const QString& text) {
    const auto anyColumn = [](const QString&) { return true; };
    static const QRegularExpression insert(QStringLiteral("\\bINSERT\\b"), QRegularExpression::CaseInsensitiveOption);
    const qsizetype at = text.indexOf(insert);
    if (at <= 0)
        return jetsql::maskLiterals(text, anyColumn);
    return jetsql::maskLiterals(text.left(at), anyColumn) + jetsql::maskLiterals(text.mid(at), anyColumn);
}

QString describe(const std::exception_ptr& failure) {
    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const DbError& error) {
            return QString::number(error.number()) + QStringLiteral("    ") + masked(error.description());
        } catch (const std::exception& error) {
            return masked(QString::fromLocal8Bit(error.what()));
        } catch (...) {
        }
    }
    return QStringLiteral("unknown failure");
}

} // namespace

void traceFailure(const char* where, std::exception_ptr failure) noexcept {
    if (!gobjMyPreferences.mbEnableDebug)
        return;
    try {
        writeDebugLog(QString::fromLatin1(where) + QStringLiteral(" failed: ") + describe(failure));
    } catch (...) {
        // The trace never disturbs its caller.
    }
}
