#pragma once

// What the two first-paint programs share: once `window` has painted for the first time, print
// this process's CPU time (user + system, all threads) in seconds and end at once, so that
// nothing after the first paint is counted.

class QWidget;

namespace corvane::bench {

void ReportFirstPaint(QWidget& window);

}  // namespace corvane::bench
