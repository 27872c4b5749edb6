#include "batch/export_targets.h"

#include "files/run_file_plan.h"
#include "text/message_text.h"

#include <filesystem>

namespace {

std::string ExportPath(const std::string &parameterFile, const std::optional<std::string> &outDir)
{
    namespace fs = std::filesystem;
    const fs::path file(parameterFile);
    const fs::path folder = outDir ? fs::path(*outDir) : file.parent_path();
    return (folder / (file.stem().string() + ".csv")).string();
}

} // namespace

std::vector<ExportTarget> PlanExportTargets(const std::vector<std::string> &parameterFiles,
                                            const std::optional<std::string> &outDir)
{
    RunFilePlan plan;
    for (const std::string &file : parameterFiles)
        plan.AddInput(file, "the parameter file " + QuotedName(file));
    std::vector<ExportTarget> targets;
    targets.reserve(parameterFiles.size());
    for (const std::string &file : parameterFiles) {
        ExportTarget target{ExportPath(file, outDir), {}};
        target.refusal =
            plan.ClaimOutput(target.path, "the export of " + QuotedName(file)).value_or("");
        targets.push_back(std::move(target));
    }
    return targets;
}
