/*
 * Shows the main window's foot: a label with the case key of the next job, and below it a label
 * with the last or running job beside a progress bar. Each label gets its text through SetStatus,
 * which also puts the whole text in the tooltip, because the line may cut it. ShowJobStarted
 * stores the job name that ShowProgress repeats, and ShowJobResult hides the bar again.
 */
#include "app/status_line.h"

#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>

namespace corvane::app {
namespace {

constexpr int kProgressWidth = 160;

// A status text may be long (a failure names files and elements): the line shows what fits
// and the whole text is in its tooltip.
QLabel* StatusLabel(const char* name, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  // Ignored width: a long text never widens the window.
  label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  // Plain text, so a failure text is never taken as markup.
  label->setTextFormat(Qt::PlainText);
  return label;
}

void SetStatus(QLabel* label, const QString& text) {
  label->setText(text);
  label->setToolTip(text);
}

// Failure texts may run over several lines; the status line has one.
QString OneLine(QString text) { return text.replace("\r\n", " ").replace('\n', ' ').simplified(); }

}  // namespace

StatusLine::StatusLine(QWidget* parent) : QWidget(parent) {
  setObjectName("statusLine");
  case_key_ = StatusLabel("caseKeyStatus", this);
  last_job_ = StatusLabel("lastJobStatus", this);
  progress_ = new QProgressBar(this);
  progress_->setObjectName("jobProgress");
  progress_->setFixedWidth(kProgressWidth);
  progress_->setTextVisible(false);
  progress_->hide();
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setVerticalSpacing(2);
  // Row 0: the case key across both columns; row 1: the job label, stretched, and the fixed-width
  // bar.
  grid->addWidget(case_key_, 0, 0, 1, 2);
  grid->addWidget(last_job_, 1, 0);
  grid->addWidget(progress_, 1, 1);
  grid->setColumnStretch(0, 1);
  SetStatus(last_job_, "前回の処理: まだありません");
}

void StatusLine::ShowCaseKey(const QString& id, const QString& version) {
  if (id.isEmpty() || version.isEmpty()) {
    SetStatus(case_key_, "次の処理の症例: 未指定（Safty Report ID と Version を選んでください）");
    return;
  }
  SetStatus(case_key_, "次の処理の症例: " + id + "　Version " + version);
}

void StatusLine::ShowJobStarted(const QString& job) {
  running_job_ = job;
  SetStatus(last_job_, "実行中: " + job);
  // A 0..0 range shows a moving busy bar until progress with a total arrives.
  progress_->setRange(0, 0);
  progress_->show();
}

void StatusLine::ShowProgress(const QString& step, int done, int total) {
  if (total > 0) {
    // Example: done 3 of total 10 fills 30%.
    progress_->setRange(0, total);
    progress_->setValue(done);
  } else {
    progress_->setRange(0, 0);
  }
  progress_->show();
  SetStatus(last_job_, "実行中: " + running_job_ + "　" + OneLine(step));
}

void StatusLine::ShowJobResult(const QString& job, const QDateTime& when, const QString& failure) {
  progress_->hide();
  const auto head = "前回の処理: " + job + "（" + when.toString("HH:mm:ss") + "）";
  SetStatus(last_job_, failure.isEmpty() ? head + " 完了" : head + " 失敗: " + OneLine(failure));
}

QString StatusLine::CaseKeyText() const { return case_key_->text(); }

QString StatusLine::LastJobText() const { return last_job_->text(); }

}  // namespace corvane::app
