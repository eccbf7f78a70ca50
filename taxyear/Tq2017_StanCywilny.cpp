/*
 * Decides when the statement of having no spouse is synchronised, and checks the spouse's death
 * and the art. 25a statements against the forms present. The fields look outward through their
 * context: to the set for the settlement kind and the other forms, to the form for its class name
 * and to its parent list for the annex position. Errors land where the user can act: on the set,
 * on the offending return or on the field itself. The three concrete art. 25a classes supply just
 * a caption and a message; their shared base holds the rules.
 */
#include "taxyear/Tq2017_StanCywilny.h"

#include "engine/TEnumItem.h"
#include "engine/TFormulDataList.h"
#include "engine/TFormulKogoData.h"
#include "engine/TFormularz.h"
#include "taxyear/Tq2017_FormularzKogoData.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"
#include "taxyear/Tq2017_KlasyFormularzy.h"

namespace Klasa = Tq2017::Klasa;

namespace {

constexpr int kRokPodatkowy = 2017;

TUserMsg Msg(const char* pDef) { return TUserMsg{QString::fromUtf8(pDef), QString()}; }

// The person node of the field's section is the form's own person.
bool PodatnikNaFormularzu(const TFormNode* pField) {
  const auto* osoba = pField->GetContextClass<TFormulKogoData>();
  return osoba && osoba->PodatnikOnForm();
}

// A whole-number field of the form by its member name, or 0.
int LiczbaPola(TFormNode* pForm, const QString& pMember) {
  // A missing member or one of another type gives a null cast and so 0, which never equals the
  // annex number 1 asked for below.
  auto* pole = dynamic_cast<TPoleFormularza*>(pForm->FindMember(pMember));
  return pole ? pole->AsVariant().toInt() : 0;
}

// The first form of the person whose class name is exactly pClassName.
TFormularzKogoData* FormularzOsoby(TZestawFormularzy* pSet, const QString& pClassName, TKogoDane pKogo) {
  for (int i = 0; i < pSet->GetCountWithoutCalcInvok(); ++i) {
    auto* f = dynamic_cast<TFormularzKogoData*>(pSet->GetItem(i));
    if (f && f->KogoDane() == pKogo && f->ClassName() == pClassName) return f;
  }
  return nullptr;
}

// Accepts a null return, so callers can pass the result of a lookup directly; a return without
// this option counts as not taxed with the deceased spouse.
bool OpodatkowanieZeZmarlym(TFormularzKogoData* pSkala) {
  if (!pSkala) return false;
  TEnumItem* zmarly = pSkala->SposOpodatkowania().OpodatkowWspolnieZMalzonkiemZmarlym;
  return zmarly && zmarly->GetValue();
}

}  // namespace

QString TypKluczaPodatnBezMalzonk() { return QStringLiteral("{B5765077-1B57-4E82-B603-C6FB15ED43D7}"); }

// --- without a spouse ---------------------------------------------------------------

void TPodatnBezMalzonk::DoCalculate() {
  TPFLogiczne::DoCalculate();
  if (!GlobalSettings()->Calculation()) return;
  // Stays true only for a field outside any form, or when a branch below confirms it.
  bool synchro = true;
  auto* set = GetContextClass<TCustomZestawFormularzy>();
  // Without a set the kind is undefined, and the form alone decides.
  const TEnumRodzajRozliczenia rodzaj = set ? set->_RodzajRozliczenia() : rroUndefined;
  TFormularz* form = GetContextForm();
  const QString name = form ? form->ClassName() : QString();
  // Tested before the form name, so in both settlements of spouses the field is not synchronised
  // on any form, nor outside one.
  if (rodzaj == rroMalzonkowRazem || rodzaj == rroMalzonkowOsobno) {
    synchro = false;
  } else if (name == Klasa::PITO) {
    // Of the PIT/O annexes only number 1 takes part, and only with the taxpayer on the form: annex
    // 2 gives false even for the same person.
    synchro = LiczbaPola(form, QStringLiteral("PITO_NrZalacznika")) == 1 && PodatnikNaFormularzu(this);
  } else if (name == Klasa::PITD || name == Klasa::PIT2K || name == Klasa::PITSkala) {
    synchro = PodatnikNaFormularzu(this);
  } else if (form) {
    // A form of a kind not named above keeps its own value.
    synchro = false;
  }
  // Set anew on each calculation, so a changed settlement kind or annex number switches
  // synchronisation on or off.
  SetSynchronization(synchro);
}

