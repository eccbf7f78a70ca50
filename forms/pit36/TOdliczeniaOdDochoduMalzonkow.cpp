/*
 * Fills and checks one person's column of deductions from income. The boxes form a chain: the
 * PIT/O amount is cut down to the income after deductions, the PIT/BR costs must fit in what
 * remains, and the limits for the additional reduction and for the exempt income subtract the
 * boxes before them. Calculations find the return and the column from their own place in the form
 * tree, read sibling boxes and annexes, and write through UstawKwote. A limit is therefore only as
 * current as the boxes it reads, so those have to be worked out first.
 */
#include "forms/pit36/TOdliczeniaOdDochoduMalzonkow.h"

#include "engine/TError.h"
#include "engine/TFormularz.h"
#include "engine/TFormulDataList.h"
#include "engine/TPFNumeryczne.h"
#include "forms/pit36/TOdliczeniaOdDochodu.h"
#include "forms/pit36/TOdliczeniaOdDochoduStratMalzonkow.h"
#include "forms/pit36/TPIT36_PITy.h"
#include "forms/pit36/TPITSkala.h"
#include "taxyear/Tq2017_Kwoty.h"
#include "forms/pit36/TPITSkala_Pomocnicze.h"
#include "taxyear/TPITGlobalSettings.h"
#include "taxyear/Tq2017_KlasyFormularzy.h"

namespace Klasa = Tq2017::Klasa;

using namespace PITSkala;
using namespace Tq2017;

namespace {

// Null when the node does not sit inside a person's column; callers test the result before using
// it.
TOdliczeniaOdDochoduOsoby* Kolumna(const TFormNode* pNode) {
  return pNode->GetContextClass<TOdliczeniaOdDochoduOsoby>();
}

QString Osoba(const TFormulKogoData* pKolumna) { return pKolumna->PodatnikCaption(dekDopKogoCzego); }

// The person's income after deductions (the other section of the pair).
TPFKwotowe* DochodPoOdliczeniach(TPITSkala* pit, TKogoDane k) {
  // Dereferences the return and its loss-deduction section without a test, so call it only after
  // pit has been checked for null.
  return pit->OdliczeniaOdDochoduStratMalzonkow->DochodyOsoby(k)->PIT36PIT37_DochodPoOdliczeniach;
}

// " (w części przypadającej na ...)" under joint taxation, else nothing.
QString PrzyrostekWspolny(TPITSkala* pit, const TFormulKogoData* pKolumna) {
  if (!pit->OpodatkowanieWspolne()) return QString();
  return QStringLiteral(" (w części przypadającej na ") + Osoba(pKolumna) + QStringLiteral(")");
}

TUserMsg Msg(const QString& pText) { return TUserMsg{pText, QString()}; }

}  // namespace

// ---------------------------------------------------------------- PIT/O

std::optional<Currency> RazemOdliczeniaOdDochoduPITO(TFormNode* pPITO, TKogoDane pKogo) {
  // Reaches into the annex by member name, so renaming these members in PIT/O would make the
  // lookup come back empty without a build error. A null annex also gives an empty result.
  TFormNode* para = pPITO ? pPITO->FindMember(QStringLiteral("PITO_OdliczeniaOdDochoduMalzonkow")) : nullptr;
  if (!para) return std::nullopt;
  // The column of the person, else the second column.
  TFormNode* kolumna = nullptr;
  // Counts only children that carry person data; other children of the section do not shift the
  // column numbers.
  int kolumny = 0;
  for (int i = 0; i < para->ChildCount(); ++i) {
    TFormNode* dziecko = para->GetChilds(i);
    auto* osoba = dynamic_cast<IKogoDane*>(dziecko);
    if (!osoba) continue;
    ++kolumny;
    // Only the first column has to match the person. If the first column is the taxpayer's and the
    // spouse is asked for, the loop goes on and takes the second column without comparing its
    // person.
    if (osoba->GetKogoDane() == pKogo && kolumny == 1) {
      kolumna = dziecko;
      break;
    }
    if (kolumny == 2) {
      kolumna = dziecko;
      break;
    }
  }
  // Reached when the section has no person column, or a single one that belongs to somebody else.
  if (!kolumna) return std::nullopt;
  return Kwota(dynamic_cast<TPFKwotowe*>(kolumna->FindMember(QStringLiteral("PITO_RazemOdliczeniaOdDochodu"))));
}

// ---------------------------------------------------------------- rule O: deductions from PIT/O

