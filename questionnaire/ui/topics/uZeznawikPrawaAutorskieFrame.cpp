/*
 * Handles the authors' rights topic: the collection hands out items over model nodes, an item
 * turns its node into fields, and the frame binds those fields to its edits. A node is either
 * domestic or foreign, and that choice decides which fields exist and which blocks of the frame
 * are shown. The frame builds the blocks of both variants once, in its constructor, and later only
 * binds, hides and resizes them. Two check states, the proportional method and the whole-income
 * relief box, drive the rest of the layout, which ComputeSize works out from the top down.
 */
#include "questionnaire/ui/topics/uZeznawikPrawaAutorskieFrame.h"

#include "questionnaire/ui/uZeznawikEditors.h"
#include "questionnaire/ui/uZeznawikHelp.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace uZeznawikControls;

namespace {

// The name under which the collection class is registered at the end of the file.
const QString kClassName = QStringLiteral("TZeznawikPrawaAutorskieCollection");
// Help identifiers of the legal links. They are shared because the same article is cited in
// several blocks: kArt18 and kArt22 twice each, kArt27g three times.
const QString kArt18 = QStringLiteral("{644A226F-DACB-40eb-9ED3-B76EA83EF239}");
const QString kArt22 = QStringLiteral("{6711504D-8D2E-4F02-925F-8DC0B152F740}");
const QString kArt27g = QStringLiteral("{DF8589D2-8555-4F7E-A70F-A8D853235BED}");

// Makes an edit whose object name matches the frame member it is stored in, so it can be found by
// name among the frame's children.
TEdit* Edit(const QString& Name, QWidget* Parent) {
  auto* e = new TEdit(Parent);
  e->setObjectName(Name);
  return e;
}

// A heading row: texts and links side by side.
QHBoxLayout* Row(std::initializer_list<QWidget*> Parts) {
  // The layout is made without a parent; the addLayout call of the caller takes ownership of it.
  // The stretch at the end keeps the parts together on the left.
  auto* h = new QHBoxLayout;
  h->setSpacing(4);
  for (QWidget* p : Parts) h->addWidget(p);
  h->addStretch(1);
  return h;
}

// A plain container, used so that a group of controls can be shown, hidden and measured as one.
QWidget* Block(QWidget* Parent) {
  auto* w = new QWidget(Parent);
  return w;
}

// Uses isHidden and not isVisible: a block that was not hidden itself still counts while its
// window is not on screen yet, so heights can be computed before the first show.
int ShownHeight(QWidget* W) { return W->isHidden() ? 0 : W->sizeHint().height(); }

}  // namespace

// --- collection ---------------------------------------------------------------------------------------

TZeznawikPrawaAutorskieCollection::TZeznawikPrawaAutorskieCollection(TZeznawikBaseClass* Owner,
                                                                     const TIntf<IZezCollection>& Collection,
                                                                     const TZeznawikTopicInfo& Topic, TKogoDane Kogo)
    : TZeznawikTopicCollectionOf(Owner, Collection, Topic, Kogo) {}

// Nodes are compared by interface pointer, so an item is reused only for the very same node
// object. For a node without an item the base class does the wrapping.
TZeznawikItem* TZeznawikPrawaAutorskieCollection::WrapItem(const TIntf<IZezNode>& Node) {
  for (TZeznawikItem* i : ZeznawikItems())
    if (i->ZezNode().get() == Node.get()) return i;
  return TZeznawikTopicCollectionOf::WrapItem(Node);
}

// --- item ---------------------------------------------------------------------------------------------

TZeznawikPrawaAutorskieItem::TZeznawikPrawaAutorskieItem(TZeznawikBaseClass* Owner, const TIntf<IZezNode>& Node)
    : TZeznawikZrodloItem(Owner, Node), FPrawaAutorskie(Supports<IPrawaAutorskie>(Node)) {}

