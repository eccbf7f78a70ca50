/*
 * Shows the documents of the host's open settlement as a tree and carries out adding, deleting,
 * switching and moving them. UpdateTree throws all rows away and builds them again from the
 * settlement's nested collections; rows register themselves in FTreeViewItems and hold plain
 * pointers to their documents, so a row must go or be rebuilt when its document does. Clicks on a
 * row's buttons are forwarded to the tree, which fills one shared pop-up menu from the form
 * structure or starts the requested change. Deleting, switching and moving destroy the very row
 * whose handler is running, so they are only noted at first and run from one-shot 1 ms timers.
 */
#include "formview/tree/uFormulTree.h"

#include "document/URozliczenie.h"
#include "document/UFormulStructure.h"
#include "document/forms/UPITFormuls.h"
#include "formview/uFormulSettings.h"
#include "shell/messagebox/uMessageBoxForm.h"

#include <QEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QScrollBar>
#include <QVBoxLayout>
#include <unordered_set>

using namespace dokumenty;

const char16_t* const kJakiFormularzIds[6] = {
    u"{7FE5C7B3-5C14-4098-845E-D4DC8F759DFD}", u"{060528FF-2629-4470-A50B-00880F18E13A}",
    u"{A09465FA-A482-4734-9C82-58A374F82C06}", u"{6C3AA83A-00E8-4e52-BCDA-D964CCE2E383}",
    u"{B1D7FB57-520A-4d1f-8D74-5EA983272104}", u"{4F681274-AD21-411e-B13C-C185376CEF76}"};

namespace {

// A function-local static is created on first use, so the list does not depend on the
// initialisation order of other globals.
QList<TFormulTree*>& TreeList() {
  static QList<TFormulTree*> trees;
  return trees;
}

QTimer* OneShot(QObject* owner, int ms) {
  auto* t = new QTimer(owner);
  t->setSingleShot(true);
  t->setInterval(ms);
  return t;
}

// The dots come on top of the limit: with length 10 a text of 11 characters becomes 13 long, while
// one of exactly 10 stays whole.
QString Truncated(const QString& text, int length) {
  return text.size() > length ? text.left(length) + u"..." : text;
}

bool IsReturnSwitchable(TPITFormul* f) { return dynamic_cast<TPIT36*>(f) || dynamic_cast<TPIT37*>(f); }
bool IsStatement(TPITFormul* f) { return dynamic_cast<TUSPW1*>(f) || dynamic_cast<TUSPW2*>(f); }

bool IsIndentedCollection(TFormulCollection* c) {
  return dynamic_cast<TPIT2KCollection*>(c) || dynamic_cast<TPITZCollection*>(c) || dynamic_cast<TPITBRCollection*>(c);
}

// The owner's collection of the other statement variant.
TFormulCollection* OtherStatementCollection(TFormulCollection* c) {
  // A collection without an owning document has no sibling to switch to, so the result is null, as
  // it is for a null argument.
  TPITFormul* owner = c ? c->OwnerFormul() : nullptr;
  if (!owner) return nullptr;
  // Whatever is not a USPW1 collection is treated as the USPW2 side, so callers pass one of these
  // two kinds.
  const bool first = dynamic_cast<TUSPW1Collection*>(c) != nullptr;
  for (TFormulCollection* sub : owner->SubFormulCollectionList()) {
    if (first ? dynamic_cast<TUSPW2Collection*>(sub) != nullptr : dynamic_cast<TUSPW1Collection*>(sub) != nullptr) {
      return sub;
    }
  }
  return nullptr;
}

TPITFormul* FirstOfPerson(TFormulCollection* c, TKogoDanePIT kogo) {
  if (!c) return nullptr;
  for (int i = 0; i < c->Count(); ++i) {
    if (c->GetFormul(i)->Kogo() == kogo) return c->GetFormul(i);
  }
  return nullptr;
}

QImage Icon(const QString& name) { return FormViewIcon(name); }

void ReplaceAllNoCase(QString& text, const QString& from, const QString& to) {
  qsizetype at = 0;
  while ((at = text.indexOf(from, at, Qt::CaseInsensitive)) >= 0) {
    text.replace(at, from.size(), to);
    // Skips what was just inserted. Otherwise a replacement that contains the searched text would
    // be found again and the loop would never end.
    at += to.size();
  }
}

}  // namespace

// --- TFormulTree --------------------------------------------------------------------------------------

const QList<TFormulTree*>& TFormulTree::Trees() { return TreeList(); }

TFormulTree::TFormulTree(QWidget* AOwner, IFormulTreeHost* Host)
    : QFrame(AOwner),
      FHost(Host ? Host : &DefaultFormulTreeHost()),
      FDeleteItemTimer(OneShot(this, 1)),
      FOnFormulSkalaChangeTimer(OneShot(this, 1)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  FLayoutLinkLabels = new QWidget(this);
  FLayoutLinkLabels->setFixedHeight(17);
  auto* linkRow = new QHBoxLayout(FLayoutLinkLabels);
  linkRow->setContentsMargins(0, 0, 0, 0);
  FLabelJakiFormularz = new QLabel(QStringLiteral("Jaki formularz wybrać "), FLayoutLinkLabels);
  FLabelJakiFormularz->setCursor(Qt::PointingHandCursor);
  FLabelJakiFormularz->setStyleSheet(QStringLiteral("color: #0000FF;"));
  // A plain QLabel has no click signal, so the link's hover underline and its click are handled in
  // eventFilter.
  FLabelJakiFormularz->installEventFilter(this);
  linkRow->addWidget(FLabelJakiFormularz);
  column->addWidget(FLayoutLinkLabels);

  FAddFormulRectangle = MakeAddButton(QStringLiteral("Dodaj nowy formularz"), FAddFormulLabel);
  column->addWidget(FAddFormulRectangle);
  FAddFormulRectangleMalzonek =
      MakeAddButton(QStringLiteral("Dodaj nowy formularz\r\nmałżonka"), FAddFormulLabelMalzonek);
  // UpdateTree shows this button only when the spouses settle separately.
  FAddFormulRectangleMalzonek->hide();
  column->addWidget(FAddFormulRectangleMalzonek);

  // One menu serves both add buttons and the add button of every row; AddFormulClick refills and
  // re-anchors it each time.
  FFormulMenu = new TFormulMenu(this, FHost);
  FTreeView = new TListBoxInternal(this);
  FTreeView->OnChange = [this] {
    for (TFormulTreeViewItem* item : FTreeViewItems) item->UpdateButtons();
  };
  column->addSpacing(5);
  column->addWidget(FTreeView, 1);
  TreeList().append(this);
}

// The order matters. The timers stop first so that no pending change runs on a half-destroyed
// tree, and OnChange is detached so that clearing the list does not call UpdateButtons on rows
// being deleted. The rows are cleared here because their destructors still need FTreeViewItems.
// The menu's Qt parent is the window rather than this tree, hence the explicit delete.
TFormulTree::~TFormulTree() {
  FDeleteItemTimer->stop();
  FOnFormulSkalaChangeTimer->stop();
  TreeList().removeOne(this);
  delete FFormulMenu;
  FFormulMenu = nullptr;
  FTreeView->OnChange = nullptr;
  FTreeView->Clear();
}

