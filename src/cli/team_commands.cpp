#include <fmt/format.h>

#include <iostream>

#include "cli/cli_context.h"
#include "core/error.h"
#include "db/copy_database.h"
#include "db/database.h"
#include "db/history.h"
#include "db/upgrade_database.h"

namespace corvane::cli {
namespace {

// One line per entry, tab-separated, in the order the entries were appended.
void PrintHistory(const std::vector<db::HistoryEntry>& entries) {
  for (const auto& entry : entries) {
    std::cout << fmt::format("{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}", entry.time_utc, entry.os_user,
                             entry.db_user, entry.job, entry.id, entry.version, entry.row_count,
                             entry.outcome, entry.detail)
              << std::endl;
  }
}

void RegisterHistory(CLI::App& app, CliContext& context) {
  auto* command = app.add_subcommand("history", "List who changed what in the case database");
  auto id = std::make_shared<std::string>();
  command->add_option("--id", *id, "Only the entries of this safety report id");
  command->callback([&context, id] {
    RunGuarded(context, [&] {
      db::Database db(context.LoadSession().DataSource);
      PrintHistory(db::ReadHistory(db, *id));
      return kExitOk;
    });
  });
}

// A copy that failed changed nothing in the target; the target's history says it was tried.
void RecordFailedCopy(db::Database& to, const Error& error) {
  try {
    db::AppendHistory(to, {.job = "copy-db",
                           .outcome = error.code() == error_code::kDuplicateKey
                                          ? db::outcome::kRefused
                                          : db::outcome::kFailed,
                           .detail = error.Describe()});
  } catch (const Error&) {
    // The failure itself is what the officer needs to read; it is reported by the caller.
  }
}

void RegisterCopyDb(CLI::App& app, CliContext& context) {
  auto* command = app.add_subcommand(
      "copy-db", "Copy every case and its history to another case database (file or URI)");
  auto target = std::make_shared<std::string>();
  command->add_option("--to", *target, "The database file or postgresql:// URI to copy into")
      ->required();
  command->callback([&context, target] {
    RunGuarded(context, [&] {
      // An earlier release's file on either side is named with what to do, not as a missing column.
      db::Database from = db::OpenCaseDatabase(context.LoadSession().DataSource,
                                               db::Database::kDefaultLockWaitMs);
      db::Database to = db::OpenCaseDatabase(*target, db::Database::kDefaultLockWaitMs);
      try {
        const auto count = db::CopyDatabase(from, to);
        context.notifier.Message(fmt::format("{} 件の症例（{} 行）と履歴 {} 件を {} にコピーしました。",
                                             count.cases, count.rows, count.history, to.path()));
      } catch (const Error& e) {
        RecordFailedCopy(to, e);
        throw;
      }
      return kExitOk;
    });
  });
}

}  // namespace

void RegisterTeamCommands(CLI::App& app, CliContext& context) {
  RegisterHistory(app, context);
  RegisterCopyDb(app, context);
}

}  // namespace corvane::cli
