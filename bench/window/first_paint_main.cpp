// The program's start as the window program makes it, up to the main window's first paint.
// Its first argument is the program folder with the settings file.
#include <unistd.h>

#include <QApplication>

#include "app/app_start.h"
#include "app/f_corvane.h"
#include "app/file_chooser.h"
#include "app/message_box_notifier.h"
#include "first_paint.h"

int main(int argc, char** argv) {
  using namespace corvane::app;
  if (argc < 2) return 2;
  if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX")) {
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  }
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  QApplication::setApplicationName("Corvane");
  QGuiApplication::setDesktopFileName("corvane");
  InstallJapaneseToolkitTexts();

  MessageBoxNotifier notifier;
  auto session = StartSession(argv[1], notifier);
  if (!session) return 1;
  DialogFileChooser chooser;
  F_Corvane window(std::move(*session), notifier, chooser);
  notifier.SetParent(&window);
  chooser.SetParent(&window);
  AfterFirstPaint(window, UseProgramIcon);
  // Watched last, so its report comes before what the window leaves for after its first paint.
  corvane::bench::ReportFirstPaint(window);
  window.show();
  return app.exec();
}
