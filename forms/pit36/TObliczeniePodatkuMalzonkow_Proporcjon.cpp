// The proportional method of foreign income: the income abroad rebuilt from
// the foreign parts of the domestic income boxes, the income (193b) and the
// tax (193c) abroad, and the deductible tax paid abroad (193 / 194).

#include "forms/pit36/TObliczeniePodatkuMalzonkow.h"

#include "engine/TErrValueNotEqual.h"
#include "forms/pit36/DochodyZalacznikow.h"
#include "forms/pit36/TObliczeniePodatku.h"
#include "forms/pit36/TPIT36PIT37_RazemDochodyMalzonkow.h"
#include "forms/pit36/TPIT36_DochodMaloletnichDzieciMalzonkow.h"
#include "forms/pit36/TPITSkala.h"
#include "forms/pit36/TPITSkala_Pomocnicze.h"
#include "forms/pit36/ZagranicaWybory.h"
#include "taxyear/Tq2017_Funkcje.h"
#include "taxyear/Tq2017_KlasyFormularzy.h"
#include "taxyear/Tq2017_Kwoty.h"
#include "taxyear/Tq2017_Limity.h"

using namespace Tq2017;

namespace {

// The literals in this file hold Polish letters in UTF-8, so they are decoded with fromUtf8; a
// Latin-1 conversion would garble them in the message.
TUserMsg Tekst(const char* pText) { return TUserMsg{QString::fromUtf8(pText), QString()}; }

// Path of the foreign tax box inside a PIT/ZG attachment. The sum in 193c and the checks of 193a
// and 193b all read the attachments through this one path, so they agree on which box counts.
const QString kPodatekZG = QStringLiteral("PIT36.PITZG_RazemPodatekZaplaconyZaGranica");

TObliczeniePodatkuOsoby* Kolumna(const TFormNode* pNode) { return pNode->GetContextClass<TObliczeniePodatkuOsoby>(); }

// The column's position (1 the form owner's, 2 the other person's).
int Pozycja(TPITSkala* pit, const TObliczeniePodatkuOsoby* pKolumna) {
  // A column that is not the first is taken to be the second, without a further test, so the
  // caller must pass a column of this same return.
  return pit->ObliczeniePodatkuMalzonkow->GetObliczeniePodatku(1) == pKolumna ? 1 : 2;
}

// A box of the same person's column of an income section of the return.
KwotaPola Pole(const TFormNode* pPole, const char* pSekcja, const char* pCzlon) {
  // The box is found by the names of its section and member at run time. A box renamed in the form
  // classes therefore gives no compile error here; the strings passed by the callers have to be
  // changed along with it. A node outside a return or outside a person's column gives an empty
  // amount.
  TPITSkala* pit = PITSkalaZKontekstu(pPole);
  TObliczeniePodatkuOsoby* kolumna = Kolumna(pPole);
  if (!pit || !kolumna) return std::nullopt;
  return Kwota(dynamic_cast<TPFKwotowe*>(PITSkala::PoleKolumny(pit, QLatin1String(pSekcja), Pozycja(pit, kolumna),
                                                                QLatin1String(pCzlon))));
}

// Revenue less costs: empty when both are empty, never below 0.
KwotaPola DochodProsty(const KwotaPola& pPrzychod, const KwotaPola& pKoszty) {
  return DochodZagranicy(pPrzychod, pKoszty);
}

// Reaches the enclosing box 193 / 194 of the same person from one of its inner fields. The result
// can be null, and the callers test it before use.
TPIT36_PodatekZaplaconyZaGranica* Box193(const TFormNode* pNode) {
  return pNode->GetContextClass<TPIT36_PodatekZaplaconyZaGranica>();
}

// True only while the option that leaves the income abroad to the program is set in 193a. An unset
// choice, the option of entering the income oneself, and a node outside box 193 all give false.
bool NaProgram(const TFormNode* pNode) {
  TPIT36_PodatekZaplaconyZaGranica* b = Box193(pNode);
  return b && b->PIT36_pp1aPodatekZaplaconyZaGranica->DochodyOsiagnieteZaGranicaMetProporcjonPrzezProgram->GetValue();
}

// The value pass of an income working field computed on a PIT-36 only;
// elsewhere the field is emptied (pOproczPIT36) or left as it is.
template <class Licz>
void Zmienna(TPFKwotowe* pPole, bool pOproczPIT36Puste, Licz pLicz) {
  // The check pass leaves the field alone, so the amount checked is the one the last value pass
  // wrote.
  if (!pPole->GlobalSettings()->Calculation()) return;
  TPITSkala* pit = PITSkalaZKontekstu(pPole);
  if (!pit) return;
  if (!pit->JestPIT36()) {
    if (pOproczPIT36Puste) UstawKwote(pPole, std::nullopt);
    return;
  }
  // pLicz is called only here, after the guards, so the lambdas passed in read the income boxes of
  // a PIT-36 and of no other return.
  UstawKwote(pPole, pLicz());
}

// L = T x D / S on exact amounts, rounded to 0.0001 zł with halves to even.
Currency CzescPodatku(Currency pT, Currency pD, Currency pS) {
  // Both factors carry the 0.0001 scale and the division takes one scale away, so the quotient is
  // again a raw amount. The product of two 64-bit values needs 128 bits. Example: 1000 x 1 / 3 is
  // 10000000 x 10000 / 30000 = 3333333 raw, that is 333.3333.
  const __int128 licznik = static_cast<__int128>(pT.Raw()) * pD.Raw();
  const __int128 mianownik = pS.Raw();
  __int128 q = licznik / mianownik;
  __int128 r = licznik % mianownik;
  // C++ division truncates towards zero and gives the remainder the sign of the numerator. The
  // remainder is made positive for the comparison with half the divisor, and the sign is kept
  // apart in ujemny. The divisor itself must be above 0, which the caller ensures.
  if (r < 0) r = -r;
  const bool ujemny = (licznik < 0);
  const __int128 dwa_r = 2 * r;
  // A remainder above half moves the quotient one step away from zero; an exact half does so only
  // when the quotient is odd. Raw 3 / 2 gives 1 with a tie and becomes 2, while raw 5 / 2 gives 2
  // with a tie and stays 2.
  if (dwa_r > mianownik || (dwa_r == mianownik && (q % 2 != 0))) q += ujemny ? -1 : 1;
  return Currency::FromRaw(static_cast<std::int64_t>(q));
}

}  // namespace

