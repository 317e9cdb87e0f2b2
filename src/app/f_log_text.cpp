#include "app/f_log_text.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

#include "app/centre_on_screen.h"
#include "core/error.h"
#include "jobs/failure_text.h"
#include "jobs/log_file.h"

namespace corvane::app {
namespace {

constexpr const char* kNotFoundText = "Not find file!\r\n";
constexpr const char* kFileNotFound = "目的とするファイルが見つかりません！";
constexpr int kTextWidth = 457;
constexpr int kTextHeight = 205;

// The box holds lines; the log and Text() use CR LF.
QString ToBoxText(const std::string& text) {
  return QString::fromStdString(text).replace("\r\n", "\n");
}

// The raw text keeps characters that the plain-text view would change (a no-break space).
std::string FromBoxText(QString text) {
  return text.replace(QChar::ParagraphSeparator, '\n').replace("\n", "\r\n").toStdString();
}

}  // namespace

F_LogText::F_LogText(std::string log_path, Notifier& notifier, QWidget* parent)
    : QDialog(parent), log_path_(std::move(log_path)), notifier_(notifier) {
  BuildControls();
  Load();
}

void F_LogText::BuildControls() {
  setObjectName("F_LogText");
  setWindowTitle("Logtext");
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  text1_ = new QPlainTextEdit(this);
  text1_->setObjectName("Text1");
  text1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  text1_->setMinimumSize(kTextWidth, kTextHeight);
  text1_->setPlainText(ToBoxText(kNotFoundText));

  auto* save = new QPushButton("更　新", this);
  save->setObjectName("Command2");
  save->setAutoDefault(false);
  connect(save, &QPushButton::clicked, this, &F_LogText::Save);
  auto* close = new QPushButton("終 了", this);
  close->setObjectName("Command1");
  close->setAutoDefault(false);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(save);
  buttons->addStretch();
  buttons->addWidget(close);
  buttons->addStretch();
  auto* column = new QVBoxLayout(this);
  column->addWidget(text1_);
  column->addLayout(buttons);
  column->setSizeConstraint(QLayout::SetFixedSize);
}

std::string F_LogText::Text() const { return FromBoxText(text1_->document()->toRawText()); }

void F_LogText::Load() {
  try {
    text1_->setPlainText(ToBoxText(jobs::ReadImportLog(log_path_)));
  } catch (const std::exception& failure) {
    const Error error = jobs::AsError(failure);
    if (error.code() == error_code::kFileNotFound) notifier_.Failure(kFileNotFound);
    notifier_.Failure(jobs::CauseText(error));
    text1_->setPlainText(ToBoxText(kNotFoundText));
  }
}

void F_LogText::Save() {
  // The log is written anew: the box's text and one line end. A log that cannot be written is
  // reported and the window stays open, rather than ending the program.
  try {
    jobs::SaveImportLog(log_path_, Text() + "\r\n");
  } catch (const std::exception& failure) {
    notifier_.Failure(jobs::CauseText(jobs::AsError(failure)));
  }
}

void F_LogText::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  CentreOnScreen(*this);
}

}  // namespace corvane::app
