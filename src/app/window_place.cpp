/*
 * Places windows inside the usable area of their screen, and stores and reads their geometry in a
 * per-user settings file. PlaceWindow reads the stored rectangle or takes the fallback, picks the
 * screen under its centre, and lets PlaceWithin cut and move it by the window frame. RememberPlace
 * writes the geometry back under the same key.
 */
#include "app/window_place.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>
#include <algorithm>

namespace corvane::app {
namespace {

// The title bar and borders of a window not yet shown, which the window system adds around it.
constexpr QMargins kUnshownFrame(4, 30, 4, 4);

// Example: start 900, length 400, area 0..1000 gives 600. A length of 1200 gives max(0, -200) = 0,
// so the top left stays inside.
int ClampStart(int start, int length, int area_start, int area_length) {
  return std::max(area_start, std::min(start, area_start + area_length - length));
}

QScreen* ScreenFor(const QRect& place) {
  if (auto* screen = QGuiApplication::screenAt(place.center())) return screen;
  return QGuiApplication::primaryScreen();
}

QMargins FrameOf(const QWidget& window) {
  // Before the first show there is no frame to measure, so a fixed guess is used.
  if (!window.isVisible()) return kUnshownFrame;
  const auto outer = window.frameGeometry();
  const auto inner = window.geometry();
  return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
          outer.bottom() - inner.bottom()};
}

}  // namespace

QRect PlaceWithin(const QRect& wanted, const QSize& minimum, const QRect& available,
                  const QMargins& frame) {
  const auto area = available.marginsRemoved(frame);
  // Example: wanted 800x560 in an area of 780x500 becomes 780x500, then is raised to `minimum`
  // where that is larger.
  const QSize size = wanted.size().boundedTo(area.size()).expandedTo(minimum);
  return {ClampStart(wanted.x(), size.width(), area.x(), area.width()),
          ClampStart(wanted.y(), size.height(), area.y(), area.height()), size.width(),
          size.height()};
}

std::unique_ptr<QSettings> OpenWindowMemory() {
  return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, "Corvane",
                                     "windows");
}

void PlaceWindow(QWidget& window, const QString& key, const QRect& fallback) {
  const auto memory = OpenWindowMemory();
  auto wanted = memory->value(key + "/geometry").toRect();
  // A missing or unreadable setting gives an invalid rectangle.
  if (!wanted.isValid()) wanted = fallback;
  auto* screen = ScreenFor(wanted);
  // With no screen at all, the wanted rectangle is used unchanged.
  if (screen == nullptr) {
    window.setGeometry(wanted);
    return;
  }
  window.setGeometry(PlaceWithin(wanted, window.minimumSize().expandedTo(window.minimumSizeHint()),
                                 screen->availableGeometry(), FrameOf(window)));
}

void RememberPlace(const QWidget& window, const QString& key) {
  OpenWindowMemory()->setValue(key + "/geometry", window.geometry());
}

}  // namespace corvane::app
