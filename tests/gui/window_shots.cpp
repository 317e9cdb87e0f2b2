// Pictures of the windows as a user sees them, for checking the layout by eye at several screen
// sizes and scale factors (run under a real or virtual X server, or offscreen):
//
//   window_shots PROGRAM_DIR OUT_PREFIX
//
// writes OUT_PREFIX-main.png (the main window alone) and OUT_PREFIX-screen.png (the screen with
// the main window and a browser window where they were placed). Nothing is kept between runs.

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

#include "app/app_start.h"
#include "app/f_corvane.h"
#include "app/file_chooser.h"
#include "app/web_module.h"
#include "app/web_module_loader.h"
#include "core/notifier.h"
#include "support/test_support.h"

namespace {

constexpr int kSettleMs = 3000;

// The screen as a picture: a grey desktop, the usable area outlined, each window where it is.
QImage ScreenPicture(QScreen& screen, const QList<QWidget*>& windows) {
  const qreal ratio = screen.devicePixelRatio();
  QImage image(screen.geometry().size() * ratio, QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  image.fill(QColor(90, 90, 100));
  QPainter painter(&image);
  painter.setPen(QPen(Qt::yellow, 1, Qt::DashLine));
  painter.drawRect(screen.availableGeometry().adjusted(0, 0, -1, -1));
  for (auto* window : windows) {
    painter.drawPixmap(window->geometry().topLeft() - screen.geometry().topLeft(), window->grab());
    painter.setPen(QPen(Qt::red, 1));
    painter.drawRect(window->geometry().adjusted(-1, -1, 0, 0));
  }
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: window_shots PROGRAM_DIR OUT_PREFIX\n");
    return 2;
  }
  // Remembered window places of the user are neither used nor changed.
  QTemporaryDir settings_home;
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings_home.path());
  corvane::app::SetWebModuleFolder(QString::fromStdString(corvane::test::ProgramDir()));
  corvane::RecordingNotifier notifier;
  auto session = corvane::app::StartSession(argv[1], notifier);
  if (!session) return 1;
  corvane::app::DialogFileChooser chooser;
  corvane::app::F_Corvane window(std::move(*session), notifier, chooser);
  window.show();
  window.findChild<QPushButton*>("Browser")->click();
  QTest::qWait(kSettleMs);
  const QString prefix = QString::fromLocal8Bit(argv[2]);
  window.grab().save(prefix + "-main.png");
  QList<QWidget*> windows{&window};
  windows << window.findChildren<QWidget*>(corvane::app::kBrowserWindowName);
  ScreenPicture(*window.screen(), windows).save(prefix + "-screen.png");
  std::printf("screen %dx%d (available %dx%d) ratio %.1f; main %dx%d at %d,%d\n",
              window.screen()->geometry().width(), window.screen()->geometry().height(),
              window.screen()->availableGeometry().width(),
              window.screen()->availableGeometry().height(), window.screen()->devicePixelRatio(),
              window.width(), window.height(), window.x(), window.y());
  return 0;
}
