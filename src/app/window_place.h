#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <memory>

class QSettings;
class QWidget;

namespace corvane::app {

// Where a window goes: the wanted place, made to fit the usable area of the screen. The size is
// cut to the area but never below `minimum`; the window is then moved so that all of it, with
// `frame` (its title bar and borders) around it, lies inside the area, its top left corner
// first when it cannot fit.
QRect PlaceWithin(const QRect& wanted, const QSize& minimum, const QRect& available,
                  const QMargins& frame);

// The user's remembered window places (a small settings file of their own, apart from the
// program's "Corvane.ini").
std::unique_ptr<QSettings> OpenWindowMemory();

// Puts a window at its remembered place, or at `fallback` the first time, within the usable
// area of the screen it is on (the primary screen when that screen is gone).
void PlaceWindow(QWidget& window, const QString& key, const QRect& fallback);
// Remembers a window's place for the next run.
void RememberPlace(const QWidget& window, const QString& key);

}  // namespace corvane::app
