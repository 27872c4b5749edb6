#pragma once

#include <optional>
#include <string>
#include <unordered_map>

// Where each parameter file's export goes: into the output folder as
// "<base name>.csv", or without one beside the parameter file. Decided in the
// order of the files, so that of two files whose exports would land on the
// same path the second is refused rather than overwriting the first's.
class ExportTargets
{
  public:
    struct Target {
        std::string path;
        std::string refusal; // why the export is not written; empty when it may be
    };

    // outDir: the output folder, or nothing to write beside each file.
    explicit ExportTargets(std::optional<std::string> outDir) : outDir(std::move(outDir)) {}

    Target Next(const std::string &parameterFile);

  private:
    std::optional<std::string> outDir;
    // Export path, lexically normalised, to the parameter file it belongs to.
    std::unordered_map<std::string, std::string> claimedBy;
};