TRectangle* TFormulTree::MakeAddButton(const QString& Caption, QLabel*& Label) {
  auto* r = new TRectangle(this);
  r->setFixedHeight(40);
  r->setContentsMargins(2, 2, 2, 1);
  r->setObjectName(QStringLiteral("AddFormulRectangle"));
  r->SetFill(SetDefaultGradient());
  r->SetStroke(0xFF808080);
  auto* row = new QHBoxLayout(r);
  row->setContentsMargins(2, 2, 2, 1);
  auto* button = new TSpeedButton(r);
  button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  auto* inner = new QHBoxLayout(button);
  inner->setContentsMargins(0, 0, 0, 0);
  auto* image = new QLabel(button);
  image->setFixedWidth(40);
  image->setAttribute(Qt::WA_TransparentForMouseEvents);
  image->setAlignment(Qt::AlignCenter);
  if (QImage i = Icon(QStringLiteral("Formul")); !i.isNull()) image->setPixmap(QPixmap::fromImage(i));
  auto* small = new QLabel(image);
  small->setAttribute(Qt::WA_TransparentForMouseEvents);
  // A 16 pixel badge in the lower right of the 40 pixel icon: x = 24 ends at 40, and y = 40 - 16 -
  // 2 - 4 = 18 ends at 34.
  small->setGeometry(24, 40 - 16 - 2 - 4, 16, 16);
  small->setScaledContents(true);
  if (QImage i = Icon(QStringLiteral("Add")); !i.isNull()) small->setPixmap(QPixmap::fromImage(i));
  inner->addWidget(image);
  Label = new QLabel(QString(Caption).replace(u"\r\n"_qs, u"\n"_qs), button);
  // Keeps the caption with its original \r\n, while the label shows it with \n.
  Label->setProperty("caption", Caption);
  Label->setAttribute(Qt::WA_TransparentForMouseEvents);
  Label->setAlignment(Qt::AlignCenter);
  QFont f = Label->font();
  f.setBold(true);
  Label->setFont(f);
  inner->addWidget(Label, 1);
  row->addWidget(button);
  // The rectangle, not the inner button, is passed as sender: AddButtonPerson compares against it
  // and the menu is anchored to it.
  button->OnClick = [this, r] { AddFormulClick(r); };
  return r;
}

bool TFormulTree::eventFilter(QObject* watched, QEvent* event) {
  if (watched == FLabelJakiFormularz) {
    QFont f = FLabelJakiFormularz->font();
    if (event->type() == QEvent::Enter) {
      f.setUnderline(true);
      FLabelJakiFormularz->setFont(f);
    } else if (event->type() == QEvent::Leave) {
      f.setUnderline(false);
      FLabelJakiFormularz->setFont(f);
    } else if (event->type() == QEvent::MouseButtonRelease) {
      QStringList ids;
      for (const char16_t* id : kJakiFormularzIds) ids.append(QString::fromUtf16(id));
      FHost->ShowHelpMenuPodstawaPrawna(QStringLiteral("Jaki formularz wybrać?"), ids.join(u"\r\n"_qs));
      return true;
    }
  }
  return QFrame::eventFilter(watched, event);
}

void TFormulTree::Clear() {
  FTreeView->verticalScrollBar()->setValue(0);
  FExpandedItemsList.clear();
  // The group rows are about to be freed, so the pointers to them are dropped first.
  FTreeViewItemPodatnika = nullptr;
  FTreeViewItemMalzonek = nullptr;
  FTreeView->Clear();
}

namespace {
// Gathers the addresses of all documents, annexes at every depth included. The set serves to check
// whether a pointer held by a row still refers to an existing document before it is dereferenced.
void CollectDocuments(const std::vector<TFormulCollection*>& collections,
                      std::unordered_set<const TPITFormul*>& into) {
  for (const TFormulCollection* c : collections) {
    for (int i = 0; i < c->Count(); ++i) {
      TPITFormul* doc = c->GetFormul(i);
      into.insert(doc);
      CollectDocuments(doc->SubFormulCollectionList(), into);
    }
  }
}
}  // namespace

// Rebuilds every row in a fixed order: save the expanded state, clear, add rows, restore the
// state, notify. Pointers to rows taken before the call are invalid afterwards, so callers that
// want to find a place again keep an index instead.
void TFormulTree::UpdateTree() {
  FHost->ClearMessagesPanels();
  FTreeView->setEnabled(false);
  // Enables the list again on every exit, the early return without a settlement included.
  auto enable = qScopeGuard([this] { FTreeView->setEnabled(true); });
  FTreeViewItemPodatnika = nullptr;
  FTreeViewItemMalzonek = nullptr;
  FTreeView->verticalScrollBar()->setValue(0);
  FExpandedItemsList.clear();
  // An item may still point at a document freed since the last rebuild (a
  // form deleted by its collection, a settlement replaced): only documents
  // of the open settlement keep their expanded state.
  std::unordered_set<const TPITFormul*> live;
  if (TRozliczenie* open = FHost->Rozliczenie()) CollectDocuments(open->SubFormulCollectionList(), live);
  for (TFormulTreeViewItem* item : FTreeViewItems) {
    if (item->PITFormul()) {
      // A document row stores its state in the document itself, which outlives the row.
      if (live.count(item->PITFormul())) item->PITFormul()->TreeViewExpanded = item->IsExpanded();
    } else if (!item->IsExpanded()) {
      // Group rows have no document, so they are remembered by caption. Despite its name the list
      // holds the collapsed ones; line by line the restore step below negates the lookup.
      FExpandedItemsList.append(item->Text());
    }
  }
  FTreeView->Clear();

  TRozliczenie* r = FHost->Rozliczenie();
  if (!r) {
    FAddFormulRectangleMalzonek->hide();
    // Listeners are told about an emptied tree as well.
    if (OnFormulTreeUpdate) OnFormulTreeUpdate(this);
    return;
  }
  if (r->RodzajRozliczenia() == rrMalzonkowOsobno) {
    FAddFormulLabel->setText(QStringLiteral("Dodaj nowy formularz\npodatnika"));
    FAddFormulLabel->setProperty("caption", QStringLiteral("Dodaj nowy formularz\r\npodatnika"));
    FAddFormulRectangleMalzonek->show();
    auto group = [this](const QString& text, TKogoDanePIT kogo, const QString& hint) {
      auto* item = new TFormulTreeViewItem(this);
      item->SetText(text);
      item->SetKogo(kogo);
      QFont f = item->Label()->font();
      f.setBold(true);
      item->Label()->setFont(f);
      item->AddButton()->Button()->SetHint(hint);
      item->AddButton()->Button()->SetHintPosition(TPlacement::Right);
      FTreeView->AddObject(item);
      return item;
    };
    FTreeViewItemPodatnika = group(QStringLiteral("Formularze podatnika"), kogo_podatnika,
                                   QStringLiteral("Dodaj nowy formularz podatnika"));
    FTreeViewItemMalzonek = group(QStringLiteral("Formularze małżonka"), kogo_malzonka,
                                  QStringLiteral("Dodaj nowy formularz małżonka"));
    // FFormulTreeType is the filter that AddFormuls reads. The same collections are walked twice,
    // once for each person, and each pass fills its own group.
    FFormulTreeType = fttPodatnika;
    AddFormuls(r->SubFormulCollectionList(), FTreeViewItemPodatnika);
    FFormulTreeType = fttMalzonka;
    AddFormuls(r->SubFormulCollectionList(), FTreeViewItemMalzonek);
    // Set back because AddButtonPerson reads the same field later, outside any rebuild.
    FFormulTreeType = fttWspolnie;
  } else {
    FFormulTreeType = fttWspolnie;
    FAddFormulRectangleMalzonek->hide();
    FAddFormulLabel->setText(QStringLiteral("Dodaj nowy formularz"));
    FAddFormulLabel->setProperty("caption", QStringLiteral("Dodaj nowy formularz"));
    AddFormuls(r->SubFormulCollectionList(), nullptr);
  }
  // New items start expanded; documents first, then the groups.
  for (TFormulTreeViewItem* item : FTreeViewItems) {
    if (item->PITFormul()) item->SetIsExpanded(item->PITFormul()->TreeViewExpanded);
  }
  for (TFormulTreeViewItem* item : FTreeViewItems) {
    // Only group rows have neither a document nor a collection.
    if (!item->PITFormul() && !item->FormulCollection()) {
      item->SetIsExpanded(!FExpandedItemsList.contains(item->Text()));
    }
  }
  if (OnFormulTreeUpdate) OnFormulTreeUpdate(this);
}

