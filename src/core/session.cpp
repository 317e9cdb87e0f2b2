#include "core/session.h"

#include "core/settings_file.h"

namespace corvane {

void LoadSettings(Session& session, const std::string& settings_path) {
  const auto settings = core::ReadSettingsFile(settings_path);
  session.DataSource = settings.data_source;
  session.CodeDir = settings.code_dir;
  session.TargetDir = settings.work_dir;
}

}  // namespace corvane
