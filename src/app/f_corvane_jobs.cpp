// The jobs of the main window: each takes its inputs from the fields when it starts and runs
// off the window's thread, one at a time, with the job buttons disabled meanwhile; what it
// found or cleared comes back to the fields on the window's thread.

#include <QCheckBox>
#include <QDateTime>
#include <QMessageBox>
#include <QPushButton>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "app/f_corvane.h"
#include "app/job_runner.h"
#include "app/status_line.h"
#include "app/web_module_loader.h"
#include "jobs/case_lists.h"
#include "jobs/failure_text.h"
#include "jobs/session_jobs.h"
#include "print/print_error.h"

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
    if (first_failure_.empty()) first_failure_ = text;
    inner_.Failure(text);
  }

 private:
  Notifier& inner_;
  std::string& first_failure_;
};

// Prints the pages with the browser module, loading it first when this is its first use.
void PrintPdfsBeside(const std::vector<std::string>& pages) {
  const auto web = LoadWebModule();
  if (web.module == nullptr) {
    throw print::PrintError("PDFを作るモジュールを読み込めません: " + web.failure.toStdString(),
                            web.path.toStdString());
  }
  web.module->print_pdfs_beside(pages);
}

// The PDF step of a report job. The browser engine lives on the window's thread, so the job
// waits there for the PDFs; what the step needs is held by value, as the window may close
// while it prints.
std::function<void(const std::vector<std::string>&)> PdfsOnWindowThread(JobRunner& runner) {
  return [&runner](const std::vector<std::string>& pages) {
    auto failure = std::make_shared<std::exception_ptr>();
    const bool ran = runner.OnWindowThread([pages, failure] {
      try {
        PrintPdfsBeside(pages);
      } catch (...) {
        *failure = std::current_exception();
      }
    });
    if (*failure) std::rethrow_exception(*failure);
    if (!ran) throw print::PrintError("ウィンドウが閉じられたため、PDFを出力していません", "");
  };
}

// How a job ended, written on its thread and read on the window's once it has ended.
struct Outcome {
  bool ok = false;
  std::string failure;
};

}  // namespace

bool F_Corvane::JobRunning() const { return runner_->Busy(); }

QString F_Corvane::CaseKeyText() const {
  return QString::fromStdString(session_.ID) + " / " + QString::fromStdString(session_.Version);
}

void F_Corvane::RunJob(const char* what, const QString& step, Job job,
                       std::function<void()> after) {
  if (runner_->Busy()) return;
  const auto name = QString::fromUtf8(what);
  auto outcome = std::make_shared<Outcome>();
  EnableJobButtons(false);
  status_line_->ShowJobStarted(name);
  status_line_->ShowProgress(step, 0, 0);
  runner_->Start(
      [job = std::move(job), outcome](Notifier& notifier, const JobRunner::ProgressSink& sink) {
        FailureWatch watch(notifier, outcome->failure);
        const jobs::ProgressSink progress = [&sink](const jobs::Progress& p) {
          sink(QString::fromStdString(p.step), p.done, p.total);
        };
        try {
          outcome->ok = job(watch, progress);
        } catch (const std::exception& e) {
          watch.Failure(jobs::CauseText(jobs::AsError(e)));
        }
      },
      [this, name, outcome, after = std::move(after)] {
        if (after) after();
        JobEnded(name, outcome->ok && outcome->failure.empty(), outcome->failure);
      });
}

void F_Corvane::JobEnded(const QString& what, bool ok, const std::string& failure) {
  ShowFields();
  // A job that stopped without a message of its own still is not reported as done.
  const auto why = ok ? QString() : QString::fromStdString(failure.empty() ? "?" : failure);
  status_line_->ShowJobResult(what, QDateTime::currentDateTime(), why);
  EnableJobButtons(true);
  if (close_pending_) close();
}

