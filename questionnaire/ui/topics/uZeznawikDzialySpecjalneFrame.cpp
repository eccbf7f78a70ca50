/*
 * Builds the questionnaire topic for special branches of agricultural production in two variants,
 * with and without books. In both, an item takes a typed interface from its node and wraps the
 * node's answers as fields, and the frame binds its controls to those fields when its item
 * changes. Visibility and messages in the variant with books depend on the ticked tax form and
 * form of activity, and accepting is held back until both are given. Buttons open the windows for
 * advances and contributions. The registration at the end ties both collections to their class
 * names, and an item supplies the factory of its frame.
 */
#include "questionnaire/ui/topics/uZeznawikDzialySpecjalneFrame.h"

#include "questionnaire/ui/topics/uZeznawikDGRyczaltFrame.h"
#include "questionnaire/ui/topics/uZeznawikZagranica.h"
#include "questionnaire/ui/topics/uZeznawikZaliczkiPIT36LFrame.h"
#include "questionnaire/ui/topics/uZeznawikZaliczkiSkalaFrame.h"
#include "questionnaire/ui/uZeznawik.h"
#include "questionnaire/ui/uZeznawikEditors.h"
#include "questionnaire/ui/uZeznawikHelp.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using uZeznawikControls::TCheckBox;
using uZeznawikControls::TEdit;

namespace {

// The two names are used only by the registration at the end, where they tell the variant with
// books from the one without.
const QString kClassName = QStringLiteral("TZeznawikDzialySpecjalneProdukcjiRolnejCollection");
const QString kBezKsiagClassName = QStringLiteral("TZeznawikDzialySpecjalneProdukcjiRolnejBezKsiagCollection");

// A missing answer gives a null field instead of a wrapper around nothing, so code that uses an
// item's field pointers has to expect null.
TZeznawikField* MakeField(TZeznawikBaseClass* Owner, const TIntf<IZezField>& Field) {
  return Field ? TZeznawikBaseClass::Make<TZeznawikField>(Owner, Field) : nullptr;
}

// Returns the widget with its own type, so creating, naming and assigning fit in one expression
// and the result still goes into a TEdit or TCheckBox member without a cast.
template <class T>
T* Named(T* W, const char* Name, int Tag) {
  W->setObjectName(QLatin1String(Name));
  // Tag is stored as a Qt property and is read back with property("Tag"). Within each frame the
  // numbers given here are distinct.
  W->setProperty("Tag", Tag);
  return W;
}

// A field that was not created, or one without an underlying answer, counts as not ticked.
// UpdateControls can therefore call this on an item whose node gave no interface.
bool Ticked(TZeznawikField* F) { return F && F->ZezField() && F->ZezField()->GetAsVariant().toBool(); }

// Shared by both frames. Kogo says whose advances are shown, and the type set limits the window to
// the DSPR kind.
void ShowScaleAdvances(TZeznawikItem* Item, TKogoDane Kogo) {
  TZeznawikZaliczkiSkalaItem::ShowModal(Item, Kogo, TZaliczkiSkalaShowModalTypes{TZaliczkiSkalaShowModalType::DSPR});
}

void ShowContributions(TZeznawikItem* Item) {
  // Does nothing when there is no item or the item has no questionnaire object, so the click
  // handlers can pass the result of Item() without testing it. The focus type is Skala for both
  // frames.
  if (uZeznawik::TZeznawik* z = Item ? Item->Zeznawik() : nullptr)
    z->ShowSkladkiZUS(Item, uZeznawik::TSkladkiZUSFocusType::Skala);
}

}  // namespace

// --- with books: collection and item -------------------------------------------------------------

TZeznawikDzialySpecjalneProdukcjiRolnejCollection::TZeznawikDzialySpecjalneProdukcjiRolnejCollection(
    TZeznawikBaseClass* Owner, const TIntf<IZezCollection>& Collection, const TZeznawikTopicInfo& Topic,
    TKogoDane Kogo)
    : TZeznawikTopicCollectionOf(Owner, Collection, Topic, Kogo) {}

// The interface is asked for here and again in CreateFields, so it is present before the fields
// are built. It can be null, which is why users of the getter test it first.
TZeznawikDzialySpecjalneProdukcjiRolnejItem::TZeznawikDzialySpecjalneProdukcjiRolnejItem(TZeznawikBaseClass* Owner,
                                                                                         const TIntf<IZezNode>& Node)
    : TZeznawikTopicItem(Owner, Node),
      FDzialySpecjalneProdukcjiRolnej(Supports<IDzialySpecjalneProdukcjiRolnej>(Node)) {}

