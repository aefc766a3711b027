// Linked into every program of the ThreadSanitizer build only.
//
// The toolkit starts processes with clone(CLONE_VM | CLONE_VFORK): the child runs on the
// parent's memory, so the sanitizer's fork handling in the child overwrites the state of the
// parent's thread, and the parent then dies on a failed runtime check. Without those two flags
// the child gets its own copy of memory, which is what the sanitizer itself does for vfork();
// the child still only sets itself up and executes the program.

#include <cstdarg>
#include <sched.h>
#include <sys/types.h>

extern "C" int __interceptor_clone(int (*fn)(void*), void* stack, int flags, void* arg,
                                   int* parentTid, void* tls, pid_t* childTid);

extern "C" int clone(int (*fn)(void*), void* stack, int flags, void* arg, ...) {
    va_list rest;
    va_start(rest, arg);
    auto* parentTid = va_arg(rest, int*);
    auto* tls = va_arg(rest, void*);
    auto* childTid = va_arg(rest, pid_t*);
    va_end(rest);
    constexpr int kSharedMemoryVfork = CLONE_VM | CLONE_VFORK;
    if ((flags & kSharedMemoryVfork) == kSharedMemoryVfork) {
        flags &= ~kSharedMemoryVfork;
    }
    return __interceptor_clone(fn, stack, flags, arg, parentTid, tls, childTid);
}
