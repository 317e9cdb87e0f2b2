/*
 * A fixed table, keyed by a button's object name, gives each button its shortcut and Japanese
 * tooltip. ApplyButtonGuide finds the first matching entry, sets its shortcut if it has one,
 * appends the shortcut's native text to the tip, and leaves buttons with unlisted names unchanged.
 */
#include "app/button_guides.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <string_view>

namespace corvane::app {
namespace {

struct ButtonGuide {
  std::string_view name;
  QKeyCombination shortcut;  // Qt::Key_unknown: none
  const char* tip;
};

// Marks entries without a shortcut; ApplyButtonGuide compares against it and neither sets a
// shortcut nor appends one.
constexpr QKeyCombination kNoKey(Qt::Key_unknown);

// The order of the work: files, import, code filling, forms, export, viewing.
const ButtonGuide kGuides[] = {
    {"SelectFile", Qt::ALT | Qt::Key_F,
     "取り込む ICSR ファイル（.sgm）を選びます。作業ﾃﾞｨﾚｸﾄﾘを別に設定していなければ、"
     "このファイルのフォルダが作業ﾃﾞｨﾚｸﾄﾘになります。"},
    {"SelectFile2", Qt::ALT | Qt::Key_J,
     "ICSR ファイルと一緒に取り込む J 項目ファイル（.sgm）を選びます。"
     "選ばずに閉じると、J 項目ファイルなしで取り込みます。"},
    {"SafetyReportImport", Qt::ALT | Qt::Key_I,
     "選んだ ICSR ファイル（と J 項目ファイル）の症例を症例データベースに取り込み、"
     "その Safty Report ID と Version を表示します。先に ICSR ファイルを選んでください。"},
    {"LogText", Qt::ALT | Qt::Key_L,
     "最後の取込のログ（ICSR_log.txt）を表示します。ログは ICSR症例取込 で作られます。"},
    {"GetCode", Qt::ALT | Qt::Key_C,
     "辞書ファイルの名称を、Safty Report ID と Version の症例のコード項目に書き込みます。"
     "書き方は「外部コード」で選びます。先に症例を取り込んでください。"},
    {"OutPut_html", Qt::ALT | Qt::Key_H,
     "Safty Report ID と Version の症例の報告書を、「出力フォーマット」と「出力コード形態」の"
     "とおりに作業ﾃﾞｨﾚｸﾄﾘへ出力します。先に症例を取り込み、必要ならコード情報取得を"
     "済ませてください。"},
    {"ICSR_Export", Qt::ALT | Qt::Key_E,
     "Safty Report ID と Version の症例を、I- と J- の SGML ファイルとして作業ﾃﾞｨﾚｸﾄﾘに"
     "書き出します。先に症例を取り込んでください。"},
    {"Browser", Qt::ALT | Qt::Key_B,
     "ブラウザ画面でスタートページを開きます。出力した報告書を表示でき、文字の大きさは "
     "Ctrl++ と Ctrl+- で変えられます。"},
    {"AboutThis", kNoKey, "Corvane の版を表示します。"},
    {"fine", kNoKey, "Corvane を終了します。"},
    {"reset", kNoKey,
     "保存されているすべての症例を症例データベースから消去し、ファイル欄と症例欄を空にします。"
     "消去した症例は元に戻せません。"},
};

}  // namespace

void ApplyButtonGuide(QAbstractButton& button) {
  const auto name = button.objectName().toStdString();
  for (const auto& guide : kGuides) {
    if (guide.name != name) continue;
    auto tip = QString::fromUtf8(guide.tip);
    if (guide.shortcut != kNoKey) {
      button.setShortcut(QKeySequence(guide.shortcut));
      // The shortcut is read back from the button in the platform's own notation. For example,
      // Alt+F is appended in full-width parentheses after the tip.
      tip += "（" + button.shortcut().toString(QKeySequence::NativeText) + "）";
    }
    button.setToolTip(tip);
    // Stops at the first entry with the button's name.
    return;
  }
}

}  // namespace corvane::app
