/*
 * Edits one person's advances under the tax scale, source by source. The item turns the model's
 * answers into field objects held in eight source groups, the monthly tables and the total; the
 * frame builds its editors once and rebinds them whenever the item changes. On the first item the
 * frame also records which sources the person has in the questionnaire, and that record decides
 * which sections start open and limits one section of the modal view. It must therefore be
 * gathered before either choice is made.
 */
#include "questionnaire/ui/topics/uZeznawikZaliczkiSkalaFrame.h"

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
#include "transfer/UDataTransferPITIntf.h"

using uZeznawikControls::TCheckBox;
using uZeznawikControls::TEdit;
using T = TZaliczkiSkalaShowModalType;

namespace {

// Passed to the registration at the end of the file as the topic's name.
const QString kClassName = QStringLiteral("TZeznawikZaliczkiSkalaCollection");

// A missing answer counts as not filled, just like an empty one.
bool Filled(const TIntf<IZezCurrency>& Answer) { return Answer && !Answer->GetEmpty(); }

}  // namespace

// --- source groups
// --------------------------------------------------------------------------------------

namespace uZeznawikZaliczkiSkalaFrame {

// Turns an absent answer into a null pointer, so callers can pass on whatever the model returns
// without checking it. The field is made with the group's item as its owner argument.
TZeznawikField* TZaliczkiZrodloBase::Field(const TIntf<IZezCurrency>& Answer) {
  return Answer ? TZeznawikBaseClass::Make<TZeznawikField>(ZeznawikItem, TIntf<IZezField>(Answer)) : nullptr;
}

// Assigns nothing when the group lacks the interface. The pointers then keep their earlier values,
// which is why the item calls ClearFields before filling its groups.
void TZaliczkiZrodloBase::CreateFields(const TIntf<IZezNode>& Group) {
  TIntf<IZaliczkiZrodloBase> g = Supports<IZaliczkiZrodloBase>(Group);
  if (!g) return;
  Przychod = Field(g->GetPrzychod());
  Koszty = Field(g->GetKoszty());
  Dochod = Field(g->GetDochod());
  Strata = Field(g->GetStrata());
}

// Resets the members of derived groups too, by testing the object's actual type. The tests are not
// exclusive: a TZaliczkiZrodloArt22Ust9 group passes both of the first two, losing its advance and
// its 50% pair. A new group type with fields of its own needs a branch here or, as the PIT-36L
// item does for its business group, has to be reset by its owner.
void TZaliczkiZrodloBase::ClearFields() {
  Przychod = Koszty = Dochod = Strata = nullptr;
  if (auto* z = dynamic_cast<TZaliczkiZrodlo*>(this)) z->Zaliczka = nullptr;
  if (auto* z = dynamic_cast<TZaliczkiZrodloArt22Ust9*>(this)) z->Przychod50Proc = z->Koszty50Proc = nullptr;
  if (auto* d = dynamic_cast<TZaliczkiDzialGosp*>(this))
    d->DochodDG = d->Zaliczka = d->SumaNaleznychZaliczek = d->ZaliczkiMetodaUproszczona = nullptr;
}

// Adds the single advance to the four base amounts; the two interfaces are queried separately, so
// a group with only the base one still gets those amounts.
void TZaliczkiZrodlo::CreateFields(const TIntf<IZezNode>& Group) {
  TZaliczkiZrodloBase::CreateFields(Group);
  if (TIntf<IZaliczkiZrodlo> g = Supports<IZaliczkiZrodlo>(Group)) Zaliczka = Field(g->GetZaliczka());
}

// Builds on the group with an advance, so this one ends up with seven fields: four amounts, the
// advance and the 50% revenue and costs.
void TZaliczkiZrodloArt22Ust9::CreateFields(const TIntf<IZezNode>& Group) {
  TZaliczkiZrodlo::CreateFields(Group);
  if (TIntf<IZaliczkiZrodloArt22Ust9> g = Supports<IZaliczkiZrodloArt22Ust9>(Group)) {
    Przychod50Proc = Field(g->GetPrzychod50Proc());
    Koszty50Proc = Field(g->GetKoszty50Proc());
  }
}

// Extends the base group directly and not TZaliczkiZrodlo, so it has its own Zaliczka, which
// ClearFields handles in a separate branch.
void TZaliczkiDzialGosp::CreateFields(const TIntf<IZezNode>& Group) {
  TZaliczkiZrodloBase::CreateFields(Group);
  TIntf<IZaliczkiDzialGosp> g = Supports<IZaliczkiDzialGosp>(Group);
  if (!g) return;
  // The base call has already filled Dochod through IZaliczkiZrodloBase. This one comes from the
  // business interface, and it is the one the frame binds to its DGDochod editor.
  DochodDG = Field(g->GetDochod());
  Zaliczka = Field(g->GetZaliczka());
  SumaNaleznychZaliczek = Field(g->GetSumaNaleznychZaliczek());
  ZaliczkiMetodaUproszczona = Field(g->GetZaliczkiMetodaUproszczona());
}

}  // namespace uZeznawikZaliczkiSkalaFrame

