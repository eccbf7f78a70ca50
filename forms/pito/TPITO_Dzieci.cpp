// The child blocks of PIT/O and the child relief: the whole year against the
// months, the block in use, the effective birth date and the checks of a
// child's data; the child's number and maxima month by month over every
// annex of the return, the entitled amounts, the number of children, the
// person's maximum, the one-child income condition and the relief deducted
// within the room the other deductions from tax leave.

#include "engine/CheckCRC.h"
#include "forms/pit36/TObliczeniePodatkuMalzonkow.h"
#include "forms/pit36/TOdliczeniaOdDochoduStratMalzonkow.h"
#include "forms/pit36/TPIT36PIT37_RazemDochodyMalzonkow.h"
#include "forms/pit36/TPIT36PIT37_SposOpodatkowania.h"
#include "forms/pit36/TPITSkala_CzymJestem.h"
#include "forms/pit36/TPITSkala_Pomocnicze.h"
#include "forms/pito/TPITO_Pomocnicze.h"
#include "platform/DayNumber.h"
#include "taxyear/TPITGlobalSettings.h"
#include "taxyear/Tq2017_KlasyFormularzy.h"
#include "taxyear/Tq2017_Kwoty.h"
#include "taxyear/Tq2017_Limity.h"

#include <QStringList>

using namespace Tq2017;

