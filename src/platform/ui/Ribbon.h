#pragma once
// TRibbon: a ribbon bar. A row of tabs (with an application button at its left and a help button
// at its right) over the page of the active tab; each page holds captioned groups of large buttons
// (a 32 x 32 icon over a caption of up to two lines). The application button opens the
// application menu, a panel over the window: commands on the left, a list of recently opened
// files on the right.
//
//   TRibbon* ribbon = new TRibbon(parent);
//   TRibbonTab* tab = ribbon->AddTab("dxRibbon1TabDatei");
//   TRibbonLargeButton* b = tab->AddGroup("Open")->AddLargeButton("dxBarLargeButtonOpenOne");
//   ribbon->SetColorScheme("Silver");
//
// Tabs, groups and buttons carry their names as objectName, so they can be looked up by name.
//
// By keys: Tab walks the application button, the tab row, the buttons of the page on show and the
// help button. In the tab row Left and Right change the tab and Down enters the page; on the page
// Left and Right walk its buttons, Up returns to the tab row, Return or Space presses a button.
// Alt pressed and let go alone (or EnterKeys) puts the focus on the tab row from wherever it is;
// Esc, or Alt again on the tab row, gives it back to where it was; the focus leaving the ribbon
// another way (Tab, a click) ends that visit. The open application menu keeps the keys: Tab and the
// arrows walk its entries, Return or Space runs one, Esc closes it.
//
// Screen readers read the tab row by its own name (its accessibleName) and each tab by its caption,
// the current one selected. The application menu reads as a menu named by its button: its commands
// as menu entries by their captions and states, then the recent list, a group named by its header
// holding its entries; the button says that it opens a menu.

#include <QFont>
#include <QFrame>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QToolButton>
#include <QWidget>

class QAbstractButton;
class QHBoxLayout;
class QKeyEvent;
class QLabel;
class QStackedWidget;
class QTabBar;
class QVBoxLayout;
class TRibbon;

// A large ribbon button: icon above a caption that wraps onto a second line when it is long.
// Checkable buttons show their pressed state.
class TRibbonLargeButton : public QToolButton {
  Q_OBJECT

 public:
  explicit TRibbonLargeButton(QWidget* parent = nullptr);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

  // The caption split into at most two lines of similar length (at a space).
  static QStringList WrapCaption(const QString& caption);

 protected:
  void paintEvent(QPaintEvent* e) override;
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
};

// A captioned group of large buttons on a tab page.
class TRibbonGroup : public QFrame {
  Q_OBJECT
  Q_PROPERTY(QString title READ Title WRITE SetTitle)

 public:
  explicit TRibbonGroup(QWidget* parent = nullptr);
  TRibbonLargeButton* AddLargeButton(const QString& name);
  QString Title() const;
  void SetTitle(const QString& title);

 private:
  QHBoxLayout* buttons_ = nullptr;
  QLabel* caption_ = nullptr;
};

// One tab: its caption in the tab row and its page of groups.
class TRibbonTab : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString title READ Title WRITE SetTitle)

 public:
  TRibbonTab(TRibbon* ribbon, QWidget* parent);
  TRibbonGroup* AddGroup(const QString& name);
  QString Title() const { return title_; }
  void SetTitle(const QString& title);
  // Whether the tab appears in the tab row.
  bool TabVisible() const { return tabVisible_; }
  void SetTabVisible(bool visible);

 private:
  TRibbon* ribbon_;
  QHBoxLayout* groups_ = nullptr;
  QString title_;
  bool tabVisible_ = true;
};

// The application menu: command buttons on the left, the recent-files list on the right.
class TRibbonApplicationMenu : public QFrame {
  Q_OBJECT

