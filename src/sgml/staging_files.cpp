#include "sgml/staging_files.h"

#include <filesystem>

#include "core/error.h"
#include "core/paths.h"
#include "sgml/element_text.h"

namespace corvane::sgml {

StagingFiles::StagingFiles(const std::string& app_dir)
    : temporary(core::JoinPath(app_dir, "temporary.txt")),
      target(core::JoinPath(app_dir, "target.txt")),
      log(core::JoinPath(app_dir, "ICSR_log.txt")) {}

namespace {

void RemoveFile(const std::string& path) {
  std::error_code ec;
  std::filesystem::remove(path, ec);
  if (ec)
    throw FileError(error_code::kPathAccess, "ファイルを置き換えられません（" + ec.message() + "）",
                    path);
}

}  // namespace

void StagingFiles::ClearTemporary() const { RemoveFile(temporary); }

void StagingFiles::ReplaceTarget() const {
  RemoveFile(target);
  std::error_code ec;
  std::filesystem::copy_file(temporary, target, ec);
  if (ec) {
    throw FileError(error_code::kPathAccess,
                    "作業ファイルをコピーできません（" + ec.message() + "）", target);
  }
}

bool LineReader::Next(std::string& line) {
  if (!reader_.ReadLine(line)) return false;
  TrimSpaces(line);
  return true;
}

bool LineReader::NextBytes(std::string& bytes) {
  if (!reader_.ReadBytes(bytes)) return false;
  TrimSpaces(bytes);
  return true;
}

}  // namespace corvane::sgml