TZeznawikDzialySpecjalneProdukcjiRolnejItem::~TZeznawikDzialySpecjalneProdukcjiRolnejItem() {
  FDzialySpecjalneProdukcjiRolnej.reset();
}

// Only forgets the pointers and deletes nothing. A field member added to the class has to be added
// to this list as well, otherwise it keeps its old address after RemoveIntf.
void TZeznawikDzialySpecjalneProdukcjiRolnejItem::ClearFieldRefs() {
  for (TZeznawikField** f :
       {&FormaOpodatSkala, &FormaOpodatLiniowka, &DzialalnoscJednoosobowa, &DzialalnoscSpolka, &RodzajDzialalnosci,
        &Rozmiar, &MiejsceProwadzenia, &Przychod, &Koszty, &DochodStrata, &Udzial, &Numer, &PrzychodSpolki,
        &PrzychodSpolkiPodatnik, &KosztySpolki, &KosztySpolkiPodatnik, &DochodStrataSpolki,
        &DochodStrataSpolkiPodatnik})
    *f = nullptr;
}

void TZeznawikDzialySpecjalneProdukcjiRolnejItem::RemoveIntf() {
  // The typed interface is let go before the base class does its own removal, and the pointers are
  // cleared last, so nothing in this item refers to a field or node interface afterwards.
  FDzialySpecjalneProdukcjiRolnej.reset();
  TZeznawikTopicItem::RemoveIntf();
  ClearFieldRefs();
}

void TZeznawikDzialySpecjalneProdukcjiRolnejItem::CreateFields() {
  TZeznawikTopicItem::CreateFields();
  // Clearing comes before the interface is tested. If the node does not support it, the early
  // return leaves null pointers and not those of an earlier call.
  ClearFieldRefs();
  FDzialySpecjalneProdukcjiRolnej = Supports<IDzialySpecjalneProdukcjiRolnej>(ZezNode());
  IDzialySpecjalneProdukcjiRolnej* d = FDzialySpecjalneProdukcjiRolnej.get();
  if (!d) return;
  // Converts whatever the getter returns to the common field interface, so one helper serves
  // getters of differing types. A null result passes through MakeField and stays null.
  auto field = [this](auto f) { return MakeField(this, TIntf<IZezField>(f)); };
  FormaOpodatSkala = field(d->GetFormaOpodatSkala());
  FormaOpodatLiniowka = field(d->GetFormaOpodatLiniowka());
  if (FormaOpodatLiniowka) FormaOpodatLiniowka->SetPrzelacznik0005927b(true);
  DzialalnoscJednoosobowa = field(d->GetDzialalnoscJednoosobowa());
  DzialalnoscSpolka = field(d->GetDzialalnoscSpolka());
  MiejsceProwadzenia = field(d->GetMiejsceProwadzenia());
  RodzajDzialalnosci = field(d->GetRodzaj());
  Numer = field(d->GetNumer());
  Rozmiar = field(d->GetRozmiar());
  Udzial = field(d->GetUdzial());
  Przychod = field(d->GetPrzychod());
  Koszty = field(d->GetKoszty());
  DochodStrata = field(d->GetDochodStrata());
  PrzychodSpolki = field(d->GetPrzychodSpolki());
  // The taxpayer's share beside the partnership's totals is the same answer
  // as the sole activity's amount.
  PrzychodSpolkiPodatnik = field(d->GetPrzychod());
  KosztySpolki = field(d->GetKosztySpolki());
  KosztySpolkiPodatnik = field(d->GetKoszty());
  DochodStrataSpolki = field(d->GetDochodStrataSpolki());
  DochodStrataSpolkiPodatnik = field(d->GetDochodStrata());
}

// The sole activity's edits and the partnership's taxpayer column wrap the same three answers in
// separate field objects, so messages are switched per wrapper. With only the partnership ticked,
// PrzychodSpolkiPodatnik gets true and Przychod gets false. With both ticked both get true, and
// with neither both get false.
void TZeznawikDzialySpecjalneProdukcjiRolnejItem::UpdateControls() {
  const bool spolka = Ticked(DzialalnoscSpolka);
  for (TZeznawikField* f : {DochodStrataSpolkiPodatnik, PrzychodSpolkiPodatnik, KosztySpolkiPodatnik})
    if (f) f->SetEnabledMessages(spolka);
  const bool dg = Ticked(DzialalnoscJednoosobowa);
  for (TZeznawikField* f : {Przychod, Koszty, DochodStrata})
    if (f) f->SetEnabledMessages(dg);
  // The flag stops the base update from running inside itself. A nested call still refreshes the
  // message switches above and then returns here.
  if (FUpdate) return;
  FUpdate = true;
  // The destructor lowers the flag on every way out, an exception from the base call included. A
  // flag left raised would block all later base updates of this item.
  struct TClear {
    bool& Flag;
    ~TClear() { Flag = false; }
  } clear{FUpdate};
  TZeznawikTopicItem::UpdateControls();
}

