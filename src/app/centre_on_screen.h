#pragma once

class QWidget;

namespace corvane::app {

// Moves a window to the middle of the screen it is on.
void CentreOnScreen(QWidget& window);

}  // namespace corvane::app
