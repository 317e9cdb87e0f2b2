// The controls of the main window, laid out top to bottom in the order users know; layouts
// rather than fixed positions keep it usable with Japanese fonts and high-DPI screens.

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/app_start.h"
#include "app/f_corvane.h"

namespace corvane::app {
namespace {

// Reference sizes of the boxes in pixels, so that paths and ids stay readable.
constexpr int kPathBoxWidth = 300;
constexpr int kIdBoxWidth = 190;
constexpr int kVersionBoxWidth = 80;

QLabel* Label(const char* text, QWidget* parent) {
  return new QLabel(QString::fromUtf8(text), parent);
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
  return combo;
}

}  // namespace

QPushButton* F_Corvane::AddButton(const char* name, const char* caption,
                                  void (F_Corvane::*handler)()) {
  auto* button = new QPushButton(QString::fromUtf8(caption), this);
  button->setObjectName(name);
  button->setAutoDefault(false);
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
  setWindowIcon(ProgramIcon());

  auto* grid = new QGridLayout(this);
  grid->setColumnStretch(0, 1);
  grid->addLayout(BuildTitleRow(), 0, 0);
  grid->addWidget(AddButton("reset", "リセット", &F_Corvane::Reset), 0, 1);
  grid->addLayout(BuildFileRow("ICSR DTD File", target_file_, "TargetFile"), 1, 0);
  grid->addWidget(AddButton("SelectFile", "  Select\nICSR File", &F_Corvane::SelectFile), 1, 1);
  grid->addLayout(BuildFileRow("J DTD File", target_file2_, "TargetFile2"), 2, 0);
  grid->addWidget(AddButton("SelectFile2", "   Select\nJ項目 File", &F_Corvane::SelectFile2), 2, 1);
  grid->addLayout(BuildJobRow(), 3, 0);
  grid->addWidget(BuildPatternFrame(), 3, 1);
  grid->addLayout(BuildFileRow("作業ﾃﾞｨﾚｸﾄﾘ", target_dir_, "TargetDir"), 4, 0);
  grid->addLayout(BuildCaseRow(), 5, 0);
  grid->addWidget(AddButton("fine", "終了", &F_Corvane::Fine), 5, 1, Qt::AlignBottom);
  grid->addLayout(BuildReportRow(), 6, 0, 1, 2);
  grid->addWidget(BuildFormatFrame(), 7, 0, 1, 2);
  grid->addLayout(BuildBottomRow(), 8, 0, 1, 2);
}

QLayout* F_Corvane::BuildTitleRow() {
  auto* title = Label("Corvane", this);
  QFont font("Times New Roman");
  font.setStyleHint(QFont::Serif);
  font.setPointSize(24);
  title->setFont(font);
  auto* row = new QHBoxLayout;
  row->addWidget(title);
  row->addWidget(Label("Ver 2.00", this), 0, Qt::AlignBottom);
  row->addStretch();
  return row;
}

QLayout* F_Corvane::BuildFileRow(const char* label, QLineEdit*& box, const char* box_name) {
  box = new QLineEdit(this);
  box->setObjectName(box_name);
  box->setMinimumWidth(kPathBoxWidth);
  auto* column = new QVBoxLayout;
  column->setSpacing(2);
  auto* caption = Label(label, this);
  caption->setBuddy(box);
  column->addWidget(caption);
  column->addWidget(box);
  return column;
}

QLayout* F_Corvane::BuildJobRow() {
  auto* row = new QHBoxLayout;
  row->addWidget(AddButton("SafetyReportImport", "ICSR症例取込", &F_Corvane::SafetyReportImport));
  row->addWidget(AddButton("LogText", "Logの表示", &F_Corvane::LogText));
  row->addWidget(AddButton("GetCode", "コード情報取得", &F_Corvane::GetCode));
  return row;
}

QWidget* F_Corvane::BuildPatternFrame() {
  auto* frame = new QGroupBox("外部コード", this);
  frame->setObjectName("Frame1");
  auto* column = new QVBoxLayout(frame);
  column->addWidget(AddOption(frame, "Option1", "コード付与", &Session::OutputPattern, "1"));
  column->addWidget(AddOption(frame, "Option2", "コードなし", &Session::OutputPattern, "2"));
  return frame;
}

QLayout* F_Corvane::BuildCaseRow() {
  id_ = CaseCombo("ID", session_.ID.c_str(), kIdBoxWidth, this);
  version_ = CaseCombo("Version", session_.Version.c_str(), kVersionBoxWidth, this);
  id_->installEventFilter(this);
  version_->installEventFilter(this);
  auto* grid = new QGridLayout;
  grid->setVerticalSpacing(2);
  grid->addWidget(Label("Safty Report ID", this), 0, 0);
  grid->addWidget(Label("Safty Report Version", this), 0, 1);
  grid->addWidget(id_, 1, 0);
  grid->addWidget(version_, 1, 1);
  grid->setColumnStretch(0, 3);
  grid->setColumnStretch(1, 1);
  return grid;
}

QLayout* F_Corvane::BuildReportRow() {
  auto* frame = new QGroupBox("出力コード形態", this);
  frame->setObjectName("Frame2");
  auto* options = new QHBoxLayout(frame);
  options->addWidget(AddOption(frame, "Option3", "無変換出力", &Session::OutPutType, "0"));
  options->addWidget(AddOption(frame, "Option4", "コード変換出力", &Session::OutPutType, "1"));
  options->addWidget(AddOption(frame, "Option5", "印刷用出力", &Session::OutPutType, "2"));
  auto* row = new QHBoxLayout;
  row->addWidget(AddButton("OutPut_html", "別紙様式　出力", &F_Corvane::OutPut_html), 0,
                 Qt::AlignBottom);
  row->addWidget(frame, 1);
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
  row->addWidget(AddButton("Browser", "Font Size Change", &F_Corvane::Browser));
  row->addWidget(AddButton("ICSR_Export", "ICSR症例出力", &F_Corvane::ICSR_Export));
  auto* r3 = new QCheckBox("R3で出力", this);
  r3->setObjectName("chkR3");
  r3->setChecked(session_.ExportR3);
  connect(r3, &QCheckBox::toggled, this, [this](bool on) { session_.ExportR3 = on; });
  row->addWidget(r3);
  row->addStretch();
  row->addWidget(AddButton("AboutThis", "Corvaneについて", &F_Corvane::AboutThis));
  return row;
}

}  // namespace corvane::app
