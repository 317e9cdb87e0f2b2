// The controls of the main window, top to bottom in the order of the work: files, import, code
// filling, work folder and case key, forms, export and viewing; the reset and the exit apart at
// the foot. Labels sit beside their fields; extra width goes to the text boxes and extra
// height below the controls, so nothing drifts apart when the window grows.

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/app_start.h"
#include "app/button_guides.h"
#include "app/f_corvane.h"
#include "app/status_line.h"

namespace corvane::app {
namespace {

// Least widths of the boxes in pixels, so that paths and ids stay readable.
constexpr int kPathBoxWidth = 300;
constexpr int kIdBoxWidth = 160;
constexpr int kVersionBoxWidth = 60;
// Space between the steps of the work.
constexpr int kStepSpacing = 16;

enum Column { kLabelColumn, kFieldColumn, kButtonColumn, kColumns };

QLabel* Label(const char* text, QWidget* parent) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  return label;
}

QComboBox* CaseCombo(const char* name, const char* initial_text, int width, QWidget* parent) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(name);
  combo->setEditable(true);
  // The lists come from the database; what the user types is never added to them.
  combo->setInsertPolicy(QComboBox::NoInsert);
  // No completion from the list: a typed key that begins a stored one must stay as typed.
  combo->setCompleter(nullptr);
  combo->setEditText(QString::fromUtf8(initial_text));
  combo->setMinimumWidth(width);
  combo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  return combo;
}

QFrame* Rule(QWidget* parent) {
  auto* rule = new QFrame(parent);
  rule->setFrameShape(QFrame::HLine);
  rule->setFrameShadow(QFrame::Sunken);
  return rule;
}

}  // namespace

