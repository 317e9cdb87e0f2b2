/*
 * Creates a new case database by running the schema scripts of a folder. SchemaFiles gathers the
 * "*.sql" files in sorted order, adding a server's "postgresql" subfolder after them. All scripts
 * run in one transaction. A server database must first prove empty and UTF-8 with code-point
 * collation; a file database is made new, and removed again when a script fails.
 */
#include "db/create_database.h"

#include <algorithm>
#include <filesystem>

#include "core/error.h"
#include "core/text_file.h"
#include "db/data_source.h"
#include "db/database.h"

namespace corvane::db {
namespace {

std::vector<std::string> SqlFilesIn(const std::filesystem::path& dir) {
  std::vector<std::string> files;
  std::error_code ec;
  // The error_code form never throws: a missing or unreadable folder yields no files.
  if (!std::filesystem::is_directory(dir, ec)) return files;
  // This iterator takes no error_code, so a folder that cannot be listed throws
  // std::filesystem::filesystem_error.
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.is_regular_file() && entry.path().extension() == ".sql") {
      files.push_back(entry.path().string());
    }
  }
  // Plain string order of the full paths: "01_base.sql" runs before "02_codes.sql", but "10.sql"
  // runs before "2.sql".
  std::sort(files.begin(), files.end());
  return files;
}

void RunScripts(Database& db, const std::vector<std::string>& files) {
  Transaction transaction(db);
  for (const auto& file : files) {
    try {
      db.ExecuteScript(core::ReadWholeText(file, core::Encoding::kUtf8));
    } catch (const DbError& e) {
      // The script's error is thrown again with the script file attached, its code and message
      // unchanged.
      throw DbError(e.code(), e.what(), file);
    }
  }
  // A failing script throws before this, so the transaction's destructor undoes every script run
  // so far.
  transaction.Commit();
}

// Names and texts sort the same on both engines only when the server compares text by code
// point; a database that already holds tables may be another program's.
void RequireEmptyServerDatabase(Database& db) {
  // Any table at all is refused, whoever made it.
  if (!db.TableNames().empty()) {
    throw DbError(error_code::kPathAccess,
                  "データベースに既にテーブルがあるため、作成しません（空のデータベースが必要です）",
                  db.path());
  }
  const auto rows = db.Query(
      "SELECT pg_catalog.pg_encoding_to_char(encoding), datcollate FROM pg_catalog.pg_database "
      "WHERE datname = current_database()");
  // A NULL cell becomes "" and so fails the check below.
  const auto encoding = rows.at(0)[0].value_or("");
  const auto collation = rows.at(0)[1].value_or("");
  // Matched exactly as the server reports them; a collation such as "en_US.UTF-8" is refused.
  static const std::vector<std::string> kByCodePoint = {"C", "POSIX", "C.UTF-8", "C.utf8"};
  if (encoding != "UTF8" || std::find(kByCodePoint.begin(), kByCodePoint.end(), collation) ==
                                kByCodePoint.end()) {
    throw DbError(error_code::kPathAccess,
                  "データベースは ENCODING 'UTF8' LC_COLLATE 'C' で作成してください（現在 " +
                      encoding + " / " + collation + "）",
                  db.path());
  }
}

void CreateOnServer(const std::string& uri, const std::vector<std::string>& files) {
  Database db(uri);
  RequireEmptyServerDatabase(db);
  RunScripts(db, files);
}

void CreateFile(const std::string& path, const std::vector<std::string>& files) {
  bool created = false;
  try {
    // `created` is set only once the file has been made, so a CreateNew that throws on an existing
    // file never deletes that file.
    Database db = Database::CreateNew(path);  // refuses an existing file
    created = true;
    RunScripts(db, files);
  } catch (const Error&) {
    // The connection is closed by now; a half-made database is worse than none.
    if (created) std::filesystem::remove(path);
    // The original error travels on after the cleanup.
    throw;
  }
}

}  // namespace

std::vector<std::string> SchemaFiles(const std::string& sql_dir, bool server) {
  std::error_code ec;
  // Tested before listing so a missing folder gets its own error, apart from a folder holding no
  // scripts.
  if (!std::filesystem::is_directory(sql_dir, ec)) {
    throw FileError(error_code::kPathNotFound, "データベーススクリプトのフォルダが見つかりません",
                    sql_dir);
  }
  auto files = SqlFilesIn(sql_dir);
  if (files.empty()) {
    throw FileError(error_code::kFileNotFound, "データベーススクリプト（*.sql）が見つかりません",
                    sql_dir);
  }
  if (server) {
    // A missing subfolder adds nothing, as SqlFilesIn returns no files for it.
    const auto server_files = SqlFilesIn(std::filesystem::path(sql_dir) / "postgresql");
    files.insert(files.end(), server_files.begin(), server_files.end());
  }
  return files;
}

void CreateCaseDatabase(const std::string& data_source, const std::string& sql_dir) {
  const bool server = IsServerUri(data_source);
  const auto files = SchemaFiles(sql_dir, server);
  if (server) {
    CreateOnServer(data_source, files);
  } else {
    CreateFile(data_source, files);
  }
}

}  // namespace corvane::db
