#pragma once

#include <QDateTime>
#include <QString>
#include <QWidget>

class QLabel;
class QProgressBar;

namespace corvane::app {

// The foot of the main window: the case key that the next job will use, and what the last job
// did (which job, when, done or why not), or what the running job is doing.
class StatusLine : public QWidget {
  Q_OBJECT

 public:
  explicit StatusLine(QWidget* parent = nullptr);

  void ShowCaseKey(const QString& id, const QString& version);
  void ShowJobStarted(const QString& job);
  // What the running job is doing; `total` 0 when the amount of work is not known.
  void ShowProgress(const QString& step, int done, int total);
  // An empty `failure` means the job did its work.
  void ShowJobResult(const QString& job, const QDateTime& when, const QString& failure);

  QString CaseKeyText() const;
  QString LastJobText() const;

 private:
  QLabel* case_key_ = nullptr;
  QLabel* last_job_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QString running_job_;
};

}  // namespace corvane::app
