#pragma once

#include "batch/export_targets.h"
#include "batch/file_report.h"
#include "files/folder_writer.h"
#include "run/export_stamp.h"

#include <string>

// What every file of a batch shares.
struct FileJobSettings {
    ExportStamp stamp;
    bool toStandardOutput = false; // the export goes to standard output, not to the target
    // The output folder, opened once, where every target lies (-o); null
    // when each export goes beside its parameter file.
    FolderWriter *outputFolder = nullptr;
    // The batch's files, asked again by each write.
    const RunFilePlan *plan = nullptr;
};

// Writes bytes to target as the batch writes each of its files (through the
// output folder, or whole at the target's path), not synced; returns why it
// was not written, or nothing.
std::string WriteBatchFile(const ExportTarget &target, const std::string &bytes,
                           const FileJobSettings &settings);

// Runs one parameter file as the unattended run does (reading it once) and
// writes its export to target, not synced: the batch makes its files durable
// together (through outputFolder, or the path in the report). Safe to call
// from several threads at once; a file that cannot be read or written ends in
// the report, never in an exception.
FileReport RunFileJob(const std::string &parameterFile, const ExportTarget &target,
                      const FileJobSettings &settings);
