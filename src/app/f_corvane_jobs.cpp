// The jobs of the main window: each runs on its own copy of the Session off the window's thread,
// one at a time, with the job buttons disabled meanwhile; the window takes back the fields the
// job changed (the key the import found, the boxes the reset cleared).

#include <QDateTime>
#include <QMessageBox>
#include <QPushButton>

#include "app/f_corvane.h"
#include "app/job_runner.h"
#include "app/status_line.h"
#include "codes/get_code.h"
#include "core/error.h"
#include "db/case_lists.h"
#include "report/forms/output_html.h"
#include "sgml/export.h"
#include "sgml/import.h"

namespace corvane::app {
namespace {

// The buttons that start work on the files or the database, or show what a job is writing.
constexpr const char* kJobButtons[] = {"SelectFile", "SelectFile2", "SafetyReportImport", "LogText",
                                       "GetCode",    "OutPut_html", "ICSR_Export",        "reset"};

// Passes a job's messages on and keeps the first failure, which the status line names.
class FailureWatch : public Notifier {
 public:
  FailureWatch(Notifier& inner, std::string& first_failure)
      : inner_(inner), first_failure_(first_failure) {}
  void Message(const std::string& text) override { inner_.Message(text); }
  void Failure(const std::string& text) override {
    if (first_failure_.empty()) first_failure_ = text.empty() ? "?" : text;
    inner_.Failure(text);
  }

 private:
  Notifier& inner_;
  std::string& first_failure_;
};

// The fields a job may change; the user's own changes meanwhile are kept in the others.
constexpr std::string Session::*kJobFields[] = {&Session::TargetFile, &Session::TargetFile2,
                                                &Session::ID, &Session::Version};

}  // namespace

bool F_Corvane::JobRunning() const { return runner_->Busy(); }

QString F_Corvane::CaseKeyText() const {
  return QString::fromStdString(session_.ID) + " / " + QString::fromStdString(session_.Version);
}

void F_Corvane::RunJob(const char* what, const QString& step, Job job) {
  if (runner_->Busy()) return;
  job_start_ = std::make_shared<const Session>(session_);
  job_session_ = std::make_shared<Session>(session_);
  job_failure_ = std::make_shared<std::string>();
  const auto name = QString::fromUtf8(what);
  EnableJobButtons(false);
  status_line_->ShowJobStarted(name);
  status_line_->ShowProgress(step, 0, 0);
  runner_->Start(
      [job = std::move(job), session = job_session_, failure = job_failure_](
          Notifier& notifier, const JobRunner::ProgressSink&) {
        FailureWatch watch(notifier, *failure);
        try {
          job(*session, watch);
        } catch (const Error& e) {
          watch.Failure(e.Describe());
        } catch (const std::exception& e) {
          watch.Failure(e.what());
        }
      },
      [this, name] { JobEnded(name); });
}

void F_Corvane::JobEnded(const QString& what) {
  TakeJobChanges();
  status_line_->ShowJobResult(what, QDateTime::currentDateTime(),
                              QString::fromStdString(*job_failure_));
  job_start_.reset();
  job_session_.reset();
  EnableJobButtons(true);
  if (close_pending_) close();
}

void F_Corvane::TakeJobChanges() {
  if (!job_start_ || !job_session_) return;
  for (auto field : kJobFields) {
    if ((*job_session_).*field != (*job_start_).*field) session_.*field = (*job_session_).*field;
  }
  ShowFields();
}

void F_Corvane::EnableJobButtons(bool enabled) {
  for (const char* name : kJobButtons) {
    if (auto* button = findChild<QPushButton*>(name)) button->setEnabled(enabled);
  }
}

void F_Corvane::ConnectJobProgress() {
  connect(runner_, &JobRunner::Progress, status_line_, &StatusLine::ShowProgress);
}

void F_Corvane::SafetyReportImport() {
  const auto file = QString::fromStdString(session_.TargetFile).section('/', -1);
  RunJob("ICSR症例取込", file + " を取り込んでいます",
         [](Session& session, Notifier& notifier) { sgml::SafetyReportImport(session, notifier); });
}

void F_Corvane::GetCode() {
  RunJob("コード情報取得", "症例 " + CaseKeyText() + " のコードに名称を書き込んでいます",
         [](Session& session, Notifier& notifier) { codes::GetCode(session, notifier); });
}

void F_Corvane::OutPut_html() {
  RunJob("別紙様式　出力", "症例 " + CaseKeyText() + " の報告書を出力しています",
         [](Session& session, Notifier& notifier) { report::OutPut_html(session, notifier); });
}

void F_Corvane::ICSR_Export() {
  RunJob("ICSR症例出力", "症例 " + CaseKeyText() + " を SGML ファイルに書き出しています",
         [](Session& session, Notifier& notifier) { sgml::ICSR_Export(session, notifier); });
}

void F_Corvane::Reset() {
  if (runner_->Busy() || !ConfirmReset()) return;
  RunJob("リセット", "症例を消去しています",
         [](Session& session, Notifier& notifier) { db::ResetCases(session, notifier); });
}

bool F_Corvane::ConfirmReset() {
  std::size_t cases = 0;
  try {
    cases = db::ListCaseIds(session_).size();
  } catch (const Error& e) {
    notifier_.Failure(e.Describe());
    return false;
  }
  QMessageBox question(QMessageBox::Question, "Corvane",
                       QString("保存されている %1 件の症例をすべて消去します。"
                               "消去した症例は元に戻せません。\nリセットしますか？")
                           .arg(cases),
                       QMessageBox::Yes | QMessageBox::No, this);
  question.setObjectName("resetQuestion");
  // A stray Enter or Space keeps the cases.
  question.setDefaultButton(QMessageBox::No);
  modal_runner_(question);
  return question.clickedButton() == question.button(QMessageBox::Yes);
}

}  // namespace corvane::app