// --- collection
// -----------------------------------------------------------------------------------------

TZeznawikZaliczkiSkalaCollection::TZeznawikZaliczkiSkalaCollection(TZeznawikBaseClass* Owner,
                                                                   const TIntf<IZezCollection>& Collection,
                                                                   const TZeznawikTopicInfo& Topic, TKogoDane Kogo)
    : TZeznawikTopicCollectionOf(Owner, Collection, Topic, Kogo) {}

// --- item
// -----------------------------------------------------------------------------------------------

TZeznawikZaliczkiSkalaItem::TZeznawikZaliczkiSkalaItem(TZeznawikBaseClass* Owner, const TIntf<IZezNode>& Node)
    : TZeznawikZaliczkiMiesiaceItem(Owner, Node), FZaliczkiSkala(Supports<IZaliczkiSkala>(Node)) {}

TZeznawikZaliczkiSkalaItem::~TZeznawikZaliczkiSkalaItem() { FZaliczkiSkala.reset(); }

// Gives kdUndef once the interface is released or if the node never supported it.
TKogoDane TZeznawikZaliczkiSkalaItem::ModelKogo() const { return FZaliczkiSkala ? FZaliczkiSkala->GetKogo() : kdUndef; }

// Every source group must be in this list, or its pointers would outlive a rebuild or a release of
// the model.
void TZeznawikZaliczkiSkalaItem::ClearFieldRefs() {
  using uZeznawikZaliczkiSkalaFrame::TZaliczkiZrodloBase;
  // The list's type is spelled out because the addresses are of different derived types, from
  // which the loop could not deduce a common one.
  for (TZaliczkiZrodloBase* g : std::initializer_list<TZaliczkiZrodloBase*>{
           &StosunekPracy, &EmeryturaKraj, &DzialGosp, &DSPR, &DzialOsob, &Najem, &PrawaAutor, &InneZrodla})
    g->ClearFields();
  ClearZaliczkiFields();
  // This table is declared for the scale advances alone, so it is reset here next to the shared
  // ones.
  ZaliczkiArt44ust1a.fill(nullptr);
}

// Releases the model first and forgets the field pointers last, after the base has done its own
// release.
void TZeznawikZaliczkiSkalaItem::RemoveIntf() {
  FZaliczkiSkala.reset();
  TZeznawikZaliczkiMiesiaceItem::RemoveIntf();
  ClearFieldRefs();
}

// Clears before filling, because the groups skip whatever the model does not offer. If the node is
// not a scale advances node, the method stops with all pointers null, and the frame then binds
// nulls.
void TZeznawikZaliczkiSkalaItem::CreateFields() {
  TZeznawikZaliczkiMiesiaceItem::CreateFields();
  ClearFieldRefs();
  FZaliczkiSkala = Supports<IZaliczkiSkala>(ZezNode());
  IZaliczkiSkala* z = FZaliczkiSkala.get();
  if (!z) return;
  StosunekPracy.CreateFields(z->GetStosunekPracy());
  EmeryturaKraj.CreateFields(z->GetEmeryturaKraj());
  DzialGosp.CreateFields(z->GetDzialGosp());
  DSPR.CreateFields(z->GetDSPR());
  DzialOsob.CreateFields(z->GetDzialOsob());
  Najem.CreateFields(z->GetNajem());
  PrawaAutor.CreateFields(z->GetPrawaAutor());
  InneZrodla.CreateFields(z->GetInneZrodla());
  CreateMiesiace(*z);
  // Months run from 1 to 12 to match the model's numbering; slot 0 stays null from the clearing
  // above.
  for (int m = 1; m <= 12; ++m) ZaliczkiArt44ust1a[m] = ZaliczkiField(z->GetZaliczkiArt44ust1a(m));
  CreateWplacone(*z);
}

TZeznawikFrameClass TZeznawikZaliczkiSkalaItem::GetFrameClass() {
  return [](QWidget* Parent) -> TZeznawikBaseFrame* { return new TZeznawikZaliczkiSkalaFrame(Parent); };
}

