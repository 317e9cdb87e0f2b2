// The entry of the browser module (see web_module.h).

#include "app/web_module.h"

#include <QtGlobal>

#include "app/frm_browser.h"
#include "print/pdf_pages.h"

namespace corvane::app {
namespace {

// The window reads StartingAddress only when first shown, so setting it after construction is
// enough.
QWidget* CreateBrowser(QWidget* parent, const QString& starting_address) {
  auto* browser = new frmBrowser(parent);
  browser->StartingAddress = starting_address;
  return browser;
}

}  // namespace
}  // namespace corvane::app

// C linkage keeps the name unmangled for the lookup by name; the static object outlives each call.
extern "C" Q_DECL_EXPORT const corvane::app::WebModule* CorvaneWebModule() {
  static const corvane::app::WebModule module{corvane::app::CreateBrowser,
                                              corvane::print::PrintPdfsBeside};
  return &module;
}