// Adds a row for each document that passes the person filter and then descends into its annexes
// with that row as parent. A document that is filtered out takes its annexes with it, and a
// collection not visible on the tree is skipped with everything below it. A null Parent means the
// top level.
void TFormulTree::AddFormuls(const std::vector<TFormulCollection*>& Collections, TFormulTreeViewItem* Parent) {
  for (TFormulCollection* c : Collections) {
    if (!c->VisibleOnTreeView()) continue;
    for (int i = 0; i < c->Count(); ++i) {
      TPITFormul* f = c->GetFormul(i);
      const bool pass = FFormulTreeType == fttWspolnie ||
                        (FFormulTreeType == fttPodatnika && f->Kogo() == kogo_podatnika) ||
                        (FFormulTreeType == fttMalzonka && f->Kogo() == kogo_malzonka);
      if (!pass) continue;
      auto* item = new TFormulTreeViewItem(this);
      item->SetText(f->FormulName().Name);
      // Has to precede SetPITFormul, which reads the collection to choose between the two delete
      // hints.
      item->SetFormulCollection(c);
      item->SetPITFormul(f);
      if (Parent) {
        Parent->AddObject(item);
      } else {
        FTreeView->AddObject(item);
      }
      AddFormuls(f->SubFormulCollectionList(), item);
      // Finds the row through its document, so it works only after SetPITFormul.
      UpdateCaption(f);
    }
  }
}

TFormulTreeViewItem* TFormulTree::ItemOf(TPITFormul* PITFormul) const {
  if (!PITFormul) return nullptr;
  for (TFormulTreeViewItem* item : FTreeViewItems) {
    if (item->PITFormul() == PITFormul) return item;
  }
  return nullptr;
}

// Puts the document's description on a second caption line. Only the first line of the old caption
// is kept, so repeated calls replace the description instead of piling up: "PIT-37\r\nold" becomes
// "PIT-37\r\nnew".
void TFormulTree::UpdateCaption(TPITFormul* PITFormul, bool /*UpdateHeight*/) {
  TFormulTreeViewItem* item = ItemOf(PITFormul);
  if (!item) return;
  const QString description = PITFormul->AdditionalTreeViewItemDescription().trimmed();
  if (description.isEmpty()) return;
  const QString first = item->Text().section(u"\r\n"_qs, 0, 0);
  item->SetText(first + u"\r\n" + Truncated(description, kCaptionDescriptionLength));
}

int TFormulTree::GetCount(TFormulTreeViewItem* Parent) const { return Parent ? Parent->Count() : FTreeView->Count(); }

// The casts hold because this tree puts only TFormulTreeViewItem rows into the list. Index must
// lie between 0 and GetCount(Parent) - 1.
TFormulTreeViewItem* TFormulTree::GetItem(TFormulTreeViewItem* Parent, int Index) const {
  return static_cast<TFormulTreeViewItem*>(Parent ? Parent->Items().at(Index) : FTreeView->Items().at(Index));
}

// Searches depth first below Parent, or through the whole tree when Parent is null.
bool TFormulTree::FormulExistsInTreeView(TFormulTreeViewItem* Parent, TPITFormul* PITFormul) const {
  if (!PITFormul) return false;
  for (int i = 0; i < GetCount(Parent); ++i) {
    TFormulTreeViewItem* item = GetItem(Parent, i);
    if (item->PITFormul() == PITFormul || FormulExistsInTreeView(item, PITFormul)) return true;
  }
  return false;
}

// Passing null just removes the selection. FSelectedFormul is set only while this call runs, so
// code triggered by the selection can see which document is meant, and it is null again
// afterwards.
void TFormulTree::SelectFormul(TPITFormul* Formul) {
  FSelectedFormul = Formul;
  FTreeView->Unselect();
  for (TListBoxItemInternal* i : FTreeView->GlobalItems()) {
    auto* item = static_cast<TFormulTreeViewItem*>(i);
    if (Formul && item->PITFormul() == Formul) {
      item->Select();
      break;
    }
  }
  FSelectedFormul = nullptr;
}

void TFormulTree::UpdateErrorColorItems() {
  for (TFormulTreeViewItem* item : FTreeViewItems) item->UpdateErrorColor();
}

void TFormulTree::OpenAddMenu() {
  // The group rows exist only for spouses settling separately; the menu then opens at the
  // taxpayer's group instead of the general button.
  if (FTreeViewItemPodatnika) {
    AddFormulClick(FTreeViewItemPodatnika->AddButton(), FTreeViewItemPodatnika);
  } else {
    AddFormulClick(FAddFormulRectangle);
  }
}

void TFormulTree::ClosePopupMenu() { FFormulMenu->ClosePopup(); }

void TFormulTree::PopupActiveItem() {
  auto* item = static_cast<TFormulTreeViewItem*>(FTreeView->Selected());
  // Without keyboard focus in the list, or when the row offers no add button, nothing opens.
  if (!FTreeView->hasFocus() || !item || item->AddButton()->isHidden()) return;
  AddFormulClick(item->AddButton(), item);
}

// Gives the person implied by the button alone. After a rebuild the tree type is fttWspolnie, so
// every sender but the spouse's button yields the taxpayer; AddFormulClick then overrides this for
// rows that know their person.
TKogoDanePIT TFormulTree::AddButtonPerson(QWidget* Sender) const {
  if (Sender == FAddFormulRectangleMalzonek && FHost->Rozliczenie() &&
      FHost->Rozliczenie()->RodzajRozliczenia() == rrMalzonkowOsobno) {
    return kogo_malzonka;
  }
  return FFormulTreeType == fttMalzonka ? kogo_malzonka : kogo_podatnika;
}

