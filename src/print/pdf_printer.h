#pragma once

#include <QByteArray>
#include <QPageLayout>
#include <QString>
#include <memory>

class QWebEnginePage;
class QWebEngineProfile;

namespace corvane::print {

// Prints report pages into PDF bytes with the browser engine: the page file is loaded as it is,
// the print rules are applied in the engine, and the sheets come back as one PDF. One printer
// keeps its engine page for every page it prints, so the engine starts once. Needs a running
// QGuiApplication on this thread.
class PdfPrinter {
 public:
  PdfPrinter();
  ~PdfPrinter();

  // The PDF of the page file at `page_path`. Throws PrintError naming the page when the engine
  // cannot load or print it.
  QByteArray Print(const QString& page_path);

 private:
  void Load(const QString& page_path);
  void Prepare(QPageLayout::Orientation orientation);
  QByteArray PrintLoaded(QPageLayout::Orientation orientation);

  std::unique_ptr<QWebEngineProfile> profile_;
  std::unique_ptr<QWebEnginePage> page_;
  // Why the engine's page process ended, when it did; empty while it runs.
  QString ended_;
};

}  // namespace corvane::print