TZeznawikPrawaAutorskieItem::~TZeznawikPrawaAutorskieItem() { FPrawaAutorskie.reset(); }

// Only forgets the pointers and frees nothing. A field added to the class needs a line here too,
// or it would keep its old value when the fields are made again.
void TZeznawikPrawaAutorskieItem::ClearFieldRefs() {
  Przychod = Przychod50Proc = Koszty = Koszty50Proc = nullptr;
  Dochod = Strata = Zaliczka = nullptr;
  UlgaAbolObliczanie = nullptr;
  UlgaAbolPrzychod = UlgaAbolPrzychod50Proc = UlgaAbolKoszty = UlgaAbolKoszty50Proc = UlgaAbolPodatek = nullptr;
  TZeznawikZrodloItem::ClearFieldRefs();
}

// May run more than once for an item, so the references are cleared and the node is queried afresh
// before anything is filled in. Fields of the variant that does not apply therefore stay null.
void TZeznawikPrawaAutorskieItem::CreateFields() {
  TZeznawikZrodloItem::CreateFields();
  ClearFieldRefs();
  FPrawaAutorskie = Supports<IPrawaAutorskie>(ZezNode());
  // The item starts out as domestic on every pass, so the flag from an earlier pass does not
  // survive.
  SetZagranica(false);
  // A node that is not of this topic leaves the item without its topic fields.
  if (!FPrawaAutorskie) return;
  Przychod = Field(FPrawaAutorskie->GetPrzychod());
  Przychod50Proc = Field(FPrawaAutorskie->GetPrzychod50Proc());
  Koszty = Field(FPrawaAutorskie->GetKoszty());
  Koszty50Proc = Field(FPrawaAutorskie->GetKoszty50Proc());
  // The variant is chosen by the interface the node supports, the domestic one being asked first.
  // A node with neither interface keeps just the four common revenue and cost fields.
  if (TIntf<IPrawaAutorskiePolska> p = Supports<IPrawaAutorskiePolska>(ZezNode())) {
    Dochod = Field(p->GetDochod());
    Strata = Field(p->GetStrata());
    Zaliczka = Field(p->GetZaliczka());
  } else if (TIntf<IPrawaAutorskieZagranica> z = Supports<IPrawaAutorskieZagranica>(ZezNode())) {
    CreateZagranicaFields(*z);
    UlgaAbolObliczanie = Field(z->GetUlgaAbolObliczanie());
    UlgaAbolPrzychod = Field(z->GetUlgaAbolPrzychod());
    UlgaAbolPrzychod50Proc = Field(z->GetUlgaAbolPrzychod50Proc());
    UlgaAbolKoszty = Field(z->GetUlgaAbolKoszty());
    UlgaAbolKoszty50Proc = Field(z->GetUlgaAbolKoszty50Proc());
    UlgaAbolPodatek = Field(z->GetUlgaAbolPodatek());
  }
}

// Gives back a factory instead of a frame, so the caller decides when the frame is made and under
// which parent.
TZeznawikFrameClass TZeznawikPrawaAutorskieItem::GetFrameClass() {
  return [](QWidget* Parent) -> TZeznawikBaseFrame* { return new TZeznawikPrawaAutorskieFrame(Parent); };
}

// --- frame --------------------------------------------------------------------------------------------

