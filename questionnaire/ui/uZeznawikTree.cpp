/*
 * Shows a questionnaire as a tree of rows and opens what a row stands for: an item's frame, or a
 * payer's form on a page view. UpdateTree clears the list and rebuilds it from the questionnaire's
 * collections and the forms of its set, then selects again what is open. Clicks on rows go to
 * Activate, AddClick or DeleteClick. Showing a form builds a temporary settlement in FRozliczenie,
 * which HideFormularz writes back or drops, so it must run before the set is read again or
 * changed. Rebuilds caused by a click go through a timer, because the clicked row is still in use.
 * The collapsible panel and the scroll area at the end are independent of the tree.
 */
#include "questionnaire/ui/uZeznawikTree.h"

#include "questionnaire/ui/uZeznawikFrames.h"
#include "questionnaire/ui/uZeznawikItemDialogs.h"
#include "questionnaire/ui/uZeznawikMenuContainerFrame.h"

#include "document/ItemValueText.h"
#include "document/URozliczenie.h"
#include "document/forms/UPITFormuls.h"
#include "formview/uComponents.h"
#include "formview/uFormView.h"
#include "formview/uFormulSettings.h"
#include "formview/uWidokStronFormularzy.h"
#include "platform/Deferred.h"
#include "shell/messagebox/uMessageBoxForm.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using uZeznawik::TFormularzWejsciowyType;
using uZeznawik::TZeznawik;
using uZeznawik::fwtNull;
using uZeznawik::fwtPIT11;
using uZeznawik::fwtPIT40;
using uZeznawik::fwtPIT8C;
using uZeznawik::fwtPITR;