// Turns one level of the form structure into menu rows and calls itself for entries that have
// sub-entries. Owner null means the rows go straight into Menu, otherwise into Owner's sub-menu.
void TFormulTree::FillMenu(TFormulMenu* Menu, const TFormulStructure& Entry, TFormulMenuItem* Owner,
                           bool& OpSeparator, bool& PayerSeparator) {
  TRozliczenie* r = FHost->Rozliczenie();
  bool subOp = false, subPayer = false;
  // Each heading appears at most once per level: the top level uses the caller's flags, while
  // every sub-menu starts with its own.
  bool& op = Owner ? subOp : OpSeparator;
  bool& payer = Owner ? subPayer : PayerSeparator;
  auto add = [&](const QString& text) { return Owner ? Owner->Add(text) : Menu->Add(text); };
  for (const TFormulStructure& e : Entry.SubFormuls) {
    // The entry with this exact caption marks where the group begins, so the heading is inserted
    // just before it.
    if (!op && e.MenuCaption == u"PIT-OP") {
      add(QStringLiteral("Oświadczenie"))->SetIsSeparator(true);
      op = true;
    }
    if (!payer && e.MenuCaption == u"PIT-11 (przychody z Polski)") {
      add(QStringLiteral("Formularze od płatnika"))->SetIsSeparator(true);
      payer = true;
    }
    TFormulCollection* c = e.FormulCollection;
    // An entry that only groups others has no collection, so the first sub-entry decides whether
    // the text is indented.
    TFormulCollection* kindOf = c ? c : (!e.SubFormuls.empty() ? e.SubFormuls.front().FormulCollection : nullptr);
    QString text = (IsIndentedCollection(kindOf) ? QStringLiteral("   ") : QString()) + e.MenuCaption;
    // An entry that exists and can be added again reads "... kolejny" and has no tick; one that
    // exists and cannot be added again is ticked and disabled.
    if (e.Enabled && e.AlreadyExists) text += u" kolejny";
    TFormulMenuItem* item = add(text);
    item->FormulCaption = e.FormulCaption;
    item->Kogo = e.Kogo;
    item->Rozliczenie = r;
    item->PITFormulCollection = c;
    // An entry with sub-entries stays enabled even when it cannot be added itself, or its sub-menu
    // could not be opened.
    item->setEnabled(e.Enabled || !e.SubFormuls.empty());
    item->SetChecked(!e.Enabled && e.AlreadyExists);

    bool change = false;
    QString hint;
    if (dynamic_cast<TPIT36Collection*>(c) || dynamic_cast<TPIT37Collection*>(c)) {
      TFormulCollection* other = dynamic_cast<TPIT36Collection*>(c) ? static_cast<TFormulCollection*>(r->PIT37Collection())
                                                                     : static_cast<TFormulCollection*>(r->PIT36Collection());
      // Looks among the person's PIT-36 documents first and falls back to PIT-37.
      item->PITFormulToChange = FirstOfPerson(r->PIT36Collection(), e.Kogo);
      if (!item->PITFormulToChange) item->PITFormulToChange = FirstOfPerson(r->PIT37Collection(), e.Kogo);
      // When the spouses settle separately only this person's documents count; otherwise a single
      // document in the other collection is enough to offer the switch.
      change = r->RodzajRozliczenia() == rrMalzonkowOsobno ? other->GetCountKogoDanePIT(e.Kogo) > 0 : other->Count() > 0;
      hint = dynamic_cast<TPIT37Collection*>(c) ? QStringLiteral("Zamień PIT-36 na PIT-37")
                                                 : QStringLiteral("Zamień PIT-37 na PIT-36");
    } else if (dynamic_cast<TUSPW1Collection*>(c) || dynamic_cast<TUSPW2Collection*>(c)) {
      TFormulCollection* other = OtherStatementCollection(c);
      item->PITFormulToChange = other && other->Count() > 0 ? other->GetFormul(0) : nullptr;
      change = other && other->Count() > 0;
      hint = dynamic_cast<TUSPW1Collection*>(c) ? QStringLiteral("Zamień 1x2 odc. na 1 odc.")
                                                 : QStringLiteral("Zamień 1 odc. na 1x2 odc.");
    } else {
      item->PITFormulToChange = FirstOfPerson(r->PIT36Collection(), e.Kogo);
      if (!item->PITFormulToChange) item->PITFormulToChange = FirstOfPerson(r->PIT37Collection(), e.Kogo);
    }
    item->SetChangeFormulEnabled(change);
    if (change) {
      // The row may have been disabled above because nothing can be added, yet it must be
      // clickable to switch. ItemClick tests the switch flag before adding, so such a row never
      // adds a document.
      item->setEnabled(true);
      item->SetHint(hint);
      item->SetHintPosition(TPlacement::RightCenter);
    }
    item->OnFormulChange = [this](TFormulMenuItem*) { UpdateTree(); };
    // The switch goes through a timer, while a plain addition rebuilds the tree at once.
    item->OnFormulSkalaChange = [this](TFormulMenuItem* i) { ChangeSkalaClick(i->PITFormulToChange); };
    if (!e.SubFormuls.empty()) {
      FillMenu(Menu, e, item, op, payer);
      if (!e.Enabled) {
        bool anyOpenDisabled = false;
        // SubMenu() is not null here: SubFormuls is not empty, so the recursive call has added at
        // least one row.
        for (TFormulMenuItem* sub : item->SubMenu()->Items()) {
          if (!sub->IsSeparator() && !sub->Checked() && !sub->isEnabled()) anyOpenDisabled = true;
        }
        if (!anyOpenDisabled) item->SetChecked(true);
      }
    }
  }
}

void TFormulTree::AddFormulClick(QWidget* Sender, TFormulTreeViewItem* Item) {
  // Ignores the click while the list's timers run or a deletion is pending, since the row and
  // document it refers to may be about to disappear.
  if (FTreeView->IsTimersEnabled() || FDeleteItemTimer->isActive()) return;
  TRozliczenie* r = FHost->Rozliczenie();
  if (!r) return;
  FHost->ActiveControlDropFocus();
  FFormulMenu->PlaceAt(Sender);
  // The menu only grows while rows are added, so without this reset it would keep the width of the
  // widest earlier content.
  FFormulMenu->SetMenuWidth(TFormulMenu::kInitialWidth);
  TKogoDanePIT kogo = AddButtonPerson(Sender);
  TPITFormul* doc = nullptr;
  if (Item) {
    // A document row offers that document's annexes for the document's own person. A group row
    // only fixes the person, and doc stays null so that main forms are offered.
    if (Item->PITFormul()) {
      doc = Item->PITFormul();
      kogo = doc->Kogo();
    } else if (Item->Kogo() != TFormulTreeViewItem::kNoKogo) {
      kogo = TKogoDanePIT(Item->Kogo());
    }
  }
  // Read before refilling, so that a second click on the button closes the menu instead of opening
  // it again.
  const bool wasOpen = FFormulMenu->IsOpen();
  try {
    FFormulMenu->Clear();
    TFormulStructureArray s;
    BuildFormulStructure(r, doc, s);
    // The structure holds the taxpayer's entries at index 0 and the spouse's at index 1. If the
    // wanted index does not exist the menu stays empty and is not opened.
    const size_t person = kogo == kogo_malzonka ? 1 : 0;
    if (person < s.size()) {
      bool op = false, payer = false;
      FillMenu(FFormulMenu, s[person], nullptr, op, payer);
    }
  } catch (...) {
    // A menu that cannot be built is replaced by an empty one.
    delete FFormulMenu;
    FFormulMenu = new TFormulMenu(this, FHost);
  }
  if (FFormulMenu->Count() > 0) FFormulMenu->SetIsOpen(!wasOpen);
}

