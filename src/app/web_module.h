#pragma once

// What the browser module offers the window program. Everything that needs the browser engine
// (the browser window, its printing, the PDFs of the report option) is built into a module of
// its own, libcorvane_web.so beside the program, which the program loads on first use: the
// engine's libraries are large, and loading them at start made the window slow to appear.
// Only plain types cross: including this header never pulls in the engine's headers.

#include <string>
#include <vector>

class QString;
class QWidget;

namespace corvane::app {

// The module's file, looked for in the program's folder.
inline constexpr const char* kWebModuleFile = "libcorvane_web.so";
// The one function the module exports, of type WebModuleEntry.
inline constexpr const char* kWebModuleEntry = "CorvaneWebModule";
// The object name of every browser window, by which the main window finds them.
inline constexpr const char* kBrowserWindowName = "frmBrowser";

struct WebModule {
  // A new browser window, not yet shown, owned by `parent` and deleted when closed. It opens
  // `starting_address` when first shown; empty: no page.
  QWidget* (*create_browser)(QWidget* parent, const QString& starting_address);
  // Prints every page to a PDF beside it, as corvane-pdf does; returns the PDF paths. Throws
  // print::PrintError. Runs on the window's thread.
  std::vector<std::string> (*print_pdfs_beside)(const std::vector<std::string>& page_paths);
};

using WebModuleEntry = const WebModule* (*)();

}  // namespace corvane::app