// ---------------------------------------------------------------- income working fields

void TPIT36_ZagranicaDochodDGMetProporcjon::DoCalculate() {
  TPIT36_ZmiennaFormularza::DoCalculate();
  // With true, a return other than a PIT-36 has this field emptied, so no business income from an
  // earlier PIT-36 calculation lingers in it.
  Zmienna(this, true, [this] {
    return DochodProsty(Pole(this, "DochodyDG", "PIT36_pp3PrzychDG"), Pole(this, "DochodyDG", "PIT36_pp2KosztyDG"));
  });
}

void TPIT36_ZagranicaDochodNajemMetProporcjon::DoCalculate() {
  TPIT36_ZmiennaFormularza::DoCalculate();
  // With false, the field keeps its last value on a return other than a PIT-36. That value does
  // not reach 193b, which is emptied there.
  Zmienna(this, false, [this] {
    return DochodProsty(Pole(this, "DochodyNajem", "PIT36_pp1PrzychNajem"),
                        Pole(this, "DochodyNajem", "PIT36_pp1KosztyNajem"));
  });
}

void TPIT36_ZagranicaDochodPrawaAutorskieMetProporcjon::DoCalculate() {
  TPIT36_ZmiennaFormularza::DoCalculate();
  Zmienna(this, true, [this] {
    // Both revenues and both costs are added up before the subtraction, so costs above the revenue
    // of one pair reduce the income of the other. Revenues 1000 and 500 with costs 200 and 600
    // give 1500 - 800 = 700, not 800 + 0.
    return DochodProsty(Suma(Pole(this, "DochodyPrawa", "PIT36_ppZagrPrzychPrawa"),
                             Pole(this, "DochodyPrawa", "PIT36_ppZagrPrzychPrawa50ProcKoszty")),
                        Suma(Pole(this, "DochodyPrawa", "PIT36_ppZagrKosztyPrawa"),
                             Pole(this, "DochodyPrawa", "PIT36_ppZagrKosztyPrawa50Proc")));
  });
}

void TPIT36_ZagranicaDochodEmerytRentMetProporcjon::DoCalculate() {
  TPIT36_ZmiennaFormularza::DoCalculate();
  Zmienna(this, false, [this] {
    // These two revenues are taken whole: no cost box is subtracted from them, so no floor at 0 is
    // applied either.
    return Suma(Pole(this, "DochodyInneZrodla", "PIT36_ppE1PrzychInneZrodla"),
                Pole(this, "DochodyInneZrodla", "PIT36_ppE2PrzychInneZrodla"));
  });
}

void TPIT36_ZagranicaDochodPozostaleInneZrodlaMetProporcjon::DoCalculate() {
  TPIT36_ZmiennaFormularza::DoCalculate();
  Zmienna(this, false, [this] {
    return DochodProsty(Pole(this, "DochodyInneZrodla", "PIT36_ppZagrPrzychInneZrodla"),
                        Pole(this, "DochodyInneZrodla", "PIT36_ppZagrKosztyInneZrodla"));
  });
}