 public:
  explicit TRibbonApplicationMenu(QWidget* parent = nullptr);
  // A command of the menu; the menu closes when it is clicked.
  QToolButton* AddButton(const QString& name);
  void AddSeparator();
  void SetRecentHeader(const QString& header);
  QString RecentHeader() const;
  // The recent list's entries, newest first.
  void SetRecentItems(const QStringList& items);
  QStringList RecentItems() const { return recentItems_; }
  // Shows the menu over its window at `globalPos`; a press outside it or Esc closes it.
  void Popup(const QPoint& globalPos);
  // The entries a user can reach now, in the order of the keys: the commands, then the recent list.
  QList<QAbstractButton*> Entries() const;
  // The ribbon whose application button opens the menu.
  TRibbon* Ribbon() const;

 signals:
  void RecentItemClicked(const QString& item);

 protected:
  void hideEvent(QHideEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  // Handles a key pressed while the menu is open; true when it was the menu's.
  bool MenuKey(QKeyEvent* e);

  QVBoxLayout* commands_ = nullptr;
  QVBoxLayout* recent_ = nullptr;
  QLabel* recentHeader_ = nullptr;
  QStringList recentItems_;
  QWidget* owner_ = nullptr;  // the ribbon; the menu lies over its window
  QPointer<QWidget> focusBefore_;  // where the focus was when the menu opened
};

class TRibbon : public QWidget {
  Q_OBJECT

 public:
  explicit TRibbon(QWidget* parent = nullptr);

  TRibbonTab* AddTab(const QString& name);
  QList<TRibbonTab*> Tabs() const { return tabs_; }
  TRibbonTab* ActiveTab() const;
  // Shows the tab's page (a hidden tab becomes visible first).
  void SetActiveTab(TRibbonTab* tab);

  TRibbonApplicationMenu* ApplicationMenu() const { return appMenu_; }
  QToolButton* ApplicationButton() const { return appButton_; }
  void SetApplicationButtonText(const QString& text);
  // The name a screen reader reads for the tab row itself.
  void SetTabRowName(const QString& name);

  // "Blue", "Silver" or "Black"; any other name gives "Blue".
  void SetColorScheme(const QString& scheme);
  QString ColorScheme() const { return scheme_; }
  // Fonts of the tab row (font 0), the group captions (1) and the buttons (2). Where the tab row
  // or a page would be wider than the ribbon at that size, the row, or the pages' captions and
  // buttons, take the largest smaller size (not below the application's) at which all of it fits;
  // where none does, they keep this size.
  void SetFonts(int pointSize, bool bold);

  // The keyboard's way in: the focus goes to the tab row (the window's menu key); called again with
  // the focus on the tab row, the focus goes back to where it was.
  void EnterKeys();
  // The buttons of the page on show that a user can press, left to right.
  QList<TRibbonLargeButton*> PageButtons() const;

 signals:
  void HelpButtonClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;

 private:
  friend class TRibbonTab;
  friend class TRibbonLargeButton;
  // Moves the focus from `from` to the page's button `step` places on (wrapping round).
  void StepFocus(TRibbonLargeButton* from, int step);
  void FocusWidget(QWidget* w);
  void LeaveKeys();
  // Tab order: application button, tab row, the pages' buttons, help button.
  void OrderFocusChain();
  void RefreshTabs();
  void FitPages();
  void FitFonts();
  void SetPageFont(const QFont& font);
  void TabBarChanged(int index);

  QTabBar* tabBar_ = nullptr;
  QStackedWidget* pages_ = nullptr;
  QToolButton* appButton_ = nullptr;
  QToolButton* helpButton_ = nullptr;
  TRibbonApplicationMenu* appMenu_ = nullptr;
  QList<TRibbonTab*> tabs_;
  QString scheme_;
  bool refreshing_ = false;
  QFont wantedFont_;   // the size SetFonts asked for; the row and the pages may show smaller
  bool fontsSet_ = false;
  bool fitting_ = false;
  QString fittedFor_;  // width, texts and font the fonts were last fitted for
  QPointer<QWidget> focusBefore_;  // where the focus was when the keys entered the ribbon
  bool altAlone_ = false;  // Alt is held and no other key or button was pressed since
};
