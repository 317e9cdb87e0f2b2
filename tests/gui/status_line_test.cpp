// The status line of the main window: the case the next job will use and how the last job
// ended.

#include <QLabel>

#include "gui_fixture.h"

namespace corvane::test {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

class StatusLineTest : public MainWindowTest {
 protected:
  std::string Status(const char* name) {
    auto* label = Find<QLabel>(name);
    return label == nullptr ? "" : label->text().toStdString();
  }
};

TEST_F(StatusLineTest, ShowsTheCaseKeyTheNextJobUsesAsItChanges) {
  Open();
  EXPECT_THAT(Status("caseKeyStatus"), HasSubstr("JP-XXXXX-20031027"));
  SetBoxText("ID", "JP-TYPED-7");
  SetBoxText("Version", "3");
  EXPECT_THAT(Status("caseKeyStatus"), HasSubstr("JP-TYPED-7"));
  EXPECT_THAT(Status("caseKeyStatus"), HasSubstr("Version 3"));
  SetBoxText("ID", "");
  EXPECT_THAT(Status("caseKeyStatus"), HasSubstr("未指定"));
}

TEST_F(StatusLineTest, SaysWhichJobRanWhenAndWhetherItDidItsWork) {
  struct Case {
    const char* what;
    const char* file;
    const char* outcome;
  };
  const Case cases[] = {
      {"stored", "case.sgm", " 完了"},
      // The same case again is refused: the status says why.
      {"refused", "case.sgm", " 失敗: "},
      {"broken file", "broken-case.sgm", " 失敗: "},
  };
  Open();
  EXPECT_THAT(Status("lastJobStatus"), HasSubstr("まだありません"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    notifier_.Clear();
    SetBoxText("TargetFile", TestDataDir() + "/gui/" + c.file);
    Click("SafetyReportImport");
    const auto status = Status("lastJobStatus");
    EXPECT_THAT(status, StartsWith("前回の処理: ICSR症例取込（"));
    EXPECT_THAT(status, HasSubstr(c.outcome));
    if (!notifier_.Failures().empty()) {
      // The first line of the first failure names the cause.
      const auto first = notifier_.Failures()[0];
      EXPECT_THAT(status, HasSubstr(first.substr(0, first.find('\n'))));
    }
  }
  EXPECT_THAT(Status("caseKeyStatus"), HasSubstr("JP-CORVANE-GUI-0001"));
}

}  // namespace
}  // namespace corvane::test
