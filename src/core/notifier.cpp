/*
 * RecordingNotifier keeps every message and failure in arrival order; Texts copies all of them and
 * Failures copies only those flagged as failures, each into a new vector.
 */
#include "core/notifier.h"

namespace corvane {

std::vector<std::string> RecordingNotifier::Texts() const {
  std::vector<std::string> texts;
  for (const auto& entry : entries_) texts.push_back(entry.text);
  return texts;
}

std::vector<std::string> RecordingNotifier::Failures() const {
  std::vector<std::string> texts;
  for (const auto& entry : entries_) {
    if (entry.failure) texts.push_back(entry.text);
  }
  return texts;
}

}  // namespace corvane
