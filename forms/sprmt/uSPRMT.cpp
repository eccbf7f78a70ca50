/*
 * Builds the SPR/MT annex as a tree of fields and lets each field report its own missing or
 * contradictory entries. InitializeChilds creates the children and sets a default period; the
 * DoCheck overrides then read those children without a null test, so the tree must be complete
 * before a check pass. Each override runs its base check first and then adds its messages. A rule
 * that spans several fields reaches the others through the enclosing report or through the parent
 * section. Messages about missing entries are errLow and need CheckAllErrors(); the remaining ones
 * are errMid, and some of those are raised without it.
 */
#include "forms/sprmt/uSPRMT.h"

#include "engine/CheckCRC.h"
#include "engine/TFormularz.h"
#include "engine/TPFLogiczne.h"
#include "platform/DayNumber.h"
#include "taxyear/Tq2017_KlasyFormularzy.h"
#include "taxyear/Tq2017_Limity.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"

#include <cmath>

using Tq2017::Opcja;

namespace {

// Decodes the literal as UTF-8 because the messages contain Polish letters; the second part of the
// message stays empty.
TUserMsg Msg(const char* pDef) { return TUserMsg{QString::fromUtf8(pDef), QString()}; }

// Looks up the report around a field, however the field is nested; callers test the result for
// null before they reach for sibling fields.
TSPRMT* Sprawozdanie(const TFormNode* pNode) { return pNode->GetContextClass<TSPRMT>(); }

// Either sign of emptiness is enough, so a field that is not Empty() but holds a zero-length text
// still counts as missing.
bool Pusty(TPFTekst* pPole) { return pPole->Empty() || pPole->GetValue().isEmpty(); }

// The all-errors message on an empty field.
void SprawdzPuste(TPoleFormularza* pPole, bool pPuste, const char* pBrak) {
  // The caller decides what counts as empty, so the same helper serves dates, texts, the choice of
  // agreement and conditions over two fields.
  if (pPole->CheckAllErrors() && pPuste) pPole->AddErr(errLow, Msg(pBrak));
}

// The day of a date field; nothing when it is empty.
std::optional<double> Dzien(TPFData* pData) {
  // An empty date must not take part in comparisons, so callers get no value instead of a number
  // that would look like a real day.
  if (pData->Empty()) return std::nullopt;
  // Drops the fraction of the day number, so two values within one day compare as equal: 43000.75
  // and 43000.0 both give 43000.
  return std::floor(pData->GetValue());
}

// Shared by the report period and the decision period; in both, the "Do" field raises it, so a
// reversed pair is reported once.
const char* kDoPrzedOd = "Data \"Do\" jest wcześniejsza od daty \"Od\" - popraw wprowadzone dane.";

// The report belongs to a return for the tax year: PIT-28, PIT-36L or the
// scale return as PIT-36.
bool ZeznanieZaRokPodatkowy(const TFormNode* pNode) {
  // Without a main form the answer is false, which silences the tax-year message but leaves the
  // order check of the dates working.
  const TFormularz* form = pNode->FindContextMainForm();
  if (!form) return false;
  const QString klasa = form->ClassName();
  if (klasa == Tq2017::Klasa::PIT28 || klasa == Tq2017::Klasa::PIT36L) return true;
  // The class name alone does not settle it for the scale return: the form must also have its
  // PIT-36 option ticked, otherwise the tax-year rule is not applied.
  return klasa == Tq2017::Klasa::PITSkala && Zaznaczone(form, QStringLiteral("PITSkala_CzymJestem.JestemPIT36"));
}

}  // namespace

// --- the period and the decision ------------------------------------------------------------

void TSPRMT_DataOd::DoCheck() {
  TPFData::DoCheck();
  SprawdzPuste(this, Empty(), "Nie podano daty \"Od\".");
}

