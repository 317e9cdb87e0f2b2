#pragma once

#include <QPointer>
#include <QWidget>

#include "core/notifier.h"

namespace corvane::app {

// Shows every message in a message box with an OK button only and waits for it.
class MessageBoxNotifier : public Notifier {
 public:
  explicit MessageBoxNotifier(QWidget* parent = nullptr) : parent_(parent) {}

  void SetParent(QWidget* parent) { parent_ = parent; }
  void Message(const std::string& text) override;
  void Failure(const std::string& text) override;

 private:
  QPointer<QWidget> parent_;
};

}  // namespace corvane::app
