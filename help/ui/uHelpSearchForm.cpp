/*
 * Shows help topics in a tree beside a browser pane, filled either from a typed phrase or from a
 * link id preset before the window opens. Both ways end in SearchTimerTimer, which calls FillTree,
 * and FillTree shows the first hit through ShowItem. Tree items hold bare pointers into the base
 * installed with SetHelpSearchServices, so that base must outlive a filled tree. FLinks and
 * FPageFolder describe the topic on show: the first drives the "Otwórz" button and its menu, the
 * second decides which local files a click may load.
 */
#include "help/ui/uHelpSearchForm.h"

#include "help/uLegalTextPages.h"
#include "help/uTematy.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Built on first use and shared by all windows, so services can be installed before any window
// exists.
THelpSearchServices& Services() {
  static THelpSearchServices services;
  return services;
}

// The topic an item shows.
constexpr int kNodeRole = Qt::UserRole + 1;

// A null item, or one without the role set, gives null, because an empty QVariant converts to a
// null pointer.
const TNode* NodeOf(const QTreeWidgetItem* item) {
  return item ? static_cast<const TNode*>(item->data(0, kNodeRole).value<void*>()) : nullptr;
}

}  // namespace

// Replaces the whole set. An open window reads the services at each use, but its tree keeps
// pointing into the old base until it is filled again.
void SetHelpSearchServices(THelpSearchServices services) { Services() = std::move(services); }
const THelpSearchServices& HelpSearchServices() { return Services(); }

THelpSearchForm::THelpSearchForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Odpowiedzi na pytania użytkowników"));
  resize(995, 549);
  setMinimumSize(300, 300);

  auto* left = new QWidget;
  auto* leftLayout = new QVBoxLayout(left);
  leftLayout->setContentsMargins(4, 4, 4, 4);
  auto* searchRow = new QHBoxLayout;
  FSearchEdit = new QLineEdit;
  FSearchEdit->setObjectName(QStringLiteral("SearchEdit"));
  FSearchEdit->setPlaceholderText(QStringLiteral("Wyszukaj"));
  FClearButton = new QToolButton;
  FClearButton->setObjectName(QStringLiteral("sbClearSearch"));
  FClearButton->setText(QStringLiteral("×"));
  FClearButton->setToolTip(QStringLiteral("Wyczyść"));
  FClearButton->setVisible(false);
  searchRow->addWidget(FSearchEdit);
  searchRow->addWidget(FClearButton);
  leftLayout->addLayout(searchRow);
  FTreeView = new QTreeWidget;
  FTreeView->setObjectName(QStringLiteral("TreeView"));
  FTreeView->header()->hide();
  leftLayout->addWidget(FTreeView);

  auto* right = new QWidget;
  auto* rightLayout = new QVBoxLayout(right);
  rightLayout->setContentsMargins(0, 4, 4, 4);
  auto* toolbar = new QHBoxLayout;
  FBack = new QPushButton(QStringLiteral("Poprzednia strona"));
  FForward = new QPushButton(QStringLiteral("Następna strona"));
  FOpen = new QPushButton(QStringLiteral("Otwórz"));
  for (QPushButton* b : {FBack, FForward}) {
    b->setFixedWidth(150);
    b->setEnabled(false);
  }
  FOpen->setVisible(false);
  toolbar->addWidget(FBack);
  toolbar->addWidget(FForward);
  toolbar->addStretch();
  toolbar->addWidget(FOpen);
  rightLayout->addLayout(toolbar);
  FPopup = new QMenu(this);
  FWebBrowser = new QTextBrowser;
  FWebBrowser->setObjectName(QStringLiteral("WebBrowser"));
  // The browser must not follow links by itself, since AnchorClicked decides what each click may
  // load.
  FWebBrowser->setOpenLinks(false);
  FWebBrowser->setFrameShape(QFrame::NoFrame);
  rightLayout->addWidget(FWebBrowser);

  auto* splitter = new QSplitter(Qt::Horizontal);
  splitter->setObjectName(QStringLiteral("Splitter1"));
  splitter->setHandleWidth(5);
  splitter->addWidget(left);
  splitter->addWidget(right);
  splitter->setSizes({250, 745});
  splitter->setChildrenCollapsible(false);
  left->setMinimumWidth(20);
  right->setMinimumWidth(20);

  auto* bottom = new QHBoxLayout;
  FClose = new QPushButton(QStringLiteral("Zamknij"));
  bottom->addStretch();
  bottom->addWidget(FClose);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 6);
  layout->addWidget(splitter, 1);
  layout->addLayout(bottom);

  FSearchTimer = new QTimer(this);
  FSearchTimer->setSingleShot(true);
  // Each keystroke restarts this single shot, so a phrase typed with gaps under 250 ms is searched
  // once, after the last letter.
  FSearchTimer->setInterval(250);
  FCloseTimer = new QTimer(this);
  FCloseTimer->setSingleShot(true);
  // Closing goes through the event loop, so accept runs after the button or menu handler that
  // opened the link has returned.
  FCloseTimer->setInterval(1);

  connect(FSearchTimer, &QTimer::timeout, this, &THelpSearchForm::SearchTimerTimer);
  connect(FCloseTimer, &QTimer::timeout, this, &QDialog::accept);
  connect(FSearchEdit, &QLineEdit::textChanged, this, &THelpSearchForm::SearchTextChanged);
  connect(FClearButton, &QToolButton::clicked, this, [this] {
    // The lock stops the cleared text from starting the timer, because the search is run directly
    // a few lines below.
    FSearchEditOnChangeLock = true;
    FSearchEdit->clear();
    FClearButton->setVisible(false);
    FSearchEditOnChangeLock = false;
    FHiddenSearch.clear();
    SearchTimerTimer();
  });
  connect(FTreeView, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { ShowItem(item); });
  connect(FTreeView, &QTreeWidget::itemDoubleClicked, this, [](QTreeWidgetItem* item) { item->setExpanded(true); });
  connect(FWebBrowser, &QTextBrowser::anchorClicked, this, &THelpSearchForm::AnchorClicked);
  connect(FWebBrowser, &QTextBrowser::historyChanged, this, &THelpSearchForm::UpdateHistoryButtons);
  connect(FBack, &QPushButton::clicked, FWebBrowser, &QTextBrowser::backward);
  connect(FForward, &QPushButton::clicked, FWebBrowser, &QTextBrowser::forward);
  connect(FOpen, &QPushButton::clicked, this, [this] {
    if (FLinks.size() < 2) {
      if (!FLinks.isEmpty()) OpenLink(FLinks.first().Link);
    } else {
      FPopup->popup(FOpen->mapToGlobal(QPoint(0, FOpen->height())));
    }
  });
  connect(FClose, &QPushButton::clicked, this, &QDialog::reject);

  // The first fill waits for the event loop, which leaves the caller time to set the hidden search
  // after construction.
  FSearchTimer->start();
}

