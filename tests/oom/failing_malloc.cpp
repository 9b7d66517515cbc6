/* An allocation-failure injector, preloaded (LD_PRELOAD) with the interpreter's
 * object allocator routed to malloc (plain_malloc.cpp, linked in): every
 * allocation of the process, the interpreter's, ours, the C++ runtime's and the
 * dynamic loader's, passes through the functions below.
 *
 * Armed from Python through ctypes: oom_arm(mode, n) starts counting the
 * allocations, and the nth one fails (mode 1, single) or every one from the nth
 * on fails (mode 2, exhausted); n = 0 only counts. oom_disarm() stops; then
 * oom_seen() and oom_failed() say how many allocations were asked for and how
 * many failed while armed. The state is plain globals: the children that arm it
 * run one thread. */
#include <cerrno>
#include <cstddef>

extern "C" {
// glibc's own allocator, under the names it exports for interposers
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void* __libc_valloc(size_t size);
void* __libc_pvalloc(size_t size);
}

namespace {

enum Mode : int { kOff = 0, kSingle = 1, kExhausted = 2 };

int mode = kOff;
long fail_at = 0;
long seen = 0;
long failed = 0;

// Counts one allocation while armed; true when it is to fail (errno set as the
// C library sets it).
bool fails() {
    if (mode == kOff)
        return false;
    ++seen;
    bool fail = fail_at > 0 && (mode == kSingle ? seen == fail_at : seen >= fail_at);
    if (fail) {
        ++failed;
        errno = ENOMEM;
    }
    return fail;
}

bool valid_alignment(size_t alignment) {
    return alignment != 0 && (alignment & (alignment - 1)) == 0 && alignment % sizeof(void*) == 0;
}

}  // namespace

extern "C" {

void* malloc(size_t size) { return fails() ? nullptr : __libc_malloc(size); }

void* calloc(size_t count, size_t size) { return fails() ? nullptr : __libc_calloc(count, size); }

void* realloc(void* block, size_t size) {
    // realloc(p, 0) frees: it allocates nothing
    if (block != nullptr && size == 0)
        return __libc_realloc(block, size);
    return fails() ? nullptr : __libc_realloc(block, size);
}

void* memalign(size_t alignment, size_t size) { return fails() ? nullptr : __libc_memalign(alignment, size); }

void* aligned_alloc(size_t alignment, size_t size) { return memalign(alignment, size); }

int posix_memalign(void** out, size_t alignment, size_t size) {
    if (!valid_alignment(alignment))
        return EINVAL;
    void* block = memalign(alignment, size);
    if (block == nullptr)
        return ENOMEM;
    *out = block;
    return 0;
}

void* valloc(size_t size) { return fails() ? nullptr : __libc_valloc(size); }

void* pvalloc(size_t size) { return fails() ? nullptr : __libc_pvalloc(size); }

void oom_arm(int how, long n) {
    seen = failed = 0;
    fail_at = n;
    mode = how;
}

void oom_disarm() { mode = kOff; }

long oom_seen() { return seen; }

long oom_failed() { return failed; }
}
