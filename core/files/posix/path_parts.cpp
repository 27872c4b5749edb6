/*
 * Splits at the last slash: "/a" gives "/" and "a", "a/" gives "a" and "".
 */
#include "files/path_parts.h"

PathParts SplitAtLastSlash(const std::string &path)
{
    const std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos)
        return {".", path};
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}
