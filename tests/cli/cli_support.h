#pragma once

#include <sys/types.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace corvane::test {

// What a finished corvane-cli run gave.
struct CliRun {
  int exit_code = -1;
  std::string out;  // stdout, UTF-8
  std::string err;  // stderr
};

// A corvane-cli started and not yet waited for; its output goes to files of its own.
class CliProcess {
 public:
  CliProcess(const std::vector<std::string>& args, const std::string& output_stem);
  ~CliProcess();
  CliProcess(CliProcess&& other) noexcept;
  CliProcess(const CliProcess&) = delete;
  CliProcess& operator=(const CliProcess&) = delete;
  CliRun Wait();
  // Whether the program has not ended yet.
  bool Running();

 private:
  pid_t pid_ = -1;
  std::string stem_;
  std::optional<int> ended_status_;
};

// A program folder as an installation has it: settings, a fresh case database, the
// dictionaries and a work folder. Several folders may share one database.
class ProgramFolder {
 public:
  // A folder with a database of its own.
  explicit ProgramFolder(const std::string& dir);
  // A folder whose settings name `database` (another folder's).
  ProgramFolder(const std::string& dir, const std::string& database);

  const std::string& dir() const { return dir_; }
  const std::string& database() const { return database_; }
  std::string work_dir() const { return dir_ + "work/"; }
  // Rewrites the settings; an empty work folder is written as such.
  void WriteSettings(const std::string& work_dir, const std::string& extra = {});

  // corvane-cli with --app-dir of this folder and `args` after it.
  std::vector<std::string> Args(const std::vector<std::string>& args) const;
  CliRun Run(const std::vector<std::string>& args) const;
  CliProcess Start(const std::vector<std::string>& args, const std::string& output_stem) const;

 private:
  std::string dir_;
  std::string database_;
};

// The demo message pair with its case id replaced, written into `dir`; returns the ICSR and
// J-item paths. `extra_reactions` copies of the demo's reactions make the message larger.
std::pair<std::string, std::string> WriteDemoCase(const std::string& dir, const std::string& id,
                                                  int extra_reactions = 0);

// Every row of the case in every case table, without the case id: "table|col=value|..." lines,
// sorted within each table in stored order.
std::string DumpCase(const std::string& database, const std::string& id,
                     const std::string& version = "1");

}  // namespace corvane::test
