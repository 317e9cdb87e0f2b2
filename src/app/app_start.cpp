#include "app/app_start.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>
#include <QWidget>
#include <QtGlobal>

#include "core/error.h"
#include "core/paths.h"

// Resources compiled into a static library register only when asked to, and the request
// must come from outside any namespace.
static void RegisterCorvaneResources() { Q_INIT_RESOURCE(corvane); }

namespace corvane::app {
namespace {

// Watches one window for its first paint, then hands `work` to the event loop and goes.
class FirstPaintWatch : public QObject {
 public:
  FirstPaintWatch(QWidget& window, std::function<void()> work)
      : QObject(&window), window_(window), work_(std::move(work)) {
    window.installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &window_ && event->type() == QEvent::Paint) {
      window_.removeEventFilter(this);
      QTimer::singleShot(0, &window_, std::move(work_));
      deleteLater();
    }
    return false;
  }

 private:
  QWidget& window_;
  std::function<void()> work_;
};

}  // namespace

std::optional<Session> StartSession(const std::string& program_dir, Notifier& notifier) {
  Session session;
  session.AppDir = program_dir;
  if (session.AppDir.empty() || session.AppDir.back() != '/') session.AppDir += '/';
  const auto settings_path = core::JoinPath(session.AppDir, kSettingsFileName);
  try {
    LoadSettings(session, settings_path);
  } catch (const Error& e) {
    notifier.Failure(std::string("設定ファイル ") + kSettingsFileName +
                     " を読めないため、Corvane を終了します。\n" + e.Describe());
    return std::nullopt;
  }
  return session;
}

QIcon ProgramIcon() {
  static const bool registered = (RegisterCorvaneResources(), true);
  (void)registered;
  return QIcon(":/corvane/corvane.png");
}

void UseProgramIcon() {
  if (QGuiApplication::windowIcon().isNull()) QGuiApplication::setWindowIcon(ProgramIcon());
}

void AfterFirstPaint(QWidget& window, std::function<void()> work) {
  new FirstPaintWatch(window, std::move(work));
}

void InstallJapaneseToolkitTexts() {
  // Lives as long as the application; without the translation files the texts stay English.
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (translator->load(QLocale(QLocale::Japanese), "qtbase", "_",
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(translator);
  }
}

}  // namespace corvane::app