TZeznawikFrameClass TZeznawikDzialySpecjalneProdukcjiRolnejItem::GetFrameClass() {
  // The lambda captures nothing and serves as a factory: the caller supplies the parent and
  // receives a new frame of the matching class.
  return [](QWidget* Parent) -> TZeznawikBaseFrame* { return new TZeznawikDzialySpecjalneProdukcjiRolnejFrame(Parent); };
}

// --- with books: frame ----------------------------------------------------------------------------

TZeznawikDzialySpecjalneProdukcjiRolnejFrame::TZeznawikDzialySpecjalneProdukcjiRolnejFrame(QWidget* Parent)
    : TZeznawikBaseFrame(Parent) {
  resize(640, 300);
  // The blocks sit on one body widget, which FitBody and PlaceBody then handle as a unit. Hiding a
  // block changes the space the body needs, so UpdateLayout ends by fitting it again.
  FBody = new QWidget(this);
  auto* body = new QVBoxLayout(FBody);
  body->setContentsMargins(0, 0, 0, 0);
  body->setSpacing(0);

  TopLayout = new QWidget(FBody);
  auto* top = new QVBoxLayout(TopLayout);
  top->setContentsMargins(0, 0, 0, 0);
  top->setSpacing(0);
  // The choice block.
  Layout3 = new QWidget(TopLayout);
  auto* choice = new QGridLayout(Layout3);
  choice->setContentsMargins(8, 4, 8, 4);
  choice->addWidget(ZeznawikPlainLabel(QStringLiteral("Forma opodatkowania"), Layout3, true), 0, 0);
  choice->addWidget(ZeznawikPlainLabel(QStringLiteral("Forma działalności gospodarczej"), Layout3, true), 0, 1);
  // The tags 1 to 4 follow the order of the boxes, and the edits below continue from 5.
  auto check = [&](const char* Name, const QString& Caption, int Tag) {
    auto* c = Named(new TCheckBox(Layout3), Name, Tag);
    c->setText(Caption);
    return c;
  };
  SkalaCheckBox = check("SkalaCheckBox", QStringLiteral("Skala podatkowa"), 1);
  LiniowkaCheckBox = check("LiniowkaCheckBox", QStringLiteral("Podatek liniowy"), 2);
  DGCheckbox = check("DGCheckbox", QStringLiteral("Działalność jednoosobowa"), 3);
  SpolkaCheckbox = check("SpolkaCheckbox", QStringLiteral("Spółka"), 4);
  choice->addWidget(SkalaCheckBox, 1, 0);
  choice->addWidget(LiniowkaCheckBox, 2, 0);
  choice->addWidget(DGCheckbox, 1, 1);
  choice->addWidget(SpolkaCheckbox, 2, 1);
  top->addWidget(Layout3);

  // The details block.
  Layout2 = new QWidget(TopLayout);
  auto* details = new QGridLayout(Layout2);
  details->setContentsMargins(8, 2, 8, 4);
  details->setColumnStretch(1, 1);
  Numer = Named(new TEdit(Layout2), "Numer", 5);
  // Set on this edit only, and before a field is bound to it in ZeznawikItemChanged.
  Numer->ZeznawikControl()->NrDzialuListEnabled = true;
  RodzajDzialalnosci = Named(new TEdit(Layout2), "RodzajDzialalnosci", 6);
  Rozmiar = Named(new TEdit(Layout2), "Rozmiar", 7);
  MiejsceProwadzenia = Named(new TEdit(Layout2), "MiejsceProwadzenia", 8);
  Udzial = Named(new TEdit(Layout2), "Udzial", 9);
  Udzial->setFixedWidth(80);
  details->addWidget(ZeznawikPlainLabel(QStringLiteral("Numer działu"), Layout2), 0, 0);
  details->addWidget(Numer, 0, 1);
  details->addWidget(ZeznawikPlainLabel(QStringLiteral("Rodzaj produkcji"), Layout2), 1, 0);
  details->addWidget(RodzajDzialalnosci, 1, 1);
  details->addWidget(ZeznawikPlainLabel(QStringLiteral("Rozmiar"), Layout2), 2, 0);
  details->addWidget(Rozmiar, 2, 1);
  details->addWidget(ZeznawikPlainLabel(QStringLiteral("Miejsce prowadzenia działu (adres)"), Layout2), 3, 0);
  details->addWidget(MiejsceProwadzenia, 3, 1);
  Label24 = ZeznawikPlainLabel(QStringLiteral("Udział"), Layout2);
  Label35 = ZeznawikPlainLabel(QStringLiteral("%"), Layout2);
  // The share edit and its percent sign are in a bare layout, which has no visibility of its own.
  // UpdateLayout therefore hides the label, the edit and the sign one by one.
  auto* share = new QHBoxLayout;
  share->addWidget(Udzial);
  share->addWidget(Label35);
  share->addStretch(1);
  details->addWidget(Label24, 4, 0);
  details->addLayout(share, 4, 1);
  auto* buttons = new QHBoxLayout;
  RectangleSkladki = new TZeznawikButtonRectangle(Layout2, QStringLiteral("Składki"), QStringLiteral("ZUS / KRUS"));
  // The two advances buttons carry the same caption and differ in the window they open.
  // UpdateLayout shows each according to its own tax form, so with both forms ticked both are
  // visible.
  RectangleZaliczkiSkala = new TZeznawikButtonRectangle(Layout2, QStringLiteral("Zaliczki"));
  RectangleZaliczkiLiniowka = new TZeznawikButtonRectangle(Layout2, QStringLiteral("Zaliczki"));
  RectangleSkladki->setObjectName(QStringLiteral("RectangleSkladki"));
  RectangleZaliczkiSkala->setObjectName(QStringLiteral("RectangleZaliczkiSkala"));
  RectangleZaliczkiLiniowka->setObjectName(QStringLiteral("RectangleZaliczkiLiniowka"));
  // The clickable part belongs to the rectangle and is only borrowed here to name it and attach a
  // handler. Visibility is set on the rectangle, not on the button.
  SpeedButton5 = Named(RectangleSkladki->Button(), "SpeedButton5", 30);
  SpeedButton1 = Named(RectangleZaliczkiSkala->Button(), "SpeedButton1", 31);
  SpeedButton2 = Named(RectangleZaliczkiLiniowka->Button(), "SpeedButton2", 32);
  SpeedButton1->OnClick = [this] { SpeedButton1Click(); };
  SpeedButton2->OnClick = [this] { SpeedButton2Click(); };
  SpeedButton5->OnClick = [this] { SpeedButton5Click(); };
  buttons->addStretch(1);
  buttons->addWidget(RectangleSkladki);
  buttons->addWidget(RectangleZaliczkiSkala);
  buttons->addWidget(RectangleZaliczkiLiniowka);
  details->addLayout(buttons, 5, 0, 1, 2);
  top->addWidget(Layout2);
  body->addWidget(TopLayout);

  // The sole activity's amounts.
  DGLayout = new QWidget(FBody);
  DGLayout->setObjectName(QStringLiteral("DGLayout"));
  auto* dg = new QGridLayout(DGLayout);
  dg->setContentsMargins(8, 2, 8, 4);
  DGPrzychod = Named(new TEdit(DGLayout), "DGPrzychod", 10);
  DGKoszty = Named(new TEdit(DGLayout), "DGKoszty", 11);
  DGDochodStrata = Named(new TEdit(DGLayout), "DGDochodStrata", 12);
  // The captions serve twice: as column headings for the sole activity and as row headings for the
  // partnership. Their order has to match dgEdits and rows below.
  const QString captions[3] = {QStringLiteral("Przychód"), QStringLiteral("Koszty uzyskania przychodu"),
                               QStringLiteral("Dochód / strata")};
  TEdit* dgEdits[3] = {DGPrzychod, DGKoszty, DGDochodStrata};
  for (int i = 0; i < 3; ++i) {
    dg->addWidget(ZeznawikPlainLabel(captions[i], DGLayout), 0, i);
    dg->addWidget(dgEdits[i], 1, i);
  }
  body->addWidget(DGLayout);

  // The partnership's totals beside the taxpayer's share.
  SpolkaLayout = new QWidget(FBody);
  SpolkaLayout->setObjectName(QStringLiteral("SpolkaLayout"));
  auto* sp = new QGridLayout(SpolkaLayout);
  sp->setContentsMargins(8, 2, 8, 4);
  sp->setColumnStretch(0, 1);
  sp->addWidget(ZeznawikPlainLabel(QStringLiteral("spółki"), SpolkaLayout), 0, 1);
  sp->addWidget(ZeznawikPlainLabel(QStringLiteral("podatnika"), SpolkaLayout), 0, 2);
  SpolkaPrzychod = Named(new TEdit(SpolkaLayout), "SpolkaPrzychod", 13);
  SpolkaPrzychodPodanik = Named(new TEdit(SpolkaLayout), "SpolkaPrzychodPodanik", 14);
  SpolkaKoszty = Named(new TEdit(SpolkaLayout), "SpolkaKoszty", 15);
  SpolkaKosztyPodatnik = Named(new TEdit(SpolkaLayout), "SpolkaKosztyPodatnik", 16);
  SpolkaDochodStrata = Named(new TEdit(SpolkaLayout), "SpolkaDochodStrata", 17);
  SpolkaDochodStrataPodatnik = Named(new TEdit(SpolkaLayout), "SpolkaDochodStrataPodatnik", 18);
  // Each row holds the partnership's total first and the taxpayer's share second.
  TEdit* rows[3][2] = {{SpolkaPrzychod, SpolkaPrzychodPodanik},
                       {SpolkaKoszty, SpolkaKosztyPodatnik},
                       {SpolkaDochodStrata, SpolkaDochodStrataPodatnik}};
  // Grid row 0 holds the column headings, hence i + 1. For i = 1 the costs caption goes to row 2,
  // with SpolkaKoszty in column 1 and SpolkaKosztyPodatnik in column 2.
  for (int i = 0; i < 3; ++i) {
    sp->addWidget(ZeznawikPlainLabel(captions[i], SpolkaLayout), i + 1, 0);
    sp->addWidget(rows[i][0], i + 1, 1);
    sp->addWidget(rows[i][1], i + 1, 2);
  }
  body->addWidget(SpolkaLayout);

  LayoutTopText = new QWidget(FBody);
  auto* text = new QHBoxLayout(LayoutTopText);
  text->setContentsMargins(8, 4, 8, 4);
  text->addWidget(ZeznawikPlainLabel(QStringLiteral("Działy specjalne produkcji rolnej"), LayoutTopText, true));
  // Created last but inserted at position 0, so the heading stands above the choice block.
  body->insertWidget(0, LayoutTopText);

  TCheckBox* glowing[4] = {SkalaCheckBox, LiniowkaCheckBox, DGCheckbox, SpolkaCheckbox};
  // The order fixes the meaning of the indexes in AcceptButtonClick: 0 and 1 are the tax forms, 2
  // and 3 the forms of activity.
  for (int i = 0; i < 4; ++i) Glows[i] = MakeZeznawikCheckBoxGlow(this, glowing[i]);
  DGCheckbox->OnChange = [this](TCheckBox*) { UpdateLayout(); };
  SpolkaCheckbox->OnChange = [this](TCheckBox*) { UpdateLayout(); };
  // Has to stay at the end. UpdateLayout reads the boxes and touches widgets from all the blocks,
  // and those members have no initial value until the constructor assigns them.
  UpdateLayout();
}