// Carries the rules for the pair of dates as well as its own missing-entry message. They run in
// order: missing "Do", missing "Od", reversed dates, then the tax year, and at most one message is
// added.
void TSPRMT_DataDo::DoCheck() {
  TPFData::DoCheck();
  TSPRMT* spr = Sprawozdanie(this);
  if (!CheckAllErrors() || !spr) return;
  const std::optional<double> od = Dzien(spr->SPRMT_DataOd);
  const std::optional<double> do_ = Dzien(this);
  if (!do_) {
    AddErr(errLow, Msg("Nie podano daty \"Do\"."));
    return;
  }
  // An empty "Od" is reported by its own field; here it only means there is nothing to compare.
  if (!od) return;
  // Equal days pass, so a one-day period is valid. Since the next branch is reached only with "Od"
  // not after "Do", its two year tests together mean that the period misses the tax year entirely.
  // For a tax year of 2017, 2016-07-01 to 2017-03-31 passes, while 2015-01-01 to 2016-12-31 is
  // reported.
  if (*od > *do_) {
    AddErr(errMid, Msg(kDoPrzedOd));
  } else if ((DayNumberToDate(*od).year() > RokPodatkowy || DayNumberToDate(*do_).year() < RokPodatkowy) &&
             ZeznanieZaRokPodatkowy(this)) {
    AddErr(errMid, Msg("Podane daty \"Od\" - \"Do\" nie zawierają roku podatkowego, za który składane jest zeznanie."));
  }
}

void TSPRMT_DataDecyzji::DoCheck() {
  TPFData::DoCheck();
  SprawdzPuste(this, Empty(), "Nie podano daty decyzji.");
}

void TSPRMT_NumerDecyzji::DoCheck() {
  TPFTekst240::DoCheck();
  SprawdzPuste(this, Pusty(this), "Nie podano numeru decyzji.");
}

void TSPRMT_OkrObowDecyzOd::DoCheck() {
  TPFData::DoCheck();
  SprawdzPuste(this, Empty(), "Nie podano okresu obowiązywania decyzji: \"Od\".");
}

// Same order rule as for the report period, but without the tax-year test: a decision may run over
// years other than the one reported. An empty "Od" suppresses only the comparison.
void TSPRMT_OkrObowDecyzDo::DoCheck() {
  TPFData::DoCheck();
  TSPRMT* spr = Sprawozdanie(this);
  if (!CheckAllErrors() || !spr) return;
  const std::optional<double> od = Dzien(spr->SPRMT_OkrObowDecyzOd);
  const std::optional<double> do_ = Dzien(this);
  if (!do_) {
    AddErr(errLow, Msg("Nie podano okresu obowiązywania decyzji: \"Do\"."));
  } else if (od && *do_ < *od) {
    AddErr(errMid, Msg(kDoPrzedOd));
  }
}

// Creates the three options that DoCheck reads directly; a new kind of agreement has to be added
// in both places, or choosing it would still be reported as no choice.
void TSPRMT_RodzajPorozumienia::InitializeChilds() {
  TPFEnum::InitializeChilds();
  Porozumienie_Jednostronne = Opcja<TPorozumienie_Jednostronne>(this, "Porozumienie_Jednostronne", "jednostronne");
  Porozumienie_Dwustronne = Opcja<TPorozumienie_Dwustronne>(this, "Porozumienie_Dwustronne", "dwustronne");
  Porozumienie_Wielostronne = Opcja<TPorozumienie_Wielostronne>(this, "Porozumienie_Wielostronne", "wielostronne");
}

void TSPRMT_RodzajPorozumienia::DoCheck() {
  TPFEnum::DoCheck();
  // The box counts as filled when at least one option is on; the test looks at the options
  // themselves, not at Empty() of the enum.
  const bool wybrano = Porozumienie_Jednostronne->GetValue() || Porozumienie_Dwustronne->GetValue() ||
                       Porozumienie_Wielostronne->GetValue();
  SprawdzPuste(this, !wybrano, "Nie podano rodzaju porozumienia.");
}

// --- the method and its change ---------------------------------------------------------------

void TSPRMT_PoleWymagane::DoCheck() {
  TPFTekst3500::DoCheck();
  // A subclass switches the message on by returning a text from Brak(); with the inherited nullptr
  // the box stays optional.
  if (const char* brak = Brak()) SprawdzPuste(this, Pusty(this), brak);
}

// This and the three overrides below supply only the wording; the decision whether to show it
// stays in TSPRMT_PoleWymagane::DoCheck.
const char* TSPRMT_PrzyjWDecMetUstalCenTransak::Brak() const {
  return "Nie podano przyjętej w decyzji metody ustalania ceny transakcyjnej.";
}
const char* TSPRMT_WielkSprzedTowIUsługObjetDecyz::Brak() const {
  return "Nie podano wielkości sprzedaży towarów i usług objętych decyzją.";
}
const char* TSPRMT_CenyTransakObjDecyzStosowZPodmPowiaz::Brak() const {
  return "Nie podano ceny transakcyjnej objętej decyzją stosowanej z podmiotami powiązanymi.";
}
const char* TSPRMT_OkresStosowMetUstalCenTransak::Brak() const {
  return "Nie podano okresu stosowania metody ustalania ceny transakcyjnej.";
}