namespace UPITO {

using namespace Pomocnicze;

namespace {

// Works from a node at any depth inside a block, unlike the casts below that count on fixed
// levels; the callers test the result for null before using it.
TPITO_DaneIdentyfikacyjneDziecka* Blok(const TFormNode* pNode) {
  return pNode->GetSelfOrContextClass<TPITO_DaneIdentyfikacyjneDziecka>();
}
TPITO_OdliczeniePITOsoby* Czesc(const TFormNode* pNode) { return pNode->GetSelfOrContextClass<TPITO_OdliczeniePITOsoby>(); }

// The fixed places of the child-block nodes: a month field below its grid
// below the person part, the part in the pair of its block, the block a
// child of its annex.
TPITO_OdliczeniePITOsoby* CzescMiesiaca(TFormNode* pPole) {
  // Two levels up and an unchecked static_cast, so this holds only for a field of a month grid. A
  // field hanging directly on the person part, such as the yearly maximum, has to cast its
  // Parent() instead; called here it would yield a wrongly typed pointer.
  return static_cast<TPITO_OdliczeniePITOsoby*>(pPole->Parent()->Parent());
}
TPITO_DaneIdentyfikacyjneDziecka* BlokCzesci(TPITO_OdliczeniePITOsoby* c) {
  // The first Parent() is the pair of person parts, the second the block. Moving a person part to
  // another depth in the tree breaks this cast without any error at run time.
  return static_cast<TPITO_DaneIdentyfikacyjneDziecka*>(c->Parent()->Parent());
}
TPITO* AneksBloku(TPITO_DaneIdentyfikacyjneDziecka* b) { return static_cast<TPITO*>(b->Parent()); }

// Not the opposite of Osobno: while no way of taxation is chosen both return false, and the checks
// that branch on the two then report nothing. A deceased spouse counts as joint taxation just like
// a living one.
bool Wspolnie(TPITSkala* pit) {
  TPIT36PIT37_SposOpodatkowania* s = pit->PIT36PIT37_SposOpodatkowania;
  return Wybrano(s->OpodatkowWspolnieZMalzonkiemZyjacym) || Wybrano(s->OpodatkowWspolnieZMalzonkiemZmarlym);
}
bool Osobno(TPITSkala* pit) {
  TPIT36PIT37_SposOpodatkowania* s = pit->PIT36PIT37_SposOpodatkowania;
  return Wybrano(s->OpodatkowIndywidualne) || Wybrano(s->OpodatkowJakoOsSamotnieWychowDzieci);
}

TPITO_pp1UlgaNaDzieci* Sposob(TPITO* pito) { return pito->PITO_OdliczeniaOdPodatku->PITO_pp1UlgaNaDzieci; }

// The annex computes the amounts of part E: its choice is empty or holds
// option 2 or 3.
bool Automatycznie(TPITO* pito) {
  // An empty choice counts as automatic, so a new annex computes until option 1 is picked. The
  // test reads the annex it is given; code that wants the choice made for the whole return passes
  // Pierwszy(pito).
  TPITO_pp1UlgaNaDzieci* s = Sposob(pito);
  return s->Empty() || !Wybrano(s->UlgaNaDzieciObliczanaSamodzielnie);
}

TPITO* Pierwszy(TPITO* pito) {
  TPITO* p = pito ? pito->PierwszyZalacznik() : nullptr;
  // An annex for which no first annex is found stands in for it, so the result is null only when
  // the argument is null.
  return p ? p : pito;
}

// Reads the first column's copy of the choice on annex 1, while Opcja1Wspolna and Opcja3Wspolna
// read the shared choice above the copies. The two can differ, so the functions are not
// interchangeable.
bool Opcja1Pod(TPITO* pito) {
  TPITO* p = Pierwszy(pito);
  return p && Wybrano(Sposob(p)->PITO_pp1UlgaNaDzieci_pod->UlgaNaDzieciObliczanaSamodzielnie);
}
bool Opcja1Wspolna(TPITO* pito) {
  TPITO* p = Pierwszy(pito);
  return p && Wybrano(Sposob(p)->UlgaNaDzieciObliczanaSamodzielnie);
}
bool Opcja3Wspolna(TPITO* pito) {
  TPITO* p = Pierwszy(pito);
  return p && Wybrano(Sposob(p)->UlgaNaDzieciObliczanaPrzezProgramWszystkiePITZnane);
}

// The joint settlement of spouses and an undefined settlement give false here.
bool RodzajOsobny(TEnumRodzajRozliczenia r) {
  return r == rroPodatnika || r == rroOsobySamotnieWychowujacejDziecko || r == rroMalzonkowOsobno;
}

bool PITOJednejOsoby(const TFormNode* pNode) {
  TZestawFormularzy* z = Zestaw(pNode);
  return z && z->ZdefiniowanoFormularzePITODlaPitSkalaWylacznieDlaJednegoZPodatnikow();
}

// The settlements in which the set writes the entitled amounts and the
// persons' maxima (the common child relief of spouses).
bool ZestawUstalaKwoty(const TFormNode* pNode) {
  // Two spouses settling separately leave the amounts to the set unless only one of them has PIT/O
  // forms. TPITO_PrzyslugOdliczenieZTytUlgiNaDzieci::DoCalculate spells out the same rule with
  // values it has already read; a change here must be made there too.
  const TEnumRodzajRozliczenia r = Rodzaj(pNode);
  if (r == rroPodatnika || r == rroOsobySamotnieWychowujacejDziecko) return false;
  return !(r == rroMalzonkowOsobno && PITOJednejOsoby(pNode));
}

int LiczbaDzieci(TPITO* pito) {
  TPITO* p = Pierwszy(pito);
  TPITO_LiczbaDzieci* l = p ? p->PITO_OdliczeniaOdPodatku->PITO_LiczbaDzieci : nullptr;
  // No annex, no field and an empty field all give 0, so a caller comparing with 1 needs no
  // separate test for emptiness. The count itself is written on annex 1 by
  // TPITO_LiczbaDzieci::DoCalculate.
  return l && !l->Empty() ? l->Value() : 0;
}

Currency Limit(const TFormNode* pNode, TLimitPodatkowy pLimit) {
  return Zaokraglij(pNode->GlobalSettings()->LimitPodatkowy(pLimit, RokPodatkowy));
}
QString LimitTekst(const TFormNode* pNode, TLimitPodatkowy pLimit) {
  return pNode->GlobalSettings()->LimitPodatkowyAsText(pLimit, RokPodatkowy);
}

// The one-child income condition of column pKolumna of annex 1; when it
// fails, pKomunikat gets the information the relief shows.
bool WarunekDochodowy(TPITO* pito1, TOdliczeniaOdPodatku* pKolumna, QString* pKomunikat = nullptr) {
  TPITO_pp3UlgaNaDzieci* w = pito1->PITO_OdliczeniaOdPodatku->PITO_pp3UlgaNaDzieci;
  auto dochod = [](TOdliczeniaOdPodatku* k) {
    return Wartosc(Kwota(k->PITO_UlgaNaDzieci->PITO_DochodWarunkujacyOdliczUlgiNaDzieci));
  };
  // Formats the text only if the caller wants one: the amount calculation passes no pointer and
  // needs just the false, the relief's check passes one and shows the text.
  auto nie = [&](const char16_t* pText, TLimitPodatkowy pLimit) {
    if (pKomunikat) *pKomunikat = QString::fromUtf16(pText).arg(LimitTekst(pito1, pLimit));
    return false;
  };
  if (Wybrano(w->DochodMalzonkowWZwiazkuPrzezCalyRok)) {
    TOdliczeniaOdPodatkuMalzonkow* para = pito1->PITO_OdliczeniaOdPodatkuMalzonkow;
    // For a couple the incomes of both columns are added and the sum is compared, whichever column
    // was asked about. With a limit of 100, incomes of 60 and 40 pass, while 60 and 41 fail for
    // both persons.
    if (dochod(para->GetOdliczeniaOdPodatku(1)) + dochod(para->GetOdliczeniaOdPodatku(2)) <=
        Limit(pito1, lpLimitUlgaNaDzieckoDochodZwiazekMal)) {
      return true;
    }
    return nie(u"Poniewa\u017c kwota dochod\u00f3w rodzic\u00f3w/opiekun\u00f3w wykazana na PIT i pomniejszona o "
               u"sk\u0142adki ZUS przekracza limit %1 z\u0142odliczenie ulgi na dziecko nie przys\u0142uguje.",
               lpLimitUlgaNaDzieckoDochodZwiazekMal);
  }
  if (Wybrano(w->DochodOsNiePozostajacejWZwiazku)) {
    if (dochod(pKolumna) <= Limit(pito1, lpLimitUlgaNaDzieckoDochodBezZwiazkuMal)) return true;
    return nie(u"Poniewa\u017c kwota dochod\u00f3w wykazana na PIT i pomniejszona o sk\u0142adki ZUS przekracza limit %1 "
               u"z\u0142 odliczenie ulgi na dziecko nie przys\u0142uguje.",
               lpLimitUlgaNaDzieckoDochodBezZwiazkuMal);
  }
  if (Wybrano(w->DochodOsSamotnieWychowujacejDziecko)) {
    // A lone parent's own income alone is measured against the limit that the couple's summed
    // income has to meet, not against the limit of the unmarried person.
    if (dochod(pKolumna) <= Limit(pito1, lpLimitUlgaNaDzieckoDochodZwiazekMal)) return true;
    return nie(u"Poniewa\u017c kwota dochod\u00f3w osoby samotnie wychowuj\u0105cej dziecko wykazana na PIT i "
               u"pomniejszona o sk\u0142adki ZUS przekracza limit %1 z\u0142 odliczenie ulgi na dziecko nie "
               u"przys\u0142uguje.",
               lpLimitUlgaNaDzieckoDochodZwiazekMal);
  }
  // With no option chosen the condition counts as met; TPITO_pp3UlgaNaDzieci_pod::DoCheck tells
  // the user about this assumption.
  return true;
}

// The entitled amounts of person pKogo over every block of the list.
KwotaPola SumaPrzyslugujacych(TPITO* pito, TKogoDane pKogo) {
  // Starts without a value instead of at zero, so the caller can tell a list in which no block has
  // an amount from one whose amounts add up to 0.00.
  KwotaPola suma;
  KazdyBlok(pito, [&](TPITO_DaneIdentyfikacyjneDziecka* b) {
    suma = Suma(suma, Kwota(b->PITO_OdliczeniePITMalzonkow->OdliczeniePITOsoby(pKogo)->PITO_PrzyslugOdliczenieZTytUlgiNaDzieci));
  });
  return suma;
}

void UstawWlaczenie(TFormNode* pNode, bool pWlaczone) {
  // A node that already has the wanted state is left alone, so repeated passes do not set it
  // again.
  if (pNode->Enabled() != pWlaczone) pNode->SetEnabled(pWlaczone);
}

const char16_t* const kD10 = u"Zaznaczono miesi\u0105c(-e) wcze\u015bniejsze od dnia urodzenia dziecka.";

}  // namespace

// --- the block ---------------------------------------------------------------------------------

bool TPITO_OdliczeniePITOsoby::WMiesiacu(int m) {
  TPITO_Miesiac* miesiac = PITO_OdliczenieMiesiacami->GetMiesiac(m);
  // The whole-year box stands for each of the twelve months, so numbering and maxima need not look
  // at it separately. A month for which the grid has no field counts as not ticked.
  return PITO_OdliczenieCalyRok->Value() || (miesiac && miesiac->Value());
}

TPFLogiczne* TPITO_DaneIdentyfikacyjneDziecka::FirstCheckedYearOrMountIdx(TKogoDane pKogo) {
  // Here kdPod and kdMal mean column 1 and column 2 by position. For any other value column 1 is
  // searched first, so a tick there wins over one in column 2.
  if (pKogo == kdPod || pKogo == kdMal) return GetOdliczeniePIT(pKogo == kdPod ? 1 : 2)->FirstCheckedYearOrMonth();
  if (TPFLogiczne* p = GetOdliczeniePIT(1)->FirstCheckedYearOrMonth()) return p;
  return GetOdliczeniePIT(2)->FirstCheckedYearOrMonth();
}

TPFLogiczne* TPITO_DaneIdentyfikacyjneDziecka::FirstCheckedYearOrMountOso(TKogoDane pKogo) {
  // Chooses the part by person instead of by column position, which is the difference from
  // FirstCheckedYearOrMountIdx. Without a definite person both functions give the same answer.
  if (pKogo == kdPod || pKogo == kdMal) return PITO_OdliczeniePITMalzonkow->OdliczeniePITOsoby(pKogo)->FirstCheckedYearOrMonth();
  return FirstCheckedYearOrMountIdx(kdUndef);
}

// Settles a conflict between the whole-year box and the month boxes. A year box with ShortLock set
// clears the months; one without it gives way to a ticked month that has ShortLock set. Example:
// year ticked and locked with March and April ticked leaves the year alone; year ticked but not
// locked with May ticked and locked leaves May.
void TPITO_OdliczeniePITOsoby::DoCalculate() {
  TFormulKogoData::DoCalculate();
  if (!InValuePass()) return;
  bool miesiacUzytkownika = false;
  for (int m = 1; m <= 12; ++m) {
    TPITO_Miesiac* pole = PITO_OdliczenieMiesiacami->GetMiesiac(m);
    // The months are scanned before anything is changed, because the loop below may clear the very
    // ticks this flag depends on.
    if (pole->Value() && pole->ShortLock()) miesiacUzytkownika = true;
  }
  if (PITO_OdliczenieCalyRok->Value()) {
    if (PITO_OdliczenieCalyRok->ShortLock()) {
      for (int m = 1; m <= 12; ++m) {
        TPITO_Miesiac* pole = PITO_OdliczenieMiesiacami->GetMiesiac(m);
        if (Zaznaczone(pole)) pole->SetValue(false);
      }
    } else if (miesiacUzytkownika) {
      // Reached only for a year box without ShortLock. If no ticked month has the lock either,
      // both the year and the months keep their ticks, and WMiesiacu then answers true for the
      // whole year.
      PITO_OdliczenieCalyRok->SetValue(false);
    }
  }
  // The boxes are input, not results, so a result mark is taken off the year box and the twelve
  // months in each value pass, even when no tick has changed.
  if (PITO_OdliczenieCalyRok->IsResultField()) PITO_OdliczenieCalyRok->SetIsResultField(false);
  for (int m = 1; m <= 12; ++m) {
    TPITO_Miesiac* pole = PITO_OdliczenieMiesiacami->GetMiesiac(m);
    if (pole->IsResultField()) pole->SetIsResultField(false);
  }
}

void TPITO_OdliczeniePITOsoby::DoCheck() {
  TFormulKogoData::DoCheck();
  TPITO* pito = Aneks(this);
  TPITO_DaneIdentyfikacyjneDziecka* blok = Blok(this);
  if (!pito || !blok || !pito->ZeznanieAneksu() || !Bramka(this)) return;
  if (!Zaznaczone(blok->PITO_WymaganeDaneDziecka)) return;
  TPITO_DefDataUrodzeniaDziecka* def = blok->PITO_DefDataUrodzeniaDziecka;
  // Without an effective birth date there is nothing to compare. That date is also empty when the
  // PESEL number and the entered date contradict each other, so no message about months is derived
  // from doubtful data.
  if (def->Empty() || def->Value() <= 0) return;
  const QDate data = DayNumberToDate(def->Value());
  // Only a birth within the tax year can make a ticked month too early; for a child born before it
  // each month is possible.
  if (data.year() != RokPodatkowy) return;
  if (Zaznaczone(PITO_OdliczenieCalyRok)) {
    // The whole year includes January, so it fits only a birth in January. A child born on 3
    // February already gets the message.
    if (data.month() != 1) Komunikat(PITO_OdliczenieCalyRok, errMid, QString::fromUtf16(kD10));
    return;
  }
  if (TPITO_Miesiac* pierwszy = PITO_OdliczenieMiesiacami->FirstCheckedMounth()) {
    for (int m = 1; m <= 12; ++m) {
      // The grid hands back a field, not a number, so the month is found by comparing pointers.
      // Born on 15 June: a first tick in May (5 < 6) is reported, one in June is not, as the month
      // of birth counts.
      if (PITO_OdliczenieMiesiacami->GetMiesiac(m) == pierwszy) {
        if (m < data.month()) Komunikat(pierwszy, errMid, QString::fromUtf16(kD10));
        break;
      }
    }
  }
}

void TPITO_WymaganeDaneDziecka::DoCalculate() { TZmiennaPITO::DoCalculate(); }

// Decides whether a block is in use: a PESEL number, or first name, surname and birth date
// together, or failing those a ticked year or month. The number of children, the child's numbers
// and the maxima all build on this flag.
void TPITO_WymaganeDaneDziecka::Oblicz() {
  TPITO* pito = Aneks(this);
  TPITO_DaneIdentyfikacyjneDziecka* b = Blok(this);
  if (!pito || !b) return;
  TPITSkala* pit = pito->ZeznanieAneksu();
  // Without a tax-scale return the flag is emptied, not set to false, so the block is not counted
  // as a child.
  if (!pit) {
    SetEmpty(true);
    return;
  }
  // The PESEL field only has to be filled; whether the number is valid is reported by
  // TPITO_PESELDziecka::DoCheck. A first name and surname without a birth date are not enough, and
  // the block then depends on the ticks.
  bool wynik = !b->PITO_PESELDziecka->Empty() ||
               (!b->PITO_ImieDziecka->Empty() && !b->PITO_NazwiskoDziecka->Empty() && !b->PITO_DataUrDziecka->Empty());
  if (!wynik) {
    // Ticks in the second column matter only in joint taxation. Otherwise a leftover tick there
    // must not bring the block into use.
    wynik = Wspolnie(pit) ? b->FirstCheckedYearOrMountIdx(kdUndef) != nullptr
                          : b->GetOdliczeniePIT(1)->FirstCheckedYearOrMonth() != nullptr;
  }
  // The test for Empty comes first, so that a flag without a value is also written when the
  // outcome is false.
  if (Empty() || Value() != wynik) SetValue(wynik);
}

void TPITO_DefDataUrodzeniaDziecka::DoCalculate() {
  TPFData::DoCalculate();
  if (!BramkaPola()) {
    // Once the gate closes, an old date must go, or the checks that read it would go on judging a
    // child by it.
    if (!Empty()) SetEmpty(true);
    return;
  }
  Oblicz();
}

// Combines PESEL number and entered date into one date. Valid number without a date: the date
// comes from the number. Valid number with a date that agrees: the entered date. Valid number with
// a date that disagrees: empty. Number invalid or not given: the entered date, if there is one.
void TPITO_DefDataUrodzeniaDziecka::Oblicz() {
  TPITO* pito = Aneks(this);
  TPITO_DaneIdentyfikacyjneDziecka* b = Blok(this);
  if (!pito || !b || !pito->ZeznanieAneksu()) return;
  const QString pesel = b->PITO_PESELDziecka->Value();
  const double data = b->PITO_DataUrDziecka->Empty() ? 0 : b->PITO_DataUrDziecka->Value();
  // Zero stands for no usable date and stays in place when number and date disagree; the end of
  // the method turns it into an empty field.
  double wynik = 0;
  if (CheckPESEL(pesel)) {
    if (data <= 0) {
      wynik = DataUrodzeniaZPESEL(pesel);
    } else if (CheckPESELZDataUrodzenia(pesel, data)) {
      wynik = data;
    }
  } else {
    wynik = data;
  }
  if (wynik > 0) {
    if (Empty() || Value() != wynik) SetValue(wynik);
  } else if (!Empty()) {
    SetEmpty(true);
  }
}

void TPITO_DefDataUrodzeniaDziecka::DoCheck() {
  TZmiennaPITO::DoCheck();
  TPITO* pito = Aneks(this);
  TPITO_DaneIdentyfikacyjneDziecka* b = Blok(this);
  if (!pito || !b || !pito->ZeznanieAneksu() || !CheckAllErrors() || !BramkaPola()) return;
  // A birth in the tax year itself is accepted here; whether the ticked months fit it is checked
  // in the person part.
  if (Empty() || Value() <= 0 || DayNumberToDate(Value()).year() <= RokPodatkowy) return;
  const QString d5 = QStringLiteral(
      "Rok urodzenia dziecka jest p\u00f3\u017aniejszy od roku podatkowego, za kt\u00f3ry dokonywane jest rozliczenie; "
      "odliczenie przys\u0142uguje na dzieci urodzone \"przed rokiem podatkowym\" lub \"w trakcie roku podatkowego\".");
  // The message goes to a field the user can correct: the entered date if there is one, else the
  // PESEL number from which the date was taken.
  if (!b->PITO_DataUrDziecka->Empty()) {
    Komunikat(b->PITO_DataUrDziecka, errMid, d5);
  } else if (!b->PITO_PESELDziecka->Empty()) {
    Komunikat(b->PITO_PESELDziecka, errMid, d5);
  }
}

void TPITO_PESELDziecka::DoCheck() {
  TPoleDziecka::DoCheck();
  TPITO* pito = Aneks(this);
  TPITO_DaneIdentyfikacyjneDziecka* b = Blok(this);
  if (!pito || !b || !pito->ZeznanieAneksu() || Empty()) return;
  // An invalid number and superfluous data are tested independently, so a wrong number beside a
  // filled name brings both messages.
  if (!CheckPESEL(Value())) Komunikat(this, errMid, QStringLiteral("Wpisano b\u0142\u0119dny numer PESEL dziecka."));
  // One of the three other fields beside the PESEL number is enough for the hint, since the number
  // alone identifies the child. The hint is held back while the global settings report a running
  // calculation.
  if (!b->PITO_NazwiskoDziecka->Empty() || !b->PITO_ImieDziecka->Empty() || !b->PITO_DataUrDziecka->Empty()) {
    if (!GlobalSettings()->Calculation()) {
      AddErr(errLow, TUserMsg{QStringLiteral("W cz\u0119\u015bci E wystarczy wpisa\u0107 numer PESEL dziecka albo imi\u0119, "
                                             "nazwisko i dat\u0119 urodzenia."),
                              QStringLiteral("W odniesieniu do danego dziecka wystarczy poda\u0107 jego numer PESEL albo "
                                             "imi\u0119, nazwisko i dat\u0119 urodzenia dziecka (w przypadku braku tego "
                                             "numeru).")});
    }
  }
}

void TPITO_DataUrDziecka::DoCheck() {
  TPoleDziecka::DoCheck();
  TPITO* pito = Aneks(this);
  TPITO_DaneIdentyfikacyjneDziecka* b = Blok(this);
  if (!pito || !b || !pito->ZeznanieAneksu() || !CheckAllErrors() || !BramkaPola()) return;
  const QString pesel = b->PITO_PESELDziecka->Value();
  // Only a valid number yields a birth date to compare with. An invalid one is reported at its own
  // field and would make this comparison meaningless.
  if (!CheckPESEL(pesel) || Empty() || Value() <= 0) return;
  if (Value() != DataUrodzeniaZPESEL(pesel)) {
    Komunikat(this, errLow,
              QStringLiteral("Data urodzenia dziecka i numer PESEL podany w poz. %s s\u0105 niezgodne."),
              {b->PITO_PESELDziecka->NumerPola()});
  }
}

// Compares the child's data with the ticks. Ticks without data and data without ticks are the two
// branches; the last part, for option 1 only, looks for an entitled amount in a block that has
// neither. With neither joint nor separate taxation chosen, none of these messages appears.
void TPITO_DaneIdentyfikacyjneDziecka::DoCheck() {
  TPoleFormularza::DoCheck();
  TPITO* pito = Aneks(this);
  TPITSkala* pit = pito ? pito->ZeznanieAneksu() : nullptr;
  if (!pit || !CheckAllErrors() || !Bramka(this)) return;
  const bool J = Wspolnie(pit);
  const bool S = Osobno(pit);
  TPITO_OdliczeniePITOsoby* c1 = GetOdliczeniePIT(1);
  TPITO_OdliczeniePITOsoby* c2 = GetOdliczeniePIT(2);
  const bool P1 = c1->FirstCheckedYearOrMonth() != nullptr;
  const bool P2 = c2->FirstCheckedYearOrMonth() != nullptr;
  const bool pesel = !PITO_PESELDziecka->Empty();
  const bool imie = !PITO_ImieDziecka->Empty();
  const bool nazwisko = !PITO_NazwiskoDziecka->Empty();
  const bool data = !PITO_DataUrDziecka->Empty();
  // In separate taxation the second column's ticks are ignored, as they are when the block's use
  // is decided.
  if ((J && (P1 || P2)) || (S && P1)) {
    // A PESEL number silences the three messages about single fields. With only a first name given
    // and a month ticked, the surname and the birth date are both reported; with nothing given at
    // all, the single message further down takes their place.
    if ((imie || data) && !pesel && !nazwisko) {
      Komunikat(PITO_NazwiskoDziecka, errLow, QStringLiteral("Nie podano nazwiska dziecka."));
    }
    if ((nazwisko || data) && !pesel && !imie) {
      Komunikat(PITO_ImieDziecka, errLow, QStringLiteral("Nie podano imienia dziecka."));
    }
    if ((nazwisko || imie) && !pesel && !data) {
      Komunikat(PITO_DataUrDziecka, errLow, QStringLiteral("Nie podano daty urodzenia dziecka."));
    }
    if (!nazwisko && !imie && !pesel && !data) {
      // Points at the first ticked box, looking through column 1 before column 2, so a block
      // ticked in both columns gets one message.
      TPFLogiczne* pierwsze = J ? FirstCheckedYearOrMountIdx(kdUndef) : c1->FirstCheckedYearOrMonth();
      if (pierwsze) {
        Komunikat(pierwsze, errLow,
                  QStringLiteral("W poz. %s zaznaczono miesi\u0105c(-e), za kt\u00f3re przys\u0142uguje odliczenie a nie "
                                 "wpisano danych dziecka. Wpisz numer PESEL, a w przypadku braku tego numeru imi\u0119, "
                                 "nazwisko oraz dat\u0119 urodzenia albo usu\u0144 zaznaczenie(-a)."),
                  {pierwsze->NumerPola()});
      }
    }
  } else if ((J && !P1 && !P2) || (S && !P1)) {
    if (pesel || imie || nazwisko || data) {
      // Nothing is ticked in this branch, so there is no ticked box to point at; column 1's
      // whole-year box takes the message in joint taxation as well.
      c1->PITO_OdliczenieCalyRok->AddErr(
          errMid,
          TUserMsg{QStringLiteral("Nie zaznaczono kwadratu(-\u00f3w) w cz\u0119\u015bci %s."),
                   QStringLiteral("Nie okre\u015blono miesi\u0119cy, za kt\u00f3re przys\u0142uguje odliczenie ulgi na "
                                  "dziecko.")},
          {Caption()});
    }
  }
  // The rest concerns amounts typed in by the user, which exist only under option 1; in the other
  // modes the amounts are calculated from the data itself.
  if (!Opcja1Wspolna(pito)) return;
  const QString d1 = QStringLiteral(
      "Podano kwot\u0119 przys\u0142uguj\u0105cego odliczenia z tytu\u0142u ulgi na dzieci a nie okre\u015blono wymaganych "
      "danych dziecka i okresu(-\u00f3w) przys\u0142ugiwania odliczenia.");
  const bool wUzyciu = Zaznaczone(PITO_WymaganeDaneDziecka);
  TPFKwotowe* k1 = c1->PITO_PrzyslugOdliczenieZTytUlgiNaDzieci;
  TPFKwotowe* k2 = c2->PITO_PrzyslugOdliczenieZTytUlgiNaDzieci;
  if (J) {
    if ((k1->Wypelniono() || k2->Wypelniono()) && !wUzyciu && !P1 && !P2) {
      // The condition above guarantees that at least one amount is filled. Column 1's is
      // preferred, so two filled amounts still produce one message.
      Komunikat(k1->Wypelniono() ? k1 : k2, errMid, d1);
    }
  } else if (S && k1->Wypelniono() && !wUzyciu && !P1) {
    Komunikat(k1, errMid, d1);
  }
}

// --- numbers and maxima -------------------------------------------------------------------------

namespace {

// The block before pBlok in the walk over the list (blocks E.1 to E.6 of each
// annex, the annexes in list order), else nullptr.
TPITO_DaneIdentyfikacyjneDziecka* PoprzedniBlok(TPITO* pito, TPITO_DaneIdentyfikacyjneDziecka* pBlok) {
  // Starts at index 1 because the first block has no predecessor within its annex. Block 1 falls
  // through to the list below, where block 6 of the nearest earlier annex precedes it.
  for (int k = 1; k < 6; ++k) {
    if (pito->PITO_DaneIdentyfikacyjneDziecka[k] == pBlok) return pito->PITO_DaneIdentyfikacyjneDziecka[k - 1];
  }
  TFormulDataList* lista = pito->Lista();
  if (!lista) return nullptr;
  const int i = lista->ItemIndex(pito);
  for (int j = i - 1; j >= 0; --j) {
    // List items of another class are skipped, so they do not interrupt the walk from annex to
    // annex.
    if (auto* wczesniejszy = dynamic_cast<TPITO*>(lista->GetItem(j))) return wczesniejszy->PITO_DaneIdentyfikacyjneDziecka[5];
  }
  return nullptr;
}

}  // namespace

// The number is 1 plus the count of earlier qualifying blocks; the nearest
// earlier block that qualifies already holds that count as its own number,
// so the walk back stops there.
void TPITO_NrDziecka::Oblicz() {
  // A working variable without messages: the check pass has nothing to do.
  if (!InValuePass()) return;
  TPITO_OdliczeniePITOsoby* c = CzescMiesiaca(this);
  TPITO_DaneIdentyfikacyjneDziecka* b = BlokCzesci(c);
  TPITO* pito = AneksBloku(b);
  if (Miesiac < 1) return;
  // The number is emptied for a month that does not qualify, and MaxMiesieczne then gives that
  // month no maximum. A number left from an earlier tick would keep earning relief.
  if (!pito->ZeznanieAneksu() || !b->PITO_WymaganeDaneDziecka->Value() || !c->WMiesiacu(Miesiac)) {
    if (!Empty()) SetEmpty(true);
    return;
  }
  // Earlier blocks are matched by person, not by column position, so the counting follows the same
  // person through all the annexes.
  const TKogoDane kto = c->GetKogoDane();
  int nr = 1;
  TPITO* aneks = pito;
  TPITO_DaneIdentyfikacyjneDziecka* w = b;
  while ((w = PoprzedniBlok(aneks, w)) != nullptr) {
    // The walk needs the annex that holds the current block, so it has to be renewed together with
    // the block; otherwise the step back from block 1 would start from the wrong annex.
    aneks = AneksBloku(w);
    if (!w->PITO_WymaganeDaneDziecka->Value()) continue;
    TPITO_OdliczeniePITOsoby* wc = w->PITO_OdliczeniePITMalzonkow->OdliczeniePITOsoby(kto);
    if (!wc->WMiesiacu(Miesiac)) continue;
    TPITO_NrDziecka* poprzedni = wc->PITO_NrDzieckaMiesiacami->GetMiesiac(Miesiac);
    // Example for June: blocks 1 and 3 are ticked, block 2 is not. Block 3 passes over block 2,
    // finds number 1 in block 1 and becomes 2. The result depends on the earlier block's number
    // being up to date; if that one is empty it counts as 0.
    nr = (poprzedni->Empty() ? 0 : poprzedni->Value()) + 1;
    break;
  }
  if (Empty() || Value() != nr) SetValue(nr);
}

namespace {

// The monthly limits of the first two, the third and the fourth and later
// children (limits 19, 20 and 21).
struct TLimityMiesieczne {
  Currency L[3];
  // Reads the three limits once per object, which lets the yearly sum reuse them for its twelve
  // months.
  explicit TLimityMiesieczne(const TFormNode* pNode)
      : L{Limit(pNode, lpLimitMiesiecznyNaPierwszeIDrugieDziecko), Limit(pNode, lpLimitMiesiecznyNaTrzecieDziecko),
          Limit(pNode, lpLimitMiesiecznyNaCzwarteIKazdeKolejneDziecko)} {}
};

// The monthly maximum of a child of number n; none without a number.
KwotaPola MaxMiesieczne(const TLimityMiesieczne& pLimity, TPITO_NrDziecka* pNr) {
  const int n = pNr->Empty() ? 0 : pNr->Value();
  // No number means no value, which is different from 0.00: a part without a qualifying month ends
  // up with an empty maximum and an empty entitled amount.
  if (n <= 0) return std::nullopt;
  // Numbers 1 and 2 take L[0], number 3 takes L[1], and 4, 5 and so on take L[2].
  return pLimity.L[n <= 2 ? 0 : n == 3 ? 1 : 2];
}

}  // namespace

void TPITO_MaxKwUlgiNaDziecko::Oblicz() {
  if (!InValuePass()) return;
  TPITO_OdliczeniePITOsoby* c = CzescMiesiaca(this);
  TPITO* pito = AneksBloku(BlokCzesci(c));
  if (Miesiac < 1 || !pito->ZeznanieAneksu()) return;
  // The limit is picked from the number of the same month and person part, so one child can have
  // different maxima during the year when an older sibling's months end.
  UstawKwote(this, MaxMiesieczne(TLimityMiesieczne(this), c->PITO_NrDzieckaMiesiacami->GetMiesiac(Miesiac)));
}

// The sum of the twelve monthly maxima, taken from the months' numbers as the
// monthly maxima take them (empty months skipped, empty when all are).
void TPITO_MaxKwUlgiNaDzieckoZSekcji::Oblicz() {
  if (!InValuePass()) return;
  // This field hangs directly on the person part, so one Parent() is enough; CzescMiesiaca would
  // go a level too far.
  auto* c = static_cast<TPITO_OdliczeniePITOsoby*>(Parent());
  TPITO* pito = AneksBloku(BlokCzesci(c));
  if (!pito->ZeznanieAneksu()) return;
  const TLimityMiesieczne limity(this);
  KwotaPola suma;
  // Example: a child with number 3 from January to August and number 2 from September to December
  // gets 8 times L[1] plus 4 times L[0].
  for (int m = 1; m <= 12; ++m) suma = Suma(suma, MaxMiesieczne(limity, c->PITO_NrDzieckaMiesiacami->GetMiesiac(m)));
  UstawKwote(this, suma);
}

// --- the entitled amount and the other guardian's share -------------------------------------------

void TPITO_ppPrzyslugOdliczenieZTytUlgiNaDzieci::Oblicz() {
  TPITO* pito = Aneks(this);
  if (!pito || !pito->ZeznanieAneksu() || !InValuePass()) return;
  // With option 3 and only one of the persons having PIT/O forms, the other guardian's share is
  // set to 0.00, so the full maximum is left to this person.
  if (RodzajOsobny(Rodzaj(this)) && PITOJednejOsoby(this) && Opcja3Wspolna(pito)) {
    UstawKwote(this, Currency());
    return;
  }
  // Outside that case the share is input: a value is kept only if its last writer is lubExternal.
  // This also removes the 0.00 written above once the option or the settlement changes.
  if (LastUpdateBy() != lubExternal) {
    if (!Empty()) SetEmpty(true);
    if (IsResultField()) SetIsResultField(false);
  }
}

void TPITO_ppPrzyslugOdliczenieZTytUlgiNaDzieci::DoCheck() {
  TPolePITO::DoCheck();
  TPITO* pito = Aneks(this);
  TPITO_DaneIdentyfikacyjneDziecka* b = Blok(this);
  auto* przysl = dynamic_cast<TPITO_PrzyslugOdliczenieZTytUlgiNaDzieci*>(Parent());
  // A share of 0.00 is an answer and ends the check; only an empty field is reported. The parent
  // has to be the entitled amount this share belongs to.
  if (!pito || !b || !przysl || !pito->ZeznanieAneksu() || !CheckAllErrors() || !BramkaPola() || !Empty()) return;
  if (!Automatycznie(Pierwszy(pito)) || !RodzajOsobny(Rodzaj(this)) || !PITOJednejOsoby(this)) return;
  if (!Zaznaczone(b->PITO_WymaganeDaneDziecka)) return;
  TPITO_OdliczeniePITOsoby* c1 = b->GetOdliczeniePIT(1);
  // The question about the other guardian is pointless without ticks, or when no amount is left to
  // this person anyway.
  if (!c1->FirstCheckedYearOrMonth() || Wartosc(Kwota(c1->PITO_PrzyslugOdliczenieZTytUlgiNaDzieci)) <= Currency()) return;
  Komunikat(this, errLow,
            QStringLiteral("Nie podano kwoty z tytu\u0142u ulgi na dzieci odliczanej przez ma\u0142\u017conka / drugiego "
                           "opiekuna w cz\u0119\u015bci przypadaj\u0105cej na opiek\u0119 nad podanym dzieckiem w tym samym "
                           "czasie; je\u015bli wskazana osoba nie korzysta z odliczenia wpisz 0,00."));
}

// Computes one person's entitled amount for one child, unless the set writes it or the user enters
// it under option 1. It ends by opening or closing the field for the other guardian's share.
void TPITO_PrzyslugOdliczenieZTytUlgiNaDzieci::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  if (!BramkaPola()) return;
  auto* c = static_cast<TPITO_OdliczeniePITOsoby*>(Parent());
  TPITO* pito = AneksBloku(BlokCzesci(c));
  if (!pito->ZeznanieAneksu() || !InValuePass()) return;
  // The choice on annex 1 governs the child blocks of later annexes too, so it is read from there
  // and not from the annex that holds this block.
  TPITO* p1 = Pierwszy(pito);
  TPITO_pp1UlgaNaDzieci* sposob = Sposob(p1);
  TZestawFormularzy* z = pito->ZestawAneksu();
  const TEnumRodzajRozliczenia rodzaj = z ? z->_RodzajRozliczenia() : rroUndefined;
  const bool jednej = z && z->ZdefiniowanoFormularzePITODlaPitSkalaWylacznieDlaJednegoZPodatnikow();
  // Has to agree with ZestawUstalaKwoty. Without a set the settlement is rroUndefined, which
  // counts as one where the set writes the amounts, so nothing is computed here.
  const bool ustalaZestaw = rodzaj != rroPodatnika && rodzaj != rroOsobySamotnieWychowujacejDziecko &&
                            !(rodzaj == rroMalzonkowOsobno && jednej);
  // In a separate settlement the column's copy of the choice is tested, otherwise the shared
  // choice. While it is being edited, the branch for option 1 is not taken even if that option is
  // already selected.
  const bool edycja = RodzajOsobny(rodzaj) ? Edytowany(sposob->PITO_pp1UlgaNaDzieci_pod) : Edytowany(sposob);
  if (!Wybrano(sposob->PITO_pp1UlgaNaDzieci_pod->UlgaNaDzieciObliczanaSamodzielnie) || edycja) {
    if (ustalaZestaw) {
      // The set writes the amount; a value of our own goes.
      if (IsResultField() && LastUpdateBy() == lubCalculations) SetEmpty(true);
    } else if (edycja) {
      // As long as the choice is being edited no amount is shown, and the result mark goes with
      // it.
      if (!Empty()) SetEmpty(true);
      if (IsResultField()) SetIsResultField(false);
    } else {
      const KwotaPola max = Kwota(c->PITO_MaxKwUlgiNaDzieckoZSekcji);
      if (!max) {
        UstawKwote(this, std::nullopt);
      } else if (LiczbaDzieci(p1) == 1 &&
                 !WarunekDochodowy(p1, p1->PITO_OdliczeniaOdPodatkuMalzonkow->OdliczeniaOdPodatkuOsoby(c->GetKogoDane()))) {
        // A failed income condition gives 0.00, not an empty field, so the zero travels through
        // the sums up to the relief, whose check pass explains it.
        UstawKwote(this, Currency());
      } else {
        const Currency s = Wartosc(Kwota(PITO_ppPrzyslugOdliczenieZTytUlgiNaDzieci));
        // The other guardian's share lowers the maximum but never below zero: maximum 1000 and
        // share 300 give 700, a share of 1000 or 1200 gives 0.00. An empty share counts as zero.
        UstawKwote(this, s < *max ? *max - s : Currency());
      }
    }
  } else {
    // The user's entry: an amount the calculation wrote before goes.
    if (LastUpdateBy() == lubCalculations && !Empty()) SetEmpty(true);
    if (IsResultField()) SetIsResultField(false);
  }
  // The other guardian's share is open only where nobody else settles the child.
  const bool dostepny = Automatycznie(pito) && RodzajOsobny(rodzaj) && jednej;
  if (PITO_ppPrzyslugOdliczenieZTytUlgiNaDzieci->Enabled() != dostepny) {
    // Emptied before it is closed, so that a share nobody can edit any more does not stay behind
    // and reduce the amount.
    if (!dostepny) PITO_ppPrzyslugOdliczenieZTytUlgiNaDzieci->SetEmpty(true);
    PITO_ppPrzyslugOdliczenieZTytUlgiNaDzieci->SetEnabled(dostepny);
  }
}