TZeznawikPrawaAutorskieFrame::TZeznawikPrawaAutorskieFrame(QWidget* Parent) : TZeznawikZrodloFrame(Parent) {
  // The cast is unchecked: it relies on the base class having given FBody a vertical layout. The
  // blocks are added to it in the order they appear on screen.
  auto* body = static_cast<QVBoxLayout*>(FBody->layout());

  lZagranica = Block(FBody);
  {
    auto* v = new QVBoxLayout(lZagranica);
    v->setContentsMargins(0, 0, 0, 0);
    lZagranicaMain = MakeZagranica(lZagranica);
    // A second name for the base frame's button, not another button.
    HelpButton1 = MetodaHelpButton;
    v->addWidget(lZagranicaMain);
  }
  body->addWidget(lZagranica);

  lOgolne = Block(FBody);
  {
    auto* v = new QVBoxLayout(lOgolne);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    // The revenue and cost grid has its own container inside lOgolne, apart from the tax block
    // below it, because ComputeSize hides the tax block alone and adds up the two heights.
    lOgolneInternal = Block(lOgolne);
    auto* g = new QGridLayout(lOgolneInternal);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(10);
    g->setVerticalSpacing(2);
    lInfo1 = ZeznawikLegalLink(QStringLiteral("art. 18 ustawy"), kArt18, lOgolneInternal);
    // Shown for foreign items only; ZeznawikItemChanged switches it.
    SpeedButton3 = ZeznawikTopicHelpButton(lOgolneInternal, QStringLiteral("{A93E147E-A7CA-434e-B237-4442851CBFB2}"));
    g->addLayout(Row({ZeznawikPlainLabel(QStringLiteral("Prawa autorskie i inne prawa, o których mowa w"), lOgolneInternal, true),
                      lInfo1, SpeedButton3}),
                 0, 0, 1, 2);
    g->addWidget(ZeznawikPlainLabel(QStringLiteral("Przychód"), lOgolneInternal), 1, 0);
    g->addWidget(ZeznawikPlainLabel(QStringLiteral("Koszty uzyskania przychodów"), lOgolneInternal), 1, 1);
    Przychod = Edit(QStringLiteral("Przychod"), lOgolneInternal);
    Koszty = Edit(QStringLiteral("Koszty"), lOgolneInternal);
    g->addWidget(Przychod, 2, 0);
    g->addWidget(Koszty, 2, 1);
    lInfo2 = ZeznawikLegalLink(QStringLiteral("art. 22 ust. 9 pkt 1-3 ustawy"), kArt22, lOgolneInternal);
    Label2 = new TLabel(lOgolneInternal);
    Label2->setText(QStringLiteral("więcej >"));
    Label2->AddHelpMenu(htResourceHTML2, QStringLiteral("Zeznawik"), QStringLiteral("HelpHTML2_ZIP"),
                        QStringLiteral("HelpHTML1.html"));
    g->addWidget(ZeznawikPlainLabel(QStringLiteral("Prawa autorskie i inne prawa, do których osoba stosuje "), lOgolneInternal,
                         true),
                 3, 0, 1, 2);
    g->addLayout(Row({ZeznawikPlainLabel(QStringLiteral("50% koszty uzyskania przychodów na podstawie"), lOgolneInternal, true),
                      lInfo2, Label2}),
                 4, 0, 1, 2);
    g->addWidget(ZeznawikPlainLabel(QStringLiteral("Przychód"), lOgolneInternal), 5, 0);
    g->addWidget(ZeznawikPlainLabel(QStringLiteral("Koszty uzyskania przychodów"), lOgolneInternal), 5, 1);
    Przychod50Proc = Edit(QStringLiteral("Przychod50Proc"), lOgolneInternal);
    Koszty50Proc = Edit(QStringLiteral("Koszty50Proc"), lOgolneInternal);
    g->addWidget(Przychod50Proc, 6, 0);
    g->addWidget(Koszty50Proc, 6, 1);
    v->addWidget(lOgolneInternal);
    // Podatek, Label16 and lInfo7 are filled in by this call through its arguments. Podatek is
    // bound later, for foreign items.
    lOgolneJakisPodatek = MakePodatek(lOgolne, Podatek, Label16, lInfo7);
    v->addWidget(lOgolneJakisPodatek);
  }
  body->addWidget(lOgolne);

  lPolska = Block(FBody);
  {
    auto* g = new QGridLayout(lPolska);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(10);
    g->setVerticalSpacing(2);
    g->addWidget(ZeznawikPlainLabel(QStringLiteral("Dochód"), lPolska), 1, 0);
    g->addWidget(ZeznawikPlainLabel(QStringLiteral("Strata"), lPolska), 1, 1);
    // The caption of the advance takes two lines, so it starts in row 0. The other captions sit in
    // row 1, directly above their edits.
    g->addWidget(ZeznawikPlainLabel(QStringLiteral("Należna zaliczka, w tym"), lPolska), 0, 2);
    g->addWidget(ZeznawikPlainLabel(QStringLiteral("zaliczka pobrana przez płatnika"), lPolska), 1, 2);
    Dochod = Edit(QStringLiteral("Dochod"), lPolska);
    Strata = Edit(QStringLiteral("Strata"), lPolska);
    Zaliczka = Edit(QStringLiteral("Zaliczka"), lPolska);
    g->addWidget(Dochod, 2, 0);
    g->addWidget(Strata, 2, 1);
    g->addWidget(Zaliczka, 2, 2);
  }
  body->addWidget(lPolska);

  lZagranica2 = Block(FBody);
  {
    auto* v = new QVBoxLayout(lZagranica2);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    lCalyDochod = Block(lZagranica2);
    // The box's caption is long: its link goes on the next line.
    auto* h = new QVBoxLayout(lCalyDochod);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    UlgaAbolObliczanie = new TCheckBox(lCalyDochod);
    UlgaAbolObliczanie->setObjectName(QStringLiteral("UlgaAbolObliczanie"));
    UlgaAbolObliczanie->setText(QStringLiteral(
        "Cały dochód i podatek zapłacony za granicą z tego tytułu umożliwia obliczenie ulgi, o której mowa w"));
    // The box decides whether the separate relief amounts are asked for, so a change has to lay
    // the frame out again.
    UlgaAbolObliczanie->OnChange = [this](TCheckBox*) { UpdateSize(); };
    lInfo3 = ZeznawikLegalLink(QStringLiteral("art. 27g ustawy"), kArt27g, lCalyDochod);
    h->addWidget(UlgaAbolObliczanie);
    h->addLayout(Row({lInfo3}));
    v->addWidget(lCalyDochod);

    // The amounts for the relief are kept in a block of their own, so that they can disappear
    // while the check box above them stays.
    lZagranicaUlgaAbol = Block(lZagranica2);
    auto* g = new QGridLayout(lZagranicaUlgaAbol);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(10);
    g->setVerticalSpacing(2);
    lInfo4 = ZeznawikLegalLink(QStringLiteral("art. 27g ustawy"), kArt27g, lZagranicaUlgaAbol);
    g->addLayout(Row({ZeznawikPlainLabel(QStringLiteral("Kwoty umożliwiające obliczenie ulgi, o której"), lZagranicaUlgaAbol,
                              true),
                      lInfo4}),
                 0, 0, 1, 2);
    lInfo5 = ZeznawikLegalLink(QStringLiteral("art. 18 ustawy"), kArt18, lZagranicaUlgaAbol);
    g->addLayout(Row({ZeznawikPlainLabel(QStringLiteral("- dot. praw autorskich i innych praw, o których mowa w"),
                              lZagranicaUlgaAbol),
                      lInfo5}),
                 1, 0, 1, 2);
    g->addWidget(ZeznawikPlainLabel(QStringLiteral("Przychód"), lZagranicaUlgaAbol), 2, 0);
    g->addWidget(ZeznawikPlainLabel(QStringLiteral("Koszty uzyskania przychodów"), lZagranicaUlgaAbol), 2, 1);
    UlgaAbolPrzychod = Edit(QStringLiteral("UlgaAbolPrzychod"), lZagranicaUlgaAbol);
    UlgaAbolKoszty = Edit(QStringLiteral("UlgaAbolKoszty"), lZagranicaUlgaAbol);
    g->addWidget(UlgaAbolPrzychod, 3, 0);
    g->addWidget(UlgaAbolKoszty, 3, 1);
    lInfo6 = ZeznawikLegalLink(QStringLiteral("art. 22 ust. 9 pkt 1-3 ustawy"), kArt22, lZagranicaUlgaAbol);
    QLabel* label9 = ZeznawikPlainLabel(QStringLiteral("- dot. praw autorskich i innych praw, do których osoba stosuje 50% koszty "
                                            "uzyskania przychodów na podstawie"),
                             lZagranicaUlgaAbol);
    // This sentence is too long for one line, so it wraps, and its link goes in the next grid row
    // instead of beside it.
    label9->setWordWrap(true);
    g->addWidget(label9, 4, 0, 1, 2);
    g->addLayout(Row({lInfo6}), 5, 0, 1, 2);
    g->addWidget(ZeznawikPlainLabel(QStringLiteral("Przychód"), lZagranicaUlgaAbol), 6, 0);
    g->addWidget(ZeznawikPlainLabel(QStringLiteral("Koszty uzyskania przychodów"), lZagranicaUlgaAbol), 6, 1);
    UlgaAbolPrzychod50Proc = Edit(QStringLiteral("UlgaAbolPrzychod50Proc"), lZagranicaUlgaAbol);
    UlgaAbolKoszty50Proc = Edit(QStringLiteral("UlgaAbolKoszty50Proc"), lZagranicaUlgaAbol);
    g->addWidget(UlgaAbolPrzychod50Proc, 7, 0);
    g->addWidget(UlgaAbolKoszty50Proc, 7, 1);
    lInfo8 = ZeznawikLegalLink(QStringLiteral("art. 27g ustawy"), kArt27g, lZagranicaUlgaAbol);
    g->addLayout(Row({ZeznawikPlainLabel(QStringLiteral("Kwota podatku od dochodu umożliwiającego obliczenie ulgi, o której "
                                             "mowa w"),
                              lZagranicaUlgaAbol),
                      lInfo8}),
                 8, 0, 1, 2);
    UlgaAbolPodatek = Edit(QStringLiteral("UlgaAbolPodatek"), lZagranicaUlgaAbol);
    g->addWidget(UlgaAbolPodatek, 9, 0);
    v->addWidget(lZagranicaUlgaAbol);
  }
  body->addWidget(lZagranica2);

  lOgolneGuzicz = Block(FBody);
  {
    auto* h = new QHBoxLayout(lOgolneGuzicz);
    h->setContentsMargins(0, 4, 0, 4);
    // The call returns the button and sets RectangleSkladki, and it is the rectangle that goes
    // into the layout.
    SpeedButton1 = MakeSkladkiButton(lOgolneGuzicz, RectangleSkladki);
    h->addWidget(RectangleSkladki);
    h->addStretch(1);
  }
  body->addWidget(lOgolneGuzicz);
  // Takes up spare height at the bottom, so the blocks stay at the top. FinishCreate follows as
  // the last step, when the controls of all blocks exist.
  body->addStretch(1);
  FinishCreate();
}