// Applies the all-or-none rule from the side of the empty box. If only the kind of change is
// filled in, the cause and the financial effects each report themselves; if all three are empty,
// none does.
void TSPRMT_PoleZmiany::DoCheck() {
  TPFTekst3500::DoCheck();
  TSPRMT* spr = Sprawozdanie(this);
  if (!CheckAllErrors() || !spr || !Pusty(this)) return;
  // The casts give the three different field classes one common pointer type, which the braced
  // list needs for its element type to be deduced.
  for (TPFTekst* inne : {static_cast<TPFTekst*>(spr->SPRMT_RodzajZmiany), static_cast<TPFTekst*>(spr->SPRMT_PrzyczynaZmiany),
                         static_cast<TPFTekst*>(spr->SPRMT_SkutkiFinansowe)}) {
    if (inne != this && !Pusty(inne)) {
      AddErr(errLow, Msg(Brak()));
      // One filled neighbour is enough; going on would add the same message a second time when
      // both others are filled.
      return;
    }
  }
}

const char* TSPRMT_RodzajZmiany::Brak() const {
  return "Nie podano rodzaju zmiany pomimo podania innych informacji o zmianie.";
}
const char* TSPRMT_PrzyczynaZmiany::Brak() const {
  return "Nie podano przyczyny zmiany pomimo podania innych informacji o zmianie.";
}
const char* TSPRMT_SkutkiFinansowe::Brak() const {
  return "Nie podano skutków finansowych pomimo podania innych informacji o zmianie.";
}

// --- dates and signature of the report -----------------------------------------------------------

void TSPRMT_DataWypelnSprawozd::DoCheck() {
  TPFData::DoCheck();
  TSPRMT* spr = Sprawozdanie(this);
  if (!spr) return;
  // Either date satisfies the rule, the completion date for an electronic filing or the submission
  // date for a paper one. The message sits on this field alone, since the submission date has no
  // check of its own.
  SprawdzPuste(this, Empty() && spr->SPRMT_DataZlozeniaSprawozd->Empty(),
               "Nie podano daty wypełnienia sprawozdania (dot. e-Deklaracji) lub daty złożenia sprawozdania (dot. "
               "wersji papierowej).");
}

// Works the other way round from the other boxes: content is what raises the message, because the
// signature belongs on the printed form. It does not wait for CheckAllErrors().
void TSPRMT_PodpisOsobySkladajacejSprawozd::DoCheck() {
  TPFTekst3500::DoCheck();
  if (!Empty()) {
    AddErr(errMid, Msg("Na formularzu papierowym osoba składająca sprawozdanie powinna złożyć własnoręczny podpis."));
  }
}

// --- the related party's address -------------------------------------------------------------------

namespace sprmt {

// Compares the whole text apart from letter case: "POLSKA" matches, "Poland" does not. Where it is
// false, the fields that depend on it do not ask for Polish administrative units.
bool TPoleAdresu::KrajPolska() {
  auto* podmiot = dynamic_cast<TSPRMT_PodmiotPowiazany*>(Parent());
  return podmiot && podmiot->Kraj->GetValue().compare(QStringLiteral("Polska"), Qt::CaseInsensitive) == 0;
}

// Two switches may apply: the identification-data messages, when the caller asks for them, and
// CheckAllErrors() inside SprawdzPuste. Passing false leaves only the second.
void TPoleAdresu::SprawdzBrak(const char* pBrak, bool pKomunikatyId) {
  if (pKomunikatyId && !GetKomunikatyDanychIdentyfikacyjnychAktywne()) return;
  SprawdzPuste(this, Pusty(this), pBrak);
}

void TKraj::DoCheck() {
  TPoleAdresu::DoCheck();
  SprawdzBrak("Nie podano kraju.", true);
}

void TWojewodztwo::DoCheck() {
  TPoleAdresu::DoCheck();
  // Province, district and commune are required only for a Polish address, and their messages
  // ignore the identification-data switch.
  if (KrajPolska()) SprawdzBrak("Nie podano województwa.", false);
}

void TPowiat::DoCheck() {
  TPoleAdresu::DoCheck();
  if (KrajPolska()) SprawdzBrak("Nie podano powiatu.", false);
}

void TGmina::DoCheck() {
  TPoleAdresu::DoCheck();
  if (KrajPolska()) SprawdzBrak("Nie podano gminy.", false);
}

void TNrDomu::DoCheck() {
  TPoleAdresu::DoCheck();
  SprawdzBrak("Nie podano numeru domu.", true);
}

void TMiejscowosc::DoCheck() {
  TPoleAdresu::DoCheck();
  SprawdzBrak("Nie podano miejscowości.", true);
}

void TKodPocztowy::DoCheck() {
  TPoleAdresu::DoCheck();
  // The format is tested only for Poland, as foreign codes follow other patterns. This test needs
  // a filled field and the one below an empty field, so the two messages never appear together.
  if (CheckAllErrors() && !Pusty(this) && KrajPolska() && !CheckKodPocztowyFormat(GetValue())) {
    AddErr(errMid, Msg("Wpisano niepoprawny kod pocztowy."));
  }
  SprawdzBrak("Nie podano kodu pocztowego.", true);
}

void TPoczta::DoCheck() {
  TPoleAdresu::DoCheck();
  // Needs both conditions: a Polish address and active identification-data messages, unlike the
  // province, district and commune.
  if (KrajPolska()) SprawdzBrak("Nie podano poczty.", true);
}

}  // namespace sprmt