void TPITO_PrzyslugOdliczenieZTytUlgiNaDzieci::DoCheck() {
  TPolePITO::DoCheck();
  TPITO* pito = Aneks(this);
  TPITO_DaneIdentyfikacyjneDziecka* b = Blok(this);
  TPITO_OdliczeniePITOsoby* c = Czesc(this);
  if (!pito || !b || !c || !pito->ZeznanieAneksu() || !CheckAllErrors() || !BramkaPola()) return;
  // Under option 1 the program does not fill this amount, so a block in use with ticks and no
  // amount would otherwise drop out of the relief unnoticed. The ticks are those of the same
  // person part.
  if (!Opcja1Wspolna(pito) || !Zaznaczone(b->PITO_WymaganeDaneDziecka) || !c->FirstCheckedYearOrMonth() || !Empty()) return;
  Komunikat(this, errLow,
            QStringLiteral("Nie podano kwoty przys\u0142uguj\u0105cego odliczenia z tytu\u0142u ulgi na dzieci."));
}

// --- the number of children ---------------------------------------------------------------------

void TPITO_LiczbaDzieci::DoCalculate() {
  TABSLiczba::DoCalculate();
  TPITO* pito = Aneks(this);
  if (!pito) return;
  // Called for its effect, the placement messages the gate may attach; the answer is deliberately
  // not used, and the count below goes on either way.
  BramkaPola();
  // Only annex 1 holds the number, for a tax-scale return as well as for a PIT-28. Later annexes
  // return here with their field untouched.
  if (pito->NrZalacznikaPITO() != 1 || (!pito->ZeznanieAneksu() && !pito->AneksPIT28())) return;
  int n = 0;
  KazdyBlok(pito, [&](TPITO_DaneIdentyfikacyjneDziecka* b) {
    // Counts the blocks in use over the whole list: six on annex 1 and one on annex 2 give 7. A
    // child entered in two blocks counts twice here.
    if (Zaznaczone(b->PITO_WymaganeDaneDziecka)) ++n;
  });
  if (n == 0) {
    // No child leaves the field empty instead of 0; LiczbaDzieci reads both as 0.
    if (!Empty()) SetEmpty(true);
  } else if (Empty() || Value() != n) {
    SetValue(n);
  }
}

