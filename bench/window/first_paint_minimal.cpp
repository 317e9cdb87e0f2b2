// The floor of the window's start: a Qt Widgets program that shows one empty window.
#include <QApplication>
#include <QWidget>

#include "first_paint.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.resize(480, 360);
  corvane::bench::ReportFirstPaint(window);
  window.show();
  return app.exec();
}
