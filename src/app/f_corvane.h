#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/notifier.h"
#include "core/session.h"
#include "jobs/job.h"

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
// output options, and one button per job. Its fields live in a Session that every job takes its
// inputs from when it starts; the visible boxes and the Session are kept in step both ways. Jobs
// run one at a time off the window's thread, so the window keeps answering meanwhile.
class F_Corvane : public QWidget {
  Q_OBJECT

 public:
  // How the modal windows (log viewer, About, the reset question) are shown; tests replace it
  // so that nothing waits for a user.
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
  // A job's work off the window's thread, on inputs taken from the fields when it starts; true
  // when it did its work.
  using Job = std::function<bool(Notifier& notifier, const jobs::ProgressSink& progress)>;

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
  // Starts a job unless one is running, turning anything it throws into one message; `step`
  // says what it does until it tells more itself. `after` runs on the window's thread when the
  // job has ended, and the status line says how the job named `what` ended.
  void RunJob(const char* what, const QString& step, Job job, std::function<void()> after = {});
  QString CaseKeyText() const;
  void JobEnded(const QString& what, bool ok, const std::string& failure);
  void ShowCaseKeyFound(const CaseKey& key);
  void ClearAfterReset();
  void EnableJobButtons(bool enabled);
  void ConnectJobProgress();
  bool ConfirmReset();

  Session session_;
  Notifier& notifier_;
  FileChooser& chooser_;
  ModalRunner modal_runner_;
  std::string dialog_folder_;
  JobRunner* runner_ = nullptr;
  bool close_pending_ = false;

  QLineEdit* target_file_ = nullptr;
  QLineEdit* target_file2_ = nullptr;
  QLineEdit* target_dir_ = nullptr;
  QComboBox* id_ = nullptr;
  QComboBox* version_ = nullptr;
  StatusLine* status_line_ = nullptr;
};

}  // namespace corvane::app
