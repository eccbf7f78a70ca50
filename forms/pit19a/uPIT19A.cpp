/*
 * Builds the PIT-19A form and keeps the rules of its fields in one place. Fields wrapped in
 * pit19a::TPole do their base work, then hand themselves to the form: Oblicz in the calculation,
 * Sprawdz in the check. Both recognise the field by comparing pointers with the form's members, so
 * a field they don't list keeps just its base behaviour. The totals are written in the
 * calculation, and the check of box 30 reads the deducted one. Which address fields are required
 * depends on the country typed in.
 */
#include "forms/pit19a/uPIT19A.h"

#include "engine/CheckCRC.h"
#include "engine/TError.h"
#include "taxyear/Tq2017_KlasyFormularzy.h"
#include "taxyear/Tq2017_Kwoty.h"
#include "taxyear/Tq2017_TekstyMiesiecy.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"

using namespace Tq2017;

namespace {

TUserMsg Msg(const char* pDef) { return TUserMsg{QString::fromUtf8(pDef), QString()}; }

// A field may be not Empty() and still hold a text of zero length; both count as missing.
bool Pusty(TPFTekst* pPole) { return pPole->Empty() || pPole->GetValue().isEmpty(); }

}  // namespace

namespace pit19a {

// The form is asked last, after the base calculation. A field outside a TPIT19A finds no form and
// stops at the base.
template <class Base>
void TPole<Base>::DoCalculate() {
  Base::DoCalculate();
  if (auto* f = this->template GetContextClass<TPIT19A>()) f->Oblicz(this);
}

// Messages of the base class and of the form add up, because the base check runs first and its
// outcome doesn't stop the second step.
template <class Base>
void TPole<Base>::DoCheck() {
  Base::DoCheck();
  if (auto* f = this->template GetContextClass<TPIT19A>()) f->Sprawdz(this);
}

// The method bodies are in this file, so each base used by a field of the form needs its line
// here; without it the program won't link.
template class TPole<TPFTekst3500>;
template class TPole<TKraj>;
template class TPole<TWojewodztwo>;
template class TPole<TPowiat>;
template class TPole<TGmina>;
template class TPole<TUlica>;
template class TPole<TNrDomu>;
template class TPole<TNrLokalu>;
template class TPole<TMiejscowosc>;
template class TPole<TKodPocztowy>;
template class TPole<TPoczta>;
template class TPole<TKwota2Nieujemna>;
// Two layers: the signature reminder of TPodpis is the base check here, and Sprawdz then adds
// nothing for this field.
template class TPole<deklaracja::TPodpis<TPFTekst240>>;

}  // namespace pit19a

// "POLSKA" and "polska" match as well. A blank country doesn't, so the rules meant for Poland stay
// off until the country is given.
bool TPIT19A_AdresWykonywFunkcjiOCharaktDuszpasterskim::Polska() {
  return Kraj->GetValue().compare(QStringLiteral("Polska"), Qt::CaseInsensitive) == 0;
}

void TPIT19A_AdresWykonywFunkcjiOCharaktDuszpasterskim::InitializeChilds() {
  TFormNode::InitializeChilds();
  KOLTAR_MEMBER(Kraj, TPIT19A_Kraj, this, QStringLiteral("Kraj"), true);
  KOLTAR_MEMBER(Wojewodztwo, TPIT19A_Wojewodztwo, this, QStringLiteral("Województwo"), true);
  KOLTAR_MEMBER(Powiat, TPIT19A_Powiat, this, QStringLiteral("Powiat"), true);
  KOLTAR_MEMBER(Gmina, TPIT19A_Gmina, this, QStringLiteral("Gmina"), true);
  KOLTAR_MEMBER(Ulica, TPIT19A_Ulica, this, QStringLiteral("Ulica"), true);
  KOLTAR_MEMBER(NrDomu, TPIT19A_NrDomu, this, QStringLiteral("Nr domu"), true);
  KOLTAR_MEMBER(NrLokalu, TPIT19A_NrLokalu, this, QStringLiteral("Nr lokalu"), true);
  KOLTAR_MEMBER(Miejscowosc, TPIT19A_Miejscowosc, this, QStringLiteral("Miejscowość"), true);
  KOLTAR_MEMBER(KodPocztowy, TPIT19A_KodPocztowy, this, QStringLiteral("Kod pocztowy"), true);
  KOLTAR_MEMBER(Poczta, TPIT19A_Poczta, this, QStringLiteral("Poczta"), true);
}

TPIT19A::TPIT19A(TFormNode* AParent, TKogoDane AKogoDane, const QString& ACaption, bool AEnable, TXmlElement pNode)
    : TFormularzKogoData(AParent, AKogoDane, ACaption, AEnable, pNode) {}

