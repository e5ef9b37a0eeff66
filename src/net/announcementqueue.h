#pragma once

#include <QtGlobal>
#include <functional>

// Announcements from another computer (a stored note, phone message or vacation request, a reconnect request, a
// settings change) act only after the random response wait, so that the clients one broadcast reaches do not all
// go to the shared file at once. They wait in one bounded queue that the event loop works off: the first to arrive
// starts a wait; when it ends, the announcements queued by then act in their order of arrival, one per turn of the
// event loop, and those that came meanwhile start the next wait. Waits never nest, and an announcement that does
// not fit is dropped: the next refresh pass shows its record all the same.
inline constexpr qsizetype kAnnouncementQueueCapacity = 64;

// Queues what the announcement makes this client do; false when the queue is full and it was dropped.
bool queueAnnouncement(std::function<void()> action);
qsizetype queuedAnnouncements();
// Forgets every queued announcement and ends the wait for them.
void dropQueuedAnnouncements();
