#include "print/pdf_pages.h"

#include <QSaveFile>
#include <QString>
#include <filesystem>
#include <memory>

#include "print/pdf_printer.h"
#include "print/print_error.h"
#include "print/print_requirements.h"

namespace corvane::print {
namespace {

QString ToQt(const std::string& text) { return QString::fromStdString(text); }

// Opens and fills the temporary file of one PDF; it becomes the PDF only on commit.
std::unique_ptr<QSaveFile> Stage(const std::string& pdf_path, const QByteArray& pdf) {
  auto file = std::make_unique<QSaveFile>(ToQt(pdf_path));
  if (!file->open(QIODevice::WriteOnly) || file->write(pdf) != pdf.size()) {
    throw PrintError("PDFを書けません: " + file->errorString().toStdString(), pdf_path);
  }
  return file;
}

}  // namespace

std::string PdfPathOf(const std::string& page_path) {
  return std::filesystem::path(page_path).replace_extension(".pdf").string();
}

std::vector<std::string> PrintPdfsBeside(const std::vector<std::string>& page_paths) {
  RequirePrintFonts();
  RequirePrintEngine();
  std::vector<QByteArray> pdfs;
  {
    PdfPrinter printer;
    for (const auto& page : page_paths) pdfs.push_back(printer.Print(ToQt(page)));
  }
  std::vector<std::unique_ptr<QSaveFile>> staged;
  std::vector<std::string> pdf_paths;
  for (std::size_t i = 0; i < page_paths.size(); ++i) {
    pdf_paths.push_back(PdfPathOf(page_paths[i]));
    staged.push_back(Stage(pdf_paths.back(), pdfs[i]));
  }
  // Each rename replaces one file whole; a rename refused here leaves the earlier ones done.
  for (std::size_t i = 0; i < staged.size(); ++i) {
    if (!staged[i]->commit()) {
      throw PrintError("PDFを書けません: " + staged[i]->errorString().toStdString(), pdf_paths[i]);
    }
  }
  return pdf_paths;
}

}  // namespace corvane::print
