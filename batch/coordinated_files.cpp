/*
 * Coordinates the moves of several Mode 1 files in three stages that must keep their order. All
 * files are read first, and those that name Mode 1 supply the inputs CoordinateAxes gets in one
 * call. Then the output names are claimed in the shared plan, and last each axis with a calculator
 * is run in Mode 2 and, if it joined, its files are written unless refused. Files and axes are
 * numbered separately, with axisOfFile leading from one to the other.
 */
#include "batch/coordinated_files.h"

#include "batch/export_targets.h"
#include "coordination/coordinated_parameter_file.h"
#include "coordination/coordination.h"
#include "files/run_file_plan.h"
#include "run/parameter_file_run.h"
#include "text/cp1252.h"
#include "text/message_text.h"

#include <cstdint>
#include <memory>
#include <tuple>

namespace {

constexpr const char *kParameterFileSuffix = ".mode2.ini";
constexpr const char *kExportSuffix = ".mode2.csv";

// A parameter file read as the unattended run reads it: its Mode 1 move, or
// why it is none.
struct Axis {
    // Held by pointer, so an Axis can be moved into the vector while its run stays where it is.
    std::unique_ptr<ParameterFileRun> run = std::make_unique<ParameterFileRun>();
    bool readable = false;
    bool isMode1 = false;
};

struct AxisTargets {
    ExportTarget parameterFile;
    ExportTarget exportFile;
};

Axis ReadAxis(const std::string &path, CoordinatedReport &report)
{
    Axis axis;
    std::string unreadable;
    axis.run->Run(path, &unreadable);
    // Collected before the check for a failed read, so warnings raised up to then are reported
    // too.
    for (const ValueWarning &warning : axis.run->Calculator().LoadWarnings)
        report.warnings.push_back(warning.Message());
    if (!unreadable.empty()) {
        report.file.ioError = unreadable;
        return axis;
    }
    axis.readable = true;
    axis.isMode1 = axis.run->Mode() == 1;
    if (!axis.isMode1) {
        const int mode = axis.run->Calculator().CalcMode;
        report.refusal = "it names CalcMode " + std::to_string(mode) +
                         "; --coordinate takes Mode 1 parameter files (CalcMode=1)";
    }
    return axis;
}

// The two files of each axis that joins, claimed in the order of the files
// against every parameter file of the batch and the files claimed before.
std::vector<std::optional<AxisTargets>> PlanTargets(const std::vector<std::string> &parameterFiles,
                                                    const std::optional<std::string> &outDir,
                                                    const Coordination &coordination,
                                                    const std::vector<std::size_t> &axisOfFile,
                                                    RunFilePlan &plan)
{
    // Every input goes in before the first claim, also files that were not read or do not join, so
    // an output cannot take the name of a parameter file further down the list.
    for (const std::string &file : parameterFiles)
        plan.AddInput(file, "the parameter file " + QuotedName(file));
    std::vector<std::optional<AxisTargets>> targets(parameterFiles.size());
    for (std::size_t k = 0; k < parameterFiles.size(); ++k) {
        if (axisOfFile[k] == SIZE_MAX || !coordination.axes[axisOfFile[k]].joined)
            continue;
        const std::string &file = parameterFiles[k];
        AxisTargets planned;
        // The tuples hold pointers, so the copies made here still write into planned.
        for (auto [target, suffix, what] :
             {std::make_tuple(&planned.parameterFile, kParameterFileSuffix,
                              "the Mode 2 parameter file of "),
              std::make_tuple(&planned.exportFile, kExportSuffix, "the Mode 2 export of ")}) {
            target->path = OutputPath(file, outDir, suffix);
            bool exists = false;
            target->refusal =
                plan.ClaimOutput(target->path, what + QuotedName(file), &exists).value_or("");
            target->expectNew = !exists;
        }
        targets[k] = std::move(planned);
    }
    return targets;
}

// Writes the axis's Mode 2 parameter file and then its export, both or (as
// far as it can) neither; the report says where they went or why not.
void WriteAxisFiles(const ParameterFileRun &run, const AxisTargets &targets,
                    const FileJobSettings &settings, CoordinatedReport &report)
{
    // One refused name stops both files, so a claimed parameter file is not written without its
    // export. If both are refused, the first reason is reported.
    const std::string &refused = !targets.parameterFile.refusal.empty()
                                     ? targets.parameterFile.refusal
                                     : targets.exportFile.refusal;
    if (!refused.empty()) {
        report.file.ioError = refused;
        return;
    }
    report.file.ioError =
        WriteBatchFile(targets.parameterFile, run.Calculator().FormatParameterFile(2), settings);
    if (!report.file.ioError.empty())
        return;
    // Set before the export is tried: if that fails, the report still names the parameter file
    // already written, and the batch can make it durable.
    report.parameterFilePath = targets.parameterFile.path;
    report.file.ioError =
        WriteBatchFile(targets.exportFile, run.FormatExport(settings.stamp), settings);
    if (report.file.ioError.empty())
        report.file.exportPath = targets.exportFile.path;
}

} // namespace

