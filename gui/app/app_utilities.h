#pragma once

#include <string>

// Small services of the main and the diagram window.
class AppUtilities
{
public:
    virtual ~AppUtilities() = default;

    // Whether path names a file that can be opened for reading.
    bool FileExists(const std::string &path) const;
};
