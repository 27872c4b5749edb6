#pragma once

#include "files/file_descriptor.h"
#include "files/file_writer.h"
#include "files/output_filesystems.h"

#include <mutex>
#include <string>
#include <string_view>

// Writes many whole files into one folder, each as WriteWholeFile writes it
// (the same protections), with what is the same for all of them found once:
// the folder is opened (and cleared of leftover temporaries) when the writer
// is made, so that a file that does not exist yet costs only its creation,
// its bytes and its name. Safe to use from several threads at once.
class FolderWriter
{
  public:
    // folder: its path, reached as WriteWholeFile reaches the folder of a file
    // with these options. Files are written with them too.
    FolderWriter(const std::string &folder, const FileWriteOptions &options);
    FolderWriter(const FolderWriter &) = delete;
    FolderWriter &operator=(const FolderWriter &) = delete;

    // Writes the file at path, a name directly in the folder (the folder's
    // path as given, a slash, the name), as WriteWholeFile(path, bytes,
    // options) writes it. expectNew: the caller found no file there, so the
    // new one is made in the open folder straight away; whatever holds the
    // name by then is still replaced with every care.
    FileWriteResult Write(const std::string &path, std::string_view bytes, bool expectNew);

    // Makes every file written so far durable, for options without sync:
    // each file system written to once (OutputFilesystems).
    FileWriteResult SyncWritten() const;

  private:
    void Remember(const std::string &path, bool created);

    FileWriteOptions options;
    FileDescriptor opened; // not open when the folder could not be opened
    mutable std::mutex writtenMutex;
    bool createdInFolder = false;
    OutputFilesystems written;
};