// Defined here because the glows are held by unique_ptr to a type the header only declares.
// Destroying them needs the complete type.
TZeznawikDzialySpecjalneProdukcjiRolnejFrame::~TZeznawikDzialySpecjalneProdukcjiRolnejFrame() = default;

TZeznawikDzialySpecjalneProdukcjiRolnejItem* TZeznawikDzialySpecjalneProdukcjiRolnejFrame::Item() const {
  // Gives null when the frame has no item or holds one of another class, so callers test the
  // result.
  return dynamic_cast<TZeznawikDzialySpecjalneProdukcjiRolnejItem*>(ZeznawikItem());
}

void TZeznawikDzialySpecjalneProdukcjiRolnejFrame::ZeznawikItemChanged() {
  TZeznawikBaseFrame::ZeznawikItemChanged();
  TZeznawikDzialySpecjalneProdukcjiRolnejItem* item = Item();
  // Without a suitable item the bindings below are skipped and the layout is not recomputed.
  if (!item) return;
  // Pairs each box with its answer. A field may be null here if the node did not provide it, and
  // that null is handed on to the box.
  const struct {
    TCheckBox* Box;
    TZeznawikField* Field;
  } boxes[] = {{SkalaCheckBox, item->FormaOpodatSkala},
               {LiniowkaCheckBox, item->FormaOpodatLiniowka},
               {DGCheckbox, item->DzialalnoscJednoosobowa},
               {SpolkaCheckbox, item->DzialalnoscSpolka}};
  for (const auto& b : boxes) b.Box->SetZeznawikField(b.Field);
  const struct {
    TEdit* Edit;
    TZeznawikField* Field;
  } edits[] = {{Numer, item->Numer},
               {RodzajDzialalnosci, item->RodzajDzialalnosci},
               {Rozmiar, item->Rozmiar},
               {MiejsceProwadzenia, item->MiejsceProwadzenia},
               {Udzial, item->Udzial},
               {DGPrzychod, item->Przychod},
               {DGKoszty, item->Koszty},
               {DGDochodStrata, item->DochodStrata},
               {SpolkaPrzychod, item->PrzychodSpolki},
               {SpolkaPrzychodPodanik, item->PrzychodSpolkiPodatnik},
               {SpolkaKoszty, item->KosztySpolki},
               {SpolkaKosztyPodatnik, item->KosztySpolkiPodatnik},
               {SpolkaDochodStrata, item->DochodStrataSpolki},
               {SpolkaDochodStrataPodatnik, item->DochodStrataSpolkiPodatnik}};
  for (const auto& e : edits) e.Edit->SetZeznawikField(e.Field);
  // Runs after the binding because it decides from the state of the boxes, which now belong to the
  // new item.
  UpdateLayout();
}

