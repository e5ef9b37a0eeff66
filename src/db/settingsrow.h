#pragma once

#include "dictionary/classTableFields.h"

#include <QString>
#include <QStringList>

// "code = value", the value as it stands in statement text.
QString sqlAssignment(const classTableFields& field, const QString& value);

// "UPDATE A SET ... WHERE A7 = "<id>"": the assignments on the settings row of the database whose id is
// classDBAdmin.strDatabaseID, built through buildUpdateSQL. Throws when the id cannot be coded.
QString buildSettingsRowUpdate(const QStringList& assignments);
