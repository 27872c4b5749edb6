#pragma once

#include "files/file_descriptor.h"

#include <sys/stat.h>

#include <string>
#include <vector>

// Walks a path one entry at a time, from "/" or the working folder, as the
// kernel resolves it: "." and empty entries skipped, ".." the folder's own
// parent, symbolic links replaced by their targets (relative ones against the
// link's folder), at most 40 of them. Each folder is opened without following
// a link, so that what was looked at is what is used.
//
// In a shared folder (sticky and writable by everyone, like /tmp) a link is
// followed only when it belongs to this user or to the folder's owner, as the
// kernel does with fs.protected_symlinks, whatever that setting is here.
// The links below /proc, which name open files rather than paths, are left
// to the kernel.
class PathWalk
{
  public:
    // followLinks false: any symbolic link on the way is refused with ELOOP.
    explicit PathWalk(bool followLinks) : followLinks(followLinks) {}

    // Walks every entry of path as a folder. Returns 0, an errno value or
    // Refused (Refusal() says why).
    int WalkFolders(const std::string &path);

    // Walks to the last entry of path (a name, not "." or "..", path not
    // ending in "/") and stops at it: Folder() holds it as Name(). A link
    // there is followed as any other; the entry the walk ends on is not one,
    // unless only the kernel can follow it. Returns 0 (also when no entry has
    // the name), an errno value or Refused.
    int WalkToLastEntry(const std::string &path);

    // Not an errno value: a link of a shared folder was not followed.
    static constexpr int Refused = -2;
    const std::string &Refusal() const { return refusal; }

    FileDescriptor &Folder() { return folder; }
    // The folder's status, looked up once it is needed.
    const struct stat &FolderStatus();
    // The folder as the walk reached it, for messages ("" for the working
    // folder).
    const std::string &FolderText() const { return folderText; }
    const std::string &Name() const { return name; }
    // The entry's path as the walk reached it, for messages.
    std::string EntryText() const { return Join(name); }
    bool Exists() const { return exists; }
    const struct stat &Entry() const { return entry; }

    // The folder is shared: sticky and writable by everyone.
    bool InSharedFolder();

  private:
    int Start(const std::string &path);
    void Push(const std::string &path);
    int EnterFolder(const std::string &component);
    int FollowLink(const std::string &component, const struct stat &link);
    std::string Join(const std::string &component) const;

    bool followLinks;
    // The entries still to walk, the next one last.
    std::vector<std::string> pending;
    FileDescriptor folder;
    std::string folderText;
    struct stat folderStatus = {};
    bool folderStatusKnown = false;
    int linksFollowed = 0;
    std::string name;
    bool exists = false;
    struct stat entry = {};
    std::string refusal;
};
