#pragma once

#include <QString>
#include <QStringList>

// The entries of a recipients list (user ids joined by "*", "0" for everybody) as the sender stores a note for
// them and a receiver looks for itself among them: each field of the list, trimmed, up to the first entry that
// reads "__err__", the field reader's mark of a missing field, which ends the list.
QStringList recipientEntries(const QString& strList);
