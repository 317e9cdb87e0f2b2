#pragma once

#include <QDialog>

namespace corvane::app {

// Names the program and its version; OK returns to the main window.
class F_About : public QDialog {
  Q_OBJECT

 public:
  explicit F_About(QWidget* parent = nullptr);

 protected:
  void showEvent(QShowEvent* event) override;
};

}  // namespace corvane::app
