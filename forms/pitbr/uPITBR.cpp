/*
 * Builds, computes and checks the PIT/BR tax annex for qualified research costs. A box created
 * through the TPole template first asks its annex whether it is active there, then runs its base
 * behaviour, and then hands itself to Oblicz or Sprawdz, which recognise it by pointer. Amounts
 * flow from typed costs through 50% and 30% limits to three deductions, the year's total, the
 * total with earlier years and the refund. The position of the annex in its parent list decides
 * which boxes are live, and the main form above it supplies the deduction already used and the
 * refund square.
 */
#include "forms/pitbr/uPITBR.h"
#include "engine/NodeKind.h"

#include "engine/CheckCRC.h"
#include "engine/TEnumItem.h"
#include "engine/TFormularz.h"
#include "engine/TFormulDataList.h"
#include "engine/TFormulKogoData.h"
#include "engine/TUserMsg.h"
#include "taxyear/TPITGlobalSettings.h"
#include "taxyear/Tq2017_Kwoty.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"

using namespace Tq2017;

namespace {

QString U8(const char* p) { return QString::fromUtf8(p); }
TUserMsg Msg(const char* p) { return TUserMsg{U8(p), QString()}; }
const QString kCRLF = QStringLiteral("\r\n");

// Gives null for a null node, and the TPole methods treat a null annex as a box standing alone:
// the base behaviour runs and the annex's formulas are skipped.
TPITBR* Zalacznik(const TFormNode* p) { return p ? p->GetContextClass<TPITBR>() : nullptr; }

// The column of person k of a per-person pair (the first column when it
// holds k, else the second).
TFormNode* KolumnaOsoby(TFormNode* pPara, TKogoDane k) {
  // Without two columns there is nothing to choose from, so the result is null and the caller has
  // to test for it.
  if (!pPara || pPara->ChildCount() < 2) return nullptr;
  auto* pierwsza = NodeCast<TFormulKogoData>(pPara->GetChilds(0));
  // The second column is taken without comparing its person with k. A first child that is not a
  // person column also leads to the second one.
  return pierwsza && pierwsza->KogoDane() == k ? pPara->GetChilds(0) : pPara->GetChilds(1);
}

// The owner's box of the annex's person: the PIT-36 column box or the
// PIT-36L box.
TFormNode* PoleWlasciciela(const TPITBR* pBR, const char* pPara, const char* pPIT36, const char* pPIT36L) {
  // This may be null, but it is used just in the two cases below, and WlascicielZalacznika returns
  // those values after it has found a main form.
  TFormularz* f = pBR->FindContextMainForm();
  switch (pitbr::WlascicielZalacznika(pBR)) {
    case pitbr::Wlasciciel::PIT36: {
      // PIT-36 keeps a column for each spouse, so the annex's person picks the column before the
      // box is looked up inside it. PIT-36L is searched directly from the form, with no column
      // step.
      TFormNode* k = KolumnaOsoby(f->FindMember(QLatin1String(pPara)), pBR->KogoDane());
      return k ? k->FindMember(QLatin1String(pPIT36)) : nullptr;
    }
    case pitbr::Wlasciciel::PIT36L:
      return f->FindMember(QLatin1String(pPIT36L));
    default:
      return nullptr;
  }
}

// The owner's deduction of qualified costs of the tax year (O).
TPFKwotowe* OdliczenieWlasciciela(const TPITBR* pBR) {
  // The first name is the pair of columns and matters for PIT-36 alone; the other two are the same
  // deduction box on either form. A member renamed on those forms has to be changed here too,
  // because the lookup goes by text.
  return NodeCast<TPFKwotowe>(PoleWlasciciela(pBR, "OdliczeniaOdDochoduMalzonkow",
                                                   "PIT36_OdliczZTytKosztKwalifikWRokuPodatk",
                                                   "PIT36L_OdliczZTytKosztKwalifikWRokuPodatk"));
}
// The owner's refund square of the person.
TPoleFormularza* FlagaZwrotu(const TPITBR* pBR) {
  return NodeCast<TPoleFormularza>(PoleWlasciciela(pBR, "DodatkoweInformacje",
                                                        "PIT36_InfDodatZwrotNiewykorzystOdliczArt26ea",
                                                        "PIT36L_InfDodatZwrotNiewykorzystOdliczArt26ea"));
}

// The owner's PIT/B list of the person.
TFormulDataList* ListaPITB(const TPITBR* pBR) {
  auto* f = NodeCast<TFormularzKogoData>(pBR->FindContextMainForm());
  // The main form must be able to hold annexes per person; otherwise there is no list and null
  // comes back.
  return f ? f->AnnexListOfPerson(Klasa::PITB, pBR->KogoDane()) : nullptr;
}

// Tak and Nie are not opposites: for an unanswered question, or a null pointer, both are false.
// Code that has to tell "no" from "not answered" needs both.
bool Tak(TPoleLogiczneTakNie* p) { return p && p->Tak->GetValue(); }
bool Nie(TPoleLogiczneTakNie* p) { return p && p->Nie->GetValue(); }

// Empties a box the program may have filled (a value the user typed or the
// file brought stays) and opens it for typing.
void OtworzDlaUzytkownika(TPFKwotowe* p) {
  // Running this again is harmless: after the first pass the box is either empty or holds an
  // external value, and the result mark is already off.
  if (!p->Empty() && p->GetLastUpdateBy() != lubExternal) p->SetEmpty(true);
  if (p->GetIsResultField()) p->SetIsResultField(false);
}
void Wylicz(TPFKwotowe* p, const KwotaPola& k) {
  // The box is marked as a result before the amount goes in, the reverse of OtworzDlaUzytkownika.
  // Answering a question "yes" and later "no" moves a box between these two states.
  if (!p->GetIsResultField()) p->SetIsResultField(true);
  UstawKwote(p, k);
}

// a x pRate / 100 taken to 1/10000 zł; empty for an empty a.
KwotaPola Procent(const KwotaPola& a, int pProcent) {
  // An empty cost gives an empty limit instead of 0,00, so a blank annex stays blank. The limit is
  // not cut to whole grosze here: 30% of 333,33 stays 99,9990.
  if (!a) return a;
  return Zaokraglij(Rzeczywista(a) * pProcent / 100.0L);
}

// The comparison is strict, so an amount exactly equal to its limit raises no error.
bool Wiecej(TPFKwotowe* a, TPFKwotowe* b) { return Wartosc(Kwota(a)) > Wartosc(Kwota(b)); }

}  // namespace

namespace pitbr {

// Tells which main form the annex hangs under, and so which deduction box, rate and message text
// apply. Brak means no main form at all, Inny a form that is neither PIT-36 nor PIT-36L; the
// callers here do no owner-specific calculation for either.
Wlasciciel WlascicielZalacznika(const TFormNode* pNode) {
  const TFormularz* form = pNode ? pNode->FindContextMainForm() : nullptr;
  if (!form) return Wlasciciel::Brak;
  const QString klasa = form->ClassName();
  if (klasa == Klasa::PITSkala) {
    // The class name is not enough for this form, since one class serves several returns. The
    // JestemPIT36 mark decides whether it currently acts as PIT-36.
    return Zaznaczone(form, QStringLiteral("PITSkala_CzymJestem.JestemPIT36")) ? Wlasciciel::PIT36 : Wlasciciel::Inny;
  }
  if (klasa == Klasa::PIT36L) return Wlasciciel::PIT36L;
  return Wlasciciel::Inny;
}

template <class Base>
void TPole<Base>::DoCalculate() {
  // The activity test comes before the base calculation, so a box that is inactive on this annex
  // keeps its content untouched. For an active box the annex's formula runs last and has the final
  // word over whatever the base calculation put there.
  TPITBR* br = Zalacznik(this);
  if (br && !br->CzyWykonywacObliczeniaIKomunikaty(this)) return;
  Base::DoCalculate();
  if (br) br->Oblicz(this);
}

template <class Base>
void TPole<Base>::DoCheck() {
  // Unlike DoCalculate, an inactive box is still passed to Sprawdz. That is how a box filled by
  // mistake on a later annex gets its message, while the ordinary base checks are skipped for it.
  TPITBR* br = Zalacznik(this);
  if (br && !br->CzyWykonywacObliczeniaIKomunikaty(this)) {
    br->Sprawdz(this);
    return;
  }
  Base::DoCheck();
  if (br) br->Sprawdz(this);
}

// The template bodies live in this source file, so other files can link only against the bases
// instantiated here. A box type built on a new base needs a line of its own in this list.
template class TPole<TKwota2Nieujemna>;
template class TPole<TPoleLogiczneTakNie>;
template class TPole<TPFLogiczne>;
template class TPole<TRok>;
template class TPole<TLacznaLiczbaZalacznikow>;

}  // namespace pitbr

