/*
 * Runs corvane-cli as a child process for tests and prepares the folders and input messages it
 * works on. CliProcess spawns the program with stdin from /dev/null and stdout and stderr sent to
 * files named by a stem. Wait reaps the child and reads those files back; Running polls without
 * blocking and keeps any status it reaped, so Wait does not wait a second time. ProgramFolder
 * writes settings, a database, the dictionaries and a work folder, and puts --app-dir before every
 * command. WriteDemoCase builds input messages from the demo pair, and DumpCase flattens a stored
 * case into text that tests can compare.
 */
#include "cli/cli_support.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <utility>

#include "db/database.h"

// Passed to posix_spawn so the child inherits this process's environment.
extern char** environ;

namespace corvane::test {
namespace {

namespace fs = std::filesystem;

// The search resumes after the inserted text, so a `to` that contains `from` is not scanned again.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) {
    text.replace(at, from.size(), to);
  }
  return text;
}

std::string DemoDir() { return CORVANE_DEMO_DIR; }

}  // namespace

CliProcess::CliProcess(const std::vector<std::string>& args, const std::string& output_stem)
    : stem_(output_stem) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Descriptors 1 and 2 go to <stem>.out and <stem>.err, truncated at each start, so a reused stem
  // holds only the latest run. Stdin reads from /dev/null, so a program that reads input gets end
  // of file instead of waiting.
  posix_spawn_file_actions_addopen(&actions, 1, (stem_ + ".out").c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, (stem_ + ".err").c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  std::vector<char*> argv;
  const std::string program = ProgramDir() + "/corvane-cli";
  // argv points into `program` and `args`, which both outlive the posix_spawn call; the const_cast
  // is needed only because posix_spawn takes non-const pointers.
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  // If the spawn fails, pid_ stays -1, so Running returns false and Wait returns a CliRun with
  // exit_code -1 and empty output.
  if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
    pid_ = -1;
  }
  posix_spawn_file_actions_destroy(&actions);
}

// The moved-from object gets pid -1, so its destructor does not wait for the child.
CliProcess::CliProcess(CliProcess&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)), stem_(std::move(other.stem_)) {}

// A process that was never waited for is reaped here, which blocks until it ends.
CliProcess::~CliProcess() {
  if (pid_ > 0) Wait();
}

bool CliProcess::Running() {
  if (pid_ <= 0) return false;
  int status = 0;
  // With WNOHANG, waitpid returns 0 while the child still runs. Otherwise the reaped status is
  // kept, because a child can be reaped only once and Wait still needs it.
  if (waitpid(pid_, &status, WNOHANG) == 0) return true;
  ended_status_ = status;
  return false;
}

CliRun CliProcess::Wait() {
  CliRun run;
  if (pid_ <= 0) return run;
  // Uses the status that Running already reaped, if there is one; otherwise blocks until the child
  // ends.
  int status = ended_status_.value_or(0);
  if (!ended_status_) waitpid(pid_, &status, 0);
  pid_ = -1;
  // A death by signal is reported as a shell reports it, 128 plus the signal: SIGKILL (9) gives
  // 137.
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.out = ReadBytes(stem_ + ".out");
  run.err = ReadBytes(stem_ + ".err");
  return run;
}

ProgramFolder::ProgramFolder(const std::string& dir) : ProgramFolder(dir, "") {}

ProgramFolder::ProgramFolder(const std::string& dir, const std::string& database)
    : dir_(dir.ends_with('/') ? dir : dir + "/"), database_(database) {
  fs::create_directories(work_dir());
  // Only a folder constructed without a database gets a fresh one inside itself.
  if (database_.empty()) database_ = MakeDefaultDatabase(dir_ + "corvane.db");
  fs::copy(ProgramDir() + "/dict", dir_ + "dict", fs::copy_options::recursive);
  WriteSettings(work_dir());
}

void ProgramFolder::WriteSettings(const std::string& work_dir, const std::string& extra) {
  // Three sections, each followed by a quoted path on its own CRLF-ended line: the database, the
  // dictionary folder and the work folder. `extra` is appended as given, and an empty work_dir is
  // written as "".
  WriteBytes(dir_ + "Corvane.ini", "[DATA]\r\n\"" + database_ + "\"\r\n[CODE]\r\n\"" + dir_ +
                                       "dict/\"\r\n[WORK]\r\n\"" + work_dir + "\"\r\n" + extra);
}

std::vector<std::string> ProgramFolder::Args(const std::vector<std::string>& args) const {
  // --app-dir always comes first, ahead of the caller's command.
  std::vector<std::string> all = {"--app-dir", dir_};
  all.insert(all.end(), args.begin(), args.end());
  return all;
}

CliRun ProgramFolder::Run(const std::vector<std::string>& args) const {
  // Every Run writes to last-run.out and last-run.err in the folder, replacing the previous run's
  // output. The temporary process is waited for before the result is returned.
  return CliProcess(Args(args), dir_ + "last-run").Wait();
}

CliProcess ProgramFolder::Start(const std::vector<std::string>& args,
                                const std::string& output_stem) const {
  // The caller picks the stem, so processes running at the same time do not share output files.
  return CliProcess(Args(args), output_stem);
}

std::pair<std::string, std::string> WriteDemoCase(const std::string& dir, const std::string& id,
                                                  int extra_reactions) {
  // The demo case id is replaced everywhere in both messages, so several distinct cases can come
  // from one pair.
  auto icsr = Replace(ReadBytes(DemoDir() + "/I-DEMO-0001-001.sgm"), "JP-DEMO-0001", id);
  if (extra_reactions > 0) {
    // The block from the first <reaction> through the last </reaction> and its CRLF is copied and
    // inserted right after itself. With two reactions and extra_reactions 3, the message holds
    // eight.
    const auto first = icsr.find("<reaction>");
    const auto last = icsr.rfind("</reaction>") + std::string("</reaction>\r\n").size();
    const auto reactions = icsr.substr(first, last - first);
    std::string more;
    for (int i = 0; i < extra_reactions; ++i) more += reactions;
    icsr.insert(last, more);
  }
  const auto jitems = Replace(ReadBytes(DemoDir() + "/J-DEMO-0001-001.sgm"), "JP-DEMO-0001", id);
  const auto base = (dir.ends_with('/') ? dir : dir + "/") + id;
  WriteBytes(base + "-I.sgm", icsr);
  WriteBytes(base + "-J.sgm", jitems);
  return {base + "-I.sgm", base + "-J.sgm"};
}

std::string DumpCase(const std::string& database, const std::string& id,
                     const std::string& version) {
  // The case tables are listed by name in two definition tables. Each name is quoted before it
  // goes into the SQL, while id and version are bound parameters.
  db::Database db(database);
  std::string dump;
  for (const char* definitions : {"TC_elements", "TC_MHLW_elements"}) {
    for (const auto& table : db.Query(std::string("SELECT name FROM ") + definitions)) {
      const auto name = table.Text("name");
      for (const auto& row : db.Query("SELECT * FROM " + db::Database::Quote(name) +
                                          " WHERE ID = ? AND Version = ? ORDER BY Seq_Num",
                                      {id, version})) {
        dump += name;
        for (size_t i = 0; i < row.size(); ++i) {
          // The stored order numbers rows of the whole database, not of the case.
          if (row.name(i) == "ID" || db::SameName(row.name(i), db::kStoredOrder)) continue;
          // A NULL column is written as the text NULL.
          dump += "|" + row.name(i) + "=" + row[i].value_or("NULL");
        }
        dump += "\n";
      }
    }
  }
  return dump;
}

}  // namespace corvane::test