// Checks and confirms a deletion and then only schedules it. The interface lock taken here is
// released by refuse on each refusal or error, and otherwise by DoDeleteItem once the timer has
// fired, so it spans the delay between them.
void TFormulTree::DeleteClick(TFormulTreeViewItem* Item) {
  if (!Item || !Item->PITFormul() || !Item->FormulCollection()) return;
  if (FTreeView->IsTimersEnabled()) return;
  FHost->LockInterface();
  FHost->ActiveControlDropFocus();
  QString message;
  auto refuse = [this] {
    FHost->ActiveControlRestoreFocus();
    FHost->UnlockInterface();
  };
  try {
    if (!CanDeleteFormul(Item->FormulCollection(), Item->PITFormul(), message)) {
      TMessageBoxForm::Show(this, FHost->ApplicationName(), message, Icon(QStringLiteral("Info")),
                            {TMessageBoxButton::Create(QStringLiteral("Zamknij"), false, true, true)});
      refuse();
      return;
    }
    // A document still marked as new is removed without asking.
    if (!Item->PITFormul()->GetIsNew()) {
      const QString answer = TMessageBoxForm::Show(
          this, FHost->ApplicationName(), QStringLiteral("Usunąć wybrany formularz?"), Icon(QStringLiteral("Info")),
          {TMessageBoxButton::Create(QStringLiteral("Tak"), false, false, true),
           TMessageBoxButton::Create(QStringLiteral("Nie"), false, true, true)});
      if (answer != u"Tak") {
        refuse();
        return;
      }
    }
  } catch (...) {
    // An exception must not leave the interface locked, so the lock is released before it travels
    // on.
    refuse();
    throw;
  }
  FDeletingItem = Item;
  FDeleteItemTimer->stop();
  // Earlier connections are dropped first; otherwise each deletion would add another one and
  // DoDeleteItem would run several times for one timeout.
  disconnect(FDeleteItemTimer, nullptr, this, nullptr);
  connect(FDeleteItemTimer, &QTimer::timeout, this, &TFormulTree::DoDeleteItem);
  FDeleteItemTimer->start();
}

// Carries out a scheduled deletion at once instead of waiting for the timer, and does nothing when
// none is pending.
void TFormulTree::RunPendingDelete() {
  if (FDeleteItemTimer->isActive()) DoDeleteItem();
}

void TFormulTree::DoDeleteItem() {
  FDeleteItemTimer->stop();
  // Releases the lock taken in DeleteClick on every path, including when the row has vanished in
  // the meantime.
  auto unlock = qScopeGuard([this] {
    FHost->SetDeletingFormul(false);
    FHost->UnlockInterface();
  });
  TFormulTreeViewItem* item = FDeletingItem;
  FDeletingItem = nullptr;
  // The pointer is only compared, not dereferenced, until the list confirms that the row still
  // exists; a rebuild during the delay would have freed it.
  if (!item || !FTreeViewItems.contains(item)) return;
  // Parent, document and collection are read now because the row is deleted before they are used.
  auto* parent = static_cast<TFormulTreeViewItem*>(item->ParentItem());
  TPITFormul* doc = item->PITFormul();
  TFormulCollection* collection = item->FormulCollection();
  FTreeView->Unselect();
  FHost->SetDeletingFormul(true);
  // The row goes before its document, so no paint or mouse event can reach a row whose document
  // has been freed.
  delete item;
  if (OnFormulTreeUpdate) OnFormulTreeUpdate(this);
  collection->Delete(doc);
  if (TRozliczenie* r = FHost->Rozliczenie()) r->ToCalculate();
  FHost->RefreshFieldControls();
  FHost->SetDeletingFormul(false);
  // With the annex gone the parent may be able to take one again, so its add button is
  // reconsidered. The listener called above may have rebuilt the tree, hence the check.
  if (parent && FTreeViewItems.contains(parent)) parent->UpdateButtons();
}

// Only notes the document and, if given, the clicked row. The switch ends in UpdateTree, which
// frees that row, so it must not run inside the row's own click handler.
void TFormulTree::ChangeSkalaClick(TPITFormul* Formul, TFormulTreeViewItem* Item) {
  if (!Formul) return;
  FChangeSkalaFormul = Formul;
  FChangeUSPWItem = Item;
  FOnFormulSkalaChangeTimer->stop();
  disconnect(FOnFormulSkalaChangeTimer, nullptr, this, nullptr);
  connect(FOnFormulSkalaChangeTimer, &QTimer::timeout, this, &TFormulTree::DoSkalaChange);
  FOnFormulSkalaChangeTimer->start();
}

void TFormulTree::RunPendingSkalaChange() {
  if (FOnFormulSkalaChangeTimer->isActive()) DoSkalaChange();
}

void TFormulTree::DoSkalaChange() {
  FOnFormulSkalaChangeTimer->stop();
  TPITFormul* doc = FChangeSkalaFormul;
  // Cleared before the work starts, so the same request cannot run twice.
  FChangeSkalaFormul = nullptr;
  if (!doc || !FHost->Rozliczenie()) return;
  FHost->BeginWaitCursor();
  auto cursor = qScopeGuard([this] { FHost->EndWaitCursor(); });
  if (IsStatement(doc)) {
    SwitchStatement(doc);
  } else {
    SwitchReturn(doc);
  }
}

// Replaces a PIT-36 by a PIT-37 for the same person or the other way round: the new document is
// added and filled first, then the old one is deleted. A document whose form does not offer the
// expected interface is left alone.
void TFormulTree::SwitchReturn(TPITFormul* Formul) {
  TRozliczenie* r = FHost->Rozliczenie();
  auto* skala = dynamic_cast<IDataTransferPITSkala*>(Formul->DataTransferForm().get());
  if (!skala) return;
  const int tab = FHost->FormulTabIndex();
  bool allow = true;
  if (OnFormulSkalaChange) OnFormulSkalaChange(this, Formul, allow);
  // The listener can veto the switch through allow; up to this point nothing has been changed.
  if (!allow) return;
  // Undo recording is off during the switch, so its many small steps end up as one saved state.
  // The guard turns recording on and saves that state even when the switch fails halfway.
  r->SetUndoRedoSaveEnabled(false);
  {
    auto restore = qScopeGuard([r] {
      r->SetUndoRedoSaveEnabled(true);
      r->SaveUndoRedoState();
    });
    try {
      // Copied out first, because Formul is deleted further down.
      const TKogoDanePIT kogo = Formul->Kogo();
      if (skala->GetCzyJestem() == jestem_PIT36) {
        if (auto* p36 = dynamic_cast<TPIT36*>(Formul)) {
          // These annex collections of the PIT-36 are emptied before the PIT-37 is created and
          // filled; those that are null are passed over.
          for (TFormulCollection* c : std::initializer_list<TFormulCollection*>{
                   p36->PITBRCollection, p36->PITZCollection, p36->PITBCollection, p36->PITMCollection,
                   p36->PITZGCollection, p36->PITDSCollection, p36->SSERCollection, p36->SPRMTCollection,
                   p36->PITTPCollection}) {
            if (c) c->Clear();
          }
        }
        TPITFormul* added = r->PIT37Collection()->Add(kogo);
        r->LoadSubFormulsFromCalc(added);
        r->PIT36Collection()->Delete(Formul);
      } else {
        TPITFormul* added = r->PIT36Collection()->Add(kogo);
        r->LoadSubFormulsFromCalc(added);
        r->PIT37Collection()->Delete(Formul);
      }
    } catch (...) {
      // The history records whatever state the switch reached.
    }
  }
  // Rebuilds after a failure as well, since the rows may point at documents that no longer exist.
  UpdateTree();
  // Returns to the tab that was open before, provided that many tabs still exist.
  if (tab >= 0 && tab < FHost->FormulTabCount()) FHost->SetFormulTabIndex(tab);
}

