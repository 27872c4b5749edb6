#include "files/output_filesystems.h"

// The Windows writer flushes every file as it writes it (see there): nothing
// is left to do at the end of a run.
void OutputFilesystems::Add(const std::string &) {}

FileWriteResult OutputFilesystems::SyncAll() const { return {true, {}}; }