void TPIT36_ZagranicaDochodOdplatZbycInnychRzeczyMetProporcjon::DoCalculate() {
  TPIT36_ZmiennaFormularza::DoCalculate();
  // Both passes; emptied on another return and in a column that is not open.
  TPITSkala* pit = PITSkalaZKontekstu(this);
  TObliczeniePodatkuOsoby* kolumna = Kolumna(this);
  if (!pit || !kolumna) return;
  // Unlike the income fields above, this one does not go through Zmienna, which would skip the
  // check pass and would not look at whether the column is open.
  if (!pit->JestPIT36() || !PITSkala::KolumnaOtwarta(kolumna)) {
    UstawKwote(this, std::nullopt);
    return;
  }
  UstawKwote(this, DochodProsty(Pole(this, "DochodyOdplatZbycInnychRzeczy", "PIT36_ppZagrPrzychOdplatZbycInnychRzeczy"),
                                Pole(this, "DochodyOdplatZbycInnychRzeczy", "PIT36_ppZagrKosztyOdplatZbycInnychRzeczy")));
}

// ---------------------------------------------------------------- 193b

void TPIT36_pp1PodatekZaplaconyZaGranica::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  if (!GlobalSettings()->Calculation()) return;
  TPITSkala* pit = PITSkalaZKontekstu(this);
  TPIT36_PodatekZaplaconyZaGranica* b = Box193(this);
  if (!pit || !b) return;
  // The choice in 193a decides who owns this box: on the program it is a calculated sum, otherwise
  // it belongs to the person filling in the form.
  const bool program = NaProgram(this);
  if (!pit->JestPIT36()) {
    UstawKwote(this, std::nullopt);
  } else if (program) {
    // The sum reads the working fields as they stand, so they have to be calculated before this
    // box; otherwise it would add up amounts from the previous pass.
    UstawKwote(this, Suma({Kwota(b->PIT36_ZagranicaDochodSPMetProporcjon), Kwota(b->PIT36_ZagranicaDochodDGMetProporcjon),
                           Kwota(b->PIT36_ZagranicaDochodDzialOsobMetProporcjon),
                           Kwota(b->PIT36_ZagranicaDochodNajemMetProporcjon),
                           Kwota(b->PIT36_ZagranicaDochodPrawaAutorskieMetProporcjon),
                           Kwota(b->PIT36_ZagranicaDochodEmerytRentMetProporcjon),
                           Kwota(b->PIT36_ZagranicaDochodOdplatZbycInnychRzeczyMetProporcjon),
                           Kwota(b->PIT36_ZagranicaDochodPozostaleInneZrodlaMetProporcjon)}));
  } else if (LastUpdateBy() == lubCalculations) {
    UstawKwote(this, std::nullopt);
  }
  SetIsResultField(program);
}

void TPIT36_pp1PodatekZaplaconyZaGranica::DoCheck() {
  TKwota2Nieujemna::DoCheck();
  TPITSkala* pit = PITSkalaZKontekstu(this);
  TObliczeniePodatkuOsoby* kolumna = Kolumna(this);
  TPIT36_PodatekZaplaconyZaGranica* b = Box193(this);
  // Both checks below concern a missing income only, so a filled box ends the method here.
  if (!pit || !kolumna || !b || !pit->JestPIT36() || !Empty()) return;
  // Tax abroad without the income it was paid on.
  if (PITSkala::KolumnaOtwarta(kolumna) && Kwota(b->PIT36_pp2PodatekZaplaconyZaGranica)) {
    AddErr(errMid, Tekst("Nie wykazano kwoty dochodu uzyskanego za granicą, pomimo podania kwoty podatku."));
  }
  // The reminder about the attachments is limited to the full check and to income entered by hand.
  // On the program the box is a result, and the person could not fill it in.
  if (!CheckAllErrors() || NaProgram(this)) return;
  TFormulDataList* lista = zalaczniki::Lista(this, Tq2017::Klasa::PITZG);
  for (int i = 0; lista && i < lista->Count(); ++i) {
    TFormNode* pole = lista->GetItem(i)->FindMember(kPodatekZG);
    // One message is enough, so the loop stops at the first PIT/ZG that has an amount in its tax
    // box. The pointer pole is used only after an amount was read under the same path.
    if (zalaczniki::Kwota(lista->GetItem(i), kPodatekZG)) {
      AddErr(errLow, Tekst("Nie wypełniono poz. %s pomimo załączenia PIT/ZG z wypełnioną poz. %s."),
             {NumerPola(), static_cast<TPoleFormularza*>(pole)->NumerPola()});
      return;
    }
  }
}

