#include "core/session.h"

#include <charconv>

#include "core/error.h"
#include "core/settings_file.h"

namespace corvane {
namespace {

// Whole seconds, 0 to an hour; empty keeps the default.
int LockWaitMs(const std::string& text, const std::string& settings_path) {
  if (text.empty()) return kDefaultLockWaitMs;
  int seconds = -1;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  if (ec != std::errc() || end != text.data() + text.size() || seconds < 0 || seconds > 3600) {
    throw DataError(error_code::kBadArgument,
                    "[LOCKWAIT] は 0 から 3600 までの秒数でなければなりません: \"" + text + "\"",
                    settings_path);
  }
  return seconds * 1000;
}

// Only the two known sources: a typing error would otherwise name files in a way nobody chose.
std::string R3Unique(const std::string& text, const std::string& settings_path) {
  if (text.empty()) return "CASE";
  if (text == "CASE" || text == "TIME") return text;
  throw DataError(error_code::kBadArgument,
                  "[R3UNIQUE] は CASE か TIME でなければなりません: \"" + text + "\"",
                  settings_path);
}

}  // namespace

void LoadSettings(Session& session, const std::string& settings_path) {
  const auto settings = core::ReadSettingsFile(settings_path);
  session.DataSource = settings.data_source;
  session.CodeDir = settings.code_dir;
  session.TargetDir = settings.work_dir;
  session.LockWaitMs = LockWaitMs(settings.lock_wait, settings_path);
  session.R3Company = settings.r3_company;
  session.R3Unique = R3Unique(settings.r3_unique, settings_path);
}

}  // namespace corvane