// Works only from the ticks on screen, not from the item. The two amount blocks are independent:
// with both forms of activity ticked, the sole activity's row and the partnership's table are
// shown together.
void TZeznawikDzialySpecjalneProdukcjiRolnejFrame::UpdateLayout() {
  const bool dg = DGCheckbox->isChecked(), spolka = SpolkaCheckbox->isChecked();
  const bool skala = SkalaCheckBox->isChecked(), liniowka = LiniowkaCheckBox->isChecked();
  DGLayout->setVisible(dg);
  // The casts give the list a single element type, which a braced list in a range loop needs. The
  // share row appears only for a partnership.
  for (QWidget* w : {SpolkaLayout, static_cast<QWidget*>(Label24), static_cast<QWidget*>(Label35),
                     static_cast<QWidget*>(Udzial)})
    w->setVisible(spolka);
  // The details need one tick from each pair. Scale with partnership gives true, while scale alone
  // or partnership alone gives false. The amount blocks do not wait for this: they follow the form
  // of activity even when no tax form is ticked.
  const bool details = (skala || liniowka) && (dg || spolka);
  Layout2->setVisible(details);
  Layout2->setEnabled(details);
  RectangleZaliczkiSkala->setVisible(skala);
  RectangleZaliczkiLiniowka->setVisible(liniowka);
  // Fitting comes last so that it works with the visibility just set.
  FitBody(FBody);
}

