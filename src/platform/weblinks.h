#pragma once

#include <QString>
#include <QUrl>
#include <optional>

// Addresses handed to the desktop. Only what passes these checks reaches the shell.

// An http or https address with a host, parsed strictly; nothing for any other text.
std::optional<QUrl> webAddressUrl(const QString& text);

// One e-mail address: exactly one "@" with text on both sides, and none of ?&#%<>" blanks or control characters,
// so that nothing can add fields or recipients to the message.
bool isValidEmailAddress(const QString& address);

// A "mailto:" link to a valid address, with the subject when one is given; nothing for an invalid address.
std::optional<QUrl> mailtoUrl(const QString& address, const QString& subject = QString());

// Each opens through the shell; false when the address is refused or the desktop did not take it.
bool openWebAddress(const QString& text);
bool openMailTo(const QString& address, const QString& subject = QString());
