#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/notifier.h"
#include "core/session.h"

class QComboBox;
class QDialog;
class QGridLayout;
class QLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace corvane::app {

class FileChooser;
class JobRunner;
class StatusLine;

// The main window "ICSR Main Menu": the chosen files, the work folder, the case key and the
// output options, and one button per job. Its fields live in a Session that every job reads;
// the visible boxes and the Session are kept in step both ways.
class F_Corvane : public QWidget {
  Q_OBJECT

 public:
  // How the modal viewers (log viewer, About) are shown; tests replace it so that nothing
  // waits for a user.
  using ModalRunner = std::function<void(QDialog&)>;

  F_Corvane(Session session, Notifier& notifier, FileChooser& chooser, QWidget* parent = nullptr);

  const Session& session() const { return session_; }
  void SetModalRunner(ModalRunner runner) { modal_runner_ = std::move(runner); }

  // The boxes show the Session's fields (after a job changed them).
  void ShowFields();
  // True while a job runs; the job buttons are then disabled.
  bool JobRunning() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // A job's work on its own copy of the Session, off the window's thread.
  using Job = std::function<void(Session& session, Notifier& notifier)>;

  void BuildControls();
  void AddFieldRow(QGridLayout* grid, int row, const char* label, QWidget* field, QWidget* button);
  QLayout* BuildTitleRow();
  QLineEdit* BuildFileBox(QLineEdit*& box, const char* box_name);
  QLayout* BuildJobRow();
  QWidget* BuildPatternFrame();
  QLayout* BuildCaseRow();
  QLayout* BuildReportRow();
  QWidget* BuildFormatFrame();
  QLayout* BuildBottomRow();
  QPushButton* AddButton(const char* name, const char* caption, void (F_Corvane::*handler)());
  QRadioButton* AddOption(QWidget* frame, const char* name, const char* caption,
                          std::string Session::*field, const char* value);
  void ArrangeTabOrder();
  void ConnectFields();
  void ShowCaseKey();
  // Where a file dialog starts: the folder of the file chosen last, in this run or an earlier
  // one; the program folder the first time.
  std::string DialogFolder() const;
  void RememberDialogFolder(const std::string& folder);

  void SelectFile();
  void SelectFile2();
  void SafetyReportImport();
  void LogText();
  void GetCode();
  void OutPut_html();
  void ICSR_Export();
  void Browser();
  void AboutThis();
  void Reset();
  void Fine();

  void FillIdList();
  void FillVersionList();
  // Refills a case list from the database; a failure leaves it empty and is reported, with
  // the settings hint first when asked for and the database cannot be opened.
  void FillCaseList(QComboBox* box, const std::function<std::vector<std::string>()>& list,
                    bool name_missing_database);
  // Starts a job on a copy of the Session unless one is running, turning anything it throws
  // into one message. The window takes the fields the job changed, and the status line says
  // how the job named `what` ended.
  // `step` says what the job is doing until it tells more itself.
  void RunJob(const char* what, const QString& step, Job job);
  QString CaseKeyText() const;
  void JobEnded(const QString& what);
  // Takes into the window the fields that the running job has changed so far.
  void TakeJobChanges();
  void EnableJobButtons(bool enabled);
  void ConnectJobProgress();
  bool ConfirmReset();

  Session session_;
  Notifier& notifier_;
  FileChooser& chooser_;
  ModalRunner modal_runner_;
  std::string dialog_folder_;
  JobRunner* runner_ = nullptr;
  // The running job's Session as it started and as the job has it; shared with its thread.
  std::shared_ptr<const Session> job_start_;
  std::shared_ptr<Session> job_session_;
  std::shared_ptr<std::string> job_failure_;
  bool close_pending_ = false;

  QLineEdit* target_file_ = nullptr;
  QLineEdit* target_file2_ = nullptr;
  QLineEdit* target_dir_ = nullptr;
  QComboBox* id_ = nullptr;
  QComboBox* version_ = nullptr;
  StatusLine* status_line_ = nullptr;
};

}  // namespace corvane::app
