/*
 * Builds the PIT-11 form tree, keeps its derived boxes current and attaches messages to fields
 * whose contents disagree. InitializeChilds creates the children; the nodes' DoCalculate then
 * derives incomes, sets the PIT-R choice and evens out the payer description, while DoCheck
 * reports problems. These overrides run their base class first. Nodes that need data outside their
 * own section climb to the form through PIT11ZKontekstu and must cope with nullptr. The scope held
 * in Zakres is shared state: it decides where the revenue from other sources is entered and
 * whether foreign data is refused.
 */
#include "forms/pit11/TPIT11.h"

#include "taxyear/Tq2017_CalcPodatnik.h"
#include "taxyear/Tq2017_KlasyFormularzy.h"
#include "taxyear/Tq2017_Kwoty.h"
#include "taxyear/Tq2017_TekstStaly.h"

using namespace Tq2017;

namespace {

// The literals hold Polish letters in UTF-8, hence fromUtf8. A "%s" in the text is filled from the
// argument list given to AddErr, not here.
TUserMsg Msg(const char* pText) { return TUserMsg{QString::fromUtf8(pText), QString()}; }

const char* const kZaliczka = "Zaliczka pobrana przez płatnika";

// The choice or one of its options carries the short lock of an edit.
bool EdytowanyWybor(TPFEnum* pWybor) {
  // Tak and Nie are fields with locks of their own, so testing the choice alone could overlook an
  // edit made on an option.
  if (pWybor->ShortLock()) return true;
  for (int i = 0; i < pWybor->EnumCount(); ++i) {
    if (pWybor->GetItems(i)->ShortLock()) return true;
  }
  return false;
}

}  // namespace

TPIT11* PIT11ZKontekstu(const TFormNode* pNode) { return pNode->GetContextClass<TPIT11>(); }

// --- sections whose income is their revenue ----------------------------------------------

void TPIT11_SekcjaPrzychodu::DoCalculate() {
  TFormNode::DoCalculate();
  // A section of this kind has no costs, so a revenue of 1000.00 gives an income of 1000.00. The
  // virtual getters let this one body serve all four sections, whose boxes have different types.
  KopiujKwote(PolePrzychodu(), PoleDochodu());
}

void TPIT11_SekcjaPrzychodu::DoCheck() {
  TFormNode::DoCheck();
  SprawdzPrzychodPrzyZaliczce(PolePrzychodu(), PoleZaliczki(), CheckAllErrors());
  SprawdzZaliczkePobranaPrzezPlatnika(PolePrzychodu(), PoleZaliczki(), CheckAllErrors());
}