THelpSearchForm::~THelpSearchForm() { DeleteTempHtmlFiles(); }

void THelpSearchForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FSearchEdit->setFocus();
}

void THelpSearchForm::keyPressEvent(QKeyEvent* event) {
  // Escape takes down the link menu first; passed on to QDialog it would close the whole window.
  if (event->key() == Qt::Key_Escape && FPopup->isVisible()) {
    FPopup->close();
    return;
  }
  QDialog::keyPressEvent(event);
}

void THelpSearchForm::closeEvent(QCloseEvent* event) {
  FPopup->close();
  QDialog::closeEvent(event);
}

void THelpSearchForm::SearchTextChanged(const QString& text) {
  FClearButton->setVisible(!text.isEmpty());
  // The clear button is updated even under the lock, but only a user's edit drops the preset id
  // and starts a search.
  if (FSearchEditOnChangeLock) return;
  FHiddenSearch.clear();
  FSearchTimer->start();
}

void THelpSearchForm::SearchTimerTimer() {
  // The clear button calls this directly, possibly with the timer still running; without the stop
  // a second search would follow.
  FSearchTimer->stop();
  if (!FHiddenSearch.isEmpty()) {
    // The tree is searched by link id, then the edit receives that link's caption from the first
    // hit's page. The lock matters here: without it, setText would wipe FHiddenSearch and start a
    // new search for the caption.
    FSearchEditOnChangeLock = true;
    FillTree(FHiddenSearch);
    if (QTreeWidgetItem* first = FTreeView->topLevelItem(0)) {
      if (const TNode* node = NodeOf(first))
        FSearchEdit->setText(FindLinkText(node->Html(true, QStringLiteral("Arial"), 100), FHiddenSearch));
    }
    FClearButton->setVisible(!FSearchEdit->text().isEmpty());
    FSearchEditOnChangeLock = false;
  } else {
    FillTree(FSearchEdit->text().trimmed());
  }
}