std::unique_ptr<TError> TPITBR_LacznaLiczbaPITBR::ValueNotEqualMessage() {
  // An empty count is not treated as a mismatch; null means there is no message to give.
  if (Empty()) return nullptr;
  return std::make_unique<TError>(
      errHigh, Msg("Podano liczbę składanych załączników PIT/BR niezgodną z ilością faktycznie załączonych."));
}

// Adds a yes/no question below the amount. ObliczA, ObliczB, ObliczC and ObliczZwrot read the
// answer to choose between writing the computed amount and leaving the box to the user.
void TPITBR_KwotaZPytaniem::InitializeChilds() {
  TPITBR_Kwota::InitializeChilds();
  // Named after the box once the box has its own name (TPITBR).
  Pytanie = TFormNode::CreateObj<TPITBR_TakNie>(this, QString(), true);
}

// --- research units ----------------------------------------------------------------------------

void TPITBR_TekstJednostki::DoCheck() {
  TPFTekst::DoCheck();
  // The text passes itself on because the rules depend on its neighbours: whether a box may stay
  // empty is known only to the unit that holds the name and the whole address.
  if (auto* j = GetContextClass<TPITBR_DaneJednostkiNaukowej>()) j->Sprawdz(this);
}

void TPITBR_AdresSiedzibyJednostkiNaukowej::InitializeChilds() {
  TFormNode::InitializeChilds();
  // TPITBR_DaneJednostkiNaukowej::Sprawdz lists these ten boxes by hand, in this order. A box
  // added here is not seen by the "address is empty" test until it is added there as well.
  KOLTAR_MEMBER(PITBR_Kraj, TKraj_JN, this, QStringLiteral("Kraj"), true);
  KOLTAR_MEMBER(PITBR_Wojewodztwo, TWojewodztwo_JN, this, QStringLiteral("Województwo"), true);
  KOLTAR_MEMBER(PITBR_Powiat, TPowiat_JN, this, QStringLiteral("Powiat"), true);
  KOLTAR_MEMBER(PITBR_Gmina, TGmina_JN, this, QStringLiteral("Gmina"), true);
  KOLTAR_MEMBER(PITBR_Ulica, TUlica_JN, this, QStringLiteral("Ulica"), true);
  KOLTAR_MEMBER(PITBR_NrDomu, TNrDomu_JN, this, QStringLiteral("Nr domu"), true);
  KOLTAR_MEMBER(PITBR_NrLokalu, TNrLokalu_JN, this, QStringLiteral("Nr lokalu"), true);
  KOLTAR_MEMBER(PITBR_Miejscowosc, TMiejscowosc_JN, this, QStringLiteral("Miejscowość"), true);
  KOLTAR_MEMBER(PITBR_KodPocztowy, TKodPocztowy_JN, this, QStringLiteral("Kod pocztowy"), true);
  KOLTAR_MEMBER(PITBR_Poczta, TPoczta_JN, this, QStringLiteral("Poczta"), true);
}

void TPITBR_DaneJednostkiNaukowej::InitializeChilds() {
  TFormNode::InitializeChilds();
  KOLTAR_MEMBER(PITBR_NazwaPelnaJednostkiNaukowej, TPITBR_NazwaPelnaJednostkiNaukowej, this, QStringLiteral("Nazwa pełna"), true);
  KOLTAR_MEMBER(PITBR_AdresSiedzibyJednostkiNaukowej, TPITBR_AdresSiedzibyJednostkiNaukowej, this, QString(), true);
}

// Runs once for each text box of the unit and puts messages on pPole alone. That is why the
// conditions keep comparing pPole with a particular box: a rule about the whole unit has to pick
// one box to carry its message.
void TPITBR_DaneJednostkiNaukowej::Sprawdz(TPFTekst* pPole) {
  TPITBR* br = Zalacznik(this);
  // The kind of research is declared on the first annex and is not to be filled on later ones, so
  // units on a later annex are judged by the first annex's choice, not by their own.
  TPITBR* pierwszy = br ? br->PierwszyZalacznik() : nullptr;
  if (!pierwszy) return;
  TPITBR_AdresSiedzibyJednostkiNaukowej* a = PITBR_AdresSiedzibyJednostkiNaukowej;
  TPFTekst* const adres[10] = {a->PITBR_Kraj,   a->PITBR_Wojewodztwo, a->PITBR_Powiat,  a->PITBR_Gmina,
                               a->PITBR_Ulica,  a->PITBR_NrDomu,      a->PITBR_NrLokalu, a->PITBR_Miejscowosc,
                               a->PITBR_KodPocztowy, a->PITBR_Poczta};
  const bool podstawowe = pierwszy->PITBR_RodzBadaniaPodstawowe->GetValue();
  if (!podstawowe) {
    // Units are given only for basic research: the first filled box says so.
    TPFTekst* pierwszyPelny = PITBR_NazwaPelnaJednostkiNaukowej->Empty() ? nullptr : PITBR_NazwaPelnaJednostkiNaukowej;
    // The name comes first, then the address in array order. With the name empty and both the town
    // and the post code filled, just the town carries the warning, so the user sees it once per
    // unit and not once per filled box.
    for (TPFTekst* p : adres) {
      if (!pierwszyPelny && !p->Empty()) pierwszyPelny = p;
    }
    if (pPole == pierwszyPelny) {
      pPole->AddErr(errLow, TUserMsg{QStringLiteral("Nie wybrano \"badań podstawowych\" jako rodzaju badań naukowych - w takim "
                                                    "przypadku nie podaje się danych jednostki(-ek) naukowej(-ych)."),
                                     QString()});
    }
    return;
  }
  // The warning about needless units above is given regardless of this switch; the missing-data
  // messages and the post code check below depend on it.
  if (!CheckAllErrors()) return;
  bool adresPusty = true;
  for (TPFTekst* p : adres) adresPusty = adresPusty && p->Empty();
  const QString kraj = a->PITBR_Kraj->Empty() ? QString() : a->PITBR_Kraj->GetValue();
  // Letter case does not matter, so "Polska" and "POLSKA" both count. For another country, or an
  // empty one, the province, county and commune are not demanded.
  const bool polska = kraj.toUpper() == QStringLiteral("POLSKA");
  if (pPole == PITBR_NazwaPelnaJednostkiNaukowej) {
    // A unit with neither name nor address is simply unused and gets no message. The name is
    // missed only once some part of the address is there.
    if (pPole->Empty() && !adresPusty) pPole->AddErr(errLow, Msg("Nie podano nazwy pełnej."));
    return;
  }
  // A wholly empty address is reported once, on the country box, and only if the unit has a name.
  // The return keeps the table below from adding a second message to the same box.
  if (pPole == a->PITBR_Kraj && adresPusty) {
    if (!PITBR_NazwaPelnaJednostkiNaukowej->Empty()) {
      pPole->AddErr(errLow, Msg("Nie podano adresu siedziby jednostki naukowej."));
    }
    return;
  }
  // Past this point at least one address box is filled, so the rest of the address is expected
  // too.
  if (adresPusty) return;
  struct Brak {
    TPFTekst* Pole;
    bool Warunek;
    const char* Tekst;
  } const braki[] = {
      {a->PITBR_Kraj, true, "Nie podano kraju."},
      {a->PITBR_Wojewodztwo, polska, "Nie podano województwa."},
      {a->PITBR_Powiat, polska, "Nie podano powiatu."},
      {a->PITBR_Gmina, polska, "Nie podano gminy."},
      {a->PITBR_NrDomu, true, "Nie podano numeru domu."},
      {a->PITBR_Miejscowosc, true, "Nie podano miejscowości."},
      {a->PITBR_KodPocztowy, true, "Nie podano kodu pocztowego."},
      {a->PITBR_Poczta, kraj.toLower().contains(QStringLiteral("polska")), "Nie podano poczty."},
  };
  // The street and the flat number are absent from the table, so leaving them empty is accepted.
  // The post office row uses a wider country test than the others: the text just has to contain
  // "polska".
  for (const Brak& b : braki) {
    if (pPole == b.Pole && b.Warunek && pPole->Empty()) pPole->AddErr(errLow, Msg(b.Tekst));
  }
  // The format is checked for Polish addresses alone, since foreign codes follow other patterns.
  // An empty code has already been handled by the table.
  if (pPole == a->PITBR_KodPocztowy && !pPole->Empty() && polska && !CheckKodPocztowyFormat(pPole->GetValue())) {
    pPole->AddErr(errMid, Msg("Wpisano niepoprawny kod pocztowy."));
  }
}

