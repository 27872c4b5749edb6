#include "files/folder_writer.h"

// Windows offers no folder handle to create files under: each file is
// written by its path, as WriteWholeFile writes it, and a file that is not
// there yet costs no more than that (see the Windows writer).
FolderWriter::FolderWriter(const std::string &, const FileWriteOptions &options) : options(options)
{
}

FileWriteResult FolderWriter::Write(const std::string &path, std::string_view bytes, bool)
{
    return WriteWholeFile(path, bytes, options);
}

// Every file was flushed as it was written.
FileWriteResult FolderWriter::SyncWritten() const { return {true, {}}; }
