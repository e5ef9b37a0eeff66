// Preloaded into a benchmark's child processes: counts the lock requests a process sends to the file system (every
// byte-range lock set, tested or waited for, the engine's and the program's alike), whatever build made the
// process. The child reads the count through lockRequestsCounted(), found with dlsym.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdatomic.h>

static atomic_long counted;

long lockRequestsCounted(void) {
    return atomic_load(&counted);
}

static int isLockRequest(int command) {
    switch (command) {
    case F_SETLK:
    case F_SETLKW:
    case F_GETLK:
    case F_OFD_SETLK:
    case F_OFD_SETLKW:
    case F_OFD_GETLK:
        return 1;
    default:
        return 0;
    }
}

typedef int (*FcntlCall)(int, int, ...);

static int forward(const char* name, int file, int command, void* argument) {
    static FcntlCall calls[2];
    const int which = name[5] == '6';
    if (!calls[which])
        calls[which] = (FcntlCall)dlsym(RTLD_NEXT, name);
    if (isLockRequest(command))
        atomic_fetch_add(&counted, 1);
    return calls[which](file, command, argument);
}

int fcntl(int file, int command, ...) {
    va_list arguments;
    va_start(arguments, command);
    void* argument = va_arg(arguments, void*);
    va_end(arguments);
    return forward("fcntl", file, command, argument);
}

int fcntl64(int file, int command, ...) {
    va_list arguments;
    va_start(arguments, command);
    void* argument = va_arg(arguments, void*);
    va_end(arguments);
    return forward("fcntl64", file, command, argument);
}
