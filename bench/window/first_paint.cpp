/*
 * Installs an event filter that reacts to the window's first Paint event by queuing a zero-delay
 * timer. When the event loop reaches that timer, after the paint pass, the process prints its user
 * plus system CPU seconds from getrusage and leaves through _exit.
 */
#include "first_paint.h"

#include <sys/resource.h>
#include <unistd.h>

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace corvane::bench {
namespace {

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Waits for the window's first paint event and reports once the paint pass has ended.
class PaintWatch : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !seen_) {
      seen_ = true;
      QTimer::singleShot(0, [] {
        std::printf("%.6f\n", CpuSeconds());
        std::fflush(stdout);
        _exit(0);
      });
    }
    // The event is passed on unchanged, so the paint itself still happens.
    return QObject::eventFilter(watched, event);
  }

 private:
  bool seen_ = false;
};

}  // namespace

void ReportFirstPaint(QWidget& window) {
  // Static, so the watcher outlives the window it watches.
  static PaintWatch watch;
  window.installEventFilter(&watch);
}

}  // namespace corvane::bench
