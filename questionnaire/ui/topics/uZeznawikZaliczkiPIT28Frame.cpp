/*
 * Shows and edits the monthly lump-sum amounts of one person in a PIT-28 return, together with the
 * total paid and its yes/no question. The item wraps a model node in fields, and the frame binds
 * its edits and check boxes to those fields each time its item changes. The frame's constructor
 * only builds widgets, so texts naming the person and the choice of open sections wait for the
 * first item. The same frame serves as a topic page and as a modal view, with the item's
 * ShowModalForm choosing between the two paths.
 */
#include "questionnaire/ui/topics/uZeznawikZaliczkiPIT28Frame.h"

#include "questionnaire/ui/uZeznawik.h"
#include "questionnaire/ui/uZeznawikControl.h"
#include "questionnaire/ui/uZeznawikEditors.h"
#include "questionnaire/ui/uZeznawikHelp.h"
#include "questionnaire/ui/uZeznawikTree.h"

#include <QGridLayout>
#include <QLabel>

using uZeznawikControls::TCheckBox;
using uZeznawikControls::TEdit;
using uZeznawikControls::TLabel;

namespace {

const QString kClassName = QStringLiteral("TZeznawikZaliczkiPIT28Collection");

// Suffixes of the edits' object names, so month 4 gives "RyczaltIV"; index 0 is a filler that lets
// a month number index directly.
const char* const kMiesiace[13] = {"", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"};
// Headings shown above the edits; months 3, 6, 9 and 12 also name the quarter they close, for
// payers who settle quarterly.
const char* const kNaglowki[13] = {"",  "I",    "II", "III / I Kwartał", "IV",  "V",   "VI / II kwartał",
                                   "VII", "VIII", "IX / III kwartał",     "X",   "XI", "XII / IV kwartał"};

const QString kWiecejInfo = QStringLiteral(
    "Jeżeli podatnik korzystał ze zwolnienia w roku podatkowym (którego dotyczy rozliczenie) od całości "
    "przychodów, nie wypełnia tej części.\r\nJeżeli podatnik korzystał ze zwolnienia w roku podatkowym (którego "
    "dotyczy rozliczenie) od części przychodów, nie wykazuje tu ryczałtu w części przypadającej na przychody z "
    "pozarolniczej działalności gospodarczej, dla których wybrano zwolnienie, określone w <a href=\"art. 21 ust. "
    "6-13 ustawy\">{E734A737-8FBC-46FB-9E8A-EC6F9F8191FC}</a>.");

}  // namespace

// --- collection and item --------------------------------------------------------------------------

TZeznawikZaliczkiPIT28Collection::TZeznawikZaliczkiPIT28Collection(TZeznawikBaseClass* Owner,
                                                                   const TIntf<IZezCollection>& Collection,
                                                                   const TZeznawikTopicInfo& Topic, TKogoDane Kogo)
    : TZeznawikTopicCollectionOf(Owner, Collection, Topic, Kogo) {}

// A node that lacks the interface leaves FZaliczkiPIT28 null; ModelKogo then answers kdUndef and
// CreateFields makes no fields of its own.
TZeznawikZaliczkiPIT28Item::TZeznawikZaliczkiPIT28Item(TZeznawikBaseClass* Owner, const TIntf<IZezNode>& Node)
    : TZeznawikZaliczkiItemBase(Owner, Node), FZaliczkiPIT28(Supports<IZaliczkiPIT28>(Node)) {}

TZeznawikZaliczkiPIT28Item::~TZeznawikZaliczkiPIT28Item() { FZaliczkiPIT28.reset(); }

TKogoDane TZeznawikZaliczkiPIT28Item::ModelKogo() const {
  return FZaliczkiPIT28 ? FZaliczkiPIT28->GetKogo() : kdUndef;
}

// Only forgets the pointers, both the months here and the shared ones in the base; nothing is
// deleted.
void TZeznawikZaliczkiPIT28Item::ClearFieldRefs() {
  Ryczalt.fill(nullptr);
  ClearZaliczkiFields();
}

// The pointers are cleared last, after the base has let go of its part, so none is left pointing
// at a field of the detached node.
void TZeznawikZaliczkiPIT28Item::RemoveIntf() {
  FZaliczkiPIT28.reset();
  TZeznawikZaliczkiItemBase::RemoveIntf();
  ClearFieldRefs();
}

// Clearing comes before the null check, so a node without the interface leaves null pointers
// instead of those from an earlier run. The interface is queried again because RemoveIntf may have
// dropped it. Fields are made for the months in order, then for the question, then for the total.
void TZeznawikZaliczkiPIT28Item::CreateFields() {
  TZeznawikZaliczkiItemBase::CreateFields();
  ClearFieldRefs();
  FZaliczkiPIT28 = Supports<IZaliczkiPIT28>(ZezNode());
  IZaliczkiPIT28* z = FZaliczkiPIT28.get();
  if (!z) return;
  for (int m = 1; m <= 12; ++m) Ryczalt[m] = ZaliczkiField(z->GetRyczalt(m));
  CreateWplacone(*z);
}

TZeznawikFrameClass TZeznawikZaliczkiPIT28Item::GetFrameClass() {
  return [](QWidget* Parent) -> TZeznawikBaseFrame* { return new TZeznawikZaliczkiPIT28Frame(Parent); };
}

void TZeznawikZaliczkiPIT28Item::ShowModal(TZeznawikItem* ZeznawikItem, TKogoDane Kogo,
                                           TZaliczkiPIT28ShowModalTypes Types) {
  // The types are set on the temporary item while it is being made, so they are already there when
  // the frame first reads them.
  ShowPersonZaliczkiModal<TZeznawikZaliczkiPIT28Collection>(
      ZeznawikItem, Kogo, Types, &TZeznawikZaliczkiPIT28Item::SetZaliczkiPIT28ShowModalTypes);
}

// --- frame ----------------------------------------------------------------------------------------

TZeznawikZaliczkiPIT28Frame::TZeznawikZaliczkiPIT28Frame(QWidget* Parent) : TZeznawikZaliczkiFrameBase(Parent) {
  {
    TZaliczkiSectionBuilder s(FContent);
    FLabel5Text = QStringLiteral(
        "Kwoty ryczałtu od przychodów ewidencjonowanych, obliczone i wykazane przez %s w ewidencji ");
    FLabel6Text = QStringLiteral(
        "przychodów w poszczególnych miesiącach (kwartałach), a także obliczone przez %s, o którym mowa w");
    // Both labels still show a raw "%s" here; the templates stay in FLabel5Text and FLabel6Text
    // until the person is known.
    Label5 = s.Label(FLabel5Text, QStringLiteral("Label5"));
    Label6 = s.Label(FLabel6Text, QStringLiteral("Label6"));
    LInfo1 = s.Link(QStringLiteral("art. 15 ust. 3 ustawy"), QStringLiteral("{EB7BF233-7849-4BBA-A0F0-F962BA091BDA}"),
                    QStringLiteral("LInfo1"));
    Label119 = s.Label(QStringLiteral("Więcej >"), QStringLiteral("Label119"));
    Label119->SetAdditionalInfoLink(kWiecejInfo);
    // Two rows of six months, each heading over its edit.
    auto* months = new QWidget(s.Widget);
    auto* g = new QGridLayout(months);
    g->setContentsMargins(0, 4, 0, 0);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(2);
    g->addWidget(ZeznawikPlainLabel(QStringLiteral("Miesiąc"), months, false, true), 0, 0);
    g->addWidget(ZeznawikPlainLabel(QStringLiteral("Kwota ryczałtu"), months, false, true), 1, 0);
    for (int m = 1; m <= 12; ++m) {
      // Headings take grid rows 0 and 2, with each edit one row below. Month 8 gives row 2 and
      // column 7 % 6 + 1 = 2, so its edit lands in row 3, column 2. Column 0 is left to the row
      // captions.
      const int row = m <= 6 ? 0 : 2, col = (m - 1) % 6 + 1;
      g->addWidget(ZeznawikPlainLabel(QString::fromUtf8(kNaglowki[m]), months, false, true), row, col);
      auto* e = Ryczalt[m] = new TEdit(months);
      e->setObjectName(QStringLiteral("Ryczalt") + QLatin1String(kMiesiace[m]));
      e->setMinimumWidth(100);
      g->addWidget(e, row + 1, col);
      // These edits are not made through the builder, so they must be listed by hand; otherwise
      // the check for a filled section would miss the monthly amounts.
      s.Controls.push_back(e);
    }
    // The month table goes below the rows the builder has made, across two columns. It bypasses
    // the builder's own row counter, so it has to stay the last thing added to this section.
    auto* grid = static_cast<QGridLayout*>(s.Widget->layout());
    grid->addWidget(months, grid->rowCount(), 0, 1, 2);
    FRyczaltExpander =
        AddExpander(QStringLiteral("Kwoty ryczałtu od przychodów ewidencjonowanych, obliczone i wykazane ..."), s);
  }
  {
    TZaliczkiSectionBuilder s(FContent);
    s.Text(QStringLiteral("Czy kwota wpłaconego ryczałtu za miesiące od stycznia do listopada"));
    s.Text(QStringLiteral("roku podatkowego lub za I, II i III kwartał roku podatkowego"));
    s.Text(QStringLiteral("jest równa sumie kwot zaliczek obliczonych za te okresy?"));
    ZaliczkiWplacone_DodatkDzialan_Tak =
        s.Check(QStringLiteral("Tak"), QStringLiteral("ZaliczkiWplacone_DodatkDzialan_Tak"));
    ZaliczkiWplacone_DodatkDzialan_Nie =
        s.Check(QStringLiteral("Nie"), QStringLiteral("ZaliczkiWplacone_DodatkDzialan_Nie"));
    s.Text(QStringLiteral("Kwota wpłaconego ryczałtu za miesiące od stycznia do listopada"));
    SumaWplaconychZaliczek = s.Edit(QStringLiteral("roku podatkowego lub za I, II i III kwartał roku podatkowego"),
                                    QStringLiteral("SumaWplaconychZaliczek"));
    Label7 = s.Label(QStringLiteral("Więcej >"), QStringLiteral("Label7"));
    Label7->SetAdditionalInfoLink(kWiecejInfo);
    FSumaWplaconychZaliczek =
        AddExpander(QStringLiteral("Kwota wpłaconego ryczałtu za miesiące od stycznia do listopada roku\r\n"
                                   "podatkowego lub za I, II i III kwartał roku podatkowego"),
                    s);
  }
  FinishSections();
}

// Null when the frame has no item or one of another type; ZeznawikItemChanged then stops before
// binding anything.
TZeznawikZaliczkiPIT28Item* TZeznawikZaliczkiPIT28Frame::Item() const {
  return dynamic_cast<TZeznawikZaliczkiPIT28Item*>(ZeznawikItem());
}

void TZeznawikZaliczkiPIT28Frame::ZeznawikItemChanged() {
  TZeznawikBaseFrame::ZeznawikItemChanged();
  TZeznawikZaliczkiPIT28Item* item = Item();
  if (!item) return;
  const bool modal = item->ShowModalForm();
  TopBar()->setVisible(!modal);
  // Binding is repeated on every call, as the item or its fields may have been replaced; index 0
  // has no edit and is skipped.
  for (int m = 1; m <= 12; ++m) Ryczalt[m]->SetZeznawikField(item->Ryczalt[m]);
  SumaWplaconychZaliczek->SetZeznawikField(item->ZaliczkiWplacone);
  ZaliczkiWplacone_DodatkDzialan_Tak->SetZeznawikField(item->ZaliczkiWplacone_DodatkDzialan_Tak);
  ZaliczkiWplacone_DodatkDzialan_Nie->SetZeznawikField(item->ZaliczkiWplacone_DodatkDzialan_Nie);

  // Done once per frame, with the first item, so later calls do not undo what the user has
  // expanded or collapsed.
  if (FFirstUpdate) {
    FFirstUpdate = false;
    const TKogoDane kogo = item->ModelKogo();
    FRyczaltExists = false;
    // Either lump-sum business or lump-sum rental income of this person counts as a source;
    // without a controller or its model the answer stays false.
    if (uZeznawik::TZeznawik* z = Controller(); z && z->ZeznawikIntf())
      FRyczaltExists = AnyPersonItem<IDzialGospRyczalt>(z->ZeznawikIntf()->GetDGRyczalt(), kogo) ||
                       AnyPersonItem<INajemRyczalt>(z->ZeznawikIntf()->GetNajemRyczalt(), kogo);
    const QString who = kogo == kdMal ? QStringLiteral("małżonka") : QStringLiteral("podatnika");
    Label5->setText(QString(FLabel5Text).replace(QStringLiteral("%s"), who));
    Label6->setText(QString(FLabel6Text).replace(QStringLiteral("%s"), who));
    if (modal) {
      for (TZeznawikField* f : item->ZeznawikFields()) f->SetIsMessageVisibleInMainList(false);
    } else {
      StartExpander(FRyczaltExpander, FRyczaltExists);
      // Must follow StartExpander, since it reads the state just set. The total opens along with
      // the monthly section, or alone when only the total is filled; a ticked yes/no box by itself
      // does not open it.
      FSumaWplaconychZaliczek->SetIsExpanded(
          FRyczaltExpander->IsExpanded() ||
          uZeznawikControls::IsAnyControlFilled(std::vector<QWidget*>{SumaWplaconychZaliczek}));
    }
  }
  // The first call has to come first: the second reads FShowModalActive, which tells whether a
  // section has been fixed open. With Ryczalt in the set both sections open; with an empty set
  // both are hidden.
  if (modal && FFirstUpdateModal) {
    FFirstUpdateModal = false;
    ChooseExpander(FRyczaltExpander, item->ZaliczkiPIT28ShowModalTypes().Contains(TZaliczkiPIT28ShowModalType::Ryczalt));
    ChooseExpander(FSumaWplaconychZaliczek, FShowModalActive);
  }
  // Comes last because the height depends on which sections ended up visible and expanded.
  UpdateHeight();
}

// --- registration ---------------------------------------------------------------------------------

void RegisterZeznawikZaliczkiPIT28() { RegisterZeznawikTopicOf<TZeznawikZaliczkiPIT28Collection>(kClassName); }
