// The pages of the trial case, research and foreign-measure families, loaded into the browser
// engine headless: each must load with its title and show the case's key values as text. A
// stored "<" and ">" must read as themselves, not vanish into markup.

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QSignalSpy>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <string>
#include <vector>

#include "forms/forms_test_support.h"

namespace corvane::report {
namespace {

// Generates the trial case's pages for formats 2 to 6, then loads each in a headless
// QWebEnginePage and checks its title and that its plain text holds the listed strings. Show waits
// up to 30 seconds for loadFinished, then for the asynchronous plain-text callback, with a timer
// that ends the wait if the callback never comes; a page that fails or times out comes back with
// loaded false. The narrative holds literal "<" and ">" and must be found in the rendered text of
// several pages, which fails if those characters were read as tags.
struct ShownPage {
  bool loaded = false;
  std::string title;
  std::string text;
};

ShownPage Show(const std::string& path) {
  QWebEnginePage page;
  QSignalSpy finished(&page, &QWebEnginePage::loadFinished);
  page.load(QUrl::fromLocalFile(QString::fromStdString(path)));
  ShownPage shown;
  // Fails on no signal within 30 seconds or on a false ok argument; takeFirst reads that argument.
  if (!finished.wait(30000) || !finished.takeFirst().at(0).toBool()) return shown;
  shown.loaded = true;
  shown.title = page.title().toStdString();
  QEventLoop loop;
  // toPlainText answers through a callback, so a local event loop runs until it arrives or the
  // timer quits it.
  page.toPlainText([&](const QString& text) {
    shown.text = text.toStdString();
    loop.quit();
  });
  QTimer::singleShot(30000, &loop, &QEventLoop::quit);
  loop.exec();
  return shown;
}

struct FamilyPage {
  const char* format;
  const char* file;
  const char* title;
  std::vector<std::string> values;
};

TEST(FamilyPagesGuiTest, EveryPageOfEveryFamilyLoadsWithItsTitleAndTheCaseValues) {
  test::CaseDatabase cases;
  cases.RunScript("trial_case.sql");
  // Every page is expected to carry this footer.
  const std::string footer = "JP-TRIAL-0001－2";
  const std::string narrative = "胸部CTで<GGO>所見、SpO2 <90% のため入院。";
  const FamilyPage pages[] = {
      {"2",
       "様式3.htm",
       "別紙様式第３",
       {"副作用　研究報告　調査報告書", "上記に関する調査結果を別添のとおり報告します。",
        "DM-1234錠（第１被疑薬）", "2004年03月12日", footer}},
      {"2",
       "様式4.htm",
       "別紙様式第４",
       {"研究報告の公表状況", "米国臨床腫瘍学会にて公表", narrative,
        "因果関係は否定できない（Grade >3）。", "治験実施計画書の改訂を検討する。", footer}},
      {"3",
       "様式5.htm",
       "別紙様式第５",
       {"医薬品　外国における製造等の中止、回収、廃棄等の措置　調査報告書", footer}},
      {"3", "様式6.htm", "別紙様式第６", {"外国における措置の公表状況", narrative, footer}},
      {"4",
       "治験様式1.htm",
       "様式第１",
       {"治験薬　副作用　症例報告書　（外国）", "治験成分記号", "DM-1234", "乳癌", "第Ⅰ相",
        "規制当局の症例報告番号　〔FDA-2004-0001〕", "死亡、未回復、回復", footer}},
      {"4",
       "治験様式2-1.htm",
       "別紙様式第２－１",
       {"治験薬　副作用　症例票（外国）", "１／５", "J.D.", footer}},
      {"4", "治験様式2-2.htm", "別紙様式第２－２", {"２／５", "治験薬との関連あり。", footer}},
      {"4", "治験様式2-3.htm", "別紙様式第２－３", {"３／５", "過去の治療歴に関する情報", footer}},
      {"4", "治験様式2-4.htm", "治験様式２－４", {"４／５", "J.5", "部検による死因", footer}},
      {"4", "治験様式2-5.htm", "別紙様式第２－５", {"５／５", "親子に関する情報", footer}},
      {"5",
       "治験様式3.htm",
       "様式第３",
       {"治験薬　研究報告書", "上記のとおり治験薬研究報告の報告をいたします。", "DM-1234", footer}},
      {"5",
       "治験様式4.htm",
       "様式第４",
       {"治験薬　研究報告　調査報告書", "□がん等の発生", narrative, footer}},
      {"6",
       "治験様式5.htm",
       "様式第５",
       {"治験薬　外国における製造等の中止、回収、廃棄等の措置　報告書",
        "上記のとおり治験薬の外国における措置の報告をいたします。", footer}},
      {"6",
       "治験様式6.htm",
       "様式第６",
       {"治験薬　外国における製造等の中止、回収、廃棄等の措置　調査報告書", "□製造・輸入の中止",
        narrative, footer}},
  };
  // All five formats are generated with mode "2" before any page is looked at.
  for (const char* format : {"2", "3", "4", "5", "6"}) {
    const auto session = cases.ReportSession("JP-TRIAL-0001", format, "2");
    RecordingNotifier notifier;
    ASSERT_TRUE(test::RunReport(session, notifier)) << format;
  }
  // Pages of every format are looked up in the target folder of format 2.
  const auto dir = cases.ReportSession("JP-TRIAL-0001", "2", "2").TargetDir;
  for (const auto& expected : pages) {
    SCOPED_TRACE(expected.file);
    const auto page = Show(dir + expected.file);
    ASSERT_TRUE(page.loaded);
    EXPECT_EQ(page.title, expected.title);
    for (const auto& value : expected.values) {
      // On a miss the whole page text is printed to show what the page does hold.
      EXPECT_NE(page.text.find(value), std::string::npos) << value << "\n" << page.text;
    }
  }
}

}  // namespace
}  // namespace corvane::report
