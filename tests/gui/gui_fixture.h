#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QWidget>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/f_corvane.h"
#include "app/file_chooser.h"
#include "core/notifier.h"
#include "support/test_support.h"

namespace corvane::test {

// Answers the file dialog from a queue; an exhausted queue answers as a cancelled dialog.
class FakeFileChooser : public app::FileChooser {
 public:
  struct Request {
    std::string title;
    std::string initial_dir;
    std::string filter;
  };
  std::string ChooseFile(const std::string& title, const std::string& initial_dir,
                         const std::string& filter) override;

  std::deque<std::string> answers;
  std::vector<Request> requests;
};

// Records messages and lets a test look at the window while a job waits for one to be read.
class HookedNotifier : public RecordingNotifier {
 public:
  void Message(const std::string& text) override {
    RecordingNotifier::Message(text);
    if (on_message) on_message();
  }
  void Failure(const std::string& text) override {
    RecordingNotifier::Failure(text);
    if (on_message) on_message();
  }
  std::function<void()> on_message;
};

// A program folder with a fresh case database and a settings file, and the main window started
// on it. Messages go to a recorder; the modal viewers are recorded instead of shown.
class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The settings file pointing at the fresh database, with a work folder when given.
  std::string DefaultSettings(const std::string& work_dir = "") const;
  void WriteSettings(const std::string& text);
  // Starts the window as the program does; fails the test when the start fails.
  app::F_Corvane& Open();
  app::F_Corvane& OpenWithSettings(const std::string& settings) {
    WriteSettings(settings);
    return Open();
  }

  template <typename T>
  T* Find(const char* name) {
    auto* widget = window_->findChild<T*>(name);
    EXPECT_NE(widget, nullptr) << "no control named " << name;
    return widget;
  }
  // Clicks a button and waits until the job it started, if any, has ended.
  void Click(const char* name);
  void WaitForJob();
  std::string BoxText(const char* name);
  void SetBoxText(const char* name, const std::string& text);
  // Gives the focus to a control as the user does by the tab key.
  void FocusByTab(const char* name);
  // Adds a stored safety report row (ID, Version) to the database.
  void StoreReport(const std::string& id, const std::string& version);
  int CountRows(const std::string& table);

  TempDir program_;
  std::string database_;
  HookedNotifier notifier_;
  FakeFileChooser chooser_;
  std::unique_ptr<app::F_Corvane> window_;
  // Object names of the modal windows the main window opened, in order.
  std::vector<std::string> modal_windows_;
  // Answers a modal window instead of a user; by default it is closed unanswered.
  std::function<void(QDialog&)> answer_modal_;
};

}  // namespace corvane::test
