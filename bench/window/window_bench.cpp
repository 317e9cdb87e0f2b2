// The main window's start to its first paint, against a minimal Qt Widgets window started the
// same way. Each is a program of its own, started afresh for every measurement, so loading the
// libraries counts as it does for a user. Goal: within 1.5x of the minimal window.
//
// A second floor, a window with the title in the main window's serif font and one line of
// Japanese text (kanji, katakana and hiragana), shows what any window that shows Japanese in
// those fonts pays for them (text_floor_ms, text_ratio); the empty minimal window pays none.
// Goal against it: within 1.5x.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/test_support.h"

extern char** environ;

namespace corvane::bench {
namespace {

struct Start {
  double cpu_seconds = 0;   // the program's user + system time at its first paint
  double wall_seconds = 0;  // from starting the program to reading its report

  Start& operator+=(const Start& other) {
    cpu_seconds += other.cpu_seconds;
    wall_seconds += other.wall_seconds;
    return *this;
  }
};

// Starts the program, reads the CPU time it prints at its first paint and reaps it.
bool Measure(const std::vector<std::string>& command, Start& start) {
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
  std::vector<char*> argv;
  for (const auto& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  const auto began = std::chrono::steady_clock::now();
  pid_t child = 0;
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipe_ends[1]);
  if (spawned != 0) {
    close(pipe_ends[0]);
    return false;
  }
  char line[64] = {};
  const ssize_t got = read(pipe_ends[0], line, sizeof line - 1);
  const auto ended = std::chrono::steady_clock::now();
  close(pipe_ends[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (got <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
  start.cpu_seconds = std::strtod(line, nullptr);
  start.wall_seconds = std::chrono::duration<double>(ended - began).count();
  return true;
}

void BM_FirstPaintAgainstMinimalWindow(benchmark::State& state) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const std::vector<std::string> minimal = {FIRST_PAINT_MINIMAL};
  const std::vector<std::string> text = {FIRST_PAINT_TEXT};
  const std::vector<std::string> main_window = {FIRST_PAINT_MAIN, test::ProgramDir()};
  Start floor_total, text_total, main_total;
  for (auto _ : state) {
    Start floor, text_floor, main;
    if (!Measure(minimal, floor) || !Measure(text, text_floor) || !Measure(main_window, main)) {
      state.SkipWithError("a first-paint program did not report its first paint");
      return;
    }
    floor_total += floor;
    text_total += text_floor;
    main_total += main;
    state.SetIterationTime(main.cpu_seconds);
  }
  const auto runs = static_cast<double>(state.iterations());
  state.counters["floor_ms"] = floor_total.cpu_seconds * 1e3 / runs;
  state.counters["ratio"] = main_total.cpu_seconds / floor_total.cpu_seconds;
  state.counters["text_floor_ms"] = text_total.cpu_seconds * 1e3 / runs;
  state.counters["text_ratio"] = main_total.cpu_seconds / text_total.cpu_seconds;
  state.counters["wall_ms"] = main_total.wall_seconds * 1e3 / runs;
  state.counters["floor_wall_ms"] = floor_total.wall_seconds * 1e3 / runs;
  state.counters["wall_ratio"] = main_total.wall_seconds / floor_total.wall_seconds;
}
BENCHMARK(BM_FirstPaintAgainstMinimalWindow)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corvane::bench

BENCHMARK_MAIN();
