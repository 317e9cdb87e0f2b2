/*
 * Replaces files by writing to a temporary file beside the target and renaming it over the target
 * only at commit. A SaveFile creates its temporary file in the constructor; Finish closes the
 * writer and Rename moves the file into place. Until that rename succeeds, the destructor deletes
 * the temporary file. SaveSet finishes all its files first, then renames them one by one while
 * holding a FolderLock. It keeps a hard link to each old file, so a failure can put the earlier
 * files back in reverse order. RunFolder makes a scratch folder that is removed with its contents
 * on destruction.
 */
#include "core/save_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "core/error.h"
#include "core/paths.h"

namespace corvane::core {
namespace {

namespace fs = std::filesystem;

// A fresh name beside `path` that no other job uses: mkstemp makes the file, so two jobs
// never share one.
std::string MakeTempBeside(const std::string& path) {
  const fs::path target(path);
  // The temporary name is the target's name with a leading dot and six mkstemp characters; for
  // example, "out/a.txt" gives "out/.a.txt.XXXXXX".
  auto pattern = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
  if (target.parent_path().empty()) pattern = "." + target.filename().string() + ".XXXXXX";
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) {
    // Here ENOENT means the folder is missing, so it gets its own message instead of FileFailure's
    // generic words.
    if (errno == ENOENT) {
      throw FileError(error_code::kPathNotFound, "フォルダが見つかりません", path,
                      Cause::kNotFound);
    }
    throw FileFailure(errno, "ファイルを作成できません", path);
  }
  ::fchmod(
      fd, 0666 & ~[] {
        // The umask can only be read by setting it, so it is set to 0 and restored at once; the
        // file then gets the permissions a newly created file would get, instead of mkstemp's
        // 0600.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return mask;
      }());
  ::close(fd);
  return pattern;
}

void SyncFolder(const std::string& path) {
  const auto folder = fs::path(path).parent_path();
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A folder that cannot be opened is not synced, and no error is raised.
  if (fd < 0) return;
  ::fsync(fd);  // the rename itself on the disk; a failure here loses nothing written
  ::close(fd);
}

}  // namespace

SaveFile::SaveFile(std::string path, Encoding encoding)
    : path_(std::move(path)), temp_(MakeTempBeside(path_)) {
  // The temporary file already exists at this point, so it is removed before the error goes on.
  try {
    writer_ = std::make_unique<TextWriter>(temp_, encoding);
  } catch (...) {
    ::unlink(temp_.c_str());
    throw;
  }
}

SaveFile::~SaveFile() {
  // An abandoned or failed save deletes only the temporary file and leaves the target as it was.
  if (!done_) ::unlink(temp_.c_str());
}

// Closing the writer here surfaces any write error before the target is touched.
void SaveFile::Finish() {
  try {
    writer_->Close(true);
  } catch (const Error& e) {
    // The message names the user's file, not the name it was written under.
    throw e.Within("", path_);
  }
}

void SaveFile::Rename() {
  if (::rename(temp_.c_str(), path_.c_str()) != 0) {
    throw FileFailure(errno, "ファイルを置き換えられません", path_);
  }
  // done_ is set only after the rename, because the temporary name is then gone and must not be
  // unlinked.
  done_ = true;
}

// The content is completed before the rename, and the folder is synced after it.
void SaveFile::Commit() {
  Finish();
  Rename();
  SyncFolder(path_);
}

SaveSet::SaveSet(std::string folder, int wait_ms) : folder_(std::move(folder)), wait_ms_(wait_ms) {}
SaveSet::~SaveSet() = default;

SaveFile& SaveSet::Add(const std::string& file_name, Encoding encoding) {
  // The file's temporary file is created at once, in the set's folder.
  files_.push_back(std::make_unique<SaveFile>(JoinPath(folder_, file_name), encoding));
  return *files_.back();
}

