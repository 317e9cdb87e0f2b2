#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/text_file.h"

namespace corvane::core {

// Every file a job writes for the user goes through here: it is written under a temporary name
// in the same folder and put in place by a rename only when whole and on the disk, so a reader
// sees the old file or the new one, never half of one or two jobs' lines mixed. A file that is
// not committed is removed.
class SaveFile {
 public:
  explicit SaveFile(std::string path, Encoding encoding = Encoding::kCp932);
  ~SaveFile();
  SaveFile(const SaveFile&) = delete;
  SaveFile& operator=(const SaveFile&) = delete;

  TextWriter& writer() { return *writer_; }
  const std::string& path() const { return path_; }
  const std::string& temp_path() const { return temp_; }

  // Writes everything out and waits until it is on the disk; the file is not yet in place.
  void Finish();
  // Finish() and put the file in place of the old one.
  void Commit();

 private:
  friend class SaveSet;
  void Rename();

  std::string path_;
  std::string temp_;
  std::unique_ptr<TextWriter> writer_;
  bool done_ = false;
};

// Several files that go in place together or not at all (a report's pages, an export's two
// files): all are finished first; if putting one in place fails, those put in place before it
// get their old files back. While a set goes in place it holds its folder, so two jobs writing
// the same folder never leave one's page beside the other's.
class SaveSet {
 public:
  // `wait_ms`: how long to wait for another job that is putting files into the same folder.
  SaveSet(std::string folder, int wait_ms);
  ~SaveSet();
  SaveFile& Add(const std::string& file_name, Encoding encoding = Encoding::kCp932);
  void Commit();

 private:
  std::string folder_;
  int wait_ms_;
  std::vector<std::unique_ptr<SaveFile>> files_;
};

// Holds a folder for one job while it replaces files in it; other jobs wait up to `wait_ms`
// and then fail with "in use". Released with the object.
class FolderLock {
 public:
  FolderLock(const std::string& folder, int wait_ms);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  int fd_ = -1;
};

// Throws FileError unless `dir` names an existing folder: an empty name would put files into
// whatever folder the program was started from.
void RequireWorkFolder(const std::string& dir);

// A private folder for one job's work files, made inside `parent` and removed with everything
// in it when the object goes, also after a failure.
class RunFolder {
 public:
  explicit RunFolder(const std::string& parent);
  ~RunFolder();
  RunFolder(const RunFolder&) = delete;
  RunFolder& operator=(const RunFolder&) = delete;
  // The folder, ending in "/".
  const std::string& dir() const { return dir_; }

 private:
  std::string dir_;
};

}  // namespace corvane::core
