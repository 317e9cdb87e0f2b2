#include "app/file_chooser.h"

#include <QFileDialog>

namespace corvane::app {

std::string DialogFileChooser::ChooseFile(const std::string& title, const std::string& initial_dir,
                                          const std::string& filter) {
  // A bare pattern is both the filter's caption and what it matches.
  const auto path = QFileDialog::getOpenFileName(parent_, QString::fromStdString(title),
                                                 QString::fromStdString(initial_dir),
                                                 QString::fromStdString(filter));
  return path.toStdString();
}

}  // namespace corvane::app