void TPIT36PIT37_OdliczeniaOdDochodu::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  TPITSkala* pit = PITSkalaZKontekstu(this);
  TOdliczeniaOdDochoduOsoby* kolumna = Kolumna(this);
  if (!pit || !kolumna) return;
  TFormulDataList* lista = pit->AnnexList(Klasa::PITO);
  // With no PIT/O attached the box is emptied, so an amount carried over earlier does not outlive
  // its annex.
  if (!lista || lista->Count() == 0) {
    UstawKwote(this, std::nullopt);
    return;
  }
  TFormularz* pito = pit->PierwszyPITONr1();
  if (!pito) return;  // only later annexes: the box keeps its value
  const TKogoDane k = kolumna->GetKogoDane();
  const KwotaPola r = RazemOdliczeniaOdDochoduPITO(pito, k);
  // An annex without a deduction total empties the box too, rather than putting a zero in it.
  if (!r) {
    UstawKwote(this, std::nullopt);
    return;
  }
  TPFKwotowe* dochodPole = DochodPoOdliczeniach(pit, k);
  const Currency dochod = Wartosc(Kwota(dochodPole));
  // The deduction cannot exceed the income. With income 1 000 and 1 500 on the PIT/O, the box gets
  // 1 000 and the user is told about the cut; with both at 1 000 the annex amount is copied and no
  // message appears.
  if (dochod < *r) {
    UstawKwote(this, dochod);
    AddInfo(Msg(QStringLiteral("Skorygowano kwotę w poz. %s do wysokości kwoty z poz. %s.")),
            {NumerPola(), dochodPole->NumerPola()});
  } else {
    UstawKwote(this, r);
  }
}

// Picks the text for a box value that differs from the computed one: without any PIT/O the user is
// asked to attach it, otherwise to fill in the proper boxes of the annex already there.
std::unique_ptr<TError> TPIT36PIT37_OdliczeniaOdDochodu::ValueNotEqualMessage() {
  TPITSkala* pit = PITSkalaZKontekstu(this);
  TFormulDataList* lista = pit ? pit->AnnexList(Klasa::PITO) : nullptr;
  if (!lista || lista->Count() == 0) {
    return std::make_unique<TError>(
        errHigh,
        Msg(QStringLiteral("Nie załączono załącznika(-ów) PIT/O. Do poz. %s zostanie przeniesiona kwota z "
                           "załącznika PIT/O - proszę załączyć PIT/O i wypełnić na nim odpowiednie pozycje.")),
        std::initializer_list<TFormatArg>{NumerPola()});
  }
  return std::make_unique<TError>(
      errHigh,
      Msg(QStringLiteral("Do poz. %s zostanie przeniesiona kwota odliczeń z załącznika PIT/O. Proszę wypełnić "
                         "odpowiednie pozycje w załączniku(-ach) PIT/O.")),
      std::initializer_list<TFormatArg>{NumerPola()});
}

void TPIT36PIT37_OdliczeniaOdDochodu::DoCheck() {
  TKwota2Nieujemna::DoCheck();
  TPITSkala* pit = PITSkalaZKontekstu(this);
  TOdliczeniaOdDochoduOsoby* kolumna = Kolumna(this);
  // An empty box has nothing to compare. The other tests leave only the case where a differing
  // value was kept, because DoCalculate already caps what it writes itself.
  if (!pit || !kolumna || !ToRecalculate() || Empty()) return;
  // The user's value stands against the computed one: compare it with the
  // income it is deducted from.
  TPFKwotowe* dochodPole = DochodPoOdliczeniach(pit, kolumna->GetKogoDane());
  const Currency dochod = Wartosc(Kwota(dochodPole));
  const Currency wartosc = GetValue();
  // Equal amounts pass. With 1 500 deducted from an income of 1 200 the message reports an excess
  // of 300.
  if (wartosc > dochod) {
    AddErr(errMid,
           Msg(QStringLiteral("Kwota odliczeń %s z poz. %s jest większa od kwoty dochodu z poz. %s o %f zł! W poz. "
                              "%s należy skorygować kwotę odliczeń %s.")),
           {Osoba(kolumna), NumerPola(), dochodPole->NumerPola(), (wartosc - dochod).ToExtended(), NumerPola(),
            Osoba(kolumna)});
  }
}

// ---------------------------------------------------------------- research and development

TFormNode* PierwszyPITBR(TPITSkala* pit, TKogoDane pKogo) {
  // Returns the first PIT/BR on the person's list, or null when there is none. A non-null result
  // also proves that PITyBR and the person's list exist, which the later-years calculation relies
  // on.
  if (!pit || !pit->PITyBR) return nullptr;
  TFormulDataList* lista = pit->PITyBR->PITyBROsoby(pKogo);
  return lista && lista->Count() > 0 ? lista->GetItem(0) : nullptr;
}

