/*
 * Builds the frames for tax advances out of collapsible sections. TZaliczkiSectionBuilder fills a
 * two-column grid row by row and collects its input controls; AddExpander then moves the grid into
 * an expander and stores the controls with it, which later lets the frame tell whether a section
 * is filled. A derived frame adds its sections, ends with FinishSections, binds the fields and
 * then sets the expanders' starting state. The frame works out its own height from the sections
 * not hidden. ShowZaliczkiModal opens such a frame in a modal form on a temporary item over an
 * existing node.
 */
#include "questionnaire/ui/topics/uZeznawikZaliczkiFrame.h"

#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "questionnaire/ui/uZeznawik.h"
#include "questionnaire/ui/uZeznawikControl.h"
#include "questionnaire/ui/uZeznawikEditors.h"
#include "questionnaire/ui/uZeznawikHelp.h"
#include "questionnaire/ui/uZeznawikHost.h"
#include "questionnaire/ui/uZeznawikTree.h"

using uZeznawikControls::TCheckBox;
using uZeznawikControls::TEdit;
using uZeznawikControls::TLabel;

namespace {
// Slot 0 is a blank filler so that the index is the month number, as in the 13-slot arrays of
// edits and fields.
const char* const kMiesiace[13] = {"", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"};
constexpr int kEditWidth = 150;
}  // namespace

// --- a section
// ------------------------------------------------------------------------------------------

TZaliczkiSectionBuilder::TZaliczkiSectionBuilder(QWidget* Parent)
    : Widget(new QWidget(Parent)), FGrid(new QGridLayout(Widget)) {
  FGrid->setContentsMargins(8, 4, 8, 6);
  FGrid->setHorizontalSpacing(8);
  FGrid->setVerticalSpacing(3);
  // The caption column takes all spare width, which keeps the fixed-width edits aligned along the
  // right side.
  FGrid->setColumnStretch(0, 1);
}

// The text takes a whole row across both columns. Plain text format keeps Qt from interpreting
// characters of the caption as markup.
QLabel* TZaliczkiSectionBuilder::Text(const QString& Caption, bool Bold) {
  auto* l = new QLabel(Caption, Widget);
  l->setTextFormat(Qt::PlainText);
  l->setWordWrap(true);
  if (Bold) {
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
  }
  FGrid->addWidget(l, FRow++, 0, 1, 2);
  return l;
}

TLabel* TZaliczkiSectionBuilder::Label(const QString& Caption, const QString& Name) {
  auto* l = new TLabel(Widget);
  l->setObjectName(Name);
  l->setWordWrap(true);
  l->setText(Caption);
  FGrid->addWidget(l, FRow++, 0, 1, 2);
  return l;
}

TLabel* TZaliczkiSectionBuilder::Link(const QString& Caption, const QString& Id, const QString& Name) {
  TLabel* l = Label(Caption, Name);
  l->AddHelpMenu(uZeznawikControls::htPodstawaPrawna, QStringLiteral("Podstawa prawna"), Id);
  return l;
}

// Caption and edit share a row because FRow advances only with the edit. An empty caption leaves
// the left cell blank but still uses up the row.
TEdit* TZaliczkiSectionBuilder::Edit(const QString& Caption, const QString& Name) {
  if (!Caption.isEmpty()) {
    auto* l = new QLabel(Caption, Widget);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    FGrid->addWidget(l, FRow, 0);
  }
  auto* e = new TEdit(Widget);
  e->setObjectName(Name);
  e->setFixedWidth(kEditWidth);
  FGrid->addWidget(e, FRow++, 1);
  // Controls is what AddExpander stores for SectionFilled; an input left out of it would not count
  // when deciding whether the section opens.
  Controls.push_back(e);
  return e;
}

// Prefix only shapes the object names: "A" gives APrzychod, AKoszty, ADochod and AStrata. The four
// edits are returned through the reference parameters.
void TZaliczkiSectionBuilder::Amounts(const QString& Prefix, TEdit*& Przychod, TEdit*& Koszty, TEdit*& Dochod,
                                      TEdit*& Strata) {
  Przychod = Edit(QStringLiteral("Przychód"), Prefix + QStringLiteral("Przychod"));
  Koszty = Edit(QStringLiteral("Koszty uzyskania przychodów"), Prefix + QStringLiteral("Koszty"));
  Dochod = Edit(QStringLiteral("Dochód"), Prefix + QStringLiteral("Dochod"));
  Strata = Edit(QStringLiteral("Strata"), Prefix + QStringLiteral("Strata"));
}

// Fills Edits[1] to Edits[12] and leaves slot 0 untouched. Quarters changes only the captions of
// months 3, 6, 9 and 12, which then also name the quarter that ends there.
void TZaliczkiSectionBuilder::Months(std::array<TEdit*, 13>& Edits, const QString& Prefix, const QString& Column,
                                     bool Quarters) {
  auto* m = new QLabel(QStringLiteral("Miesiąc"), Widget);
  auto* k = new QLabel(Column, Widget);
  for (QLabel* l : {m, k}) l->setTextFormat(Qt::PlainText);
  FGrid->addWidget(m, FRow, 0);
  FGrid->addWidget(k, FRow++, 1);
  for (int i = 1; i <= 12; ++i) {
    QString caption = QString::fromLatin1(kMiesiace[i]);
    if (Quarters) {
      if (i == 3) caption = QStringLiteral("III / I Kwartał");
      if (i == 6) caption = QStringLiteral("VI / II kwartał");
      if (i == 9) caption = QStringLiteral("IX / III kwartał");
      if (i == 12) caption = QStringLiteral("XII / IV kwartał");
    }
    // The name uses the bare numeral, not the caption: month 6 with prefix P is named PVI even
    // when its caption reads "VI / II kwartał".
    Edits[i] = Edit(caption, Prefix + QString::fromLatin1(kMiesiace[i]));
  }
}

TCheckBox* TZaliczkiSectionBuilder::Check(const QString& Caption, const QString& Name) {
  auto* c = new TCheckBox(Widget);
  c->setObjectName(Name);
  c->setText(Caption);
  FGrid->addWidget(c, FRow++, 0, 1, 2);
  Controls.push_back(c);
  return c;
}

// --- the item
// ------------------------------------------------------------------------------------------

QString TZeznawikZaliczkiItemBase::GetCaption() {
  // Depends on the modal flag, so ShowZaliczkiModal sets that flag before it creates the frame.
  return ShowModalForm() ? QStringLiteral("Zaliczki") : TZeznawikTopicItem::GetCaption();
}

// Only forgets the pointers and deletes nothing here, so that no stale field can be reached
// through them afterwards.
void TZeznawikZaliczkiItemBase::ClearZaliczkiFields() {
  ZaliczkiWplacone = ZaliczkiWplacone_DodatkDzialan_Tak = ZaliczkiWplacone_DodatkDzialan_Nie = nullptr;
}

// Extends the base step to the monthly tables. All 13 slots of each are reset, the unused slot 0
// included.
void TZeznawikZaliczkiMiesiaceItem::ClearZaliczkiFields() {
  TZeznawikZaliczkiItemBase::ClearZaliczkiFields();
  for (TZaliczkiMiesiace* m : {&PodatekArt44ust1b, &OdsetkiArt22eUst1, &ZaliczkiArt44ust1}) m->fill(nullptr);
}

// A missing answer gives a null field instead of an empty object, so users of the result must
// expect null.
TZeznawikField* TZeznawikZaliczkiItemBase::ZaliczkiField(const TIntf<IZezField>& Answer) {
  return Answer ? Make<TZeznawikField>(this, Answer) : nullptr;
}

// --- the frame
// ------------------------------------------------------------------------------------------

TZeznawikZaliczkiFrameBase::TZeznawikZaliczkiFrameBase(QWidget* Parent) : TZeznawikBaseFrame(Parent) {
  // The design width, which a modal view of the advances opens at.
  resize(640, height());
  // The frame has no layout of its own for this widget: UpdateHeight and resizeEvent place it
  // between the top bar and the accept and cancel bar.
  FContent = new QWidget(this);
  auto* column = new QVBoxLayout(FContent);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
}

// Has to follow the last AddExpander. The stretch keeps the sections packed at the top, and a
// section added later would land below it.
void TZeznawikZaliczkiFrameBase::FinishSections() {
  static_cast<QVBoxLayout*>(FContent->layout())->addStretch(1);
  UpdateHeight();
}

std::vector<TZeznawikExpander*> TZeznawikZaliczkiFrameBase::Expanders() const {
  std::vector<TZeznawikExpander*> list;
  for (const TSection& s : FSections) list.push_back(s.Expander);
  return list;
}

// Answers false for an expander that AddExpander did not register.
bool TZeznawikZaliczkiFrameBase::SectionFilled(TZeznawikExpander* Expander) const {
  for (const TSection& s : FSections)
    if (s.Expander == Expander) return uZeznawikControls::IsAnyControlFilled(s.Controls);
  return false;
}

// Call it once the section is complete: the controls are copied here, so any added to the builder
// later would be unknown to SectionFilled. The section starts collapsed.
TZeznawikExpander* TZeznawikZaliczkiFrameBase::AddExpander(const QString& Caption, TZaliczkiSectionBuilder& Section) {
  auto* e = new TZeznawikExpander(FContent);
  e->AddRectangle()->hide();
  e->SetText(Caption);
  e->OnExpand = [this](TZeznawikExpander* x) { ExpanderChanged(x); };
  auto* inner = new QVBoxLayout(e->Container());
  inner->setContentsMargins(0, 0, 0, 0);
  QWidget* layout = Section.Widget;
  layout->setParent(e->Container());
  inner->addWidget(layout);
  layout->setFixedHeight(layout->sizeHint().height());
  // Qt hides a widget when setParent moves it, so it has to be shown again explicitly.
  layout->show();
  e->UpdateSize(true);
  e->SetIsExpanded(false);
  static_cast<QVBoxLayout*>(FContent->layout())->addWidget(e);
  FSections.push_back({e, Section.Controls});
  return e;
}

// The expander carries the short Caption, while Heading and the link below it form the full
// wording inside. The builder is a local object, but its widget lives on because AddExpander gives
// it to the expander's container.
TZeznawikExpander* TZeznawikZaliczkiFrameBase::AddMiesiaceSection(const QString& Heading, const QString& LinkCaption,
                                                                  const QString& LinkId, const QString& LinkName,
                                                                  std::array<TEdit*, 13>& Edits, const QString& Prefix,
                                                                  const QString& Column, bool Quarters,
                                                                  const QString& Caption) {
  TZaliczkiSectionBuilder s(FContent);
  s.Text(Heading, true);
  s.Link(LinkCaption, LinkId, LinkName);
  s.Months(Edits, Prefix, Column, Quarters);
  return AddExpander(Caption, s);
}

// The months keep their plain numerals, and the edits are named from OdsetkiArt22eUst1I to
// OdsetkiArt22eUst1XII.
TZeznawikExpander* TZeznawikZaliczkiFrameBase::AddOdsetkiArt22eUst1Section(std::array<TEdit*, 13>& Edits) {
  return AddMiesiaceSection(QStringLiteral("Odsetki naliczone zgodnie z"),
                            QStringLiteral("art. 22e ust. 1 pkt 4 i ust. 2 ustawy"),
                            QStringLiteral("{306E2402-E7D9-448E-8FB8-C8A173570CF2}"), QStringLiteral("LInfo7"), Edits,
                            QStringLiteral("OdsetkiArt22eUst1"), QStringLiteral("Kwota odsetek"), false,
                            QStringLiteral("Odsetki naliczone zgodnie z ..."));
}

// Built like the interest section but with its own link, column title and name prefix, so
// December's edit is PodatekArt44ust1bXII.
TZeznawikExpander* TZeznawikZaliczkiFrameBase::AddPodatekArt44ust1bSection(std::array<TEdit*, 13>& Edits) {
  return AddMiesiaceSection(QStringLiteral("Zryczałtowany podatek dochodowy, o którym mowa w"),
                            QStringLiteral("art. 44 ust. 1b ustawy"), QStringLiteral("{4907F8C8-B3F9-4882-BBC1-186EC9AE61AB}"),
                            QStringLiteral("LInfo6"), Edits, QStringLiteral("PodatekArt44ust1b"),
                            QStringLiteral("Kwota podatku"), false,
                            QStringLiteral("Zryczałtowany podatek dochodowy, o którym mowa w ..."));
}

// The twelve edits must already have been made by Months, since they are used without a null
// check. Null fields are passed on as they are.
void TZeznawikZaliczkiFrameBase::BindMiesiace(const std::array<TEdit*, 13>& Edits, const TZaliczkiMiesiace& Fields) {
  for (int m = 1; m <= 12; ++m) Edits[m]->SetZeznawikField(Fields[m]);
}

// Reaches only the fields the item has at this moment, so it belongs after their creation.
void TZeznawikZaliczkiFrameBase::HideMessagesInMainList(TZeznawikItem* Item) {
  for (TZeznawikField* f : Item->ZeznawikFields()) f->SetIsMessageVisibleInMainList(false);
}

// Source forces the section open; otherwise it opens only when one of its controls is filled. The
// edits therefore need their values before this call.
void TZeznawikZaliczkiFrameBase::StartExpander(TZeznawikExpander* Expander, bool Source) {
  Expander->SetIsExpanded(Source || SectionFilled(Expander));
}

// Opens the section and keeps the user from folding it: the trigger button lets mouse events
// through and the list icon is hidden.
void TZeznawikZaliczkiFrameBase::ActivateExpander(TZeznawikExpander* Expander) {
  FShowModalActive = true;
  Expander->show();
  Expander->SetIsExpanded(true);
  Expander->TriggerButton()->setAttribute(Qt::WA_TransparentForMouseEvents);
  Expander->ListIcon()->hide();
}

// Called for each section in turn, this leaves the chosen one on view. Hidden sections no longer
// count in UpdateHeight.
void TZeznawikZaliczkiFrameBase::ChooseExpander(TZeznawikExpander* Expander, bool Show) {
  if (Show)
    ActivateExpander(Expander);
  else
    Expander->hide();
}

void TZeznawikZaliczkiFrameBase::ExpanderChanged(TZeznawikExpander* Expander) {
  // The height is updated first, because the scrolling below measures the expander in its new
  // geometry. Collapsing a section needs nothing more.
  UpdateHeight();
  if (!Expander || !Expander->IsExpanded() || !Controller()) return;
  // Bring the opened section's bottom into the scroll box around the frame.
  QScrollArea* scroll = nullptr;
  // Climbs the parents and stops at the nearest scroll area; without one there is nothing to
  // scroll.
  for (QWidget* w = parentWidget(); w && !scroll; w = w->parentWidget()) scroll = qobject_cast<QScrollArea*>(w);
  if (!scroll || !scroll->widget()) return;
  const int bottom = Expander->mapTo(scroll->widget(), QPoint(0, Expander->height())).y();
  QScrollBar* bar = scroll->verticalScrollBar();
  // Scrolls down just far enough. With the bottom at 900, a viewport of 500 and the bar at 300,
  // the visible range ends at 800, so the bar moves to 400. A section already in view leaves the
  // bar alone.
  if (bottom > bar->value() + scroll->viewport()->height()) bar->setValue(bottom - scroll->viewport()->height());
}

// Adds up the top bar, the sections not hidden and the accept and cancel bar: 30, then 24 and 200,
// then 40 give 294, with the content at 30 and 224 high. isVisibleTo and isHidden do not depend on
// the frame being on screen, so the sum also works before it is shown.
void TZeznawikZaliczkiFrameBase::UpdateHeight() {
  const int top = TopBar()->isVisibleTo(this) ? TopBar()->height() : 0;
  int content = 0;
  for (const TSection& s : FSections)
    if (!s.Expander->isHidden()) content += s.Expander->height();
  int h = top + content;
  if (AcceptCancelContentVisible()) h += AcceptCancelContent()->height();
  FContent->setGeometry(0, top, width(), content);
  // Resizing only on a difference avoids needless resize events; resizeEvent does not call back
  // here, so there is no loop.
  if (height() != h) resize(width(), h);
}

void TZeznawikZaliczkiFrameBase::resizeEvent(QResizeEvent* Event) {
  TZeznawikBaseFrame::resizeEvent(Event);
  const int top = TopBar()->isVisibleTo(this) ? TopBar()->height() : 0;
  // Follows the new width but keeps the content height that UpdateHeight last set.
  FContent->setGeometry(0, top, width(), FContent->height());
}

// Gives untagged controls their list position as tag. An unset property reads as 0, so tags set
// elsewhere stay, and a control at position 0 keeps 0.
void TZeznawikZaliczkiFrameBase::FillControlList() {
  TZeznawikBaseFrame::FillControlList();
  for (int i = 0; i < FControlList.size(); ++i)
    if (QWidget* w = FControlList[i]; w && w->property("Tag").toInt() == 0) w->setProperty("Tag", i);
}

// --- the modal view
// -------------------------------------------------------------------------------------

void ShowZaliczkiModal(TZeznawikItem* ZeznawikItem, const std::function<TZeznawikItem*(uZeznawik::TZeznawik*)>& Find,
                       const std::function<TZeznawikItem*(TZeznawikItem* Owner, const TIntf<IZezNode>& Node)>& Make) {
  if (!ZeznawikItem) return;
  uZeznawik::TZeznawik* z = ZeznawikItem->Zeznawik();
  if (!z) return;
  // An edit in progress is committed before the advances are read.
  if (z->Host)
    if (QWidget* focused = z->Host->FocusedControl()) focused->clearFocus();
  TZeznawikItem* found = Find(z);
  if (!found) return;
  // A guard, so that the flag is cleared on each way out, including the early return when Make
  // gives nothing. It is declared before the release guard and thus destroyed after it: the modal
  // item is freed while tree updates are still locked.
  struct TTreeLock {
    bool& Flag;
    ~TTreeLock() { Flag = false; }
  } lock{z->TreeLockUpdate};
  z->TreeLockUpdate = true;
  // The new item wraps the node of the one found, so both stand for the same advances in the
  // model, while its owner is the item that asked.
  TZeznawikItem* modal = Make(ZeznawikItem, found->ZezNode());
  if (!modal) return;
  struct TFree {
    TZeznawikItem* Item;
    ~TFree() { Item->Free(); }
  } release{modal};
  modal->SetShowModalForm(true);
  // The item is freed as soon as this call returns, so nothing may keep a pointer to it beyond
  // this point.
  modal->CreateFrame(nullptr);
}
