#include "app/job_runner.h"

#include <QThread>
#include <condition_variable>
#include <mutex>

namespace corvane::app {

// The meeting point of a job's thread and the window's: a message waits here until the window
// has shown it, or until the window goes away.
struct JobRunner::Relay {
  std::mutex mutex;
  std::condition_variable shown;
  bool closed = false;
};

class JobRunner::RelayNotifier : public Notifier {
 public:
  RelayNotifier(JobRunner& runner, std::shared_ptr<Relay> relay)
      : runner_(runner), relay_(std::move(relay)) {}
  void Message(const std::string& text) override {
    Pass([this, text] { runner_.notifier_.Message(text); });
  }
  void Failure(const std::string& text) override {
    Pass([this, text] { runner_.notifier_.Failure(text); });
  }

 private:
  void Pass(const std::function<void()>& show) {
    auto done = std::make_shared<bool>(false);
    std::unique_lock lock(relay_->mutex);
    if (relay_->closed) return;
    // Runs on the window's thread; dropped with the runner when the window goes first.
    QMetaObject::invokeMethod(
        &runner_,
        [relay = relay_, done, show] {
          show();
          std::lock_guard shown_lock(relay->mutex);
          *done = true;
          relay->shown.notify_all();
        },
        Qt::QueuedConnection);
    relay_->shown.wait(lock, [&] { return *done || relay_->closed; });
  }

  JobRunner& runner_;
  std::shared_ptr<Relay> relay_;
};

JobRunner::JobRunner(Notifier& notifier, QObject* parent)
    : QObject(parent), notifier_(notifier), relay_(std::make_shared<Relay>()) {}

JobRunner::~JobRunner() {
  if (thread_ == nullptr) return;
  {
    std::lock_guard lock(relay_->mutex);
    relay_->closed = true;
  }
  relay_->shown.notify_all();
  thread_->wait();
  delete thread_;
}

bool JobRunner::Start(Work work, std::function<void()> done) {
  if (Busy()) return false;
  thread_ = QThread::create([this, work = std::move(work)] {
    RelayNotifier notifier(*this, relay_);
    const ProgressSink progress = [this](const QString& step, int count, int total) {
      emit Progress(step, count, total);
    };
    work(notifier, progress);
  });
  connect(thread_, &QThread::finished, this, [this, done = std::move(done)] {
    thread_->wait();
    delete thread_;
    thread_ = nullptr;
    done();
  });
  thread_->start();
  return true;
}

}  // namespace corvane::app
