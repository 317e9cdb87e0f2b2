/*
 * Registers three database subcommands with CLI11: init-db creates a new case database from the
 * SQL scripts, tables prints each table with its row count, and upgrade-db brings a database file
 * up to the current tables. Each callback runs its body inside RunGuarded, so a thrown error
 * becomes a failure message on stderr and exit code 1.
 */
#include <fmt/format.h>

#include "cli/cli_context.h"
#include "core/paths.h"
#include "db/create_database.h"
#include "db/data_source.h"
#include "db/database.h"
#include "db/upgrade_database.h"

namespace corvane::cli {

void RegisterInitDbCommand(CLI::App& app, CliContext& context) {
  auto* command = app.add_subcommand(
      "init-db",
      "Create a new case database with its definition and code tables: a new file, or the "
      "tables in an empty PostgreSQL database named by a postgresql:// URI");
  // The option storage is held by shared_ptr because CLI11 fills it during parsing, after this
  // function has returned, and the callback that captures it reads it even later.
  auto file = std::make_shared<std::string>();
  auto sql_dir = std::make_shared<std::string>();
  command->add_option("FILE|URI", *file, "Path of the new database file, or a postgresql:// URI")
      ->required();
  command->add_option("--sql-dir", *sql_dir,
                      "Folder of the database scripts (default: sql/ in the program folder)");
  command->callback([&context, file, sql_dir] {
    RunGuarded(context, [&] {
      // --sql-dir wins when given; otherwise the scripts are taken from sql under the program
      // folder, which is --app-dir or the executable's folder.
      const auto dir = sql_dir->empty() ? core::JoinPath(context.ProgramDir(), "sql") : *sql_dir;
      db::CreateCaseDatabase(*file, dir);
      context.notifier.Message(
          fmt::format("症例データベース {} を作成しました。", db::RedactedUri(*file)));
      return kExitOk;
    });
  });
}

void RegisterTablesCommand(CLI::App& app, CliContext& context) {
  auto* command =
      app.add_subcommand("tables", "List the tables of the case database with their row counts");
  command->callback([&context] {
    RunGuarded(context, [&] {
      const auto session = context.LoadSession();
      db::Database db(session.DataSource);
      for (const auto& name : db.TableNames()) {
        // Each table name is quoted before it is spliced into the SQL; the count is column 0 of
        // the first result row, printed after the name with a tab between them.
        const auto count = db.Query("SELECT count(*) FROM " + db::Database::Quote(name));
        context.notifier.Message(fmt::format("{}\t{}", name, *count.front()[0]));
      }
      return kExitOk;
    });
  });
}

void RegisterUpgradeDbCommand(CLI::App& app, CliContext& context) {
  auto* command = app.add_subcommand(
      "upgrade-db",
      "Bring a case database file made by an earlier release up to the current tables, keeping "
      "every stored case in its stored order (one transaction)");
  auto sql_dir = std::make_shared<std::string>();
  command->add_option("--sql-dir", *sql_dir,
                      "Folder of the database scripts (default: sql/ in the program folder)");
  command->callback([&context, sql_dir] {
    RunGuarded(context, [&] {
      const auto session = context.LoadSession();
      db::Database db(session.DataSource);
      // A server database is reported as having nothing to upgrade, and the command still exits
      // with kExitOk.
      if (db.IsServer()) {
        context.notifier.Message(
            fmt::format("{} はサーバーのデータベースです。更新するものはありません。", db.path()));
        return kExitOk;
      }
      const auto dir = sql_dir->empty() ? core::JoinPath(context.ProgramDir(), "sql") : *sql_dir;
      const auto count = db::UpgradeDatabaseFile(db, dir);
      // Zero upgraded tables means the file already had the current form; otherwise the message
      // gives the tables and rows that were changed.
      if (count.tables == 0) {
        context.notifier.Message(
            fmt::format("{} は最新の形式です。更新するものはありません。", db.path()));
      } else {
        context.notifier.Message(fmt::format("{} の {} テーブル（{} 行）を更新しました。",
                                             db.path(), count.tables, count.rows));
      }
      return kExitOk;
    });
  });
}

}  // namespace corvane::cli
