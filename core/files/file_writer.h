#pragma once

#include <string>
#include <string_view>
#include <vector>

class RunFilePlan;

// The one way the program writes a whole file (exports, parameter files, chart
// images, the registration file, batch results), keeping what a user expects
// of the path:
// - a symbolic link is written through (the whole chain; a dangling link
//   creates the file it names) and stays a link;
// - a device or FIFO is written into as it is (a FIFO without a reader is
//   refused at once rather than waited for; one whose reader goes away fails
//   with "Broken pipe" rather than ending the program); a folder is refused;
// - a regular file is replaced whole by a new file that takes its name in one
//   step and keeps its permission bits, owner and group; where a new file
//   cannot keep them or the file's other names (hard links), or the folder
//   takes no new file, the file is overwritten in place once the free space
//   for it is there;
// - a file without any write permission bit is refused, whoever runs;
// - a kill at any moment leaves the old file or the new one, whole; a kill
//   while the new file has its hidden temporary name leaves that too, which
//   the next write of any process into the folder removes
//   (RemoveLeftoverTemporariesOnce).
struct FileWriteOptions {
    // false: the file is still replaced whole, but not synced to disk; the
    // caller makes a batch of files durable together afterwards
    // (SyncFileSystems).
    bool sync = true;
    // false: a symbolic link at the file or at any folder of the path is
    // refused instead of written through (files kept in the user's own data
    // folder).
    bool followLinks = true;
    // true: a regular file that already holds exactly these bytes is left as
    // it is (its time stamps and identity too).
    bool onlyWhenChanged = false;
    // The plan of the run that writes (not owned; it must outlive the write):
    // the file found at the path, and the one opened to be written in place,
    // are refused when they are one of its inputs, with the plan's own
    // message "PATH would overwrite <that input>". Whatever appears at the
    // path after that is replaced, never written through.
    const RunFilePlan *plan = nullptr;
};

struct FileWriteResult {
    bool ok = false;
    // Empty when ok; otherwise "cannot write PATH: <reason>" or "PATH is
    // read-only", PATH being the caller's path byte for byte, or quoted as a
    // shell word when it holds control characters or malformed UTF-8
    // (QuotedName), so that the message stays one line.
    std::string error;
};

// The failure "cannot write PATH: reason", for a writer that gives up before
// it gets to WriteWholeFile.
FileWriteResult WriteFailure(const std::string &path, std::string_view reason);

FileWriteResult WriteWholeFile(const std::string &path, std::string_view bytes,
                               const FileWriteOptions &options = {});

// The steps beneath, for a writer of many files into one folder
// (FolderWriter). CreateNewFileAt creates name (no slash, never "." or "..")
// in the open folder as WriteWholeFile creates a file that does not exist yet,
// and only where no entry has that name: EEXIST, and nothing changed, where
// one has. Returns 0 or an errno value, which WriteOutcome turns into the
// result of a write to path.
int CreateNewFileAt(int folder, const std::string &name, std::string_view bytes,
                    const FileWriteOptions &options);
FileWriteResult WriteOutcome(const std::string &path, int error);

// Makes files written with sync = false durable: syncs each distinct file
// system that holds one of the regular files at paths once (devices and FIFOs
// need nothing). Reports the first path whose file system could not be synced
// as "cannot write PATH: <reason>", after trying all of them.
FileWriteResult SyncFileSystems(const std::vector<std::string> &paths);
