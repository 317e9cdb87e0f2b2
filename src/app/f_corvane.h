#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "core/notifier.h"
#include "core/session.h"

class QComboBox;
class QDialog;
class QLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace corvane::app {

class FileChooser;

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

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  class FieldsNotifier;

  void BuildControls();
  QLayout* BuildTitleRow();
  QLayout* BuildFileRow(const char* label, QLineEdit*& box, const char* box_name);
  QLayout* BuildJobRow();
  QWidget* BuildPatternFrame();
  QLayout* BuildCaseRow();
  QLayout* BuildReportRow();
  QWidget* BuildFormatFrame();
  QLayout* BuildBottomRow();
  QPushButton* AddButton(const char* name, const char* caption, void (F_Corvane::*handler)());
  QRadioButton* AddOption(QWidget* frame, const char* name, const char* caption,
                          std::string Session::*field, const char* value);
  void ConnectFields();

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
  // Runs a job on the Session, turning anything it throws into one message; the window shows
  // the Session's fields afterwards.
  void RunJob(const std::function<void()>& job);

  Session session_;
  Notifier& notifier_;
  FileChooser& chooser_;
  ModalRunner modal_runner_;

  QLineEdit* target_file_ = nullptr;
  QLineEdit* target_file2_ = nullptr;
  QLineEdit* target_dir_ = nullptr;
  QComboBox* id_ = nullptr;
  QComboBox* version_ = nullptr;
};

}  // namespace corvane::app
