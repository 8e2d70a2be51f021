/*
 * Replaces the C library's allocation and release entry points with versions that forward to
 * glibc's internal __libc_ functions and, while a flag is raised, count each call from any thread
 * in atomic counters. startCountingHeapCalls zeroes both counts before raising the flag, and
 * stopCountingHeapCalls lowers the flag before reading them, so a test sees only the calls made
 * between the two.
 */
#include "HeapCounter.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>

namespace
{
std::atomic<bool> counting { false };
std::atomic<int> allocations { 0 }, releases { 0 };

void noteAllocation() { if (counting.load (std::memory_order_relaxed)) ++allocations; }
} // namespace

void startCountingHeapCalls()
{
    allocations = 0;
    releases = 0;
    counting = true;
}

HeapTraffic stopCountingHeapCalls()
{
    counting = false;
    return { allocations.load(), releases.load() };
}

extern "C"
{
void* __libc_malloc (size_t);
void* __libc_calloc (size_t, size_t);
void* __libc_realloc (void*, size_t);
void* __libc_memalign (size_t, size_t);
void __libc_free (void*);

void* malloc (size_t size)                       { noteAllocation(); return __libc_malloc (size); }
void* calloc (size_t count, size_t size)         { noteAllocation(); return __libc_calloc (count, size); }
// A realloc counts as one allocation and no release, whatever it does with the old block.
void* realloc (void* p, size_t size)             { noteAllocation(); return __libc_realloc (p, size); }
void* memalign (size_t alignment, size_t size)   { noteAllocation(); return __libc_memalign (alignment, size); }
void* aligned_alloc (size_t alignment, size_t size) { noteAllocation(); return __libc_memalign (alignment, size); }

int posix_memalign (void** result, size_t alignment, size_t size)
{
    noteAllocation();
    *result = __libc_memalign (alignment, size);
    return *result != nullptr ? 0 : ENOMEM;
}

void free (void* p)
{
    // Freeing null is not counted as a release.
    if (p != nullptr && counting.load (std::memory_order_relaxed))
        ++releases;

    __libc_free (p);
}
}
