#pragma once

#include <QString>

// The windows that the message list opens besides the received-message windows: the post editor for one of the
// user's own posts, and a new note composer answering or passing on a note. The program installs its own (not
// owned; nullptr restores the fallback, the previous one is given back); until then nothing opens.
class MessageListOpeners {
public:
    virtual ~MessageListOpeners() = default;
    virtual void openPost(qint32) {}
    // The earlier note's subject, message, time sent ("mm/dd/yyyy hh:nn:ss AMPM") and sender's id.
    virtual void replyTo(const QString&, const QString&, const QString&, qint32) {}
    virtual void forwardTo(const QString&, const QString&, const QString&, qint32) {}
};
MessageListOpeners* setMessageListOpeners(MessageListOpeners* openers);
MessageListOpeners& messageListOpeners();
