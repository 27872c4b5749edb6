/*
 * Collects paths by the device they lie on and hands them to SyncFileSystems in one call. Of the
 * paths stat fails on, only the first is kept.
 */
#include "files/output_filesystems.h"

#include <sys/stat.h>
#include <vector>

void OutputFilesystems::Add(const std::string &path)
{
    struct stat status = {};
    if (::stat(path.c_str(), &status) == 0)
        pathOnDevice.emplace(status.st_dev, path);
    else if (unexamined.empty())
        unexamined = path;
}

FileWriteResult OutputFilesystems::SyncAll() const
{
    std::vector<std::string> paths;
    for (const auto &entry : pathOnDevice)
        paths.push_back(entry.second);
    if (!unexamined.empty())
        paths.push_back(unexamined);
    return SyncFileSystems(paths);
}