std::unique_ptr<TError> TPITO_LiczbaDzieci::ValueNotEqualMessage() {
  TPITO* pito = Aneks(this);
  // Later annexes carry no count of their own, so they supply no message.
  if (!pito || pito->NrZalacznikaPITO() != 1) return nullptr;
  return std::make_unique<TError>(
      errMid, TUserMsg{QStringLiteral("Liczba dzieci jest obliczana na podstawie danych w cz\u0119\u015bci E "
                                      "za\u0142\u0105cznika(-\u00f3w) PIT/O. Nale\u017cy poprawnie wpisa\u0107 dane w "
                                      "cz\u0119\u015bci E."),
                       QString()});
}

void TPITO_LiczbaDzieci::DoCheck() {
  TPolePITO::DoCheck();
  TPITO* pito = Aneks(this);
  TPITSkala* pit = pito ? pito->ZeznanieAneksu() : nullptr;
  if (!pit || !BramkaPola() || pito->NrZalacznikaPITO() != 1 || !Empty()) return;
  TOdliczeniaOdPodatkuMalzonkow* para = pito->PITO_OdliczeniaOdPodatkuMalzonkow;
  auto dodatnia = [](TOdliczeniaOdPodatku* k) {
    return Wartosc(Kwota(k->PITO_UlgaNaDzieci->PITO_ppUlgaNaDzieci)) > Currency();
  };
  // An empty number matters only if a relief maximum above zero is claimed. In joint taxation
  // either column is enough, in separate taxation column 1 decides, and with no way of taxation
  // chosen nothing is reported.
  const bool brak = Wspolnie(pit) ? dodatnia(para->GetOdliczeniaOdPodatku(1)) || dodatnia(para->GetOdliczeniaOdPodatku(2))
                    : Osobno(pit) ? dodatnia(para->GetOdliczeniaOdPodatku(1))
                                  : false;
  if (brak) {
    Komunikat(this, errMid,
              QStringLiteral("Nie wpisano liczby dzieci. Ilo\u015b\u0107 dzieci jest obliczana na podstawie danych w "
                             "cz\u0119\u015bci E za\u0142\u0105cznika(-\u00f3w) PIT/O. Nale\u017cy poprawnie wpisa\u0107 "
                             "dane dzieci w cz\u0119\u015bci E."));
  }
}

