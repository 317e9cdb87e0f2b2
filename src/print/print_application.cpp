#include "print/print_application.h"

#include <QCoreApplication>
#include <QGuiApplication>

namespace corvane::print {
namespace {

// QGuiApplication keeps references to these for its whole life.
int app_argc = 1;
char app_name[] = "corvane-cli";
char* app_argv[] = {app_name, nullptr};

}  // namespace

PrintApplication::PrintApplication() {
  if (QCoreApplication::instance() != nullptr) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  app_ = std::make_unique<QGuiApplication>(app_argc, app_argv);
}

PrintApplication::~PrintApplication() = default;

}  // namespace corvane::print
