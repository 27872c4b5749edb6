#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

// What names one file whatever path leads to it: the device and inode of the
// file (symbolic and hard links alike), or for a file that does not exist yet
// the file a write to the path would create: its folder's device and inode and
// its name there (a dangling link names the file at its end). When the folder
// is missing too, the path itself, absolute and lexically normal. On Windows
// the volume's serial number and the file's index stand for device and inode,
// and names not there yet compare without regard to case, as the system's do.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::string missingName; // empty when the file exists

    friend bool operator==(const FileIdentity &a, const FileIdentity &b)
    {
        return a.device == b.device && a.inode == b.inode && a.missingName == b.missingName;
    }
    friend bool operator!=(const FileIdentity &a, const FileIdentity &b) { return !(a == b); }
};

// Finds the identities of paths. Folders of missing files are looked up once
// per identifier, so that many new files in one folder cost one call each.
class FileIdentifier
{
  public:
    FileIdentity Identify(const std::string &path);

  private:
    FileIdentity IdentifyFollowing(const std::string &path, int linksLeft);
    FileIdentity IdentifyMissing(const std::string &path);
    FileIdentity FolderIdentity(const std::string &folder);

    // Each system's side: the folder at path when there is one, links
    // followed; the path itself, absolute and lexically normal; a name as
    // the file system compares names.
    static std::optional<FileIdentity> ExistingFolder(const std::string &path);
    static FileIdentity ByLexicalPath(const std::string &path);
    static std::string ComparedName(const std::string &name);

    std::unordered_map<std::string, FileIdentity> folders;
};

// The identity of the file at path, as FileIdentifier finds it.
FileIdentity IdentifyFile(const std::string &path);