void THelpSearchForm::ClearPage() {
  FWebBrowser->clear();
  FWebBrowser->clearHistory();
  // With an empty folder AnchorClicked follows no local file.
  FPageFolder.clear();
  UpdateHistoryButtons();
}

// Goes depth first and keeps the order of the base; a directory's children hang under its own
// item.
void THelpSearchForm::AddNodes(QTreeWidgetItem* parent, const TNode& node) {
  for (int i = 0; i < node.Nodes().Count(); ++i) {
    const TNode* child = node.Nodes().GetNode(i);
    auto* item = new QTreeWidgetItem(parent, {StripLinks(child->Tytul()).trimmed()});
    // A QVariant carries only a non-const void pointer here; NodeOf puts the const back when
    // reading.
    item->setData(0, kNodeRole, QVariant::fromValue(const_cast<void*>(static_cast<const void*>(child))));
    if (child->IsDirectory()) AddNodes(item, *child);
  }
}

void THelpSearchForm::FillTree(const QString& text) {
  // Links, page and tree are emptied before the base is checked, so a missing base or a phrase
  // without hits leaves nothing of the last topic behind.
  FLinks.clear();
  UpdateLinkButtons();
  ClearPage();
  FTreeView->clear();
  const TTematy* tematy = Services().Tematy;
  if (!tematy) return;
  if (!text.isEmpty()) {
    const auto result = tematy->Find(text);
    for (int i = 0; i < result->Count(); ++i) {
      const TTemat* node = result->Item(i)->Node();
      auto* item = new QTreeWidgetItem(FTreeView, {StripLinks(node->Tytul()).trimmed()});
      item->setData(0, kNodeRole, QVariant::fromValue(const_cast<void*>(static_cast<const void*>(node))));
    }
    if (QTreeWidgetItem* first = FTreeView->topLevelItem(0)) {
      FTreeView->setCurrentItem(first);
      // Setting the current item does not emit itemClicked, so the first hit has to be shown
      // explicitly.
      ShowItem(first);
    }
  } else {
    auto* root = FTreeView->invisibleRootItem();
    AddNodes(root, *tematy);
  }
}

void THelpSearchForm::ShowItem(QTreeWidgetItem* item) {
  const TNode* node = NodeOf(item);
  // A folder click returns before ClearPage, so the page already on show stays.
  if (!node || node->IsDirectory()) return;
  ClearPage();
  QString page = node->Html(true, QStringLiteral("Arial"), 90);
  page.remove(QStringLiteral("\r\n"));
  page = RemoveQuotEntities(page);
  // Links must be collected before the block below is cut out, or those inside it would never
  // reach the "Otwórz" button.
  FLinks = CollectLinks(page);
  const qsizetype block = page.indexOf(QStringLiteral("<div id=\"przycisk\">"));
  if (block >= 0) {
    // Cuts up to the closing body tag, or to the end of the page without one. A block at 500 and
    // "</body" at 620 remove 120 characters.
    const qsizetype end = page.indexOf(QStringLiteral("</body"), block);
    page.remove(block, end < 0 ? page.size() - block : end - block);
  }
  try {
    const QString path = SaveLegalTextHtmlToTemp(page);
    FPageFolder = QFileInfo(path).absolutePath();
    FWebBrowser->clearHistory();
    FWebBrowser->setSource(QUrl::fromLocalFile(path));
  } catch (const ELegalTextPageError&) {
    // When the page cannot be saved it is shown from memory. FPageFolder is still empty from
    // ClearPage, so its local links are not followed.
    FWebBrowser->setHtml(page);
  }
  UpdateLinkButtons();
  UpdateHistoryButtons();
}

void THelpSearchForm::UpdateLinkButtons() {
  FPopup->clear();
  FOpen->setVisible(!FLinks.isEmpty());
  if (FLinks.size() == 1) {
    FOpen->setText(QStringLiteral("Otwórz: ") + FLinks.first().Nazwa);
    FOpen->setFixedWidth(FOpen->fontMetrics().horizontalAdvance(FOpen->text()) + 20 + 20);
  } else {
    FOpen->setText(QStringLiteral("Otwórz"));
    FOpen->setFixedWidth(100);
    for (const TZeznawikLinkRecord& r : FLinks) {
      // The menu action needs its own copy, since r refers into FLinks, which the next topic
      // replaces.
      const QString link = r.Link;
      FPopup->addAction(QStringLiteral("  ") + r.Nazwa, this, [this, link] { OpenLink(link); });
    }
  }
}

