#pragma once

#include <string>
#include <vector>

namespace corvane {

// Where a job's messages go: message boxes in the window, stdout/stderr in the command line,
// a recorder in tests. Every message is acknowledged with OK only, so nothing is returned.
class Notifier {
 public:
  virtual ~Notifier() = default;
  // An ordinary message of a job (completion, the data-driven notices).
  virtual void Message(const std::string& text) = 0;
  // A message that reports a failure.
  virtual void Failure(const std::string& text) = 0;
};

class RecordingNotifier : public Notifier {
 public:
  struct Entry {
    bool failure;
    std::string text;
    bool operator==(const Entry&) const = default;
  };

  void Message(const std::string& text) override { entries_.push_back({false, text}); }
  void Failure(const std::string& text) override { entries_.push_back({true, text}); }

  const std::vector<Entry>& entries() const { return entries_; }
  // All texts in order, failures and messages alike.
  std::vector<std::string> Texts() const;
  std::vector<std::string> Failures() const;
  void Clear() { entries_.clear(); }

 private:
  std::vector<Entry> entries_;
};

}  // namespace corvane
