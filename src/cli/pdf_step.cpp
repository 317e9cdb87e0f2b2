/*
 * Runs corvane-pdf, found beside the running executable, with the page paths as its arguments, and
 * waits for it to finish. The child's stderr is sent into a pipe and collected. When the child
 * does not exit with status 0, its trimmed message becomes the text of the thrown PrintError.
 */
#include "cli/pdf_step.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/paths.h"
#include "print/print_error.h"

extern char** environ;

namespace corvane::cli {
namespace {

// Reads what the child writes to the pipe until it closes it.
std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  // read returns 0 at end of file, which happens once every holder of the write end has closed it.
  // EINTR retries the read; any other error stops and keeps what was read so far.
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  return text;
}

// Only trailing line ends are removed, so a one-line cause reads cleanly inside the error.
std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

}  // namespace

void PrintPdfs(const std::vector<std::string>& page_paths) {
  const auto program = core::JoinPath(core::ExecutableDir(), "corvane-pdf");
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const auto& page : page_paths) argv.push_back(const_cast<char*>(page.c_str()));
  argv.push_back(nullptr);

  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) throw print::PrintError(std::strerror(errno), program);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // In the child, stderr becomes the pipe's write end and the read end is closed, so only this
  // process reads from the pipe.
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's copy of the write end must be closed before reading; otherwise read would never
  // see end of file.
  close(pipe_fds[1]);
  if (spawned != 0) {
    close(pipe_fds[0]);
    throw print::PrintError(
        "PDFを作るプログラムを起動できません: " + std::string(std::strerror(spawned)), program);
  }
  const auto cause = Trimmed(ReadAll(pipe_fds[0]));
  close(pipe_fds[0]);
  int status = 0;
  // waitpid is called again when a signal interrupts it.
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return;
  // A child that ended by a signal or with a non-zero status and wrote nothing gets a fixed
  // message instead.
  throw print::PrintError(cause.empty() ? "PDFを作るプログラムが異常終了しました" : cause, "");
}

}  // namespace corvane::cli