// --- the related party's names and identifiers ------------------------------------------------------

namespace {

// Looks at the direct parent only, so the identifier fields must remain immediate children of the
// section; moved deeper, they would get null and skip their checks against each other.
TSPRMT_PodmiotPowiazany* Podmiot(const TFormNode* pNode) {
  return dynamic_cast<TSPRMT_PodmiotPowiazany*>(pNode->Parent());
}

}  // namespace

void TSPRMT_NazwaNazwiskoPodmPowiaz::DoCheck() {
  TPFTekst3500::DoCheck();
  SprawdzPuste(this, Pusty(this), "Nie podano nazwy pełnej podmiotu powiązanego, którego dotyczy decyzja lub nazwiska.");
}

void TSPRMT_IdPodatkNIPPodmPowiaz::DoCheck() {
  TPFTekst3500::DoCheck();
  TSPRMT_PodmiotPowiazany* p = Podmiot(this);
  if (!p) return;
  // A filled but wrong NIP is reported on every check, without waiting for CheckAllErrors().
  if (!Pusty(this) && !CheckNIP(GetValue())) AddErr(errMid, Msg("Wpisano błędny NIP."));
  // Asks for an identifier only when NIP, foreign number and country code are all empty. With just
  // the code filled in, this stays silent and the foreign number reports itself, so the user gets
  // one precise message.
  if (CheckAllErrors() && Pusty(this) && Pusty(p->SPRMT_NrIdentPodatkPodmZagrPodmPowiaz) &&
      Pusty(p->SPRMT_KodKrajuIdentPodatPodmPowiaz)) {
    AddErr(errLow, Msg("Nie podano danych w poz. %s i/lub %s."),
           {NumerPola(), p->SPRMT_NrIdentPodatkPodmZagrPodmPowiaz->NumerPola()});
  }
}

// Forms a pair with the country code check below: whichever of the two is empty complains when the
// other is filled. Both empty is left to the NIP field, which names this box as the alternative.
void TSPRMT_NrIdentPodatkPodmZagrPodmPowiaz::DoCheck() {
  TPFTekst3500::DoCheck();
  TSPRMT_PodmiotPowiazany* p = Podmiot(this);
  if (CheckAllErrors() && p && Pusty(this) && !Pusty(p->SPRMT_KodKrajuIdentPodatPodmPowiaz)) {
    AddErr(errLow,
           Msg("Nie podano numeru identyfikacji podatkowej podmiotu zagranicznego pomimo podania kodu kraju w poz. %s."),
           {p->SPRMT_KodKrajuIdentPodatPodmPowiaz->NumerPola()});
  }
}

void TSPRMT_KodKrajuIdentPodatPodmPowiaz::DoCheck() {
  TPFTekst3500::DoCheck();
  TSPRMT_PodmiotPowiazany* p = Podmiot(this);
  if (CheckAllErrors() && p && Pusty(this) && !Pusty(p->SPRMT_NrIdentPodatkPodmZagrPodmPowiaz)) {
    AddErr(errLow,
           Msg("Nie podano kodu kraju pomimo podania numeru identyfikacji podatkowej podmiotu zagranicznego w poz. "
               "%s."),
           {p->SPRMT_NrIdentPodatkPodmZagrPodmPowiaz->NumerPola()});
  }
}

