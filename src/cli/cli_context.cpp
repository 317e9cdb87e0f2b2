/*
 * Holds what every subcommand shares: a console notifier that remembers any reported failure, the
 * program folder and session built from the global options, and RunGuarded, which turns a command
 * body's return value or exception into the context's exit code.
 */
#include "cli/cli_context.h"

#include <exception>
#include <iostream>

#include "core/error.h"
#include "core/paths.h"
#include "jobs/failure_text.h"

namespace corvane::cli {

void ConsoleNotifier::Message(const std::string& text) { std::cout << text << std::endl; }

void ConsoleNotifier::Failure(const std::string& text) {
  failed_ = true;
  std::cerr << text << std::endl;
}

std::string CliContext::ProgramDir() const {
  std::string dir = app_dir.empty() ? core::ExecutableDir() : app_dir;
  // The slash is added so file names can be appended directly; an empty folder stays empty instead
  // of becoming "/".
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}

Session CliContext::LoadSession() const {
  Session session;
  session.AppDir = ProgramDir();
  LoadSettings(session,
               ini_file.empty() ? core::JoinPath(session.AppDir, kSettingsFileName) : ini_file);
  return session;
}

void RunGuarded(CliContext& context, const std::function<int()>& body) {
  try {
    context.exit_code = body();
    // A body that reported a failure through the notifier but still returned kExitOk ends with
    // kExitFailed.
    if (context.exit_code == kExitOk && context.notifier.failed()) context.exit_code = kExitFailed;
  } catch (const std::exception& e) {
    // Out of memory, say: still a failed command with its cause, never an abort.
    context.notifier.Failure(jobs::CauseText(jobs::AsError(e)));
    context.exit_code = kExitFailed;
  }
}

}  // namespace corvane::cli
