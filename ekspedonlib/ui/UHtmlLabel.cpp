/*
 * Shows an HTML caption or a named section of a bank, and turns clicked links into section
 * changes, steps back or a call that opens the help window. Section text reaches the screen
 * through SetCaption. The bank is borrowed, not owned: the label registers a callback with it,
 * redraws when the text changes and forgets the pointer when the bank is destroyed. The help
 * window wraps another such label and is kept in a file-wide pointer, so later calls reuse it.
 */
#include "ekspedonlib/ui/UHtmlLabel.h"

#include <QPointer>
#include <QScrollBar>
#include <QVBoxLayout>

namespace ekspedon {

THtmlLabel::THtmlLabel(QWidget* parent) : QTextBrowser(parent) {
  setFrameShape(QFrame::NoFrame);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setTextInteractionFlags(Qt::LinksAccessibleByMouse);
  // Stops QTextBrowser from loading the target itself; anchorClicked still fires, so HandleLink
  // decides.
  setOpenLinks(false);
  setFont(QFont(QStringLiteral("Arial"), 12));
  connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) { HandleLink(url.toString()); });
}

THtmlLabel::~THtmlLabel() {
  // The callback captures this label, so it must leave the bank before the label goes.
  if (FBank != nullptr) FBank->RemoveChangeEvent(this);
}

void THtmlLabel::SetCaption(const QString& html) {
  FCaption = html;
  setHtml(html);
}

void THtmlLabel::SetHTMLBank(THTMLBank* bank) {
  if (bank == FBank) return;
  if (FBank != nullptr) FBank->RemoveChangeEvent(this);
  FBank = bank;
  if (FBank != nullptr)
    FBank->AddChangeEvent(this, [this](bool changed) {
      if (changed) {
        UpdateCaption();
      } else {
        // The bank is being destroyed: the pointer is dropped, the text shown stays.
        FBank = nullptr;
      }
    });
  UpdateCaption();
}

void THtmlLabel::ShowSection(const QString& name) {
  if (FBank == nullptr) return;
  const QString text = FBank->Section(name);
  SetCaption(text.isEmpty() ? QString::fromUtf16(kTextNiedostepny) : text);
}

void THtmlLabel::UpdateCaption() {
  if (!FSectionName.isEmpty()) ShowSection(FSectionName);
}

void THtmlLabel::SetSectionName(const QString& name) {
  if (name == FSectionName) return;
  if (!FSectionName.isEmpty()) AddToHistory(FSectionName);
  FSectionName = name;
  ShowSection(name);
}

int THtmlLabel::ScrollPos() const { return verticalScrollBar()->value(); }
void THtmlLabel::SetScrollPos(int value) { verticalScrollBar()->setValue(value); }

// Entries beyond the index were already gone back to and are dropped first. After A, B, C the list
// is [A, B] with index 1; GoBack shows B and sets index 0; going on to D replaces the old B entry.
void THtmlLabel::AddToHistory(const QString& ASectionName) {
  while (FHistory.size() > FHistoryIndex + 1) FHistory.removeLast();
  FHistory.append({ASectionName, ScrollPos()});
  FHistoryIndex = int(FHistory.size()) - 1;
}

void THtmlLabel::GoBack() {
  if (FHistoryIndex < 0 || FHistoryIndex >= FHistory.size()) return;
  const THistoryItem item = FHistory[FHistoryIndex];
  // Set directly, since SetSectionName would record the section being left.
  FSectionName = item.Section;
  ShowSection(item.Section);
  // Must follow ShowSection, as new HTML resets the scroll position.
  SetScrollPos(item.ScrollPos);
  --FHistoryIndex;
}

bool THtmlLabel::HandleLink(const QString& url) {
  if (url.startsWith(QStringLiteral("#:"), Qt::CaseInsensitive)) {
    SetSectionName(url.mid(2));
    return true;
  }
  if (url.startsWith(QStringLiteral("help:"), Qt::CaseInsensitive)) {
    ShowHTMLWindow(FBank, url.mid(5));
    return true;
  }
  if (url.compare(QStringLiteral("back"), Qt::CaseInsensitive) == 0) {
    GoBack();
    return true;
  }
  return false;
}

namespace {
QPointer<TForm_HTMLWindow> gHelpWindow;
}

TForm_HTMLWindow::TForm_HTMLWindow(QWidget* owner) : TMRVForm(owner) {
  setWindowTitle(QStringLiteral("Pomoc ..."));
  setWindowFlag(Qt::Tool, true);
  setModal(false);
  HTMLView = new THtmlLabel(this);
  HTMLView->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(HTMLView);
  resize(400, 300);
}

TForm_HTMLWindow* HTMLWindow() { return gHelpWindow.data(); }

TForm_HTMLWindow* ShowHTMLWindow(THTMLBank* bank, const QString& section) {
  if (gHelpWindow.isNull()) gHelpWindow = new TForm_HTMLWindow();
  gHelpWindow->HTMLView->SetHTMLBank(bank);
  gHelpWindow->HTMLView->SetSectionName(section);
  // SetSectionName returns early for an unchanged name; this redraws the section even then.
  gHelpWindow->HTMLView->UpdateCaption();
  gHelpWindow->show();
  gHelpWindow->raise();
  return gHelpWindow.data();
}

}  // namespace ekspedon
