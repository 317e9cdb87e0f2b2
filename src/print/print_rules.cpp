#include "print/print_rules.h"

#include <QMarginsF>
#include <QPageSize>
#include <QStringList>
#include <filesystem>

namespace corvane::print {
namespace {

// Clear of the 4 to 5 mm that office laser and inkjet printers cannot reach, with room to spare.
constexpr double kMarginMm = 10.0;

// Paper, fonts and the rules that keep a table row on one sheet. The zoom (about 10 point text)
// keeps the narrow code cells of a case sheet on one line and a usual case on one sheet.
constexpr const char* kStyleSheet = R"css(
@page { size: A4 %1; }
html { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
body { font-family: %2, sans-serif; zoom: %3; margin: 0; }
tr { break-inside: avoid; page-break-inside: avoid; }
thead { display: table-header-group; }
)css";

// A titled table starts with a grey title row; its heads are that row, the row of column heads
// beneath it and any row their ROWSPAN reaches into. A table of heads alone is left alone.
constexpr const char* kScript = R"js(
(function () {
  var style = document.createElement('style');
  style.media = 'print';
  style.textContent = %1;
  (document.head || document.documentElement).appendChild(style);
  var tables = document.getElementsByTagName('table');
  for (var t = 0; t < tables.length; ++t) {
    var table = tables[t];
    var rows = Array.prototype.slice.call(table.rows);
    if (rows.length < 2 || table.tHead) continue;
    if ((rows[0].getAttribute('bgcolor') || '').toUpperCase().indexOf('D3D3D3') < 0) continue;
    var end = 2;
    for (var i = 1; i < end && i < rows.length; ++i) {
      for (var c = 0; c < rows[i].cells.length; ++c) {
        end = Math.max(end, i + rows[i].cells[c].rowSpan);
      }
    }
    if (end >= rows.length) continue;
    var head = table.createTHead();
    for (var r = 0; r < end; ++r) head.appendChild(rows[r]);
  }
  return true;
})();
)js";

QString Quoted(const QString& text) {
  QString quoted = text;
  quoted.replace('\\', "\\\\").replace('\'', "\\'").replace('\n', "\\n");
  return '\'' + quoted + '\'';
}

QString FontList() {
  QStringList families;
  for (const char* family : kPrintFonts) families << QString("\"%1\"").arg(family);
  return families.join(", ");
}

}  // namespace

QPageLayout::Orientation SheetOrientation(const std::string& page_file_name) {
  const auto stem = std::filesystem::path(page_file_name).stem().string();
  const bool case_sheet = stem.starts_with("様式2-") || stem.starts_with("治験様式2-");
  return case_sheet ? QPageLayout::Landscape : QPageLayout::Portrait;
}

QPageLayout SheetLayout(QPageLayout::Orientation orientation) {
  return QPageLayout(QPageSize(QPageSize::A4), orientation,
                     QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                     QPageLayout::Millimeter);
}

QString PrintPreparationScript(QPageLayout::Orientation orientation) {
  const bool landscape = orientation == QPageLayout::Landscape;
  const QString style = QString(kStyleSheet)
                            .arg(landscape ? "landscape" : "portrait")
                            .arg(FontList())
                            .arg(landscape ? "0.8" : "0.9");
  return QString(kScript).arg(Quoted(style));
}

}  // namespace corvane::print
