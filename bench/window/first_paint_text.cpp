// The floor of a window with Japanese text: the title in the main window's serif font, one
// label and one line edit in the toolkit's default font. Its first text loads the font
// configuration and the fonts that every window showing Japanese pays for, which the empty
// minimal window never does: the fallback fonts are looked up once for each script, so the
// label holds kanji, katakana and hiragana as Japanese sentences do, and the title's font is
// one more font to find and load.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

#include "first_paint.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  auto* column = new QVBoxLayout(&window);
  auto* title = new QLabel("Corvane");
  QFont font("Times New Roman");
  font.setStyleHint(QFont::Serif);
  font.setPointSize(24);
  title->setFont(font);
  column->addWidget(title);
  column->addWidget(new QLabel("出力コードの形態"));
  column->addWidget(new QLineEdit("JP-XXXXX-20031027"));
  window.resize(480, 360);
  corvane::bench::ReportFirstPaint(window);
  window.show();
  return app.exec();
}