namespace {

// One pending delete for all rows of all trees.
bool GDeletePending = false;

// Shared by the tree's right edge and by the outline of TZeznawikExpander.
const QColor kRightLine(0xD3, 0xD3, 0xD3);

QString SectionCaption(TZeznawikCollectionType Type) {
  switch (Type) {
    case actOdliczenia: return QStringLiteral("Odliczenia i ulgi");
    case actPrzychodyPolska: return QStringLiteral("Przychody w Polsce");
    case actPrzychodyZagranica: return QStringLiteral("Przychody zagraniczne");
    case actZaliczki: return QStringLiteral("Zaliczki i składki");
    case actPodatekZaplaconyZagranica: return QStringLiteral("Podatek zapłacony za granicą");
    case actDaneIdentyfikacyjne: return QStringLiteral("Dane identyfikacyjne i adres");
  }
  return {};
}

QString FormKindCaption(TFormularzWejsciowyType Type) {
  switch (Type) {
    case fwtPIT11: return QStringLiteral("PITy-11");
    case fwtPITR: return QStringLiteral("PITy-R");
    case fwtPIT40: return QStringLiteral("PIT-40A/11A");
    case fwtPIT8C: return QStringLiteral("PITy-8C");
    case fwtNull: break;
  }
  return {};
}

// Index counts from 0 among the forms of one kind and one person. CountForms and AddFormulRows ask
// for 0, 1, 2 and so on and stop at the first empty result, so an index past the last form has to
// come back empty here.
TIntf<IDataTransferForm> FormOf(IDataTransferSet* Set, TFormularzWejsciowyType Type, TKogoDanePIT Kogo, int Index) {
  if (!Set) return {};
  switch (Type) {
    case fwtPIT11: return TIntf<IDataTransferForm>(Set->GetPIT11(Kogo, Index, false));
    case fwtPITR: return TIntf<IDataTransferForm>(Set->GetPITR(Kogo, Index, false));
    case fwtPIT40: return TIntf<IDataTransferForm>(Set->GetPIT40A11A(Kogo, Index, false));
    case fwtPIT8C: return TIntf<IDataTransferForm>(Set->GetPIT8C(Kogo, Index, false));
    case fwtNull: break;
  }
  return {};
}

// PIT-R has no entry and gets an empty text, which makes PayerName give up and leaves its rows
// with a number instead of a name.
QString NameAnalytic(TFormularzWejsciowyType Type) {
  switch (Type) {
    case fwtPIT11: return QStringLiteral("PIT11.NazwaOpisPlatnika.Tekst");
    case fwtPIT40: return QStringLiteral("PIT40A11A.NazwaOpisPlatnika.Tekst");
    case fwtPIT8C: return QStringLiteral("PIT8C.NazwaOpisPlatnika.Tekst");
    default: break;
  }
  return {};
}

// Empty when there is no form, when the kind has no name field, or when the field is not found;
// the row text then falls back to the number.
QString PayerName(IDataTransferForm* Form, TFormularzWejsciowyType Type) {
  const QString analytic = NameAnalytic(Type);
  if (!Form || analytic.isEmpty()) return {};
  TIntf<IDataTransferItem> item = FindItemByAnalyticText(Form, analytic);
  return item ? GetItemValueText(item.get()) : QString();
}

QFont BoldFont(QFont f) {
  f.setBold(true);
  return f;
}

QFont UnderlinedFont(QFont f) {
  f.setUnderline(true);
  return f;
}

// The wait cursor for a scope.
struct TWaitCursor {
  // Override cursors form a stack in Qt, so each set needs its restore. Tying the pair to a scope
  // keeps them balanced on an early return or an exception too.
  TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

// The second line is the payer's name, shortened with a limit of 15, or the number when the name
// is blank: Index 0 without a name gives "(nr 1)". PIT-8C breaks the line before a name but not
// before a number, and PIT-R always shows the number on the same line.
QString ZeznawikFormulRowText(TFormularzWejsciowyType Type, TKogoDanePIT Kogo, int Index, const QString& Name) {
  const QString word = KogoText(Kogo);
  const QString number = QStringLiteral("(nr %1)").arg(Index + 1);
  const QString name = Name.trimmed().isEmpty() ? QString() : TruncateWithEllipsis(Name, 15);
  const QString nl = QStringLiteral("\r\n");
  switch (Type) {
    case fwtPIT11:
      return QStringLiteral("PIT-11 ") + word + u' ' + nl + (name.isEmpty() ? number : name);
    case fwtPIT40:
      return QStringLiteral("PIT-40A/11A ") + word + u' ' + nl + (name.isEmpty() ? number : name);
    case fwtPIT8C:
      return QStringLiteral("PIT-8C ") + word + u' ' + (name.isEmpty() ? number : nl + name);
    case fwtPITR:
      return QStringLiteral("PIT-R ") + word + u' ' + number;
    case fwtNull: break;
  }
  return {};
}

// --- TZeznawikListViewItemInternal -----------------------------------------------------------

TZeznawikListViewItemInternal::TZeznawikListViewItemInternal(TZeznawikTree* Tree, TListBoxInternal* List)
    : TListBoxItemInternal(List), FTree(Tree) {
  // Captions carry payer names from the settlement file: never markup.
  Label()->setTextFormat(Qt::PlainText);
  // Both boxes are made here because UpdateButtons uses them without a null check. The
  // split-amount box is made on first need, so that pointer has to be tested.
  FAddRectangle = MakeButtonBox(QStringLiteral("Add"), QStringLiteral("Dodaj"), FAddButton);
  FDeleteRectangle = MakeButtonBox(QStringLiteral("Delete"), QStringLiteral("Usuń"), FDeleteButton);
  FAddButton->OnClick = [this] { FTree->AddClick(this); };
  FDeleteButton->OnClick = [this] { FTree->DeleteClick(this); };
}

TZeznawikListViewItemInternal::~TZeznawikListViewItemInternal() = default;

// Returns a hidden 20 by 20 box and hands its button out through Button. The margins of 2 on each
// side leave 20 - 2 - 2 = 16 pixels, the size of the button. The row is the box's parent and so
// deletes it.
QWidget* TZeznawikListViewItemInternal::MakeButtonBox(const QString& Icon, const QString& Hint,
                                                      TSpeedButton*& Button) {
  auto* box = new QWidget(this);
  box->setFixedSize(20, 20);
  box->setAttribute(Qt::WA_TranslucentBackground);
  auto* l = new QHBoxLayout(box);
  l->setContentsMargins(2, 2, 2, 2);
  Button = new TSpeedButton(box);
  Button->setFixedSize(16, 16);
  Button->AssignBitmap(FormViewIcon(Icon));
  Button->SetHint(Hint);
  Button->setCursor(Qt::PointingHandCursor);
  l->addWidget(Button);
  Row()->addWidget(box, 0, Qt::AlignTop);
  box->hide();
  return box;
}

// Turns the row into a form row. The form is remembered by kind, person and position, not by
// pointer, so the row is valid until forms are added or removed; after that the tree has to be
// rebuilt.
void TZeznawikListViewItemInternal::SetFormul(TFormularzWejsciowyType Type, TKogoDanePIT Kogo, int Index) {
  FFormulItem = true;
  FFormularzWejsciowyType = Type;
  FKogo = Kogo;
  FIndex = Index;
}

// These test isHidden, not isVisible, so they report what UpdateButtons decided even while the
// tree itself is not on the screen.
bool TZeznawikListViewItemInternal::AddButtonVisible() const { return !FAddRectangle->isHidden(); }
bool TZeznawikListViewItemInternal::DeleteButtonVisible() const { return !FDeleteRectangle->isHidden(); }
bool TZeznawikListViewItemInternal::InputFormulButtonVisible() const {
  return FInputFormulRectangle && !FInputFormulRectangle->isHidden();
}

// A form row can only take a PIT-R into a PIT-11: the row must not itself stand under a form, and
// must have no child yet. Among the other rows, collections and the child-relief item accept
// additions. A row without a mirror fails both casts and gets no button.
bool TZeznawikListViewItemInternal::WantsAdd() const {
  if (SectionRow) return false;
  if (FFormulItem) return FFormularzWejsciowyType == fwtPIT11 && !ParentItemIsFormul() && Count() == 0;
  if (dynamic_cast<TZeznawikCollection*>(FZeznawikBaseClass)) return true;
  return dynamic_cast<IZeznawikUlgaNaDzieciItem*>(FZeznawikBaseClass) != nullptr;
}

// Form rows and single items can be deleted; a collection's row cannot, which is why DeleteNow
// handles just these two.
bool TZeznawikListViewItemInternal::WantsDelete() const {
  if (SectionRow) return false;
  if (FFormulItem) return true;
  return dynamic_cast<TZeznawikItem*>(FZeznawikBaseClass) != nullptr;
}

bool TZeznawikListViewItemInternal::WantsInputFormul() const { return FFormulItem && FSplitRow; }

bool TZeznawikListViewItemInternal::ParentItemIsFormul() const {
  auto* p = dynamic_cast<TZeznawikListViewItemInternal*>(ParentItem());
  return p && p->FFormulItem;
}

// Show is a request: a button appears only if its Wants method agrees as well. The split-amount
// box is created the first time it is wanted and then reused.
void TZeznawikListViewItemInternal::UpdateButtons(bool Show) {
  if (Show && WantsInputFormul() && !FInputFormulRectangle) {
    FInputFormulRectangle =
        MakeButtonBox(QStringLiteral("Formul"), QStringLiteral("Podział kwot"), FInputFormulButton);
    // FKogo is read when the button is clicked, so the dialog gets the person the row holds at
    // that moment.
    FInputFormulButton->OnClick = [this] {
      if (FTree->Services.ShowFormulSettingForm) FTree->Services.ShowFormulSettingForm(FKogo);
    };
  }
  FAddRectangle->setVisible(Show && WantsAdd());
  FDeleteRectangle->setVisible(Show && WantsDelete());
  if (FInputFormulRectangle) FInputFormulRectangle->setVisible(Show && WantsInputFormul());
  // A caption that wraps beside the buttons takes the height of its lines.
  FitHeight();
}

// Looks through the whole branch below the row, so a parent keeps its buttons while a row at any
// depth under it is selected.
bool TZeznawikListViewItemInternal::HoldsSelection() const {
  if (IsSelected()) return true;
  for (TListBoxItemInternal* c : Items())
    if (auto* r = dynamic_cast<TZeznawikListViewItemInternal*>(c); r && r->HoldsSelection()) return true;
  return false;
}

// The parent's buttons are shown as well, so that another entry can be added to a collection while
// one of its items is selected.
void TZeznawikListViewItemInternal::DoSelect() {
  UpdateButtons(true);
  if (auto* p = dynamic_cast<TZeznawikListViewItemInternal*>(ParentItem())) p->UpdateButtons(true);
}

// The selection may just be moving to a child, or the mouse may still be over the row; in both
// cases the buttons have to stay.
void TZeznawikListViewItemInternal::DoUnselect() {
  if (!HoldsSelection() && !underMouse()) UpdateButtons(false);
}

// The selection comes first because SectionClick does nothing while the list has no selected row.
void TZeznawikListViewItemInternal::DoDelayedClick() {
  Select();
  FTree->Activate(this);
}

void TZeznawikListViewItemInternal::enterEvent(QEnterEvent* event) {
  TListBoxItemInternal::enterEvent(event);
  FTree->RowHovered(this);
}

// Mirrors DoUnselect: losing the mouse hides the buttons unless the selection is in this branch.
void TZeznawikListViewItemInternal::leaveEvent(QEvent* event) {
  TListBoxItemInternal::leaveEvent(event);
  if (!HoldsSelection() && !underMouse()) UpdateButtons(false);
}

// --- TZeznawikTree --------------------------------------------------------------------------

TZeznawikTree::TZeznawikTree(QWidget* AOwner, TZeznawik* Zeznawik) : QFrame(AOwner), FZeznawik(Zeznawik) {
  // Grid row 0 holds the "Dodaj" bar, row 1 is left for the widget given to SetMenu, and row 2
  // takes the list and all the spare height.
  setFrameShape(QFrame::NoFrame);
  FGrid = new QGridLayout(this);
  // The free pixel on the right is where paintEvent draws the grey edge; without it the children
  // would cover the line.
  FGrid->setContentsMargins(0, 0, 1, 0);
  FGrid->setSpacing(0);

  FAddLayout = new QWidget(this);
  // 40 for the icons plus the 10 of the bottom margin set below; the two have to change together.
  FAddLayout->setFixedHeight(40 + 10);
  auto* addRow = new QHBoxLayout(FAddLayout);
  addRow->setContentsMargins(0, 0, 0, 10);
  addRow->setSpacing(0);
  FAddDataImage = new TImage(FAddLayout);
  FAddDataImage->setFixedSize(40, 40);
  FAddDataImage->SetBitmap(FormViewIcon(QStringLiteral("PaperList")));
  FAddDataSmallImage = new TImage(FAddDataImage);
  // 24 + 16 = 40, so the small plus sign sits exactly in the lower right corner of the big icon.
  FAddDataSmallImage->setGeometry(24, 24, 16, 16);
  FAddDataSmallImage->SetBitmap(FormViewIcon(QStringLiteral("Add")));
  FAddDataLabel = new QLabel(QStringLiteral("Dodaj:"), FAddLayout);
  FAddDataLabel->setTextFormat(Qt::PlainText);
  FAddDataLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  FPrzewodnikButton = new TSpeedButton(FAddLayout);
  FPrzewodnikButton->setFixedSize(120, 40);
  FPrzewodnikButton->AssignBitmap(FormViewIcon(QStringLiteral("Przewodnik")));
  FPrzewodnikButton->setCursor(Qt::PointingHandCursor);
  FPrzewodnikButton->hide();
  // Services is looked at on each click, so the callback may be assigned after the tree has been
  // constructed.
  FPrzewodnikButton->OnClick = [this] {
    if (Services.ShowSamePrzewodnik) Services.ShowSamePrzewodnik();
  };
  addRow->addWidget(FAddDataImage);
  addRow->addWidget(FAddDataLabel, 1);
  addRow->addWidget(FPrzewodnikButton);
  FGrid->addWidget(FAddLayout, 0, 0);

  FTreeView = new QFrame(this);
  FTreeView->setFrameShape(QFrame::NoFrame);
  auto* tv = new QVBoxLayout(FTreeView);
  // Leaves a one-pixel rim around the list for the white frame drawn in paintEvent.
  tv->setContentsMargins(1, 1, 1, 1);
  FListBoxInternal = new TListBoxInternal(FTreeView);
  tv->addWidget(FListBoxInternal);
  FGrid->addWidget(FTreeView, 2, 0);
  FGrid->setRowStretch(2, 1);

  FUpdateTimer = new QTimer(this);
  FUpdateTimer->setSingleShot(true);
  FUpdateTimer->setInterval(1);
  // The interface is unlocked before the rebuild because UpdateTree may return at once under a
  // lock, and UpdateTreeTimer's lock has to end in that case too.
  connect(FUpdateTimer, &QTimer::timeout, this, [this] {
    SetLockInterface(false);
    UpdateTree();
  });

  // The questionnaire reaches the tree through these pointers and callbacks. The callbacks capture
  // this, so the destructor has to take them back.
  if (FZeznawik) {
    FZeznawik->ZeznawikTree = this;
    FZeznawik->FormulTree = this;
    FZeznawik->SelectTreeItem = [this](TZeznawikItem* item) { Select(item, false); };
    // Changes the caption of the one row, without a rebuild; an item that has no row is ignored.
    FZeznawik->UpdateTreeItem = [this](TZeznawikItem* item) {
      if (auto* row = FindTreeItem(item)) row->SetText(item->TreeItemCaption());
    };
  }
}

// Undoes the constructor's hooks, so that the questionnaire, which can outlive the tree, does not
// call into a destroyed object. The two pointers are cleared only if they still name this tree.
TZeznawikTree::~TZeznawikTree() {
  FUpdateTimer->stop();
  if (FZeznawik) {
    if (FZeznawik->ZeznawikTree == this) FZeznawik->ZeznawikTree = nullptr;
    if (FZeznawik->FormulTree == this) FZeznawik->FormulTree = nullptr;
    FZeznawik->SelectTreeItem = nullptr;
    FZeznawik->UpdateTreeItem = nullptr;
  }
  // The page view shows documents that belong to FRozliczenie. It is deleted here, while the
  // settlement still exists, since members are destroyed only after this body.
  delete FWidokStronFormularzy.data();
  // The core was given a raw pointer to the settlement in ShowFormularz and must drop it before
  // the settlement goes.
  if (FRozliczenie && Services.SetCoreRozliczenie) Services.SetCoreRozliczenie(nullptr);
}

// A menu of another class, or none, is left alone by the cast.
void TZeznawikTree::UpdateMenuToRodzajRozliczenia(TDataTransfer_RodzajRozliczenia Value) {
  if (auto* menu = qobject_cast<TZeznawikMenuContainerFrame*>(FMenu.data())) menu->UpdateMenuToRodzajRozliczenia(Value);
}

// A previous menu leaves the grid but is not deleted here. A null Menu ends the call after that.
void TZeznawikTree::SetMenu(QWidget* Menu) {
  if (FMenu) FGrid->removeWidget(FMenu);
  FMenu = Menu;
  if (!Menu) return;
  Menu->setParent(this);
  Menu->setContentsMargins(0, 0, 5, 0);
  FGrid->addWidget(Menu, 1, 0);
  FGrid->setRowMinimumHeight(1, Menu->sizeHint().height() + 1);
  // setParent hides a widget, so the menu has to be shown explicitly.
  Menu->show();
}

// With a questionnaire the flag lives there, so code that sets TreeLockUpdate directly, as
// Activate does, also stops UpdateTree. The tree's own flag serves only when there is no
// questionnaire.
bool TZeznawikTree::LockUpdate() const { return FZeznawik ? FZeznawik->TreeLockUpdate : FOwnLockUpdate; }

void TZeznawikTree::SetLockUpdate(bool Value) {
  if (FZeznawik)
    FZeznawik->TreeLockUpdate = Value;
  else
    FOwnLockUpdate = Value;
}

void TZeznawikTree::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter p(this);
  p.setPen(kRightLine);
  p.drawLine(width() - 1, 0, width() - 1, height() - 1);
  // The list's frame: white lines along the tree view's inner edges.
  const QRect r = FTreeView->geometry().adjusted(0, 0, -1, -1);
  // A one-pixel pen draws the right and bottom lines of a rectangle one pixel outside its size,
  // hence the rectangle shrunk by one above.
  p.setPen(Qt::white);
  p.drawRect(r);
}

void TZeznawikTree::SetLockInterface(bool Value) {
  if (FZeznawik && FZeznawik->Host) FZeznawik->Host->SetLockInterface(Value);
}

// Asks for a rebuild once control is back in the event loop. Each call restarts the timer, so
// several requests in a row end in one rebuild. The interface stays locked until the timer fires.
void TZeznawikTree::UpdateTreeTimer() {
  FUpdateTimer->stop();
  SetLockInterface(true);
  FUpdateTimer->start();
}

bool TZeznawikTree::UpdatePending() const { return FUpdateTimer->isActive(); }

// A null Parent puts the row at the top level of the list.
TZeznawikListViewItemInternal* TZeznawikTree::NewRow(TListBoxItemInternal* Parent, const QString& Text) {
  auto* row = new TZeznawikListViewItemInternal(this, FListBoxInternal);
  row->SetText(Text);
  if (Parent) {
    Parent->AddObject(row);
    Parent->SetVisible(true);
  } else {
    FListBoxInternal->AddObject(row);
  }
  return row;
}

// Sections are made on first use, so one without entries does not appear. FSections holds plain
// pointers to rows and must be cleared whenever the list is.
TZeznawikListViewItemInternal* TZeznawikTree::SectionRow(TZeznawikCollectionType Type) {
  auto it = FSections.find(Type);
  if (it != FSections.end()) return it->second;
  TZeznawikListViewItemInternal* row = NewRow(nullptr, SectionCaption(Type));
  row->SectionRow = true;
  row->Label()->setFont(BoldFont(row->Label()->font()));
  FSections[Type] = row;
  return row;
}

// Compares mirrors by address and looks at direct children only, not deeper.
TZeznawikListViewItemInternal* TZeznawikTree::FindChild(TListBoxItemInternal* Parent,
                                                        TZeznawikBaseClass* Mirror) const {
  for (TListBoxItemInternal* c : Parent->Items())
    if (auto* r = dynamic_cast<TZeznawikListViewItemInternal*>(c); r && r->ZeznawikBaseClass() == Mirror) return r;
  return nullptr;
}

// Finds or makes the row of one item, then visits its nested collections below it. Type matters
// only while Parent is null, when the item goes under its section; further down it is just passed
// along.
void TZeznawikTree::VisitItem(TZeznawikItem* Item, TZeznawikListViewItemInternal* Parent,
                              TZeznawikCollectionType Type) {
  TListBoxItemInternal* parent = Parent ? static_cast<TListBoxItemInternal*>(Parent) : SectionRow(Type);
  TZeznawikListViewItemInternal* row = FindChild(parent, Item);
  const QString caption = Item->TreeItemCaption();
  if (!row) {
    row = NewRow(parent, caption);
    row->SetZeznawikBaseClass(Item);
  } else if (row->Text() != caption) {
    // The caption follows the item's answers (a child's PESEL or name).
    row->SetText(caption);
  }
  for (TZeznawikCollection* c : Item->ZeznawikCollections()) VisitCollection(c, row, Type);
}

// A collection normally gets an underlined row with its items below. The collection of children in
// the child relief gets none: its items hang directly on the parent row, so each child appears
// right under the relief.
void TZeznawikTree::VisitCollection(TZeznawikCollection* Collection, TZeznawikListViewItemInternal* Parent,
                                    TZeznawikCollectionType Type) {
  if (dynamic_cast<IZeznawikUlgaNaDzieciDzieckoCollection*>(Collection)) {
    for (TZeznawikItem* i : Collection->ZeznawikItems()) VisitItem(i, Parent, Type);
    return;
  }
  TListBoxItemInternal* parent = Parent ? static_cast<TListBoxItemInternal*>(Parent) : SectionRow(Type);
  TZeznawikListViewItemInternal* row = FindChild(parent, Collection);
  if (!row) {
    row = NewRow(parent, Collection->Caption());
    row->SetZeznawikBaseClass(Collection);
    row->Label()->setFont(UnderlinedFont(row->Label()->font()));
  }
  for (TZeznawikItem* i : Collection->ZeznawikItems()) VisitItem(i, row, Type);
}

// There is no count to ask for, so indexes are tried from 0 until one gives no form; the first
// failing index is the number of forms. Without a questionnaire or a settlement the answer is 0.
int TZeznawikTree::CountForms(TFormularzWejsciowyType Type, TKogoDanePIT Kogo) const {
  if (!FZeznawik || !FZeznawik->ZeznawikIntf()) return 0;
  TIntf<IDataTransferSet> set = FZeznawik->ZeznawikIntf()->GetZestaw();
  int n = 0;
  while (FormOf(set.get(), Type, Kogo, n)) ++n;
  return n;
}

// Anyone other than kogo_podatnika is counted in the spouse's field.
void TZeznawikTree::StoreCount(TFormularzWejsciowyType Type, TKogoDanePIT Kogo, int Count) {
  const bool pod = Kogo == kogo_podatnika;
  switch (Type) {
    case fwtPIT11: (pod ? PIT11PodatnikCount : PIT11MalzonekCount) = Count; break;
    case fwtPITR: (pod ? PITRPodatnikCount : PITRMalzonekCount) = Count; break;
    case fwtPIT40: (pod ? PIT40A11APodatnikCount : PIT40A11AMalzonekCount) = Count; break;
    case fwtPIT8C: (pod ? PIT8CPodatnikCount : PIT8CMalzonekCount) = Count; break;
    case fwtNull: break;
  }
}

// Uses the same FSections key as SectionRow, so forms and questionnaire entries of Polish income
// share one section. The two differ when the section is still absent: here it is inserted at the
// top of the list, there it is appended.
TZeznawikListViewItemInternal* TZeznawikTree::FormulGroup() {
  auto it = FSections.find(actPrzychodyPolska);
  if (it != FSections.end()) return it->second;
  auto* row = new TZeznawikListViewItemInternal(this, FListBoxInternal);
  row->SetText(SectionCaption(actPrzychodyPolska));
  row->SectionRow = true;
  row->Label()->setFont(BoldFont(row->Label()->font()));
  FListBoxInternal->InsertObject(0, row);
  FSections[actPrzychodyPolska] = row;
  return row;
}

// Adds section, kind and form rows from the set, kind by kind and within a kind the taxpayer
// first. It relies on UpdateTree having emptied the list and both maps, since form rows are added
// without looking for existing ones.
void TZeznawikTree::AddFormulRows() {
  if (!FZeznawik || !FZeznawik->ZeznawikIntf()) return;
  TIntf<IDataTransferSet> set = FZeznawik->ZeznawikIntf()->GetZestaw();
  if (!set) return;
  for (TFormularzWejsciowyType type : {fwtPIT11, fwtPITR, fwtPIT40, fwtPIT8C}) {
    for (TKogoDanePIT kogo : {kogo_podatnika, kogo_malzonka}) {
      std::vector<TIntf<IDataTransferForm>> forms;
      while (TIntf<IDataTransferForm> f = FormOf(set.get(), type, kogo, int(forms.size()))) forms.push_back(f);
      // Stored before the test for emptiness, so that a count goes back to 0 when the last form of
      // a kind has been deleted.
      StoreCount(type, kogo, int(forms.size()));
      if (forms.empty()) continue;
      TZeznawikListViewItemInternal* group = FormulGroup();
      // A reference into the map: the entry is null the first time a kind is met and is filled in
      // place. Both persons' forms therefore end up under one kind row.
      TZeznawikListViewItemInternal*& kind = FFormulKinds[type];
      if (!kind) {
        kind = NewRow(group, FormKindCaption(type));
        // Marks the kind row as a heading, which gives it no buttons and sends its clicks to
        // SectionClick.
        kind->SectionRow = true;
      }
      // The split button: the first PIT-11 of a person, or the first
      // PIT-40A/11A of a person without PIT-11.
      const bool splitKind =
          type == fwtPIT11 || (type == fwtPIT40 && !FormOf(set.get(), fwtPIT11, kogo, 0));
      for (int i = 0; i < int(forms.size()); ++i) {
        TZeznawikListViewItemInternal* row =
            NewRow(kind, ZeznawikFormulRowText(type, kogo, i, PayerName(forms[std::size_t(i)].get(), type)));
        row->SetFormul(type, kogo, i);
        // With two PIT-11 and one PIT-40A/11A for the same person, only the first PIT-11 gets the
        // button; with the PIT-40A/11A alone, that form gets it.
        row->FSplitRow = splitKind && i == 0;
        if (type == fwtPIT11) {
          auto* pit11 = dynamic_cast<IDataTransferPIT11*>(forms[std::size_t(i)].get());
          if (pit11 && pit11->PITRCount() > 0) {
            // One child row with index 0 stands for the attached PIT-R. Its presence also makes
            // WantsAdd refuse a further one on the parent.
            TZeznawikListViewItemInternal* child = NewRow(row, QStringLiteral("PIT-R"));
            child->SetFormul(fwtPITR, kogo, 0);
          }
        }
      }
    }
  }
}

// Rebuilds everything rather than patching rows, so pointers to rows kept from before the call
// must not be used afterwards. Nothing happens under a lock or when called again from within a
// rebuild.
void TZeznawikTree::UpdateTree() {
  if (LockUpdate() || FUpdating) return;
  FUpdating = true;
  FUpdateTimer->stop();
  // Resets FUpdating however the function is left; a flag left standing would block all later
  // rebuilds.
  struct TDone {
    bool& F;
    ~TDone() { F = false; }
  } done{FUpdating};
  FListBoxInternal->setUpdatesEnabled(false);
  FListBoxInternal->Clear();
  // Both maps point at rows the list has just dropped, so they have to be emptied together with
  // it.
  FSections.clear();
  FFormulKinds.clear();
  if (FZeznawik) {
    for (TZeznawikCollection* c : FZeznawik->Collections()) {
      if (c->Count() == 0) continue;
      const TZeznawikCollectionType type = c->CollectionType();
      // A collection limited to one item would only add a level, so its item goes straight under
      // the section.
      if (c->MaxCount() == 1)
        VisitItem(c->Item(0), nullptr, type);
      else
        VisitCollection(c, nullptr, type);
    }
  }
  AddFormulRows();
  FListBoxInternal->setUpdatesEnabled(true);
  // The old selection went with the old rows. The first open item is selected, then the row of the
  // shown form, so the form wins if both exist.
  SelectZeznawikItem();
  SelectFormul();
  if (ShowAllRootLayoutAfterUpdate) {
    if (Services.ShowAllRootLayoutInternal) Services.ShowAllRootLayoutInternal();
  } else if (Services.RootLayoutUpdateFromTree) {
    Services.RootLayoutUpdateFromTree();
  }
  FListBoxInternal->ResetRealignTimer();
}

QList<TZeznawikListViewItemInternal*> TZeznawikTree::Rows() const {
  QList<TZeznawikListViewItemInternal*> rows;
  for (TListBoxItemInternal* i : FListBoxInternal->GlobalItems())
    if (auto* r = dynamic_cast<TZeznawikListViewItemInternal*>(i)) rows.append(r);
  return rows;
}

// Null is refused first because section and form rows are given no mirror, and a search for null
// could otherwise stop at one of them.
TZeznawikListViewItemInternal* TZeznawikTree::FindTreeItem(TZeznawikBaseClass* ZeznawikItem) const {
  if (!ZeznawikItem) return nullptr;
  for (TZeznawikListViewItemInternal* r : Rows())
    if (r->ZeznawikBaseClass() == ZeznawikItem) return r;
  return nullptr;
}

// Nothing happens when the item has no row. Click also opens the row, as a user's click would.
void TZeznawikTree::Select(TZeznawikBaseClass* ZeznawikItem, bool Click) {
  TZeznawikListViewItemInternal* row = FindTreeItem(ZeznawikItem);
  if (!row) return;
  row->Select();
  if (Click) Activate(row);
}

// Takes the first row whose text matches exactly; later rows with the same caption are not
// reached.
void TZeznawikTree::Select(const QString& Text, bool Click) {
  for (TZeznawikListViewItemInternal* r : Rows())
    if (r->Text() == Text) {
      r->Select();
      if (Click) Activate(r);
      return;
    }
}

// Finds the row of the shown form. Kind, person and index are not enough: a PIT-R inside a PIT-11
// and the first separate PIT-R of the same person are both PIT-R with index 0. The parent
// therefore has to match too, or be absent when the shown form has none.
TZeznawikListViewItemInternal* TZeznawikTree::FindFormulItem() const {
  if (!FFormulShown) return nullptr;
  for (TZeznawikListViewItemInternal* r : Rows()) {
    if (!r->FormulItem()) continue;
    auto* parent = dynamic_cast<TZeznawikListViewItemInternal*>(r->ParentItem());
    const bool underForm = parent && parent->FormulItem();
    if (FParentFormularzType != fwtNull) {
      if (!underForm || parent->FormularzWejsciowyType() != FParentFormularzType ||
          parent->Kogo() != FParentFormularzKogo || parent->Index() != FParentFormularzIndex)
        continue;
    } else if (underForm) {
      continue;
    }
    if (r->FormularzWejsciowyType() == FFormularzType && r->Kogo() == FFormularzKogo &&
        r->Index() == FFormularzIndex)
      return r;
  }
  return nullptr;
}

void TZeznawikTree::SelectFormul() {
  if (TZeznawikListViewItemInternal* r = FindFormulItem()) r->Select();
}

// Ignored for a document other than the one on view.
void TZeznawikTree::SelectPITFormul(TPITFormul* Formul) {
  if (Formul && Formul == FPITFormul) SelectFormul();
}

void TZeznawikTree::SelectZeznawikItem() {
  std::vector<TZeznawikItem*> open = OpenFrameItems();
  if (open.empty()) return;
  if (TZeznawikListViewItemInternal* r = FindTreeItem(open.front())) r->Select();
}

void TZeznawikTree::Unselect() { FListBoxInternal->Unselect(); }

bool TZeznawikTree::IsSelected(TZeznawikBaseClass* ZeznawikBaseClass) const {
  auto* r = dynamic_cast<TZeznawikListViewItemInternal*>(FListBoxInternal->Selected());
  return r && r->ZeznawikBaseClass() == ZeznawikBaseClass;
}

// Returns a list of its own, so callers can destroy frames while walking through it.
std::vector<TZeznawikItem*> TZeznawikTree::OpenFrameItems() const {
  std::vector<TZeznawikItem*> open;
  if (!FZeznawik) return open;
  for (TZeznawikBaseClass* m : FZeznawik->ObjectList())
    if (auto* i = dynamic_cast<TZeznawikItem*>(m); i && i->ZeznawikFrame()) open.push_back(i);
  return open;
}

// Keep may be null, and then all open frames are destroyed.
void TZeznawikTree::FreeOpenFrames(TZeznawikItem* Keep) {
  for (TZeznawikItem* i : OpenFrameItems())
    if (i != Keep) i->DestroyFrame();
}

// A ShowFrame service replaces the whole default behaviour, focus included. Otherwise the frame is
// scrolled into view and its first usable control gets the focus; visibility is judged relative to
// the frame, so this also works before the frame is on the screen.
void TZeznawikTree::ShowFrame(QWidget* Frame) {
  if (!Frame) return;
  if (Services.ShowFrame) {
    Services.ShowFrame(Frame);
    return;
  }
  uZeznawikControls::ScrollControlIntoView(Frame);
  // The frame's first control that takes the focus.
  for (QWidget* w : Frame->findChildren<QWidget*>())
    if (w->focusPolicy() != Qt::NoFocus && w->isEnabled() && w->isVisibleTo(Frame)) {
      w->setFocus(Qt::OtherFocusReason);
      break;
    }
}

// True means the caller may go on. That is also the answer when there is neither a service nor a
// questionnaire to ask.
bool TZeznawikTree::AskCheckDialog() {
  if (Services.CheckDialog) return Services.CheckDialog();
  return !FZeznawik || FZeznawik->CheckDialog();
}

// Caption reaches only the service; the built-in dialog does not use it. Its callback holds the
// questionnaire's pointer instead of the tree's, and tolerates null.
bool TZeznawikTree::AskItemDeleteDialog(const QString& Caption) {
  if (Services.ItemDeleteDialog) return Services.ItemDeleteDialog(Caption);
  uZeznawik::TZeznawik* z = FZeznawik;
  return ShowItemDeleteDialog([z] {
           if (z) z->KillFocusControl();
         }) == aiddAccept;
}

void TZeznawikTree::SaveUndoRedo() {
  if (Services.SaveUndoRedo)
    Services.SaveUndoRedo();
  else if (FZeznawik)
    FZeznawik->SaveUndoRedo();
}

// Clears the other rows first, so that buttons are shown on the hovered row and on branches
// holding the selection. A selected child thus keeps the buttons of its parent.
void TZeznawikTree::RowHovered(TZeznawikListViewItemInternal* Row) {
  for (TZeznawikListViewItemInternal* r : Rows())
    if (r != Row && !r->HoldsSelection()) r->UpdateButtons(false);
  Row->UpdateButtons(true);
}

// Leaves the open form, keeping its changes, and goes to the section. Item frames are destroyed
// only while LockUndo is set.
void TZeznawikTree::SectionClick(TZeznawikListViewItemInternal* Row) {
  if (!AskCheckDialog() || !FListBoxInternal->Selected()) return;
  if (Services.SetRootLayoutListBoxItem) Services.SetRootLayoutListBoxItem(Row);
  HideFormularz(true);
  if (Services.ReloadZaliczkiTimerStop) Services.ReloadZaliczkiTimerStop();
  if (FZeznawik && FZeznawik->LockUndo) FreeOpenFrames(nullptr);
}

// Opens what the row stands for: a section, a payer's form, an item or a collection. Headings are
// tested first, form rows next, and the rest is decided by the class of the mirror object.
void TZeznawikTree::Activate(TZeznawikListViewItemInternal* Row) {
  if (Row->SectionRow) {
    SectionClick(Row);
    return;
  }
  if (Row->FormulItem()) {
    // A form row under another form needs both identities, because its own index has a meaning
    // only within the parent.
    auto* parent = dynamic_cast<TZeznawikListViewItemInternal*>(Row->ParentItem());
    if (parent && parent->FormulItem())
      ShowFormularz(parent->FormularzWejsciowyType(), parent->Kogo(), parent->Index(),
                    Row->FormularzWejsciowyType(), Row->Kogo(), Row->Index(), true);
    else
      ShowFormularz(fwtNull, kogo_podatnika, 0, Row->FormularzWejsciowyType(), Row->Kogo(), Row->Index(), true);
    return;
  }
  TZeznawikBaseClass* mirror = Row->ZeznawikBaseClass();
  auto* item = dynamic_cast<TZeznawikItem*>(mirror);
  auto* collection = dynamic_cast<TZeznawikCollection*>(mirror);
  // A row without a mirror ends here, since both casts give null.
  if (!item && !collection) return;
  const std::vector<TZeznawikItem*> open = OpenFrameItems();
  // Frames of the child relief and its children may be open side by side, so an open one is just
  // brought into view, without a question and without closing the others.
  if (item && item->ZeznawikFrame() &&
      (dynamic_cast<IZeznawikUlgaNaDzieciItem*>(item) || dynamic_cast<IZeznawikUlgaNaDzieciDzieckoItem*>(item))) {
    ShowFrame(item->ZeznawikFrame());
    return;
  }
  // Already the only open item, so there is nothing to change.
  if (item && open.size() == 1 && open.front() == item) return;
  // Asked before anything is closed: a refusal leaves frames and form as they were.
  if (!AskCheckDialog() || !FZeznawik) return;
  // Remembered so that the end of this method can tell whether closing the form or creating frames
  // changed the flag.
  const bool addedPIT = FZeznawik->UpdateAfterAddPIT;
  {
    // The lock ends with this block, so that UpdateControls below runs after it has been released.
    TZeznawikLockScope lock(FZeznawik);
    FreeOpenFrames(open.size() == 1 && open.front() == item ? item : nullptr);
    HideFormularz(true);
    const bool oldFocusLock = FZeznawik->LockSetFocusFirstControl;
    // Raised while frames are built and put back before ShowFrame, which places the focus itself.
    FZeznawik->LockSetFocusFirstControl = true;
    if (item) {
      item->CreateFrame(nullptr);
      // For ordinary items one open frame per collection is the rule, so the siblings' frames go.
      // The relief and its children are exempt.
      if (!dynamic_cast<IZeznawikUlgaNaDzieciItem*>(item) && !dynamic_cast<IZeznawikUlgaNaDzieciDzieckoItem*>(item))
        if (TZeznawikCollection* c = item->Collection())
          for (TZeznawikItem* other : c->ZeznawikItems())
            if (other != item) other->DestroyFrame();
      FZeznawik->LockSetFocusFirstControl = oldFocusLock;
      ShowFrame(item->ZeznawikFrame());
    } else if (collection->Count() > 0) {
      // Opening a collection means opening its first item with CreateAllFrames on. A frame the
      // item already has is destroyed first, so that the new one is created under that setting.
      const bool old = FZeznawik->CreateAllFrames;
      FZeznawik->CreateAllFrames = true;
      TZeznawikItem* first = collection->Item(0);
      first->DestroyFrame();
      first->CreateFrame(nullptr);
      FZeznawik->CreateAllFrames = old;
      FZeznawik->LockSetFocusFirstControl = oldFocusLock;
      ShowFrame(first->ZeznawikFrame());
    }
    // Needed for a collection without items, where neither branch has restored the flag; after the
    // other branches it sets the same value again.
    FZeznawik->LockSetFocusFirstControl = oldFocusLock;
  }
  // Keeps UpdateControls from rebuilding the tree during a row's click. The earlier value is
  // restored instead of false, so a lock set further out survives.
  const bool oldLock = FZeznawik->TreeLockUpdate;
  FZeznawik->TreeLockUpdate = true;
  FZeznawik->UpdateControls();
  FZeznawik->TreeLockUpdate = oldLock;
  // The rebuild is deferred because UpdateTree would clear the list while one of its rows is still
  // handling the click.
  if (FZeznawik->UpdateAfterAddPIT != addedPIT) UpdateTreeTimer();
}

// What is added depends on the row: a PIT-R for a PIT-11, a child for the child relief, otherwise
// a new item of the collection.
void TZeznawikTree::AddClick(TZeznawikListViewItemInternal* Row) {
  if (Row->FormulItem()) {
    if (Row->FormularzWejsciowyType() != fwtPIT11 || !AskCheckDialog() || !FZeznawik ||
        !FZeznawik->ZeznawikIntf())
      return;
    const TKogoDanePIT kogo = Row->Kogo();
    const int index = Row->Index();
    if (FZeznawik->ZeznawikIntf()->DodajPITRdoPIT11(kogo, index)) {
      // The new PIT-R is opened without a second question, as AskCheckDialog has already been
      // answered. It sets the shown form's identity, by which the coming rebuild finds and selects
      // the new child row.
      ShowFormularz(fwtPIT11, kogo, index, fwtPITR, kogo, 0, false);
      UpdateTreeTimer();
    }
    return;
  }
  if (auto* relief = dynamic_cast<IZeznawikUlgaNaDzieciItem*>(Row->ZeznawikBaseClass())) {
    auto* item = dynamic_cast<TZeznawikItem*>(Row->ZeznawikBaseClass());
    if (!item || item->ZeznawikCollections().empty()) return;
    (void)relief;
    // The relief's first collection is the one that receives the child. AddItem may return null,
    // and then no frame is created.
    if (TZeznawikItem* child = item->ZeznawikCollections().front()->AddItem()) {
      child->CreateFrame(nullptr);
      if (child->ZeznawikFrame()) child->ZeznawikFrame()->SetAcceptCancelContentVisible(true);
    }
    return;
  }
  auto* collection = dynamic_cast<TZeznawikCollection*>(Row->ZeznawikBaseClass());
  if (!collection || !AskCheckDialog() || !FZeznawik) return;
  TZeznawikItem* added = nullptr;
  {
    TZeznawikLockScope lock(FZeznawik);
    FreeOpenFrames(nullptr);
    HideFormularz(true);
    added = collection->AddItem();
  }
  // Outside the block on purpose: the frame is created after the lock scope has ended.
  if (added) added->CreateFrame(nullptr);
}

bool TZeznawikTree::DeletePending() { return GDeletePending; }

// The row must not vanish inside its own button's click, so the work is put off with CallLater.
// Further clicks are ignored until it has run, and the guarded pointer turns null if the row is
// destroyed in the meantime.
void TZeznawikTree::DeleteClick(TZeznawikListViewItemInternal* Row) {
  if (GDeletePending) return;
  GDeletePending = true;
  SetLockInterface(true);
  QPointer<TZeznawikListViewItemInternal> row(Row);
  CallLater(this, [this, row] { DeleteNow(row); });
}

// The pending flag and the interface lock are released first, so they are cleared on each way out,
// including a vanished row or a refused question.
void TZeznawikTree::DeleteNow(QPointer<TZeznawikListViewItemInternal> Row) {
  GDeletePending = false;
  SetLockInterface(false);
  if (!Row) return;
  if (Row->FormulItem()) {
    auto* parent = dynamic_cast<TZeznawikListViewItemInternal*>(Row->ParentItem());
    const bool underForm = parent && parent->FormulItem();
    // The identity is copied before DeleteFormul, which asks the user and changes the data; the
    // row is not needed after that.
    const TFormularzWejsciowyType pType = underForm ? parent->FormularzWejsciowyType() : fwtNull;
    const TKogoDanePIT pKogo = underForm ? parent->Kogo() : kogo_podatnika;
    const int pIndex = underForm ? parent->Index() : 0;
    const TFormularzWejsciowyType type = Row->FormularzWejsciowyType();
    const TKogoDanePIT kogo = Row->Kogo();
    const int index = Row->Index();
    {
      TZeznawikLockScope lock(FZeznawik);
      DeleteFormul(pType, pKogo, pIndex, type, kogo, index);
    }
    // Runs after the lock scope has ended, and also when the user has refused.
    UpdateTreeTimer();
    return;
  }
  auto* item = dynamic_cast<TZeznawikItem*>(Row->ZeznawikBaseClass());
  if (!item) return;
  const bool yes = AskItemDeleteDialog(Row->Text());
  if (!yes) {
    // Row is tested again because it could have been destroyed while the question was open.
    if (Row) Row->UpdateButtons(false);
    return;
  }
  // The state is saved while the item is still present, before the deletion. DeleteFormul does it
  // the other way round and saves afterwards.
  SaveUndoRedo();
  item->Delete();
  if (Services.ReloadZaliczki) Services.ReloadZaliczki();
  item->Free();
  if (FZeznawik) FZeznawik->UpdateControls();
}

// --- a shown payer's form ---------------------------------------------------------------------

TPITFormul* TZeznawikTree::FindDocument(TFormularzWejsciowyType ParentType, TKogoDanePIT ParentKogo,
                                        int ParentIndex, TFormularzWejsciowyType Type, TKogoDanePIT Kogo,
                                        int Index) const {
  // Translates a form's identity into its document in the temporary settlement; null if there is
  // no settlement or no such document.
  if (!FRozliczenie) return nullptr;
  // Counts only the documents of the wanted person. In a collection holding taxpayer, spouse,
  // taxpayer, index 1 for the taxpayer is the third document.
  auto nth = [](TFormulCollection* c, TKogoDanePIT kogo, int index) -> TPITFormul* {
    if (!c) return nullptr;
    int n = 0;
    for (int i = 0; i < c->Count(); ++i) {
      TPITFormul* f = c->GetFormul(i);
      if (f->Kogo() != kogo) continue;
      if (n++ == index) return f;
    }
    return nullptr;
  };
  // The one nesting known here is a PIT-R inside a PIT-11. The parent's person and index find the
  // PIT-11, Index is checked against its own collection, and Kogo plays no part.
  if (ParentType != fwtNull) {
    if (ParentType != fwtPIT11 || Type != fwtPITR) return nullptr;
    auto* pit11 = dynamic_cast<dokumenty::TPIT11*>(nth(FRozliczenie->PIT11Collection(), ParentKogo, ParentIndex));
    if (!pit11 || !pit11->PITRCollection || Index < 0 || Index >= pit11->PITRCollection->Count()) return nullptr;
    return pit11->PITRCollection->GetFormul(Index);
  }
  switch (Type) {
    case fwtPIT11: return nth(FRozliczenie->PIT11Collection(), Kogo, Index);
    case fwtPITR: return nth(FRozliczenie->PITRCollection(), Kogo, Index);
    case fwtPIT40: return nth(FRozliczenie->PIT40A11ACollection(), Kogo, Index);
    case fwtPIT8C: return nth(FRozliczenie->PIT8CACollection(), Kogo, Index);
    case fwtNull: break;
  }
  return nullptr;
}

// Replaces whatever form is shown by the requested one, working on a settlement built from the
// current set. Asking again for the form on view does nothing. ShowDialog is false for callers
// that have already asked the user or do not want the question.
void TZeznawikTree::ShowFormularz(TFormularzWejsciowyType ParentFormularzType, TKogoDanePIT ParentKogo,
                                  int ParentIndex, TFormularzWejsciowyType FormularzType, TKogoDanePIT Kogo,
                                  int Index, bool ShowDialog) {
  if (FFormulShown && FParentFormularzType == ParentFormularzType && FParentFormularzKogo == ParentKogo &&
      FParentFormularzIndex == ParentIndex && FFormularzType == FormularzType && FFormularzKogo == Kogo &&
      FFormularzIndex == Index)
    return;
  if (ShowDialog && !AskCheckDialog()) return;
  if (!FZeznawik || !FZeznawik->ZeznawikIntf()) return;
  FZeznawik->ShowSubTree(nullptr);
  // The form being replaced is written back only if UpdateAfterAddPIT is set, and the flag is then
  // used up. This call also resets FFormulShown, so the new identity has to be stored after it.
  HideFormularz(FZeznawik->UpdateAfterAddPIT);
  FZeznawik->UpdateAfterAddPIT = false;
  FParentFormularzType = ParentFormularzType;
  FParentFormularzKogo = ParentKogo;
  FParentFormularzIndex = ParentIndex;
  FFormularzType = FormularzType;
  FFormularzKogo = Kogo;
  FFormularzIndex = Index;
  FFormulShown = true;
  FZeznawik->FormulVisible = true;
  // Owns the documents the view will show; they live until HideFormularz or the destructor drops
  // the settlement.
  FRozliczenie = TRozliczenie::Recreate(FZeznawik->ZeznawikIntf()->GetZestaw());
  TPITFormul* formul = FindDocument(ParentFormularzType, ParentKogo, ParentIndex, FormularzType, Kogo, Index);
  if (!formul) return;
  TWaitCursor wait;
  FPITFormul = formul;
  SetActivePITFormul(formul, true);
  QWidget* owner = FZeznawik->OwnerComponent();
  auto* view = new TWidokStronFormularzy(owner, wsrmPDF);
  FWidokStronFormularzy = view;
  if (owner) {
    // The owner may come without a layout; one without margins is added so that the view fills it.
    if (!owner->layout()) {
      auto* l = new QVBoxLayout(owner);
      l->setContentsMargins(0, 0, 0, 0);
    }
    owner->layout()->addWidget(view);
  }
  view->BeginUpdateInternal();
  try {
    view->AddFormul(formul);
  } catch (const std::exception& e) {
    // BeginUpdateInternal has to be paired on the failing path too, before the message is shown.
    view->EndUpdateInternal();
    TMessageBoxForm::Show(this, QStringLiteral("Zeznawik"), QString::fromUtf8(e.what()),
                          FormViewIcon(QStringLiteral("Warning")),
                          {TMessageBoxButton::Create(QStringLiteral("Ok"), false, true, true)});
    return;
  }
  TFormulSettings& settings = FormViewServices().Settings();
  const bool oldThread = settings.FormulThreadRender;
  // Rendering in threads is switched off while the form is first drawn, and the user's setting is
  // put back right after.
  settings.FormulThreadRender = false;
  view->EndUpdateInternal();
  view->RefreshAllComponents(false);
  settings.FormulThreadRender = oldThread;
  view->show();
  // Taken after the view has been filled and refreshed, so changes made by that are not mistaken
  // for the user's edits. RevertFormulXML returns to this text.
  FFormulXML = FRozliczenie->GetXML();
  view->OnFieldChange = [this](TFormulControl*) {
    // The bar shows once the shown settlement differs from the snapshot.
    if (FRozliczenie && Services.SetAcceptCancelVisible && FRozliczenie->GetXML() != FFormulXML)
      Services.SetAcceptCancelVisible(true);
  };
  // A plain pointer: HideFormularz and the destructor have to withdraw it.
  if (Services.SetCoreRozliczenie) Services.SetCoreRozliczenie(FRozliczenie.get());
  if (Services.ShowFormulMessagePanel) Services.ShowFormulMessagePanel();
}

TWidokStronFormularzy* TZeznawikTree::ActualWidokStronFormularzy() const { return FWidokStronFormularzy.data(); }

// Indexes start at 0, so the last of three forms is number 2. Without a form of this kind nothing
// is shown.
void TZeznawikTree::ShowLastFormularz(TFormularzWejsciowyType FormularzType, TKogoDanePIT Kogo) {
  const int n = CountForms(FormularzType, Kogo);
  if (n > 0) ShowFormularz(fwtNull, kogo_podatnika, 0, FormularzType, Kogo, n - 1, false);
}

// Neither index nor parent is compared, so a PIT-R shown inside a PIT-11 counts as a PIT-R too.
bool TZeznawikTree::ShowsFormul(TFormularzWejsciowyType Type, TKogoDanePIT Kogo) {
  return FFormulShown && FFormularzType == Type && FFormularzKogo == Kogo;
}

// Acts like a click on the person's first form of this kind and tells whether there was one. A
// PIT-R inside a PIT-11 is passed over.
bool TZeznawikTree::ClickTopLevelFormul(TFormularzWejsciowyType Type, TKogoDanePIT Kogo) {
  for (TZeznawikListViewItemInternal* r : Rows()) {
    auto* parent = dynamic_cast<TZeznawikListViewItemInternal*>(r->ParentItem());
    if (r->FormulItem() && !(parent && parent->FormulItem()) && r->FormularzWejsciowyType() == Type &&
        r->Kogo() == Kogo) {
      r->Select();
      Activate(r);
      return true;
    }
  }
  return false;
}

// Closes the shown form. UpdateZeznawik decides whether the temporary settlement's set is written
// back to the questionnaire or dropped. It can be called with no form shown; then only the flags
// and callbacks are reset.
void TZeznawikTree::HideFormularz(bool UpdateZeznawik) {
  // Noted now because the view is gone by the time ReloadZaliczki has to be decided.
  const bool hadView = !FWidokStronFormularzy.isNull();
  if (FZeznawik) FZeznawik->FormulVisible = false;
  if (Services.HideFormulMessagePanel) Services.HideFormulMessagePanel();
  // Another view's active document is left alone.
  if (FPITFormul && GetActivePITFormul() == FPITFormul) SetActivePITFormul(nullptr, false);
  FPITFormul = nullptr;
  // The view has to go before the settlement whose documents it shows.
  delete FWidokStronFormularzy.data();
  FWidokStronFormularzy = nullptr;
  if (FRozliczenie) {
    // Moved to a local first, so that code called back from the steps below already finds no shown
    // settlement. The set is handed over before the temporary is freed, and the questionnaire is
    // updated after that.
    std::unique_ptr<TRozliczenie> temporary = std::move(FRozliczenie);
    if (UpdateZeznawik && FZeznawik && FZeznawik->ZeznawikIntf())
      FZeznawik->ZeznawikIntf()->SetZestaw(temporary->DataTransferSet());
    temporary.reset();
    if (UpdateZeznawik && FZeznawik && FZeznawik->ZeznawikIntf()) FZeznawik->ZeznawikIntf()->Update();
    if (Services.SetCoreRozliczenie) Services.SetCoreRozliczenie(nullptr);
  }
  if (hadView && Services.ReloadZaliczki) Services.ReloadZaliczki();
  FFormulXML.clear();
  FFormulShown = false;
  if (Services.SetAcceptCancelVisible) Services.SetAcceptCancelVisible(false);
}

// Tells whether the form's changes may be accepted. The check runs with all errors switched on. If
// it passes, the earlier setting returns; if it fails, the errors stay on so that the user can see
// what the message refers to.
bool TZeznawikTree::CanHideFormularz() {
  // Without the service the setting counts as already on, so it is neither raised nor restored.
  const bool oldAll = Services.AllErrors ? Services.AllErrors() : true;
  if (!oldAll && Services.SetAllErrors) {
    TZeznawikLockScope lock(FZeznawik);
    Services.SetAllErrors(true);
  }
  bool may = false;
  // A result of true from the service means messages that stand in the way; without the service a
  // form on view passes. With no view or no document the answer stays false.
  if (FWidokStronFormularzy && !FWidokStronFormularzy->Formularze().empty() && FPITFormul)
    may = !Services.FormulMessagesWithoutInfo || !Services.FormulMessagesWithoutInfo(FPITFormul);
  if (may) {
    if (!oldAll && Services.SetAllErrors) {
      TZeznawikLockScope lock(FZeznawik);
      Services.SetAllErrors(false);
    }
    return true;
  }
  TMessageBoxForm::Show(this, QStringLiteral("Zeznawik"),
                        QStringLiteral("Aby akceptować zmiany, należy usunąć widoczne błędy."),
                        FormViewIcon(QStringLiteral("Warning")),
                        {TMessageBoxButton::Create(QStringLiteral("Ok"), false, true, true)});
  if (Services.ShowMessagesVisibleByUser) Services.ShowMessagesVisibleByUser();
  return false;
}

// Discards the edits by loading the snapshot from ShowFormularz back into the same settlement. The
// form stays open; with no form or no snapshot nothing happens.
void TZeznawikTree::RevertFormulXML() {
  if (!FFormulShown || !FRozliczenie || FFormulXML.trimmed().isEmpty()) return;
  // The documents stay (the settlement's collections refill them), so the
  // page view only shows their boxes again.
  FRozliczenie->SetXML(FFormulXML);
  if (FWidokStronFormularzy) FWidokStronFormularzy->RefreshAllComponents(false);
}

// Asks, closes the shown form and removes the given one from the settlement and its set. Returns
// false if the user refuses or there is no settlement.
bool TZeznawikTree::DeleteFormul(TFormularzWejsciowyType ParentFormularzWejsciowyType, TKogoDanePIT ParentKogo,
                                 int ParentIndex, TFormularzWejsciowyType FormularzWejsciowyType, TKogoDanePIT Kogo,
                                 int Index) {
  QString caption;
  for (TZeznawikListViewItemInternal* r : Rows())
    if (r->FormulItem() && r->FormularzWejsciowyType() == FormularzWejsciowyType && r->Kogo() == Kogo &&
        r->Index() == Index) {
      caption = r->Text();
      break;
    }
  if (!AskItemDeleteDialog(caption)) return false;
  // Writing back can replace the set, so the set and the form are fetched only after this call.
  HideFormularz(true);
  if (!FZeznawik || !FZeznawik->ZeznawikIntf()) return false;
  IZeznawikRoot* root = FZeznawik->ZeznawikIntf().get();
  // A payer's form of its own, which the settlement shown before the
  // questionnaire holds as well.
  TIntf<IDataTransferSet> set = root->GetZestaw();
  TIntf<IDataTransferForm> form;
  // The form is held by pointer before it is removed, because positions move: after number 1 of
  // three is deleted, index 1 means the former number 2.
  if (ParentFormularzWejsciowyType == fwtNull) form = FormOf(set.get(), FormularzWejsciowyType, Kogo, Index);
  if (ParentFormularzWejsciowyType != fwtNull) {
    if (ParentFormularzWejsciowyType == fwtPIT11 && FormularzWejsciowyType == fwtPITR)
      root->UsunPITRzPIT11(ParentKogo, ParentIndex);
  } else {
    switch (FormularzWejsciowyType) {
      case fwtPIT11: root->UsunPIT11(Kogo, Index); break;
      case fwtPITR: root->UsunPITR(Kogo, Index); break;
      case fwtPIT40: root->UsunPIT40A11A(Kogo, Index); break;
      case fwtPIT8C: root->UsunPIT8C(Kogo, Index); break;
      case fwtNull: break;
    }
  }
  // Its holder gone, the form leaves the set even while the settlement
  // shown before the questionnaire still refers to it.
  if (set && form)
    for (int i = 0; i < set->FormCount(); ++i)
      if (set->GetForms(i).get() == form.get()) {
        set->RemoveForm(form, false);
        // The search ends at the first match, as the removal changes the list being walked.
        break;
      }
  // Lets go of this function's own reference before the settlement is updated.
  form = nullptr;
  root->Update();
  if (!OpenFrameItems().empty()) FZeznawik->SetLockUpdateControls(false);
  FZeznawik->UpdateControls();
  SaveUndoRedo();
  return true;
}

// --- TZeznawikExpander ------------------------------------------------------------------------

TZeznawikExpander::TZeznawikExpander(QWidget* AOwner) : QFrame(AOwner) {
  // The outer margins leave one pixel at the left, right and bottom for the lines drawn in
  // paintEvent. The panel starts collapsed: only the top bar is shown and the container is
  // disabled.
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(1, 0, 1, 1);
  column->setSpacing(0);
  FTopBar = new QWidget(this);
  FTopBar->setFixedHeight(kTopBarHeight);
  column->addWidget(FTopBar);
  auto* bar = new QHBoxLayout(FTopBar);
  // The bottom pixel of the bar stays free for the separator line.
  bar->setContentsMargins(0, 0, 0, 1);
  bar->setSpacing(0);

  FAddRectangle = new QWidget(FTopBar);
  FAddRectangle->setFixedWidth(100);
  auto* add = new QHBoxLayout(FAddRectangle);
  add->setContentsMargins(0, 1, 1, 1);
  add->setSpacing(0);
  FAddImage = new TImage(FAddRectangle);
  FAddImage->setFixedWidth(19);
  FAddImage->setContentsMargins(3, 3, 3, 3);
  FAddImage->SetBitmap(FormViewIcon(QStringLiteral("Add")));
  FAddLabel = new QLabel(QStringLiteral("Dodaj"), FAddRectangle);
  FAddLabel->setTextFormat(Qt::PlainText);
  FAddLabel->setAlignment(Qt::AlignCenter);
  add->addWidget(FAddImage);
  add->addWidget(FAddLabel, 1);
  FAddButton = new TSpeedButton(FAddRectangle);
  FAddButton->setAutoRaise(true);
  FAddButton->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
  FAddButton->OnClick = [this] {
    if (!FZeznawikCollection) return;
    if (TZeznawikItem* item = FZeznawikCollection->AddItem()) item->CreateFrame(nullptr);
  };

  FTriggerButton = new TSpeedButton(FTopBar);
  FTriggerButton->setAutoRaise(true);
  FTriggerButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  auto* trigger = new QHBoxLayout(FTriggerButton);
  trigger->setContentsMargins(0, 0, 0, 0);
  trigger->setSpacing(0);
  FListIcon = new TImage(FTriggerButton);
  FListIcon->setFixedWidth(25);
  FListIcon->SetBitmap(FormViewIcon(QStringLiteral("ListDown")));
  // Icon and label lie on top of the trigger button; letting the mouse through makes a click on
  // them reach it.
  FListIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
  FTextLabel = new QLabel(FTriggerButton);
  FTextLabel->setTextFormat(Qt::PlainText);
  FTextLabel->setWordWrap(false);
  FTextLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
  trigger->addWidget(FListIcon);
  trigger->addWidget(FTextLabel, 1);
  FTriggerButton->OnClick = [this] { SetIsExpanded(!FExpanded); };
  bar->addWidget(FAddRectangle);
  bar->addWidget(FTriggerButton, 1);

  FContainer = new QWidget(this);
  column->addWidget(FContainer, 1);
  FContainer->setEnabled(false);
  setFixedHeight(kTopBarHeight);
}

void TZeznawikExpander::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter p(this);
  QLinearGradient g(0, 0, 0, height());
  g.setColorAt(0, QColor(0xFF, 0xFF, 0xFF));
  g.setColorAt(1, QColor(0xF0, 0xF0, 0xF0));
  p.fillRect(rect(), g);
  p.setPen(kRightLine);
  p.drawLine(0, 0, 0, height() - 1);
  p.drawLine(0, height() - 1, width() - 1, height() - 1);
  p.drawLine(width() - 1, 0, width() - 1, height() - 1);
  p.setPen(QColor(0xA9, 0xA9, 0xA9));
  p.drawLine(0, kTopBarHeight - 1, width() - 1, kTopBarHeight - 1);
  p.setPen(kRightLine);
  // The box's position is relative to the top bar, which starts one pixel inside the panel. Adding
  // 1 converts it: a right edge of 99 becomes column 100, the one left free by the box's right
  // margin.
  p.drawLine(FAddRectangle->geometry().right() + 1, 1, FAddRectangle->geometry().right() + 1, kTopBarHeight - 2);
}