std::unique_ptr<TError> TPIT36_pp1PodatekZaplaconyZaGranica::ValueNotEqualMessage() {
  // The attachment helper gets two texts, one for a missing PIT/ZG and one for the amounts to be
  // carried over from it. When it has nothing to say the method returns null, without asking the
  // base class.
  if (auto m = zalaczniki::KomunikatZalacznika(
          this, Tq2017::Klasa::PITZG, zalaczniki::TekstBrakuZalacznika("PIT/ZG", true),
          QStringLiteral("Do poz. %s zostanie przeniesiona kwota dochodu uzyskanego za granicą przeliczonego na "
                         "złote z załącznika(-ów) PIT/ZG %s. Proszę wypełnić odpowiednie pozycje w "
                         "załączniku(-ach) PIT/ZG %s."))) {
    return m;
  }
  return nullptr;
}

// ---------------------------------------------------------------- 193c

void TPIT36_pp2PodatekZaplaconyZaGranica::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  if (!GlobalSettings()->Calculation()) return;
  TPITSkala* pit = PITSkalaZKontekstu(this);
  // On another return the box keeps its value, while 193b is emptied in the same case.
  if (!pit || !pit->JestPIT36()) return;
  // The foreign tax comes from the attachments and not from the choice in 193a, so it is summed in
  // the same way whether the income is worked out by the program or entered by hand.
  UstawKwote(this, zalaczniki::Suma(this, Tq2017::Klasa::PITZG, kPodatekZG));
}

std::unique_ptr<TError> TPIT36_pp2PodatekZaplaconyZaGranica::ValueNotEqualMessage() {
  return zalaczniki::KomunikatZalacznika(
      this, Tq2017::Klasa::PITZG, zalaczniki::TekstBrakuZalacznika("PIT/ZG", true),
      QStringLiteral("Do poz. %s zostanie przeniesiona kwota podatku zapłaconego za granicą z załącznika(-ów) "
                     "PIT/ZG %s. Proszę wypełnić odpowiednie pozycje w załączniku(-ach) PIT/ZG %s."));
}

// ---------------------------------------------------------------- 193 / 194

void TPIT36_PodatekZaplaconyZaGranica::DoCalculate() {
  // There is no test for the value pass here, so the deductible tax is worked out again in the
  // check pass as well.
  TKwota2Nieujemna::DoCalculate();
  TPITSkala* pit = PITSkalaZKontekstu(this);
  if (!pit || !pit->JestPIT36()) return;
  const KwotaPola podatek = Kwota(PIT36_pp2PodatekZaplaconyZaGranica);
  const KwotaPola dochod = Kwota(PIT36_pp1PodatekZaplaconyZaGranica);
  // Without the tax there is nothing to deduct, and without the income there is no limit to hold
  // it against; in either case the box is empty and not 0.
  if (!podatek || !dochod) {
    UstawKwote(this, std::nullopt);
    return;
  }
  Currency suma;
  // The tax in the limit is the one computed for the whole return, so the income it is divided by
  // covers both columns, with the income of minor children included. Only the foreign income is
  // this column's own.
  for (int k = 1; k <= 2; ++k) {
    suma = suma + Wartosc(Kwota(pit->RazemDochodyMalzonkow->GetDochody(k)->PIT36PIT37_RazemDochod));
    suma = suma + Wartosc(Kwota(pit->DochodMaloletnichDzieciMalzonkow->GetDochody(k)->PIT36_DochodMaloletnichDzieci));
  }
  // Keeps a zero or negative divisor away from CzescPodatku, which would otherwise divide by zero
  // or round wrongly.
  if (suma.Raw() <= 0) {
    UstawKwote(this, std::nullopt);
    return;
  }
  // The limit is the part of the computed tax that falls on the foreign income. With a tax of
  // 10000, a foreign income of 20000 and a total of 100000 it is 2000: of 2500 paid abroad 2000 is
  // deducted, of 1500 paid the whole 1500.
  const Currency l = CzescPodatku(Wartosc(Kwota(pit->ObliczeniePodatku->PIT36PIT37_ObliczonyPodatek)), *dochod, suma);
  UstawKwote(this, *podatek < l ? *podatek : l);
}

// ---------------------------------------------------------------- employment

