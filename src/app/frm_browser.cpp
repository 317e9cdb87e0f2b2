#include "app/frm_browser.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineView>
#include <algorithm>

#include "app/window_place.h"

namespace corvane::app {
namespace {

const QString kSeparator(26, '-');
// Public sites of the regulator and of drug-information services.
const QStringList kPresetAddresses = {
    kSeparator,
    "https://www.mhlw.go.jp/",
    "https://www.pmda.go.jp/",
    kSeparator,
    "https://www.pmda.go.jp/PmdaSearch/iyakuSearch/",
    "https://www.japic.or.jp/",
    "https://www.jmo.pmrj.jp/",
};
constexpr const char* kBusyCaption = "作業中...";
constexpr int kBusyPollMs = 5;
constexpr double kZoomStep = 1.1;
constexpr const char* kPlaceKey = "browser";
// The reference placement and a size that leaves room for a page.
constexpr int kLeft = 204;
constexpr int kTop = 223;
constexpr int kWidth = 800;
constexpr int kHeight = 560;

bool IsEnter(const QEvent& event) {
  if (event.type() != QEvent::KeyPress) return false;
  const auto key = static_cast<const QKeyEvent&>(event).key();
  return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

frmBrowser::frmBrowser(QWidget* parent) : QWidget(parent, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  BuildControls();
  PlaceWindow(*this, kPlaceKey, QRect(kLeft, kTop, kWidth, kHeight));
}

void frmBrowser::BuildControls() {
  setObjectName("frmBrowser");
  pic_address_ = new QWidget(this);
  pic_address_->setObjectName("picAddress");
  lbl_address_ = new QLabel("ｱﾄﾞﾚｽ(&A):", pic_address_);
  lbl_address_->setObjectName("lblAddress");
  cbo_address_ = new QComboBox(pic_address_);
  cbo_address_->setObjectName("cboAddress");
  cbo_address_->setEditable(true);
  // The history is the window's own; the box never adds what is typed.
  cbo_address_->setInsertPolicy(QComboBox::NoInsert);
  // No completion from the list: Enter opens the address as typed, also when a listed one
  // begins with it.
  cbo_address_->setCompleter(nullptr);
  cbo_address_->addItems(kPresetAddresses);
  cbo_address_->setCurrentIndex(-1);
  cbo_address_->setEditText("Combo1");
  lbl_address_->setBuddy(cbo_address_);
  auto* address_column = new QVBoxLayout(pic_address_);
  address_column->setContentsMargins(3, 3, 3, 0);
  address_column->setSpacing(1);
  address_column->addWidget(lbl_address_);
  address_column->addWidget(cbo_address_);

  brw_web_browser_ = new QWebEngineView(this);
  brw_web_browser_->setObjectName("brwWebBrowser");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(3, 0, 3, 3);
  column->addWidget(pic_address_);
  column->addWidget(brw_web_browser_, 1);

  tim_timer_ = new QTimer(this);
  tim_timer_->setObjectName("timTimer");
  tim_timer_->setInterval(kBusyPollMs);
  connect(tim_timer_, &QTimer::timeout, this, &frmBrowser::ShowBusyCaption);
  connect(cbo_address_, &QComboBox::activated, this, &frmBrowser::ChooseAddress);
  cbo_address_->installEventFilter(this);
  cbo_address_->lineEdit()->installEventFilter(this);
  connect(brw_web_browser_, &QWebEngineView::loadStarted, this, [this] { busy_ = true; });
  connect(brw_web_browser_, &QWebEngineView::loadFinished, this, &frmBrowser::LoadFinished);
  AddZoomKeys();
}

void frmBrowser::AddZoomKeys() {
  // The button that opens this window promises a change of the font size.
  auto zoom = [this](double factor) {
    const double zoom_factor = factor * brw_web_browser_->zoomFactor();
    brw_web_browser_->setZoomFactor(factor == 0 ? 1.0 : std::clamp(zoom_factor, 0.25, 5.0));
  };
  for (const auto& keys : {QKeySequence(QKeySequence::ZoomIn), QKeySequence("Ctrl+=")}) {
    new QShortcut(keys, this, [zoom] { zoom(kZoomStep); });
  }
  new QShortcut(QKeySequence::ZoomOut, this, [zoom] { zoom(1 / kZoomStep); });
  new QShortcut(QKeySequence("Ctrl+0"), this, [zoom] { zoom(0); });
}

QStringList frmBrowser::Addresses() const {
  QStringList addresses;
  for (int i = 0; i < cbo_address_->count(); ++i) addresses << cbo_address_->itemText(i);
  return addresses;
}

void frmBrowser::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!started_) {
    started_ = true;
    Start();
  }
}

void frmBrowser::Start() {
  if (StartingAddress.isEmpty()) return;
  cbo_address_->addItem(StartingAddress);
  cbo_address_->setEditText(StartingAddress);
  tim_timer_->start();
  Navigate(StartingAddress);
}

void frmBrowser::closeEvent(QCloseEvent* event) {
  RememberPlace(*this, kPlaceKey);
  QWidget::closeEvent(event);
}

bool frmBrowser::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == cbo_address_ || watched == cbo_address_->lineEdit()) && IsEnter(*event)) {
    ChooseAddress();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void frmBrowser::ChooseAddress() {
  if (suppress_navigation_) return;
  tim_timer_->start();
  Navigate(cbo_address_->currentText());
}

void frmBrowser::Navigate(const QString& address) {
  // Busy from the request on, so the caption never shows the old page's title meanwhile.
  busy_ = true;
  emit NavigationStarted(address);
  brw_web_browser_->load(QUrl::fromUserInput(address));
}

void frmBrowser::ShowBusyCaption() {
  if (busy_) {
    setWindowTitle(kBusyCaption);
    return;
  }
  tim_timer_->stop();
  setWindowTitle(brw_web_browser_->title());
}

void frmBrowser::LoadFinished() {
  busy_ = false;
  // A local page is listed by its path, as the start page was given, so it is listed once.
  NavigateComplete(brw_web_browser_->url().toDisplayString(QUrl::PreferLocalFile));
  setWindowTitle(brw_web_browser_->title());
}

void frmBrowser::NavigateComplete(const QString& location) {
  setWindowTitle(brw_web_browser_->title());
  suppress_navigation_ = true;
  for (int i = 0; i < cbo_address_->count(); ++i) {
    if (cbo_address_->itemText(i) == location) {
      cbo_address_->removeItem(i);
      break;
    }
  }
  cbo_address_->insertItem(0, location);
  cbo_address_->setCurrentIndex(0);
  suppress_navigation_ = false;
}

}  // namespace corvane::app
