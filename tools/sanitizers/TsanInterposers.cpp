// Linked into every program of the ThreadSanitizer build only: two calls of the libraries that
// the sanitizer's own handling cannot follow, passed on to it in a form it can.

#include <algorithm>
#include <cstdarg>
#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <sys/types.h>

extern "C" int __interceptor_clone(int (*fn)(void*), void* stack, int flags, void* arg,
                                   int* parentTid, void* tls, pid_t* childTid);
extern "C" int __interceptor_poll(pollfd* fds, nfds_t count, int timeout);

// The toolkit starts processes with clone(CLONE_VM | CLONE_VFORK): the child runs on the
// parent's memory, so the sanitizer's fork handling in the child overwrites the state of the
// parent's thread, and the parent then dies on a failed runtime check. Without those two flags
// the child gets its own copy of memory, which is what the sanitizer itself does for vfork();
// the child still only sets itself up and executes the program.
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

// The video library stops its network readers by cancelling them inside poll(). A thread
// cancelled inside the sanitizer's poll never leaves it properly, and dies in the sanitizer's
// check at thread end. So the wait is made in short slices with cancellation held off, and a
// pending cancellation is acted on between two slices, outside the sanitizer.
extern "C" int poll(pollfd* fds, nfds_t count, int timeout) {
    constexpr int kSliceMs = 50;
    int cancelState = PTHREAD_CANCEL_DISABLE;
    pthread_setcancelstate(PTHREAD_CANCEL_DISABLE, &cancelState);
    if (cancelState == PTHREAD_CANCEL_DISABLE || timeout == 0) {
        const int result = __interceptor_poll(fds, count, timeout);
        pthread_setcancelstate(cancelState, nullptr);
        return result;
    }
    for (;;) {
        const int slice = timeout < 0 ? kSliceMs : std::min(timeout, kSliceMs);
        const int result = __interceptor_poll(fds, count, slice);
        if (timeout > 0) {
            timeout -= slice;
        }
        if (result != 0 || timeout == 0) {
            pthread_setcancelstate(cancelState, nullptr);
            return result;
        }
        pthread_setcancelstate(PTHREAD_CANCEL_ENABLE, nullptr);
        pthread_testcancel();
        pthread_setcancelstate(PTHREAD_CANCEL_DISABLE, nullptr);
    }
}