// Both pairs are checked before deciding, so one click can light up all four boxes. With the scale
// ticked but no form of activity, only glows 2 and 3 start and the base class is not called, so
// nothing is accepted. One tick in each pair is enough, and two in a pair are allowed.
void TZeznawikDzialySpecjalneProdukcjiRolnejFrame::AcceptButtonClick() {
  const bool forma = SkalaCheckBox->isChecked() || LiniowkaCheckBox->isChecked();
  const bool dzialalnosc = DGCheckbox->isChecked() || SpolkaCheckbox->isChecked();
  if (!forma) {
    Glows[0]->Start();
    Glows[1]->Start();
  }
  if (!dzialalnosc) {
    Glows[2]->Start();
    Glows[3]->Start();
  }
  if (forma && dzialalnosc) TZeznawikBaseFrame::AcceptButtonClick();
}

void TZeznawikDzialySpecjalneProdukcjiRolnejFrame::FillControlList() {
  // The base class fills the list first, and the three rectangle buttons are added after its
  // entries.
  TZeznawikBaseFrame::FillControlList();
  FControlList.append(SpeedButton1);
  FControlList.append(SpeedButton2);
  FControlList.append(SpeedButton5);
}

void TZeznawikDzialySpecjalneProdukcjiRolnejFrame::SpeedButton1Click() {
  // The person comes from the node, so without an item or its interface the click has no effect.
  if (TZeznawikDzialySpecjalneProdukcjiRolnejItem* item = Item(); item && item->DzialySpecjalneProdukcjiRolnej())
    ShowScaleAdvances(item, item->DzialySpecjalneProdukcjiRolnej()->GetKogo());
}

// The counterpart of SpeedButton1Click for the flat rate: the same tests and the same source of
// the person, but the PIT36L window.
void TZeznawikDzialySpecjalneProdukcjiRolnejFrame::SpeedButton2Click() {
  if (TZeznawikDzialySpecjalneProdukcjiRolnejItem* item = Item(); item && item->DzialySpecjalneProdukcjiRolnej())
    TZeznawikZaliczkiPIT36LItem::ShowModal(item, item->DzialySpecjalneProdukcjiRolnej()->GetKogo(),
                                           TZaliczkiPIT36LShowModalTypes{TZaliczkiPIT36LShowModalType::DSPR});
}

