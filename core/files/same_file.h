#pragma once

#include <string>

// Whether the two paths name one file: by device and inode when both exist
// (through symbolic links and hard links alike), else by their normalised
// absolute paths (links in the existing part resolved, "." and ".." removed).
bool NameSameFile(const std::string &first, const std::string &second);
