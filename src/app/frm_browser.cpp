/*
 * Builds a browser window: an editable address list above a web view, with back, forward, reload,
 * copy, print and PDF actions on keys, buttons and a context menu, plus zoom keys. Navigations the
 * window starts go through Navigate, which marks the window busy and emits NavigationStarted. A 5
 * ms timer then shows a busy caption until LoadFinished clears busy_ and NavigateComplete moves
 * the loaded location to the top of the list. The starting address is read on the first show, so
 * the opener sets StartingAddress before showing the window; the place is read at construction and
 * stored on close.
 */
#include "app/frm_browser.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEngineView>
#include <algorithm>

#include "app/browser_printing.h"
#include "app/web_module.h"
#include "app/window_place.h"

namespace corvane::app {
namespace {

// A row of 26 dashes placed between the groups of the preset list.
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
// The window title while a page loads.
constexpr const char* kBusyCaption = "作業中...";
// Interval of the timer that keeps the caption in step with busy_.
constexpr int kBusyPollMs = 5;
// Each zoom key multiplies the factor by this, or divides by it: 1.0 becomes 1.1, then 1.21.
constexpr double kZoomStep = 1.1;
// The settings group under which the place is stored, as "browser/geometry".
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

// Qt::Window makes it a top-level window even with a parent. PlaceWindow runs after the controls
// exist, because it uses the minimum size hint that they give.
frmBrowser::frmBrowser(QWidget* parent) : QWidget(parent, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  BuildControls();
  PlaceWindow(*this, kPlaceKey, QRect(kLeft, kTop, kWidth, kHeight));
}

void frmBrowser::BuildControls() {
  setObjectName(kBrowserWindowName);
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
  // The presets follow with no current entry.
  cbo_address_->addItems(kPresetAddresses);
  cbo_address_->setCurrentIndex(-1);
  cbo_address_->setEditText("Combo1");
  // The &A mnemonic of the label moves focus to the box.
  lbl_address_->setBuddy(cbo_address_);
  auto* address_column = new QVBoxLayout(pic_address_);
  address_column->setContentsMargins(3, 3, 3, 0);
  address_column->setSpacing(1);
  // Holds the label, stretched; AddPageActions later adds the print and PDF buttons to its right,
  // so it must exist first.
  label_row_ = new QHBoxLayout;
  label_row_->addWidget(lbl_address_, 1);
  address_column->addLayout(label_row_);
  address_column->addWidget(cbo_address_);

  // AddPageActions, called at the end, needs this view and pic_address_ already built.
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
  // The box and its line edit both get the filter, since typed keys reach the line edit of an
  // editable box.
  cbo_address_->installEventFilter(this);
  cbo_address_->lineEdit()->installEventFilter(this);
  // Loads the page starts itself also set busy_, but only Start and ChooseAddress start the timer.
  connect(brw_web_browser_, &QWebEngineView::loadStarted, this, [this] { busy_ = true; });
  connect(brw_web_browser_, &QWebEngineView::loadFinished, this, &frmBrowser::LoadFinished);
  AddZoomKeys();
  AddPageActions();
}

// The action is added to the window with a window-wide shortcut context, so its keys work without
// the menu; the same objects are reused in the context menu.
QAction* frmBrowser::AddAction(const char* name, const QString& caption, const QKeySequence& keys) {
  auto* action = new QAction(caption, this);
  action->setObjectName(name);
  action->setShortcut(keys);
  action->setShortcutContext(Qt::WindowShortcut);
  addAction(action);
  return action;
}

void frmBrowser::AddPageActions() {
  printing_ = new BrowserPrinting(brw_web_browser_, this);
  back_ = AddAction("actBack", "戻る(&B)", QKeySequence::Back);
  forward_ = AddAction("actForward", "進む(&F)", QKeySequence::Forward);
  reload_ = AddAction("actReload", "再読み込み(&R)", QKeySequence::Refresh);
  copy_ = AddAction("actCopy", "コピー(&C)", QKeySequence());
  print_ = AddAction("actPrint", "印刷(&P)...", QKeySequence::Print);
  save_pdf_ = AddAction("actSavePdf", "PDFとして保存(&S)...", QKeySequence());
  connect(back_, &QAction::triggered, brw_web_browser_, &QWebEngineView::back);
  connect(forward_, &QAction::triggered, brw_web_browser_, &QWebEngineView::forward);
  connect(reload_, &QAction::triggered, brw_web_browser_, &QWebEngineView::reload);
  connect(copy_, &QAction::triggered, this,
          [this] { brw_web_browser_->triggerPageAction(QWebEnginePage::Copy); });
  connect(print_, &QAction::triggered, printing_, &BrowserPrinting::Print);
  connect(save_pdf_, &QAction::triggered, printing_, &BrowserPrinting::SavePdf);
  for (auto* action : {print_, save_pdf_}) {
    auto* button = new QToolButton(pic_address_);
    button->setDefaultAction(action);
    button->setObjectName(action->objectName() == "actPrint" ? "cmdPrint" : "cmdSavePdf");
    label_row_->addWidget(button);
  }
  // The engine's own menu is in English and offers saving the page as it is; this one
  // offers what a reader of the forms needs.
  brw_web_browser_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(brw_web_browser_, &QWidget::customContextMenuRequested, this,
          &frmBrowser::ShowContextMenu);
}

// A new menu at each request, deleted when it closes. The enabled states of back, forward and copy
// are read from the history and selection each time it opens.
QMenu* frmBrowser::BuildContextMenu() {
  auto* menu = new QMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  const auto* history = brw_web_browser_->history();
  back_->setEnabled(history->canGoBack());
  forward_->setEnabled(history->canGoForward());
  copy_->setEnabled(brw_web_browser_->hasSelection());
  menu->addActions({back_, forward_, reload_});
  menu->addSeparator();
  menu->addAction(copy_);
  menu->addSeparator();
  menu->addActions({print_, save_pdf_});
  return menu;
}

void frmBrowser::ShowContextMenu(const QPoint& position) {
  // `position` is in view coordinates; the popup needs screen coordinates.
  BuildContextMenu()->popup(brw_web_browser_->mapToGlobal(position));
}

void frmBrowser::AddZoomKeys() {
  // The button that opens this window promises a change of the font size.
  auto zoom = [this](double factor) {
    const double zoom_factor = factor * brw_web_browser_->zoomFactor();
    // A factor of 0 resets the zoom to 1.0; any other result is held within 0.25 and 5.0.
    brw_web_browser_->setZoomFactor(factor == 0 ? 1.0 : std::clamp(zoom_factor, 0.25, 5.0));
  };
  // A second zoom-in key beside the standard one.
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
  // Start runs on the first show only; later shows do nothing.
  if (!started_) {
    started_ = true;
    Start();
  }
}

void frmBrowser::Start() {
  // Empty: no page, no timer, and the list keeps only the presets.
  if (StartingAddress.isEmpty()) return;
  // Appended at the bottom; when the load ends, NavigateComplete finds this same text and moves it
  // to the top, so it is listed once.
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
  // Enter is consumed here, so the box does not handle the key itself, and the typed text is
  // opened as it stands.
  if ((watched == cbo_address_ || watched == cbo_address_->lineEdit()) && IsEnter(*event)) {
    ChooseAddress();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void frmBrowser::ChooseAddress() {
  // Set while NavigateComplete rewrites the list.
  if (suppress_navigation_) return;
  tim_timer_->start();
  Navigate(cbo_address_->currentText());
}

void frmBrowser::Navigate(const QString& address) {
  // Busy from the request on, so the caption never shows the old page's title meanwhile.
  busy_ = true;
  emit NavigationStarted(address);
  // fromUserInput turns a bare host into a web address and a local path into a file address.
  brw_web_browser_->load(QUrl::fromUserInput(address));
}

void frmBrowser::ShowBusyCaption() {
  // While busy the caption is shown; the first tick after the load ends stops the timer and puts
  // back the page title.
  if (busy_) {
    setWindowTitle(kBusyCaption);
    return;
  }
  tim_timer_->stop();
  setWindowTitle(brw_web_browser_->title());
}

void frmBrowser::LoadFinished() {
  // The load result is not checked, so a failed load is listed too.
  busy_ = false;
  // A local page is listed by its path, as the start page was given, so it is listed once.
  NavigateComplete(brw_web_browser_->url().toDisplayString(QUrl::PreferLocalFile));
  setWindowTitle(brw_web_browser_->title());
}

void frmBrowser::NavigateComplete(const QString& location) {
  setWindowTitle(brw_web_browser_->title());
  suppress_navigation_ = true;
  // Example: list [a, b, c] with location b: b is removed, then inserted at 0, giving [b, a, c]; a
  // new location is just added on top.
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