void TZeznawikDzialySpecjalneProdukcjiRolnejFrame::SpeedButton5Click() { ShowContributions(Item()); }

void TZeznawikDzialySpecjalneProdukcjiRolnejFrame::resizeEvent(QResizeEvent* Event) {
  TZeznawikBaseFrame::resizeEvent(Event);
  // The constructor sets no layout on the frame itself, so the body is placed again from here
  // whenever the frame changes size.
  PlaceBody(FBody);
}

// --- without books --------------------------------------------------------------------------------

TZeznawikDzialySpecjalneProdukcjiRolnejBezKsiagCollection::TZeznawikDzialySpecjalneProdukcjiRolnejBezKsiagCollection(
    TZeznawikBaseClass* Owner, const TIntf<IZezCollection>& Collection, const TZeznawikTopicInfo& Topic,
    TKogoDane Kogo)
    : TZeznawikTopicCollectionOf(Owner, Collection, Topic, Kogo) {}

// Same pattern as the item with books, with a single field: the interface is taken from the node
// here and refreshed in CreateFields.
TZeznawikDzialySpecjalneProdukcjiRolnejBezKsiagItem::TZeznawikDzialySpecjalneProdukcjiRolnejBezKsiagItem(
    TZeznawikBaseClass* Owner, const TIntf<IZezNode>& Node)
    : TZeznawikTopicItem(Owner, Node),
      FDzialySpecjalneProdukcjiRolnej_BezKsiag(Supports<IDzialySpecjalneProdukcjiRolnej_BezKsiag>(Node)) {}

TZeznawikDzialySpecjalneProdukcjiRolnejBezKsiagItem::~TZeznawikDzialySpecjalneProdukcjiRolnejBezKsiagItem() {
  FDzialySpecjalneProdukcjiRolnej_BezKsiag.reset();
}

void TZeznawikDzialySpecjalneProdukcjiRolnejBezKsiagItem::RemoveIntf() {
  // Same order as in the item with books: interface, base class, then the field pointer.
  FDzialySpecjalneProdukcjiRolnej_BezKsiag.reset();
  TZeznawikTopicItem::RemoveIntf();
  Przychod = nullptr;
}

void TZeznawikDzialySpecjalneProdukcjiRolnejBezKsiagItem::CreateFields() {
  TZeznawikTopicItem::CreateFields();
  // Reset before the interface is tested, so a node without it leaves the revenue null and not
  // pointing to a field of an earlier call.
  Przychod = nullptr;
  FDzialySpecjalneProdukcjiRolnej_BezKsiag = Supports<IDzialySpecjalneProdukcjiRolnej_BezKsiag>(ZezNode());
  if (FDzialySpecjalneProdukcjiRolnej_BezKsiag)
    Przychod = MakeField(this, TIntf<IZezField>(FDzialySpecjalneProdukcjiRolnej_BezKsiag->GetPrzychod()));
}

TZeznawikFrameClass TZeznawikDzialySpecjalneProdukcjiRolnejBezKsiagItem::GetFrameClass() {
  return [](QWidget* Parent) -> TZeznawikBaseFrame* {
    return new TZeznawikDzialySpecjalneProdukcjiRolnejBezKsiagFrame(Parent);
  };
}