// Types travels through the setter given here and is read back by ApplyModalSelection in the
// frame.
void TZeznawikZaliczkiSkalaItem::ShowModal(TZeznawikItem* ZeznawikItem, TKogoDane Kogo,
                                           TZaliczkiSkalaShowModalTypes Types) {
  ShowPersonZaliczkiModal<TZeznawikZaliczkiSkalaCollection>(ZeznawikItem, Kogo, Types,
                                                            &TZeznawikZaliczkiSkalaItem::SetZaliczkiShowModalTypes);
}

// --- the person's sources
// -------------------------------------------------------------------------------

TZaliczkiSkalaZrodla ZaliczkiSkalaZrodla(const TIntf<IZeznawikRoot>& Root, TKogoDane P) {
  // Without a root the result is returned just as constructed, with no source looked up.
  TZaliczkiSkalaZrodla z;
  if (!Root) return z;
  z.StosunekPracy = AnyPersonItem<IStosunekPracy>(Root->GetStosunekPracy(), P);
  const TIntf<IEmeryturaCol> emerytury = Root->GetEmerytura();
  z.Emerytura = AnyPersonItem<IEmerytura>(emerytury, P);
  // A domestic pension of the person with revenue but neither grossed-up
  // amount has its advances taken by the payer. Only the person's own
  // pensions count: another person's pension, or another variant, says
  // nothing about this person's advances.
  int own = 0, plain = 0;
  // Counts the person's own pensions in own, while plain only notes whether at least one of them
  // is of the payer-handled kind.
  if (emerytury)
    for (int i = 0; i < emerytury->GetItemCount(); ++i) {
      TIntf<IEmerytura> e = Supports<IEmerytura>(emerytury->GetItem(i));
      // Items that are not pensions, or that belong to someone else, are left out of both numbers.
      if (!e || e->GetKogo() != P) continue;
      ++own;
      // Once plain is set, the remaining pensions are only counted. To set it, the pension must be
      // a domestic one with revenue filled and both other amounts empty or absent.
      if (TIntf<IEmeryturaPolska> pl = Supports<IEmeryturaPolska>(e); !plain && pl && Filled(pl->GetPrzychod()) &&
                                                                      !Filled(pl->GetNieubruttowiona()) &&
                                                                      !Filled(pl->GetUbruttowiona()))
        plain = 1;
    }
  // With no pension the result is false. One plain pension gives 1 against 1, so false; one that
  // is not plain gives 1 against 0, so true. Because plain never exceeds 1, two or more pensions
  // give true whatever their kind.
  z.EmeryturaZaliczki = own != plain && own > 0;
  // A business counts only if its scale answer exists and is true; one taxed in another form does
  // not open the scale section.
  z.DzialGosp = AnyPersonItem<IDzialGospZasadyOgolne>(Root->GetDGZasadyOgolne(), P, [](IDzialGospZasadyOgolne& d) {
    TIntf<IZezBoolean> skala = d.GetFormaOpodatSkala();
    return skala && skala->GetValue();
  });
  // Either of the two collections is enough.
  z.DSPR =
      AnyPersonItem<IDzialySpecjalneProdukcjiRolnej>(Root->GetDzialySpecjalneProdukcjiRolnej(), P) ||
      AnyPersonItem<IDzialySpecjalneProdukcjiRolnej_BezKsiag>(Root->GetDzialySpecjalneProdukcjiRolnejBezKsiag(), P);
  z.DzialOsob = AnyPersonItem<IDzialalnoscOsobista>(Root->GetDzialalnoscOsobista(), P);
  z.Najem = AnyPersonItem<INajem>(Root->GetNajemSkala(), P);
  z.PrawaAutor = AnyPersonItem<IPrawaAutorskie>(Root->GetPrawaAutorskie(), P);
  z.InneZrodla = AnyPersonItem<IInneZrodla>(Root->GetInneZrodla(), P);
  // This source has no section of its own in the frame; it only matters for the art. 44 ust. 1a
  // table.
  z.OdplatneZbycie = AnyPersonItem<IOdplatneZbycieRzeczyArt10>(Root->GetOdplatneZbycieRzeczyArt10(), P);
  return z;
}

// --- frame
// ----------------------------------------------------------------------------------------------

