#include <unistd.h>

#include <QApplication>

#include "app/app_start.h"
#include "app/f_corvane.h"
#include "app/file_chooser.h"
#include "app/message_box_notifier.h"
#include "core/paths.h"

int main(int argc, char** argv) {
  using namespace corvane::app;
  // The browser engine will not start its sandbox for the superuser.
  if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX")) {
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  }
  // The browser engine, loaded with the browser module on first use, needs this set before
  // the application exists.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  QApplication::setApplicationName("Corvane");
  QGuiApplication::setDesktopFileName("corvane");
  InstallJapaneseToolkitTexts();

  MessageBoxNotifier notifier;
  auto session = StartSession(corvane::core::ExecutableDir(), notifier);
  if (!session) return 1;
  DialogFileChooser chooser;
  F_Corvane window(std::move(*session), notifier, chooser);
  notifier.SetParent(&window);
  chooser.SetParent(&window);
  AfterFirstPaint(window, UseProgramIcon);
  window.show();
  return app.exec();
}