// Serves the sections without an exempt-income box. Their DochodZwolnionyOdPodatku is not created
// and stays nullptr, so it must not be dereferenced; TEmeryturaRentaZagr has that box and
// therefore gets a body of its own below.
#define PIT11_SEKCJA_DZIECI(Sekcja, Nazwa)                                                              \
  void Sekcja::InitializeChilds() {                                                                     \
    TPIT11_SekcjaPrzychodu::InitializeChilds();                                                         \
    KOLTAR_MEMBER(Przychod, TPrzychod##Nazwa, this, QStringLiteral("Przychód"), true);               \
    KOLTAR_MEMBER(Dochod, TDochod##Nazwa, this, QStringLiteral("Dochód"), true);                     \
    KOLTAR_MEMBER(ZaliczkaPobranaPrzezPlatnika, TZaliczka##Nazwa, this, Tq2017::TekstStaly(kZaliczka), true); \
  }

// The second argument is pasted into the field type names and must match the one given to
// PIT11_SEKCJA in the header: TNalAreszt goes with Areszt, which yields TPrzychodAreszt,
// TDochodAreszt and TZaliczkaAreszt.
PIT11_SEKCJA_DZIECI(TNalSpoldzielnia, NalSpoldzielnia)
PIT11_SEKCJA_DZIECI(TNalAreszt, Areszt)
PIT11_SEKCJA_DZIECI(TSwZFunduszow, SwZFunduszow)

#undef PIT11_SEKCJA_DZIECI

void TEmeryturaRentaZagr::InitializeChilds() {
  TPIT11_SekcjaPrzychodu::InitializeChilds();
  KOLTAR_MEMBER(Przychod, TPrzychodEmerytRentaZagr, this, QStringLiteral("Przychód"), true);
  KOLTAR_MEMBER(Dochod, TDochodEmerytRentaZagr, this, QStringLiteral("Dochód"), true);
  // TPIT11::DoCheck reads this box without a null test, so it has to be created here.
  KOLTAR_MEMBER(DochodZwolnionyOdPodatku, TDochodZwolnionyEmerytRentaZagr, this,
                QStringLiteral("Dochód zwolniony od podatku"), true);
  KOLTAR_MEMBER(ZaliczkaPobranaPrzezPlatnika, TZaliczkaEmerytRentaZagr, this, Tq2017::TekstStaly(kZaliczka), true);
}

// --- UmowaAktywiz ----------------------------------------------------------------------

void TUmowaAktywiz::InitializeChilds() {
  TFormNode::InitializeChilds();
  KOLTAR_MEMBER(Przychod, TPrzychodUmowaAktywiz, this, QStringLiteral("Przychód"), true);
  KOLTAR_MEMBER(KosztyUzyskaniaPrzychodu, TKosztyUmowaAktywiz, this, QStringLiteral("Koszty uzyskania przychodów"),
                true);
  KOLTAR_MEMBER(Dochod, TDochodUmowaAktywiz, this, QStringLiteral("Dochód"), true);
  KOLTAR_MEMBER(ZaliczkaPobranaPrzezPlatnika, TZaliczkaUmowaAktywiz, this, Tq2017::TekstStaly(kZaliczka), true);
}

void TUmowaAktywiz::DoCalculate() {
  TFormNode::DoCalculate();
  // Unlike the sections above, this one has a costs box, so the income is worked out from revenue
  // and costs instead of being copied from the revenue.
  ObliczNadwyzke(Przychod, KosztyUzyskaniaPrzychodu, Dochod);
}

void TUmowaAktywiz::DoCheck() {
  TFormNode::DoCheck();
  SprawdzPrzychodUmowyAktywizacyjnej(Przychod, KosztyUzyskaniaPrzychodu, ZaliczkaPobranaPrzezPlatnika,
                                     CheckAllErrors());
  SprawdzZaliczkePobranaPrzezPlatnika(Przychod, ZaliczkaPobranaPrzezPlatnika, CheckAllErrors());
}

// --- InneZrodla ------------------------------------------------------------------------

void TInneZrodla::InitializeChilds() {
  TFormNode::InitializeChilds();
  KOLTAR_MEMBER(Przychod, TPrzychodInneZrodla, this, QStringLiteral("Przychód"), true);
  KOLTAR_MEMBER(PrzychodInneZrodlaKraj, TPrzychodInneZrodlaKraj, this,
                QStringLiteral("Przychód uzyskany na terytorium RP"), true);
  KOLTAR_MEMBER(Dochod, TDochodInneZrodla, this, QStringLiteral("Dochód"), true);
  KOLTAR_MEMBER(DochodZwolnionyOdPodatku, TDochodZwolnionyInneZrodla, this,
                QStringLiteral("Dochód zwolniony od podatku"), true);
  KOLTAR_MEMBER(ZaliczkaPobranaPrzezPlatnika, TZaliczkaInneZrodla, this, Tq2017::TekstStaly(kZaliczka), true);
}

void TInneZrodla::DoCalculate() {
  TFormNode::DoCalculate();
  TPIT11* pit = PIT11ZKontekstu(this);
  // In the domestic scope the user fills PrzychodInneZrodlaKraj and the total revenue is derived
  // from it: 500.00 there passes to Przychod and from Przychod to Dochod. In the extended scope,
  // or with no form above, Przychod is an entry of its own.
  if (pit && pit->Uproszczony()) {
    KopiujKwote(PrzychodInneZrodlaKraj, Przychod);
  } else if (!InCheckPass()) {
    // Przychod may still be marked as a result from the time when the domestic scope filled it;
    // clearing the mark makes it an ordinary input again. A check pass leaves the mark untouched.
    Przychod->SetIsResultField(false);
  }
  // Has to follow the branch above, because in the domestic scope Przychod receives its amount
  // there; copying earlier would give Dochod the previous revenue.
  KopiujKwote(Przychod, Dochod);
}

void TInneZrodla::DoCheck() {
  TFormNode::DoCheck();
  TPIT11* pit = PIT11ZKontekstu(this);
  if (!CheckAllErrors() || !pit) return;
  // An advance without revenue is reported on the domestic box, since in this scope that is where
  // the amount is entered and Przychod merely repeats it.
  if (pit->Uproszczony() && !ZaliczkaPobranaPrzezPlatnika->Empty() && Przychod->Empty()) {
    PrzychodInneZrodlaKraj->AddErr(errLow, Msg("Nie podano kwoty przychodu."));
  }
  // Passing true is enough, as the early return has already ruled out a pass without
  // CheckAllErrors.
  SprawdzZaliczkePobranaPrzezPlatnika(Przychod, ZaliczkaPobranaPrzezPlatnika, true);
}

// --- contributions -------------------------------------------------------------------------

void TZagrSkladkaZUS::DoCheck() {
  TKwota2Nieujemna::DoCheck();
  TPIT11* pit = PIT11ZKontekstu(this);
  // The foreign contributions are a part of the total and may equal it but not exceed it: 120.00
  // against a total of 100.00 is reported, 100.00 against 100.00 is not. This does not depend on
  // CheckAllErrors. The message names the box number of the total.
  if (pit && !Empty() && pit->SkladkaZUS->Value() < Value()) {
    AddErr(errMid,
           Msg("Zagraniczne składki na ubezpieczenia społeczne przekraczają składki na ubezpieczenia społeczne z poz. "
               "%s."),
           {pit->SkladkaZUS->NumerPola()});
  }
}

void TZagrSkladkaZdrowotna::DoCheck() {
  TKwota2Nieujemna::DoCheck();
  TPIT11* pit = PIT11ZKontekstu(this);
  // Same rule as for the social contributions, here against SkladkaZdrowotna: a part equal to the
  // total passes, a larger one is reported.
  if (pit && !Empty() && pit->SkladkaZdrowotna->Value() < Value()) {
    AddErr(errMid,
           Msg("Zagraniczne składki na ubezpieczenie zdrowotne przekraczają składki na ubezpieczenie zdrowotne z poz. "
               "%s."),
           {pit->SkladkaZdrowotna->NumerPola()});
  }
}

// --- the PIT-R link --------------------------------------------------------------------------

void TInformODolaczeniuPITR::DoCalculate() {
  TInformODolaczForm::DoCalculate();
  TPIT11* pit = PIT11ZKontekstu(this);
  // The lock test must precede the assignment, which would otherwise overwrite the tick the user
  // is just making. With no edit under way, one or more PIT-R forms select Tak and an empty list
  // selects Nie. The cast gives both branches of the conditional a common type.
  if (!pit || EdytowanyWybor(this)) return;
  (pit->PityR->Count() > 0 ? static_cast<TEnumItem*>(Tak) : Nie)->SetValue(true);
}

void TInformODolaczeniuPITR::DoCheck() {
  TInformODolaczForm::DoCheck();
  TPIT11* pit = PIT11ZKontekstu(this);
  if (!pit) return;
  const bool zalaczone = pit->PityR->Count() > 0;
  const bool tak = Tak->GetValue();
  const bool nie = Nie->GetValue();
  // The choice can differ from the list because the calculation leaves it alone during an edit. A
  // tick that contradicts the list is reported in any check, for instance Tak with a count of 0; a
  // missing tick is reported just when CheckAllErrors is on.
  if (tak && !nie && !zalaczone) {
    AddErr(errMid, Msg("Zaznaczono \"tak\" w poz. %s a faktycznie nie dołączono załącznika PIT-R."), {NumerPola()});
  } else if (!tak && !nie) {
    if (CheckAllErrors()) AddErr(errLow, Msg("Nie określono zaznaczenia w poz. %s."), {NumerPola()});
  } else if (nie && !tak && zalaczone) {
    AddErr(errMid, Msg("Zaznaczono \"nie\" w poz. %s a faktycznie dołączono załącznik PIT-R."), {NumerPola()});
  }
}

void TSynchro_PIT11_NazwaOpisPlatnika_PITR_NazwaOpisPlatnika::DoCalculate() {
  TFormNode::DoCalculate();
  if (!InValuePass()) return;
  TPIT11* pit = PIT11ZKontekstu(this);
  TPITR* pitr = pit ? pit->PierwszyPITR() : nullptr;
  if (!pitr) return;
  TNazwaOpisPlatnika* naPIT11 = pit->NazwaOpisPlatnika;
  TNazwaOpisPlatnika* naPITR = pitr->NazwaOpisPlatnika;
  // Emptiness is compared besides the text, so that an empty field and a filled one whose texts
  // read the same still count as different. Stopping when both agree avoids needless writes.
  if (naPIT11->GetValue() == naPITR->GetValue() && naPIT11->Empty() == naPITR->Empty()) return;
  // The PIT-11 is the source unless the PIT-R's field is being edited. With "A" on the PIT-11 and
  // "B" on the first PIT-R, both become "A" normally and "B" while the PIT-R's field is locked.
  // Further PIT-R forms in the list are not touched here.
  TNazwaOpisPlatnika* cel = naPITR->ShortLock() ? naPIT11 : naPITR;
  TNazwaOpisPlatnika* zrodlo = cel == naPIT11 ? naPITR : naPIT11;
  // An empty source empties the target explicitly, so that erasing the description on one form
  // erases it on the other as well.
  if (zrodlo->Empty()) {
    cel->SetEmpty(true);
  } else {
    cel->SetValue(zrodlo->GetValue());
  }
  // Either side may be the one edited next, so the copied text must not be left marked as a
  // computed result.
  cel->SetIsResultField(false);
}

// --- the form --------------------------------------------------------------------------------

TPIT11::TPIT11(TFormNode* AParent, TKogoDane AKogoDane, const QString& ACaption, bool AEnable, TXmlElement pNode)
    : TFormularzKogoData(AParent, AKogoDane, ACaption, AEnable, pNode) {
  // Takes the parent and the person, not this form: at this point the member pointers have just
  // been set to nullptr and InitializeChilds has not filled them.
  TCalcPodatnik::NowyFormularzPlatnika(AParent, AKogoDane);
}

void TPIT11::InitializeChilds() {
  TFormularzKogoData::InitializeChilds();
  SetCaption(QStringLiteral("PIT-11"));
  SetVersion(QStringLiteral("23"));
  KOLTAR_MEMBER(Zakres, TZakresPIT, this, QString(), true);
  // Makes the domestic scope the default as soon as Zakres exists, before the sections that depend
  // on it are created.
  Zakres->Uproszczony->SetValue(true);
  KOLTAR_MEMBER(Rok, TRokPodatkowy, this, QStringLiteral("Rok"), true);
  KOLTAR_MEMBER(NazwaOpisPlatnika, TNazwaOpisPlatnika, this,
                QStringLiteral("Dane skrótowe (opis) płatnika (np. nazwa pełna, REGON / nazwisko, pierwsze imię, data "
                               "urodzenia)"),
                true);
  KOLTAR_MEMBER(DaneIdentOsFiz, TDaneIdentOsFiz, this, QString(), true);
  KOLTAR_MEMBER(SP, TSP, this,
                QStringLiteral("Należności ze stosunku: pracy, służbowego, spółdzielczego i z pracy nakładczej, a "
                               "także zasiłki pieniężne z ubezpieczenia społecznego wypłacone przez zakład pracy, o "
                               "którym mowa w art. 31 ustawy oraz płatników, o których mowa w art. 42e ust. 1 ustawy"),
                true);
  KOLTAR_MEMBER(SPKraj, TSPKraj, this,
                QStringLiteral("Informacje dot. przychodów od danego płatnika - uzyskanych na terytorium RP"), true);
  KOLTAR_MEMBER(NalSpoldzielnia, TNalSpoldzielnia, this,
                QStringLiteral("Należności z tytułu członkostwa w rolniczej spółdzielni produkcyjnej zajmującej się "
                               "produkcją rolną oraz zasiłki pieniężne z ubezpieczenia społecznego"),
                true);
  KOLTAR_MEMBER(EmeryturaRentaZagr, TEmeryturaRentaZagr, this, QStringLiteral("Emerytury - renty zagraniczne"), true);
  KOLTAR_MEMBER(NalAreszt, TNalAreszt, this,
                QStringLiteral("Należności za pracę przypadające tymczasowo aresztowanym lub skazanym"), true);
  KOLTAR_MEMBER(SwZFunduszow, TSwZFunduszow, this,
                QStringLiteral("Świadczenia wypłacone z Funduszów: Pracy i Gwarantowanych Świadczeń Pracowniczych"),
                true);
  KOLTAR_MEMBER(DzialOs, TDzialOs, this,
                QStringLiteral("Działalność wykonywana osobiście, o której mowa w art. 13 pkt 2, 4, 6 (z wyjątkiem "
                               "czynności związanych z pełnieniem obowiązków społecznych lub obywatelskich) i 7-9 "
                               "ustawy, w tym umowy zlecenia i o dzieło"),
                true);
  KOLTAR_MEMBER(CzynSpol, TCzynSpol, this,
                QStringLiteral("Czynności związane z pełnieniem obowiązków społecznych lub obywatelskich (art. 13 pkt "
                               "5 i 6 ustawy)"),
                true);
  KOLTAR_MEMBER(PrAutor, TPrAutor, this,
                QStringLiteral("Prawa autorskie i inne prawa, o których mowa w art. 18 ustawy"), true);
  KOLTAR_MEMBER(UmowaAktywiz, TUmowaAktywiz, this, QStringLiteral("Należności wynikające z umowy aktywizacyjnej"),
                true);
  KOLTAR_MEMBER(InneZrodla, TInneZrodla, this, QStringLiteral("Inne źródła"), true);
  KOLTAR_MEMBER(SkladkaZUS, TSkladkaZUS, this,
                QStringLiteral("Składki na ubezpieczenia społeczne, o których mowa w przepisach ustawy, podlegające "
                               "odliczeniu od dochodu"),
                true);
  KOLTAR_MEMBER(ZagrSkladkaZUS, TZagrSkladkaZUS, this,
                QStringLiteral("w tym zagraniczne, o których mowa w art. 26 ust. 1 pkt 2a ustawy"), true);
  KOLTAR_MEMBER(SkladkaZdrowotna, TSkladkaZdrowotna, this,
                QStringLiteral("Składki na ubezpieczenie zdrowotne, o których mowa w przepisach ustawy, podlegające "
                               "odliczeniu od podatku"),
                true);
  KOLTAR_MEMBER(ZagrSkladkaZdrowotna, TZagrSkladkaZdrowotna, this,
                QStringLiteral("w tym zagraniczne, o których mowa w art. 27b ust. 1 pkt 2 ustawy"), true);
  KOLTAR_MEMBER(PrzychodZagrArt21Ust1Pkt74, TPrzychodZagrArt21Ust1Pkt74, this,
                QStringLiteral("Przychody otrzymywane z zagranicy, o których mowa w art. 21 ust. 1 pkt 74 ustawy, "
                               "między innymi renty inwalidzkie z tytułu inwalidztwa wojennego"),
                true);
  KOLTAR_MEMBER(PrzychodPomocZagrArt21Pkt46, TPrzychodPomocZagrArt21Pkt46, this,
                QStringLiteral("Przychody pochodzące ze środków bezzwrotnej pomocy zagranicznej, o których mowa w art. "
                               "21 ust. 1 pkt 46 ustawy"),
                true);
  KOLTAR_MEMBER(InformODolaczeniuPITR, TInformODolaczeniuPITR, this, QString(), true);
  // The list receives the form's own person, so its PIT-R forms concern the same person as the
  // PIT-11.
  KOLTAR_MEMBER(PityR, TPITyR, this, KogoDane(), false, QString(), true);
  KOLTAR_MEMBER(SynchroNazwaOpisPlatnika, TSynchro_PIT11_NazwaOpisPlatnika_PITR_NazwaOpisPlatnika, this, QString(),
                true);
}

// Dereferences Zakres, so it may be called only after InitializeChilds has created it.
bool TPIT11::Uproszczony() { return Zakres->Uproszczony->GetValue(); }

// The count is tested first because index 0 does not exist in an empty list.
TPITR* TPIT11::PierwszyPITR() { return PityR->Count() > 0 ? PityR->PITR(0) : nullptr; }

TFormulDataList* TPIT11::AnnexList(const QString& pAnnexClass) {
  // Another class name yields nullptr without asking the base class.
  return pAnnexClass == Tq2017::Klasa::PITR ? PityR : nullptr;
}

void TPIT11::GetZalacznikiNodes(TXmlElement pNode, std::vector<TXmlElement>& pList) {
  // Names the same class as AnnexList; a further kind of annex would have to be added in both
  // places.
  CollectZalacznikiNodes(pNode, pList, {QString(Tq2017::Klasa::PITR)});
}

void TPIT11::DoCheck() {
  TFormularzKogoData::DoCheck();
  // The messages below concern foreign data, which the extended scope accepts.
  if (!Uproszczony()) return;
  // Each filled exempt-income box gets its own message. The sections made by PIT11_SEKCJA_DZIECI
  // cannot join this list, since their pointer is null. The casts give the braced list one element
  // type.
  for (TKwota2Nieujemna* zwolniony : {static_cast<TKwota2Nieujemna*>(EmeryturaRentaZagr->DochodZwolnionyOdPodatku),
                                      static_cast<TKwota2Nieujemna*>(InneZrodla->DochodZwolnionyOdPodatku),
                                      static_cast<TKwota2Nieujemna*>(SP->DochodZwolnionyOdPodatku)}) {
    if (zwolniony->Empty()) continue;
    zwolniony->AddErr(errHigh,
                      Msg("Utworzona wersja formularza PIT-11 nie obsługuje przychodów osiągniętych za granicą, które "
                          "na podstawie umowy międzynarodowej są zwolnione od podatku (tzn. ma do nich zastosowanie "
                          "metoda wyłączenia z progresją). Dane dotyczące takich dochodów należy wykazać samodzielnie "
                          "bezpośrednio w składanym rozliczeniu rocznym."));
  }
  // One message stands for the whole foreign pension section and goes to the first filled box in
  // this order.
  for (TFormNode* emerytura : {static_cast<TFormNode*>(EmeryturaRentaZagr->Przychod),
                               static_cast<TFormNode*>(EmeryturaRentaZagr->Dochod),
                               static_cast<TFormNode*>(EmeryturaRentaZagr->ZaliczkaPobranaPrzezPlatnika)}) {
    if (emerytura->Empty()) continue;
    emerytura->AddErr(errHigh,
                      Msg("Utworzona wersja formularza PIT-11 nie obsługuje przychodów z tytułu emerytur - rent "
                          "zagranicznych. Dane dotyczące tych przychodów należy wykazać samodzielnie bezpośrednio w "
                          "składanym rozliczeniu rocznym."));
    // Without this a single entry would be reported repeatedly: a revenue of 800.00 is copied to
    // Dochod, so both boxes are filled.
    break;
  }
  // Both foreign contributions share one message, placed on the social insurance box if that is
  // filled and otherwise on the health insurance box.
  if (!ZagrSkladkaZUS->Empty() || !ZagrSkladkaZdrowotna->Empty()) {
    TFormNode* cel = ZagrSkladkaZUS->Empty() ? static_cast<TFormNode*>(ZagrSkladkaZdrowotna) : ZagrSkladkaZUS;
    cel->AddErr(errHigh,
                Msg("Utworzona wersja formularza PIT-11 nie obsługuje danych zagranicznych. Dane dot. składek "
                    "zagranicznych należy wykazać samodzielnie bezpośrednio w składanym rozliczeniu rocznym."));
  }
}
