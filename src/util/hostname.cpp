/*
 * Checks a name against one anchored pattern, compiled once on first use and then reused.
 */
#include "util/hostname.h"

#include <QRegularExpression>

bool isComputerName(const QString& name) {
    static const QRegularExpression host(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9][A-Za-z0-9._-]{0,44}")));
    return host.match(name).hasMatch();
}
