/*
 * Edits one person's PIT-36L advances. The item queries the model's interface and wraps its
 * answers in field objects; the frame builds the editors once in its constructor and points them
 * at those fields each time its item changes. The first item also settles the captions and which
 * sections start open, or, in a modal view, which ones are chosen from the set that ShowModal
 * passed along. Field pointers are cleared before each rebuild and after the interface is
 * released, so a missing answer appears as null.
 */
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

// The collection is registered under this name at the end of the file.
const QString kClassName = QStringLiteral("TZeznawikZaliczkiPIT36LCollection");

}  // namespace

// --- the business group
// ---------------------------------------------------------------------------------

namespace uZeznawikZaliczkiPIT36LFrame {

// The base call fills the four common amounts, then the two advances are read from the narrower
// interface. A group lacking that interface leaves both pointers as they were, so the item clears
// them before calling this.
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
    : TZeznawikTopicCollectionOf(Owner, Collection, Topic, Kogo) {}

// The interface is queried here as well as in CreateFields, so ModelKogo can answer before any
// fields exist. It stays null when the node does not support it.
TZeznawikZaliczkiPIT36LItem::TZeznawikZaliczkiPIT36LItem(TZeznawikBaseClass* Owner, const TIntf<IZezNode>& Node)
    : TZeznawikZaliczkiMiesiaceItem(Owner, Node), FZaliczkiPIT36L(Supports<IZaliczkiPIT36L>(Node)) {}

TZeznawikZaliczkiPIT36LItem::~TZeznawikZaliczkiPIT36LItem() { FZaliczkiPIT36L.reset(); }

// Reports kdUndef when no PIT-36L interface is held, as after RemoveIntf.
TKogoDane TZeznawikZaliczkiPIT36LItem::ModelKogo() const {
  return FZaliczkiPIT36L ? FZaliczkiPIT36L->GetKogo() : kdUndef;
}

// Only forgets the pointers; no field object is deleted here.
void TZeznawikZaliczkiPIT36LItem::ClearFieldRefs() {
  DzialGosp.ClearFields();
  // ClearFields resets the members of the group types it knows by dynamic_cast, and
  // TZaliczkiDGLiniowka is not one of them, so its two extra pointers must be reset here.
  DzialGosp.pp1ZaliczkaDG = DzialGosp.pp2ZaliczkaDG = nullptr;
  DSPR.ClearFields();
  ClearZaliczkiFields();
}

// The item's own reference goes before the base releases its part, and the field pointers are
// dropped last so that none remains after the model is gone.
void TZeznawikZaliczkiPIT36LItem::RemoveIntf() {
  FZaliczkiPIT36L.reset();
  TZeznawikZaliczkiMiesiaceItem::RemoveIntf();
  ClearFieldRefs();
}

// The order matters: the base builds its part, all pointers are nulled, the interface is queried
// afresh, and only then are groups, months and totals filled. When the node does not support the
// interface, the early return leaves every pointer null instead of stale.
void TZeznawikZaliczkiPIT36LItem::CreateFields() {
  TZeznawikZaliczkiMiesiaceItem::CreateFields();
  ClearFieldRefs();
  FZaliczkiPIT36L = Supports<IZaliczkiPIT36L>(ZezNode());
  // The raw pointer is borrowed; FZaliczkiPIT36L keeps the interface held while it is used.
  IZaliczkiPIT36L* z = FZaliczkiPIT36L.get();
  if (!z) return;
  DzialGosp.CreateFields(z->GetDzialGosp());
  DSPR.CreateFields(z->GetDSPR());
  CreateMiesiace(*z);
  CreateWplacone(*z);
}

// The lambda captures nothing, so it serves as a plain factory for the frame that matches this
// item.
TZeznawikFrameClass TZeznawikZaliczkiPIT36LItem::GetFrameClass() {
  return [](QWidget* Parent) -> TZeznawikBaseFrame* { return new TZeznawikZaliczkiPIT36LFrame(Parent); };
}

// The shared helper receives the setter as a member pointer, which is how Types reaches the item.
// The frame reads the set back through ZaliczkiPIT36LShowModalTypes when it chooses its sections.
void TZeznawikZaliczkiPIT36LItem::ShowModal(TZeznawikItem* ZeznawikItem, TKogoDane Kogo,
                                            TZaliczkiPIT36LShowModalTypes Types) {
  ShowPersonZaliczkiModal<TZeznawikZaliczkiPIT36LCollection>(
      ZeznawikItem, Kogo, Types, &TZeznawikZaliczkiPIT36LItem::SetZaliczkiPIT36LShowModalTypes);
}

// --- frame
// ----------------------------------------------------------------------------------------------

TZeznawikZaliczkiPIT36LFrame::TZeznawikZaliczkiPIT36LFrame(QWidget* Parent) : TZeznawikZaliczkiFrameBase(Parent) {
  {
    // Each section gets its own builder in its own block; AddExpander takes the builder once its
    // controls are complete.
    TZaliczkiSectionBuilder s(FContent);
    s.Amounts(QStringLiteral("DG"), DGPrzychod, DGKoszty, DGDochod, DGStrata);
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
    // The text keeps its %s because the person is unknown while the frame is being built.
    // ZeznawikItemChanged fills it in from the first item.
    FLabel113Text = QStringLiteral(
        "Czy kwota zaliczek FAKTYCZNIE ZAPŁACONYCH "
        "\nprzez %s jest równa kwocie zaliczek "
        "NALEŻNYCH?");
    Label113 = s.Label(FLabel113Text, QStringLiteral("Label113"));
    ZaliczkiWplacone_DodatkDzialan_Tak =
        s.Check(QStringLiteral("Tak"), QStringLiteral("ZaliczkiWplacone_DodatkDzialan_Tak"));
    ZaliczkiWplacone_DodatkDzialan_Nie =
        s.Check(QStringLiteral("Nie"), QStringLiteral("ZaliczkiWplacone_DodatkDzialan_Nie"));
    // Kept as a template in the same way, so the expander carries the raw %s until the first item
    // arrives.
    FSumaCaption = QStringLiteral("Suma zaliczek wpłaconych przez %s");
    FSumaWplaconychZaliczek = AddExpander(FSumaCaption, s);
  }
  FZaliczkiArt44ust1Expander = AddMiesiaceSection(
      QStringLiteral("Należne zaliczki, o których mowa w "), QStringLiteral("art. 44 ust. 1 pkt 1 ustawy"),
      QStringLiteral("{E8AF7707-053B-44C9-A6A4-523A65025AAF}"), QStringLiteral("LInfo8"), ZaliczkiArt44ust1,
      QStringLiteral("ZaliczkiArt44ust1"), QStringLiteral("Należna zaliczka"), true,
      QStringLiteral("Należne zaliczki, o których mowa w ..."));
  FOdsetkiArt22eUst1Expander = AddOdsetkiArt22eUst1Section(OdsetkiArt22eUst1);
  FPodatekArt44ust1bExpander = AddPodatekArt44ust1bSection(PodatekArt44ust1b);
  {
    TZaliczkiSectionBuilder s(FContent);
    s.Amounts(QStringLiteral("DSPR"), DSPRPrzychod, DSPRKoszty, DSPRDochod, DSPRStrata);
    DSPRZaliczka = s.Edit(QStringLiteral("Należna zaliczka"), QStringLiteral("DSPRZaliczka"));
    FDSPRExpander = AddExpander(QStringLiteral("Działy specjalne produkcji rolnej"), s);
  }
  FinishSections();
}

// Null when there is no item or when it is of another type; callers must check.
TZeznawikZaliczkiPIT36LItem* TZeznawikZaliczkiPIT36LFrame::Item() const {
  return dynamic_cast<TZeznawikZaliczkiPIT36LItem*>(ZeznawikItem());
}

// Rebinds every editor on each call, but does the one-time work only under the two first-update
// flags. Returning early without an item leaves those flags unspent, so the first real item still
// gets its captions and starting state.
void TZeznawikZaliczkiPIT36LFrame::ZeznawikItemChanged() {
  TZeznawikBaseFrame::ZeznawikItemChanged();
  TZeznawikZaliczkiPIT36LItem* item = Item();
  if (!item) return;
  const bool modal = item->ShowModalForm();
  TopBar()->setVisible(!modal);
  // Built anew on each call because the item's pointers change whenever CreateFields runs. An
  // entry may hold null for an answer the model lacks, and that null is passed on to the editor.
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
  BindMiesiace(ZaliczkiArt44ust1, item->ZaliczkiArt44ust1);
  BindMiesiace(OdsetkiArt22eUst1, item->OdsetkiArt22eUst1);
  BindMiesiace(PodatekArt44ust1b, item->PodatekArt44ust1b);
  ZaliczkiWplacone_DodatkDzialan_Tak->SetZeznawikField(item->ZaliczkiWplacone_DodatkDzialan_Tak);
  ZaliczkiWplacone_DodatkDzialan_Nie->SetZeznawikField(item->ZaliczkiWplacone_DodatkDzialan_Nie);

  // Runs once per frame, so later item changes do not reopen or close sections here.
  if (FFirstUpdate) {
    FFirstUpdate = false;
    const TKogoDane kogo = item->ModelKogo();
    // Both flags stay false when there is no controller or it has no model root.
    FDzialalnoscGospodarczaExists = FDSPRExists = false;
    if (uZeznawik::TZeznawik* z = Controller(); z && z->ZeznawikIntf()) {
      FDzialalnoscGospodarczaExists =
          AnyPersonItem<IDzialGospZasadyOgolne>(z->ZeznawikIntf()->GetDGZasadyOgolne(), kogo);
      FDSPRExists =
          AnyPersonItem<IDzialySpecjalneProdukcjiRolnej>(z->ZeznawikIntf()->GetDzialySpecjalneProdukcjiRolnej(), kogo);
    }
    // Everyone but kdMal, kdUndef included, is called the taxpayer. For kdMal the total's caption
    // becomes "Suma zaliczek wpłaconych przez małżonka".
    const QString who = kogo == kdMal ? QStringLiteral("małżonka") : QStringLiteral("podatnika");
    // QString::replace changes the string in place, so a copy is used and the stored template
    // keeps its %s.
    Label113->setText(QString(FLabel113Text).replace(QStringLiteral("%s"), who));
    FSumaWplaconychZaliczek->SetText(QString(FSumaCaption).replace(QStringLiteral("%s"), who));
    if (modal) {
      HideMessagesInMainList(item);
    } else {
      StartExpander(FZaliczkiArt44ust1Expander, FDzialalnoscGospodarczaExists);
      StartExpander(FOdsetkiArt22eUst1Expander, false);
      StartExpander(FPodatekArt44ust1bExpander, false);
      StartExpander(FDSPRExpander, FDSPRExists);
      StartExpander(FDzialalnoscGospodarczaExpander, FDzialalnoscGospodarczaExists);
      // Reads the real state of the five expanders, not the flags passed to StartExpander, so this
      // must follow those calls.
      bool any = false;
      for (TZeznawikExpander* e : {FZaliczkiArt44ust1Expander, FOdsetkiArt22eUst1Expander, FPodatekArt44ust1bExpander,
                                   FDSPRExpander, FDzialalnoscGospodarczaExpander})
        any = any || e->IsExpanded();
      // The total opens alongside any open section, or on its own when it already holds a value.
      FSumaWplaconychZaliczek->SetIsExpanded(
          any || uZeznawikControls::IsAnyControlFilled(std::vector<QWidget*>{SumaWplaconychZaliczek}));
    }
  }
  // Sections follow the set passed to ShowModal, whether or not the person has such a source. The
  // total is not part of the set; it follows FShowModalActive.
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
  // Comes last because the steps above can change which sections are open.
  UpdateHeight();
}

// --- registration
// ---------------------------------------------------------------------------------------

void RegisterZeznawikZaliczkiPIT36L() { RegisterZeznawikTopicOf<TZeznawikZaliczkiPIT36LCollection>(kClassName); }
