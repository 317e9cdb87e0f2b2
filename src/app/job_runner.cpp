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
  explicit RelayNotifier(JobRunner& runner) : runner_(runner) {}
  void Message(const std::string& text) override {
    runner_.OnWindowThread([this, text] { runner_.notifier_.Message(text); });
  }
  void Failure(const std::string& text) override {
    runner_.OnWindowThread([this, text] { runner_.notifier_.Failure(text); });
  }

 private:
  JobRunner& runner_;
};

bool JobRunner::OnWindowThread(const std::function<void()>& work) {
  auto done = std::make_shared<bool>(false);
  std::unique_lock lock(relay_->mutex);
  if (relay_->closed) return false;
  // Runs on the window's thread; dropped with the runner when the window goes first.
  QMetaObject::invokeMethod(
      this,
      [relay = relay_, done, work] {
        work();
        std::lock_guard shown_lock(relay->mutex);
        *done = true;
        relay->shown.notify_all();
      },
      Qt::QueuedConnection);
  relay_->shown.wait(lock, [&] { return *done || relay_->closed; });
  return *done;
}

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
    RelayNotifier notifier(*this);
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