// --- the mode -----------------------------------------------------------------------------------

void TPITO_UlgaNaDzieciObliczanaAutomatycznie::DoCalculate() {
  TPolePITO::DoCalculate();
  TPITO* pito = Aneks(this);
  if (!pito || !InValuePass()) return;
  // Derived anew in each value pass from this annex's own choice, so an empty choice makes the
  // flag true.
  const bool a = Automatycznie(pito);
  if (Empty() || Value() != a) SetValue(a);
}

// --- the person's maximum -------------------------------------------------------------------------

void TPITO_ppUlgaNaDzieci::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  // The mark has to be read before it is cleared below: it is the only sign left that the present
  // value was calculated and may be removed.
  const bool wynik = IsResultField();
  const bool bramka = BramkaPola();
  if (!InValuePass()) return;
  if (wynik) SetIsResultField(false);
  if (!bramka) {
    // With the gate closed only a value that carried the result mark is emptied; an entry of the
    // user stays.
    if (wynik && !Empty()) SetEmpty(true);
    return;
  }
  TPITO* pito = Aneks(this);
  auto* kolumna = GetContextClass<TOdliczeniaOdPodatku>();
  if (!pito || !kolumna) return;
  // Here the mark is not asked about: on a later annex, without a tax-scale return or without
  // children there is no maximum, so even an entry of the user is emptied.
  if (!pito->ZeznanieAneksu() || pito->NrZalacznikaPITO() != 1 || LiczbaDzieci(pito) <= 0) {
    if (!Empty()) SetEmpty(true);
    return;
  }
  if (ZestawUstalaKwoty(this)) {
    // In option 1 the entitled amounts are the user's own, so the set has nothing to divide and
    // their sum is the maximum.
    if (Rodzaj(this) == rroMalzonkowRazem && !Automatycznie(pito)) {
      UstawKwote(this, SumaPrzyslugujacych(pito, kolumna->GetKogoDane()));
    } else if (wynik && LastUpdateBy() == lubCalculations && !Empty()) {
      // The set writes the maximum; a value of our own goes.
      SetEmpty(true);
    }
    return;
  }
  UstawKwote(this, SumaPrzyslugujacych(pito, kolumna->GetKogoDane()));
  // The sum counts as a result only in automatic mode; under option 1 it is written without the
  // mark.
  SetIsResultField(Automatycznie(pito));
}

