/*
 * Looks the print fonts up by exact family name among the installed ones; the first one found is
 * enough, and with none printing is refused.
 */
#include "print/font_check.h"

#include <QFontDatabase>
#include <QStringList>

#include "print/print_error.h"
#include "print/print_rules.h"

namespace corvane::print {

void RequirePrintFonts() {
  const auto families = QFontDatabase::families();
  for (const char* font : kPrintFonts) {
    if (families.contains(QString::fromLatin1(font))) return;
  }
  throw PrintError(
      "PDFに使う日本語フォント（IPAゴシック）が見つかりません。"
      "fonts-ipafont-gothic をインストールしてください",
      "");
}

}  // namespace corvane::print
