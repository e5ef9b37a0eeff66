#pragma once

#include <QByteArray>
#include <QString>

// Stored passwords are salted PBKDF2 verifiers, never the password itself. The empty text stays the empty
// text: it means "no password".
namespace passwordverifier {

// A new verifier of the password with a fresh random salt; "" for "".
QString make(const QString& password);
// True when the password is the one the verifier was made from; an empty verifier matches only "".
// A text that is not a verifier matches nothing.
bool matches(const QString& password, const QString& verifier);
// Whether the text has the form of a verifier.
bool isVerifier(const QString& text);
// Compares in a time that depends on the lengths only, not on where the texts differ.
bool constantTimeEquals(const QByteArray& a, const QByteArray& b);

} // namespace passwordverifier
