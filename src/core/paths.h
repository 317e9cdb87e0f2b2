#pragma once

#include <string>

namespace corvane::core {

// Joins a folder and a file name with one separator. Folders may or may not end in "/";
// an empty folder leaves the name as it is (relative to the current folder).
std::string JoinPath(const std::string& dir, const std::string& name);

// The folder part of a path, ending in "/" (empty when the path has no folder).
std::string FolderOf(const std::string& path);

// The folder of the running executable, ending in "/".
std::string ExecutableDir();

}  // namespace corvane::core