void THelpSearchForm::OpenLink(const QString& link) {
  FPopup->close();
  const auto& open = Services().OpenItemFromId;
  // The window stays open when no opener is installed or the opener returns false.
  if (open && open(link)) FCloseTimer->start();
}

void THelpSearchForm::AnchorClicked(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
    if (Services().ShellOpen) Services().ShellOpen(url);
    else QDesktopServices::openUrl(url);
    return;  // the page stays
  }
  QUrl target = url.isRelative() ? FWebBrowser->source().resolved(url) : url;
  if (target.scheme() != QLatin1String("file") || FPageFolder.isEmpty()) return;
  const QString path = QFileInfo(target.toLocalFile()).absoluteFilePath();
  // The path is cleaned before the comparison and the slash ends the folder name. For the folder
  // "/tmp/a", both "/tmp/a/../x.html" and "/tmp/ab/x.html" are refused, as is a path that is not a
  // file.
  if (!QDir::cleanPath(path).startsWith(FPageFolder + QLatin1Char('/')) || !QFileInfo(path).isFile()) return;
  FWebBrowser->setSource(target);
}

void THelpSearchForm::UpdateHistoryButtons() {
  FBack->setEnabled(FWebBrowser->isBackwardAvailable());
  FForward->setEnabled(FWebBrowser->isForwardAvailable());
}

// --- text helpers ------------------------------------------------------------------------------------
QString THelpSearchForm::FindLinkText(const QString& page, const QString& linkId) {
  const QString up = page.toUpper();
  const qsizetype at = up.indexOf(linkId.toUpper());
  // An empty id would match at position 0, so it is turned away separately.
  if (linkId.isEmpty() || at < 0) return {};
  const qsizetype gt = up.indexOf(QLatin1Char('>'), at);
  if (gt < 0) return {};
  const qsizetype end = up.indexOf(QStringLiteral("</A>"), gt);
  if (end < 0) return {};
  return page.mid(gt + 1, end - gt - 1);
}

// For 'a <A HREF="x">b</A> c', open is 2, tagEnd 12 and close 15, and the result is "a b c".
QString THelpSearchForm::StripLinks(const QString& text) {
  QString out = text;
  qsizetype from = 0;
  for (;;) {
    const qsizetype open = out.indexOf(QStringLiteral("<A HREF=\""), from, Qt::CaseInsensitive);
    if (open < 0) break;
    const qsizetype tagEnd = out.indexOf(QStringLiteral("\">"), open + 9);
    const qsizetype close = tagEnd < 0 ? -1 : out.indexOf(QStringLiteral("</A>"), tagEnd + 2, Qt::CaseInsensitive);
    if (close < 0) {
      from = open + 1;  // the tag stays, the search goes on after it
      continue;
    }
    // The closing tag goes first: it lies behind the opening one, so open and tagEnd stay valid
    // for the second removal.
    out.remove(close, 4);
    out.remove(open, tagEnd + 2 - open);
    from = open;
  }
  return out;
}

// Makes one case-sensitive pass per prefix. '<a href="OpenFormul12">PIT</a>' gives the link
// "OpenFormul12" with the name "PIT"; anything else between the id and ">" would stay in the link,
// without its quotes. An unfinished anchor ends the pass for that prefix.
TZeznawikLinkArray THelpSearchForm::CollectLinks(const QString& page) {
  TZeznawikLinkArray links;
  for (const QString& prefix : {QStringLiteral("OpenZeznawik"), QStringLiteral("OpenFormul")}) {
    qsizetype from = 0;
    for (;;) {
      const qsizetype at = page.indexOf(prefix, from);
      if (at < 0) break;
      const qsizetype gt = page.indexOf(QLatin1Char('>'), at);
      const qsizetype end = gt < 0 ? -1 : page.indexOf(QStringLiteral("</a>"), gt);
      if (end < 0) break;
      links.push_back({page.mid(at, gt - at).remove(QLatin1Char('"')), page.mid(gt + 1, end - gt - 1)});
      from = end;
    }
  }
  return links;
}

void ShowHelpSearchForm(const QString& text) {
  THelpSearchForm form;
  form.SetHiddenSearch(text);
  form.exec();
}
