#include <fmt/format.h>

#include <filesystem>
#include <iostream>

#include "cli/cli_context.h"
#include "codes/get_code.h"
#include "core/error.h"
#include "core/paths.h"
#include "core/text_file.h"
#include "db/case_lists.h"
#include "report/forms/output_html.h"
#include "sgml/export.h"
#include "sgml/import.h"

namespace corvane::cli {
namespace {

// Options naming a case, as the main window's ID and Version boxes do.
struct CaseOptions {
  std::string id;
  std::string version;
  std::string work_dir;
};

void AddCaseOptions(CLI::App* command, CaseOptions& options, bool with_work_dir) {
  command->add_option("--id", options.id, "Safety report id of the case")->required();
  command->add_option("--version", options.version, "Safety report version of the case")
      ->required();
  if (with_work_dir) {
    command->add_option("--work-dir", options.work_dir,
                        "Work folder (default: [WORK] of the settings file)");
  }
}

Session CaseSession(const CliContext& context, const CaseOptions& options) {
  Session session = context.LoadSession();
  session.ID = options.id;
  session.Version = options.version;
  if (!options.work_dir.empty()) session.TargetDir = options.work_dir;
  return session;
}

int ExitFor(bool ok) { return ok ? kExitOk : kExitFailed; }

void RegisterImport(CLI::App& app, CliContext& context) {
  auto* command = app.add_subcommand("import", "Import an ICSR SGML file (and its J-item file)");
  auto icsr = std::make_shared<std::string>();
  auto jitems = std::make_shared<std::string>();
  auto options = std::make_shared<sgml::ImportOptions>();
  command->add_option("ICSR_FILE", *icsr, "The ICSR SGML file")->required();
  command->add_option("--j", *jitems, "The J-item SGML file of the same case");
  command->add_option("--version", options->version,
                      "The version of reports without safetyreportversion");
  command->callback([&context, icsr, jitems, options] {
    RunGuarded(context, [&] {
      Session session = context.LoadSession();
      session.TargetFile = *icsr;
      session.TargetFile2 = *jitems;
      const auto result = sgml::SafetyReportImport(session, context.notifier, *options);
      // Only stored cases are printed: scripts read these lines as the keys to work on.
      for (const auto& key : result.cases) std::cout << key.id << '\t' << key.version << '\n';
      std::cout.flush();
      return ExitFor(result.stored);
    });
  });
}

void RegisterCases(CLI::App& app, CliContext& context) {
  auto* command = app.add_subcommand("cases", "List the stored case keys: ID<TAB>Version");
  command->callback([&context] {
    RunGuarded(context, [&] {
      const Session session = context.LoadSession();
      std::vector<std::pair<std::string, std::string>> keys;
      try {
        keys = db::ListCaseKeys(session);
      } catch (const DbError& e) {
        // As the window's id list says it, before the cause.
        if (e.code() == error_code::kDatabaseOpen) {
          context.notifier.Failure("ini file の設定にてDBファイルが見つかりません！");
        }
        throw;
      }
      for (const auto& [id, version] : keys) std::cout << id << '\t' << version << '\n';
      std::cout.flush();
      return kExitOk;
    });
  });
}

void RegisterExport(CLI::App& app, CliContext& context) {
  auto* command = app.add_subcommand("export", "Write a stored case as its two SGML files");
  auto options = std::make_shared<CaseOptions>();
  AddCaseOptions(command, *options, true);
  command->callback([&context, options] {
    RunGuarded(context, [&] {
      return ExitFor(sgml::ICSR_Export(CaseSession(context, *options), context.notifier));
    });
  });
}

void RegisterGetCode(CLI::App& app, CliContext& context) {
  auto* command = app.add_subcommand("getcode", "Fill dictionary names into a case's codes");
  auto options = std::make_shared<CaseOptions>();
  auto pattern = std::make_shared<std::string>("2");
  AddCaseOptions(command, *options, false);
  command->add_option("--pattern", *pattern, "1: name(code), 2: name")
      ->check(CLI::IsMember({"1", "2"}));
  command->callback([&context, options, pattern] {
    RunGuarded(context, [&] {
      Session session = CaseSession(context, *options);
      session.OutputPattern = *pattern;
      return ExitFor(codes::GetCode(session, context.notifier));
    });
  });
}

void RegisterReport(CLI::App& app, CliContext& context) {
  auto* command = app.add_subcommand("report", "Write the reporting forms of a case");
  auto options = std::make_shared<CaseOptions>();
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
      return ExitFor(report::OutPut_html(session, context.notifier));
    });
  });
}

void RegisterReset(CLI::App& app, CliContext& context) {
  auto* command = app.add_subcommand("reset", "Empty every case table");
  command->callback([&context] {
    RunGuarded(context, [&] {
      Session session = context.LoadSession();
      return ExitFor(db::ResetCases(session, context.notifier));
    });
  });
}

void RegisterLog(CLI::App& app, CliContext& context) {
  auto* command = app.add_subcommand("log", "Print the import log ICSR_log.txt");
  command->callback([&context] {
    RunGuarded(context, [&] {
      const auto path = core::JoinPath(context.ProgramDir(), "ICSR_log.txt");
      core::TextReader reader(path);
      std::string line;
      while (reader.ReadLine(line)) std::cout << line << '\n';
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