namespace {

// The boxes of the deductions subtracted from the room of column pKolumna.
QString BoxyOdliczen(TPITO* pito, int pKolumna) {
  TOdliczeniaOdPodatku* c1 = pito->PITO_OdliczeniaOdPodatkuMalzonkow->GetOdliczeniaOdPodatku(1);
  TOdliczeniaOdPodatku* c2 = pito->PITO_OdliczeniaOdPodatkuMalzonkow->GetOdliczeniaOdPodatku(2);
  QStringList l{c1->PITO_UlgaZaWyszkolenieUczniow->NumerPola(), c2->PITO_UlgaZaWyszkolenieUczniow->NumerPola(),
                c1->PITO_SkladkiZUSAktywiz->NumerPola(),        c2->PITO_SkladkiZUSAktywiz->NumerPola(),
                c1->PITO_UlgaArt27g->NumerPola(),               c2->PITO_UlgaArt27g->NumerPola(),
                c1->PITO_InneUlgiOdPodatku->NumerPola()};
  if (pKolumna == 1) return l.join(QStringLiteral(", ")) + QStringLiteral(" i ") + c2->PITO_InneUlgiOdPodatku->NumerPola();
  return l.join(QStringLiteral(", ")) + QStringLiteral(", ") + c2->PITO_InneUlgiOdPodatku->NumerPola() +
         QStringLiteral(" i ") + c1->PITO_UlgaNaDzieci->NumerPola();
}

QString SymbolZeznania(TPITO* pito) {
  TPITSkala* pit = pito->ZeznanieAneksu();
  // The symbol stays empty for an annex without a tax-scale return or with a return whose kind is
  // not yet determined, so the messages still work but name no form.
  if (!pit || pit->BrakRodzajuFormularza()) return QString();
  return pit->JestPIT37() ? QStringLiteral("PIT-37") : QStringLiteral("PIT-36");
}

const char16_t* const kK5 =
    u"Skorygowano kwot\u0119 odliczenia %s z tytu\u0142u ulgi na dzieci (tj. kwot\u0119 %m) do wysoko\u015bci podatku po "
    u"odj\u0119ciu sk\u0142adek na ubezpieczenie zdrowotne wykazanych w zeznaniu %s.";
const char16_t* const kK6 =
    u"Skorygowano kwot\u0119 odliczenia %s z tytu\u0142u ulgi na dzieci (tj. kwot\u0119 %m) do wysoko\u015bci podatku po "
    u"odj\u0119ciu sk\u0142adek na ubezpieczenie zdrowotne wykazanych w zeznaniu %s pomniejszonego o odliczenia z poz. %s.";

// Rows 1, 2, 4 and 5 of both columns: their sum and whether all are empty.
struct TInne {
  Currency Suma;
  // Kept beside the sum because the two answer different questions: boxes that all hold 0.00 also
  // give a sum of zero, yet count as filled.
  bool Puste = true;
};
// Row 3, the child relief itself, is left out, since this sum serves to work out the room for it.
// Both columns are added because the spouses share one limit on deductions from tax.
TInne Inne(TPITO* pito) {
  TInne w;
  for (int k = 1; k <= 2; ++k) {
    TOdliczeniaOdPodatku* c = pito->PITO_OdliczeniaOdPodatkuMalzonkow->GetOdliczeniaOdPodatku(k);
    for (TPFKwotowe* p : std::initializer_list<TPFKwotowe*>{c->PITO_UlgaZaWyszkolenieUczniow, c->PITO_SkladkiZUSAktywiz,
                                                            c->PITO_UlgaArt27g, c->PITO_InneUlgiOdPodatku}) {
      const KwotaPola v = Kwota(p);
      if (!v) continue;
      w.Suma += *v;
      w.Puste = false;
    }
  }
  return w;
}

}  // namespace

void TPITO_ppUlgaNaDzieci::DoCheck() {
  TPolePITO::DoCheck();
  TPITO* pito = Aneks(this);
  auto* kolumna = GetContextClass<TOdliczeniaOdPodatku>();
  if (!pito || !kolumna || !kolumna->PodatnikOnForm() || pito->NrZalacznikaPITO() != 1 || Empty()) return;
  // With other deductions present, the relief's own calculation attaches the message listing their
  // boxes. Without them it caps column 1 silently, and the explanation for that case comes from
  // here.
  if (!pito->ZeznanieAneksu() || !Inne(pito).Puste) return;
  const Currency max = Wartosc(Kwota(pito->PITO_OdliczeniaOdPodatku->PITO_MaxKwOdliczeniaOdPodatku));
  const Currency pp = Wartosc(Kwota(this));
  if (max < pp) Komunikat(this, errInfo, QString::fromUtf16(kK5), {SlowoOsoby(kolumna), pp, SymbolZeznania(pito)});
}

// --- the income condition -------------------------------------------------------------------------

