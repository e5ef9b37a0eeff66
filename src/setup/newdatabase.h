#pragma once

#include <QString>

// What the user chose for a new shared database: its name and the core features (1 on, 0 off).
struct NewDatabaseChoice {
    QString strName;
    qint32 intNotes = 1;
    qint32 intPhoneMessages = 1;
    qint32 intVacationSystem = 1;
    qint32 intBulletinBoard = 1;
    qint32 intChat = 1;
    qint32 intResourceTracking = 1;
};

// A fresh database id: 24 digits and capital letters from the system's cryptographic source, so that no two
// databases share one and no one can guess it (clients key their notifications with it).
QString newDatabaseID();
// A fresh key list of the field cipher: 240 digits and capital letters from the same source.
QString newKeyList();

// The INSERT of the first settings row with every column of table A: the choice, the id, the key list, today's
// date, the program's version and the dictionary defaults, each value coded for its column. Throws
// std::runtime_error when a value cannot be coded.
QString buildNewSettingsRow(const NewDatabaseChoice& choice, const QString& strDatabaseID, const QString& strKeyList);

// Creates the database file at strPath: removes an earlier file there, copies the blank template, creates the
// fourteen tables and writes the first settings row. False when anything failed; a file that this or another
// client holds open is refused and left as it is, and any other failure removes what was made.
bool createNewDatabase(const QString& strPath, const NewDatabaseChoice& choice);