// --- the spouse died ------------------------------------------------------------------

void TMalzonekZmarl::SetValue(bool v) {
  TPFLogiczne::SetValue(v);
  // The result mark is dropped on every set outside a check pass, even when the value comes from
  // code; within a check pass the mark stays as it was.
  if (!InCheckPass()) SetIsResultField(false);
}

void TMalzonekZmarl::DoCheck() {
  TPFLogiczne::DoCheck();
  auto* set = GetContextClass<TZestawFormularzy>();
  if (!set) return;
  // Nothing is reported when the box is unset or when the tax-scale return of either person
  // already declares joint taxation with the deceased spouse. Both persons are asked because
  // either may be the taxpayer on that return.
  if (OpodatkowanieZeZmarlym(set->PITSkalaWKtorymPodatnikJestPodatnikiem(kdPod)) ||
      OpodatkowanieZeZmarlym(set->PITSkalaWKtorymPodatnikJestPodatnikiem(kdMal)) || !GetValue()) {
    return;
  }
  // These are separate returns other than the tax-scale one, which is handled below because it
  // depends on the settlement kind.
  for (QLatin1StringView name : {Klasa::PIT36L, Klasa::PIT38, Klasa::PIT39, Klasa::PITCFC, Klasa::PIT16A, Klasa::PIT19A,
                                 Klasa::PIT28}) {
    if (set->IstniejeFormularzOsoby(QString(name), kdMal)) {
      set->AddErr(errHigh2,
                  Msg("Określono, że małżonek zmarł w trakcie %d r. lub po upływie %d r. przed złożeniem zeznania "
                      "podatkowego i utworzono odrębne zeznania małżonka zmarłego - za osobę zmarłą nie składa się do "
                      "urzędu skarbowego jej odrębnych zeznań. Usuń formularze."),
                  {kRokPodatkowy, kRokPodatkowy});
      // The message speaks of the forms in general and goes to the set, so the first hit is
      // enough: a spouse with both PIT-38 and PIT-28 causes one error, not two.
      break;
    }
  }
  // A tax-scale return of the spouse is an error only when the spouses settle separately; it is
  // put on that return.
  if (set->_RodzajRozliczenia() == rroMalzonkowOsobno) {
    if (TFormularzKogoData* skala = set->PITSkalaWKtorymPodatnikJestPodatnikiem(kdMal)) {
      skala->AddErr(errHigh2,
                    Msg("Określono, że małżonek zmarł w trakcie %d r. lub po upływie %d r. przed złożeniem zeznania "
                        "podatkowego i utworzono odrębne zeznanie PIT-36/PIT-37 małżonka zmarłego - za osobę zmarłą "
                        "nie składa się do urzędu skarbowego jej odrębnych zeznań a jedynie można złożyć wspólny "
                        "PIT-36/PIT-37. Usuń formularze lub zmień sposób rozliczenia."),
                    {kRokPodatkowy, kRokPodatkowy});
    }
  }
  // Checked whatever the settlement kind, and in addition to the errors above.
  if (TFormularzKogoData* zap3 = FormularzOsoby(set, Klasa::ZAP3, kdMal)) {
    zap3->AddErr(errHigh2,
                 Msg("Określono, że małżonek zmarł w trakcie %d r. lub po upływie %d r. przed złożeniem zeznania "
                     "podatkowego i utworzono ZAP-3 małżonka zmarłego - za osobę zmarłą nie składa się do urzędu "
                     "skarbowego jej ZAP-3. Usuń formularze."),
                 {kRokPodatkowy, kRokPodatkowy});
  }
}

// --- art. 25a statements ----------------------------------------------------------------

