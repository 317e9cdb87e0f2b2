#include "app/f_corvane.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QLineEdit>

#include "app/f_about.h"
#include "app/f_log_text.h"
#include "app/file_chooser.h"
#include "app/frm_browser.h"
#include "core/paths.h"
#include "jobs/case_lists.h"
#include "jobs/failure_text.h"
#include "jobs/session_jobs.h"

namespace corvane::app {
namespace {

constexpr const char* kSgmFilter = "*.sgm";
constexpr const char* kLogFileName = "ICSR_log.txt";
constexpr const char* kStartPageName = "Corvane.htm";
// The reference placement of the window, in pixels from the screen's top left corner.
constexpr int kWindowLeft = 67;
constexpr int kWindowTop = 67;

// Busy cursor for the length of a job.
class BusyCursor {
 public:
  BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyCursor() { QApplication::restoreOverrideCursor(); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

void SetText(QLineEdit* box, const std::string& text) {
  const auto value = QString::fromStdString(text);
  if (box->text() != value) box->setText(value);
}

void SetText(QComboBox* box, const std::string& text) {
  const auto value = QString::fromStdString(text);
  if (box->currentText() != value) box->setEditText(value);
}

// Replaces a case list; the box is left blank until the user picks or types a value.
void FillList(QComboBox* box, const std::vector<std::string>& values) {
  box->clear();
  for (const auto& value : values) box->addItem(QString::fromStdString(value));
  box->setCurrentIndex(-1);
  box->clearEditText();
}

// Focus that the user gives a box by clicking, tabbing or a shortcut. Focus coming back from
// a closed list, another window or a message box is not a new visit: refilling then would
// blank a choice just made, or raise the same message again and again.
bool IsUserFocus(const QFocusEvent& event) {
  const auto reason = event.reason();
  return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
}

}  // namespace

// Shows the Session's fields before each message, so that the case key the import has found
// is on screen while its messages are read, also when the run fails later.
class F_Corvane::FieldsNotifier : public Notifier {
 public:
  FieldsNotifier(F_Corvane& window, Notifier& inner) : window_(window), inner_(inner) {}
  void Message(const std::string& text) override {
    window_.ShowFields();
    inner_.Message(text);
  }
  void Failure(const std::string& text) override {
    window_.ShowFields();
    inner_.Failure(text);
  }

