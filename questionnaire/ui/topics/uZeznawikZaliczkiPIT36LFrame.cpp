#include "questionnaire/ui/topics/uZeznawikZaliczkiPIT36LFrame.h"

#include "questionnaire/ui/uZeznawik.h"
#include "questionnaire/ui/uZeznawikControl.h"
#include "questionnaire/ui/uZeznawikEditors.h"
#include "questionnaire/ui/uZeznawikHelp.h"
#include "questionnaire/ui/uZeznawikTree.h"

using uZeznawikControls::TCheckBox;
using uZeznawikControls::TEdit;
using T = TZaliczkiPIT36LShowModalType;

namespace {

const QString kClassName = QStringLiteral("TZeznawikZaliczkiPIT36LCollection");

}  // namespace

// --- the business group
// ---------------------------------------------------------------------------------

namespace uZeznawikZaliczkiPIT36LFrame {

void TZaliczkiDGLiniowka::CreateFields(const TIntf<IZezNode>& Group) {
  TZaliczkiZrodloBase::CreateFields(Group);
  if (TIntf<IZaliczkiDGLiniowka> g = Supports<IZaliczkiDGLiniowka>(Group)) {
    pp1ZaliczkaDG = Field(g->Getpp1ZaliczkaDG());
    pp2ZaliczkaDG = Field(g->Getpp2ZaliczkaDG());
  }
}

}  // namespace uZeznawikZaliczkiPIT36LFrame

// --- collection and item
// --------------------------------------------------------------------------------

TZeznawikZaliczkiPIT36LCollection::TZeznawikZaliczkiPIT36LCollection(TZeznawikBaseClass* Owner,
                                                                     const TIntf<IZezCollection>& Collection,
                                                                     const TZeznawikTopicInfo& Topic, TKogoDane Kogo)
    : TZeznawikTopicCollectionOf(Owner, Collection, Topic, Kogo, [](IZaliczkiPIT36LCol& Col, TKogoDane K, bool) {
        return TIntf<IZezNode>(Col.Add(K));
      }) {}

TZeznawikZaliczkiPIT36LItem::TZeznawikZaliczkiPIT36LItem(TZeznawikBaseClass* Owner, const TIntf<IZezNode>& Node)
    : TZeznawikTopicItem(Owner, Node), FZaliczkiPIT36L(Supports<IZaliczkiPIT36L>(Node)) {}

TZeznawikZaliczkiPIT36LItem::~TZeznawikZaliczkiPIT36LItem() { FZaliczkiPIT36L.reset(); }

TKogoDane TZeznawikZaliczkiPIT36LItem::ModelKogo() const {
  return FZaliczkiPIT36L ? FZaliczkiPIT36L->GetKogo() : kdUndef;
}

void TZeznawikZaliczkiPIT36LItem::ClearFieldRefs() {
  DzialGosp.ClearFields();
  DzialGosp.pp1ZaliczkaDG = DzialGosp.pp2ZaliczkaDG = nullptr;
  DSPR.ClearFields();
  for (TZaliczkiMiesiace* m : {&PodatekArt44ust1b, &OdsetkiArt22eUst1, &ZaliczkiArt44ust1}) m->fill(nullptr);
  ZaliczkiWplacone = ZaliczkiWplacone_DodatkDzialan_Tak = ZaliczkiWplacone_DodatkDzialan_Nie = nullptr;
}

void TZeznawikZaliczkiPIT36LItem::RemoveIntf() {
  FZaliczkiPIT36L.reset();
  TZeznawikTopicItem::RemoveIntf();
  ClearFieldRefs();
}

void TZeznawikZaliczkiPIT36LItem::CreateFields() {
  TZeznawikTopicItem::CreateFields();
  ClearFieldRefs();
  FZaliczkiPIT36L = Supports<IZaliczkiPIT36L>(ZezNode());
  IZaliczkiPIT36L* z = FZaliczkiPIT36L.get();
  if (!z) return;
  DzialGosp.CreateFields(z->GetDzialGosp());
  DSPR.CreateFields(z->GetDSPR());
  auto field = [this](auto f) { return f ? Make<TZeznawikField>(this, TIntf<IZezField>(f)) : nullptr; };
  for (int m = 1; m <= 12; ++m) PodatekArt44ust1b[m] = field(z->GetPodatekArt44ust1b(m));
  for (int m = 1; m <= 12; ++m) OdsetkiArt22eUst1[m] = field(z->GetOdsetkiArt22eUst1(m));
  for (int m = 1; m <= 12; ++m) ZaliczkiArt44ust1[m] = field(z->GetZaliczkiArt44ust1(m));
  ZaliczkiWplacone_DodatkDzialan_Tak = field(z->GetZaliczkiWplacone_DodatkDzialan_Tak());
  ZaliczkiWplacone_DodatkDzialan_Nie = field(z->GetZaliczkiWplacone_DodatkDzialan_Nie());
  ZaliczkiWplacone = field(z->GetZaliczkiWplacone());
}