bool TOswiadczenieArt25a::Odpowiedziano() { return (Tak && Tak->GetValue()) || (Nie && Nie->GetValue()); }

// Three cases follow. The first annex must be answered, a later PIT/DS must be blank, and a later
// PIT/B must be answered. Forms of other kinds get the base check only.
void TOswiadczenieArt25a::DoCheck() {
  TPoleLogiczneTakNie::DoCheck();
  TFormularz* form = GetContextForm();
  if (!form) return;
  const QString name = form->ClassName();
  const bool pitDS = name == Klasa::PITDS;
  if (!pitDS && name != Klasa::PITB) return;
  auto* lista = dynamic_cast<TFormulDataList*>(form->Parent());
  // First means item 0 of the parent list. A form whose parent is not such a list counts as a
  // later one.
  const bool pierwszy = lista && lista->GetCountWithoutCalcInvok() > 0 && lista->GetItem(0) == form;
  const bool odpowiedziano = Odpowiedziano();
  if (pierwszy) {
    if (CheckAllErrors() && !odpowiedziano) AddErr(errLow, TUserMsg{KomunikatBrakuOdpowiedzi(), QString()});
  } else if (pitDS) {
    // An answer that should not be there is reported in every check, unlike the missing answers,
    // which wait for CheckAllErrors().
    if (odpowiedziano) {
      AddErr(errLow, Msg("Poz. %s wypełnia się tylko na pierwszym %s."), {NumerPola(), QStringLiteral("PIT/DS")});
    }
  } else if (!odpowiedziano && CheckAllErrors()) {
    AddErr(errLow, Msg("Nie wypełniono poz. %s - e-wysyłka wymaga podania tej informacji na każdym PIT/B."),
           {NumerPola()});
  }
}

void TOswiadDokumPodatkArt25aUst7::InitializeChilds() {
  TOswiadczenieArt25a::InitializeChilds();
  // A caption that is already set is kept; the same holds for the two classes below.
  if (FCaption.isEmpty()) {
    SetCaption(QStringLiteral("Oświadczenie o sporządzeniu dokumentacji podatkowej, o którym mowa w art. 25a ust. 7 ustawy"));
  }
}

// Used for the first annex only; the messages for later annexes are built in DoCheck and name the
// box by its number instead.
QString TOswiadDokumPodatkArt25aUst7::KomunikatBrakuOdpowiedzi() const {
  return QStringLiteral("Nie określono czy jest oświadczenie o sporządzeniu dokumentacji podatkowej, o którym mowa w art. 25a ust. 7 "
   "ustawy.");
}

void TObowSporzElemDokumPodatkArt25aUst2d::InitializeChilds() {
  TOswiadczenieArt25a::InitializeChilds();
  if (FCaption.isEmpty()) {
    SetCaption(QStringLiteral("Podatnik był obowiązany do sporządzenia elementu dokumentacji podatkowej, o którym "
                              "mowa w art. 25a ust. 2d ustawy"));
  }
}

QString TObowSporzElemDokumPodatkArt25aUst2d::KomunikatBrakuOdpowiedzi() const {
  return QStringLiteral("Nie określono czy podatnik był obowiązany do sporządzenia elementu dokumentacji podatkowej, o którym mowa w "
   "art. 25a ust. 2d ustawy.");
}

void TObowSporzElemDokumPodatkArt25aUst2bPkt2::InitializeChilds() {
  TOswiadczenieArt25a::InitializeChilds();
  if (FCaption.isEmpty()) {
    SetCaption(QStringLiteral("Podatnik był obowiązany do sporządzenia elementu dokumentacji podatkowej, o którym "
                              "mowa w art. 25a ust. 2b pkt 2 ustawy"));
  }
}

QString TObowSporzElemDokumPodatkArt25aUst2bPkt2::KomunikatBrakuOdpowiedzi() const {
  return QStringLiteral("Nie określono czy podatnik był obowiązany do sporządzenia elementu dokumentacji podatkowej, o którym mowa w "
   "art. 25a ust. 2b pkt 2 ustawy.");
}
