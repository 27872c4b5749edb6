#include "batch/export_targets.h"

#include "text/message_text.h"

#include <filesystem>

ExportTargets::Target ExportTargets::Next(const std::string &parameterFile)
{
    namespace fs = std::filesystem;
    const fs::path file(parameterFile);
    const fs::path folder = outDir ? fs::path(*outDir) : file.parent_path();
    Target target{(folder / (file.stem().string() + ".csv")).string(), {}};
    const auto [claim, isNew] =
        claimedBy.try_emplace(fs::path(target.path).lexically_normal().string(), parameterFile);
    if (!isNew)
        target.refusal = QuotedName(target.path) + " is the export of " +
                         QuotedName(claim->second) + " (the same base name); not overwritten";
    return target;
}
