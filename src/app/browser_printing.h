#pragma once

#include <QObject>
#include <QPageLayout>
#include <QString>
#include <functional>

class QPrinter;
class QPrintPreviewDialog;
class QWebEngineView;
class QWidget;

namespace corvane::app {

// Printing and saving as PDF for the browser window: A4, the case sheets landscape, table rows
// kept whole and table heads repeated, as the command line prints them. The page on screen is
// left as it is; the print rules apply to printing only.
class BrowserPrinting : public QObject {
  Q_OBJECT

 public:
  // How the preview dialog and the save dialog are shown; tests replace them.
  using PreviewRunner = std::function<void(QPrintPreviewDialog&)>;
  using PathAsker = std::function<QString(const QString& suggested)>;

  BrowserPrinting(QWebEngineView* view, QWidget* dialog_parent);

  void SetPreviewRunner(PreviewRunner runner) { preview_runner_ = std::move(runner); }
  void SetPathAsker(PathAsker asker) { path_asker_ = std::move(asker); }

  // The print dialog with its preview, for the page shown.
  void Print();
  // Asks for a file name and saves the page shown as a PDF there.
  void SavePdf();

  // Prints the page shown on `printer`, after setting its paper; false when the engine failed.
  bool PrintTo(QPrinter& printer);
  // Writes the PDF of the page shown to `path` (whole or not at all); returns the cause of a
  // failure, or an empty text.
  QString WritePdf(const QString& path);

 private:
  // The print rules for the page shown; returns its paper orientation.
  QPageLayout::Orientation Prepare();
  QString SuggestedPdfPath() const;

  QWebEngineView* view_;
  QWidget* dialog_parent_;
  PreviewRunner preview_runner_;
  PathAsker path_asker_;
};

}  // namespace corvane::app