namespace {

// Path prefixes inside a PIT/ZG. They are macros and not constants because the code joins them to
// the member name as adjacent string literals, which the compiler merges into one path.
#define SP_B_INF "StosunekPracy.PITZG_BDochodSP.PITZG_ppBSPBezAutors50Proc.PITZG_ppBKosztySPBezAutorskDodatkInf."
#define DZIALOS_B "DzialOsob.PITZG_BDochodDzialOsob."

TPIT36_ZagranicaSPBezAutors50ProcProporcjon* GalazSP(const TFormNode* pNode) {
  TPIT36_PodatekZaplaconyZaGranica* b = Box193(pNode);
  // A node outside box 193 gives null, and InfSP and DeklarowaneSP pass that on as null or as an
  // empty amount.
  return b ? b->PIT36_ZagranicaDochodSPMetProporcjon->PIT36_ZagranicaSPBezAutors50ProcProporcjon : nullptr;
}

TPIT36_ZagranicaKosztySPBezAutorskDodatkInfMetProporcjon* InfSP(const TFormNode* pNode) {
  TPIT36_ZagranicaSPBezAutors50ProcProporcjon* s = GalazSP(pNode);
  return s ? s->PIT36_ZagranicaKosztySPBezAutorskDodatkInfMetProporcjon : nullptr;
}

// The costs before the limit, read from the working copy in box 193 and not from the employment
// section. The copy must therefore be up to date before the number of employments, the commuting
// choice or the limited costs are calculated.
KwotaPola DeklarowaneSP(const TFormNode* pNode) {
  TPIT36_ZagranicaSPBezAutors50ProcProporcjon* s = GalazSP(pNode);
  return s ? Kwota(s->PIT36_ZagranicaKosztySPKwMetProporcjon) : KwotaPola();
}

// pInf is used without a test, so the caller has to make sure that it is not null.
EmployeeCostChoices WyborySP(TPIT36_ZagranicaKosztySPBezAutorskDodatkInfMetProporcjon* pInf) {
  return zagranica::WyborySP(pInf->PIT36_ZagranicaKosztySPIloscSPMetProporcjon,
                             pInf->PIT36_ZagranicaKosztySPInfoDojazdMetProporcjon);
}

// A copy of a foreign part of the person's employment boxes (value pass, PIT-36).
void KopiaSP(TPFKwotowe* pPole, const char* pCzlon) {
  // On a PIT-37 the copy keeps its old value and is not emptied. The fields that build on these
  // copies stop on a PIT-37 too, so the old value is not used there.
  if (!pPole->GlobalSettings()->Calculation() || PITSkala::JestPIT37(pPole)) return;
  UstawKwote(pPole, Pole(pPole, "DochodyStosunekPracy", pCzlon));
}

}  // namespace

// Defines DoCalculate for one copied field. Czlon is the name of the source box in the employment
// section, looked up at run time, so a misspelt name still compiles.
#define PROPORCJON_KOPIA(Name, Czlon)          \
  void Name::DoCalculate() {                   \
    TPIT36_ZmiennaFormularza::DoCalculate();   \
    KopiaSP(this, Czlon);                      \
  }

PROPORCJON_KOPIA(TPIT36_ZagranicaPrzychodSPMetProporcjon, "PIT36_ppPrzychSPZagr")
PROPORCJON_KOPIA(TPIT36_ZagranicaKosztySPKwMetProporcjon, "PIT36_ppKosztySPKwZagr")
PROPORCJON_KOPIA(TPIT36_ZagranicaKosztySPBiletyMetProporcjon, "PIT36PIT37_ppKosztySPZagrBilety")
PROPORCJON_KOPIA(TPIT36_ZagranicaKosztySPAutorskieMetProporcjon, "PIT36_ppKosztySPAutorskieZagr")
PROPORCJON_KOPIA(TPIT36_ZagranicaPrzychodSP50ProcMetProporcjon, "PIT36_ppPrzychSP50ProcKosztyZagr")
PROPORCJON_KOPIA(TPIT36_Zagranica50ProcKosztySPMetProporcjon, "PIT36_ppKosztySP50ProcZagr")

#undef PROPORCJON_KOPIA

void TPIT36_ZagranicaKosztySPKwPoLimicieMetProporcjon::DoCalculate() {
  TPIT36_ZmiennaFormularza::DoCalculate();
  // The limit depends on the two choices in this branch, the number of employments and the
  // commuting information, as well as on the costs before the limit. It is worked out in both
  // passes, because the check pass compares and reports the limited amount.
  TPIT36_ZagranicaKosztySPBezAutorskDodatkInfMetProporcjon* inf = InfSP(this);
  if (PITSkala::JestPIT37(this) || !inf) return;
  UstawKwote(this, ObliczKosztySPWLimicie(WyborySP(inf), DeklarowaneSP(this)));
}

