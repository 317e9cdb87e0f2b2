/*
 * Names the two work files inside the run's folder and turns the current pass's output into the
 * next pass's input by removing the target and copying the temporary file over it. LineReader
 * wraps a text reader and trims each line it returns.
 */
#include "sgml/staging_files.h"

#include <filesystem>

#include "core/error.h"
#include "core/paths.h"
#include "sgml/element_text.h"

namespace corvane::sgml {

StagingFiles::StagingFiles(const std::string& work_dir)
    : temporary(core::JoinPath(work_dir, "temporary.txt")),
      target(core::JoinPath(work_dir, "target.txt")) {}

namespace {

void RemoveFile(const std::string& path) {
  std::error_code ec;
  // The error_code overload does not throw, and a file that is already absent sets no error, so
  // clearing a missing file succeeds.
  std::filesystem::remove(path, ec);
  if (ec) throw FileFailure(ec.value(), "ファイルを置き換えられません", path);
}

}  // namespace

void StagingFiles::ClearTemporary() const { RemoveFile(temporary); }

void StagingFiles::ReplaceTarget() const {
  // copy_file without overwrite options fails when the target exists, so the old target goes
  // first.
  RemoveFile(target);
  std::error_code ec;
  std::filesystem::copy_file(temporary, target, ec);
  if (ec) throw FileFailure(ec.value(), "作業ファイルをコピーできません", target);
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