// --- the identification -------------------------------------------------------------------------

bool TPITBR_DaneIdentyfikacyjneOsobyFizycznej::WPierwszymZalaczniku() const {
  const auto* br = GetContextClass<TPITBR>();
  // A block that stands outside an annex counts as first, so its data are synchronized and checked
  // as usual.
  return !br || br->CzyJestToPierwszyZalacznik();
}

void TPITBR_DaneIdentyfikacyjneOsobyFizycznej::DoCalculate() {
  TCustomDaneIdentyfikacyjneOsobyFizycznej::DoCalculate();
  // With calculation switched off, the strike-outs, the default birth date and the synchronization
  // flags all stay as they were.
  if (!GlobalSettings()->Calculation()) return;
  NrIdent->SetDefaultSkreslenia();
  SetDefaultDataUrodzenia();
  // SetSynchronization writes the flag only when it changes.
  const bool pierwszy = WPierwszymZalaczniku();
  // These three are the fields that NaLiscieDlaPierwszego names for the first annex. The flag is
  // set on each calculation, so when the first annex is removed, the one that takes its place
  // switches its synchronization on. The casts give the differently typed members one common type
  // for the list.
  for (TFormNode* p : {static_cast<TFormNode*>(Nazwisko), static_cast<TFormNode*>(PierwszeImie),
                       static_cast<TFormNode*>(DataUrodzenia)}) {
    p->SetSynchronization(pierwszy);
  }
}

void TPITBR_DaneIdentyfikacyjneOsobyFizycznej::DoCheck() {
  TCustomDaneIdentyfikacyjneOsobyFizycznej::DoCheck();
  // The identifier has to be right on each annex, so it is checked before the early return;
  // surname, first name and birth date are checked on the first annex alone.
  NrIdent->CheckNumerIdentyfikacyjny();
  if (!WPierwszymZalaczniku()) return;
  CheckNazwisko();
  CheckPierwszeImie();
  CheckDataUrodzenia();
}

// --- the annex ---------------------------------------------------------------------------------------

bool TPITBR::CzyJestToPierwszyZalacznik() const {
  // Read with the list's bookkeeping: removing the first annex recomputes
  // the next one as the first.
  auto* lista = NodeCast<TFormulDataList>(Parent());
  // An annex whose parent is not a list is not "first" here, although PierwszyZalacznik returns
  // that same annex as its own first one.
  return lista && lista->ItemIndex(this) == 0;
}

TPITBR* TPITBR::PierwszyZalacznik() const {
  auto* lista = NodeCast<TFormulDataList>(Parent());
  // Without a list, or with an empty one, the annex stands in for the first, so callers can still
  // read its boxes. The cast is needed because a const method hands out a modifiable annex.
  if (!lista || lista->GetCountWithoutCalcInvok() == 0) return const_cast<TPITBR*>(this);
  return NodeCast<TPITBR>(lista->GetItem(0));
}

bool TPITBR::NaLiscieDlaPierwszego(const TFormNode* pPole) const {
  // Every box of the annex's own level but the research units, with the
  // questions and the choice items below them.
  const TFormNode* p = pPole;
  while (p && p->Parent() != this) p = p->Parent();
  // The climb ended without meeting this annex, so the box does not belong to it.
  if (!p) return false;
  // Research units may continue on further annexes, so they are kept off the list and stay allowed
  // there. A fourth unit would have to be named here as well.
  if (p == PITBR_DaneJednostkiNaukowej_1 || p == PITBR_DaneJednostkiNaukowej_2 || p == PITBR_DaneJednostkiNaukowej_3) {
    return false;
  }
  if (p == PITBR_DaneIdentyfikacyjne) {
    // Surname, first name and date of birth; the identifier is on every annex.
    const QString n = pPole->MemberName();
    return n == QStringLiteral("Nazwisko") || n == QStringLiteral("PierwszeImie") ||
           n == QStringLiteral("DataUrodzenia");
  }
  return true;
}

bool TPITBR::CzyWykonywacObliczeniaIKomunikaty(const TFormNode* pPole) const {
  const bool naLiscie = NaLiscieDlaPierwszego(pPole);
  // The list splits the boxes in two: the first annex handles those on it, later annexes those off
  // it. The year's total, for example, is on the list, so it is computed on annex one and skipped
  // on annex two.
  return CzyJestToPierwszyZalacznik() ? naLiscie : !naLiscie;
}