// The result is a divisor in SetHeight and SetIsExpanded, so zero or a negative size is replaced
// by 1.
double TZeznawikExpander::FontFactor() const {
  const double f = FormViewServices().UserFontSize();
  return f > 0 ? f : 1.0;
}

// Reacts to the width alone, because UpdateSize changes the height and would otherwise set itself
// off again. A container with a layout places its own children.
void TZeznawikExpander::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  // The item frames follow the new width.
  if (event->oldSize().width() != width() && !FContainer->layout()) UpdateSize(false);
}

// With a factor of 1.5, a height of 300 is remembered as 200, and SetIsExpanded later shows 200 *
// 1.5 = 300 again. While collapsed, the remembered height is left untouched.
void TZeznawikExpander::SetHeight(int Value) {
  setFixedHeight(Value);
  // The remembered height is unscaled: it is scaled once, when shown.
  if (FExpanded) FExpandedHeight = int(std::lround(Value / FontFactor()));
}

void TZeznawikExpander::SetIsExpanded(bool Value) {
  if (Value == FExpanded) return;
  if (Value) {
    FExpanded = true;
    setFixedHeight(int(std::lround(FExpandedHeight * FontFactor())));
    FListIcon->SetBitmap(FormViewIcon(QStringLiteral("ListUp")));
  } else {
    // The current height has to be read before the panel shrinks to its bar, or the expanded
    // height would be lost.
    FExpandedHeight = int(std::lround(height() / FontFactor()));
    FExpanded = false;
    setFixedHeight(kTopBarHeight);
    FListIcon->SetBitmap(FormViewIcon(QStringLiteral("ListDown")));
  }
  // Called once the new height is set but before the container is enabled or disabled to match.
  if (OnExpand) OnExpand(this);
  FContainer->setEnabled(FExpanded);
  if (UpdateContentSize && dynamic_cast<TZeznawikBaseCollectionFrame*>(parentWidget())) UpdateContentSize();
}

