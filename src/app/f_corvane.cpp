#include "app/f_corvane.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QLineEdit>
#include <QSettings>
#include <algorithm>

#include "app/f_about.h"
#include "app/f_log_text.h"
#include "app/file_chooser.h"
#include "app/job_runner.h"
#include "app/status_line.h"
#include "app/web_module_loader.h"
#include "app/window_place.h"
#include "core/paths.h"
#include "jobs/case_lists.h"
#include "jobs/session_jobs.h"

namespace corvane::app {
namespace {

constexpr const char* kSgmFilter = "*.sgm";
constexpr const char* kIcsrDialogTitle = "ICSR ファイルを選択";
constexpr const char* kJItemDialogTitle = "J項目ファイルを選択";
constexpr const char* kDialogFolderKey = "dialogs/folder";
constexpr const char* kPlaceKey = "main";
constexpr const char* kLogFileName = "ICSR_log.txt";
constexpr const char* kStartPageName = "Corvane.htm";
// The reference placement of the window, in pixels from the screen's top left corner, and a
// first size that gives the paths room.
constexpr int kWindowLeft = 67;
constexpr int kWindowTop = 67;
constexpr int kWindowWidth = 720;

void SetText(QLineEdit* box, const std::string& text) {
  const auto value = QString::fromStdString(text);
  if (box->text() != value) box->setText(value);
}

void SetText(QComboBox* box, const std::string& text) {
  const auto value = QString::fromStdString(text);
  if (box->currentText() != value) box->setEditText(value);
}

// Replaces a case list; the key already in the box stays there until the user picks or types
// another, so that visiting the box never loses the case in hand.
void FillList(QComboBox* box, const std::vector<std::string>& values) {
  const auto text = box->currentText();
  box->clear();
  for (const auto& value : values) box->addItem(QString::fromStdString(value));
  box->setCurrentIndex(-1);
  box->setEditText(text);
  box->lineEdit()->selectAll();
}

// Focus that the user gives a box by clicking, tabbing or a shortcut. Focus coming back from
// a closed list, another window or a message box is not a new visit: refilling then would
// blank a choice just made, or raise the same message again and again.
bool IsUserFocus(const QFocusEvent& event) {
  const auto reason = event.reason();
  return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
}

}  // namespace

F_Corvane::F_Corvane(Session session, Notifier& notifier, FileChooser& chooser, QWidget* parent)
    : QWidget(parent),
      session_(std::move(session)),
      notifier_(notifier),
      chooser_(chooser),
      modal_runner_([](QDialog& dialog) { dialog.exec(); }),
      runner_(new JobRunner(notifier_, this)) {
  dialog_folder_ = OpenWindowMemory()->value(kDialogFolderKey).toString().toStdString();
  BuildControls();
  ArrangeTabOrder();
  ShowFields();
  ConnectFields();
  ShowCaseKey();
  ConnectJobProgress();
  // The work starts with the file to import, never on a button.
  target_file_->setFocus();
  const QSize first_size(std::max(kWindowWidth, sizeHint().width()), sizeHint().height());
  PlaceWindow(*this, kPlaceKey, QRect(QPoint(kWindowLeft, kWindowTop), first_size));
}

void F_Corvane::ConnectFields() {
  connect(target_file_, &QLineEdit::textChanged, this,
          [this](const QString& text) { session_.TargetFile = text.toStdString(); });
  connect(target_file2_, &QLineEdit::textChanged, this,
          [this](const QString& text) { session_.TargetFile2 = text.toStdString(); });
  connect(target_dir_, &QLineEdit::textChanged, this,
          [this](const QString& text) { session_.TargetDir = text.toStdString(); });
  connect(id_, &QComboBox::editTextChanged, this, [this](const QString& text) {
    session_.ID = text.toStdString();
    ShowCaseKey();
  });
  connect(version_, &QComboBox::editTextChanged, this, [this](const QString& text) {
    session_.Version = text.toStdString();
    ShowCaseKey();
  });
}

void F_Corvane::ShowCaseKey() {
  status_line_->ShowCaseKey(QString::fromStdString(session_.ID),
                            QString::fromStdString(session_.Version));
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
  if (runner_->Busy()) {
    // A job is never cut off half-way: the window closes when it has ended.
    close_pending_ = true;
    event->ignore();
    return;
  }
  // The program ends with its main window; the browser windows go with it.
  for (auto* browser : findChildren<QWidget*>(kBrowserWindowName, Qt::FindDirectChildrenOnly)) {
    browser->close();
  }
  RememberPlace(*this, kPlaceKey);
  event->accept();
}

std::string F_Corvane::DialogFolder() const {
  if (!dialog_folder_.empty()) return dialog_folder_;
  return session_.MyDir.empty() ? session_.AppDir : session_.MyDir;
}

void F_Corvane::RememberDialogFolder(const std::string& folder) {
  dialog_folder_ = folder;
  OpenWindowMemory()->setValue(kDialogFolderKey, QString::fromStdString(folder));
}

void F_Corvane::SelectFile() {
  const auto chosen = chooser_.ChooseFile(kIcsrDialogTitle, DialogFolder(), kSgmFilter);
  if (chosen.empty()) return;
  const auto folder = core::FolderOf(chosen);
  RememberDialogFolder(folder);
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
  session_.TargetFile2 = chooser_.ChooseFile(kJItemDialogTitle, DialogFolder(), kSgmFilter);
  if (!session_.TargetFile2.empty()) RememberDialogFolder(core::FolderOf(session_.TargetFile2));
  ShowFields();
}

void F_Corvane::LogText() {
  F_LogText viewer(core::JoinPath(session_.AppDir, kLogFileName), notifier_, this);
  modal_runner_(viewer);
}

void F_Corvane::Browser() {
  // Each click opens another independent window; it closes with the main window.
  const auto web = LoadWebModule();
  if (web.module == nullptr) {
    notifier_.Failure("ブラウザのモジュールを読み込めないため、ブラウザを開けません。\n" +
                      web.path.toStdString() + "\n" + web.failure.toStdString());
    return;
  }
  web.module->create_browser(this, QString::fromStdString(session_.AppDir + kStartPageName))
      ->show();
}

void F_Corvane::AboutThis() {
  F_About about(this);
  modal_runner_(about);
}

void F_Corvane::Fine() {
  // A running job ends first; the window then closes, and the program with its last window.
  if (runner_->Busy()) {
    close();
    return;
  }
  QApplication::closeAllWindows();
  QCoreApplication::quit();
}

void F_Corvane::FillIdList() {
  FillList(id_, jobs::ListCaseIds(jobs::EnvironmentOf(session_), notifier_)
                    .value_or(std::vector<std::string>{}));
}

void F_Corvane::FillVersionList() {
  FillList(version_, jobs::ListCaseVersions(jobs::EnvironmentOf(session_), session_.ID, notifier_)
                         .value_or(std::vector<std::string>{}));
}

}  // namespace corvane::app