void TFormulTree::SwitchStatement(TPITFormul* Formul) {
  TRozliczenie* r = FHost->Rozliczenie();
  auto* uspw = dynamic_cast<IDataTransferUSPW*>(Formul->DataTransferForm().get());
  if (!uspw) return;
  TListBoxItemInternal* reselect = FChangeUSPWItem ? FChangeUSPWItem : ItemOf(Formul);
  // The position is kept as a number because UpdateTree frees the row itself.
  const int globalIndex = reselect ? reselect->GlobalIndex() : -1;
  FChangeUSPWItem = nullptr;
  bool allow = true;
  if (OnFormulSkalaChange) OnFormulSkalaChange(this, Formul, allow);
  if (!allow) return;
  r->SetUndoRedoSaveEnabled(false);
  {
    auto restore = qScopeGuard([r] {
      r->SetUndoRedoSaveEnabled(true);
      r->SaveUndoRedoState();
    });
    try {
      auto* zal = dynamic_cast<TPITFormulZal*>(Formul);
      TPITFormul* owner = zal ? zal->OwnerFormul() : nullptr;
      TFormulCollection* from = nullptr;
      for (TFormulCollection* c : owner ? owner->SubFormulCollectionList() : std::vector<TFormulCollection*>{}) {
        // The collection holding the document is found by searching the owner's collections. With
        // no owner the loop runs over an empty list, from stays null and nothing is switched.
        if (c->IndexOf(Formul) >= 0) from = c;
      }
      TFormulCollection* to = OtherStatementCollection(from);
      if (from && to && (uspw->GetCzyJestem() == jestem_USPW1 || uspw->GetCzyJestem() == jestem_USPW2)) {
        // The replacement is added for the same person before the old statement goes, so Formul is
        // still valid when its person is read.
        to->AddExternal(Formul->Kogo());
        from->Delete(Formul);
      }
    } catch (...) {
      // As above.
    }
  }
  UpdateTree();
  // Clicks the row now standing at the old position, as long as the rebuilt tree is that long.
  if (globalIndex >= 0 && globalIndex < FTreeView->GlobalCount()) FTreeView->ItemByGlobalIndex(globalIndex)->DoClick();
}

// Exchanges taxpayer and spouse field names in a document's XML. The first loop collects pairs of
// names, the later ones swap them; a name whose counterpart does not occur in the text is left as
// it is.
QString TFormulTree::SwapPersons(const QString& Xml) {
  static const QString pod = QStringLiteral(".Podatnik.");
  static const QString mal = QStringLiteral(".Malzonek.");
  QList<QPair<QString, QString>> pairs;
  qsizetype at = 0;
  while ((at = Xml.indexOf(pod, at, Qt::CaseInsensitive)) >= 0) {
    const qsizetype end = Xml.indexOf(QLatin1Char('"'), at);
    // The name runs from ".Podatnik." to the next quotation mark, or to the end if there is none.
    // ".Podatnik.X" thus gets the counterpart ".Malzonek.X".
    const QString text = Xml.mid(at, end < 0 ? -1 : end - at);
    at += pod.size();
    QString counterpart = text;
    counterpart.replace(0, pod.size(), mal);
    bool known = false;
    // A name that occurs several times is taken once, since the replacement below handles all its
    // occurrences together.
    for (const auto& p : pairs) known = known || p.first.compare(text, Qt::CaseInsensitive) == 0;
    if (!known && Xml.contains(counterpart, Qt::CaseInsensitive)) pairs.append({text, counterpart});
  }
  // Exchanged through markers, so that a swapped text is not swapped back.
  QString result = Xml;
  for (int i = 0; i < pairs.size(); ++i) {
    // For pair 0, ".Podatnik.X" becomes the marker P0 and ".Malzonek.X" the marker M0, each
    // between \x01 characters. The second loop writes ".Malzonek.X" for P0 and ".Podatnik.X" for
    // M0.
    ReplaceAllNoCase(result, pairs[i].first, QStringLiteral("\x01P%1\x01").arg(i));
    ReplaceAllNoCase(result, pairs[i].second, QStringLiteral("\x01M%1\x01").arg(i));
  }
  for (int i = 0; i < pairs.size(); ++i) {
    result.replace(QStringLiteral("\x01P%1\x01").arg(i), pairs[i].second);
    result.replace(QStringLiteral("\x01M%1\x01").arg(i), pairs[i].first);
  }
  return result;
}

// Moves a PIT/D, and the first PIT-2K of the same owner if there is one, to another main form by
// copying the XML and deleting the originals. Returns true only when both steps succeed.
bool TFormulTree::MovePITD(TPITFormul* Source, TPITFormul* Target) {
  TRozliczenie* r = FHost->Rozliczenie();
  auto* annex = dynamic_cast<TPITD*>(Source);
  if (!r || !annex || !Target) return false;
  TPITFormul* from = annex->OwnerFormul();
  // Looks up the two annex collections of a main form. Anything other than PIT-36, PIT-37 or
  // PIT-28 gives null for both, which makes the move refuse before it changes anything.
  auto housing = [](TPITFormul* f, TPITDCollection*& d, TPIT2KCollection*& k) {
    d = nullptr;
    k = nullptr;
    if (auto* p = dynamic_cast<TPIT36*>(f)) d = p->PITDCollection, k = p->PIT2KCollection;
    if (auto* p = dynamic_cast<TPIT37*>(f)) d = p->PITDCollection, k = p->PIT2KCollection;
    if (auto* p = dynamic_cast<TPIT28*>(f)) d = p->PITDCollection, k = p->PIT2KCollection;
  };
  TPITDCollection *fromD, *toD;
  TPIT2KCollection *fromK, *toK;
  housing(from, fromD, fromK);
  housing(Target, toD, toK);
  if (!fromD || !toD || Target == from) return false;

  // The rows and form tabs refer to the documents being moved, so both are removed before the
  // first change. The row that started the move is freed here too.
  Clear();
  FHost->DeleteAllFormulTabs();
  // The field names carry the person, so they need exchanging only when the two forms belong to
  // different people.
  const bool swap = from->Kogo() != Target->Kogo();
  const QString pitdXml = swap ? SwapPersons(annex->GetXML()) : annex->GetXML();
  TPITFormul* pit2k = fromK && fromK->Count() > 0 ? fromK->GetFormul(0) : nullptr;
  const QString pit2kXml = pit2k ? (swap ? SwapPersons(pit2k->GetXML()) : pit2k->GetXML()) : QString();

  // The copies first: the originals go only once both stand.
  TPITFormul* copyD = nullptr;
  TPITFormul* copyK = nullptr;
  bool moved = false;
  try {
    copyD = AddMovedCopy(toD, Target->Kogo());
    if (!copyD) throw std::runtime_error("PIT/D");
    copyD->SetXML(pitdXml);
    if (pit2k) {
      copyK = toK ? AddMovedCopy(toK, Target->Kogo()) : nullptr;
      // A target without a place for the PIT-2K cancels the whole move, so the two annexes are not
      // torn apart.
      if (!copyK) throw std::runtime_error("PIT-2K");
      copyK->SetXML(pit2kXml);
    }
    fromD->Delete(annex);
    if (pit2k) fromK->Delete(pit2k);
    moved = true;
  } catch (...) {
    try {
      // Takes back whichever copies were already made; copyK is set only when toK exists.
      if (copyK) toK->Delete(copyK);
      if (copyD) toD->Delete(copyD);
    } catch (...) {
      // The originals stand either way.
    }
  }
  // Runs after success and failure alike, since the tree was emptied above and must be filled
  // again.
  r->ToCalculate();
  UpdateTree();
  return moved;
}

// --- TFormulTreeViewItem ------------------------------------------------------------------------------