TZeznawikZaliczkiSkalaFrame::TZeznawikZaliczkiSkalaFrame(QWidget* Parent) : TZeznawikZaliczkiFrameBase(Parent) {
  // Captions shared by several sections below, so that the same amount reads the same in each.
  const QString kPrzychod = QStringLiteral("Przychód"), kKoszty = QStringLiteral("Koszty uzyskania przychodów"),
                kDochod = QStringLiteral("Dochód"), kStrata = QStringLiteral("Strata");
  const QString kPobrana = QStringLiteral("Należna zaliczka, w tym\nzaliczka pobrana przez płatnika");

  {
    TZaliczkiSectionBuilder s(FContent);
    // Built edit by edit, not with Amounts, because the 50% revenue and costs stand between the
    // ordinary costs and the income.
    SPPrzychod = s.Edit(kPrzychod, QStringLiteral("SPPrzychod"));
    SPKoszty = s.Edit(kKoszty, QStringLiteral("SPKoszty"));
    s.Text(QStringLiteral("Przychód i 50% koszty uzyskania na podstawie"));
    s.Link(QStringLiteral("art. 22 ust. 9 pkt 3 ustawy"), QStringLiteral("{3FC2C828-0929-48D7-B5F3-1563CBF02A78}"),
           QStringLiteral("LInfo1"));
    SPPrzychod50Proc = s.Edit(kPrzychod, QStringLiteral("SPPrzychod50Proc"));
    SPKoszty50Proc = s.Edit(kKoszty, QStringLiteral("SPKoszty50Proc"));
    SPDochod = s.Edit(kDochod, QStringLiteral("SPDochod"));
    SPStrata = s.Edit(kStrata, QStringLiteral("SPStrata"));
    SPZaliczki = s.Edit(QStringLiteral("Należna zaliczka, w tym \nzaliczka pobrana przez płatnika"),
                        QStringLiteral("SPZaliczki"));
    FStosunekPracyExpander = AddExpander(QStringLiteral("Stosunek pracy"), s);
  }
  {
    TZaliczkiSectionBuilder s(FContent);
    // Only three editors here: the group's costs and loss get none, so those fields are not bound
    // in this frame.
    EmerPrzychod = s.Edit(kPrzychod, QStringLiteral("EmerPrzychod"));
    EmerDochod = s.Edit(kDochod, QStringLiteral("EmerDochod"));
    EmerZaliczka = s.Edit(kPobrana, QStringLiteral("EmerZaliczka"));
    FEmeryturaExpander = AddExpander(QStringLiteral("Emerytury - renty oraz inne krajowe świadczenia ..."), s);
  }
  {
    TZaliczkiSectionBuilder s(FContent);
    s.Amounts(QStringLiteral("DG"), DGPrzychod, DGKoszty, DGDochod, DGStrata);
    DGZaliczka = s.Edit(QStringLiteral("Zaliczka"), QStringLiteral("DGZaliczka"));
    DGSumaNaleznychZaliczek =
        s.Edit(QStringLiteral("Suma należnych zaliczek"), QStringLiteral("DGSumaNaleznychZaliczek"));
    // Holds %s until the first item tells whether the taxpayer or the spouse is meant.
    FLabel17Text = QStringLiteral(
        "Kwota zaliczek, jeśli %s obliczał zaliczkę metodą uproszczoną lub "
        "korzystał w roku podatkowym ze zwolnienia");
    Label17 = s.Label(FLabel17Text, QStringLiteral("Label17"));
    s.Link(QStringLiteral("art. 44 ust. 7a ustawy"), QStringLiteral("{9ABD3158-9A12-4214-B01B-9AD687229CF9}"),
           QStringLiteral("LInfo3"));
    // Has no caption of its own, since the label and link just above describe the amount.
    DGZaliczkiMetodaUproszczona = s.Edit(QString(), QStringLiteral("DGZaliczkiMetodaUproszczona"));
    FDzialGospExpander = AddExpander(QStringLiteral("Pozarolnicza działalność gospodarcza"), s);
  }
  {
    TZaliczkiSectionBuilder s(FContent);
    s.Amounts(QStringLiteral("DSPR"), DSPRPrzychod, DSPRKoszty, DSPRDochod, DSPRStrata);
    DSPRZaliczka = s.Edit(QStringLiteral("Należna zaliczka"), QStringLiteral("DSPRZaliczka"));
    FDSPRExpander = AddExpander(QStringLiteral("Działy specjalne produkcji rolnej"), s);
  }
  {
    TZaliczkiSectionBuilder s(FContent);
    s.Amounts(QStringLiteral("DO"), DOPrzychod, DOKoszty, DODochod, DOStrata);
    DOZaliczka = s.Edit(kPobrana, QStringLiteral("DOZaliczka"));
    FDzialOsobExpander = AddExpander(QStringLiteral("Działalność wykonywana osobiście"), s);
  }
  {
    TZaliczkiSectionBuilder s(FContent);
    s.Amounts(QStringLiteral("Najem"), NajemPrzychod, NajemKoszty, NajemDochod, NajemStrata);
    NajemZaliczka = s.Edit(QStringLiteral("Należna zaliczka"), QStringLiteral("NajemZaliczka"));
    FNajemExpander = AddExpander(QStringLiteral("Najem lub dzierżawa"), s);
  }
  {
    TZaliczkiSectionBuilder s(FContent);
    s.Text(QStringLiteral("Prawa autorskie i inne prawa, o których mowa"));
    s.Link(QStringLiteral("art. 18 ustawy"), QStringLiteral("{644A226F-DACB-40eb-9ED3-B76EA83EF239}"),
           QStringLiteral("LInfo4"));
    // The two revenue and cost pairs come first, each under its own legal basis, followed by one
    // income, loss and advance for both.
    PrawaAutorskiePrzychod = s.Edit(kPrzychod, QStringLiteral("PrawaAutorskiePrzychod"));
    PrawaAutorskieKoszty = s.Edit(kKoszty, QStringLiteral("PrawaAutorskieKoszty"));
    s.Text(
        QStringLiteral("Prawa autorskie i inne prawa, do których osoba "
                       "stosuje\n50% koszty uzyskania przychodów na "
                       "podstawie"));
    s.Link(QStringLiteral("art. 22 ust. 9 pkt 1-3 ustawy"), QStringLiteral("{6711504D-8D2E-4F02-925F-8DC0B152F740}"),
           QStringLiteral("LInfo5"));
    PrawaAutorskiePrzychod50Proc = s.Edit(kPrzychod, QStringLiteral("PrawaAutorskiePrzychod50Proc"));
    PrawaAutorskieKoszty50Proc = s.Edit(kKoszty, QStringLiteral("PrawaAutorskieKoszty50Proc"));
    PrawaAutorskieDochod = s.Edit(kDochod, QStringLiteral("PrawaAutorskieDochod"));
    PrawaAutorskieStrata = s.Edit(kStrata, QStringLiteral("PrawaAutorskieStrata"));
    PrawaAutorskieZaliczka = s.Edit(kPobrana, QStringLiteral("PrawaAutorskieZaliczka"));
    FPrawaAutorExpander = AddExpander(QStringLiteral("Prawa autorskie"), s);
  }
  {
    TZaliczkiSectionBuilder s(FContent);
    s.Amounts(QStringLiteral("InneZrodla"), InneZrodlaPrzychod, InneZrodlaKoszty, InneZrodlaDochod, InneZrodlaStrata);
    InneZrodlaZaliczka = s.Edit(kPobrana, QStringLiteral("InneZrodlaZaliczka"));
    FInneZrodlaExpander = AddExpander(QStringLiteral("Inne źródła (w tym emerytury - renty z zagranicy)"), s);
  }
  FOdsetkiArt22eUst1Expander = AddOdsetkiArt22eUst1Section(OdsetkiArt22eUst1);
  FPodatekArt44ust1bExpander = AddPodatekArt44ust1bSection(PodatekArt44ust1b);
  // Both advance tables use the same builder call; what differs is the legal basis, the object
  // names and the array that receives the editors.
  FZaliczkiArt44ust1Expander = AddMiesiaceSection(
      QStringLiteral("Należne zaliczki, o których mowa w "), QStringLiteral("art. 44 ust. 1 ustawy"),
      QStringLiteral("{E8AF7707-053B-44C9-A6A4-523A65025AAF}"), QStringLiteral("LInfo8"), ZaliczkiArt44ust1,
      QStringLiteral("ZaliczkiArt44ust1"), QStringLiteral("Należna zaliczka"), true,
      QStringLiteral("Należne zaliczki wpłacane samodzielnie z działalności gospodarczej i najmu"));
  FZaliczkiArt44ust1aExpander = AddMiesiaceSection(
      QStringLiteral("Należne zaliczki, o których mowa w"), QStringLiteral("art. 44 ust. 1a, 1c i 7 ustawy"),
      QStringLiteral("{941D7315-E0C7-4561-89B4-EEDD48CD737C}"), QStringLiteral("LInfo9"), ZaliczkiArt44ust1a,
      QStringLiteral("ZaliczkiArt44ust1a"), QStringLiteral("Należna zaliczka"), true,
      QStringLiteral("Należne zaliczki wpłacane samodzielnie z innych źródeł niż działalność gospodarcza i najem"));
  {
    TZaliczkiSectionBuilder s(FContent);
    s.Text(
        QStringLiteral("Uwaga: wypełnić tylko wtedy, gdy wystąpi formularz "
                       "PIT-36, tj. uzyskano nie tylko za "
                       "pośrednictwem płatnika przychody ze źródeł "
                       "położonych na terytorium Polski."));
    s.Text(
        QStringLiteral("Czy kwota zaliczek FAKTYCZNIE ZAPŁACONYCH  i "
                       "pobranych przez płatników jest równa kwocie "
                       "zaliczek NALEŻNYCH?"));
    ZaliczkiWplacone_DodatkDzialan_Tak =
        s.Check(QStringLiteral("Tak"), QStringLiteral("ZaliczkiWplacone_DodatkDzialan_Tak"));
    ZaliczkiWplacone_DodatkDzialan_Nie =
        s.Check(QStringLiteral("Nie"), QStringLiteral("ZaliczkiWplacone_DodatkDzialan_Nie"));
    SumaWplaconychZaliczek = s.Edit(QStringLiteral("Suma wpłaconych zaliczek oraz pobranych przez płatników"),
                                    QStringLiteral("SumaWplaconychZaliczek"));
    Label119 = s.Label(QStringLiteral("Więcej >"), QStringLiteral("Label119"));
    Label119->SetAdditionalInfoLink(
        QStringLiteral("Podatnicy wykazują kwotę zaliczek pobranych przez płatników oraz "
                       "faktycznie zapłaconych z wszystkich źródeł "
                       "przychodów rozliczanych na zeznaniu rocznym PIT dotyczącym "
                       "opodatkowania wg skali podatkowej. <b>W przypadku "
                       "rozliczenia wspólnego małżonków, należy wykazać sumę kwot podatnika i "
                       "małżonka.</b>"));
    FSumaWplaconychZaliczek = AddExpander(QStringLiteral("Suma wpłaconych zaliczek oraz pobranych przez płatników"), s);
  }
  // Called after the last section has been added.
  FinishSections();
}