TZeznawikPrawaAutorskieFrame::~TZeznawikPrawaAutorskieFrame() = default;

// Gives null when the frame has no item or one of another class, so callers have to check the
// result.
TZeznawikPrawaAutorskieItem* TZeznawikPrawaAutorskieFrame::Item() const {
  return dynamic_cast<TZeznawikPrawaAutorskieItem*>(ZeznawikItem());
}

// Binds the common edits, then those of the item's own variant; the other variant's blocks are
// hidden instead. Without an item it returns before touching bindings or visibility.
void TZeznawikPrawaAutorskieFrame::ZeznawikItemChanged() {
  TZeznawikBaseFrame::ZeznawikItemChanged();
  TZeznawikPrawaAutorskieItem* item = Item();
  if (!item) return;
  Przychod->SetZeznawikField(item->Przychod);
  Przychod50Proc->SetZeznawikField(item->Przychod50Proc);
  Koszty->SetZeznawikField(item->Koszty);
  Koszty50Proc->SetZeznawikField(item->Koszty50Proc);
  const bool zagranica = item->Zagranica();
  if (!zagranica) {
    Dochod->SetZeznawikField(item->Dochod);
    Strata->SetZeznawikField(item->Strata);
    Zaliczka->SetZeznawikField(item->Zaliczka);
  } else {
    // The method controls are bound before ProporcjaChecked is asked further down, because the
    // visibility of lZagranica2 depends on their state.
    BindZagranica(item->Kraj, item->Proporcja, item->Progresja);
    Podatek->SetZeznawikField(item->Podatek);
    UlgaAbolObliczanie->SetZeznawikField(item->UlgaAbolObliczanie);
    UlgaAbolPrzychod->SetZeznawikField(item->UlgaAbolPrzychod);
    UlgaAbolPrzychod50Proc->SetZeznawikField(item->UlgaAbolPrzychod50Proc);
    UlgaAbolKoszty->SetZeznawikField(item->UlgaAbolKoszty);
    UlgaAbolKoszty50Proc->SetZeznawikField(item->UlgaAbolKoszty50Proc);
    UlgaAbolPodatek->SetZeznawikField(item->UlgaAbolPodatek);
  }
  lPolska->setVisible(!zagranica);
  lZagranica->setVisible(zagranica);
  SpeedButton3->setVisible(zagranica);
  lZagranica2->setVisible(zagranica && ProporcjaChecked());
  UpdateSize();
}

