// The main of the window test programs: a headless Qt application around the test runner.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <filesystem>
#include <string>

namespace {

void SetIfUnset(const char* name, const char* value) {
  if (qEnvironmentVariableIsEmpty(name)) qputenv(name, value);
}

// The browser engine wants a private runtime folder; a fresh one is made when none is set.
std::string MakeRuntimeDir() {
  if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return {};
  std::string dir = (std::filesystem::temp_directory_path() / "corvane-xdg-XXXXXX").string();
  if (mkdtemp(dir.data()) == nullptr) return {};
  chmod(dir.c_str(), 0700);
  qputenv("XDG_RUNTIME_DIR", dir.c_str());
  return dir;
}

}  // namespace

int main(int argc, char** argv) {
  SetIfUnset("QT_QPA_PLATFORM", "offscreen");
  SetIfUnset("QTWEBENGINE_DISABLE_SANDBOX", "1");
  const auto runtime_dir = MakeRuntimeDir();
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  int result = 0;
  {
    QApplication app(argc, argv);
    // Window places and dialog folders the tests make are remembered here, never for the user.
    QTemporaryDir user_settings;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, user_settings.path());
    ::testing::InitGoogleTest(&argc, argv);
    result = RUN_ALL_TESTS();
  }
  std::error_code ec;
  if (!runtime_dir.empty()) std::filesystem::remove_all(runtime_dir, ec);
  return result;
}