QPushButton* F_Corvane::AddButton(const char* name, const char* caption,
                                  void (F_Corvane::*handler)()) {
  auto* button = new QPushButton(QString::fromUtf8(caption), this);
  button->setObjectName(name);
  // Enter in a box never presses a button: every job starts only when asked for.
  button->setAutoDefault(false);
  button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  ApplyButtonGuide(*button);
  connect(button, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
  return button;
}

QRadioButton* F_Corvane::AddOption(QWidget* frame, const char* name, const char* caption,
                                   std::string Session::*field, const char* value) {
  // Created inside its frame: option buttons exclude each other within one parent.
  auto* option = new QRadioButton(QString::fromUtf8(caption), frame);
  option->setObjectName(name);
  option->setChecked(session_.*field == value);
  connect(option, &QRadioButton::toggled, this, [this, field, value](bool on) {
    if (on) session_.*field = value;
  });
  return option;
}

void F_Corvane::BuildControls() {
  setObjectName("F_Corvane");
  setWindowTitle("ICSR Main Menu");
  AfterFirstPaint(*this, [this] { setWindowIcon(ProgramIcon()); });

  auto* grid = new QGridLayout(this);
  grid->setColumnStretch(kFieldColumn, 1);
  int row = 0;
  grid->addLayout(BuildTitleRow(), row++, 0, 1, kColumns);
  AddFieldRow(grid, row++, "ICSR DTD File", BuildFileBox(target_file_, "TargetFile"),
              AddButton("SelectFile", "  Select\nICSR File", &F_Corvane::SelectFile));
  AddFieldRow(grid, row++, "J DTD File", BuildFileBox(target_file2_, "TargetFile2"),
              AddButton("SelectFile2", "   Select\nJ項目 File", &F_Corvane::SelectFile2));
  grid->addLayout(BuildJobRow(), row++, 0, 1, kColumns);
  AddFieldRow(grid, row++, "作業ﾃﾞｨﾚｸﾄﾘ", BuildFileBox(target_dir_, "TargetDir"), nullptr);
  grid->addWidget(Label("Safty Report ID", this), row, kLabelColumn, Qt::AlignRight);
  grid->addLayout(BuildCaseRow(), row++, kFieldColumn);
  grid->addLayout(BuildReportRow(), row++, 0, 1, kColumns);
  grid->addLayout(BuildBottomRow(), row++, 0, 1, kColumns);
  grid->setRowStretch(row++, 1);
  grid->addWidget(Rule(this), row++, 0, 1, kColumns);
  status_line_ = new StatusLine(this);
  grid->addWidget(status_line_, row++, 0, 1, kColumns);
}

void F_Corvane::AddFieldRow(QGridLayout* grid, int row, const char* label, QWidget* field,
                            QWidget* button) {
  auto* caption = Label(label, this);
  caption->setBuddy(field);
  grid->addWidget(caption, row, kLabelColumn, Qt::AlignRight);
  grid->addWidget(field, row, kFieldColumn);
  if (button != nullptr) grid->addWidget(button, row, kButtonColumn);
}

QLayout* F_Corvane::BuildTitleRow() {
  auto* title = new QLabel("Corvane", this);
  QFont font("Times New Roman");
  font.setStyleHint(QFont::Serif);
  font.setPointSize(24);
  title->setFont(font);
  auto* row = new QHBoxLayout;
  row->addWidget(title);
  row->addWidget(new QLabel("Ver 2.00", this), 0, Qt::AlignBottom);
  row->addStretch();
  return row;
}

QLineEdit* F_Corvane::BuildFileBox(QLineEdit*& box, const char* box_name) {
  box = new QLineEdit(this);
  box->setObjectName(box_name);
  box->setMinimumWidth(kPathBoxWidth);
  return box;
}

QLayout* F_Corvane::BuildJobRow() {
  auto* row = new QHBoxLayout;
  row->addWidget(AddButton("SafetyReportImport", "ICSR症例取込", &F_Corvane::SafetyReportImport));
  row->addWidget(AddButton("LogText", "Logの表示", &F_Corvane::LogText));
  row->addSpacing(kStepSpacing);
  row->addWidget(BuildPatternFrame());
  row->addWidget(AddButton("GetCode", "コード情報取得", &F_Corvane::GetCode));
  row->addStretch();
  return row;
}

QWidget* F_Corvane::BuildPatternFrame() {
  auto* frame = new QGroupBox("外部コード", this);
  frame->setObjectName("Frame1");
  auto* options = new QHBoxLayout(frame);
  options->addWidget(AddOption(frame, "Option1", "コード付与", &Session::OutputPattern, "1"));
  options->addWidget(AddOption(frame, "Option2", "コードなし", &Session::OutputPattern, "2"));
  return frame;
}

QLayout* F_Corvane::BuildCaseRow() {
  id_ = CaseCombo("ID", session_.ID.c_str(), kIdBoxWidth, this);
  version_ = CaseCombo("Version", session_.Version.c_str(), kVersionBoxWidth, this);
  id_->installEventFilter(this);
  version_->installEventFilter(this);
  auto* version_label = Label("Safty Report Version", this);
  version_label->setBuddy(version_);
  auto* row = new QHBoxLayout;
  row->addWidget(id_, 3);
  row->addSpacing(kStepSpacing);
  row->addWidget(version_label);
  row->addWidget(version_, 1);
  return row;
}

QLayout* F_Corvane::BuildReportRow() {
  auto* types = new QGroupBox("出力コード形態", this);
  types->setObjectName("Frame2");
  auto* options = new QVBoxLayout(types);
  options->addWidget(AddOption(types, "Option3", "無変換出力", &Session::OutPutType, "0"));
  options->addWidget(AddOption(types, "Option4", "コード変換出力", &Session::OutPutType, "1"));
  options->addWidget(AddOption(types, "Option5", "印刷用出力", &Session::OutPutType, "2"));
  // Above the button it steers, in the room the option groups leave; off by default, as
  // printing the PDFs adds about a second to the report.
  chk_pdf_ = new QCheckBox("PDFも出力", this);
  chk_pdf_->setObjectName("chkPdf");
  auto* report = new QVBoxLayout;
  report->addStretch();
  report->addWidget(chk_pdf_);
  report->addWidget(AddButton("OutPut_html", "別紙様式　出力", &F_Corvane::OutPut_html));
  auto* row = new QHBoxLayout;
  row->addWidget(types);
  row->addWidget(BuildFormatFrame());
  row->addLayout(report);
  row->addStretch();
  return row;
}

QWidget* F_Corvane::BuildFormatFrame() {
  auto* frame = new QGroupBox("出力フォーマット", this);
  frame->setObjectName("Frame3");
  auto* grid = new QGridLayout(frame);
  // Post-marketing forms above, clinical-trial forms below.
  grid->addWidget(AddOption(frame, "Option6", "市販後症例報告", &Session::OutPutFormat, "1"), 0, 0);
  grid->addWidget(AddOption(frame, "Option7", "市販後研究報告", &Session::OutPutFormat, "2"), 0, 1);
  grid->addWidget(AddOption(frame, "Option8", "市販後外国措置", &Session::OutPutFormat, "3"), 0, 2);
  grid->addWidget(AddOption(frame, "Option9", "治験症例報告", &Session::OutPutFormat, "4"), 1, 0);
  grid->addWidget(AddOption(frame, "Option10", "治験研究報告", &Session::OutPutFormat, "5"), 1, 1);
  grid->addWidget(AddOption(frame, "Option11", "治験外国措置", &Session::OutPutFormat, "6"), 1, 2);
  return frame;
}

QLayout* F_Corvane::BuildBottomRow() {
  auto* row = new QHBoxLayout;
  // The export's option stands before its button, as the other jobs' options do.
  auto* r3 = new QCheckBox("R3で出力", this);
  r3->setObjectName("chkR3");
  r3->setChecked(session_.ExportR3);
  connect(r3, &QCheckBox::toggled, this, [this](bool on) { session_.ExportR3 = on; });
  row->addWidget(r3);
  row->addWidget(AddButton("ICSR_Export", "ICSR症例出力", &F_Corvane::ICSR_Export));
  row->addSpacing(kStepSpacing);
  row->addWidget(AddButton("Browser", "Font Size Change", &F_Corvane::Browser));
  row->addWidget(AddButton("AboutThis", "Corvaneについて", &F_Corvane::AboutThis));
  row->addStretch();
  row->addWidget(AddButton("fine", "終了", &F_Corvane::Fine));
  // The one destructive job stands apart from the others, last in the row.
  row->addSpacing(kStepSpacing);
  row->addWidget(AddButton("reset", "リセット", &F_Corvane::Reset));
  return row;
}

void F_Corvane::ArrangeTabOrder() {
  // The order of the work; the reset last, so that no tab run ends on it by chance.
  const char* const order[] = {
      "TargetFile", "SelectFile", "TargetFile2", "SelectFile2", "SafetyReportImport",
      "LogText",    "Option1",    "Option2",     "GetCode",     "TargetDir",
      "ID",         "Version",    "Option3",     "Option4",     "Option5",
      "Option6",    "Option7",    "Option8",     "Option9",     "Option10",
      "Option11",   "chkPdf",     "OutPut_html", "chkR3",       "ICSR_Export",
      "Browser",    "AboutThis",  "fine",        "reset"};
  QWidget* previous = nullptr;
  for (const char* name : order) {
    auto* widget = findChild<QWidget*>(name);
    if (previous != nullptr && widget != nullptr) setTabOrder(previous, widget);
    if (widget != nullptr) previous = widget;
  }
}

}  // namespace corvane::app
