#include "files/path_parts.h"

namespace {

bool HasDrive(const std::string &path)
{
    if (path.size() < 2 || path[1] != ':')
        return false;
    const char letter = static_cast<char>(path[0] | 0x20);
    return letter >= 'a' && letter <= 'z';
}

} // namespace

// Both slashes separate; "C:name" lies in the current folder of drive C, and
// a root keeps its separator ("\name", "C:\name").
PathParts SplitAtLastSlash(const std::string &path)
{
    const std::string::size_type separator = path.find_last_of("/\\");
    if (separator == std::string::npos) {
        if (HasDrive(path))
            return {path.substr(0, 2), path.substr(2)};
        return {".", path};
    }
    const bool root = separator == 0 || (separator == 2 && HasDrive(path));
    return {path.substr(0, root ? separator + 1 : separator), path.substr(separator + 1)};
}
