/*
 * Registers the case-job subcommands (import, cases, export, getcode, report, reset, log), which
 * drive the jobs layer from the command line. A command loads the session from the settings file;
 * the case commands then overlay --id, --version and an optional --work-dir through CaseSession
 * and set their own session fields. The environment and request built from that session go to a
 * jobs function together with the console notifier. ExitFor turns the job's success flag into exit
 * code 0 or 1, and RunGuarded turns a thrown error into a reported failure. Case keys are written
 * to stdout as ID<TAB>Version lines for scripts.
 */
#include <fmt/format.h>

#include <filesystem>
#include <iostream>

#include "cli/cli_context.h"
#include "jobs/case_lists.h"
#include "jobs/log_file.h"
#include "jobs/session_jobs.h"

namespace corvane::cli {
namespace {

// Options naming a case, as the main window's ID and Version boxes do.
struct CaseOptions {
  std::string id;
  std::string version;
  // Stays empty when --work-dir is not given, and the settings file's work folder is then kept.
  std::string work_dir;
};

// getcode passes false, so it has no --work-dir option; export and report pass true.
void AddCaseOptions(CLI::App* command, CaseOptions& options, bool with_work_dir) {
  command->add_option("--id", options.id, "Safety report id of the case")->required();
  command->add_option("--version", options.version, "Safety report version of the case")
      ->required();
  if (with_work_dir) {
    command->add_option("--work-dir", options.work_dir,
                        "Work folder (default: [WORK] of the settings file)");
  }
}

// The settings are loaded first; the options then override ID and Version, and they override
// TargetDir only when --work-dir was given.
Session CaseSession(const CliContext& context, const CaseOptions& options) {
  Session session = context.LoadSession();
  session.ID = options.id;
  session.Version = options.version;
  if (!options.work_dir.empty()) session.TargetDir = options.work_dir;
  return session;
}

int ExitFor(bool ok) { return ok ? kExitOk : kExitFailed; }

void RegisterImport(CLI::App& app, CliContext& context) {
  auto* command = app.add_subcommand("import", "Import an ICSR file: R2 SGML/XML (and its J-item file) or E2B(R3) XML");
  // These shared_ptrs keep the option values alive from parsing until the callback runs.
  auto icsr = std::make_shared<std::string>();
  auto jitems = std::make_shared<std::string>();
  auto version = std::make_shared<std::string>();
  command->add_option("ICSR_FILE", *icsr, "The ICSR SGML file")->required();
  command->add_option("--j", *jitems, "The J-item SGML file of the same case");
  command->add_option("--version", *version,
                      "The version of reports without safetyreportversion (R3: default the next free one)");
  command->callback([&context, icsr, jitems, version] {
    RunGuarded(context, [&] {
      const Session session = context.LoadSession();
      // Options that were not given are passed on as empty strings.
      jobs::ImportRequest request{.icsr_file = *icsr, .jitem_file = *jitems, .version = *version};
      const auto result = jobs::Import(jobs::EnvironmentOf(session), request, context.notifier);
      // Only stored cases are printed: scripts read these lines as the keys to work on.
      for (const auto& key : result.cases) std::cout << key.id << '\t' << key.version << '\n';
      std::cout.flush();
      // The exit code follows result.stored, independent of how many keys were printed above.
      return ExitFor(result.stored);
    });
  });
}

void RegisterCases(CLI::App& app, CliContext& context) {
  auto* command = app.add_subcommand("cases", "List the stored case keys: ID<TAB>Version");
  command->callback([&context] {
    RunGuarded(context, [&] {
      const Session session = context.LoadSession();
      const auto keys = jobs::ListCaseKeys(jobs::EnvironmentOf(session), context.notifier);
      // A nullopt result means the listing failed: nothing goes to stdout and the command exits
      // with 1.
      if (!keys) return kExitFailed;
      for (const auto& key : *keys) std::cout << key.id << '\t' << key.version << '\n';
      std::cout.flush();
      return kExitOk;
    });
  });
}

void RegisterExport(CLI::App& app, CliContext& context) {
  auto* command = app.add_subcommand(
      "export", "Write a stored case as its two SGML files, or with --r3 as one E2B(R3) message");
  auto options = std::make_shared<CaseOptions>();
  auto r3 = std::make_shared<bool>(false);
  AddCaseOptions(command, *options, true);
  command->add_flag("--r3", *r3, "Write one E2B(R3) message (UTF-8 XML)");
  command->callback([&context, options, r3] {
    RunGuarded(context, [&] {
      Session session = CaseSession(context, *options);
      // The --r3 flag switches the export from the two SGML files to one E2B(R3) message.
      session.ExportR3 = *r3;
      return ExitFor(jobs::Export(jobs::EnvironmentOf(session), jobs::ExportRequestOf(session),
                                  context.notifier)
                         .written);
    });
  });
}

void RegisterGetCode(CLI::App& app, CliContext& context) {
  auto* command = app.add_subcommand("getcode", "Fill dictionary names into a case's codes");
  auto options = std::make_shared<CaseOptions>();
  // The default "2" writes the name alone. Any value other than "1" or "2" is rejected by CLI11
  // during parsing, and main turns that into exit code 2.
  auto pattern = std::make_shared<std::string>("2");
  AddCaseOptions(command, *options, false);
  command->add_option("--pattern", *pattern, "1: name(code), 2: name")
      ->check(CLI::IsMember({"1", "2"}));
  command->callback([&context, options, pattern] {
    RunGuarded(context, [&] {
      Session session = CaseSession(context, *options);
      session.OutputPattern = *pattern;
      return ExitFor(jobs::GetCode(jobs::EnvironmentOf(session), jobs::GetCodeRequestOf(session),
                                   context.notifier)
                         .done);
    });
  });
}

void RegisterReport(CLI::App& app, CliContext& context) {
  auto* command = app.add_subcommand("report", "Write the reporting forms of a case");
  auto options = std::make_shared<CaseOptions>();
  // The defaults are form family 1 and type 2 (print); both option values are limited to the
  // listed members at parse time.
  auto format = std::make_shared<std::string>("1");
  auto type = std::make_shared<std::string>("2");
  AddCaseOptions(command, *options, true);
  command->add_option("--format", *format, "Form family 1..6")
      ->check(CLI::IsMember({"1", "2", "3", "4", "5", "6"}));
  command->add_option("--type", *type, "0: codes, 1: names with errors, 2: print")
      ->check(CLI::IsMember({"0", "1", "2"}));
  command->callback([&context, options, format, type] {
    RunGuarded(context, [&] {
      Session session = CaseSession(context, *options);
      session.OutPutFormat = *format;
      session.OutPutType = *type;
      return ExitFor(jobs::Report(jobs::EnvironmentOf(session), jobs::ReportRequestOf(session),
                                  context.notifier)
                         .written);
    });
  });
}

// Emptying the database cannot be undone, so a script must say --yes; without it the command
// only tells what it would remove.
void RegisterReset(CLI::App& app, CliContext& context) {
  auto* command = app.add_subcommand("reset", "Empty every case table (needs --yes)");
  auto yes = std::make_shared<bool>(false);
  command->add_flag("--yes", *yes, "Really remove every stored case");
  command->callback([&context, yes] {
    RunGuarded(context, [&] {
      const auto environment = jobs::EnvironmentOf(context.LoadSession());
      // With --yes the tables are emptied, and the job's done flag decides the exit code; without
      // it only the cases are counted.
      if (*yes) return ExitFor(jobs::Reset(environment, context.notifier).done);
      const auto count = jobs::CountCases(environment, context.notifier);
      // A failed count exits with 1. A successful dry run exits with kExitUsage (2), so a script
      // can tell that nothing was removed.
      if (!count) return kExitFailed;
      std::cerr << fmt::format(
                       "reset は保存されている症例 {} 件をすべて消去します（元に戻せません）。"
                       "消去するには --yes を付けてください。",
                       *count)
                << std::endl;
      return kExitUsage;
    });
  });
}

void RegisterLog(CLI::App& app, CliContext& context) {
  auto* command = app.add_subcommand("log", "Print the import log ICSR_log.txt");
  command->callback([&context] {
    RunGuarded(context, [&] {
      // The log needs only the program folder, so this command skips LoadSession, and with it the
      // read of the settings file, which can throw.
      const jobs::Environment environment{.app_dir = context.ProgramDir()};
      auto text = jobs::ReadImportLog(jobs::ImportLogPath(environment));
      // Each CRLF becomes LF by erasing the CR, and the search resumes at the same index, which
      // now holds the LF. So "\r\r\n" becomes "\r\n", not "\n".
      for (size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos;) text.erase(at, 1);
      std::cout << text;
      std::cout.flush();
      return kExitOk;
    });
  });
}

}  // namespace

void RegisterJobCommands(CLI::App& app, CliContext& context) {
  RegisterImport(app, context);
  RegisterCases(app, context);
  RegisterExport(app, context);
  RegisterGetCode(app, context);
  RegisterReport(app, context);
  RegisterReset(app, context);
  RegisterLog(app, context);
}

}  // namespace corvane::cli
