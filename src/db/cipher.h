#pragma once

#include "platform/variant.h"

#include <QString>

// The field cipher: a keyed character substitution for texts and a keyed XOR for numbers. Twenty keys come
// from the database's key list (gobjDBAdmin.strKeys); the default key is a build setting. Each key is rotated
// by the field number, so equal values of different fields are stored differently.

// The default key; it must be the same in every client of a database.
QString defaultCipherKey();

// The enciphered or deciphered form of an int16/int32 (always an int32) or a text; any other kind, or a value
// with the cipher off, comes back unchanged.
Variant encryptValue(const Variant& vntValue, bool bolEncrypted, qint32 lngEncryptCode, qint32 lngID);
Variant decryptValue(const Variant& vntValue, bool bolEncrypted, qint32 lngEncryptCode, qint32 lngID);

// encryptValue and decryptValue for a text with the cipher on.
QString encryptText(const QString& strText, qint32 lngEncryptCode, qint32 lngID);
QString decryptText(const QString& strText, qint32 lngEncryptCode, qint32 lngID);

// True when the key list is long enough to give keys; a shorter one (an empty one too) leaves every value on the
// default key.
bool keyListGivesKeys(const QString& strKeys);
// Which key a selector gives: 0 for the default key, k (1 to 20) for key k of the list. Selectors of one slot
// encipher every value alike.
qint32 cipherKeySlot(const QString& strKeys, qint32 lngEncryptCode);
inline constexpr qint32 kCipherListKeys = 20;
inline constexpr qint32 kCipherKeySlots = kCipherListKeys + 1;
// Key k of a list of at least 240 characters for selectors 1 and up (k = selector mod 20, 20 for 0);
// the default key otherwise.
QString selectCipherKey(const QString& strKeys, qint32 lngEncryptCode);
// The key character for position lngPos (from 1), running through the key cyclically; "" on failure.
QString getKeyChar(const QString& strKey, qint32 lngPos);

// Texts: "" on failure (for decipherText also a stored form that has no plain form).
QString encipherText(const QString& strText, QStringView strKey, qint32 lngID);
QString decipherText(const QString& strText, QStringView strKey, qint32 lngID);
// Numbers: only the low 8 bits change; the two are the same operation. -1 on failure.
qint32 encipherNumber(qint32 lngValue, const QString& strKey, qint32 lngID);
qint32 decipherNumber(qint32 lngValue, const QString& strKey, qint32 lngID);