// A null annex gives an empty amount, so callers can pass the result of PierwszyPITBR straight in.
KwotaPola KwotaPITBR(TFormNode* pPITBR, const char* pPole) {
  return pPITBR ? Kwota(ZnajdzPoleTypu<TPFKwotowe>(pPITBR, QLatin1String(pPole))) : KwotaPola();
}

// Builds the analytic identifier from the annex, box and type, and lets the form engine turn it
// into the printed box number, so captions need no hard-coded numbers.
QString NumerPolaPITBR(const TFormNode* pNode, const char* pPole) {
  return ConvertAnalyticToFieldNumber(pNode, QStringLiteral("PITBR.") + QLatin1String(pPole) + QStringLiteral(".Kwota"));
}

namespace {

// The column may compute the relief: a PIT-36, and the owner's column or
// spouse data allowed.
bool KolumnaBR(TPITSkala* pit, TOdliczeniaOdDochoduOsoby* pKolumna) {
  return pit && pKolumna && pit->JestPIT36() && KolumnaOtwarta(pKolumna);
}

// "podatnika" / "małżonka" by the person, and by the column.
QString OsobaBR(TKogoDane k) { return OsobaDopelniacz(k == kdPod); }

// The box number of a box of the person's column of the return, through its
// analytic identifier (form, section, person, box, type).
QString NumerPolaPIT36(const TFormNode* pNode, const TFormulKogoData* pKolumna, const char* pPole) {
  return ConvertAnalyticToFieldNumber(
      pNode, QStringLiteral("PIT36.PIT36PIT37.") +
                 (pKolumna->PodatnikOnForm() ? QStringLiteral("Podatnik.") : QStringLiteral("Malzonek.")) +
                 QLatin1String(pPole) + QStringLiteral(".Kwota"));
}

// M: the income after deductions less the deductions from income.
KwotaPola MiejsceNaOdliczenie(TPITSkala* pit, TOdliczeniaOdDochoduOsoby* pKolumna) {
  return Roznica(Kwota(DochodPoOdliczeniach(pit, pKolumna->GetKogoDane())),
                 Kwota(pKolumna->PIT36PIT37_OdliczeniaOdDochodu));
}

// Tells a calculated value from a typed one. Calculations use it to withdraw their own result
// while leaving the user's entry alone.
bool ZObliczen(TPoleFormularza* pPole) { return !pPole->Empty() && pPole->LastUpdateBy() == lubCalculations; }

}  // namespace

void TPIT36_KwKosztKwalifikWykazNaPITBR::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  TPITSkala* pit = PITSkalaZKontekstu(this);
  TOdliczeniaOdDochoduOsoby* kolumna = Kolumna(this);
  if (!KolumnaBR(pit, kolumna)) return;
  TFormNode* br = PierwszyPITBR(pit, kolumna->GetKogoDane());
  // Without a PIT/BR the box is emptied. The rest of the relief reads this box, so that also stops
  // it from using costs of a removed annex.
  UstawKwote(this, br ? KwotaPITBR(br, "PITBR_KwKosztKwalifikPodlegOdliczOgraniczDoKwDochDG") : KwotaPola());
}

// Both texts name the person in question, since under joint taxation each spouse may have a
// separate PIT/BR.
std::unique_ptr<TError> TPIT36_KwKosztKwalifikWykazNaPITBR::ValueNotEqualMessage() {
  TPITSkala* pit = PITSkalaZKontekstu(this);
  TOdliczeniaOdDochoduOsoby* kolumna = Kolumna(this);
  if (!pit || !kolumna) return nullptr;
  const TKogoDane k = kolumna->GetKogoDane();
  const QString w = OsobaBR(k);
  if (PierwszyPITBR(pit, k)) {
    return std::make_unique<TError>(
        errHigh,
        Msg(QStringLiteral("Do poz. %s zostanie przeniesiona kwota kosztów kwalifikowanych z załącznika PIT/BR %s. "
                           "Proszę wypełnić odpowiednie pozycje w załączniku PIT/BR %s.")),
        std::initializer_list<TFormatArg>{NumerPola(), w, w});
  }
  return std::make_unique<TError>(
      errHigh,
      Msg(QStringLiteral("Nie załączono załącznika(-ów) PIT/BR %s. Do poz. %s zostanie przeniesiona kwota z "
                         "załącznika PIT/BR %s - proszę załączyć PIT/BR %s i wypełnić na nim odpowiednie pozycje.")),
      std::initializer_list<TFormatArg>{w, NumerPola(), w, w});
}

