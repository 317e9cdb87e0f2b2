#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "core/notifier.h"

class QThread;

namespace corvane::app {

// Runs the window's jobs one at a time on a thread of their own, so that the window keeps
// answering. What a job says reaches the window's notifier on the window's thread, one message
// after the other, and the job waits for each to be acknowledged, as it would for a message box.
class JobRunner : public QObject {
  Q_OBJECT

 public:
  // Where a job reports how far it is; callable from the job's thread.
  using ProgressSink = std::function<void(const QString& step, int done, int total)>;
  using Work = std::function<void(Notifier& notifier, const ProgressSink& progress)>;

  explicit JobRunner(Notifier& notifier, QObject* parent = nullptr);
  // Waits for a running job; what it still says then goes unheard.
  ~JobRunner() override;

  bool Busy() const { return thread_ != nullptr; }
  // Starts `work` unless a job is running (then false). `done` runs on the window's thread
  // once the work has ended.
  bool Start(Work work, std::function<void()> done);

 signals:
  void Progress(const QString& step, int done, int total);

 private:
  class RelayNotifier;
  struct Relay;

  Notifier& notifier_;
  std::shared_ptr<Relay> relay_;
  QThread* thread_ = nullptr;
};

}  // namespace corvane::app
