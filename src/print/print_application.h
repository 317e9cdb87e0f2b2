#pragma once

#include <memory>

class QGuiApplication;

namespace corvane::print {

// The Qt application that the print engine needs, for programs that have none (the command
// line). It runs offscreen unless the caller chose a platform, so it needs no display. When a
// Qt application exists already (the window), it does nothing.
class PrintApplication {
 public:
  PrintApplication();
  ~PrintApplication();

 private:
  std::unique_ptr<QGuiApplication> app_;
};

}  // namespace corvane::print
