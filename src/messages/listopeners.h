#pragma once

#include <QtGlobal>

// The windows that the message list opens besides the received-message windows: the post editor for one of the
// user's own posts, and a new note composer answering or passing on a note. The program installs its own (not
// owned; nullptr restores the fallback, the previous one is given back); until then nothing opens.
class MessageListOpeners {
public:
    virtual ~MessageListOpeners() = default;
    virtual void openPost(qint32) {}
    // A composer answering one of the user's notes, by the note's id: to its stored sender, or passed on.
    virtual void replyToNote(qint32) {}
    virtual void forwardNote(qint32) {}
};
MessageListOpeners* setMessageListOpeners(MessageListOpeners* openers);
MessageListOpeners& messageListOpeners();
