#pragma once

#include <QIcon>
#include <optional>
#include <string>

#include "core/notifier.h"
#include "core/session.h"

namespace corvane::app {

// The session the main window starts with: AppDir is the program folder and the settings come
// from its "Corvane.ini". When that file cannot be read the notifier is told why and nothing
// is returned, so the program ends before any window opens.
std::optional<Session> StartSession(const std::string& program_dir, Notifier& notifier);

// The program's icon (title bars, the About window).
QIcon ProgramIcon();

// The toolkit's own texts (dialog buttons, the file dialog, the edit menus of the boxes) in
// Japanese, as the rest of the window, whatever the system's language.
void InstallJapaneseToolkitTexts();

}  // namespace corvane::app
