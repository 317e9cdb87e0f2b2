/*
 * Entry point: builds the CLI11 app with the global --app-dir and --ini options, registers every
 * subcommand against one shared CliContext, and requires exactly one subcommand per run. The
 * process exits with the code that the chosen command's callback left in the context.
 */
#include <CLI/CLI.hpp>

#include "cli/cli_context.h"

int main(int argc, char** argv) {
  using namespace corvane::cli;
  CLI::App app{"Corvane: case safety reports, their SGML files and the Japanese reporting forms"};
  app.require_subcommand(1);
  CliContext context;
  app.add_option("--app-dir", context.app_dir,
                 "Program folder (settings file, work files); default: the executable's folder");
  app.add_option("--ini", context.ini_file, "Settings file; default: Corvane.ini in the program folder");

  RegisterInitDbCommand(app, context);
  RegisterTablesCommand(app, context);
  RegisterUpgradeDbCommand(app, context);
  RegisterJobCommands(app, context);
  RegisterTeamCommands(app, context);

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // app.exit prints the help text or the parse error. A zero result, as for --help, maps to
    // kExitOk, and any other result maps to kExitUsage.
    const int rc = app.exit(e);
    return rc == 0 ? kExitOk : kExitUsage;
  }
  return context.exit_code;
}
