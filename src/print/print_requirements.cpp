/*
 * Checks, before the print engine starts, that a print font is installed and that the engine's
 * page process can be found and run, throwing PrintError with a readable cause otherwise.
 * RequirePrintEngine first looks for the helper program and only then refuses a root run with the
 * sandbox still on.
 */
#include "print/print_requirements.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QStringList>

#include "print/print_error.h"
#include "print/print_rules.h"

namespace corvane::print {
namespace {

constexpr const char* kProcessName = "QtWebEngineProcess";

// Where the engine looks for its page process: the variable when set, else beside the program
// or in Qt's folder of helper programs.
QStringList ProcessCandidates() {
  // A set variable is the only candidate, even if it names no executable; the two default places
  // are then not tried.
  const auto chosen = qEnvironmentVariable("QTWEBENGINEPROCESS_PATH");
  if (!chosen.isEmpty()) return {chosen};
  return {QCoreApplication::applicationDirPath() + '/' + kProcessName,
          QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) + '/' + kProcessName};
}

bool SandboxOff() {
  return !qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX") ||
         qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").contains("--no-sandbox");
}

}  // namespace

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

void RequirePrintEngine() {
  const auto candidates = ProcessCandidates();
  bool found = false;
  // Once one candidate is executable, the || stops isExecutable being called for the rest.
  for (const auto& candidate : candidates) found = found || QFileInfo(candidate).isExecutable();
  if (!found) {
    // The candidates tried are the place, joined by commas, so the message shows every path looked
    // at.
    throw PrintError("印刷エンジンの表示処理（QtWebEngineProcess）が見つかりません",
                     candidates.join(", ").toStdString());
  }
  // Root is judged by the effective user id; the disable variable holding any value, or
  // --no-sandbox among the Chromium flags, counts as off.
  if (geteuid() == 0 && !SandboxOff()) {
    throw PrintError(
        "印刷エンジンは root では sandbox を切らないと起動しません。"
        "QTWEBENGINE_DISABLE_SANDBOX=1 を設定するか、root 以外で実行してください",
        "");
  }
}

}  // namespace corvane::print