TFormulTreeViewItem::TFormulTreeViewItem(TFormulTree* Tree)
    : TListBoxItemInternal(Tree->FTreeView), FFormulTree(Tree) {
  // Registers the row with the tree; the destructor takes it out, which is what lets the tree test
  // whether a remembered row still exists.
  Tree->FTreeViewItems.append(this);
  Label()->setWordWrap(false);
  setMouseTracking(true);
  FChangeSkalaFormul = MakeButton(QStringLiteral("LeftAndRight"), 1);
  FAddButton = MakeButton(QStringLiteral("Add"), 2);
  FDeleteButton = MakeButton(QStringLiteral("Delete"), 2);
  FStyleSpeedButton = new TSpeedButton(this);
  FStyleSpeedButton->setObjectName(QStringLiteral("StyleSpeedButton"));
  FStyleSpeedButton->setFocusPolicy(Qt::NoFocus);
  FStyleSpeedButton->setAutoRaise(true);
  FStyleSpeedButton->setStyleSheet(QStringLiteral("QToolButton { background: transparent; border: none; }"));
  // The overlay lets clicks through to the row until UpdateStyleSpeedButton decides that it should
  // catch them.
  FStyleSpeedButton->setAttribute(Qt::WA_TransparentForMouseEvents);
  FStyleSpeedButton->setGeometry(rect());
  FStyleSpeedButton->installEventFilter(this);
  FAddButton->Button()->SetHint(QStringLiteral("Dodaj załącznik"));
  FAddButton->OnClick = [this](TRectangle* r) { FFormulTree->AddFormulClick(r, this); };
  FDeleteButton->OnClick = [this](TRectangle*) { FFormulTree->DeleteClick(this); };
  FChangeSkalaFormul->OnClick = [this](TRectangle* r) {
    // On a PIT/D row this button opens the list of forms to move to instead of switching the form.
    if (IsPITD()) {
      if (FMovePITDMenu && FMovePITDMenu->Count() > 0) {
        FMovePITDMenu->PlaceAt(r);
        FMovePITDMenu->SetMenuWidth(FFormulTree->width());
        FMovePITDMenu->SetIsOpen(!FMovePITDMenu->IsOpen());
      }
      return;
    }
    FFormulTree->ChangeSkalaClick(FPITFormul, this);
  };
  OnClick = [this](TListBoxItemInternal*) {
    if (FFormulTree->OnItemClick) FFormulTree->OnItemClick(this);
  };
}

TFormulTreeViewItem::~TFormulTreeViewItem() {
  FFormulTree->FTreeViewItems.removeOne(this);
  // The menu is parented to the window, not to this row, so it would otherwise outlive the row its
  // entries refer to.
  delete FMovePITDMenu;
  FMovePITDMenu = nullptr;
}

TRectangle* TFormulTreeViewItem::MakeButton(const QString& IconName, int Padding) {
  auto* r = new TRectangle(this);
  r->SetComponentType(TComponentType::ctButton);
  r->setFixedSize(20, 20);
  r->setContentsMargins(Padding, Padding, Padding, Padding);
  r->SetButtonBitmap(Icon(IconName));
  // Buttons start hidden and appear through UpdateButtons when the row is selected or hovered.
  r->hide();
  Row()->addWidget(r, 0, Qt::AlignTop);
  return r;
}

bool TFormulTreeViewItem::IsPITD() const { return dynamic_cast<TPITD*>(FPITFormul) != nullptr; }

void TFormulTreeViewItem::SetPITFormul(TPITFormul* Value) {
  FPITFormul = Value;
  if (!Value) return;
  if (dynamic_cast<TPIT36*>(Value)) FChangeSkalaFormul->Button()->SetHint(QStringLiteral("Zamień na PIT-37"));
  if (dynamic_cast<TPIT37*>(Value)) FChangeSkalaFormul->Button()->SetHint(QStringLiteral("Zamień na PIT-36"));
  if (dynamic_cast<TUSPW1*>(Value)) FChangeSkalaFormul->Button()->SetHint(QStringLiteral("Zamień na 1x2 odc."));
  if (dynamic_cast<TUSPW2*>(Value)) FChangeSkalaFormul->Button()->SetHint(QStringLiteral("Zamień na 1 odc."));
  // A collection owned by another document holds annexes; one without an owner holds main forms.
  const bool annex = FFormulCollection && FFormulCollection->OwnerFormul();
  FDeleteButton->Button()->SetHint(annex ? QStringLiteral("Usuń załącznik") : QStringLiteral("Usuń formularz główny"));
  if (IsPITD()) {
    FChangeSkalaFormul->Button()->SetHint(u"Przenieś " + TPITD::kName.Name);
    QImage turned = FChangeSkalaFormul->ButtonBitmap();
    if (!turned.isNull()) FChangeSkalaFormul->SetButtonBitmap(turned.transformed(QTransform().rotate(90)));
    FMovePITDMenu = new TFormulMenu(this, FFormulTree->Host());
    FMovePITDMenuTimer = new QTimer(this);
    FMovePITDMenuTimer->setSingleShot(true);
    FMovePITDMenuTimer->setInterval(1);
    connect(FMovePITDMenuTimer, &QTimer::timeout, this, &TFormulTreeViewItem::RunPendingMove);
  }
  UpdateErrorColor();
}

// Offers every PIT-36, PIT-37 and PIT-28 on the tree except the one that already owns this annex.
// The heading is added only along with the first target, so an empty menu means there is nowhere
// to move to, and UpdateButtons hides the button on that basis.
void TFormulTreeViewItem::RebuildMoveMenu() {
  if (!FMovePITDMenu) return;
  FMovePITDMenu->Clear();
  auto* annex = dynamic_cast<TPITFormulZal*>(FPITFormul);
  TPITFormul* own = annex ? annex->OwnerFormul() : nullptr;
  TRozliczenie* r = FFormulTree->Host()->Rozliczenie();
  bool any2K = false;
  if (r) {
    // Only affects the wording of the heading, which mentions the PIT-2K if the settlement
    // contains one anywhere.
    for (TPITFormul* f : r->ALLPITFormulList()) any2K = any2K || dynamic_cast<TPIT2K*>(f) != nullptr;
  }
  bool first = true;
  for (TFormulTreeViewItem* item : FFormulTree->TreeViewItems()) {
    TPITFormul* f = item->PITFormul();
    if (!f || f == own) continue;
    if (!dynamic_cast<TPIT36*>(f) && !dynamic_cast<TPIT37*>(f) && !dynamic_cast<TPIT28*>(f)) continue;
    if (first) {
      const QString caption = any2K ? QString(u"Przenieś " + TPITD::kName.Name + u" i " + TPIT2K::kName.Name + u" do:")
                                    : QString(u"Przenieś " + TPITD::kName.Name + u" do:");
      FMovePITDMenu->Add(caption)->SetIsSeparator(true);
      first = false;
    }
    TFormulMenuItem* entry = FMovePITDMenu->Add(item->Text());
    // Replaces the default click action, so ChooseMoveTarget has to close the menu itself.
    entry->OnClick = [this, f] { ChooseMoveTarget(f); };
  }
}

void TFormulTreeViewItem::ChooseMoveTarget(TPITFormul* Target) {
  if (FMovePITDMenu) FMovePITDMenu->ClosePopup();
  FMovePITDSource = FPITFormul;
  FMovePITDDesc = Target;
  // The move frees this row and its menu, so it waits until the menu entry's click handler has
  // returned.
  if (FMovePITDMenuTimer) FMovePITDMenuTimer->start();
}

void TFormulTreeViewItem::RunPendingMove() {
  if (FMovePITDMenuTimer) FMovePITDMenuTimer->stop();
  // Source and target are copied to locals and the members cleared beforehand, because no member
  // may be touched once MovePITD has freed this row.
  TPITFormul* source = FMovePITDSource;
  TPITFormul* target = FMovePITDDesc;
  FMovePITDSource = FMovePITDDesc = nullptr;
  if (!source || !target) return;
  // The tree frees this item while moving.
  FFormulTree->MovePITD(source, target);
}