TZeznawikFrameClass TZeznawikZaliczkiPIT36LItem::GetFrameClass() {
  return [](QWidget* Parent) -> TZeznawikBaseFrame* { return new TZeznawikZaliczkiPIT36LFrame(Parent); };
}

QString TZeznawikZaliczkiPIT36LItem::GetCaption() {
  return ShowModalForm() ? QStringLiteral("Zaliczki") : TZeznawikTopicItem::GetCaption();
}

void TZeznawikZaliczkiPIT36LItem::ShowModal(TZeznawikItem* ZeznawikItem, TKogoDane Kogo,
                                            TZaliczkiPIT36LShowModalTypes Types) {
  ShowPersonZaliczkiModal<TZeznawikZaliczkiPIT36LCollection>(
      ZeznawikItem, Kogo, Types, &TZeznawikZaliczkiPIT36LItem::SetZaliczkiPIT36LShowModalTypes);
}

// --- frame
// ----------------------------------------------------------------------------------------------

TZeznawikZaliczkiPIT36LFrame::TZeznawikZaliczkiPIT36LFrame(QWidget* Parent) : TZeznawikZaliczkiFrameBase(Parent) {
  const QString kPrzychod = QStringLiteral("Przychód"), kKoszty = QStringLiteral("Koszty uzyskania przychodów"),
                kDochod = QStringLiteral("Dochód"), kStrata = QStringLiteral("Strata");
  {
    TZaliczkiSectionBuilder s(FContent);
    DGPrzychod = s.Edit(kPrzychod, QStringLiteral("DGPrzychod"));
    DGKoszty = s.Edit(kKoszty, QStringLiteral("DGKoszty"));
    DGDochod = s.Edit(kDochod, QStringLiteral("DGDochod"));
    DGStrata = s.Edit(kStrata, QStringLiteral("DGStrata"));
    pp1ZaliczkaDG =
        s.Edit(QStringLiteral("Należna zaliczka obliczana metodą uproszczoną"), QStringLiteral("pp1ZaliczkaDG"));
    s.Label(QStringLiteral("Więcej >"), QStringLiteral("LInfo10"))
        ->SetAdditionalInfoLink(QStringLiteral("Suma należnych zaliczek, jeśli podatnik obliczał "
                                               "zaliczkę metodą uproszczoną (tj. uiszczanych w "
                                               "uproszczonej formie na podstawie <a href=\"art. 44 "
                                               "ust. 6b ustawy\">{82C7665D-99DF-4248-A4B1-"
                                               "ACDD1495FE3C}</a>)"));
    pp2ZaliczkaDG =
        s.Edit(QStringLiteral("Należna zaliczka obliczana metodą \"zwykłą\""), QStringLiteral("pp2ZaliczkaDG"));
    s.Label(QStringLiteral("Więcej >"), QStringLiteral("LInfo9"))
        ->SetAdditionalInfoLink(QStringLiteral("Suma należnych zaliczek (bez uiszczanych w uproszczonej formie na "
                                               "podstawie <a href=\"art. 44 ust. 6b "
                                               "ustawy\">{82C7665D-99DF-4248-A4B1-ACDD1495FE3C}</a>)"));
    FDzialalnoscGospodarczaExpander = AddExpander(QStringLiteral("Pozarolnicza działalność gospodarcza"), s);
  }
  {
    TZaliczkiSectionBuilder s(FContent);
    SumaWplaconychZaliczek =
        s.Edit(QStringLiteral("Suma zaliczek wpłaconych przez podatnika"), QStringLiteral("SumaWplaconychZaliczek"));
    FLabel113Text = QStringLiteral(
        "Czy kwota zaliczek FAKTYCZNIE ZAPŁACONYCH "
        "\nprzez %s jest równa kwocie zaliczek "
        "NALEŻNYCH?");
    Label113 = s.Label(FLabel113Text, QStringLiteral("Label113"));
    ZaliczkiWplacone_DodatkDzialan_Tak =
        s.Check(QStringLiteral("Tak"), QStringLiteral("ZaliczkiWplacone_DodatkDzialan_Tak"));
    ZaliczkiWplacone_DodatkDzialan_Nie =
        s.Check(QStringLiteral("Nie"), QStringLiteral("ZaliczkiWplacone_DodatkDzialan_Nie"));
    FSumaCaption = QStringLiteral("Suma zaliczek wpłaconych przez %s");
    FSumaWplaconychZaliczek = AddExpander(FSumaCaption, s);
  }
  {
    TZaliczkiSectionBuilder s(FContent);
    s.Text(QStringLiteral("Należne zaliczki, o których mowa w "), true);
    s.Link(QStringLiteral("art. 44 ust. 1 pkt 1 ustawy"), QStringLiteral("{E8AF7707-053B-44C9-A6A4-523A65025AAF}"),
           QStringLiteral("LInfo8"));
    s.Months(ZaliczkiArt44ust1, QStringLiteral("ZaliczkiArt44ust1"), QStringLiteral("Należna zaliczka"), true);
    FZaliczkiArt44ust1Expander = AddExpander(QStringLiteral("Należne zaliczki, o których mowa w ..."), s);
  }
  {
    TZaliczkiSectionBuilder s(FContent);
    s.Text(QStringLiteral("Odsetki naliczone zgodnie z"), true);
    s.Link(QStringLiteral("art. 22e ust. 1 pkt 4 i ust. 2 ustawy"),
           QStringLiteral("{306E2402-E7D9-448E-8FB8-C8A173570CF2}"), QStringLiteral("LInfo7"));
    s.Months(OdsetkiArt22eUst1, QStringLiteral("OdsetkiArt22eUst1"), QStringLiteral("Kwota odsetek"), false);
    FOdsetkiArt22eUst1Expander = AddExpander(QStringLiteral("Odsetki naliczone zgodnie z ..."), s);
  }
  {
    TZaliczkiSectionBuilder s(FContent);
    s.Text(QStringLiteral("Zryczałtowany podatek dochodowy, o którym mowa w"), true);
    s.Link(QStringLiteral("art. 44 ust. 1b ustawy"), QStringLiteral("{4907F8C8-B3F9-4882-BBC1-186EC9AE61AB}"),
           QStringLiteral("LInfo6"));
    s.Months(PodatekArt44ust1b, QStringLiteral("PodatekArt44ust1b"), QStringLiteral("Kwota podatku"), false);
    FPodatekArt44ust1bExpander = AddExpander(QStringLiteral("Zryczałtowany podatek dochodowy, o którym mowa w ..."), s);
  }
  {
    TZaliczkiSectionBuilder s(FContent);
    DSPRPrzychod = s.Edit(kPrzychod, QStringLiteral("DSPRPrzychod"));
    DSPRKoszty = s.Edit(kKoszty, QStringLiteral("DSPRKoszty"));
    DSPRDochod = s.Edit(kDochod, QStringLiteral("DSPRDochod"));
    DSPRStrata = s.Edit(kStrata, QStringLiteral("DSPRStrata"));
    DSPRZaliczka = s.Edit(QStringLiteral("Należna zaliczka"), QStringLiteral("DSPRZaliczka"));
    FDSPRExpander = AddExpander(QStringLiteral("Działy specjalne produkcji rolnej"), s);
  }
  FinishSections();
}

