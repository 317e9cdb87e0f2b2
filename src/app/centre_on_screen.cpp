/*
 * Centres a window's frame, title bar included, on its screen; without a screen it does nothing.
 */
#include "app/centre_on_screen.h"

#include <QScreen>
#include <QWidget>

namespace corvane::app {

void CentreOnScreen(QWidget& window) {
  const auto* screen = window.screen();
  if (screen == nullptr) return;
  const auto area = screen->geometry();
  const auto frame = window.frameGeometry();
  window.move(area.x() + (area.width() - frame.width()) / 2,
              area.y() + (area.height() - frame.height()) / 2);
}

}  // namespace corvane::app
