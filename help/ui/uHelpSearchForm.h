#pragma once

// The window "Odpowiedzi na pytania użytkowników": on the left the tree of
// the users' questions or the topics a phrase finds, on the right the
// chosen topic's page with back and forward over the local pages visited
// from it, and "Otwórz", which opens the questionnaire item or the form the
// topic links to (a list when it links to several). Web addresses clicked
// in a page go to the desktop; links of any other scheme, and local files
// outside the page's folder, are not followed.

#include <QDialog>
#include <QString>
#include <QUrl>
#include <QVector>

#include <functional>

class QLineEdit;
class QMenu;
class QPushButton;
class QTextBrowser;
class QTimer;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TNode;
class TTematy;

struct TZeznawikLinkRecord {
  QString Link;   // "OpenZeznawik"/"OpenFormul" and the digits
  QString Nazwa;  // the link's text
};
using TZeznawikLinkArray = QVector<TZeznawikLinkRecord>;

// What the window needs of the program: the base it shows, how a link id
// opens (the core's OpenItemFromId), how a web address is handed to the
// desktop. The shell installs them; without a base the window is empty.
struct THelpSearchServices {
  const TTematy* Tematy = nullptr;
  std::function<bool(const QString&)> OpenItemFromId;
  std::function<bool(const QUrl&)> ShellOpen;
};
void SetHelpSearchServices(THelpSearchServices services);
const THelpSearchServices& HelpSearchServices();

class THelpSearchForm : public QDialog {
  Q_OBJECT

 public:
  explicit THelpSearchForm(QWidget* parent = nullptr);
  ~THelpSearchForm() override;

  void SetHiddenSearch(const QString& text) { FHiddenSearch = text.trimmed(); }

  QLineEdit* SearchEdit() const { return FSearchEdit; }
  QToolButton* ClearButton() const { return FClearButton; }
  QTreeWidget* TreeView() const { return FTreeView; }
  QTextBrowser* WebBrowser() const { return FWebBrowser; }
  QPushButton* BackButton() const { return FBack; }
  QPushButton* ForwardButton() const { return FForward; }
  QPushButton* OpenButton() const { return FOpen; }
  QPushButton* CloseButton() const { return FClose; }
  QMenu* Popup() const { return FPopup; }
  QTimer* SearchTimer() const { return FSearchTimer; }
  const TZeznawikLinkArray& Links() const { return FLinks; }

  // The tree for a phrase ("" the whole base); the first hit is shown.
  void FillTree(const QString& text);
  // Shows the topic of an item (folders show nothing).
  void ShowItem(QTreeWidgetItem* item);
  // Opens a link id; the window closes 1 ms later when it opened.
  void OpenLink(const QString& link);

  // The link's text in a page: between the first ">" and "</A>" after the
  // link id's first occurrence, ignoring case; "" when any is missing.
  static QString FindLinkText(const QString& page, const QString& linkId);
  // Every complete anchor whose tag begins with <A HREF=" removed with its
  // closing tag, keeping the text between.
  static QString StripLinks(const QString& text);
  // The program links of a topic page, "OpenZeznawik" ones first.
  static TZeznawikLinkArray CollectLinks(const QString& page);

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void SearchTimerTimer();
  void SearchTextChanged(const QString& text);
  void UpdateLinkButtons();
  void AnchorClicked(const QUrl& url);
  void UpdateHistoryButtons();
  void AddNodes(QTreeWidgetItem* parent, const TNode& node);
  void ClearPage();

  QLineEdit* FSearchEdit = nullptr;
  QToolButton* FClearButton = nullptr;
  QTreeWidget* FTreeView = nullptr;
  QTextBrowser* FWebBrowser = nullptr;
  QPushButton *FBack = nullptr, *FForward = nullptr, *FOpen = nullptr, *FClose = nullptr;
  QMenu* FPopup = nullptr;
  QTimer* FSearchTimer = nullptr;
  QTimer* FCloseTimer = nullptr;
  bool FSearchEditOnChangeLock = false;
  QString FHiddenSearch;
  QString FPageFolder;
  TZeznawikLinkArray FLinks;
};

// The window for a link id ("" the whole tree), modal.
void ShowHelpSearchForm(const QString& text = QString());