// Works out the relief for the year as the smaller of the PIT/BR costs and the room left in the
// income, but only when the user answered Tak to the helper question. Otherwise the amount is the
// user's to type, and it is only checked against the same room.
void TPIT36_OdliczZTytKosztKwalifikWRokuPodatk::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  TPITSkala* pit = PITSkalaZKontekstu(this);
  TOdliczeniaOdDochoduOsoby* kolumna = Kolumna(this);
  if (!pit || !kolumna) return;
  TPFKwotowe* dochodPole = DochodPoOdliczeniach(pit, kolumna->GetKogoDane());
  TPFKwotowe* odliczeniaPole = kolumna->PIT36PIT37_OdliczeniaOdDochodu;
  TPFKwotowe* bPole = kolumna->PIT36_KwKosztKwalifikWykazNaPITBR;
  if (KolumnaBR(pit, kolumna)) {
    // Only Tak counts; an unanswered question is handled just like a refusal.
    const bool tak = Zaznaczone(PIT36_OdliczZTytKosztKwalifikWRokuPodatk_DodatkDzialan->Tak);
    const KwotaPola b = Kwota(bPole);
    const Currency m = Wartosc(MiejsceNaOdliczenie(pit, kolumna));
    // With no costs from PIT/BR, Tak empties the box, while without Tak whatever it holds stays
    // and is still checked against the limit below.
    if (!b) {
      if (tak) UstawKwote(this, std::nullopt);
    } else if (tak) {
      // With income 10 000 and PIT/O deductions 2 000 the room is 8 000. Costs of 5 000 are copied
      // whole; costs of 9 000 are cut to 8 000 and the message names the boxes that set the limit.
      if (m >= *b) {
        UstawKwote(this, b);
        // DoCalculate also runs outside the check pass, so messages are added only during it.
        if (CheckAllErrors() && InCheckPass()) {
          AddInfo(Msg(QStringLiteral("Program obliczył maksymalną kwotę (tj. przepisał kwotę z poz. %s).")),
                  {bPole->NumerPola()});
        }
      } else {
        UstawKwote(this, m);
        if (CheckAllErrors() && InCheckPass()) {
          AddInfo(Msg(QStringLiteral("Program obliczył maksymalną kwotę (tj. kwotę z poz. %s ograniczył do limitu z "
                                     "poz. %s pomniejszonego o kwotę z poz. %s).")),
                  {bPole->NumerPola(), dochodPole->NumerPola(), odliczeniaPole->NumerPola()});
        }
      }
    } else {
      // The question is not answered Tak: what a calculation wrote goes.
      if (ZObliczen(this)) SetEmpty(true);
      // The box is empty here either because nothing was typed or because the calculated value has
      // just been withdrawn. A typed 0,00 is not empty, so it silences the warning, as the text
      // tells the user. The return skips the limit test, which has no amount to work on.
      if (Empty()) {
        if (CheckAllErrors() && InCheckPass()) {
          AddErr(errLow,
                 Msg(QStringLiteral("Nie podano kwoty odliczenia z tytułu kosztów kwalifikowanych w roku podatkowym "
                                    "pomimo wypełnienia poz. %s. Jeśli kwota nie podlega odliczeniu w roku "
                                    "podatkowym, wpisz 0,00.")),
                 {bPole->NumerPola()});
        }
        return;
      }
    }
    // The user may always type the box.
    SetIsResultField(false);
    const KwotaPola o = Kwota(this);
    // Meant for typed amounts: the value computed above is already the smaller of the costs and
    // the room.
    if (o && *o > m && InCheckPass()) {
      AddErr(errHigh, Msg(QStringLiteral("Odliczenie nie może przekroczyć kwoty z poz. %s pomniejszonej o kwotę z poz. %s.")),
             {dochodPole->NumerPola(), odliczeniaPole->NumerPola()});
    }
  }
  // The question's caption quotes four box numbers of this person's column, so it is put together
  // here at run time instead of being fixed when the child is created.
  if (!GlobalSettings()->Calculation()) return;
  PIT36_OdliczZTytKosztKwalifikWRokuPodatk_DodatkDzialan->SetCaption(
      QStringLiteral("Czy program ma obliczyć kwotę w poz. ") +
      NumerPolaPIT36(this, kolumna, "PIT36_OdliczZTytKosztKwalifikWRokuPodatk") +
      QStringLiteral(" (tj. przepisać kwotę z poz. ") +
      NumerPolaPIT36(this, kolumna, "PIT36_KwKosztKwalifikWykazNaPITBR") +
      QStringLiteral(" ewentualnie przyciętą do limitu z poz. ") +
      NumerPolaPIT36(this, kolumna, "PIT36PIT37_DochodPoOdliczeniach") +
      QStringLiteral(" pomniejszonego o kwotę z poz. ") +
      NumerPolaPIT36(this, kolumna, "PIT36PIT37_OdliczeniaOdDochodu") +
      QStringLiteral(")?\r\nUwaga: zweryfikuj stan faktyczny z warunkami wymienionymi w art. 26e ustawy możliwości "
                     "zastosowania tego sposobu obliczeń."));
}

