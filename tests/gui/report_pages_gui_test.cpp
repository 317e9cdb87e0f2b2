// The report pages are read by people in a browser, so they are checked in one: each written
// page is loaded into the browser engine, headless, and must load with its title and show the
// case's key values as text.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <QApplication>
#include <QEventLoop>
#include <QSignalSpy>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <filesystem>
#include <string>
#include <vector>

#include "forms/forms_test_support.h"

namespace corvane::report {
namespace {

// loaded stays false when the load fails or times out, and title and text are then left empty.
struct LoadedPage {
  bool loaded = false;
  std::string title;
  std::string text;
};

// QSignalSpy::wait runs the event loop for up to 30 s. The first argument of loadFinished is the
// engine's success flag. toPlainText answers through a callback, so a local event loop runs until
// the callback quits it, or until a 30 s timer does, which leaves text empty.
LoadedPage Load(const std::string& path) {
  QWebEnginePage page;
  QSignalSpy finished(&page, &QWebEnginePage::loadFinished);
  page.load(QUrl::fromLocalFile(QString::fromStdString(path)));
  LoadedPage result;
  if (!finished.wait(30000) || !finished.takeFirst().at(0).toBool()) return result;
  result.loaded = true;
  result.title = page.title().toStdString();
  QEventLoop loop;
  page.toPlainText([&](const QString& text) {
    result.text = text.toStdString();
    loop.quit();
  });
  QTimer::singleShot(30000, &loop, &QEventLoop::quit);
  loop.exec();
  return result;
}

// file is relative to the folder the report was written to. values are substrings that the page's
// plain text must contain.
struct ExpectedPage {
  const char* file;
  const char* title;
  std::vector<std::string> values;
};

// A page that fails to load stops the loop, because ASSERT returns from this function, so the
// pages after it are not checked.
void ExpectPages(const std::string& dir, const std::vector<ExpectedPage>& pages) {
  for (const auto& expected : pages) {
    SCOPED_TRACE(expected.file);
    const auto page = Load(dir + expected.file);
    ASSERT_TRUE(page.loaded);
    EXPECT_EQ(page.title, expected.title);
    for (const auto& value : expected.values) {
      EXPECT_NE(page.text.find(value), std::string::npos) << value << "\n" << page.text;
    }
  }
}

// Loads the fixture case from its SQL script and writes all its pages. Each page is then checked
// for its title, for values drawn from the case, and for the footer.
TEST(ReportPagesGuiTest, EveryPageLoadsWithItsTitleAndTheCaseValues) {
  test::CaseDatabase cases;
  cases.RunScript("fixture_case.sql");
  const auto session = cases.ReportSession("JP-FIX-0001", "1", "2");
  RecordingNotifier notifier;
  ASSERT_TRUE(test::RunReport(session, notifier));

  // The footer is the case ID, a full-width minus, then the version.
  const std::string footer = "JP-FIX-0001－1";
  ExpectPages(
      session.TargetDir,
      {
          {"様式1.htm",
           "別紙様式第１",
           {"医薬品　副作用　症例報告書　（国内）", "国内副作用：B-03000123", "デモ錠10mg",
            "デモサルタン", "デモ製薬株式会社", "2004年01月05日", footer}},
          {"様式2-1.htm",
           "別紙様式第２－１",
           {"医薬品　副作用　症例票（国内）", "T.K.", "72歳", "58kg", "162cm", "日本(日本)",
            "永続的又は顕著な障害･機能不全に陥るもの", "12月5日 発疹", footer}},
          {"様式2-2.htm",
           "別紙様式第２－２",
           {"本剤との関連は否定できない。", "使用上の注意の改訂を検討する。", "皮膚の発疹",
            "日本臨床薬理学会誌", footer}},
          {"様式2-3.htm", "別紙様式第２－３", {"CRP <0.3 mg/dL（入院時）", "高血圧", footer}},
          {"様式2-4.htm", "別紙様式第２－４", {"報告された死因　心不全", footer}},
          {"様式2-5.htm", "別紙様式第２－５", {"親子に関する情報", footer}},
      });
}

// A report row that holds only safetyreportid must still give pages that load. Those pages carry
// their titles and fixed wording, and 様式2-1 carries the ID with the dash.
TEST(ReportPagesGuiTest, PagesOfACaseWithNothingButItsKeyStillLoad) {
  test::CaseDatabase cases;
  cases.Insert("safetyreport", {{"safetyreportid", "JP-T-1"}});
  const auto session = cases.ReportSession(test::CaseDatabase::kId, "1", "0");
  RecordingNotifier notifier;
  ASSERT_TRUE(test::RunReport(session, notifier));
  const std::string sheet_title = "医薬品　副作用・感染症　症例票（国内・外国）";
  ExpectPages(session.TargetDir,
              {
                  {"様式1.htm", "別紙様式第１", {"症例報告書", "症例を別添のとおり報告します。"}},
                  {"様式2-1.htm", "別紙様式第２－１", {sheet_title, "JP-T-1－"}},
                  {"様式2-2.htm", "別紙様式第２－２", {sheet_title}},
                  {"様式2-3.htm", "別紙様式第２－３", {sheet_title}},
                  {"様式2-4.htm", "別紙様式第２－４", {sheet_title}},
                  {"様式2-5.htm", "別紙様式第２－５", {sheet_title}},
              });
}

}  // namespace
}  // namespace corvane::report

namespace {

// Sets the variable only when it is unset or empty, so a value given by the caller wins.
void SetIfUnset(const char* name, const char* value) {
  if (qEnvironmentVariableIsEmpty(name)) qputenv(name, value);
}

}  // namespace

// Runs the tests headless on the offscreen platform, without the engine's sandbox unless the
// caller says otherwise.
int main(int argc, char** argv) {
  SetIfUnset("QT_QPA_PLATFORM", "offscreen");
  SetIfUnset("QTWEBENGINE_DISABLE_SANDBOX", "1");
  // The browser engine wants a private runtime folder.
  std::string runtime_dir;
  // If the caller gives no runtime folder, a private one is made under the temp folder with mode
  // 0700. If mkdtemp fails, the path is cleared so that nothing is removed at the end.
  if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
    runtime_dir = (std::filesystem::temp_directory_path() / "corvane-xdg-XXXXXX").string();
    if (mkdtemp(runtime_dir.data()) != nullptr) {
      chmod(runtime_dir.c_str(), 0700);
      qputenv("XDG_RUNTIME_DIR", runtime_dir.c_str());
    } else {
      runtime_dir.clear();
    }
  }
  // Qt WebEngine needs shared OpenGL contexts, and Qt accepts this attribute only before the
  // QApplication is constructed.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  int result = 0;
  {
    // QApplication takes argc by reference and removes the Qt options it knows, so gtest then
    // parses what is left. The block destroys the application before the runtime folder is
    // removed.
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    result = RUN_ALL_TESTS();
  }
  std::error_code ec;
  // The error_code overload means a failed removal does not throw and leaves the exit code
  // unchanged.
  if (!runtime_dir.empty()) std::filesystem::remove_all(runtime_dir, ec);
  return result;
}