// Visibility is settled first and heights after it, since a hidden block counts as zero. The outer
// lZagranica2 comes before its inner block, whose condition reads whether the outer one is hidden.
// For a foreign item with the proportional method, an unticked relief box shows the amounts and a
// ticked one hides them.
void TZeznawikPrawaAutorskieFrame::ComputeSize() {
  const bool proporcja = ProporcjaChecked();
  // The whole income may not allow the relief: then its amounts are asked.
  lZagranica2->setVisible(Zagranica() && proporcja);
  lZagranicaUlgaAbol->setVisible(!lZagranica2->isHidden() && proporcja && !UlgaAbolObliczanie->isChecked());
  // The tax edit is needed under the same conditions as lZagranica2: a foreign item with the
  // proportional method. The hidden state of lZagranica, set in ZeznawikItemChanged, stands for
  // the first of them.
  lOgolneJakisPodatek->setVisible(!lZagranica->isHidden() && proporcja);
  // The plain sum is exact because the layout of lOgolne has no margins and no spacing. With
  // heights of 150 and 40 the block gets 190, and 150 once the tax block is hidden.
  const int ogolne = ShownHeight(lOgolneInternal) + ShownHeight(lOgolneJakisPodatek);
  // setFixedHeight sets the minimum and the maximum alike, so comparing the maximum is enough to
  // skip a needless new layout.
  if (lOgolne->maximumHeight() != ogolne) lOgolne->setFixedHeight(ogolne);
  // The 2 is the spacing of this block's layout. With 45 for the check box part and 260 for the
  // amounts the height is 307; with the amounts hidden it is 47, as the spacing is still counted.
  if (!lZagranica2->isHidden()) lZagranica2->setFixedHeight(ShownHeight(lCalyDochod) + 2 + ShownHeight(lZagranicaUlgaAbol));
  // Has to come last, because the body is fitted to the block heights set above.
  FitBody(FBody);
}

// The button is appended after the controls the base collects, and the numbering runs once the
// list is complete.
void TZeznawikPrawaAutorskieFrame::FillControlList() {
  TZeznawikBaseFrame::FillControlList();
  FControlList.append(SpeedButton1);
  NumberZrodloControls();
}

// --- registration -------------------------------------------------------------------------------------

void RegisterZeznawikPrawaAutorskie() { RegisterZeznawikTopicOf<TZeznawikPrawaAutorskieCollection>(kClassName); }