// Computes one box per call, chosen by pointer; a box with no branch here keeps what its base
// calculation gave. The formulas read the current values of other boxes, along the chain: costs,
// limits, deductions, year's total, total with earlier years, cut to income.
void TPITBR::Oblicz(TFormNode* pPole) {
  if (pPole == PITBR_KosztKwalifikDotyczNaleznSkladekArt26eUst2Pkt1Limit50Proc) {
    UstawKwote(PITBR_KosztKwalifikDotyczNaleznSkladekArt26eUst2Pkt1Limit50Proc,
               Procent(Kwota(PITBR_KosztKwalifikDotyczNaleznSkladekArt26eUst2Pkt1), 50));
  } else if (pPole == PITBR_KosztKwalifikDotyczUzyskIUtrzymPatentuPrawaArt26eUst2Pkt5Limit50Proc) {
    UstawKwote(PITBR_KosztKwalifikDotyczUzyskIUtrzymPatentuPrawaArt26eUst2Pkt5Limit50Proc,
               Procent(Kwota(PITBR_KosztKwalifikDotyczUzyskIUtrzymPatentuPrawaArt26eUst2Pkt5), 50));
  } else if (pPole == PITBR_RazemKosztKwalifikArt26eUst2Pkt2Pkt3Pkt4Ust3) {
    // Only the costs that share one limit are summed here. Costs under ust. 2 pkt 1 and pkt 5 stay
    // out because they have their own limits and their own deductions, in ObliczA and ObliczC.
    UstawKwote(PITBR_RazemKosztKwalifikArt26eUst2Pkt2Pkt3Pkt4Ust3,
               Suma({Kwota(PITBR_KosztKwalifikNabycMaterialowSurowcowArt26eUst2Pkt2),
                     Kwota(PITBR_KosztKwalifikEkspertyzOpiniiUslugDoradczychArt26eUst2Pkt3),
                     Kwota(PITBR_KosztKwalifikOdplatnKorzystZAparaturNaukBadawArt26eUst2Pkt4),
                     Kwota(PITBR_KosztKwalifikOdpisowAmortyzArt26eUst3)}));
  } else if (pPole == PITBR_RazemKosztKwalifikArt26eUst2Pkt2Pkt3Pkt4Ust3Limit50Proc) {
    // Both limits of the same sum are kept, whatever the size of the business. For costs of 10 000
    // this box gets 5 000 and the next one 3 000; ObliczB then chooses between them.
    UstawKwote(PITBR_RazemKosztKwalifikArt26eUst2Pkt2Pkt3Pkt4Ust3Limit50Proc,
               Procent(Kwota(PITBR_RazemKosztKwalifikArt26eUst2Pkt2Pkt3Pkt4Ust3), 50));
  } else if (pPole == PITBR_RazemKosztKwalifikArt26eUst2Pkt2Pkt3Pkt4Ust3Limit30Proc) {
    UstawKwote(PITBR_RazemKosztKwalifikArt26eUst2Pkt2Pkt3Pkt4Ust3Limit30Proc,
               Procent(Kwota(PITBR_RazemKosztKwalifikArt26eUst2Pkt2Pkt3Pkt4Ust3), 30));
  } else if (pPole == PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1IPkt2Lita) {
    ObliczA();
  } else if (pPole == PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1IPkt2Litb) {
    ObliczB();
  } else if (pPole == PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1) {
    ObliczC();
  } else if (pPole == PITBR_LacznaKwOdliczZaRokPodatk) {
    // Adds the three deductions set by ObliczA, ObliczC and ObliczB. The refund formula below
    // starts from this total, which leaves out amounts from earlier years.
    UstawKwote(PITBR_LacznaKwOdliczZaRokPodatk, Suma({Kwota(PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1IPkt2Lita),
                                                     Kwota(PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1),
                                                     Kwota(PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1IPkt2Litb)}));
  } else if (pPole == PITBR_KwKosztKwalifikPodlegOdlicz) {
    UstawKwote(PITBR_KwKosztKwalifikPodlegOdlicz, Suma(Kwota(PITBR_LacznaKwOdliczZaRokPodatk),
                                                       Kwota(PITBR_KwKosztKwalifikPozostDoOdliczZPoprzednLatArt26eUst8)));
  } else if (pPole == PITBR_KwDochZZalaczPITB) {
    TFormulDataList* lista = ListaPITB(this);
    if (lista && lista->GetCountWithoutCalcInvok() > 0) {
      // The income is taken from the first PIT/B in this person's list, at its box for the total.
      UstawKwote(PITBR_KwDochZZalaczPITB, Kwota(NodeCast<TPFKwotowe>(lista->GetItem(0)->FindMember(
                                             QStringLiteral("PITB_LaczneKwoty.PITB_LacznyDochod")))));
    } else {
      // ShortLock holds back only the clearing of the old amount; the message about the missing
      // PIT/B is added either way.
      if (!PITBR_KwDochZZalaczPITB->ShortLock()) UstawKwote(PITBR_KwDochZZalaczPITB, std::nullopt);
      PITBR_KwDochZZalaczPITB->AddErr(
          errHigh, Msg("Nie załączono załącznika(-ów) PIT/B - proszę załączyć PIT/B i wypełnić na nim odpowiednie "
                       "pozycje."));
    }
  } else if (pPole == PITBR_KwKosztKwalifikPodlegOdliczOgraniczDoKwDochDG) {
    // Takes the smaller of the two amounts: with 8 000 to deduct and an income of 5 000 the result
    // is 5 000, with an income of 9 000 it is 8 000.
    UstawKwote(PITBR_KwKosztKwalifikPodlegOdliczOgraniczDoKwDochDG,
               Wiecej(PITBR_KwKosztKwalifikPodlegOdlicz, PITBR_KwDochZZalaczPITB) ? Kwota(PITBR_KwDochZZalaczPITB)
                                                                                 : Kwota(PITBR_KwKosztKwalifikPodlegOdlicz));
  } else if (pPole == PITBR_PIT36ProcNieodlNaPodstArt26eUst1 || pPole == PITBR_PIT36LProcNieodlNaPodstArt26eUst1) {
    // The two boxes share one formula and differ in owner and rate. The comparison above has
    // already proved that pPole is one of them, which makes the static cast below valid.
    const bool pit36 = pPole == PITBR_PIT36ProcNieodlNaPodstArt26eUst1;
    const pitbr::Wlasciciel w = pitbr::WlascicielZalacznika(this);
    auto* cel = static_cast<TPFKwotowe*>(pPole);
    // The box meant for the other kind of return is left as it is, not zeroed. ObliczZwrot reads
    // the one that fits the owner.
    if (w != (pit36 ? pitbr::Wlasciciel::PIT36 : pitbr::Wlasciciel::PIT36L)) return;
    // The same rates appear as the texts "18" and "19" in UstawPodpisyPytan, where the formula is
    // shown to the user; both places have to change together.
    const long double r = pit36 ? 0.18L : 0.19L;
    const KwotaPola l = Kwota(PITBR_LacznaKwOdliczZaRokPodatk);
    const KwotaPola p = Kwota(PITBR_KwKosztKwalifikPozostDoOdliczZPoprzednLatArt26eUst8);
    const Currency o = Wartosc(Kwota(OdliczenieWlasciciela(this)));
    long double podstawa;
    // The base is the part of this year's total (l) that the return did not use. With nothing left
    // from earlier years (p), the whole deduction (o) counts against this year: l = 10 000 and o =
    // 4 000 leave 6 000, which at 18% gives 1 080.
    if (!p) {
      podstawa = (Wartosc(l) - o).ToExtended();
    } else if (o >= *p) {
      // Earlier years are used up first, so just the part of o above p reduces this year's total.
      // With l = 10 000, p = 3 000 and o = 8 000, this year accounts for 5 000, the base is 5 000
      // and 18% of it is 900.
      podstawa = (Wartosc(l) - (o - *p)).ToExtended();
    } else {
      // The deduction did not even cover the earlier years, so this year's total is wholly unused:
      // with o = 2 000 and p = 3 000 the base stays at 10 000.
      podstawa = Rzeczywista(l);
    }
    const Currency wynik = Zaokraglij(r * podstawa);
    // A deduction larger than the year's total would make the result negative; it is written as
    // zero instead, so the refund cannot fall below 0,00.
    UstawKwote(cel, wynik > Currency() ? wynik : Currency());
  } else if (pPole == PITBR_KwDoZwrotu) {
    ObliczZwrot();
  }
}

// Fills or opens the deduction for ust. 2 pkt 1 costs. This limit is 50% for all taxpayers, so the
// business-size question plays no part here, unlike in ObliczB and ObliczC.
void TPITBR::ObliczA() {
  TPFKwotowe* b7 = PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1IPkt2Lita;
  TPFKwotowe* b5 = PITBR_KosztKwalifikDotyczNaleznSkladekArt26eUst2Pkt1;
  TPFKwotowe* b6 = PITBR_KosztKwalifikDotyczNaleznSkladekArt26eUst2Pkt1Limit50Proc;
  // With no cost entered the deduction box is neither computed nor opened, but the limit check at
  // the end still runs on whatever it holds.
  if (Kwota(b5)) {
    if (Tak(PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1IPkt2Lita->Pytanie)) {
      Wylicz(b7, Kwota(b6));
      if (CheckAllErrors()) {
        // The message texts go through a formatter, hence the doubled percent sign. Arguments fill
        // %s and %m in the order given, so text and list have to be changed together.
        b7->AddErr(errInfo, Msg("Program obliczył maksymalną kwotę (50%% kwoty z poz. %s)."), {b5->NumerPola()});
      }
    } else {
      if (b7->Empty() && CheckAllErrors()) {
        b7->AddErr(errLow,
                   Msg("Nie podano kwoty podlegającej odliczeniu na podstawie art. 26e ust. 7 pkt 1 i pkt 2 lit. a "
                       "ustawy pomimo wypełnienia poz. %s. Jeśli kwota nie podlega odliczeniu, wpisz 0,00."),
                   {b5->NumerPola()});
      }
      OtworzDlaUzytkownika(b7);
    }
  }
  // Placed outside the branches so that typed amounts are held to the limit as well. With costs of
  // 2 000 the limit is 1 000: typing 1 000 passes and 1 200 gives the error.
  if (Wiecej(b7, b6)) {
    b7->AddErr(errHigh, Msg("Kwota odliczenia nie może przekroczyć 50%% kwoty z poz. %s (tj. kwoty %m)."),
               {b5->NumerPola(), Wartosc(Kwota(b6))});
  }
}

