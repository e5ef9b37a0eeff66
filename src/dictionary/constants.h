#pragma once

#include <QString>

// Text constants of built texts; set at start and never changed.
extern QString gstrQuote;          // the double quote that encloses string values in SQL text
extern QString gstrCR;             // carriage return
extern QString gstrCrLf;           // carriage return and line feed
extern QString gstrFieldSeparator; // the separator of the notification datagram's fields: code 253

// The text lengths of every field that holds a record id.
extern qint32 glngIDLengthDB;
extern qint32 glngIDLengthField;

// Sets the values above; the dictionary build does it before any builder runs.
void setDictionaryConstants();
