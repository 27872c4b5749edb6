#include "batch/export_targets.h"

#include "files/path_parts.h"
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
                                            const std::optional<std::string> &outDir,
                                            bool outDirIsNew, RunFilePlan *filled)
{
    RunFilePlan own;
    RunFilePlan &plan = filled != nullptr ? *filled : own;
    for (const std::string &file : parameterFiles)
        plan.AddInput(file, "the parameter file " + QuotedName(file));
    // Every export in a folder made just now is a new file there, known by the
    // folder and its name without a look.
    const std::optional<FileIdentity> newFolder =
        outDir && outDirIsNew ? std::optional<FileIdentity>(IdentifyFile(*outDir)) : std::nullopt;
    std::vector<ExportTarget> targets;
    targets.reserve(parameterFiles.size());
    for (const std::string &file : parameterFiles) {
        ExportTarget target{ExportPath(file, outDir), {}};
        std::string description = "the export of " + QuotedName(file);
        bool exists = false;
        if (newFolder) {
            FileIdentity identity = *newFolder;
            identity.missingName = SplitAtLastSlash(target.path).name;
            target.refusal =
                plan.ClaimOutput(std::move(identity), target.path, std::move(description))
                    .value_or("");
        } else {
            target.refusal =
                plan.ClaimOutput(target.path, std::move(description), &exists).value_or("");
        }
        target.expectNew = !exists;
        targets.push_back(std::move(target));
    }
    return targets;
}
