#pragma once

#include <QIcon>
#include <functional>
#include <optional>
#include <string>

#include "core/notifier.h"
#include "core/session.h"

class QWidget;

namespace corvane::app {

// The session the main window starts with: AppDir is the program folder and the settings come
// from its "Corvane.ini". When that file cannot be read the notifier is told why and nothing
// is returned, so the program ends before any window opens.
std::optional<Session> StartSession(const std::string& program_dir, Notifier& notifier);

// The program's icon (title bars, the About window). Reading it takes a moment, so the windows
// take it after their first paint (see AfterFirstPaint).
QIcon ProgramIcon();

// Gives the application the program's icon, for every window without one of its own, unless it
// has it already. The program does so after the main window's first paint, and before any
// message box that comes earlier.
void UseProgramIcon();

// Runs `work` once `window` has painted for the first time, for what the first view does not
// show: the window appears without waiting for it. Nothing runs for a window never painted.
void AfterFirstPaint(QWidget& window, std::function<void()> work);

// The toolkit's own texts (dialog buttons, the file dialog, the edit menus of the boxes) in
// Japanese, as the rest of the window, whatever the system's language.
void InstallJapaneseToolkitTexts();

}  // namespace corvane::app
