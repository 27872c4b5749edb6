/*
 * Runs a PathWalk and moves the folder it reached into the caller's object, so that the open
 * descriptor outlives the walk.
 */
#include "files/posix/write_target.h"

#include "files/posix/path_walk.h"
#include "files/posix/shared_folder.h"

// The walk's result is returned unchanged, so the comparisons with Refused hold only while both
// constants agree.
static_assert(WriteTarget::Refused == PathWalk::Refused, "one value for refusals");

int WriteTarget::Resolve(const std::string &path, bool followLinks, WriteTarget &target)
{
    target.path = path;
    PathWalk walk(followLinks);
    const int error = walk.WalkToLastEntry(path);
    if (error == Refused)
        target.refusal = walk.Refusal();
    if (error != 0)
        return error;
    target.inSharedFolder = walk.InSharedFolder();
    // The walk itself checks the owner only of links it follows; the entry it ends on is checked
    // here. A name not yet taken has no owner to check.
    if (walk.Exists() && target.inSharedFolder &&
        !MayUseInSharedFolder(walk.Entry(), walk.FolderStatus())) {
        target.refusal =
            SharedFolderEntryText(walk.EntryText(), walk.Entry()) + ", and is not written";
        return Refused;
    }
    // Moved only after the checks above, since FolderStatus may still need the walk's descriptor.
    target.folder = std::move(walk.Folder());
    target.name = walk.Name();
    target.exists = walk.Exists();
    target.entry = walk.Entry();
    return 0;
}

int WriteTarget::OpenFolder(const std::string &path, bool followLinks, FileDescriptor &folder,
                            std::string *refusal)
{
    PathWalk walk(followLinks);
    const int error = walk.WalkFolders(path);
    if (error == Refused && refusal != nullptr)
        *refusal = walk.Refusal();
    if (error == 0)
        folder = std::move(walk.Folder());
    return error;
}