void TPITO_DochodWarunkujacyOdliczUlgiNaDzieci::DoCalculate() {
  // The field opens itself before it is read (the relief sets the same state).
  if (TPITO* pito = Aneks(this)) {
    // TPITO_UlgaNaDzieci::DoCalculate sets this field by the same condition. The two have to stay
    // alike, or the field would be switched on and off by turns.
    UstawWlaczenie(this, Automatycznie(pito) && LiczbaDzieci(pito) == 1 && pito->NrZalacznikaPITO() == 1);
  }
  // Computed without the gate, which has no list for this variable.
  TKwota2Nieujemna::DoCalculate();
  Oblicz();
}

// Adds up the person's income for the one-child condition from the first tax-scale return, PIT-38
// and PIT-36L found in the set. Example: total 50000, foreign income 3000 on a PIT-36 and
// contributions of 7000 give 46000.
void TPITO_DochodWarunkujacyOdliczUlgiNaDzieci::Oblicz() {
  TPITO* pito = Aneks(this);
  auto* kolumna = GetContextClass<TOdliczeniaOdPodatku>();
  TZestawFormularzy* z = Zestaw(this);
  if (!pito || !kolumna || !z || pito->NrZalacznikaPITO() != 1 || LiczbaDzieci(pito) != 1) return;
  const TKogoDane p = kolumna->GetKogoDane();
  const bool razem = Rodzaj(this) == rroMalzonkowRazem;
  TPITSkala* pit = nullptr;
  TFormularz* pit38 = nullptr;
  TFormularz* pit36l = nullptr;
  for (int i = 0; i < z->Count(); ++i) {
    auto* f = dynamic_cast<TFormularzKogoData*>(z->GetItem(i));
    if (!f) continue;
    // In a joint settlement the return belongs to both spouses, so its owner is not compared and
    // the person's column is picked below. The other two forms are always matched by person.
    if (!pit && TZestawFormularzy::IsPITSkala(f) && (razem || f->KogoDane() == p)) pit = static_cast<TPITSkala*>(f);
    if (!pit38 && f->ClassName() == Klasa::PIT38 && f->KogoDane() == p) pit38 = f;
    if (!pit36l && f->ClassName() == Klasa::PIT36L && f->KogoDane() == p) pit36l = f;
  }
  Currency d;
  if (pit) {
    const Currency razemDochod = Wartosc(Kwota(pit->RazemDochodyMalzonkow->DochodyOsoby(p)->PIT36PIT37_RazemDochod));
    // A negative total is left out so that a loss on the return does not lower income from the
    // other forms.
    if (razemDochod > Currency()) d += razemDochod;
    // Foreign income is read only from a PIT-36; a PIT-37 skips this step.
    if (pit->JestPIT36()) {
      d += Wartosc(Kwota(pit->ObliczeniePodatkuMalzonkow->KolumnaOsoby(p)->PIT36_DochodyOsiagnieteZaGranica));
    }
    // Contributions are subtracted even when the total was not added, so the running sum can be
    // negative until the final step.
    d -= Wartosc(Kwota(pit->OdliczeniaOdDochoduStratMalzonkow->DochodyOsoby(p)->PIT36PIT37_SkladkaZUS
                           ->PIT36PIT37_ppSkladkaZUS));
  }
  auto pole = [](TFormularz* f, const char* n) {
    return Wartosc(Kwota(PITSkala::ZnajdzPoleTypu<TPFKwotowe>(f, QLatin1String(n))));
  };
  if (pit38) d += pole(pit38, "PIT38_RazemDochod");
  if (pit36l) {
    const Currency dg = pole(pit36l, "PIT36L_DochodDG") + pole(pit36l, "PIT36L_DochodDSPR");
    // The two amounts are added first and then tested, so a loss in one offsets income in the
    // other, but a joint loss does not reduce the rest. With 500 and -200 the sum 300 is added;
    // with 200 and -500 nothing is.
    if (dg > Currency()) d += dg;
    d -= pole(pit36l, "PIT36L_pp1SkladkiZUS");
  }
  // Never negative: 4000 of income with 5000 of contributions gives 0.00. The field is therefore
  // always filled once this point is reached.
  UstawKwote(this, d < Currency() ? Currency() : d);
}

// One method serves the shared condition and its two column copies. The shared one opens and
// closes the options and passes their state to the copies; a copy only presets or clears its own
// choice.
void TPITO_pp3UlgaNaDzieci_pod::DoCalculate() {
  TPolePITO::DoCalculate();
  TPITO* pito = Aneks(this);
  if (!pito) return;
  const int liczba = LiczbaDzieci(pito);
  if (auto* wspolne = dynamic_cast<TPITO_pp3UlgaNaDzieci*>(this)) {
    TPITO_pp3UlgaNaDzieci_pod* kopie[2] = {wspolne->PITO_pp3UlgaNaDzieci_pod, wspolne->PITO_pp3UlgaNaDzieci_mal};
    // The copies take over the state the shared options have at the moment of the call, so it has
    // to run after each change to them.
    auto przenies = [&] {
      for (TPITO_pp3UlgaNaDzieci_pod* k : kopie) {
        UstawWlaczenie(k->DochodMalzonkowWZwiazkuPrzezCalyRok, DochodMalzonkowWZwiazkuPrzezCalyRok->Enabled());
        UstawWlaczenie(k->DochodOsSamotnieWychowujacejDziecko, DochodOsSamotnieWychowujacejDziecko->Enabled());
        UstawWlaczenie(k->DochodOsNiePozostajacejWZwiazku, DochodOsNiePozostajacejWZwiazku->Enabled());
      }
    };
    if (pito->NrZalacznikaPITO() == 1 && InValuePass()) {
      TPITSkala* pit = pito->ZeznanieAneksu();
      const bool razem = Rodzaj(this) == rroMalzonkowRazem;
      const TPIT36PIT37_SposOpodatkowania* s = pit ? pit->PIT36PIT37_SposOpodatkowania : nullptr;
      const bool ind = s && Wybrano(s->OpodatkowIndywidualne);
      const bool samotnie = s && Wybrano(s->OpodatkowJakoOsSamotnieWychowDzieci);
      // The couple's option is open for individual and joint taxation, the lone parent's for
      // individual taxation and that of a lone parent, the unmarried person's for individual
      // taxation only. The last two are closed when spouses settle jointly, and without a
      // tax-scale return all three are closed.
      UstawWlaczenie(DochodMalzonkowWZwiazkuPrzezCalyRok, pit && (ind || Wspolnie(pit)));
      UstawWlaczenie(DochodOsSamotnieWychowujacejDziecko, pit && (ind || samotnie) && !razem);
      UstawWlaczenie(DochodOsNiePozostajacejWZwiazku, pit && ind && !razem);
      przenies();
    }
    // Zero children still leaves the condition open, so it can be chosen before the child is
    // entered; from two children on it no longer applies and is withdrawn.
    const bool dostepny = pito->NrZalacznikaPITO() == 1 && liczba <= 1 && Automatycznie(pito);
    // Comes after the options were opened above and overrides that. The choices are emptied first
    // and the options closed afterwards, so no closed option stays selected.
    if (!dostepny && InValuePass()) {
      if (!Empty()) SetEmpty(true);
      for (TPITO_pp3UlgaNaDzieci_pod* k : kopie) {
        if (!k->Empty()) k->SetEmpty(true);
      }
      for (TEnumItem* o : std::initializer_list<TEnumItem*>{DochodMalzonkowWZwiazkuPrzezCalyRok,
                                                            DochodOsSamotnieWychowujacejDziecko,
                                                            DochodOsNiePozostajacejWZwiazku}) {
        UstawWlaczenie(o, false);
      }
      przenies();
    }
    if (IsResultField()) SetIsResultField(false);
    return;
  }
  // A copy: presetting.
  auto* wspolne = dynamic_cast<TPITO_pp3UlgaNaDzieci*>(Parent());
  if (!wspolne || !InValuePass() || !BramkaPola()) return;
  // Presetting needs option 3 and exactly one child, and it waits while the shared condition or
  // either copy is being edited, so that it does not change the choice under the user's hands.
  if (liczba == 1 && Wybrano(Sposob(pito)->UlgaNaDzieciObliczanaPrzezProgramWszystkiePITZnane) &&
      !Edytowany(wspolne) && !Edytowany(wspolne->PITO_pp3UlgaNaDzieci_pod) && !Edytowany(wspolne->PITO_pp3UlgaNaDzieci_mal)) {
    // Joint spouses and lone parents get their option even over another choice, since the
    // settlement itself decides it. The other two settlements only fill an empty choice, so a
    // different answer by the user is kept.
    switch (Rodzaj(this)) {
      case rroMalzonkowRazem:
        if (!Wybrano(DochodMalzonkowWZwiazkuPrzezCalyRok) && !GlobalSettings()->LockUpdateLastMofifiedBy()) SetValue(0);
        break;
      case rroOsobySamotnieWychowujacejDziecko:
        if (!Wybrano(DochodOsSamotnieWychowujacejDziecko)) DochodOsSamotnieWychowujacejDziecko->Check();
        break;
      case rroPodatnika:
        if (Empty()) DochodOsNiePozostajacejWZwiazku->Check();
        break;
      case rroMalzonkowOsobno:
        if (Empty()) DochodMalzonkowWZwiazkuPrzezCalyRok->Check();
        break;
      default:
        break;
    }
  } else if (Opcja1Pod(pito) && !Empty()) {
    // Under option 1 the entitled amounts are entered by the user and the condition is not used to
    // calculate them, so a choice left in the copy is removed.
    SetEmpty(true);
  }
  if (IsResultField()) SetIsResultField(false);
}

