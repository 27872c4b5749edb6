// The batch tool's command line on arbitrary arguments (the input split at NUL
// bytes): the parser must never crash, must refuse with a reason or give
// options that hold together, and the export paths of the files it accepts
// must be planned without a crash, any refusal saying why in one line.

#include "batch/batch_options.h"
#include "batch/export_targets.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Arguments(const std::uint8_t *data, std::size_t size)
{
    std::vector<std::string> arguments(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            arguments.emplace_back();
        else
            arguments.back() += static_cast<char>(data[i]);
    }
    return arguments;
}

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

void CheckAccepted(const BatchOptions &options)
{
    Check(!options.files.empty());
    Check(options.jobs <= BatchOptions::MaxJobs);
    Check(!options.outDir || !options.outDir->empty());
    if (options.outDir == "-")
        Check(options.files.size() == 1 && !options.json);
    for (const ExportTarget &target : PlanExportTargets(options.files, options.outDir)) {
        Check(target.path.size() >= 4 && target.path.compare(target.path.size() - 4, 4, ".csv") == 0);
        // A refusal is one line on standard error, whatever bytes the names hold.
        for (const char byte : target.refusal)
            Check(static_cast<unsigned char>(byte) >= 0x20 && byte != 0x7f);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const BatchOptions options = ParseBatchArguments(Arguments(data, size));
    switch (options.action) {
    case BatchOptions::Action::Refuse: Check(!options.error.empty()); break;
    case BatchOptions::Action::Run: CheckAccepted(options); break;
    case BatchOptions::Action::ShowHelp:
    case BatchOptions::Action::ShowVersion: break;
    }
    return 0;
}
