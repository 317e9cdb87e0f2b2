#pragma once

// What printing needs before the engine starts. The engine ends the whole program when it
// cannot start, so the known causes are checked first and reported as PrintError instead.

namespace corvane::print {

// Throws when none of the print fonts is installed: without a Japanese font every Japanese
// glyph of the sheets would print as a box.
void RequirePrintFonts();

// Throws when the engine's page process is missing, or when the program runs as root with the
// engine's sandbox on, which the engine refuses.
void RequirePrintEngine();

}  // namespace corvane::print