void TPIT36_OdliczZTytKosztKwalifikWRokuPodatk_DodatkDzialan::DoCheck() {
  TPoleLogiczneTakNie::DoCheck();
  TPITSkala* pit = PITSkalaZKontekstu(this);
  TOdliczeniaOdDochoduOsoby* kolumna = Kolumna(this);
  if (!CheckAllErrors() || !KolumnaBR(pit, kolumna) || !Empty()) return;
  // Without costs carried over from PIT/BR there is nothing to deduct, so an unanswered question
  // is not reported.
  if (!Kwota(kolumna->PIT36_KwKosztKwalifikWykazNaPITBR)) return;
  AddErr(errLow, Msg(QStringLiteral("Nie dokonano wyboru w poz. %s.")), {NumerPola()});
}

// Works out the costs left for later years when the user asked for it with Tak. The formula
// depends on whether a PIT/BR of the person shows an amount to be refunded, and both variants
// subtract the relief used this year.
void TPIT36_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  TPITSkala* pit = PITSkalaZKontekstu(this);
  TOdliczeniaOdDochoduOsoby* kolumna = Kolumna(this);
  if (!pit || !kolumna) return;
  const bool tak = Zaznaczone(PIT36_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8_DodatkDzialan->Tak);
  // Without Tak, or where the relief does not apply, a calculated amount is withdrawn, a typed one
  // is kept, and the box is opened for typing.
  if (!KolumnaBR(pit, kolumna) || !tak) {
    if (ZObliczen(this)) SetEmpty(true);
    SetIsResultField(false);
    return;
  }
  const TKogoDane k = kolumna->GetKogoDane();
  TFormNode* br = PierwszyPITBR(pit, k);
  const bool pelne = CheckAllErrors() && InCheckPass();
  // Tak was chosen but there is no source to compute from: the box is emptied and stays a result
  // field, so the user has to attach the annex or change the answer.
  if (!br) {
    UstawKwote(this, std::nullopt);
    if (pelne) {
      AddErr(errLow,
             Msg(QStringLiteral("Nie załączono PIT/BR %s - program nie może obliczyć kwoty w poz. %s (zgodnie z "
                                "interpretacją opisaną w pliku pomocy).")),
             {OsobaDopelniacz(kolumna->PodatnikOnForm()), NumerPola()});
    }
    SetIsResultField(true);
    return;
  }
  const KwotaPola o = Kwota(kolumna->PIT36_OdliczZTytKosztKwalifikWRokuPodatk);
  bool zwrot = false;
  TFormulDataList* lista = pit->PITyBR->PITyBROsoby(k);
  // One annex with the refund box filled is enough, and the loop stops there. The test is for the
  // presence of an amount, not its size. The list needs no null test, because br came from it.
  for (int i = 0; i < lista->Count() && !zwrot; ++i) zwrot = KwotaPITBR(lista->GetItem(i), "PITBR_KwDoZwrotu").has_value();
  if (!zwrot) {
    // No refund: costs of 12 000 less 5 000 deducted this year leave 7 000. When the difference
    // comes back empty the box gets an explicit zero.
    KwotaPola n = Roznica(KwotaPITBR(br, "PITBR_KwKosztKwalifikPodlegOdlicz"), o);
    if (!n) n = Currency();
    UstawKwote(this, n);
  } else {
    // With a refund only the costs remaining from earlier years can be carried on, never below
    // zero: 8 000 less 5 000 leaves 3 000, while 3 000 less 5 000 gives 0.
    const Currency p = Wartosc(KwotaPITBR(br, "PITBR_KwKosztKwalifikPozostDoOdliczZPoprzednLatArt26eUst8"));
    UstawKwote(this, p <= Wartosc(o) ? Currency() : p - Wartosc(o));
  }
  SetIsResultField(true);
  if (pelne) {
    AddInfo(Msg(QStringLiteral("Program obliczył kwotę w poz. %s zgodnie z interpretacją opisaną w pliku pomocy.")),
            {NumerPola()});
  }
}