void TSPRMT_PodmiotPowiazany::InitializeChilds() {
  TFormNode::InitializeChilds();
  KOLTAR_MEMBER(SPRMT_NazwaNazwiskoPodmPowiaz, TSPRMT_NazwaNazwiskoPodmPowiaz, this,
                QStringLiteral("Nazwa pełna */ Nazwisko **"), true);
  KOLTAR_MEMBER(SPRMT_PierwszeImiePodmPowiaz, TSPRMT_PierwszeImiePodmPowiaz, this,
                QStringLiteral("Pierwsze imię **"), true);
  KOLTAR_MEMBER(SPRMT_IdPodatkNIPPodmPowiaz, TSPRMT_IdPodatkNIPPodmPowiaz, this,
                QStringLiteral("Identyfikator podatkowy NIP"), true);
  KOLTAR_MEMBER(SPRMT_NrIdentPodatkPodmZagrPodmPowiaz, TSPRMT_NrIdentPodatkPodmZagrPodmPowiaz, this,
                QStringLiteral("Numer identyfikacji podatkowej podmiotu zagranicznego"), true);
  // The caption quotes the box number of the foreign identifier, so that field must be created
  // before this one; swapping the two would dereference a null pointer.
  KOLTAR_MEMBER(SPRMT_KodKrajuIdentPodatPodmPowiaz, TSPRMT_KodKrajuIdentPodatPodmPowiaz, this,
                QStringLiteral("Kod kraju, o którym mowa w poz. ") +
                    SPRMT_NrIdentPodatkPodmZagrPodmPowiaz->NumerPola(),
                true);
  KOLTAR_MEMBER(Kraj, sprmt::TKraj, this, QStringLiteral("Kraj"), true);
  KOLTAR_MEMBER(Wojewodztwo, sprmt::TWojewodztwo, this, QStringLiteral("Województwo"), true);
  KOLTAR_MEMBER(Powiat, sprmt::TPowiat, this, QStringLiteral("Powiat"), true);
  KOLTAR_MEMBER(Gmina, sprmt::TGmina, this, QStringLiteral("Gmina"), true);
  KOLTAR_MEMBER(Ulica, sprmt::TUlica, this, QStringLiteral("Ulica"), true);
  KOLTAR_MEMBER(NrDomu, sprmt::TNrDomu, this, QStringLiteral("Nr domu"), true);
  KOLTAR_MEMBER(NrLokalu, sprmt::TNrLokalu, this, QStringLiteral("Nr lokalu"), true);
  KOLTAR_MEMBER(Miejscowosc, sprmt::TMiejscowosc, this, QStringLiteral("Miejscowość"), true);
  KOLTAR_MEMBER(KodPocztowy, sprmt::TKodPocztowy, this, QStringLiteral("Kod pocztowy"), true);
  KOLTAR_MEMBER(Poczta, sprmt::TPoczta, this, QStringLiteral("Poczta"), true);
}

// --- the report ---------------------------------------------------------------------------------------

