#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

class QComboBox;
class QLabel;
class QTimer;
class QUrl;
class QWebEngineView;

namespace corvane::app {

// A small browser window: an address box with a list of addresses above a web view. The list
// keeps every visited page once, most recent first, above the preset addresses.
class frmBrowser : public QWidget {
  Q_OBJECT

 public:
  explicit frmBrowser(QWidget* parent = nullptr);

  // The first address to open, set by the opener before the window is shown; empty: none.
  QString StartingAddress;

  // The entries of the address list, top first.
  QStringList Addresses() const;
  QWebEngineView* view() const { return brw_web_browser_; }

 signals:
  // Every navigation the window itself starts (start page, address box).
  void NavigationStarted(const QString& address);

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void AddZoomKeys();
  void Start();
  void ChooseAddress();
  void Navigate(const QString& address);
  void ShowBusyCaption();
  void LoadFinished();
  void NavigateComplete(const QString& location);

  bool started_ = false;
  bool busy_ = false;
  // Set while the window rewrites the address list, so that the change does not navigate.
  bool suppress_navigation_ = false;

  QWidget* pic_address_ = nullptr;
  QLabel* lbl_address_ = nullptr;
  QComboBox* cbo_address_ = nullptr;
  QWebEngineView* brw_web_browser_ = nullptr;
  QTimer* tim_timer_ = nullptr;
};

}  // namespace corvane::app
