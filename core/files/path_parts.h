#pragma once

#include <string>

// A path split at its last slash: the folder that holds the entry and the
// entry's name there ("a/b" -> "a", "b"; "b" -> ".", "b"; "/b" -> "/", "b").
// The name is empty for a path that ends in a slash.
struct PathParts {
    std::string folder;
    std::string name;
};

PathParts SplitAtLastSlash(const std::string &path);