TZeznawikZaliczkiSkalaFrame::~TZeznawikZaliczkiSkalaFrame() = default;

// Yields null for no item or an item of another class.
TZeznawikZaliczkiSkalaItem* TZeznawikZaliczkiSkalaFrame::Item() const {
  return dynamic_cast<TZeznawikZaliczkiSkalaItem*>(ZeznawikItem());
}

// Binding is repeated for each item, whereas the source lookup, the label text and the choice of
// sections happen once. The first-update block must come before the modal one, because
// ApplyModalSelection reads the FZrodla it fills.
void TZeznawikZaliczkiSkalaFrame::ZeznawikItemChanged() {
  TZeznawikBaseFrame::ZeznawikItemChanged();
  TZeznawikZaliczkiSkalaItem* item = Item();
  if (!item) return;
  const bool modal = item->ShowModalForm();
  TopBar()->setVisible(!modal);

  // Pairs each editor with the current item's field. It cannot be built once and kept, as
  // CreateFields replaces the pointers; a null field is passed on like any other.
  const struct {
    TEdit* Edit;
    TZeznawikField* Field;
  } bindings[] = {
      {SPPrzychod, item->StosunekPracy.Przychod},
      {SPKoszty, item->StosunekPracy.Koszty},
      {SPPrzychod50Proc, item->StosunekPracy.Przychod50Proc},
      {SPKoszty50Proc, item->StosunekPracy.Koszty50Proc},
      {SPDochod, item->StosunekPracy.Dochod},
      {SPStrata, item->StosunekPracy.Strata},
      {SPZaliczki, item->StosunekPracy.Zaliczka},
      {EmerPrzychod, item->EmeryturaKraj.Przychod},
      {EmerDochod, item->EmeryturaKraj.Dochod},
      {EmerZaliczka, item->EmeryturaKraj.Zaliczka},
      {DGPrzychod, item->DzialGosp.Przychod},
      {DGKoszty, item->DzialGosp.Koszty},
      {DGDochod, item->DzialGosp.DochodDG},
      {DGStrata, item->DzialGosp.Strata},
      {DGZaliczka, item->DzialGosp.Zaliczka},
      {DGSumaNaleznychZaliczek, item->DzialGosp.SumaNaleznychZaliczek},
      {DGZaliczkiMetodaUproszczona, item->DzialGosp.ZaliczkiMetodaUproszczona},
      {DSPRPrzychod, item->DSPR.Przychod},
      {DSPRKoszty, item->DSPR.Koszty},
      {DSPRDochod, item->DSPR.Dochod},
      {DSPRStrata, item->DSPR.Strata},
      {DSPRZaliczka, item->DSPR.Zaliczka},
      {DOPrzychod, item->DzialOsob.Przychod},
      {DOKoszty, item->DzialOsob.Koszty},
      {DODochod, item->DzialOsob.Dochod},
      {DOStrata, item->DzialOsob.Strata},
      {DOZaliczka, item->DzialOsob.Zaliczka},
      {NajemPrzychod, item->Najem.Przychod},
      {NajemKoszty, item->Najem.Koszty},
      {NajemDochod, item->Najem.Dochod},
      {NajemStrata, item->Najem.Strata},
      {NajemZaliczka, item->Najem.Zaliczka},
      {PrawaAutorskiePrzychod, item->PrawaAutor.Przychod},
      {PrawaAutorskieKoszty, item->PrawaAutor.Koszty},
      {PrawaAutorskiePrzychod50Proc, item->PrawaAutor.Przychod50Proc},
      {PrawaAutorskieKoszty50Proc, item->PrawaAutor.Koszty50Proc},
      {PrawaAutorskieDochod, item->PrawaAutor.Dochod},
      {PrawaAutorskieStrata, item->PrawaAutor.Strata},
      {PrawaAutorskieZaliczka, item->PrawaAutor.Zaliczka},
      {InneZrodlaPrzychod, item->InneZrodla.Przychod},
      {InneZrodlaKoszty, item->InneZrodla.Koszty},
      {InneZrodlaDochod, item->InneZrodla.Dochod},
      {InneZrodlaStrata, item->InneZrodla.Strata},
      {InneZrodlaZaliczka, item->InneZrodla.Zaliczka},
      {SumaWplaconychZaliczek, item->ZaliczkiWplacone},
  };
  for (const auto& b : bindings) b.Edit->SetZeznawikField(b.Field);
  BindMiesiace(OdsetkiArt22eUst1, item->OdsetkiArt22eUst1);
  BindMiesiace(PodatekArt44ust1b, item->PodatekArt44ust1b);
  BindMiesiace(ZaliczkiArt44ust1, item->ZaliczkiArt44ust1);
  BindMiesiace(ZaliczkiArt44ust1a, item->ZaliczkiArt44ust1a);
  ZaliczkiWplacone_DodatkDzialan_Tak->SetZeznawikField(item->ZaliczkiWplacone_DodatkDzialan_Tak);
  ZaliczkiWplacone_DodatkDzialan_Nie->SetZeznawikField(item->ZaliczkiWplacone_DodatkDzialan_Nie);

  const TKogoDane kogo = item->ModelKogo();
  // Guarded by a flag so that later item changes neither repeat the lookup nor disturb sections
  // that have since been opened or closed.
  if (FFirstUpdate) {
    FFirstUpdate = false;
    uZeznawik::TZeznawik* z = Controller();
    // With no controller an empty root is passed, and the lookup returns its default result.
    FZrodla = ZaliczkiSkalaZrodla(z ? z->ZeznawikIntf() : TIntf<IZeznawikRoot>(), kogo);
    // A modal view takes its sections from the requested set instead, so the starting expansion is
    // skipped for it.
    if (modal)
      HideMessagesInMainList(item);
    else
      ApplyStartingExpansion();
    // Works on a copy so that the member keeps the placeholder.
    QString text = FLabel17Text;
    // Replaces the two characters of %s, if present. For kdMal the text begins "Kwota zaliczek,
    // jeśli małżonek obliczał", and for anyone else it says "podatnik".
    const int at = text.indexOf(QStringLiteral("%s"));
    if (at >= 0) text.replace(at, 2, kogo == kdMal ? QStringLiteral("małżonek") : QStringLiteral("podatnik"));
    Label17->setText(text);
  }
  if (modal && FFirstUpdateModal) {
    FFirstUpdateModal = false;
    ApplyModalSelection();
  }
  UpdateHeight();
}