void TSPRMT::InitializeChilds() {
  TZalacznikKogoData::InitializeChilds();
  SetCaption(QStringLiteral("SPR/MT"));
  SetVersion(QStringLiteral("1"));
  KOLTAR_MEMBER(DaneIdentyfikacyjne, TSPRMT_DaneIdentyfikacyjneOsobyFizycznej, this,
                QStringLiteral("Dane identyfikacyjne"), true);
  // Narrows the general identification block to a NIP: PESEL is switched off, both strike-out
  // fields are disabled, and the caption is changed to match.
  TCustomNumerIdenyfikacyjnyOsobyFizycznej* nr = DaneIdentyfikacyjne->NrIdent;
  nr->SetNIPEnabled(true);
  nr->SetPESELEnabled(false);
  nr->SkreslenieNIP->SetEnabled(false);
  nr->SkresleniePESEL->SetEnabled(false);
  nr->NumerIdentyfikacyjnyOsobyFizycznej->SetCaption(QStringLiteral("Identyfikator podatkowy NIP podatnika"));

  // Common first line of the two captions below, which sets the decision's "Od" and "Do" apart
  // from those of the report period.
  const QString okres = QStringLiteral("Okres obowiązywania decyzji\r\n");
  KOLTAR_MEMBER(SPRMT_DataOd, TSPRMT_DataOd, this, QStringLiteral("Od"), true);
  KOLTAR_MEMBER(SPRMT_DataDo, TSPRMT_DataDo, this, QStringLiteral("Do"), true);
  KOLTAR_MEMBER(SPRMT_DataDecyzji, TSPRMT_DataDecyzji, this, QStringLiteral("Data decyzji"), true);
  KOLTAR_MEMBER(SPRMT_NumerDecyzji, TSPRMT_NumerDecyzji, this, QStringLiteral("Numer decyzji"), true);
  KOLTAR_MEMBER(SPRMT_OkrObowDecyzOd, TSPRMT_OkrObowDecyzOd, this, okres + QStringLiteral("Od"), true);
  KOLTAR_MEMBER(SPRMT_OkrObowDecyzDo, TSPRMT_OkrObowDecyzDo, this, okres + QStringLiteral("Do"), true);
  KOLTAR_MEMBER(SPRMT_RodzajPorozumienia, TSPRMT_RodzajPorozumienia, this, QStringLiteral("Rodzaj porozumienia"), true);
  // The section gets an empty caption; its own fields carry the visible names.
  KOLTAR_MEMBER(SPRMT_PodmiotPowiazany, TSPRMT_PodmiotPowiazany, this, QString(), true);
  KOLTAR_MEMBER(SPRMT_PrzyjWDecMetUstalCenTransak, TSPRMT_PrzyjWDecMetUstalCenTransak, this,
                QStringLiteral("Przyjęta w decyzji metoda ustalania ceny transakcyjnej"), true);
  KOLTAR_MEMBER(SPRMT_WielkSprzedTowIUsługObjetDecyz, TSPRMT_WielkSprzedTowIUsługObjetDecyz, this,
                QStringLiteral("Wielkość sprzedaży towarów i usług objętych decyzją"), true);
  KOLTAR_MEMBER(SPRMT_CenyTransakObjDecyzStosowZPodmPowiaz, TSPRMT_CenyTransakObjDecyzStosowZPodmPowiaz, this,
                QStringLiteral("Ceny transakcyjne objęte decyzją stosowane z podmiotami powiązanymi"), true);
  KOLTAR_MEMBER(SPRMT_OkresStosowMetUstalCenTransak, TSPRMT_OkresStosowMetUstalCenTransak, this,
                QStringLiteral("Okres stosowania metody ustalania ceny transakcyjnej"), true);
  KOLTAR_MEMBER(SPRMT_RodzajZmiany, TSPRMT_RodzajZmiany, this, QStringLiteral("Rodzaj zmiany"), true);
  KOLTAR_MEMBER(SPRMT_PrzyczynaZmiany, TSPRMT_PrzyczynaZmiany, this, QStringLiteral("Przyczyna zmiany"), true);
  KOLTAR_MEMBER(SPRMT_SkutkiFinansowe, TSPRMT_SkutkiFinansowe, this, QStringLiteral("Skutki finansowe"), true);
  KOLTAR_MEMBER(SPRMT_DataWypelnSprawozd, TSPRMT_DataWypelnSprawozd, this,
                QStringLiteral("Data wypełnienia sprawozdania"), true);
  KOLTAR_MEMBER(SPRMT_DataZlozeniaSprawozd, TSPRMT_DataZlozeniaSprawozd, this,
                QStringLiteral("(data złożenia sprawozdania)"), true);
  KOLTAR_MEMBER(SPRMT_PodpisOsobySkladajacejSprawozd, TSPRMT_PodpisOsobySkladajacejSprawozd, this,
                QStringLiteral("(podpis osoby składającej sprawozdanie)"), true);
  // Defaults the period to the whole tax year, which passes both the order and the tax-year check
  // untouched. It has to follow the creation of the two date fields.
  SPRMT_DataOd->SetValue(DateToDayNumber(QDate(RokPodatkowy, 1, 1)));
  SPRMT_DataDo->SetValue(DateToDayNumber(QDate(RokPodatkowy, 12, 31)));
}

// A null set is ignored, so the call then registers nothing and does not fail.
void RejestrujSPRMT(TZestawFormularzy* pZestaw) {
  if (pZestaw) pZestaw->RegisterFormularzClass(ZalacznikClass<TSPRMT>());
}
