#include "sgml/export.h"

#include <filesystem>

#include "core/error.h"
#include "core/paths.h"
#include "db/database.h"
#include "db/element_grid.h"
#include "sgml/export_definitions.h"
#include "sgml/export_files.h"
#include "sgml/export_writer.h"

namespace corvane::sgml {
namespace {

namespace fs = std::filesystem;

// The held-back work file, shared with the import, in the program folder.
constexpr const char* kHeldBackFile = "temporary.txt";

// A file written under a temporary name beside its final one and put in place only when the
// whole export has succeeded, so a failed export never replaces a good file with half a one.
class PendingFile {
 public:
  explicit PendingFile(std::string path) : path_(std::move(path)), temp_(path_ + ".part") {}
  ~PendingFile() {
    std::error_code ec;
    if (!done_) fs::remove(temp_, ec);
  }
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;

  const std::string& temp() const { return temp_; }
  void PutInPlace() {
    std::error_code ec;
    fs::rename(temp_, path_, ec);
    if (ec)
      throw FileError(error_code::kPathAccess,
                      "ファイルを置き換えられません（" + ec.message() + "）", path_);
    done_ = true;
  }

 private:
  std::string path_;
  std::string temp_;
  bool done_ = false;
};

void RequireWorkFolder(const std::string& dir) {
  std::error_code ec;
  if (dir.empty()) throw FileError(error_code::kPathNotFound, "作業フォルダが設定されていません");
  if (!fs::is_directory(dir, ec))
    throw FileError(error_code::kPathNotFound, "作業フォルダが見つかりません", dir);
}

void ExportCase(const Session& session, Notifier& notifier) {
  const auto files = ExportFileNames(session.TargetDir, session.ID, session.Version);
  RequireWorkFolder(session.TargetDir);
  db::Database db(session.DataSource);
  const db::ReadTransaction reading(db);
  auto icsr_grid = db::ElementGrid::Load(db, db::kIcsrDefinitions);
  auto jitem_grid = db::ElementGrid::Load(db, db::kMhlwDefinitions);
  CheckExportDefinitions(db, icsr_grid, jitem_grid);

  PendingFile icsr(files.icsr);
  PendingFile jitem(files.jitem);
  {
    CaseExportWriter writer(db, notifier, session.ID, session.Version,
                            core::JoinPath(session.AppDir, kHeldBackFile));
    writer.WriteIcsr(icsr_grid, icsr.temp());
    writer.WriteJItems(jitem_grid, jitem.temp());
  }
  icsr.PutInPlace();
  jitem.PutInPlace();
}

}  // namespace

bool ICSR_Export(const Session& session, Notifier& notifier) {
  const auto failed = [&](const std::string& cause) {
    notifier.Failure("safetyreportid " + session.ID + " / safetyreportversion " + session.Version +
                     " の症例を出力できませんでした。\n" + cause);
    return false;
  };
  try {
    ExportCase(session, notifier);
  } catch (const Error& e) {
    return failed(e.Describe());
  } catch (const std::exception& e) {
    return failed(e.what());
  }
  notifier.Message(session.ID + "の\r\nICSR DTD ファイルが作成されました。");
  return true;
}

}  // namespace corvane::sgml
