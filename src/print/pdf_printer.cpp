/*
 * Drives one QWebEnginePage through a load, a preparation script and printToPdf for each page.
 * Each engine call is asynchronous: its callback sets a local flag, and WaitFor runs the event
 * loop until the flag is set or a minute passes. A renderProcessTerminated handler records in
 * ended_ why the page process ended, and the steps check it so that this cause reaches the
 * PrintError.
 */
#include "print/pdf_printer.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>

#include "print/print_error.h"
#include "print/print_rules.h"

namespace corvane::print {
namespace {

// A local page loads and prints in well under a second; this only ends a hung engine.
constexpr int kStepTimeoutMs = 60000;

// Runs the event loop until `done` is set or the time is up; false on time-out.
bool WaitFor(const bool& done) {
  QEventLoop loop;
  QTimer timer;
  timer.setSingleShot(true);
  QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
  timer.start(kStepTimeoutMs);
  while (!done && timer.isActive()) loop.processEvents(QEventLoop::WaitForMoreEvents);
  // A flag set by the last event counts even when the time ran out just then.
  return done;
}

QString TerminationCause(QWebEnginePage::RenderProcessTerminationStatus status, int exit_code) {
  switch (status) {
    case QWebEnginePage::CrashedTerminationStatus:
      return QString("印刷エンジンの表示処理が異常終了しました（終了コード %1）").arg(exit_code);
    case QWebEnginePage::KilledTerminationStatus:
      return "印刷エンジンの表示処理が強制終了されました";
    default:
      return QString("印刷エンジンの表示処理が終了しました（終了コード %1）").arg(exit_code);
  }
}

}  // namespace

PdfPrinter::PdfPrinter()
    // A profile of its own with nothing on disk: printing leaves no cache or cookies behind.
    : profile_(std::make_unique<QWebEngineProfile>()),
      page_(std::make_unique<QWebEnginePage>(profile_.get())) {
  // Background colours and images of the sheets go into the PDF as well.
  page_->settings()->setAttribute(QWebEngineSettings::PrintElementBackgrounds, true);
  // Once set, ended_ stays set, and every later step of this printer throws with it.
  QObject::connect(page_.get(), &QWebEnginePage::renderProcessTerminated, page_.get(),
                   [this](QWebEnginePage::RenderProcessTerminationStatus status, int exit_code) {
                     ended_ = TerminationCause(status, exit_code);
                   });
}

PdfPrinter::~PdfPrinter() {
  // The page belongs to the profile's engine and goes first.
  page_.reset();
}

QByteArray PdfPrinter::Print(const QString& page_path) {
  // The orientation is chosen from the file name alone, before the page is loaded.
  const auto orientation = SheetOrientation(QFileInfo(page_path).fileName().toStdString());
  Load(page_path);
  Prepare(orientation);
  return PrintLoaded(orientation);
}

void PdfPrinter::Load(const QString& page_path) {
  if (!QFileInfo(page_path).isFile()) {
    throw PrintError("印刷するページがありません", page_path.toStdString());
  }
  bool done = false;
  bool ok = false;
  auto connection = QObject::connect(page_.get(), &QWebEnginePage::loadFinished,
                                     [&](bool success) { done = true, ok = success; });
  page_->load(QUrl::fromLocalFile(page_path));
  const bool finished = WaitFor(done);
  // The handler captures this frame's locals by reference, so it is disconnected before any return
  // or throw.
  QObject::disconnect(connection);
  // A dead page process is reported first, since it also leaves the load unfinished or failed.
  if (!ended_.isEmpty()) throw PrintError(ended_.toStdString(), page_path.toStdString());
  if (!finished) throw PrintError("印刷エンジンがページを読み終えません", page_path.toStdString());
  if (!ok) throw PrintError("印刷エンジンがページを読めません", page_path.toStdString());
}

void PdfPrinter::Prepare(QPageLayout::Orientation orientation) {
  bool done = false;
  // ApplicationWorld keeps the script apart from the page's own scripts.
  page_->runJavaScript(PrintPreparationScript(orientation), QWebEngineScript::ApplicationWorld,
                       [&](const QVariant&) { done = true; });
  if (!WaitFor(done) || !ended_.isEmpty()) {
    throw PrintError(ended_.isEmpty() ? "印刷の準備が終わりません" : ended_.toStdString(),
                     page_->url().toLocalFile().toStdString());
  }
}

QByteArray PdfPrinter::PrintLoaded(QPageLayout::Orientation orientation) {
  bool done = false;
  QByteArray pdf;
  page_->printToPdf(
      [&](const QByteArray& bytes) {
        pdf = bytes;
        done = true;
      },
      SheetLayout(orientation));
  const auto page_path = page_->url().toLocalFile().toStdString();
  if (!WaitFor(done)) throw PrintError("印刷エンジンがPDFを作り終えません", page_path);
  if (!ended_.isEmpty()) throw PrintError(ended_.toStdString(), page_path);
  if (pdf.isEmpty()) throw PrintError("印刷エンジンがPDFを作れませんでした", page_path);
  return pdf;
}

}  // namespace corvane::print
