/*
 * Works out where outputs go and has a RunFilePlan judge each export before anything is written.
 * All parameter files are registered first, then the exports are claimed in file order, so of two
 * files that lead to one export the earlier keeps it: "a/p.ini" and "b/p.ini" with folder "out"
 * both give "out/p.csv", and the second is refused.
 */
#include "batch/export_targets.h"

#include "files/path_parts.h"
#include "text/message_text.h"

#include <filesystem>

std::string OutputPath(const std::string &parameterFile, const std::optional<std::string> &outDir,
                       const std::string &suffix)
{
    // Names are UTF-8 inside the program, whatever the system's own are.
    namespace fs = std::filesystem;
    const fs::path file = fs::u8path(parameterFile);
    const fs::path folder = outDir ? fs::u8path(*outDir) : file.parent_path();
    // Appends to the stem instead of replacing an extension, so "run.v2.ini" with ".csv" becomes
    // "run.v2.csv".
    return (folder / fs::u8path(file.stem().u8string() + suffix)).u8string();
}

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
        ExportTarget target{OutputPath(file, outDir, ".csv"), {}};
        std::string description = "the export of " + QuotedName(file);
        bool exists = false;
        if (newFolder) {
            // A copy for each export: the folder's identity stays as it is and just the missing
            // name differs. exists keeps its false here, so expectNew is true.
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