void F_Corvane::EnableJobButtons(bool enabled) {
  for (const char* name : kJobButtons) {
    if (auto* button = findChild<QPushButton*>(name)) button->setEnabled(enabled);
  }
}

void F_Corvane::ConnectJobProgress() {
  connect(runner_, &JobRunner::Progress, status_line_, &StatusLine::ShowProgress);
}

void F_Corvane::ShowCaseKeyFound(const CaseKey& key) {
  session_.ID = key.id;
  session_.Version = key.version;
  ShowFields();
}

void F_Corvane::SafetyReportImport() {
  const auto environment = jobs::EnvironmentOf(session_);
  auto request = jobs::ImportRequestOf(session_);
  // The key is on screen as soon as the message names it, before any message of the run and
  // also when the run fails later.
  request.key_found = [this](const CaseKey& key) {
    QMetaObject::invokeMethod(this, [this, key] { ShowCaseKeyFound(key); });
  };
  const auto file = QString::fromStdString(request.icsr_file).section('/', -1);
  RunJob("ICSR症例取込", file + " を取り込んでいます",
         [environment, request](Notifier& notifier, const jobs::ProgressSink& progress) {
           return jobs::Import(environment, request, notifier, progress).stored;
         });
}

void F_Corvane::GetCode() {
  RunJob("コード情報取得", "症例 " + CaseKeyText() + " のコードに名称を書き込んでいます",
         [environment = jobs::EnvironmentOf(session_), request = jobs::GetCodeRequestOf(session_)](
             Notifier& notifier, const jobs::ProgressSink&) {
           return jobs::GetCode(environment, request, notifier).done;
         });
}

void F_Corvane::OutPut_html() {
  auto report = jobs::ReportRequestOf(session_);
  if (chk_pdf_->isChecked()) report.after_writing = PdfsOnWindowThread(*runner_);
  RunJob("別紙様式　出力", "症例 " + CaseKeyText() + " の報告書を出力しています",
         [environment = jobs::EnvironmentOf(session_), request = std::move(report)](
             Notifier& notifier, const jobs::ProgressSink& progress) {
           return jobs::Report(environment, request, notifier, progress).written;
         });
}

void F_Corvane::ICSR_Export() {
  RunJob("ICSR症例出力", "症例 " + CaseKeyText() + " を SGML ファイルに書き出しています",
         [environment = jobs::EnvironmentOf(session_), request = jobs::ExportRequestOf(session_)](
             Notifier& notifier, const jobs::ProgressSink&) {
           return jobs::Export(environment, request, notifier).written;
         });
}

void F_Corvane::Reset() {
  if (runner_->Busy() || !ConfirmReset()) return;
  auto done = std::make_shared<bool>(false);
  RunJob(
      "リセット", "症例を消去しています",
      [environment = jobs::EnvironmentOf(session_), done](Notifier& notifier,
                                                          const jobs::ProgressSink&) {
        *done = jobs::Reset(environment, notifier).done;
        return *done;
      },
      [this, done] {
        if (*done) ClearAfterReset();
      });
}

void F_Corvane::ClearAfterReset() {
  // The work folder and the options stay: the next import starts from them.
  session_.TargetFile.clear();
  session_.TargetFile2.clear();
  session_.ID.clear();
  session_.Version.clear();
}

bool F_Corvane::ConfirmReset() {
  const auto cases = jobs::CountCases(jobs::EnvironmentOf(session_), notifier_);
  if (!cases) return false;
  QMessageBox question(QMessageBox::Question, "Corvane",
                       QString("保存されている %1 件の症例をすべて消去します。"
                               "消去した症例は元に戻せません。\nリセットしますか？")
                           .arg(*cases),
                       QMessageBox::Yes | QMessageBox::No, this);
  question.setObjectName("resetQuestion");
  // A stray Enter or Space keeps the cases.
  question.setDefaultButton(QMessageBox::No);
  modal_runner_(question);
  return question.clickedButton() == question.button(QMessageBox::Yes);
}

}  // namespace corvane::app