void TPIT36_ZagranicaDochodSPMetProporcjon::DoCalculate() {
  TPIT36_ZmiennaFormularza::DoCalculate();
  // While the choice is not on the program the old income stays here, but 193b does not read it
  // then.
  if (PITSkala::JestPIT37(this) || !NaProgram(this)) return;
  TPIT36_ZagranicaSPBezAutors50ProcProporcjon* s = PIT36_ZagranicaSPBezAutors50ProcProporcjon;
  TPIT36_ZagranicaSPZAutors50ProcMetProporcjon* z = PIT36_ZagranicaSPZAutors50ProcMetProporcjon;
  const KwotaPola koszty = Kwota(s->PIT36_ZagranicaKosztySPKwMetProporcjon);
  const KwotaPola bilety = Kwota(s->PIT36_ZagranicaKosztySPBiletyMetProporcjon);
  const KwotaPola wLimicie = Kwota(s->PIT36_ZagranicaKosztySPKwPoLimicieMetProporcjon);
  UstawKwote(this, ObliczDochodSP(Kwota(s->PIT36_ZagranicaPrzychodSPMetProporcjon), koszty, bilety,
                                  Kwota(s->PIT36_ZagranicaKosztySPAutorskieMetProporcjon),
                                  Kwota(z->PIT36_ZagranicaPrzychodSP50ProcMetProporcjon),
                                  Kwota(z->PIT36_Zagranica50ProcKosztySPMetProporcjon), wLimicie));
  TPIT36_PodatekZaplaconyZaGranica* b = Box193(this);
  // The information that the costs were cut to the limit is produced in the check pass only. It is
  // attached to 193b, the box into which this income is summed.
  if (!b || GlobalSettings()->Calculation()) return;
  const std::optional<BoxMessage> info =
      InfoKosztySPOgraniczoneDoLimitu(WyborySP(s->PIT36_ZagranicaKosztySPBezAutorskDodatkInfMetProporcjon), koszty,
                                      bilety, wLimicie);
  if (info) b->PIT36_pp1PodatekZaplaconyZaGranica->AddInfo(TUserMsg{info->Text, QString()});
}

void TPIT36_ZagranicaKosztySPIloscSPMetProporcjon::DoCalculate() {
  TPIT36_ZmiennaFormularza::DoCalculate();
  // The path names the matching choice in the PIT/ZG. DoCheck must be given the same path, or the
  // value and its check would refer to different boxes.
  zagranica::LiczIloscSP(this, DeklarowaneSP(this), SP_B_INF "KosztySPIloscSP");
}

void TPIT36_ZagranicaKosztySPIloscSPMetProporcjon::DoCheck() {
  TPIT36_ZmiennaFormularza::DoCheck();
  zagranica::SprawdzIloscSP(this, DeklarowaneSP(this), SP_B_INF "KosztySPIloscSP");
}

void TPIT36_ZagranicaKosztySPInfoDojazdMetProporcjon::DoCalculate() {
  TPIT36_ZmiennaFormularza::DoCalculate();
  zagranica::LiczDojazd(this, DeklarowaneSP(this), SP_B_INF "KosztySPInfoDojazd");
}

void TPIT36_ZagranicaKosztySPInfoDojazdMetProporcjon::DoCheck() {
  TPIT36_ZmiennaFormularza::DoCheck();
  zagranica::SprawdzDojazd(this, DeklarowaneSP(this), SP_B_INF "KosztySPInfoDojazd");
}

void TPIT36_ZagranicaKosztySPDodatekZaRozlakeMetProporcjon::DoCalculate() {
  TPIT36_ZmiennaFormularza::DoCalculate();
  if (auto* inf = InfSP(this)) {
    // The allowance is worked out from the commuting choice in the same branch, so that choice has
    // to be settled before this field.
    zagranica::LiczDodatek(this, inf->PIT36_ZagranicaKosztySPInfoDojazdMetProporcjon, DeklarowaneSP(this));
  }
}

void TPIT36_ZagranicaKosztySPDodatekZaRozlakeMetProporcjon::DoCheck() {
  TPIT36_ZmiennaFormularza::DoCheck();
  if (auto* inf = InfSP(this)) {
    zagranica::SprawdzDodatek(this, inf->PIT36_ZagranicaKosztySPInfoDojazdMetProporcjon, DeklarowaneSP(this),
                              SP_B_INF "KosztySPDodatekZaRozlake");
  }
}

// ---------------------------------------------------------------- personal activity

