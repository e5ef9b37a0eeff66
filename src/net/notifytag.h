#pragma once

#include <QByteArray>
#include <optional>

// The seal that follows the coded fields of every notification: byte 253, then in unpadded base64url the moment of
// sealing (milliseconds since the epoch, 8 bytes, big-endian), 8 random bytes and the first 16 bytes of an
// HMAC-SHA256 over the coded bytes, the moment and the random bytes. Its key comes from the database's id and a
// secret that no datagram carries: the key list (gobjDBAdmin.strKeys) when it gives keys, otherwise the
// database's notification secret (notifysecret). A datagram that another program or another database's client
// made is thus recognised and dropped; the moment and the random bytes make every datagram unique, so that a
// receiver can tell a copy from a new one and an old one from a fresh one.
namespace notifytag {

// What seal() adds after the coded bytes: the separator and the seal's 43 characters.
inline constexpr qsizetype kSealSize = 44;

struct Seal {
    qint64 sealedAt; // the sender's clock, milliseconds since the epoch
    QByteArray tag;  // tells this datagram from every other
};

// A datagram taken apart at its seal.
struct Sealed {
    QByteArray payload; // the coded bytes
    Seal seal;
    QByteArray stampAndNonce; // what the tag covers after the coded bytes
};

// The coded bytes followed by their seal, made now; empty when this database has no key (no key list and no
// secret).
QByteArray seal(const QByteArray& payload);
// A datagram's parts and what its seal says, unchecked; nothing when it has no seal.
std::optional<Sealed> readSeal(const QByteArray& datagram);
// Whether the seal read from a datagram is valid for this database.
bool isGenuine(const Sealed& sealed);
// The parts of a datagram whose seal is valid for this database; nothing otherwise.
std::optional<Sealed> open(const QByteArray& datagram);

} // namespace notifytag
