#include "app/web_module_loader.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include "core/paths.h"

namespace corvane::app {
namespace {

QString& ChosenFolder() {
  static QString folder;
  return folder;
}

QString ModulePath() {
  const QString folder =
      ChosenFolder().isEmpty() ? QString::fromStdString(core::ExecutableDir()) : ChosenFolder();
  return QDir(folder).filePath(kWebModuleFile);
}

}  // namespace

void SetWebModuleFolder(const QString& folder) { ChosenFolder() = folder; }

WebModuleLoad LoadWebModule() {
  WebModuleLoad load;
  load.path = ModulePath();
  // For a missing file the loader would name the last of the other names it tried instead.
  if (!QFileInfo::exists(load.path)) {
    load.failure = "ファイルが見つかりません";
    return load;
  }
  // A loaded library stays loaded when its QLibrary goes; loading it again only finds it.
  QLibrary library(load.path);
  const auto entry = reinterpret_cast<WebModuleEntry>(library.resolve(kWebModuleEntry));
  if (entry == nullptr) {
    load.failure = library.errorString();
    return load;
  }
  load.module = entry();
  return load;
}

}  // namespace corvane::app