void TPIT36_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8_DodatkDzialan::DoCheck() {
  TPoleLogiczneTakNie::DoCheck();
  TPITSkala* pit = PITSkalaZKontekstu(this);
  TOdliczeniaOdDochoduOsoby* kolumna = Kolumna(this);
  if (!CheckAllErrors() || !KolumnaBR(pit, kolumna) || !Empty()) return;
  TFormNode* br = PierwszyPITBR(pit, kolumna->GetKogoDane());
  if (!br) return;
  const Currency o = Wartosc(Kwota(kolumna->PIT36_OdliczZTytKosztKwalifikWRokuPodatk));
  const KwotaPola r = KwotaPITBR(br, "PITBR_KwDoZwrotu");
  // Follows the two formulas of the calculation, so the question is reported only if something
  // would be left to carry over. Costs of 12 000 fully deducted leave nothing and raise no
  // warning.
  const bool potrzebny =
      r ? o < Wartosc(KwotaPITBR(br, "PITBR_KwKosztKwalifikPozostDoOdliczZPoprzednLatArt26eUst8"))
        : Wartosc(KwotaPITBR(br, "PITBR_KwKosztKwalifikPodlegOdlicz")) - o > Currency();
  if (potrzebny) AddErr(errLow, Msg(QStringLiteral("Nie dokonano wyboru w poz. %s.")), {NumerPola()});
}

// ---------------------------------------------------------------- rule D: additional reduction

void TPIT36_ppDodatkowaObnizkaDochod::DoCalculate() {
  TPIT36_ZmiennaFormularza::DoCalculate();
  if (!GlobalSettings()->Calculation()) return;
  TPITSkala* pit = PITSkalaZKontekstu(this);
  TOdliczeniaOdDochoduOsoby* kolumna = Kolumna(this);
  if (!pit || !kolumna || !pit->JestPIT36()) return;
  // The limit matters only beside a claimed reduction; without one this box is emptied.
  if (!Kwota(kolumna->PIT36_DodatkowaObnizkaDochod)) {
    UstawKwote(this, std::nullopt);
    return;
  }
  // Takes off, one after another, the PIT/O deductions, the PIT/BR relief and the person's share
  // of the loan interest: 10 000 less 2 000, 3 000 and 1 000 leaves 4 000. A negative result
  // becomes zero, while an empty one stays empty.
  KwotaPola limit = Kwota(DochodPoOdliczeniach(pit, kolumna->GetKogoDane()));
  limit = Roznica(limit, Kwota(kolumna->PIT36PIT37_OdliczeniaOdDochodu));
  limit = Roznica(limit, Kwota(kolumna->PIT36_OdliczZTytKosztKwalifikWRokuPodatk));
  limit = Roznica(limit, Kwota(kolumna->PIT36_ppOdsetkiOdKredytu));
  if (limit && limit->Raw() < 0) limit = Currency();
  UstawKwote(this, limit);
}

void TPIT36_DodatkowaObnizkaDochod::DoCheck() {
  TKwota2Nieujemna::DoCheck();
  TPITSkala* pit = PITSkalaZKontekstu(this);
  TOdliczeniaOdDochoduOsoby* kolumna = Kolumna(this);
  if (!pit || !kolumna || !KolumnaOtwarta(kolumna) || !pit->JestPIT36()) return;
  const KwotaPola obnizka = Kwota(this);
  if (!obnizka) return;
  // Reads the limit its child box has stored instead of computing it again, so the child must be
  // calculated before this check. A reduction equal to the limit passes; 4 500 against 4 000 is an
  // error that quotes 4 000.
  const Currency limit = Wartosc(Kwota(PIT36_ppDodatkowaObnizkaDochod));
  if (*obnizka > limit) {
    AddErr(errMid,
           Msg(QStringLiteral("Kwota obniżki z poz. %s jest większa od kwoty dochodu z poz. %s po odliczeniu sumy "
                              "kwot z poz. %s, %s i %s. Należy pomniejszyć obniżkę do kwoty %m!")),
           {NumerPola(), DochodPoOdliczeniach(pit, kolumna->GetKogoDane())->NumerPola(),
            kolumna->PIT36PIT37_OdliczeniaOdDochodu->NumerPola(),
            kolumna->PIT36_OdliczZTytKosztKwalifikWRokuPodatk->NumerPola(),
            QString(kolumna->PIT36_ppOdsetkiOdKredytu->NumerPola() + PrzyrostekWspolny(pit, kolumna)), limit});
  }
}

// ---------------------------------------------------------------- rule Z: income exempt in a special zone