void TPITO_pp3UlgaNaDzieci_pod::DoCheck() {
  TPolePITO::DoCheck();
  TPITO* pito = Aneks(this);
  if (!pito || !pito->ZeznanieAneksu() || pito->NrZalacznikaPITO() != 1 || LiczbaDzieci(pito) != 1) return;
  if (!Automatycznie(pito)) return;
  const bool wspolne = dynamic_cast<TPITO_pp3UlgaNaDzieci*>(this) != nullptr;
  if (!wspolne && !BramkaPola()) return;
  // The shared choice is tested even when a copy runs this check. The message matches
  // WarunekDochodowy, which treats an empty choice as a met condition.
  if (!pito->PITO_OdliczeniaOdPodatku->PITO_pp3UlgaNaDzieci->Empty()) return;
  Komunikat(this, errLow,
            QStringLiteral("Nie zaznaczono kwadratu w poz. %s, program przyj\u0105\u0142, \u017ce spe\u0142nione jest "
                           "kryterium dochodowe warunkuj\u0105ce prawo do ulgi w przypadku wychowywania jednego "
                           "dziecka."),
            {NumerPola()});
}

void TPITO_pp1UlgaNaDzieci_pod::DoCheck() {
  TPolePITO::DoCheck();
  auto* wspolne = dynamic_cast<TPITO_pp1UlgaNaDzieci*>(Parent());
  TPITO* pito = Aneks(this);
  // Only the first column's copy does the check and it speaks for both, so the second copy does
  // not repeat the messages.
  if (!wspolne || this != wspolne->PITO_pp1UlgaNaDzieci_pod || !pito || !CheckAllErrors()) return;
  if (pito->NrZalacznikaPITO() != 1 || !pito->ZeznanieAneksu()) return;
  const bool razem = Rodzaj(this) == rroMalzonkowRazem;
  bool dane = false;
  KazdyBlok(pito, [&](TPITO_DaneIdentyfikacyjneDziecka* b) {
    // The walk over the blocks is not broken off, so once something has been found the remaining
    // blocks are passed over here.
    if (dane) return;
    dane = b->PodanoDaneDziecka();
    // Ticks or entitled amounts in the second column count only in a joint settlement; in the
    // others the loop ends after column 1.
    for (int k = 1; k <= (razem ? 2 : 1) && !dane; ++k) {
      TPITO_OdliczeniePITOsoby* c = b->GetOdliczeniePIT(k);
      dane = c->FirstCheckedYearOrMonth() != nullptr || c->PITO_PrzyslugOdliczenieZTytUlgiNaDzieci->Wypelniono();
    }
  });
  if (!dane) return;
  const TUserMsg k11{QStringLiteral("Nie okre\u015blono sposobu obliczenia przys\u0142uguj\u0105cych kwot odlicze\u0144 w "
                                    "cz\u0119\u015bci E pomimo podania danych w cz\u0119\u015bci(-ach) E na "
                                    "do\u0142\u0105czonym(-ych) PIT/O."),
                     QStringLiteral("Nie okre\u015blono sposobu obliczenia ulgi na dzieci pomimo podania danych "
                                    "dzieci.")};
  if (razem) {
    // One filled copy is enough in a joint settlement. If both are empty, the message is put on
    // both, so that it shows in either spouse's column.
    if (Empty() && wspolne->PITO_pp1UlgaNaDzieci_mal->Empty()) {
      AddErr(errLow, k11);
      wspolne->PITO_pp1UlgaNaDzieci_mal->AddErr(errLow, k11);
    }
  } else if (Empty()) {
    AddErr(errLow, k11);
  }
}

// --- the relief -----------------------------------------------------------------------------------

void TPITO_UlgaNaDzieci::DoCalculate() {
  TPITO* pito = Aneks(this);
  if (pito) {
    const bool n1 = pito->NrZalacznikaPITO() == 1;
    // Both subordinate fields are opened or closed before the base calculation runs, so that it
    // meets them in the state that fits the present choice.
    UstawWlaczenie(PITO_DochodWarunkujacyOdliczUlgiNaDzieci, Automatycznie(pito) && LiczbaDzieci(pito) == 1 && n1);
    bool pp2 = false;
    if (Rodzaj(this) == rroMalzonkowOsobno && pito->ZeznanieAneksu() && n1) {
      TPITO* drugi = PierwszyPITODrugiejOsoby(Zestaw(this), this);
      TZestawFormularzy* z = Zestaw(this);
      auto* wspolna = z ? dynamic_cast<TPFKwotowe*>(static_cast<TFormNode*>(z->PITO_KwWspolnaUlgaNaDzieci)) : nullptr;
      // The field is open only for spouses settling separately, when the other person's annex
      // exists and computes automatically and the set holds a common relief above zero to divide.
      pp2 = drugi && Automatycznie(drugi) && Wartosc(Kwota(wspolna)) > Currency();
    }
    UstawWlaczenie(PITO_pp2UlgaNaDzieci, pp2);
  }
  TPolePITO::DoCalculate();
}

// Limits the person's maximum to the room the other deductions leave. Column 1 is served first and
// column 2 gets what remains, so column 2 reads column 1's finished relief and depends on it.
void TPITO_UlgaNaDzieci::Oblicz() {
  TPITO* pito = Aneks(this);
  auto* kolumna = GetContextClass<TOdliczeniaOdPodatku>();
  if (!pito || !kolumna || pito->NrZalacznikaPITO() != 1) return;
  TOdliczeniaOdPodatkuMalzonkow* para = pito->PITO_OdliczeniaOdPodatkuMalzonkow;
  const bool pierwsza = kolumna == para->GetOdliczeniaOdPodatku(1);
  const KwotaPola pp = Kwota(PITO_ppUlgaNaDzieci);
  if (!pp) {
    // No maximum gives an empty relief, not 0.00. Column 2 makes use of the difference when it
    // asks whether column 1 has a relief at all.
    UstawKwote(this, std::nullopt);
    return;
  }
  const Currency max = Wartosc(Kwota(pito->PITO_OdliczeniaOdPodatku->PITO_MaxKwOdliczeniaOdPodatku));
  const TInne inne = Inne(pito);
  const QString slowo = SlowoOsoby(kolumna);
  if (pierwsza) {
    if (inne.Puste) {
      // Without other deductions the relief is the smaller of limit and maximum. The cut is not
      // explained here but in TPITO_ppUlgaNaDzieci::DoCheck.
      UstawKwote(this, max < *pp ? max : *pp);
    } else {
      // Example: limit 1000, other deductions 300 and maximum 900 leave a room of 700, so the
      // relief is 700 and the message is attached. With deductions of 1200 the room is -200 and
      // the relief becomes 0.00.
      const Currency room = max - inne.Suma;
      if (room >= *pp) {
        UstawKwote(this, pp);
      } else {
        UstawKwote(this, room < Currency() ? Currency() : room);
        // The message goes to the maximum, because that is the amount which was cut; this field
        // already shows the corrected one.
        Komunikat(PITO_ppUlgaNaDzieci, errInfo, QString::fromUtf16(kK6),
                  {slowo, *pp, SymbolZeznania(pito), BoxyOdliczen(pito, 1)});
      }
    }
  } else {
    const KwotaPola ulga1 = Kwota(para->GetOdliczeniaOdPodatku(1)->PITO_UlgaNaDzieci);
    // Column 1's relief has to be empty here; even 0.00 leads to the other branch, whose message
    // names that box among the amounts subtracted.
    if (inne.Puste && !ulga1) {
      if (max < *pp) {
        UstawKwote(this, max);
        Komunikat(PITO_ppUlgaNaDzieci, errInfo, QString::fromUtf16(kK5), {slowo, *pp, SymbolZeznania(pito)});
      } else {
        UstawKwote(this, pp);
      }
    } else {
      // Example: limit 1000, no other deductions, column 1 already uses 600 and the second maximum
      // is 700. The room is 400, so the relief is 400 and the message names the amount of 700.
      const Currency room = max - (inne.Suma + Wartosc(ulga1));
      if (room >= *pp) {
        UstawKwote(this, pp);
      } else {
        UstawKwote(this, room < Currency() ? Currency() : room);
        Komunikat(PITO_ppUlgaNaDzieci, errInfo, QString::fromUtf16(kK6),
                  {slowo, *pp, SymbolZeznania(pito), BoxyOdliczen(pito, 2)});
      }
    }
  }
  // A failed one-child income condition explains the 0.00.
  if (InCheckPass() && Automatycznie(pito) && LiczbaDzieci(pito) == 1) {
    QString tekst;
    if (!WarunekDochodowy(pito, kolumna, &tekst)) Komunikat(this, errInfo, tekst);
  }
}

}  // namespace UPITO
