/*
 * Names a file that is not there yet by its folder's identity plus its name, or by its whole path
 * where the folder is missing too.
 */
#include "files/file_identity.h"

#include "files/path_parts.h"

FileIdentity FileIdentifier::IdentifyMissing(const std::string &path)
{
    const PathParts parts = SplitAtLastSlash(path);
    if (parts.name.empty() || parts.name == "." || parts.name == "..")
        return ByLexicalPath(path);
    FileIdentity identity = FolderIdentity(parts.folder);
    // A filled missingName means the folder was not found either; putting the bare name over it
    // would make "a" in two missing folders look like one file.
    if (!identity.missingName.empty())
        return ByLexicalPath(path);
    identity.missingName = ComparedName(parts.name);
    return identity;
}

FileIdentity FileIdentifier::FolderIdentity(const std::string &folder)
{
    const auto known = folders.find(folder);
    if (known != folders.end())
        return known->second;
    const std::optional<FileIdentity> existing = ExistingFolder(folder);
    const FileIdentity identity = existing ? *existing : ByLexicalPath(folder);
    folders.emplace(folder, identity);
    return identity;
}

FileIdentity IdentifyFile(const std::string &path) { return FileIdentifier().Identify(path); }
