#include "db/create_database.h"

#include <algorithm>
#include <filesystem>

#include "core/error.h"
#include "core/text_file.h"
#include "db/database.h"

namespace corvane::db {

std::vector<std::string> SchemaFiles(const std::string& sql_dir) {
  std::error_code ec;
  if (!std::filesystem::is_directory(sql_dir, ec)) {
    throw FileError(error_code::kPathNotFound, "データベーススクリプトのフォルダが見つかりません",
                    sql_dir);
  }
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(sql_dir)) {
    if (entry.is_regular_file() && entry.path().extension() == ".sql") {
      files.push_back(entry.path().string());
    }
  }
  std::sort(files.begin(), files.end());
  if (files.empty()) {
    throw FileError(error_code::kFileNotFound, "データベーススクリプト（*.sql）が見つかりません",
                    sql_dir);
  }
  return files;
}

void CreateCaseDatabase(const std::string& path, const std::string& sql_dir) {
  const auto files = SchemaFiles(sql_dir);
  bool created = false;
  try {
    Database db = Database::CreateNew(path);  // refuses an existing file
    created = true;
    Transaction transaction(db);
    for (const auto& file : files) {
      try {
        db.ExecuteScript(core::ReadWholeText(file, core::Encoding::kUtf8));
      } catch (const DbError& e) {
        throw DbError(e.code(), e.what(), file);
      }
    }
    transaction.Commit();
  } catch (const Error&) {
    // The connection is closed by now; a half-made database is worse than none.
    if (created) std::filesystem::remove(path);
    throw;
  }
}

}  // namespace corvane::db
