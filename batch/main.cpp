#include "batch/batch_options.h"
#include "batch/batch_run.h"
#include "run/export_stamp.h"

#include <cstdio>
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
    const BatchOptions options = ParseBatchArguments({argv + 1, argv + argc});
    switch (options.action) {
    case BatchOptions::Action::ShowHelp: std::fputs(BatchUsage, stdout); return 0;
    case BatchOptions::Action::ShowVersion:
        std::printf("j6_kurvex_batch %s\n", ProgramVersionText());
        return 0;
    case BatchOptions::Action::Refuse:
        std::fprintf(stderr, "j6_kurvex_batch: %s\nTry 'j6_kurvex_batch --help'.\n",
                     options.error.c_str());
        return 2;
    case BatchOptions::Action::Run: break;
    }
    KeepFreedMemoryForTheNextFile();
    return RunBatch(options);
}