// Fills or opens the deduction for the summed costs. The business-size answer picks the limit:
// costs of 20 000 allow 10 000 after "yes" and 6 000 after "no" or no answer.
void TPITBR::ObliczB() {
  TPFKwotowe* b17 = PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1IPkt2Litb;
  TPFKwotowe* b14 = PITBR_RazemKosztKwalifikArt26eUst2Pkt2Pkt3Pkt4Ust3;
  TPFKwotowe* b15 = PITBR_RazemKosztKwalifikArt26eUst2Pkt2Pkt3Pkt4Ust3Limit50Proc;
  TPFKwotowe* b16 = PITBR_RazemKosztKwalifikArt26eUst2Pkt2Pkt3Pkt4Ust3Limit30Proc;
  TPoleLogiczneTakNie* b4 = PITBR_PodatnikMikroprzedsiebiorMalySredni;
  const QString n14 = b14->NumerPola();
  if (Kwota(b14)) {
    if (!Tak(PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1IPkt2Litb->Pytanie)) {
      // Opening comes before the test for emptiness, so an amount the program had computed is
      // cleared first and the user is asked for one on the same pass.
      OtworzDlaUzytkownika(b17);
      if (b17->Empty()) {
        if (CheckAllErrors()) {
          b17->AddErr(errLow,
                      Msg("Nie podano kwoty podlegającej odliczeniu na podstawie art. 26e ust. 7 pkt 1 i pkt 2 lit. b "
                          "ustawy pomimo wypełnienia poz. %s. Jeśli kwota nie podlega odliczeniu, wpisz 0,00."),
                      {n14});
        }
        // The box is empty, so there is no amount to compare with a limit.
        return;
      }
    } else if (Tak(b4)) {
      Wylicz(b17, Kwota(b15));
      if (CheckAllErrors()) b17->AddErr(errInfo, Msg("Program obliczył maksymalną kwotę (50%% kwoty z poz. %s)."), {n14});
    } else {
      // "No" and "not answered" lead to the same lower limit. Just the wording differs: for a
      // missing answer the message also names the box that still has to be ticked.
      Wylicz(b17, Kwota(b16));
      if (CheckAllErrors()) {
        if (Nie(b4)) {
          b17->AddErr(errInfo, Msg("Program obliczył maksymalną kwotę (30%% kwoty z poz. %s)."), {n14});
        } else {
          b17->AddErr(errInfo,
                      Msg("Program obliczył maksymalną kwotę (30%% kwoty z poz. %s - nie zaznaczono kwadratu w poz. "
                          "%s, więc program przyjął niższy limit)."),
                      {n14, b4->NumerPola()});
        }
      }
    }
  }
  // The limit is chosen by the same answer as the computed amount, so a value written above passes
  // here. What this catches is an amount that was typed or kept from a file.
  if (Tak(b4)) {
    if (Wiecej(b17, b15)) {
      b17->AddErr(errHigh, Msg("Kwota odliczenia nie może przekroczyć 50%% kwoty z poz. %s (tj. kwoty %m)."),
                  {n14, Wartosc(Kwota(b15))});
    }
  } else if (Wiecej(b17, b16)) {
    if (Nie(b4)) {
      b17->AddErr(errHigh, Msg("Kwota odliczenia nie może przekroczyć 30%% kwoty z poz. %s (tj. kwoty %m)."),
                  {n14, Wartosc(Kwota(b16))});
    } else {
      b17->AddErr(errHigh,
                  Msg("Kwota odliczenia nie może przekroczyć 30%% kwoty z poz. %s (tj. kwoty %m) - nie zaznaczono "
                      "kwadratu w poz. %s, więc program przyjął niższy limit."),
                  {n14, Wartosc(Kwota(b16)), b4->NumerPola()});
    }
  }
}

// Fills or opens the deduction for patent costs. It follows ObliczB, but without a "yes" to the
// business-size question the limit is zero: costs of 4 000 allow 2 000 after "yes" and otherwise
// nothing.
void TPITBR::ObliczC() {
  TPFKwotowe* b30 = PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1;
  TPFKwotowe* b11 = PITBR_KosztKwalifikDotyczUzyskIUtrzymPatentuPrawaArt26eUst2Pkt5;
  TPFKwotowe* b12 = PITBR_KosztKwalifikDotyczUzyskIUtrzymPatentuPrawaArt26eUst2Pkt5Limit50Proc;
  TPoleLogiczneTakNie* b4 = PITBR_PodatnikMikroprzedsiebiorMalySredni;
  if (Kwota(b11)) {
    // An unanswered question is treated like "no": the user types the amount.
    if (!Tak(PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1->Pytanie)) {
      OtworzDlaUzytkownika(b30);
      if (CheckAllErrors() && b30->Empty()) {
        b30->AddErr(errLow,
                    Msg("Nie podano kwoty podlegającej odliczeniu na podstawie art. 26e ust. 7 pkt 1 ustawy pomimo "
                        "wypełnienia poz. %s. Jeśli kwota nie podlega odliczeniu, wpisz 0,00."),
                    {b11->NumerPola()});
      }
    } else if (Tak(b4)) {
      Wylicz(b30, Kwota(b12));
      if (CheckAllErrors()) {
        b30->AddErr(errInfo, Msg("Program obliczył maksymalną kwotę (50%% kwoty z poz. %s)."), {b11->NumerPola()});
      }
    } else {
      // An explicit 0,00 is written and not an empty box, so the user sees that the program did
      // compute a result.
      Wylicz(b30, Currency());
      // After a clear "no" the zero needs no explanation; the note is for a taxpayer who has left
      // the question open.
      if (CheckAllErrors() && !Nie(b4)) {
        b30->AddErr(errInfo,
                    Msg("Program obliczył 0,00 zł - nie zaznaczono kwadratu w poz. %s, więc program przyjął niższy "
                        "limit."),
                    {b4->NumerPola()});
      }
    }
  }
  // The upper bound is the 50% box after "yes" and plain zero otherwise, so in the second case any
  // positive amount is an error, even if no patent costs were entered.
  if (Tak(b4)) {
    if (Wiecej(b30, b12)) {
      b30->AddErr(errHigh, Msg("Kwota odliczenia nie może przekroczyć 50%% kwoty z poz. %s (tj. kwoty %m)."),
                  {b11->NumerPola(), Wartosc(Kwota(b12))});
    }
  } else if (Wartosc(Kwota(b30)) > Currency()) {
    if (Nie(b4)) {
      b30->AddErr(errHigh, Msg("Kwota odliczenia nie może przekroczyć 0,00 zł."));
    } else {
      b30->AddErr(errHigh,
                  Msg("Kwota odliczenia nie może przekroczyć 0,00 zł - nie zaznaczono kwadratu w poz. %s, więc program "
                      "przyjął niższy limit."),
                  {b4->NumerPola()});
    }
  }
}

// Fills the refund from the unused-deduction amount of the matching return, or opens the box for
// the user. It then compares the outcome with the refund square on the main form.
void TPITBR::ObliczZwrot() {
  TPFKwotowe* b32 = PITBR_KwDoZwrotu;
  const pitbr::Wlasciciel w = pitbr::WlascicielZalacznika(this);
  if (Tak(PITBR_KwDoZwrotu->Pytanie)) {
    if (w == pitbr::Wlasciciel::PIT36 || w == pitbr::Wlasciciel::PIT36L) {
      // The two amounts are members of different types; the cast gives both arms of the
      // conditional a common pointer type.
      Wylicz(b32, Kwota(w == pitbr::Wlasciciel::PIT36 ? static_cast<TPFKwotowe*>(PITBR_PIT36ProcNieodlNaPodstArt26eUst1)
                                                      : PITBR_PIT36LProcNieodlNaPodstArt26eUst1));
      if (CheckAllErrors()) {
        b32->AddErr(errInfo, Msg("Program obliczył kwotę w poz. %s zgodnie z interpretacją opisaną w pliku pomocy."),
                    {b32->NumerPola()});
      }
    }
  } else {
    OtworzDlaUzytkownika(b32);
  }
  // The square on the return promises a refund, so an annex without an amount contradicts it. A
  // computed 0,00 counts as an amount and gives no warning.
  if (!Kwota(b32) && CheckAllErrors()) {
    TPoleFormularza* flaga = FlagaZwrotu(this);
    if (flaga && Zaznaczone(flaga)) {
      // PoleWlasciciela looks for the square on just two kinds of return, so when the owner is not
      // PIT-36 here, it is PIT-36L.
      b32->AddErr(errLow,
                  w == pitbr::Wlasciciel::PIT36 ? Msg("Nie wypełniono poz. %s a zaznaczono kwadrat w poz. %s na PIT-36.")
                                                : Msg("Nie wypełniono poz. %s a zaznaczono kwadrat w poz. %s na PIT-36L."),
                  {b32->NumerPola(), flaga->NumerPola()});
    }
  }
}

