#include "app/message_box_notifier.h"

#include <QApplication>
#include <QMessageBox>

#include "app/app_start.h"

namespace corvane::app {
namespace {

constexpr const char* kTitle = "Corvane";

void Show(QWidget* parent, QMessageBox::Icon icon, const std::string& text) {
  // A job may have set a busy cursor; the box needs an ordinary one while it waits.
  QApplication::setOverrideCursor(Qt::ArrowCursor);
  UseProgramIcon();
  QMessageBox box(icon, kTitle, QString::fromStdString(text), QMessageBox::Ok, parent);
  box.exec();
  QApplication::restoreOverrideCursor();
}

}  // namespace

void MessageBoxNotifier::Message(const std::string& text) {
  Show(parent_, QMessageBox::Information, text);
}

void MessageBoxNotifier::Failure(const std::string& text) {
  Show(parent_, QMessageBox::Warning, text);
}

}  // namespace corvane::app
