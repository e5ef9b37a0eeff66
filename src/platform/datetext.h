#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// The date and time texts the program writes, always in the C locale.
namespace datetext {

QString date(const QDate& d);             // "mm/dd/yyyy"
QString time(const QTime& t);             // "hh:nn:ss AMPM", e.g. "09:05:31 AM"
QString shortTime(const QTime& t);        // "hh:nn AMPM"
QString dateTime(const QDateTime& dt);    // "mm/dd/yyyy hh:nn:ss AMPM"
QString generalDate(const QDateTime& dt); // "mm/dd/yyyy", with " hh:nn:ss AMPM" when not midnight

// Reads every form above, plus one-digit months, days and hours, 24-hour times and "yyyy-mm-dd". A text
// holding only a time gives the date 12/30/1899, day 0 of the serial numbering below. Anything else is not a date.
std::optional<QDateTime> parse(const QString& text);
bool isDate(const QString& text);

// Serial day numbers: days since 12/30/1899, the time as a fraction of a day.
double toSerial(const QDateTime& dt);
QDateTime fromSerial(double serial);

} // namespace datetext
