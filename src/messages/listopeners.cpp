/*
 * A port that holds the installed openers and falls back to a default whose methods do nothing.
 */
#include "messages/listopeners.h"

#include "platform/port.h"

namespace {

MessageListOpeners g_fallback;
Port<MessageListOpeners> g_port{g_fallback};

} // namespace

MessageListOpeners* setMessageListOpeners(MessageListOpeners* openers) {
    return g_port.install(openers);
}

MessageListOpeners& messageListOpeners() {
    return g_port.get();
}