TZeznawikZaliczkiPIT36LItem* TZeznawikZaliczkiPIT36LFrame::Item() const {
  return dynamic_cast<TZeznawikZaliczkiPIT36LItem*>(ZeznawikItem());
}

void TZeznawikZaliczkiPIT36LFrame::ZeznawikItemChanged() {
  TZeznawikBaseFrame::ZeznawikItemChanged();
  TZeznawikZaliczkiPIT36LItem* item = Item();
  if (!item) return;
  const bool modal = item->ShowModalForm();
  TopBar()->setVisible(!modal);
  const struct {
    TEdit* Edit;
    TZeznawikField* Field;
  } bindings[] = {
      {DGPrzychod, item->DzialGosp.Przychod},
      {DGKoszty, item->DzialGosp.Koszty},
      {DGDochod, item->DzialGosp.Dochod},
      {DGStrata, item->DzialGosp.Strata},
      {pp1ZaliczkaDG, item->DzialGosp.pp1ZaliczkaDG},
      {pp2ZaliczkaDG, item->DzialGosp.pp2ZaliczkaDG},
      {DSPRPrzychod, item->DSPR.Przychod},
      {DSPRKoszty, item->DSPR.Koszty},
      {DSPRDochod, item->DSPR.Dochod},
      {DSPRStrata, item->DSPR.Strata},
      {DSPRZaliczka, item->DSPR.Zaliczka},
      {SumaWplaconychZaliczek, item->ZaliczkiWplacone},
  };
  for (const auto& b : bindings) b.Edit->SetZeznawikField(b.Field);
  for (int m = 1; m <= 12; ++m) {
    ZaliczkiArt44ust1[m]->SetZeznawikField(item->ZaliczkiArt44ust1[m]);
    OdsetkiArt22eUst1[m]->SetZeznawikField(item->OdsetkiArt22eUst1[m]);
    PodatekArt44ust1b[m]->SetZeznawikField(item->PodatekArt44ust1b[m]);
  }
  ZaliczkiWplacone_DodatkDzialan_Tak->SetZeznawikField(item->ZaliczkiWplacone_DodatkDzialan_Tak);
  ZaliczkiWplacone_DodatkDzialan_Nie->SetZeznawikField(item->ZaliczkiWplacone_DodatkDzialan_Nie);

  if (FFirstUpdate) {
    FFirstUpdate = false;
    const TKogoDane kogo = item->ModelKogo();
    FDzialalnoscGospodarczaExists = FDSPRExists = false;
    if (uZeznawik::TZeznawik* z = Controller(); z && z->ZeznawikIntf()) {
      FDzialalnoscGospodarczaExists =
          AnyPersonItem<IDzialGospZasadyOgolne>(z->ZeznawikIntf()->GetDGZasadyOgolne(), kogo);
      FDSPRExists =
          AnyPersonItem<IDzialySpecjalneProdukcjiRolnej>(z->ZeznawikIntf()->GetDzialySpecjalneProdukcjiRolnej(), kogo);
    }
    const QString who = kogo == kdMal ? QStringLiteral("małżonka") : QStringLiteral("podatnika");
    Label113->setText(QString(FLabel113Text).replace(QStringLiteral("%s"), who));
    FSumaWplaconychZaliczek->SetText(QString(FSumaCaption).replace(QStringLiteral("%s"), who));
    if (modal) {
      for (TZeznawikField* f : item->ZeznawikFields()) f->SetIsMessageVisibleInMainList(false);
    } else {
      StartExpander(FZaliczkiArt44ust1Expander, FDzialalnoscGospodarczaExists);
      StartExpander(FOdsetkiArt22eUst1Expander, false);
      StartExpander(FPodatekArt44ust1bExpander, false);
      StartExpander(FDSPRExpander, FDSPRExists);
      StartExpander(FDzialalnoscGospodarczaExpander, FDzialalnoscGospodarczaExists);
      bool any = false;
      for (TZeznawikExpander* e : {FZaliczkiArt44ust1Expander, FOdsetkiArt22eUst1Expander, FPodatekArt44ust1bExpander,
                                   FDSPRExpander, FDzialalnoscGospodarczaExpander})
        any = any || e->IsExpanded();
      FSumaWplaconychZaliczek->SetIsExpanded(
          any || uZeznawikControls::IsAnyControlFilled(std::vector<QWidget*>{SumaWplaconychZaliczek}));
    }
  }
  if (modal && FFirstUpdateModal) {
    FFirstUpdateModal = false;
    const TZaliczkiPIT36LShowModalTypes& set = item->ZaliczkiPIT36LShowModalTypes();
    ChooseExpander(FDzialalnoscGospodarczaExpander, set.Contains(T::DzialGosp));
    ChooseExpander(FDSPRExpander, set.Contains(T::DSPR));
    ChooseExpander(FPodatekArt44ust1bExpander, set.Contains(T::PodatekArt44ust1b));
    ChooseExpander(FOdsetkiArt22eUst1Expander, set.Contains(T::OdsetkiArt22eUst1));
    ChooseExpander(FZaliczkiArt44ust1Expander, set.Contains(T::ZaliczkiArt44ust1));
    ChooseExpander(FSumaWplaconychZaliczek, FShowModalActive);
  }
  UpdateHeight();
}

// --- registration
// ---------------------------------------------------------------------------------------

void RegisterZeznawikZaliczkiPIT36L() {
  RegisterZeznawikTopic(kClassName,
                        [](uZeznawik::TZeznawik* Owner, const TIntf<IZezCollection>& Col,
                           const TZeznawikTopicInfo& Topic, TKogoDane Kogo) -> TZeznawikCollection* {
                          return TZeznawikBaseClass::Make<TZeznawikZaliczkiPIT36LCollection>(Owner, Col, Topic, Kogo);
                        });
}
