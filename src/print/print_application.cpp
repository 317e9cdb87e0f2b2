#include "print/print_application.h"

#include <QCoreApplication>
#include <QGuiApplication>

namespace corvane::print {
namespace {

// QGuiApplication keeps references to these for its whole life.
int app_argc = 1;
char app_name[] = "corvane-cli";
char* app_argv[] = {app_name, nullptr};
QtMessageHandler previous_handler = nullptr;

// The engine reports its set-up (no GPU offscreen, no sandbox) as warnings; on the command
// line they would read as failures. Failures of printing come as PrintError instead.
void KeepSerious(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtCriticalMsg || type == QtFatalMsg) previous_handler(type, context, text);
}

}  // namespace

PrintApplication::PrintApplication() {
  if (QCoreApplication::instance() != nullptr) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  previous_handler = qInstallMessageHandler(KeepSerious);
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  app_ = std::make_unique<QGuiApplication>(app_argc, app_argv);
}

PrintApplication::~PrintApplication() {
  if (app_ == nullptr) return;
  app_.reset();
  qInstallMessageHandler(previous_handler);
}

}  // namespace corvane::print
