#pragma once

#include <CLI/CLI.hpp>

#include <functional>
#include <string>

#include "core/notifier.h"
#include "core/session.h"

namespace corvane::cli {

// Exit codes of every command.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

// Messages to stdout, failures to stderr, both as UTF-8 lines.
class ConsoleNotifier : public Notifier {
 public:
  void Message(const std::string& text) override;
  void Failure(const std::string& text) override;
  bool failed() const { return failed_; }

 private:
  bool failed_ = false;
};

// What every command shares: the global options and the session they lead to.
struct CliContext {
  std::string app_dir;   // --app-dir, else the executable's folder
  std::string ini_file;  // --ini, else "Corvane.ini" in the program folder
  ConsoleNotifier notifier;
  int exit_code = kExitOk;

  // A session as the main window has it after its start: the program folder set and the
  // settings file read. Throws FileError when the settings file cannot be read.
  Session LoadSession() const;
  // The program folder, ending in "/".
  std::string ProgramDir() const;
};

// Each command adds its subcommand to the app; the callback sets context.exit_code.
using CommandRegistrar = std::function<void(CLI::App&, CliContext&)>;

void RegisterInitDbCommand(CLI::App& app, CliContext& context);
void RegisterTablesCommand(CLI::App& app, CliContext& context);
void RegisterUpgradeDbCommand(CLI::App& app, CliContext& context);
// import, cases, export, getcode, report, reset, log
void RegisterJobCommands(CLI::App& app, CliContext& context);
// history, copy-db
void RegisterTeamCommands(CLI::App& app, CliContext& context);

// Runs a command body, turning a corvane::Error into a failure message and exit code 1.
void RunGuarded(CliContext& context, const std::function<int()>& body);

}  // namespace corvane::cli