// Adds the messages that need more than one box to decide. On a later annex it just reports boxes
// that belong to the first one; on the first annex it asks for missing answers and looks for
// contradictory ones.
void TPITBR::Sprawdz(TFormNode* pPole) {
  auto* pole = NodeCast<TPoleFormularza>(pPole);
  if (!pole) return;
  if (!CzyJestToPierwszyZalacznik()) {
    // A later annex: every box of the first annex's list that is filled.
    if (!NaLiscieDlaPierwszego(pPole) || pPole == PITBR_DaneIdentyfikacyjne) return;
    if (pole->ZmiennaFormularza()) return;
    // A tick box counts as filled when it is ticked; other boxes count when they are not empty.
    const bool wypelnione = NodeCast<TPFLogiczne>(pPole) ? Zaznaczone(pPole) : !pPole->Empty();
    // Parts of the identifier are exempt, because the identifier is filled on each annex.
    if (wypelnione && pPole->Parent() != PITBR_DaneIdentyfikacyjne->NrIdent) {
      pPole->AddErr(errLow, Msg("W kolejnych załącznikach PIT/BR nie należy wypełniać poz. %s."), {pole->NumerPola()});
    }
    return;
  }
  const bool cae = CheckAllErrors();
  // True when neither answer is ticked. A plain "not yes" would wrongly nag a user who has
  // answered "no".
  auto nieWybrano = [](TPoleLogiczneTakNie* p) { return p->Empty() || (!Tak(p) && !Nie(p)); };
  if (pPole == PITBR_PodatnikMikroprzedsiebiorMalySredni) {
    // This answer is asked for even when no costs are entered, as it sets the limits in both
    // ObliczB and ObliczC.
    if (cae && nieWybrano(PITBR_PodatnikMikroprzedsiebiorMalySredni)) {
      pPole->AddErr(errMid, Msg("Nie określono czy podatnik jest mikroprzedsiębiorcą, małym lub średnim "
                                "przedsiębiorcą w rozumieniu przepisów o swobodzie działalności gospodarczej."));
    }
    return;
  }
  // Pairs each question with the cost box that makes it relevant. An unanswered question is
  // reported only once that cost has an amount, so an unused part of the annex stays quiet.
  struct Pytanie {
    TPITBR_KwotaZPytaniem* Kwota;
    TPFKwotowe* Warunek;
  } const pytania[] = {
      {PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1IPkt2Lita, PITBR_KosztKwalifikDotyczNaleznSkladekArt26eUst2Pkt1},
      {PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1IPkt2Litb, PITBR_RazemKosztKwalifikArt26eUst2Pkt2Pkt3Pkt4Ust3},
      {PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1, PITBR_KosztKwalifikDotyczUzyskIUtrzymPatentuPrawaArt26eUst2Pkt5},
  };
  for (const Pytanie& p : pytania) {
    if (pPole == p.Kwota->Pytanie && cae && Kwota(p.Warunek) && nieWybrano(p.Kwota->Pytanie)) {
      pPole->AddErr(errLow, Msg("Nie dokonano wyboru w poz. %s."), {pole->NumerPola()});
    }
  }
  // The refund question has no cost box to depend on; it has to be answered once the refund square
  // on the main form is ticked.
  if (pPole == PITBR_KwDoZwrotu->Pytanie && cae && nieWybrano(PITBR_KwDoZwrotu->Pytanie)) {
    TPoleFormularza* flaga = FlagaZwrotu(this);
    if (flaga && Zaznaczone(flaga)) {
      pPole->AddErr(errLow,
                    pitbr::WlascicielZalacznika(this) == pitbr::Wlasciciel::PIT36
                        ? Msg("Nie dokonano wyboru w poz. %s a zaznaczono kwadrat w poz. %s na PIT-36.")
                        : Msg("Nie dokonano wyboru w poz. %s a zaznaczono kwadrat w poz. %s na PIT-36L."),
                    {pole->NumerPola(), flaga->NumerPola()});
    }
  }
  if (pPole == PITBR_BadaniaNaukowe && cae && nieWybrano(PITBR_BadaniaNaukowe)) {
    pPole->AddErr(errLow, Msg("Nie określono czy koszty kwalifikowane ponoszone są w ramach badań naukowych."));
  }
  if (pPole == PITBR_PraceRozwojowe && cae && nieWybrano(PITBR_PraceRozwojowe)) {
    pPole->AddErr(errLow, Msg("Nie określono czy koszty kwalifikowane ponoszone są w ramach prac rozwojowych."));
  }
  // The three kinds of research are judged together, and the first of the three boxes carries the
  // message so that it does not appear three times.
  if (pPole == PITBR_RodzBadaniaPodstawowe) {
    const bool rodzaj = PITBR_RodzBadaniaPodstawowe->GetValue() || PITBR_RodzBadaniaStosowane->GetValue() ||
                        PITBR_RodzBadaniaPrzemyslowe->GetValue();
    if (cae && Tak(PITBR_BadaniaNaukowe) && !rodzaj) {
      pPole->AddErr(errLow, Msg("Nie określono rodzaju prowadzonych badań naukowych."));
    }
    // A kind ticked despite the answer "no" is a contradiction, so it is reported whatever
    // CheckAllErrors says. A missing kind, above, is just incomplete data and depends on it.
    if (Nie(PITBR_BadaniaNaukowe) && rodzaj) {
      pPole->AddErr(errMid, Msg("Rodzaj badań naukowych określa się tylko w przypadku ponoszenia kosztów "
                                "kwalifikowanych w ramach badań naukowych - popraw zaznaczenia."));
    }
  }
}

