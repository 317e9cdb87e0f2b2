#pragma once

#include <QString>

#include "app/web_module.h"

namespace corvane::app {

// The browser module as the window finds it: its entry points, or why there are none.
struct WebModuleLoad {
  const WebModule* module = nullptr;  // null when the module could not be loaded
  QString path;                       // the module's file
  QString failure;                    // the loader's reason when it could not
};

// Loads the browser module from the program's folder when first asked and keeps it loaded for
// the rest of the run; a module that could not be loaded is tried again on the next call.
WebModuleLoad LoadWebModule();

// Another folder to load the module from; the window tests run outside the program's folder.
void SetWebModuleFolder(const QString& folder);

}  // namespace corvane::app
