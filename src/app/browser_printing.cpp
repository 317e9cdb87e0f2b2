/*
 * Prints a web view's page, or saves it as PDF, by blocking on the engine's asynchronous answers.
 * Every path first runs the print-preparation script for the page's orientation (Prepare), then
 * hands the page to the engine. Wait then spins the event loop until a callback sets a flag or the
 * time runs out. Print opens a preview whose repaints call PrintTo; SavePdf asks for a path and
 * calls WritePdf.
 */
#include "app/browser_printing.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

#include "print/print_rules.h"

namespace corvane::app {
namespace {

// One minute per wait; afterwards the result keeps its default, false or an empty PDF.
constexpr int kPrintTimeoutMs = 60000;

QPageLayout::Orientation OrientationOf(const QUrl& url) {
  // The orientation depends only on the file name of the shown page's URL.
  return print::SheetOrientation(url.fileName().toStdString());
}

// Runs the event loop until `done` or the time is up; the engine answers through it.
void Wait(const bool& done) {
  const QDeadlineTimer deadline(kPrintTimeoutMs);
  QTimer wake;
  // The 100 ms ticks make WaitForMoreEvents return at least that often, so the deadline is checked
  // even while the engine stays silent.
  wake.start(100);
  while (!done && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
}

}  // namespace

BrowserPrinting::BrowserPrinting(QWebEngineView* view, QWidget* dialog_parent)
    : QObject(view),
      view_(view),
      dialog_parent_(dialog_parent),
      preview_runner_([](QPrintPreviewDialog& dialog) { dialog.exec(); }),
      path_asker_([this](const QString& suggested) {
        return QFileDialog::getSaveFileName(dialog_parent_, "PDFとして保存", suggested,
                                            "PDF (*.pdf)");
      }) {}

QPageLayout::Orientation BrowserPrinting::Prepare() {
  const auto orientation = OrientationOf(view_->url());
  bool done = false;
  // Printing waits for the script to finish, so the print rules are in place before the page is
  // printed.
  view_->page()->runJavaScript(print::PrintPreparationScript(orientation),
                               QWebEngineScript::ApplicationWorld,
                               [&done](const QVariant&) { done = true; });
  Wait(done);
  return orientation;
}

bool BrowserPrinting::PrintTo(QPrinter& printer) {
  const auto orientation = Prepare();
  printer.setPageLayout(print::SheetLayout(orientation));
  bool done = false;
  bool ok = false;
  auto connection = connect(view_, &QWebEngineView::printFinished, this, [&](bool success) {
    done = true;
    ok = success;
  });
  view_->print(&printer);
  Wait(done);
  // Disconnected after the wait, so a later print does not reach this call's flags.
  disconnect(connection);
  return ok;
}

void BrowserPrinting::Print() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageLayout(print::SheetLayout(OrientationOf(view_->url())));
  QPrintPreviewDialog dialog(&printer, dialog_parent_);
  dialog.setWindowTitle("印刷プレビュー");
  connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
          [this](QPrinter* target) { PrintTo(*target); });
  preview_runner_(dialog);
}

QString BrowserPrinting::SuggestedPdfPath() const {
  const QFileInfo page(view_->url().toLocalFile());
  // A page with no local file name gets page.pdf. Otherwise the PDF goes next to the page, for
  // example /cases/a.b.htm becomes /cases/a.b.pdf.
  if (page.fileName().isEmpty()) return "page.pdf";
  return page.dir().filePath(page.completeBaseName() + ".pdf");
}

void BrowserPrinting::SavePdf() {
  const QString path = path_asker_(SuggestedPdfPath());
  if (path.isEmpty()) return;
  const QString cause = WritePdf(path);
  if (!cause.isEmpty()) {
    QMessageBox::warning(dialog_parent_, "PDFとして保存",
                         "PDFを保存できませんでした。\n" + path + "\n" + cause);
  }
}

QString BrowserPrinting::WritePdf(const QString& path) {
  const auto orientation = Prepare();
  bool done = false;
  QByteArray pdf;
  view_->page()->printToPdf(
      [&](const QByteArray& bytes) {
        pdf = bytes;
        done = true;
      },
      print::SheetLayout(orientation));
  Wait(done);
  // An empty result covers both an engine failure and a timed-out wait.
  if (pdf.isEmpty()) return "印刷エンジンがPDFを作れませんでした";
  // Written under a temporary name and renamed when whole.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size() || !file.commit()) {
    return file.errorString();
  }
  return {};
}

}  // namespace corvane::app
