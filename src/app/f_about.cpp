/*
 * Builds the About dialog: a framed row holding the program icon and fixed text, above a default
 * OK button that accepts. The layout fixes the dialog to its size hint, and the dialog recentres
 * each time it is shown.
 */
#include "app/f_about.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/app_start.h"
#include "app/centre_on_screen.h"

namespace corvane::app {
namespace {

constexpr int kIconSize = 32;
// The contact line is set in with ideographic spaces.
constexpr const char* kAboutText =
    "Corvane Ver.2.00\n"
    "\n"
    "医薬品安全性情報の症例報告を取り込み、報告書様式を作成するツールです。\n"
    "\n"
    "　　お問い合わせ：Corvane 開発チーム";

QWidget* IconImage(QWidget* parent) {
  auto* image = new QLabel(parent);
  image->setObjectName("Image1");
  // ProgramIcon reads the compiled-in icon; this shows it at 32 by 32 pixels.
  image->setPixmap(ProgramIcon().pixmap(kIconSize, kIconSize));
  image->setAlignment(Qt::AlignTop);
  return image;
}

}  // namespace

F_About::F_About(QWidget* parent) : QDialog(parent) {
  setObjectName("F_About");
  setWindowTitle("Corvaneについて");
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

  auto* frame = new QFrame(this);
  frame->setObjectName("Frame1");
  frame->setFrameShape(QFrame::StyledPanel);
  auto* about = new QLabel(kAboutText, frame);
  about->setObjectName("About");
  // Plain text, so the version text is never read as markup.
  about->setTextFormat(Qt::PlainText);
  auto* frame_row = new QHBoxLayout(frame);
  frame_row->addWidget(IconImage(frame));
  frame_row->addWidget(about, 1);

  auto* ok = new QPushButton("OK", this);
  ok->setObjectName("OK");
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  auto* column = new QVBoxLayout(this);
  column->addWidget(frame);
  column->addWidget(ok, 0, Qt::AlignHCenter);
  // The dialog takes exactly the size its contents need and cannot be resized.
  column->setSizeConstraint(QLayout::SetFixedSize);
}

void F_About::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Centring runs after the base class has handled the show, on each showing.
  CentreOnScreen(*this);
}

}  // namespace corvane::app
