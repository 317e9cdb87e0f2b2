// The floor of a window with Japanese text: one label and one line edit, in the toolkit's default
// font. Its first text loads the font configuration and the fonts that every window showing
// Japanese pays for, which the empty minimal window never does.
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
  column->addWidget(new QLabel("出力コード形態"));
  column->addWidget(new QLineEdit("JP-XXXXX-20031027"));
  window.resize(480, 360);
  corvane::bench::ReportFirstPaint(window);
  window.show();
  return app.exec();
}
