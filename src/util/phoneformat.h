#pragma once

#include <QString>

// Lays out a plain phone number under phone format 1: 11 digits beginning with 1 as "# - (###) ###-####",
// 10 digits as "(###) ###-####", 7 digits as "###-####", none of them beginning with 0. Any other text, or any
// other format, comes back unchanged.
QString formatPhoneNumber(const QString& number, qint32 phoneFormat);
