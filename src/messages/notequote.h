#pragma once

#include <QString>

// The texts of a reply or a forward of an earlier note.

// The subject with the prefix ("RE:" or "FWD:") and a blank before it, unless it already begins with exactly
// that prefix (letter case counts).
QString prefixedSubject(const QString& strSubject, const QString& strPrefix);

// Two empty lines, a line naming the sender and when the note was sent (as "mm/dd/yyyy hh:nn:ss AMPM" when the
// text reads as a date, else as it is) that ends in " -- ", and a line holding the earlier message between ">"
// and "<". Lines end in CR LF.
QString quoteBlock(const QString& strSender, const QString& strDateTime, const QString& strMessage);
