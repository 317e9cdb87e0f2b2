/*
 * Path helpers that treat only "/" as a separator.
 */
#include "core/paths.h"

#include <filesystem>

namespace corvane::core {

std::string JoinPath(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  if (dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return {};
  // The folder keeps its trailing slash, so "a/b.txt" gives "a/" and "b.txt" gives "".
  return path.substr(0, slash + 1);
}

std::string ExecutableDir() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // When /proc/self/exe cannot be read, "./" is returned.
  if (ec) return "./";
  return FolderOf(exe.string());
}

}  // namespace corvane::core
