#pragma once

#include <QtGlobal>

// The windows that the message list opens itself: the received note or phone message, the post editor for one of
// the user's own posts, and a new note composer answering or passing on a note. The fallback opens them; tests
// install their own (not owned; nullptr restores the fallback, the previous one is given back).
class MessageListOpeners {
public:
    virtual ~MessageListOpeners() = default;
    virtual void openNote(qint32 lngNoteID);
    virtual void openPM(qint32 lngPMID);
    virtual void openPost(qint32 lngID);
    // A composer answering one of the user's notes, by the note's id: to its stored sender, or passed on.
    virtual void replyToNote(qint32 lngNoteID);
    virtual void forwardNote(qint32 lngNoteID);
};
MessageListOpeners* setMessageListOpeners(MessageListOpeners* openers);
MessageListOpeners& messageListOpeners();
