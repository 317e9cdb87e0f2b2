#pragma once

class QAbstractButton;

namespace corvane::app {

// Gives a button of the main window, found by its object name, its keyboard shortcut and a
// Japanese tooltip that says what it does and what it needs first. Captions stay as they are:
// the shortcut is shown in the tooltip.
void ApplyButtonGuide(QAbstractButton& button);

}  // namespace corvane::app
