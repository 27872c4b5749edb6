#include "files/folder_writer.h"

#include "files/posix/leftover_temporaries.h"
#include "files/path_parts.h"
#include "files/posix/write_target.h"

#include <cerrno>

FolderWriter::FolderWriter(const std::string &folder, const FileWriteOptions &options)
    : options(options)
{
    // A folder that cannot be opened now is left to each write, which then
    // says why.
    if (WriteTarget::OpenFolder(folder, options.followLinks, opened) == 0)
        RemoveLeftoverTemporariesOnce(opened.Get());
}

FileWriteResult FolderWriter::Write(const std::string &path, std::string_view bytes, bool expectNew)
{
    const int error =
        expectNew && opened.IsOpen()
            ? CreateNewFileAt(opened.Get(), SplitAtLastSlash(path).name, bytes, options)
            : EEXIST;
    // EEXIST: a file is there after all, replaced with every care that takes.
    const FileWriteResult result =
        error == EEXIST ? WriteWholeFile(path, bytes, options) : WriteOutcome(path, error);
    if (result.ok)
        Remember(path, error == 0);
    return result;
}

// Every file created in the folder lies on the folder's file system: the
// first one stands for all, without a look at the others.
void FolderWriter::Remember(const std::string &path, bool created)
{
    const std::lock_guard<std::mutex> lock(writtenMutex);
    if (!created || !createdInFolder)
        written.Add(path);
    createdInFolder = createdInFolder || created;
}

FileWriteResult FolderWriter::SyncWritten() const
{
    const std::lock_guard<std::mutex> lock(writtenMutex);
    return written.SyncAll();
}