// The null test covers a call made before InitializeChilds has created CelZlozenia.
bool TPIT19A::IsKorekta() { return CelZlozenia && CelZlozenia->KorektaZeznania->GetValue(); }

// Null tells the caller that the form keeps no list for that class of annex.
TFormulDataList* TPIT19A::AnnexList(const QString& pAnnexClass) {
  return pAnnexClass == Klasa::ORDZU ? ORDZUy : nullptr;
}

void TPIT19A::InitializeChilds() {
  TFormularzKogoData::InitializeChilds();
  SetCaption(QStringLiteral("PIT-19A"));
  SetVersion(QStringLiteral("8"));
  KOLTAR_MEMBER(NrDokumentu, TNrDokumentu, this, QStringLiteral("Nr dokumentu"), true);
  KOLTAR_MEMBER(Rok, TPIT19A_Rok, this, QStringLiteral("Rok"), true);
  KOLTAR_MEMBER(UrzadSkarbowy, TPIT19A_US, this, QStringLiteral("Urząd, do którego adresowana jest deklaracja"),
                true);
  KOLTAR_MEMBER(CelZlozenia, TPIT19A_CelZlozeniaFormularza, this, QStringLiteral("Cel złożenia formularza"), true);
  KOLTAR_MEMBER(DaneIdentyfikacyjne, TDaneIdentyfikacyjneOsobyFizycznej, this, QStringLiteral("Dane identyfikacyjne"),
                true);
  // Must follow the creation of the block, whose NrIdent it uses at once.
  deklaracja::UstawIdentyfikacje(DaneIdentyfikacyjne);
  KOLTAR_MEMBER(PIT19A_AdresWykonywFunkcjiOCharaktDuszpasterskim, TPIT19A_AdresWykonywFunkcjiOCharaktDuszpasterskim,
                this, QString(), true);
  // The quarters by their Roman numbers: "IKw" in the names, "I kwartał" in the captions.
  auto kwartal = [](int k) { return RzymskiNumerMiesiaca(k + 1); };
  const QString zaplacona = QStringLiteral("Zapłacona kwota składki\r\n");
  const QString odliczona = QStringLiteral("Odliczona kwota składki\r\n");
  for (int k = 0; k < 4; ++k) {
    // For k = 1 the name is PIT19A_ZaplaconaKwotaSkladkiIIKw, and the caption puts "II kwartał" on
    // its second line.
    PIT19A_ZaplaconaKwotaSkladki[k] = CreateNamedObj<TPIT19A_Kwota>(
        QStringLiteral("PIT19A_ZaplaconaKwotaSkladki") + kwartal(k) + QStringLiteral("Kw"), this,
        zaplacona + kwartal(k) + QStringLiteral(" kwarta\u0142"), true);
  }
  // Each total is created after its four quarters, and box 30 after the deducted total it is
  // compared with. Keep a new amount behind those it is derived from.
  KOLTAR_MEMBER(PIT19A_ZaplaconaKwotaSkladkiRazem, TPIT19A_Kwota, this, zaplacona + QStringLiteral("Razem"), true);
  for (int k = 0; k < 4; ++k) {
    PIT19A_OdliczonaKwotaSkladki[k] = CreateNamedObj<TPIT19A_Kwota>(
        QStringLiteral("PIT19A_OdliczonaKwotaSkladki") + kwartal(k) + QStringLiteral("Kw"), this,
        odliczona + kwartal(k) + QStringLiteral(" kwarta\u0142"), true);
  }
  KOLTAR_MEMBER(PIT19A_OdliczonaKwotaSkladkiRazem, TPIT19A_Kwota, this, odliczona + QStringLiteral("Razem"), true);
  KOLTAR_MEMBER(PIT19A_SkladkaArt27bUst1Pkt2, TPIT19A_Kwota, this,
                QStringLiteral("w tym składka, o której mowa w art. 27b ust. 1 pkt 2 ustawy z dnia 26 lipca 1991 r. "
                               "o podatku dochodowym od osób fizycznych (Dz. U. z 2016 r. poz. 2032, z późn. zm.) w "
                               "związku z art. 44 ust. 5 ustawy, odliczona od ryczałtu"),
                true);
  KOLTAR_MEMBER(PodpisPodatnika, TPIT19A_PodpisPodatnika, this, QStringLiteral("Podpis podatnika"), true);
  KOLTAR_MEMBER(ImieNazwiskoPelnomocnika, TPIT19A_ImieNazwiskoPelnomocnika, this,
                QStringLiteral("Imię i nazwisko oraz podpis pełnomocnika"), true);
  KOLTAR_MEMBER(ORDZUy, TORDZUy, this, QString(), true);
}