void TPIT36_DochodZwolnionyOdPodatku::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  TPITSkala* pit = PITSkalaZKontekstu(this);
  TOdliczeniaOdDochoduOsoby* kolumna = Kolumna(this);
  if (!pit || !kolumna || !KolumnaOtwarta(kolumna) || !pit->JestPIT36()) return;
  const TKogoDane k = kolumna->GetKogoDane();
  const KwotaPola zwolniony = Kwota(this);
  // Exempt income excludes two other claims: the income exempt under point 63a and the additional
  // reduction. Each clash is reported separately, so both messages can appear.
  if (zwolniony) {
    TPFKwotowe* art63a = pit->OdliczeniaOdDochoduStratMalzonkow->DochodyOsoby(k)->PIT36_DochodZwolnionyOdPodatkuArt21Ust1pkt63a;
    if (Kwota(art63a)) {
      AddErr(errMid,
             Msg(QStringLiteral("Jednocześnie wpisano kwoty w poz. %s oraz %s. Nie można jednocześnie korzystać z "
                                "odliczenia dwóch różnych dochodów zwolnionych od podatku.")),
             {NumerPola(), art63a->NumerPola()});
    }
    if (Kwota(kolumna->PIT36_DodatkowaObnizkaDochod)) {
      AddErr(errMid,
             Msg(QStringLiteral("Jednocześnie wpisano kwoty w poz. %s oraz %s. Nie można jednocześnie korzystać z "
                                "odliczenia dochodu zwolnionego i dodatkowej obniżki.")),
             {NumerPola(), kolumna->PIT36_DodatkowaObnizkaDochod->NumerPola()});
    }
  }
  // The limit also leaves out the additional reduction and the person's share of the housing
  // expenses. Income 10 000 less PIT/O 2 000, interest 1 000 and housing 3 000 gives 4 000.
  TPFKwotowe* dochodPole = DochodPoOdliczeniach(pit, k);
  KwotaPola limit = Kwota(dochodPole);
  limit = Roznica(limit, Kwota(kolumna->PIT36PIT37_OdliczeniaOdDochodu));
  limit = Roznica(limit, Kwota(kolumna->PIT36_ppOdsetkiOdKredytu));
  limit = Roznica(limit, Kwota(kolumna->PIT36_OdliczZTytKosztKwalifikWRokuPodatk));
  limit = Roznica(limit, Kwota(kolumna->PIT36_DodatkowaObnizkaDochod));
  limit = Roznica(limit, Kwota(kolumna->PIT36_ppWydatkiMieszkDoOdliczOdDochodu));
  if (limit && limit->Raw() < 0) limit = Currency();
  // Stored even when no exempt income was entered, so the user can see the limit before typing an
  // amount.
  UstawKwote(PIT36_ppDochodZwolnionyOdPodatku, limit);
  if (zwolniony && *zwolniony > Wartosc(limit)) {
    // The housing boxes named here belong to the whole return, although the limit used only the
    // person's shares; the suffix about the person's part explains that under joint taxation.
    AddErr(errMid,
           Msg(QStringLiteral("Kwota dochodu zwolnionego od podatku z poz. %s jest większa od kwoty dochodu z poz. "
                              "%s po odliczeniu sumy kwot z poz. %s, %s, %s i %s. Należy pomniejszyć kwotę dochodu "
                              "zwolnionego do kwoty %m!")),
           {NumerPola(), dochodPole->NumerPola(), kolumna->PIT36PIT37_OdliczeniaOdDochodu->NumerPola(),
            kolumna->PIT36_OdliczZTytKosztKwalifikWRokuPodatk->NumerPola(),
            pit->OdliczeniaOdDochodu->PIT36PIT37_OdsetkiOdKredytu->NumerPola(),
            QString(pit->OdliczeniaOdDochodu->PIT36PIT37_WydatkiMieszkDoOdliczOdDochodu->NumerPola() +
                    PrzyrostekWspolny(pit, kolumna)),
            Wartosc(limit)});
  }
}

// ---------------------------------------------------------------- structure

void TPIT36_OdliczZTytKosztKwalifikWRokuPodatk::InitializeChilds() {
  // The base class sets up its own children first. DoCalculate uses the helper question without a
  // null test, so it has to be created here.
  TKwota2Nieujemna::InitializeChilds();
  KOLTAR_MEMBER(PIT36_OdliczZTytKosztKwalifikWRokuPodatk_DodatkDzialan,
                TPIT36_OdliczZTytKosztKwalifikWRokuPodatk_DodatkDzialan, this, QString(), true);
}

void TPIT36_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8::InitializeChilds() {
  TKwota2Nieujemna::InitializeChilds();
  KOLTAR_MEMBER(PIT36_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8_DodatkDzialan,
                TPIT36_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8_DodatkDzialan, this, QString(), true);
}

