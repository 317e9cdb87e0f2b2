/*
 * Implements the MainWindowTest fixture: SetUp clears remembered window places, points the web
 * module loader at the program folder, creates a fresh database in a temporary program folder and
 * writes settings naming it, and Open starts the session and window from that folder. The window's
 * modal dialogs go through a runner that records their object names and lets answer_modal_
 * respond. Helpers find controls by object name, type as a user would, and wait for any job a
 * click starts; each database helper opens its own connection for the call.
 */
#include "gui_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QSettings>
#include <QTest>

#include "app/app_start.h"
#include "app/web_module_loader.h"
#include "app/window_place.h"
#include "db/database.h"

namespace corvane::test {

std::string FakeFileChooser::ChooseFile(const std::string& title, const std::string& initial_dir,
                                        const std::string& filter) {
  // Each request is recorded even when no answer is left; the empty answer acts as a cancelled
  // dialog.
  requests.push_back({title, initial_dir, filter});
  if (answers.empty()) return {};
  auto answer = answers.front();
  answers.pop_front();
  return answer;
}

void MainWindowTest::SetUp() {
  // Each test starts as a first run: no remembered window places or folders.
  app::OpenWindowMemory()->clear();
  // The browser module is built into the build's program folder, not beside the tests.
  app::SetWebModuleFolder(QString::fromStdString(ProgramDir()));
  database_ = MakeDefaultDatabase(program_.File("corvane.db"));
  // Written here so a plain Open works; OpenWithSettings overwrites the file before starting.
  WriteSettings(DefaultSettings());
}

// TearDown runs before the members are destroyed, so the window goes while its notifier, chooser
// and folder still exist.
void MainWindowTest::TearDown() { window_.reset(); }

std::string MainWindowTest::DefaultSettings(const std::string& work_dir) const {
  // Each section header is followed by a quoted path, lines ending in CRLF; a work folder "/w/"
  // adds [WORK] and "/w/".
  std::string text = "[DATA]\r\n\"" + database_ + "\"\r\n[CODE]\r\n\"" + program_.dir() + "\"\r\n";
  if (!work_dir.empty()) text += "[WORK]\r\n\"" + work_dir + "\"\r\n";
  return text;
}

void MainWindowTest::WriteSettings(const std::string& text) {
  WriteBytes(program_.File("Corvane.ini"), text);
}

app::F_Corvane& MainWindowTest::Open() {
  auto session = app::StartSession(program_.dir(), notifier_);
  if (!session) {
    ADD_FAILURE() << "the window did not start";
    // A default session lets the test go on to its own checks after the recorded failure.
    session.emplace();
  }
  window_ = std::make_unique<app::F_Corvane>(std::move(*session), notifier_, chooser_);
  // The runner stands in for showing the dialog; without answer_modal_ it only records the name.
  window_->SetModalRunner([this](QDialog& dialog) {
    modal_windows_.push_back(dialog.objectName().toStdString());
    if (answer_modal_) answer_modal_(dialog);
  });
  return *window_;
}

void MainWindowTest::Click(const char* name) {
  // A missing button fails through Find and is not clicked, yet the wait still runs.
  if (auto* button = Find<QAbstractButton>(name)) QTest::mouseClick(button, Qt::LeftButton);
  WaitForJob();
}

void MainWindowTest::WaitForJob() {
  constexpr int kJobTimeoutMs = 60000;
  EXPECT_TRUE(QTest::qWaitFor([this] { return !window_->JobRunning(); }, kJobTimeoutMs))
      << "the job did not end";
}

std::string MainWindowTest::BoxText(const char* name) {
  // A line edit of that name wins; otherwise a combo box's current text is read.
  if (auto* box = window_->findChild<QLineEdit*>(name)) return box->text().toStdString();
  if (auto* combo = window_->findChild<QComboBox*>(name)) {
    return combo->currentText().toStdString();
  }
  ADD_FAILURE() << "no box named " << name;
  return {};
}

void MainWindowTest::SetBoxText(const char* name, const std::string& text) {
  auto* box = window_->findChild<QLineEdit*>(name);
  if (box == nullptr) {
    auto* combo = Find<QComboBox>(name);
    if (combo == nullptr) return;
    box = combo->lineEdit();
  }
  // As the user types: select everything and type over it.
  box->selectAll();
  QTest::keyClick(box, Qt::Key_Delete);
  QTest::keyClicks(box, QString::fromStdString(text));
}

void MainWindowTest::FocusByTab(const char* name) {
  // Focus changes reach only a shown, active window, so the first call shows it and waits.
  if (!window_->isVisible()) {
    window_->show();
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  }
  auto* widget = Find<QWidget>(name);
  if (widget == nullptr) return;
  // Leave it first, so that the focus arrives anew.
  if (widget->hasFocus()) Find<QWidget>("TargetFile")->setFocus(Qt::TabFocusReason);
  widget->setFocus(Qt::TabFocusReason);
}

void MainWindowTest::StoreReport(const std::string& id, const std::string& version) {
  db::Database db(database_);
  // Every stored row gets S_Num 1, so the same ID with two versions gives two rows.
  db.InsertRow("safetyreport", {{"ID", id}, {"Version", version}, {"S_Num", int64_t{1}}});
}

int MainWindowTest::CountRows(const std::string& table) {
  db::Database db(database_);
  db.RequireTable(table);
  return std::stoi(*db.Query("SELECT count(*) FROM " + db::Database::Quote(table))[0][0]);
}

}  // namespace corvane::test
