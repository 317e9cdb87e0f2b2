#pragma once

#include <QDialog>
#include <string>

#include "core/notifier.h"

class QPlainTextEdit;

namespace corvane::app {

// The import log viewer: shows "ICSR_log.txt" as editable text and writes it back on request.
// The log is read when the window is made; messages about a missing log come first.
class F_LogText : public QDialog {
  Q_OBJECT

 public:
  F_LogText(std::string log_path, Notifier& notifier, QWidget* parent = nullptr);

  // The text of the box with CR LF line ends, as it is written to the log.
  std::string Text() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void BuildControls();
  void Load();
  void Save();

  std::string log_path_;
  Notifier& notifier_;
  QPlainTextEdit* text1_ = nullptr;
};

}  // namespace corvane::app
