#pragma once

// Waits until nobody else holds a lock on the bytes first to last of an open file, for at most the given time, by
// asking the file system for a write lock over them and letting it go at once: the waiter sleeps until the bytes
// come free and sends no request meanwhile. Locks of the open file description, as the lock turns take them.
#include <fcntl.h>

namespace timedlockwait {

// A lock request of the given kind over the bytes first to last.
struct flock byteRange(short type, int first, int last);

enum class Result { Free, TimedOut, Failed };

Result awaitFreeBytes(int file, int first, int last, int timeoutMs);

} // namespace timedlockwait