// Called for each wrapped field in its own calculation, but only the two totals are written; for
// the others neither branch applies.
void TPIT19A::Oblicz(TFormNode* pPole) {
  auto suma = [](const std::array<TPIT19A_Kwota*, 4>& pKwoty) {
    // The sum starts blank and is kept as KwotaPola, so four blank quarters leave the total blank
    // instead of zero. 100 in the first and 50.05 in the fourth give 150.05.
    KwotaPola s;
    for (TPIT19A_Kwota* k : pKwoty) s = Suma(s, Kwota(k));
    return s;
  };
  if (pPole == PIT19A_ZaplaconaKwotaSkladkiRazem) {
    UstawKwote(PIT19A_ZaplaconaKwotaSkladkiRazem, suma(PIT19A_ZaplaconaKwotaSkladki));
  } else if (pPole == PIT19A_OdliczonaKwotaSkladkiRazem) {
    UstawKwote(PIT19A_OdliczonaKwotaSkladkiRazem, suma(PIT19A_OdliczonaKwotaSkladki));
  }
}

// Handles one field per call and returns at its match, so the order of the tests doesn't change
// the result.
void TPIT19A::Sprawdz(TFormNode* pPole) {
  const bool all = CheckAllErrors();
  // Reports a missing value on the field being checked, and only when all errors are wanted.
  auto brak = [pPole, all](bool pWarunek, const char* pTekst) {
    if (all && pWarunek) pPole->AddErr(errLow, Msg(pTekst));
  };
  if (pPole == UrzadSkarbowy) return deklaracja::SprawdzUrzad(UrzadSkarbowy, Pusty(UrzadSkarbowy));
  // Wartosc turns a blank total into zero: with no quarters typed, 0.01 in the box is reported and
  // 0 isn't. A blank box is never compared.
  if (pPole == PIT19A_SkladkaArt27bUst1Pkt2) {
    if (all && !PIT19A_SkladkaArt27bUst1Pkt2->Empty() &&
        PIT19A_SkladkaArt27bUst1Pkt2->GetValue() > Wartosc(Kwota(PIT19A_OdliczonaKwotaSkladkiRazem))) {
      pPole->AddErr(errLow, TUserMsg{deklaracja::KwotaWiekszaOdSumy(), QString()},
                    {PIT19A_SkladkaArt27bUst1Pkt2->NumerPola()});
    }
    return;
  }
  TPIT19A_AdresWykonywFunkcjiOCharaktDuszpasterskim* a = PIT19A_AdresWykonywFunkcjiOCharaktDuszpasterskim;
  if (pPole == a->Kraj) return brak(Pusty(a->Kraj), "Nie podano kraju.");
  // Province, county, commune and post office are required only for an address in Poland; country,
  // house number, town and postal code in all cases.
  if (pPole == a->Wojewodztwo) return brak(a->Polska() && Pusty(a->Wojewodztwo), "Nie podano województwa.");
  if (pPole == a->Powiat) return brak(a->Polska() && Pusty(a->Powiat), "Nie podano powiatu.");
  if (pPole == a->Gmina) return brak(a->Polska() && Pusty(a->Gmina), "Nie podano gminy.");
  if (pPole == a->NrDomu) return brak(Pusty(a->NrDomu), "Nie podano numeru domu.");
  if (pPole == a->Miejscowosc) return brak(Pusty(a->Miejscowosc), "Nie podano miejscowości.");
  if (pPole == a->KodPocztowy) {
    brak(Pusty(a->KodPocztowy), "Nie podano kodu pocztowego.");
    // The format is tested only for a Polish address and a code that isn't blank, so a missing
    // code gets one message, not two. "1234" with the country "POLSKA" is reported here at errMid.
    if (all && a->Polska() && !Pusty(a->KodPocztowy) && !CheckKodPocztowyFormat(a->KodPocztowy->GetValue())) {
      pPole->AddErr(errMid, Msg("Wpisano niepoprawny kod pocztowy."));
    }
    return;
  }
  // Street and flat number match none of the tests and leave without a message from the form.
  if (pPole == a->Poczta) return brak(a->Polska() && Pusty(a->Poczta), "Nie podano poczty.");
}

// A null set is ignored. Otherwise this has to run before the set is asked to create or load a
// TPIT19A.
void RejestrujPIT19A(TZestawFormularzy* pZestaw) {
  if (pZestaw) pZestaw->RegisterFormularzClass(FormularzClass<TPIT19A>());
}
