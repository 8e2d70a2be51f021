#pragma once

// Counts the heap calls made, on any thread, while counting is on. Every
// allocation of a test program ends in the C library's allocator, operator new
// and the framework's heap blocks as much as a loaded plug-in's; HeapCounter.cpp
// replaces its entry points (they forward to glibc's own), so glibc only.

#include <ostream>

struct HeapTraffic
{
    int allocations, releases;
    bool operator== (const HeapTraffic& o) const { return allocations == o.allocations && releases == o.releases; }
};

inline std::ostream& operator<< (std::ostream& s, const HeapTraffic& t)
{
    return s << t.allocations << " allocations, " << t.releases << " releases";
}

constexpr HeapTraffic noHeapTraffic { 0, 0 };

void startCountingHeapCalls();
HeapTraffic stopCountingHeapCalls();
