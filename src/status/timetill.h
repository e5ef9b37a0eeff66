#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// The status table's "Time Till" column: how long until a member is back, from the member's back-at text
// ("hh:nn AM/PM" today, or a day "mm/dd/yyyy" from 8:00 AM).

// The time till the back-at text, seen at `now`. Nothing when the text is empty or a single blank, or reads
// neither as a day nor as a time of day: the row keeps the text it was filled with.
std::optional<QString> computeTimeTill(const QString& strBackAt, const QDateTime& now);

// A count of minutes as the column shows it: "Anytime" below 0, whole minutes below an hour, else hours or days
// to one decimal place rounded half away from zero, the decimal digit left out when it is 0 ("2. hr(s).").
QString timeTillText(qint64 minutes);
