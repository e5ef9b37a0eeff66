#pragma once

#include "platform/variant.h"

#include <QString>
#include <QStringList>
#include <ostream>

// Readable failure messages for Qt texts and variant values. Included into every file of the test programs.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList& list, std::ostream* os) {
    *os << '{' << list.join(QStringLiteral(", ")).toStdString() << '}';
}

// Variant values print as their kind and text form (defined with the dictionary fixture).
void PrintTo(const Variant& value, std::ostream* os);