// Names the questions and writes their captions, which quote the numbers of other boxes. It
// therefore has to run after all the annex's boxes exist, at the end of InitializeChilds.
void TPITBR::UstawPodpisyPytan() {
  for (TPITBR_KwotaZPytaniem* k :
       {static_cast<TPITBR_KwotaZPytaniem*>(PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1IPkt2Lita),
        static_cast<TPITBR_KwotaZPytaniem*>(PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1IPkt2Litb),
        static_cast<TPITBR_KwotaZPytaniem*>(PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1),
        static_cast<TPITBR_KwotaZPytaniem*>(PITBR_KwDoZwrotu)}) {
    // The question's name follows from the amount's name: PITBR_KwDoZwrotu gives
    // PITBR_KwDoZwrotu_DodatkDzialan. Renaming an amount box thus renames its question too.
    k->Pytanie->SetMemberName(k->MemberName() + QStringLiteral("_DodatkDzialan"));
  }
  // Numbers are read from the boxes and not written into the texts, so the captions follow the
  // numbering of the form.
  const QString n4 = PITBR_PodatnikMikroprzedsiebiorMalySredni->NumerPola();
  const QString uwaga = QStringLiteral("Uwaga: sprawdź WYŁĄCZENIA wymienione w art. 26e ustawy dotyczące podlegania odliczeniu.");
  PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1IPkt2Lita->Pytanie->SetCaption(
      QStringLiteral("Czy program ma obliczyć maksymalną kwotę (50% kwoty z poz. ") +
      PITBR_KosztKwalifikDotyczNaleznSkladekArt26eUst2Pkt1->NumerPola() + QStringLiteral(")?") + kCRLF + uwaga);
  PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1IPkt2Litb->Pytanie->SetCaption(
      QStringLiteral("Czy program ma obliczyć maksymalną kwotę (50% lub 30% kwoty zpoz. ") +
      PITBR_RazemKosztKwalifikArt26eUst2Pkt2Pkt3Pkt4Ust3->NumerPola() +
      QStringLiteral(" - w zależności od zaznaczonego kwadratu wpoz. ") + n4 + QStringLiteral(")?") + kCRLF + uwaga);
  PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1->Pytanie->SetCaption(
      QStringLiteral("Czy program ma obliczyć maksymalną kwotę (50% kwoty z poz. ") +
      PITBR_KosztKwalifikDotyczUzyskIUtrzymPatentuPrawaArt26eUst2Pkt5->NumerPola() +
      QStringLiteral(" lub 0,00 zł - w zależności od zaznaczonego kwadratu w poz. ") + n4 + QStringLiteral(")?") + kCRLF + uwaga);

  const QString u = PITBR_KwKosztKwalifikPozostDoOdliczZPoprzednLatArt26eUst8->NumerPola();
  const QString z = PITBR_KwDoZwrotu->NumerPola();
  const QString l = PITBR_LacznaKwOdliczZaRokPodatk->NumerPola();
  // Writes out the refund formula for one kind of return, with the deduction box o, the rate and
  // the return's name filled in. Parts a) and b) mirror the three cases in Oblicz; when o equals u
  // both b) formulas agree, since the used part of this year is zero. The last block ends with the
  // question mark.
  auto blok = [&](const QString& pNaglowek, const QString& o, const char* pStawka, const char* pZeznanie,
                  bool pOstatni) -> QString {
    const QString s = QLatin1String(pStawka);
    const QString zez = QLatin1String(pZeznanie);
    return pNaglowek + kCRLF + QStringLiteral("a) jeśli nie wypełniono poz. ") + u + QStringLiteral(" na PIT/BR: poz. ") + z +
           QStringLiteral(" na PIT/BR = ") + s + QStringLiteral("% * (poz. ") + l + QStringLiteral(" z PIT/BR - poz. ") + o + QStringLiteral(" z ") + zez +
           QStringLiteral("),") + kCRLF + QStringLiteral("b) jeśli wypełniono poz. ") + u + QStringLiteral(" na PIT/BR i:") + kCRLF +
           QStringLiteral("- jeśli poz. ") + u + QStringLiteral(" z PIT/BR =< poz. ") + o + QStringLiteral(" z ") + zez + QStringLiteral(": poz. ") + z +
           QStringLiteral(" na PIT/BR = ") + s + QStringLiteral("% * [poz. ") + l + QStringLiteral(" z PIT/BR - (poz. ") + o + QStringLiteral(" z ") + zez +
           QStringLiteral(" - poz. ") + u + QStringLiteral(" z PIT/BR)],") + kCRLF + QStringLiteral("- jeśli poz. ") + u + QStringLiteral(" z PIT/BR > poz. ") + o +
           QStringLiteral(" z ") + zez + QStringLiteral(": poz. ") + z + QStringLiteral(" na PIT/BR = ") + s + QStringLiteral("% * poz. ") + l +
           (pOstatni ? QStringLiteral(" z PIT/BR?") : QString(QStringLiteral(" z PIT/BR,") + kCRLF));
  };
  // The deduction boxes are on the main forms, not on this annex, so their numbers are looked up
  // by path. The taxpayer and the spouse have separate columns on PIT-36, hence separate numbers.
  const QString o1 = ConvertAnalyticToFieldNumber(
      this, QStringLiteral("PIT36.PIT36PIT37.Podatnik.PIT36_OdliczZTytKosztKwalifikWRokuPodatk.Kwota"));
  const QString o2 = ConvertAnalyticToFieldNumber(
      this, QStringLiteral("PIT36.PIT36PIT37.Malzonek.PIT36_OdliczZTytKosztKwalifikWRokuPodatk.Kwota"));
  const QString o3 =
      ConvertAnalyticToFieldNumber(this, QStringLiteral("PIT36L.PIT36L_OdliczZTytKosztKwalifikWRokuPodatk.Kwota"));
  // The caption shows all three variants, whatever return the annex is attached to, and tells the
  // user which years are used up first. A change of the refund formula in Oblicz has to be
  // repeated in this text.
  PITBR_KwDoZwrotu->Pytanie->SetCaption(
      QStringLiteral("Czy program ma obliczyć kwotę do zwrotu wg poniższego wzoru:") + kCRLF +
      blok(QStringLiteral("1) w przypadku PIT/BR podatnika załączonego do PIT-36:"), o1, "18", "PIT-36", false) +
      blok(QStringLiteral("2) w przypadku PIT/BR małżonka załączonego do PIT-36:"), o2, "18", "PIT-36", false) +
      blok(QStringLiteral("3) w przypadku PIT/BR załączonego do PIT-36L:"), o3, "19", "PIT-36L", true) + kCRLF + kCRLF +
      QStringLiteral("Uwaga: sprawdź WSZYSTKIE WARUNKI wymienione w art. 26ea ustawy dotyczące możliwości skorzystania ze zwrotu "
                     "i zastosowania ww. wzoru obliczeń.") +
      kCRLF + kCRLF +
      QStringLiteral("W przypadku gdy podatnik/małżonek chce skorzystać ze zwrotu na podstawie art. 26ea ustawy (wykazywanego w "
                     "poz. ") +
      z + QStringLiteral(" na PIT/BR) i dodatkowo wypełniono jednocześnie na PIT/BR poz. ") + l + QStringLiteral(" i poz. ") + u +
      QStringLiteral(" to program w obliczeniach w pierwszej kolejności uwzględnia kwotę z poprzednich lat wykazaną w poz. ") + u +
      QStringLiteral(" na PIT/BR a dopiero później kwotę z roku podatkowego, za który dokonywane jest rozliczenie wykazaną w poz. ") +
      l + QStringLiteral(" na PIT/BR. Jeśli chcesz zastosować inny sposób obliczeń, zaznacz \"nie\" i oblicz kwotę samodzielnie."));
}

