#include "batch/batch_command.h"

#include <malloc.h>

namespace {

// Each file's export is a string of 100 to 200 kB, built and freed per file.
// By default the allocator hands such memory back to the kernel after each
// file (an mmap of its own, or a trim of the heap) and faults it in afresh for
// the next: that took more system time than the whole calculation. Kept, the
// memory stays bounded by what the threads' largest files need at once.
void KeepFreedMemoryForTheNextFile()
{
    constexpr int kLargeAllocation = 64 << 20;
    ::mallopt(M_MMAP_THRESHOLD, kLargeAllocation);
    ::mallopt(M_TRIM_THRESHOLD, 4 * kLargeAllocation);
    ::mallopt(M_TOP_PAD, 16 << 20);
}

} // namespace

int main(int argc, char **argv)
{
    KeepFreedMemoryForTheNextFile();
    return RunBatchCommand({argv + 1, argv + argc});
}