namespace {

// The foreign costs of an art. 13 point (65e, 65h, 65k; 2 for 65b).
KwotaPola KosztyPunktu(const TFormNode* pPole, int pPunkt) {
  // A number other than 5, 7 or 9 leads to the joint box of points 2, 4, 6 and 8; the callers pass
  // 2 for it.
  switch (pPunkt) {
    case 5: return Pole(pPole, "DochodyDzialOsob", "PIT36_ppKosztyDzialOsob_Art13Pkt5KwZagr");
    case 7: return Pole(pPole, "DochodyDzialOsob", "PIT36_ppKosztyDzialOsob_Art13Pkt7KwZagr");
    case 9: return Pole(pPole, "DochodyDzialOsob", "PIT36_ppKosztyDzialOsob_Art13Pkt9KwZagr");
    default: return Pole(pPole, "DochodyDzialOsob", "PIT36_ppKosztyDzialOsob_Art13Pkt2i4i6i8KwZagr");
  }
}

// Meant for points 5, 7 and 9 only: another number, such as the 2 of the joint box, would get the
// path of point 9.
const char* WyborZGPunktu(int pPunkt) {
  switch (pPunkt) {
    case 5: return DZIALOS_B "PITZG_ppBKosztyDzialOsob_Art13Pkt5IloscPodm";
    case 7: return DZIALOS_B "PITZG_ppBKosztyDzialOsob_Art13Pkt7IloscPodm";
    default: return DZIALOS_B "PITZG_ppBKosztyDzialOsob_Art13Pkt9IloscPodm";
  }
}

// As with the path above, the last branch serves point 9 alone, so the joint points must not be
// asked for here.
TPFEnum* IloscPunktu(TPIT36_PodatekZaplaconyZaGranica* b, int pPunkt) {
  switch (pPunkt) {
    case 5: return b->PIT36_ZagranicaDochodDzialOsob_Art13Pkt5IloscPodmMetProporcjon;
    case 7: return b->PIT36_ZagranicaDochodDzialOsob_Art13Pkt7IloscPodmMetProporcjon;
    default: return b->PIT36_ZagranicaDochodDzialOsob_Art13Pkt9IloscPodmMetProporcjon;
  }
}

// A capped point (both passes): emptied off a PIT-36; the information goes
// to 193b while 193a is on the program.
void PunktPoLimicie(TPFKwotowe* pPole, int pPunkt) {
  TPIT36_PodatekZaplaconyZaGranica* b = Box193(pPole);
  if (!b) return;
  if (PITSkala::JestPIT37(pPole)) {
    UstawKwote(pPole, std::nullopt);
    return;
  }
  // The joint points have no number-of-relationships choice and no limit here, so their costs are
  // copied as declared. This has to come before IloscPunktu, which would return the choice of
  // point 9 for them.
  if (pPunkt == 2) {
    UstawKwote(pPole, KosztyPunktu(pPole, 2));
    return;
  }
  // The last argument is the box that receives the information about a limited amount. It is null
  // while the choice is not on the program, since 193b is then not built from these costs.
  UstawKwote(pPole, zagranica::PunktPoLimicie(pPole, KosztyPunktu(pPole, pPunkt), IloscPunktu(b, pPunkt), pPunkt,
                                              NaProgram(pPole) ? b->PIT36_pp1PodatekZaplaconyZaGranica : nullptr));
}

}  // namespace

#define PROPORCJON_PUNKT(Name, N)              \
  void Name::DoCalculate() {                   \
    TPIT36_ZmiennaFormularza::DoCalculate();   \
    PunktPoLimicie(this, N);                   \
  }

PROPORCJON_PUNKT(TPIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt5KwMetProporcjon, 5)
PROPORCJON_PUNKT(TPIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt7KwMetProporcjon, 7)
PROPORCJON_PUNKT(TPIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt9KwMetProporcjon, 9)
PROPORCJON_PUNKT(TPIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt2i4i6i8KwMetProporcjon, 2)

#undef PROPORCJON_PUNKT

#define PROPORCJON_ILOSC(Name, N)                                                                           \
  void Name::DoCalculate() {                                                                                \
    TPIT36_ZmiennaFormularza::DoCalculate();                                                                \
    zagranica::LiczIloscPrawnych(this, KosztyPunktu(this, N), WyborZGPunktu(N));                            \
  }                                                                                                         \
  void Name::DoCheck() {                                                                                    \
    TPIT36_ZmiennaFormularza::DoCheck();                                                                    \
    TPIT36_PodatekZaplaconyZaGranica* b = Box193(this);                                                     \
    if (!b || !Kwota(b->PIT36_pp2PodatekZaplaconyZaGranica)) return;                                        \
    zagranica::SprawdzIloscPrawnych(this, KosztyPunktu(this, N), WyborZGPunktu(N), N, this, errLow);        \
  }

PROPORCJON_ILOSC(TPIT36_ZagranicaDochodDzialOsob_Art13Pkt5IloscPodmMetProporcjon, 5)
PROPORCJON_ILOSC(TPIT36_ZagranicaDochodDzialOsob_Art13Pkt7IloscPodmMetProporcjon, 7)
PROPORCJON_ILOSC(TPIT36_ZagranicaDochodDzialOsob_Art13Pkt9IloscPodmMetProporcjon, 9)

#undef PROPORCJON_ILOSC