void TFormulTreeViewItem::HideButtons() {
  FAddButton->hide();
  FDeleteButton->hide();
  FChangeSkalaFormul->hide();
  UpdateStyleSpeedButton();
}

bool TFormulTreeViewItem::StyleSpeedButtonHitTest() const {
  return !FStyleSpeedButton->testAttribute(Qt::WA_TransparentForMouseEvents);
}

// The overlay catches clicks only while error colouring is on and at least one of the three
// buttons is showing; otherwise they go to the row directly. Whatever changes the buttons'
// visibility therefore ends with this call.
void TFormulTreeViewItem::UpdateStyleSpeedButton() {
  const TFormulSettings* settings = ComponentsFormulSettings();
  // isHidden tells whether the button itself was hidden, regardless of whether the row or the tree
  // is on screen at the moment.
  const bool shown = !FAddButton->isHidden() || !FDeleteButton->isHidden() || !FChangeSkalaFormul->isHidden();
  const bool hit = settings && settings->ColorTreeViewOnHigestError && shown;
  FStyleSpeedButton->setAttribute(Qt::WA_TransparentForMouseEvents, !hit);
  if (!hit) return;
  // Over the item's text, under its buttons.
  FStyleSpeedButton->setGeometry(rect());
  // The overlay is raised first and the buttons after it; in the reverse order it would cover them
  // and swallow their clicks.
  FStyleSpeedButton->raise();
  FChangeSkalaFormul->raise();
  FAddButton->raise();
  FDeleteButton->raise();
}

// Repeats for the overlay what a press on the row would do: a row with children toggles when the
// press is less than kIndent right of its left margin, and any other press is a click.
void TFormulTreeViewItem::StyleSpeedButtonPress(const QPoint& At) {
  // Near the left edge of the item's contents lies its expand image.
  if (Count() > 0 && At.x() - LeftMargin() < TListBoxInternal::kIndent) {
    SetIsExpanded(!IsExpanded());
  } else {
    DoClick();
  }
}

bool TFormulTreeViewItem::eventFilter(QObject* watched, QEvent* event) {
  if (watched == FStyleSpeedButton && event->type() == QEvent::MouseButtonPress) {
    auto* e = static_cast<QMouseEvent*>(event);
    // Other mouse buttons are consumed without effect.
    if (e->button() != Qt::LeftButton) return true;
    StyleSpeedButtonPress(FStyleSpeedButton->mapTo(this, e->position().toPoint()));
    return true;
  }
  return TListBoxItemInternal::eventFilter(watched, event);
}

void TFormulTreeViewItem::resizeEvent(QResizeEvent* event) {
  TListBoxItemInternal::resizeEvent(event);
  FStyleSpeedButton->setGeometry(rect());
}

void TFormulTreeViewItem::UpdateButtons() {
  // Runs on each of the returns below, after the buttons have reached their final state, which the
  // overlay depends on.
  const auto styleButton = qScopeGuard([this] { UpdateStyleSpeedButton(); });
  if (!IsSelected() && !IsMouseOver()) {
    HideButtons();
    return;
  }
  if (!FPITFormul) {
    if (FFormulCollection) {
      HideButtons();
    } else {
      // A group row can only add main forms, so it shows just this button.
      FAddButton->show();
    }
    return;
  }
  if (!FFormulCollection) {
    HideButtons();
    return;
  }
  TRozliczenie* r = FFormulTree->Host()->Rozliczenie();
  bool annexes = false;
  if (r) {
    try {
      TFormulStructureArray s;
      BuildFormulStructure(r, FPITFormul, s);
      // The add button appears only if some annex can still be added. If the structure cannot be
      // built the row simply offers none.
      annexes = AnySubFormulEnabled(s);
    } catch (...) {
      annexes = false;
    }
  }
  FAddButton->setVisible(annexes);
  FDeleteButton->show();
  if (IsPITD()) {
    // The menu is filled before its count decides about the button, so the targets reflect the
    // present tree.
    RebuildMoveMenu();
    FChangeSkalaFormul->setVisible(FMovePITDMenu && FMovePITDMenu->Count() > 0);
  } else {
    FChangeSkalaFormul->setVisible(IsReturnSwitchable(FPITFormul) || IsStatement(FPITFormul));
  }
}

void TFormulTreeViewItem::UpdateErrorColor() {
  UpdateStyleSpeedButton();
  const TFormulSettings* settings = ComponentsFormulSettings();
  if (!settings || !settings->ColorTreeViewOnHigestError || !FPITFormul) {
    // Zero means no colour, and paintEvent then leaves the background to the base class.
    FErrorColor = 0;
    update();
    return;
  }
  const TMessageTypeEnum type = FFormulTree->Host()->FormHighestMessageType(FPITFormul);
  // No message and mere information both give the pale green; higher types take their own message
  // colour.
  FErrorColor = type == TMessageTypeEnum::mteNull || type == TMessageTypeEnum::mteInfo
                    ? 0xFFE4FBE4
                    : GetMessageTypeBackgroundFieldColor(type);
  update();
}

void TFormulTreeViewItem::paintEvent(QPaintEvent* event) {
  // Painted before the base class draws, so the text stays on top; a selected row keeps its
  // selection look.
  if (FErrorColor != 0 && !IsSelected()) {
    QPainter p(this);
    p.fillRect(rect(), QColor::fromRgba(FErrorColor));
  }
  TListBoxItemInternal::paintEvent(event);
}

void TFormulTreeViewItem::DoSelect() { UpdateButtons(); }
void TFormulTreeViewItem::DoUnselect() {}

void TFormulTreeViewItem::enterEvent(QEnterEvent* event) {
  TListBoxItemInternal::enterEvent(event);
  // While the menu is open the buttons stay as they are, so the button it hangs from does not
  // change under it.
  if (!FFormulTree->FormulMenu()->IsOpen() && !IsSelected()) UpdateButtons();
  FFormulTree->HideButtonsExcept(this);
}

void TFormulTreeViewItem::mouseMoveEvent(QMouseEvent* event) {
  TListBoxItemInternal::mouseMoveEvent(event);
  // Covers a pointer that entered while the menu was open: enterEvent showed no buttons then, so
  // the first movement after closing does.
  if (!FFormulTree->FormulMenu()->IsOpen() && !IsSelected() && FAddButton->isHidden() && FDeleteButton->isHidden()) {
    UpdateButtons();
  }
}

void TFormulTreeViewItem::leaveEvent(QEvent* event) {
  TListBoxItemInternal::leaveEvent(event);
  FFormulTree->HideButtonsExcept(nullptr);
}

void TFormulTreeViewItem::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && FPITFormul && FPITFormul != FFormulTree->Host()->ActiveFormul() &&
      IsSelected()) {
    // The row is selected but another document is active, so the selection is dropped first and
    // the base class treats the press as one on an unselected row.
    FFormulTree->TreeView()->Unselect();
  }
  TListBoxItemInternal::mousePressEvent(event);
}

// Hides the buttons of rows that are neither selected, hovered nor Keep. While the menu is open
// nothing is hidden, since it may be anchored to one of those buttons.
void TFormulTree::HideButtonsExcept(TFormulTreeViewItem* Keep) {
  if (FFormulMenu->IsOpen()) return;
  for (TFormulTreeViewItem* item : FTreeViewItems) {
    if (item != Keep && !item->IsSelected() && !item->IsMouseOver()) item->HideButtons();
  }
}
