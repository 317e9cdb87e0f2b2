#pragma once

// The large generated case the job benchmarks share: a message of about 4 MB (18,627 stored
// rows at the default scale: history episodes, reactions, tests, drugs with two active
// substances and one relatedness row each, and a long narrative), imported with the demo
// J-item file into a fresh program folder, and the floor that every case job is compared with:
// reading that case's rows with SQLite.

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "core/session.h"
#include "support/test_support.h"

namespace corvane::bench {

// The message's scale: 20 stored rows per step.
inline constexpr int kLargeCaseScale = 931;

// The ICSR message (CP932, CR LF) of a case with `scale` times a block of repeated elements.
std::string MakeCaseMessage(const std::string& id, int scale);

// A program folder holding a case database with the large case imported, a work folder and a
// session on that case.
class LargeCase {
 public:
  explicit LargeCase(int scale = kLargeCaseScale);
  LargeCase(const LargeCase&) = delete;
  LargeCase& operator=(const LargeCase&) = delete;

  // False (with the reason in error()) when the import failed.
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  const Session& session() const { return session_; }
  Session& session() { return session_; }
  const test::TempDir& dir() const { return dir_; }

 private:
  test::TempDir dir_;
  Session session_;
  std::string error_;
};

// The floor of a job over a stored case: opens the database, lists the case tables named by
// the element definitions and reads every row of the case from each, every column as text.
// Returns the number of bytes read, so that nothing is optimised away.
size_t ReadCaseRows(const std::string& database, const std::string& id, const std::string& version);

// Runs `job` over the stored case of `session` paired with reading that case's rows (see
// RunPaired); `job` returns whether it did its work, and a failed run marks the benchmark with
// `failure`.
void RunAgainstReadFloor(benchmark::State& state, const Session& session,
                         const std::function<bool()>& job, const char* failure);

}  // namespace corvane::bench
