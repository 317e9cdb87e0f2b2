#pragma once

namespace corvane::print {

// Throws PrintError when none of the print fonts is installed: without a Japanese font every
// Japanese glyph of the sheets would print as a box.
void RequirePrintFonts();

}  // namespace corvane::print