namespace {

// A file of a set on its way in: where the old file waits meanwhile, if there was one.
struct Placed {
  std::string path;
  // Empty when no regular file stood at path; Undo then deletes the new file instead of restoring
  // an old one.
  std::string backup;
};

// A second name for the old file, so that it can come back if the set fails.
std::string KeepOld(const std::string& path) {
  struct stat info {};
  // A missing path, or anything that is not a regular file, gives an empty backup.
  if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return {};
  const auto backup = MakeTempBeside(path);
  ::unlink(backup.c_str());
  // mkstemp only reserves a free name; it is unlinked so that link can reuse it, which keeps the
  // old file under a second name without copying it.
  if (::link(path.c_str(), backup.c_str()) != 0) {
    throw FileFailure(errno, "ファイルを置き換えられません", path);
  }
  return backup;
}

void Undo(const std::vector<Placed>& placed) {
  // Newest first: each placed file is deleted or has its old file renamed back over it, and any
  // failure of these calls is ignored.
  for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
    if (it->backup.empty()) {
      ::unlink(it->path.c_str());
    } else {
      ::rename(it->backup.c_str(), it->path.c_str());
    }
  }
}

}  // namespace

void SaveSet::Commit() {
  // All files are finished before the lock is taken, so the lock is held only for the renames.
  for (auto& file : files_) file->Finish();
  FolderLock lock(folder_, wait_ms_);
  std::vector<Placed> placed;
  std::string backup;
  try {
    for (auto& file : files_) {
      // backup holds the current file's link until the file is recorded in placed, so the catch
      // can remove a link whose rename failed.
      backup = KeepOld(file->path_);
      file->Rename();
      placed.push_back({file->path_, backup});
      backup.clear();
    }
  } catch (...) {
    if (!backup.empty()) ::unlink(backup.c_str());
    Undo(placed);
    throw;
  }
  // Once every rename has succeeded, the kept old files are deleted.
  for (const auto& file : placed) {
    if (!file.backup.empty()) ::unlink(file.backup.c_str());
  }
  // SyncFolder syncs the parent of the path it is given, so any name inside folder_ makes it sync
  // folder_ itself.
  SyncFolder(JoinPath(folder_, "x"));
}

FolderLock::FolderLock(const std::string& folder, int wait_ms) {
  fd_ = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) throw FileFailure(errno, "フォルダを開けません", folder);
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(wait_ms);
  // The lock is retried every 20 ms until wait_ms has passed; with wait_ms 0, the first failure
  // throws.
  while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= until) {
      // errno is saved before close can change it; any error other than EWOULDBLOCK throws at
      // once.
      const int error = errno;
      ::close(fd_);
      throw FileFailure(error, "フォルダに出力中の他のジョブが終わりません", folder);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

void RequireWorkFolder(const std::string& dir) {
  if (dir.empty()) {
    throw FileError(error_code::kPathNotFound, "作業フォルダが設定されていません", dir,
                    Cause::kNotSet);
  }
  std::error_code ec;
  // With an error_code, is_directory returns false instead of throwing, so an unreadable path also
  // counts as not found.
  if (!fs::is_directory(dir, ec)) {
    throw FileError(error_code::kPathNotFound, "作業フォルダが見つかりません", dir,
                    Cause::kNotFound);
  }
}

RunFolder::RunFolder(const std::string& parent) {
  std::string pattern = JoinPath(parent.empty() ? "." : parent, ".corvane-run-XXXXXX");
  // mkdtemp creates a folder unique to this run, in parent or in the current folder.
  if (::mkdtemp(pattern.data()) == nullptr) {
    throw FileFailure(errno, "作業用のフォルダを作成できません", parent);
  }
  dir_ = pattern + "/";
}

RunFolder::~RunFolder() {
  std::error_code ec;
  // The error_code keeps remove_all from throwing in the destructor; a failed removal is ignored.
  fs::remove_all(dir_, ec);
}

}  // namespace corvane::core