 private:
  F_Corvane& window_;
  Notifier& inner_;
};

F_Corvane::F_Corvane(Session session, Notifier& notifier, FileChooser& chooser, QWidget* parent)
    : QWidget(parent),
      session_(std::move(session)),
      notifier_(notifier),
      chooser_(chooser),
      modal_runner_([](QDialog& dialog) { dialog.exec(); }) {
  BuildControls();
  ShowFields();
  ConnectFields();
  move(kWindowLeft, kWindowTop);
}

void F_Corvane::ConnectFields() {
  connect(target_file_, &QLineEdit::textChanged, this,
          [this](const QString& text) { session_.TargetFile = text.toStdString(); });
  connect(target_file2_, &QLineEdit::textChanged, this,
          [this](const QString& text) { session_.TargetFile2 = text.toStdString(); });
  connect(target_dir_, &QLineEdit::textChanged, this,
          [this](const QString& text) { session_.TargetDir = text.toStdString(); });
  connect(id_, &QComboBox::editTextChanged, this,
          [this](const QString& text) { session_.ID = text.toStdString(); });
  connect(version_, &QComboBox::editTextChanged, this,
          [this](const QString& text) { session_.Version = text.toStdString(); });
}

void F_Corvane::ShowFields() {
  // Copies first: each box writes its text back into the Session as it changes.
  const Session fields = session_;
  SetText(target_file_, fields.TargetFile);
  SetText(target_file2_, fields.TargetFile2);
  SetText(target_dir_, fields.TargetDir);
  SetText(id_, fields.ID);
  SetText(version_, fields.Version);
}

bool F_Corvane::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn && IsUserFocus(static_cast<QFocusEvent&>(*event))) {
    if (watched == id_) FillIdList();
    if (watched == version_) FillVersionList();
  }
  return QWidget::eventFilter(watched, event);
}

void F_Corvane::closeEvent(QCloseEvent* event) {
  // The program ends with its main window; the browser windows go with it.
  for (auto* browser : findChildren<frmBrowser*>()) browser->close();
  event->accept();
}

void F_Corvane::SelectFile() {
  const auto chosen =
      chooser_.ChooseFile(session_.MyDir.empty() ? session_.AppDir : session_.MyDir, kSgmFilter);
  if (chosen.empty()) return;
  const auto folder = core::FolderOf(chosen);
  session_.TargetFile = chosen;
  // The work folder follows the ICSR file unless the settings or the user chose another.
  if (session_.TargetDir.empty() || session_.TargetDir == session_.MyDir) {
    session_.TargetDir = folder;
  }
  session_.MyDir = folder;
  ShowFields();
}

void F_Corvane::SelectFile2() {
  // A cancelled choice clears the J-item file: the next import then runs without one.
  session_.TargetFile2 =
      chooser_.ChooseFile(session_.MyDir.empty() ? session_.AppDir : session_.MyDir, kSgmFilter);
  ShowFields();
}

void F_Corvane::RunJob(const std::function<void()>& job) {
  try {
    BusyCursor busy;
    job();
  } catch (const std::exception& e) {
    ShowFields();
    notifier_.Failure(jobs::CauseText(jobs::AsError(e)));
  }
  ShowFields();
}

void F_Corvane::SafetyReportImport() {
  FieldsNotifier notifier(*this, notifier_);
  auto request = jobs::ImportRequestOf(session_);
  // The key is on screen as soon as it is known, also when the run fails later.
  request.key_found = [this](const CaseKey& key) {
    session_.ID = key.id;
    session_.Version = key.version;
  };
  RunJob([&] { jobs::Import(jobs::EnvironmentOf(session_), request, notifier); });
}

void F_Corvane::GetCode() {
  RunJob([&] {
    jobs::GetCode(jobs::EnvironmentOf(session_), jobs::GetCodeRequestOf(session_), notifier_);
  });
}

void F_Corvane::OutPut_html() {
  RunJob([&] {
    jobs::Report(jobs::EnvironmentOf(session_), jobs::ReportRequestOf(session_), notifier_);
  });
}

void F_Corvane::ICSR_Export() {
  RunJob([&] {
    jobs::Export(jobs::EnvironmentOf(session_), jobs::ExportRequestOf(session_), notifier_);
  });
}

void F_Corvane::Reset() {
  RunJob([&] {
    if (!jobs::Reset(jobs::EnvironmentOf(session_), notifier_).done) return;
    session_.TargetFile.clear();
    session_.TargetFile2.clear();
    session_.ID.clear();
    session_.Version.clear();
  });
}

void F_Corvane::LogText() {
  F_LogText viewer(core::JoinPath(session_.AppDir, kLogFileName), notifier_, this);
  modal_runner_(viewer);
}

void F_Corvane::Browser() {
  // Each click opens another independent window; it closes with the main window.
  auto* browser = new frmBrowser(this);
  browser->StartingAddress = QString::fromStdString(session_.AppDir + kStartPageName);
  browser->show();
}

void F_Corvane::AboutThis() {
  F_About about(this);
  modal_runner_(about);
}

void F_Corvane::Fine() {
  QApplication::closeAllWindows();
  QCoreApplication::quit();
}

void F_Corvane::FillIdList() {
  FillList(id_, jobs::ListCaseIds(jobs::EnvironmentOf(session_), notifier_).value_or(
                    std::vector<std::string>{}));
}

void F_Corvane::FillVersionList() {
  FillList(version_,
           jobs::ListCaseVersions(jobs::EnvironmentOf(session_), session_.ID, notifier_)
               .value_or(std::vector<std::string>{}));
}

}  // namespace corvane::app