namespace {

// Ends with a separator, so the person's name can be appended directly. The text for exempt income
// has none, and its callers add their own.
const char kDodatkowaObnizka[] =
    "Dodatkowa obniżka - na podstawie rozporządzenia Rady Ministrów z dnia 24 stycznia 1995 r. (Dz. U. Nr 14, poz. "
    "63, z późn. zm.) - zgodnie z art. 5 ust. 2 ustawy z dnia 21 listopada 1996 r. (Dz. U. Nr 137, poz. 638, z późn. "
    "zm.) - ";
const char kDochodZwolniony[] =
    "Dochód zwolniony od podatku - na podstawie przepisów wykonawczych do ustawy z dnia 20 października 1994 r. o "
    "specjalnych strefach ekonomicznych (Dz. U. z 2017 r. poz. 1010)";

}  // namespace

void TPIT36_DodatkowaObnizkaDochod::InitializeChilds() {
  TKwota2Nieujemna::InitializeChilds();
  KOLTAR_MEMBER(PIT36_ppDodatkowaObnizkaDochod, TPIT36_ppDodatkowaObnizkaDochod, this,
                QString::fromUtf8(kDodatkowaObnizka) + OsobaKolumny(this), true);
}

void TPIT36_DochodZwolnionyOdPodatku::InitializeChilds() {
  // The limit box shares its legal text with the entry box in the column, so a change to the
  // constant alters both captions.
  TKwota2Nieujemna::InitializeChilds();
  KOLTAR_MEMBER(PIT36_ppDochodZwolnionyOdPodatku, TPIT36_ppDochodZwolnionyOdPodatku, this,
                QString::fromUtf8(kDochodZwolniony) + QStringLiteral(" ") + OsobaKolumny(this), true);
}

// Builds the boxes of one person's column. The calculations above follow these pointers without
// testing them, so a box dropped from here would break its siblings as well.
void TOdliczeniaOdDochoduOsoby::InitializeChilds() {
  TFormulKogoData::InitializeChilds();
  const QString p = Osoba(this);
  KOLTAR_MEMBER(PIT36PIT37_OdliczeniaOdDochodu, TPIT36PIT37_OdliczeniaOdDochodu, this,
                QStringLiteral("Odliczenia od dochodu - wykazane w części: odliczenia od dochodu (przychodu) "
                               "załącznika PIT/O"),
                true);
  // Created without a caption, because its text quotes a PIT/BR box number; the column's
  // DoCalculate supplies it.
  KOLTAR_MEMBER(PIT36_KwKosztKwalifikWykazNaPITBR, TPIT36_KwKosztKwalifikWykazNaPITBR, this, QString(), true);
  KOLTAR_MEMBER(PIT36_OdliczZTytKosztKwalifikWRokuPodatk, TPIT36_OdliczZTytKosztKwalifikWRokuPodatk, this,
                QStringLiteral("Odliczenie z tytułu kosztów kwalifikowanych w roku podatkowym"), true);
  KOLTAR_MEMBER(PIT36_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8,
                TPIT36_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8, this,
                QStringLiteral("Kwota kosztów kwalifikowanych do odliczenia w latach następnych zgodnie z art. 26e "
                               "ust. 8 ustawy"),
                true);
  KOLTAR_MEMBER(PIT36_DodatkowaObnizkaDochod, TPIT36_DodatkowaObnizkaDochod, this,
                QString::fromUtf8(kDodatkowaObnizka) + p +
                    QStringLiteral(" - w wysokości nieprzekraczającej limitu"),
                true);
  KOLTAR_MEMBER(PIT36_DochodZwolnionyOdPodatku, TPIT36_DochodZwolnionyOdPodatku, this,
                QString::fromUtf8(kDochodZwolniony) + QStringLiteral(" - ") + p +
                    QStringLiteral(" - w wysokości nieprzekraczającej limitu"),
                true);
  KOLTAR_MEMBER(PIT36_ppOdsetkiOdKredytu, TPIT36_ppOdsetkiOdKredytu, this,
                QStringLiteral("Odsetki od kredytu (pożyczki) mieszkaniowego przypadające na ") + p, true);
  KOLTAR_MEMBER(PIT36_ppWydatkiMieszkDoOdliczOdDochodu, TPIT36_ppWydatkiMieszkDoOdliczOdDochodu, this,
                QStringLiteral("Wydatki mieszkaniowe przypadające na ") + p +
                    QStringLiteral(" do odliczenia w roku podatkowym"),
                true);
}

// Sets the caption again on each calculation, so that it quotes the box number the engine
// currently gives for the annex.
void TOdliczeniaOdDochoduOsoby::DoCalculate() {
  TFormulKogoData::DoCalculate();
  PIT36_KwKosztKwalifikWykazNaPITBR->SetCaption(
      QStringLiteral("Kwota kosztów kwalifikowanych wykazana w poz. ") +
      NumerPolaPITBR(this, "PITBR_KwKosztKwalifikPodlegOdliczOgraniczDoKwDochDG") +
      QStringLiteral(" załącznika PIT/BR"));
}

