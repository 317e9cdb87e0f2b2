// Jobs from the window: one at a time off the window's thread, messages on the window's thread,
// and a reset that asks first.

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QThread>

#include "gui_fixture.h"

namespace corvane::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST_F(MainWindowTest, ResetAsksFirstNamingHowManyCasesGoAndNoKeepsThem) {
  struct Case {
    const char* what;
    QMessageBox::StandardButton answer;
    int cases_left;
  };
  const Case cases[] = {
      {"No: nothing removed", QMessageBox::No, 2},
      {"Enter on the question: its default, No", QMessageBox::NoButton, 2},
      {"Yes: every case removed", QMessageBox::Yes, 0},
  };
  StoreReport("JP-A", "1");
  StoreReport("JP-B", "1");
  Open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    notifier_.Clear();
    SetBoxText("TargetFile", "/in/a.sgm");
    std::string question_text;
    answer_modal_ = [&](QDialog& dialog) {
      auto& question = static_cast<QMessageBox&>(dialog);
      question_text = question.text().toStdString();
      EXPECT_EQ(question.defaultButton(), question.button(QMessageBox::No));
      auto* button =
          c.answer == QMessageBox::NoButton ? question.defaultButton() : question.button(c.answer);
      button->click();
    };
    Click("reset");
    EXPECT_THAT(question_text, HasSubstr("2 件"));
    EXPECT_EQ(CountRows("safetyreport"), c.cases_left);
    EXPECT_EQ(BoxText("TargetFile"), c.cases_left == 0 ? "" : "/in/a.sgm");
    if (c.cases_left == 0) {
      EXPECT_THAT(notifier_.Texts(), ElementsAre("取込データが消去されました。"));
    } else {
      EXPECT_THAT(notifier_.Texts(), ::testing::IsEmpty());
    }
  }
  EXPECT_THAT(modal_windows_, ElementsAre("resetQuestion", "resetQuestion", "resetQuestion"));
}

TEST_F(MainWindowTest, WhileAJobRunsTheWindowAnswersButStartsNoOtherJob) {
  Open().show();
  SetBoxText("TargetFile", TestDataDir() + "/gui/case.sgm");
  int seen = 0;
  // The import's closing message: the job is still running while it is read.
  notifier_.on_message = [&] {
    ++seen;
    EXPECT_EQ(QThread::currentThread(), QApplication::instance()->thread());
    EXPECT_TRUE(window_->JobRunning());
    for (const char* name : {"SafetyReportImport", "GetCode", "OutPut_html", "ICSR_Export", "reset",
                             "SelectFile", "LogText"}) {
      EXPECT_FALSE(Find<QPushButton>(name)->isEnabled()) << name;
    }
    EXPECT_TRUE(Find<QPushButton>("Browser")->isEnabled());
    // The import tells how many of its passes are done.
    EXPECT_TRUE(Find<QProgressBar>("jobProgress")->isVisible());
    EXPECT_GT(Find<QProgressBar>("jobProgress")->maximum(), 0);
    EXPECT_THAT(Find<QLabel>("lastJobStatus")->text().toStdString(),
                HasSubstr("実行中: ICSR症例取込　"));
    // Neither a click nor its shortcut starts a second job.
    QTest::mouseClick(Find<QPushButton>("SafetyReportImport"), Qt::LeftButton);
    QTest::keyClick(window_.get(), Qt::Key_I, Qt::AltModifier);
    QTest::qWait(200);
  };
  Click("SafetyReportImport");
  notifier_.on_message = nullptr;
  EXPECT_EQ(seen, 1);
  EXPECT_EQ(CountRows("safetyreport"), 1);
  EXPECT_THAT(notifier_.Texts(), ElementsAre("症例データは、DBに取り込まれました。"));
  EXPECT_TRUE(Find<QPushButton>("SafetyReportImport")->isEnabled());
  EXPECT_FALSE(Find<QProgressBar>("jobProgress")->isVisible());
}

TEST_F(MainWindowTest, ClosingOrEndingDuringAJobWaitsForItsEnd) {
  Open();
  // The second run is refused (the case is stored): its failure message is a moment too.
  for (const char* how : {"close", "fine"}) {
    SCOPED_TRACE(how);
    window_->show();
    SetBoxText("TargetFile", TestDataDir() + "/gui/case.sgm");
    notifier_.on_message = [&] {
      if (std::string(how) == "close") window_->close();
      if (std::string(how) == "fine") Find<QPushButton>("fine")->click();
      EXPECT_TRUE(window_->isVisible());
    };
    Click("SafetyReportImport");
    notifier_.on_message = nullptr;
    EXPECT_FALSE(window_->isVisible());
  }
}

}  // namespace
}  // namespace corvane::test
