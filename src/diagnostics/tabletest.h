#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The table creation test's rules beside createTable, dropTable and validateDatabaseFile.

// The fourteen table letters in the order of the window's boxes, which is the order Create and Drop go through.
QStringList tableTestLetters();

// Why Drop may not run on that file: it takes tables away, so a full administrator only, and never on the
// database this client is connected to. Nothing when it may.
std::optional<QString> dropRefusal(const QString& strPath);