// Creates the boxes that the formulas and checks above reach through member pointers, so those
// pointers are usable only after this has run. The base class goes first, the question captions
// last.
void TPITBR::InitializeChilds() {
  TZalacznikKogoData::InitializeChilds();
  SetCaption(QStringLiteral("PIT/BR"));
  SetVersion(QStringLiteral("2"));
  KOLTAR_MEMBER(PITBR_DaneIdentyfikacyjne, TPITBR_DaneIdentyfikacyjneOsobyFizycznej, this, QString(), true);
  // The identifier is set up after its block has been created, and for this annex it accepts a NIP
  // and not a PESEL.
  PITBR_DaneIdentyfikacyjne->NrIdent->SetCaption(QStringLiteral("Identyfikator podatkowy NIP podatnika"));
  PITBR_DaneIdentyfikacyjne->NrIdent->SetNIPEnabled(true);
  PITBR_DaneIdentyfikacyjne->NrIdent->SetPESELEnabled(false);
  KOLTAR_MEMBER(PITBR_Rok, TPITBR_Rok, this, QStringLiteral("Rok"), true);
  KOLTAR_MEMBER(PITBR_LacznaLiczbaPITBR, TPITBR_LacznaLiczbaPITBR, this,
                QStringLiteral("Łączna liczba składanych załączników PIT/BR"), true);
  KOLTAR_MEMBER(PITBR_PodatnikMikroprzedsiebiorMalySredni, TPITBR_PodatnikMikroprzedsiebiorMalySredni, this,
                QStringLiteral("Podatnik jest mikroprzedsiębiorcą, małym lub średnim przedsiębiorcą w rozumieniu przepisów o "
                               "swobodzie działalności gospodarczej"),
                true);
  KOLTAR_MEMBER(PITBR_KosztKwalifikDotyczNaleznSkladekArt26eUst2Pkt1,
                TPITBR_KosztKwalifikDotyczNaleznSkladekArt26eUst2Pkt1, this,
                QStringLiteral("Koszty kwalifikowane dotyczące należności i składek, o których mowa w art. 26e ust. 2 pkt 1 ustawy"),
                true);
  // Amount boxes created without a caption, like this one, hold intermediate results: the limits,
  // the income from PIT/B and the 18% and 19% amounts. Other formulas read them.
  KOLTAR_MEMBER(PITBR_KosztKwalifikDotyczNaleznSkladekArt26eUst2Pkt1Limit50Proc,
                TPITBR_KosztKwalifikDotyczNaleznSkladekArt26eUst2Pkt1Limit50Proc, this, QString(), true);
  KOLTAR_MEMBER(PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1IPkt2Lita, TPITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1IPkt2Lita,
                this, QStringLiteral("Kwota podlegająca odliczeniu na podstawie art. 26e ust. 7 pkt 1 i pkt 2 lit. a ustawy"), true);
  KOLTAR_MEMBER(PITBR_KosztKwalifikNabycMaterialowSurowcowArt26eUst2Pkt2,
                TPITBR_KosztKwalifikNabycMaterialowSurowcowArt26eUst2Pkt2, this,
                QStringLiteral("Koszty kwalifikowane dotyczące nabycia materiałów i surowców, o których mowa w art. 26e ust. 2 pkt "
                               "2 ustawy"),
                true);
  KOLTAR_MEMBER(PITBR_KosztKwalifikEkspertyzOpiniiUslugDoradczychArt26eUst2Pkt3,
                TPITBR_KosztKwalifikEkspertyzOpiniiUslugDoradczychArt26eUst2Pkt3, this,
                QStringLiteral("Koszty kwalifikowane dotyczące m.in. ekspertyz, opinii, usług doradczych, o których mowa w art. "
                               "26e ust. 2 pkt 3 ustawy"),
                true);
  KOLTAR_MEMBER(PITBR_KosztKwalifikOdplatnKorzystZAparaturNaukBadawArt26eUst2Pkt4,
                TPITBR_KosztKwalifikOdplatnKorzystZAparaturNaukBadawArt26eUst2Pkt4, this,
                QStringLiteral("Koszty kwalifikowane dotyczące odpłatnego korzystania z aparatury naukowo-badawczej, o których "
                               "mowa w art. 26e ust. 2 pkt 4 ustawy"),
                true);
  KOLTAR_MEMBER(PITBR_KosztKwalifikDotyczUzyskIUtrzymPatentuPrawaArt26eUst2Pkt5,
                TPITBR_KosztKwalifikDotyczUzyskIUtrzymPatentuPrawaArt26eUst2Pkt5, this,
                QStringLiteral("Koszty kwalifikowane dotyczące uzyskania i utrzymania patentu, prawa ochronnego na wzór użytkowy, "
                               "prawa z rejestracji wzoru przemysłowego, o których mowa w art. 26e ust. 2 pkt 5 ustawy"),
                true);
  KOLTAR_MEMBER(PITBR_KosztKwalifikDotyczUzyskIUtrzymPatentuPrawaArt26eUst2Pkt5Limit50Proc,
                TPITBR_KosztKwalifikDotyczUzyskIUtrzymPatentuPrawaArt26eUst2Pkt5Limit50Proc, this, QString(), true);
  KOLTAR_MEMBER(PITBR_KosztKwalifikOdpisowAmortyzArt26eUst3, TPITBR_KosztKwalifikOdpisowAmortyzArt26eUst3, this,
                QStringLiteral("Koszty kwalifikowane dotyczące odpisów amortyzacyjnych, o których mowa w art. 26e ust. 3 ustawy"),
                true);
  KOLTAR_MEMBER(PITBR_RazemKosztKwalifikArt26eUst2Pkt2Pkt3Pkt4Ust3, TPITBR_RazemKosztKwalifikArt26eUst2Pkt2Pkt3Pkt4Ust3,
                this, QStringLiteral("Razem koszty kwalifikowane, o których mowa w art. 26e ust. 2 pkt 2–4 i ust. 3 ustawy"), true);
  KOLTAR_MEMBER(PITBR_RazemKosztKwalifikArt26eUst2Pkt2Pkt3Pkt4Ust3Limit50Proc,
                TPITBR_RazemKosztKwalifikArt26eUst2Pkt2Pkt3Pkt4Ust3Limit50Proc, this, QString(), true);
  KOLTAR_MEMBER(PITBR_RazemKosztKwalifikArt26eUst2Pkt2Pkt3Pkt4Ust3Limit30Proc,
                TPITBR_RazemKosztKwalifikArt26eUst2Pkt2Pkt3Pkt4Ust3Limit30Proc, this, QString(), true);
  KOLTAR_MEMBER(PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1IPkt2Litb, TPITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1IPkt2Litb,
                this, QStringLiteral("Kwota podlegająca odliczeniu na podstawie art. 26e ust. 7 pkt 1 i pkt 2 lit. b ustawy"), true);
  KOLTAR_MEMBER(PITBR_KwKosztKwalifikPozostDoOdliczZPoprzednLatArt26eUst8,
                TPITBR_KwKosztKwalifikPozostDoOdliczZPoprzednLatArt26eUst8, this,
                QStringLiteral("Kwota kosztów kwalifikowanych pozostała do odliczenia z poprzednich lat, na podstawie art. 26e ust. "
                               "8 ustawy"),
                true);
  KOLTAR_MEMBER(PITBR_KwKosztKwalifikPodlegOdlicz, TPITBR_KwKosztKwalifikPodlegOdlicz, this,
                QStringLiteral("Kwota kosztów kwalifikowanych podlegająca odliczeniu"), true);
  KOLTAR_MEMBER(PITBR_KwDochZZalaczPITB, TPITBR_KwDochZZalaczPITB, this, QString(), true);
  KOLTAR_MEMBER(PITBR_KwKosztKwalifikPodlegOdliczOgraniczDoKwDochDG, TPITBR_KwKosztKwalifikPodlegOdliczOgraniczDoKwDochDG,
                this,
                QStringLiteral("Kwota kosztów kwalifikowanych podlegająca odliczeniu, ograniczona do wysokości kwoty dochodu z "
                               "działalności gospodarczej"),
                true);
  KOLTAR_MEMBER(PITBR_BadaniaNaukowe, TPITBR_BadaniaNaukowe, this, QStringLiteral("Badania naukowe"), true);
  KOLTAR_MEMBER(PITBR_PraceRozwojowe, TPITBR_PraceRozwojowe, this, QStringLiteral("Prace rozwojowe"), true);
  KOLTAR_MEMBER(PITBR_RodzBadaniaPodstawowe, TPITBR_RodzBadaniaPodstawowe, this,
                QStringLiteral("Rodzaj badań naukowych badania podstawowe"), true);
  KOLTAR_MEMBER(PITBR_RodzBadaniaStosowane, TPITBR_RodzBadaniaStosowane, this,
                QStringLiteral("Rodzaj badań naukowych badania stosowane"), true);
  KOLTAR_MEMBER(PITBR_RodzBadaniaPrzemyslowe, TPITBR_RodzBadaniaPrzemyslowe, this,
                QStringLiteral("Rodzaj badań naukowych badania przemysłowe"), true);
  const QString jednostka = QStringLiteral("Dane jednostki naukowej");
  // The three blocks are alike and are checked separately, each by its own Sprawdz, so leaving the
  // second or third one empty causes no message.
  KOLTAR_MEMBER(PITBR_DaneJednostkiNaukowej_1, TPITBR_DaneJednostkiNaukowej, this, jednostka, true);
  KOLTAR_MEMBER(PITBR_DaneJednostkiNaukowej_2, TPITBR_DaneJednostkiNaukowej, this, jednostka, true);
  KOLTAR_MEMBER(PITBR_DaneJednostkiNaukowej_3, TPITBR_DaneJednostkiNaukowej, this, jednostka, true);
  KOLTAR_MEMBER(PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1, TPITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1, this,
                QStringLiteral("Kwota podlegająca odliczeniu na podstawie art. 26e ust. 7 pkt 1 ustawy"), true);
  KOLTAR_MEMBER(PITBR_LacznaKwOdliczZaRokPodatk, TPITBR_LacznaKwOdliczZaRokPodatk, this,
                QStringLiteral("Łączna kwota odliczenia za rok podatkowy"), true);
  KOLTAR_MEMBER(PITBR_KwDoZwrotu, TPITBR_KwDoZwrotu, this, QStringLiteral("Kwota do zwrotu"), true);
  // Both amounts are created because the owner may differ from annex to annex and, for PITSkala,
  // depends on a mark on the form. Oblicz fills just the one that fits.
  KOLTAR_MEMBER(PITBR_PIT36ProcNieodlNaPodstArt26eUst1, TPITBR_PIT36ProcNieodlNaPodstArt26eUst1, this, QString(), true);
  KOLTAR_MEMBER(PITBR_PIT36LProcNieodlNaPodstArt26eUst1, TPITBR_PIT36LProcNieodlNaPodstArt26eUst1, this, QString(),
                true);
  UstawPodpisyPytan();
}

void RejestrujPITBR(TZestawFormularzy* pZestaw) {
  // Makes the annex class known to the set of forms; with a null set nothing is registered.
  if (pZestaw) pZestaw->RegisterFormularzClass(ZalacznikClass<TPITBR>());
}
