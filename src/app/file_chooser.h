#pragma once

#include <QPointer>
#include <QWidget>
#include <string>

namespace corvane::app {

// The file-open dialog of the main window, behind an interface so that tests answer it
// without a real dialog.
class FileChooser {
 public:
  virtual ~FileChooser() = default;
  // Asks for an existing file under the dialog title `title`, starting in `initial_dir` and
  // offering `filter` (a pattern such as "*.sgm"). Returns the chosen path, or an empty text
  // when the user cancels.
  virtual std::string ChooseFile(const std::string& title, const std::string& initial_dir,
                                 const std::string& filter) = 0;
};

class DialogFileChooser : public FileChooser {
 public:
  explicit DialogFileChooser(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }
  std::string ChooseFile(const std::string& title, const std::string& initial_dir,
                         const std::string& filter) override;

 private:
  QPointer<QWidget> parent_;
};

}  // namespace corvane::app