QString TZeznawikExpander::Text() const { return FText; }

// The spaces are only for display; Text returns the value without them.
void TZeznawikExpander::SetText(const QString& Value) {
  FText = Value;
  FTextLabel->setText(QStringLiteral("  ") + Value + QStringLiteral("  "));
}

bool TZeznawikExpander::ExpanderEnabled() const { return FTriggerButton->isEnabled(); }

void TZeznawikExpander::SetExpanderEnabled(bool Value) {
  FTriggerButton->setEnabled(Value);
  FAddButton->setEnabled(Value);
}

// Stacks the item frames and fits the panel to them. With CanExpand the panel opens if it has
// content and collapses if it has none; otherwise it keeps its state. Two frames of 120 and 80 are
// placed at 0 and 120 and give the bar's height plus 200.
void TZeznawikExpander::UpdateSize(bool CanExpand) {
  // Moving frames and changing the height can lead back here through resize events; the nested
  // call is dropped.
  if (FUpdatingSize) return;
  FUpdatingSize = true;
  struct TDone {
    bool& Flag;
    ~TDone() { Flag = false; }
  } done{FUpdatingSize};
  int children = 0;
  bool any = false;
  if (FContainer->layout()) {
    for (QObject* o : FContainer->children())
      if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow()) {
        children += w->height();
        any = true;
      }
  } else {
    // The item frames stand one under the other at the container's width,
    // each at its own height (which changes as its blocks show and hide).
    QList<QWidget*> frames;
    for (QObject* o : FContainer->children())
      if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow()) {
        // Hidden frames count as content but take no room.
        any = true;
        if (!w->isHidden()) frames << w;
      }
    // The order on the screen is kept, not the order of creation. Frames at the same position,
    // such as new ones still at 0, keep their order in the list because the sort is stable.
    std::stable_sort(frames.begin(), frames.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
    // The container may have no width yet; the panel's own width then serves until the next
    // resize.
    const int w = FContainer->width() > 0 ? FContainer->width() : width();
    for (QWidget* f : frames) {
      const QRect at(0, children, w, f->height());
      if (f->geometry() != at) f->setGeometry(at);
      children += f->height();
    }
  }
  if (CanExpand) {
    if (any) {
      // Set directly instead of through SetIsExpanded, so OnExpand is not called and the old
      // height is not applied first. It has to precede SetHeight, which remembers the height only
      // when expanded.
      FExpanded = true;
      FContainer->setEnabled(true);
      FListIcon->SetBitmap(FormViewIcon(QStringLiteral("ListUp")));
      SetHeight(kTopBarHeight + children);
    } else {
      SetIsExpanded(false);
      // SetIsExpanded returns at once if the panel is already collapsed, so the height is set here
      // in any case.
      setFixedHeight(kTopBarHeight);
    }
  } else {
    SetHeight(kTopBarHeight + (FExpanded ? children : 0));
  }
}

// --- TZeznawikScrollBox -----------------------------------------------------------------------

TZeznawikScrollBox::TZeznawikScrollBox(QWidget* AOwner) : QScrollArea(AOwner) {
  setWidgetResizable(true);
  setFrameShape(QFrame::NoFrame);
}

QScrollBar* TZeznawikScrollBox::HScrollBar() const { return horizontalScrollBar(); }
QScrollBar* TZeznawikScrollBox::VScrollBar() const { return verticalScrollBar(); }

// A control that is not inside the scrolled widget is ignored; otherwise the area scrolls until
// the control is visible with kMargin around it.
void TZeznawikScrollBox::SetScreenToControl(QWidget* Control) {
  if (!Control || !widget() || !widget()->isAncestorOf(Control)) return;
  ensureWidgetVisible(Control, kMargin, kMargin);
}