void TPIT36_ZagranicaDochodDzialOsobMetProporcjon::DoCalculate() {
  TPIT36_ZmiennaFormularza::DoCalculate();
  TPIT36_PodatekZaplaconyZaGranica* b = Box193(this);
  if (!b || PITSkala::JestPIT37(this)) return;  // the income stays as it is
  const KwotaPola przychod = Pole(this, "DochodyDzialOsob", "PIT36_ppZagrPrzychDzialOsob");
  // The emptiness test looks at the declared costs, while the subtraction uses the limited ones.
  // Costs without revenue therefore give 0 and not an empty box.
  const bool bezKosztow = !KosztyPunktu(this, 5) && !KosztyPunktu(this, 7) && !KosztyPunktu(this, 9) &&
                          !KosztyPunktu(this, 2);
  if (!przychod && bezKosztow) {
    UstawKwote(this, std::nullopt);
    return;
  }
  const Currency koszty = Wartosc(Suma({Kwota(b->PIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt5KwMetProporcjon),
                                        Kwota(b->PIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt7KwMetProporcjon),
                                        Kwota(b->PIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt9KwMetProporcjon),
                                        Kwota(b->PIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt2i4i6i8KwMetProporcjon)}));
  // Costs above the revenue end in 0, not in a loss: revenue 5000 with costs 1000 gives 4000,
  // revenue 800 with costs 1000 gives 0.
  UstawKwote(this, Wartosc(przychod) < koszty ? Currency() : Wartosc(przychod) - koszty);
}

// ---------------------------------------------------------------- 193a

void TPIT36_pp1aPodatekZaplaconyZaGranica::DoCheck() {
  TPFEnum::DoCheck();
  TPITSkala* pit = PITSkalaZKontekstu(this);
  TObliczeniePodatkuOsoby* kolumna = Kolumna(this);
  TPIT36_PodatekZaplaconyZaGranica* b = Box193(this);
  if (!pit || !kolumna || !b || pit->JestPIT37() || !PITSkala::KolumnaOtwarta(kolumna)) return;
  // The missing choice is reported only in the full check and only when an attached PIT/ZG brings
  // a foreign tax, because without that tax the choice has no effect.
  if (CheckAllErrors() && Empty() && zalaczniki::Suma(this, Tq2017::Klasa::PITZG, kPodatekZG)) {
    AddErr(errLow, Tekst("Nie dokonano wyboru w poz. %s."), {NumerPola()});
  }
  // The checks below concern the numbers of employments and relationships used by the program's
  // own calculation, so they are dropped when the income is entered by hand. An unset choice still
  // goes through them.
  if (DochodyOsiagnieteZaGranicaMetProporcjonSamodzielnie->GetValue()) return;
  const Currency jeden = LimitPodatkowyAsCurrency(lpLimitRocznyKUPDzialOsobistaJedenPodmiot, RokPodatkowy);
  const bool dzialOsob = Pole(this, "DochodyDzialOsob", "PIT36_ppZagrPrzychDzialOsob") || KosztyPunktu(this, 5) ||
                         KosztyPunktu(this, 7) || KosztyPunktu(this, 9) || KosztyPunktu(this, 2);
  // Looks for a contradiction: the return says one relationship and the costs exceed the limit for
  // one payer, yet the search of the PIT/ZG attachments for the same option finds a match. Costs
  // exactly at the limit are not reported. The argument must be 5, 7 or 9, as IloscPunktu and
  // WyborZGPunktu require.
  auto punkt = [&](int n) {
    auto* ilosc = static_cast<zagranica::TPIT36_IloscStosunkowPrawnych*>(IloscPunktu(b, n));
    const KwotaPola koszty = KosztyPunktu(this, n);
    if (!dzialOsob || !ilosc->ZJednegoSP->GetValue() || !koszty || !(*koszty > jeden)) return;
    if (TPoleFormularza* drugi = zagranica::ZalacznikZOpcja(this, WyborZGPunktu(n), "ZJednegoStosunkuPrawnego", 2)) {
      zagranica::KomunikatJedenNaWielu(this, drugi, false);
    }
  };
  // The order of these calls, with the employment check between points 5 and 9, is the order in
  // which the messages are added.
  punkt(7);
  punkt(5);
  TPIT36_ZagranicaSPBezAutors50ProcProporcjon* s = GalazSP(this);
  TPIT36_ZagranicaKosztySPBezAutorskDodatkInfMetProporcjon* inf = InfSP(this);
  if (s && inf && inf->PIT36_ZagranicaKosztySPIloscSPMetProporcjon->ZJednegoSP->GetValue()) {
    TPoleFormularza* drugi = zagranica::ZalacznikZOpcja(this, SP_B_INF "KosztySPIloscSP", "ZJednegoSP", 2);
    // The same contradiction for employment. Whether the limit was exceeded is judged from the
    // choices, the declared costs, the tickets and the limited costs, not from a single amount as
    // in the lambda.
    if (drugi && KosztySPPrzekraczajaLimit(WyborySP(inf), Kwota(s->PIT36_ZagranicaKosztySPKwMetProporcjon),
                                           Kwota(s->PIT36_ZagranicaKosztySPBiletyMetProporcjon),
                                           Kwota(s->PIT36_ZagranicaKosztySPKwPoLimicieMetProporcjon))) {
      zagranica::KomunikatJedenNaWielu(this, drugi, true);
    }
  }
  punkt(9);
}

#undef SP_B_INF
#undef DZIALOS_B