std::vector<CoordinatedReport> RunCoordinatedFiles(const std::vector<std::string> &parameterFiles,
                                                   const std::optional<std::string> &outDir,
                                                   const FileJobSettings &settings,
                                                   RunFilePlan &plan)
{
    // Sized once here, so the references to its elements taken below stay valid.
    std::vector<CoordinatedReport> reports(parameterFiles.size());
    std::vector<Axis> files;
    std::vector<Mode1Inputs> inputs;
    // With three files of which the second is not Mode 1, this becomes 0, SIZE_MAX, 1, and inputs
    // holds two entries.
    std::vector<std::size_t> axisOfFile(parameterFiles.size(), SIZE_MAX);
    for (std::size_t k = 0; k < parameterFiles.size(); ++k) {
        reports[k].file.file = parameterFiles[k];
        files.push_back(ReadAxis(parameterFiles[k], reports[k]));
        if (files.back().isMode1) {
            axisOfFile[k] = inputs.size();
            inputs.push_back(Mode1Inputs::Of(files.back().run->Calculator()));
        }
    }
    const Coordination coordination = CoordinateAxes(inputs);
    const std::vector<std::optional<AxisTargets>> targets =
        PlanTargets(parameterFiles, outDir, coordination, axisOfFile, plan);
    for (std::size_t k = 0; k < parameterFiles.size(); ++k) {
        if (axisOfFile[k] == SIZE_MAX)
            continue;
        const CoordinatedAxis &axis = coordination.axes[axisOfFile[k]];
        CoordinatedReport &report = reports[k];
        report.time = coordination.time;
        // The coordination counts axes, not files, so the comparison uses axisOfFile[k] rather
        // than k.
        report.leading = coordination.leadingAxis == axisOfFile[k];
        report.raisedTheTime = coordination.raisedBy == axisOfFile[k];
        report.joined = axis.joined;
        // No earlier reason is lost here: a file that gets this far named Mode 1, and ReadAxis
        // sets a refusal just for other modes.
        report.refusal = Cp1252ToUtf8(axis.refusal);
        report.pathDeviation = axis.pathDeviation;
        if (!axis.calculator)
            continue;
        // The run of the axis's Mode 2 parameter file, as the program will
        // run the file written: the same move as the coordination's.
        ParameterFileRun run;
        run.RunLoaded(CoordinatedParameterFile(
            axis.mode2, targets[k] ? targets[k]->parameterFile.path : std::string(),
            files[k].run->Calculator().Remark));
        // The summary is taken for an axis without targets as well; such an axis was run with an
        // empty path and gets no files.
        report.file.summary = SummarizeRun(run);
        if (targets[k])
            WriteAxisFiles(run, *targets[k], settings, report);
    }
    return reports;
}