TZeznawikDzialySpecjalneProdukcjiRolnejBezKsiagFrame::TZeznawikDzialySpecjalneProdukcjiRolnejBezKsiagFrame(
    QWidget* Parent)
    : TZeznawikBaseFrame(Parent) {
  resize(640, 120);
  FBody = new QWidget(this);
  auto* body = new QGridLayout(FBody);
  body->setContentsMargins(8, 4, 8, 4);
  body->setColumnStretch(1, 1);
  Label1 = ZeznawikPlainLabel(QStringLiteral("Działy specjalne produkcji rolnej"), FBody, true);
  body->addWidget(Label1, 0, 0, 1, 4);
  // The %s keeps the place of the word for the person. ZeznawikItemChanged chooses it once an item
  // is known.
  Label2 = ZeznawikPlainLabel(QStringLiteral("Przychód %s nieprowadzącego ksiąg"), FBody);
  body->addWidget(Label2, 1, 0, 1, 2);
  Przychod = Named(new TEdit(FBody), "Przychod", 1);
  Przychod->setFixedWidth(150);
  body->addWidget(Przychod, 2, 0);
  RectangleSkladki = new TZeznawikButtonRectangle(FBody, QStringLiteral("Składki"), QStringLiteral("ZUS / KRUS"));
  RectangleZaliczkiSkala = new TZeznawikButtonRectangle(FBody, QStringLiteral("Zaliczki"));
  RectangleSkladki->setObjectName(QStringLiteral("RectangleSkladki"));
  RectangleZaliczkiSkala->setObjectName(QStringLiteral("RectangleZaliczkiSkala"));
  // The numbering differs from the frame with books: here SpeedButton1 opens the contributions and
  // SpeedButton2 the scale advances.
  SpeedButton1 = Named(RectangleSkladki->Button(), "SpeedButton1", 2);
  SpeedButton2 = Named(RectangleZaliczkiSkala->Button(), "SpeedButton2", 3);
  SpeedButton1->OnClick = [this] { SpeedButton1Click(); };
  SpeedButton2->OnClick = [this] { SpeedButton2Click(); };
  // Both rectangles span grid rows 1 and 2, beside the label and the edit, in columns 2 and 3.
  body->addWidget(RectangleSkladki, 1, 2, 2, 1);
  body->addWidget(RectangleZaliczkiSkala, 1, 3, 2, 1);
  UpdateHeight();
}

TZeznawikDzialySpecjalneProdukcjiRolnejBezKsiagItem* TZeznawikDzialySpecjalneProdukcjiRolnejBezKsiagFrame::Item()
    const {
  return dynamic_cast<TZeznawikDzialySpecjalneProdukcjiRolnejBezKsiagItem*>(ZeznawikItem());
}

void TZeznawikDzialySpecjalneProdukcjiRolnejBezKsiagFrame::ZeznawikItemChanged() {
  TZeznawikBaseFrame::ZeznawikItemChanged();
  TZeznawikDzialySpecjalneProdukcjiRolnejBezKsiagItem* item = Item();
  if (!item) return;
  Przychod->SetZeznawikField(item->Przychod);
  const TIntf<IDzialySpecjalneProdukcjiRolnej_BezKsiag>& node = item->DzialySpecjalneProdukcjiRolnej_BezKsiag();
  // Without a node the taxpayer's wording is used. Only kdMal selects the spouse's.
  const bool mal = node && node->GetKogo() == kdMal;
  Label2->setText(Label2->text().replace(QStringLiteral("%s"), mal ? QStringLiteral("małżonka")
                                                                    : QStringLiteral("podatnika")));
  // Comes after the label text is set, since a different word can change the space the body needs.
  UpdateHeight();
}

void TZeznawikDzialySpecjalneProdukcjiRolnejBezKsiagFrame::FillControlList() {
  TZeznawikBaseFrame::FillControlList();
  FControlList.append(SpeedButton1);
  FControlList.append(SpeedButton2);
}

void TZeznawikDzialySpecjalneProdukcjiRolnejBezKsiagFrame::SpeedButton1Click() { ShowContributions(Item()); }

void TZeznawikDzialySpecjalneProdukcjiRolnejBezKsiagFrame::SpeedButton2Click() {
  // Uses the same helper as the scale button of the frame with books. A missing item or interface
  // makes the click do nothing.
  if (TZeznawikDzialySpecjalneProdukcjiRolnejBezKsiagItem* item = Item();
      item && item->DzialySpecjalneProdukcjiRolnej_BezKsiag())
    ShowScaleAdvances(item, item->DzialySpecjalneProdukcjiRolnej_BezKsiag()->GetKogo());
}

// This frame has no blocks to show or hide, so fitting the body is the whole of the height update.
void TZeznawikDzialySpecjalneProdukcjiRolnejBezKsiagFrame::UpdateHeight() { FitBody(FBody); }

void TZeznawikDzialySpecjalneProdukcjiRolnejBezKsiagFrame::resizeEvent(QResizeEvent* Event) {
  TZeznawikBaseFrame::resizeEvent(Event);
  PlaceBody(FBody);
}

// --- registration ---------------------------------------------------------------------------------

void RegisterZeznawikDzialySpecjalne() {
  // The collection class is given as the template argument and its name as the key, so the two
  // have to be kept paired when either is changed.
  RegisterZeznawikTopicOf<TZeznawikDzialySpecjalneProdukcjiRolnejCollection>(kClassName);
  RegisterZeznawikTopicOf<TZeznawikDzialySpecjalneProdukcjiRolnejBezKsiagCollection>(kBezKsiagClassName);
}