// Expects FZrodla to be filled. The sections are started first, from the person's sources; the
// total is then decided separately, from the return the person files or an amount already entered.
void TZeznawikZaliczkiSkalaFrame::ApplyStartingExpansion() {
  const TZaliczkiSkalaZrodla& z = FZrodla;
  auto start = [this](TZeznawikExpander* e, bool Source) { StartExpander(e, Source); };
  // A lambda, so the editor is examined only when no PIT-36 has been found.
  auto filledTotal = [this] {
    return uZeznawikControls::IsAnyControlFilled(std::vector<QWidget*>{SumaWplaconychZaliczek});
  };
  start(FStosunekPracyExpander, z.StosunekPracy);
  start(FEmeryturaExpander, z.Emerytura);
  start(FDzialGospExpander, z.DzialGosp);
  start(FDSPRExpander, z.DSPR);
  start(FDzialOsobExpander, z.DzialOsob);
  start(FNajemExpander, z.Najem);
  start(FPrawaAutorExpander, z.PrawaAutor);
  start(FInneZrodlaExpander, z.InneZrodla);
  // This table gathers several sources: any one of other sources, a sale, a pension not left to
  // the payer, or personal activity is enough.
  start(FZaliczkiArt44ust1aExpander, z.InneZrodla || z.OdplatneZbycie || z.EmeryturaZaliczki || z.DzialOsob);
  // Rent or a scale-taxed business each suffices.
  start(FZaliczkiArt44ust1Expander, z.Najem || z.DzialGosp);
  // No recorded source speaks for these two tables, so they are started with false.
  start(FOdsetkiArt22eUst1Expander, false);
  start(FPodatekArt44ust1bExpander, false);
  // The total belongs on a PIT-36: the joint return for spouses filing
  // together, else the person's own.
  bool pit36 = false;
  // Without a controller, a root or a set of returns, pit36 stays false and only a filled total
  // can open the section.
  if (uZeznawik::TZeznawik* c = Controller(); c && c->ZeznawikIntf())
    if (TIntf<IDataTransferSet> set = c->ZeznawikIntf()->GetZestaw()) {
      // Falls back to kdPod when there is no item to ask.
      const TKogoDane kogo = Item() ? Item()->ModelKogo() : kdPod;
      // Joint filing wins over the person: a kdMal item then still looks up kogo_podatnika. When
      // filing separately, kdMal looks up kogo_malzonka and everyone else kogo_podatnika.
      const TKogoDanePIT who = set->GetRodzajRozliczenia() == rrMalzonkowRazem ? kogo_podatnika
                               : kogo == kdMal                                 ? kogo_malzonka
                                                                               : kogo_podatnika;
      // Only the existence of the return matters here; its contents are not read.
      pit36 = static_cast<bool>(set->GetPITSkala(who, false, rp_PIT36));
    }
  FSumaWplaconychZaliczek->SetIsExpanded(pit36 || filledTotal());
}

// Applies the requested set to every section. Except for the art. 44 ust. 1a table, the person's
// sources play no part, so a requested section is chosen even if its source is missing from the
// questionnaire.
void TZeznawikZaliczkiSkalaFrame::ApplyModalSelection() {
  TZeznawikZaliczkiSkalaItem* item = Item();
  if (!item) return;
  const TZaliczkiSkalaShowModalTypes& set = item->ZaliczkiShowModalTypes();
  const TZaliczkiSkalaZrodla& z = FZrodla;
  auto choose = [this](TZeznawikExpander* e, bool Show) { ChooseExpander(e, Show); };
  choose(FStosunekPracyExpander, set.Contains(T::StosunekPracy));
  choose(FEmeryturaExpander, set.Contains(T::EmeryturaKraj));
  choose(FDzialGospExpander, set.Contains(T::DzialGosp));
  choose(FDSPRExpander, set.Contains(T::DSPR));
  choose(FDzialOsobExpander, set.Contains(T::DzialOsob));
  choose(FNajemExpander, set.Contains(T::Najem));
  choose(FPrawaAutorExpander, set.Contains(T::PrawaAutor));
  choose(FInneZrodlaExpander, set.Contains(T::InneZrodla));
  // Needs both the request and a matching source. A caller asking for this table for a person with
  // only an employment source does not get it, since none of the four flags is set.
  choose(FZaliczkiArt44ust1aExpander, set.Contains(T::ZaliczkiArt44ust1a) &&
                                          (z.InneZrodla || z.OdplatneZbycie || z.EmeryturaZaliczki || z.DzialOsob));
  choose(FZaliczkiArt44ust1Expander, set.Contains(T::ZaliczkiArt44ust1));
  choose(FOdsetkiArt22eUst1Expander, set.Contains(T::OdsetkiArt22eUst1));
  choose(FPodatekArt44ust1bExpander, set.Contains(T::PodatekArt44ust1b));
  // Not selectable through the set; it depends on FShowModalActive alone.
  choose(FSumaWplaconychZaliczek, FShowModalActive);
}

// --- registration
// ---------------------------------------------------------------------------------------

void RegisterZeznawikZaliczkiSkala() { RegisterZeznawikTopicOf<TZeznawikZaliczkiSkalaCollection>(kClassName); }
