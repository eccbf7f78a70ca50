/*
 * Builds the PIT-16A form and gives its fields their rules. InitializeChilds creates the whole
 * tree of fields, and from then on the fields work by themselves: DoCheck reports on a single
 * value, while box 34 climbs to the form in DoCalculate and adds up the twelve deducted months.
 * The helpers in deklaracja take the field or block they work on as a parameter or a base class,
 * so they don't depend on TPIT16A. The set can create the form by name only after RejestrujPIT16A.
 */
#include "forms/pit16a/uPIT16A.h"

#include "engine/TError.h"
#include "taxyear/Tq2017_KlasyFormularzy.h"
#include "taxyear/Tq2017_Kwoty.h"
#include "taxyear/Tq2017_TekstyMiesiecy.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"

using namespace Tq2017;

namespace {

TUserMsg Msg(const QString& pDef) { return TUserMsg{pDef, QString()}; }

}  // namespace

namespace deklaracja {

// The base runs first, since the two options must exist before their captions can be replaced.
void TCelZlozenia::InitializeChilds() {
  TCelZlozeniaFormularza::InitializeChilds();
  ZlozenieZeznania->SetCaption(QStringLiteral("Złożenie deklaracji"));
  KorektaZeznania->SetCaption(QStringLiteral("Korekta deklaracji"));
}

// The caller decides what empty means: PIT-16A passes the field's Empty(), PIT-19A also counts a
// text of zero length. Both switches must be on for the message to appear.
void SprawdzUrzad(TPoleFormularza* pPole, bool pPusty) {
  if (pPusty && pPole->CheckAllErrors() && pPole->GetKomunikatyDanychIdentyfikacyjnychAktywne()) {
    pPole->AddErr(errLow, Msg(QStringLiteral("Nie podano urzędu, do którego adresowana jest deklaracja.")));
  }
}

// The reminder comes when something has been typed, not when the field is blank: "J. K." raises
// it, an empty text doesn't. CheckAllErrors isn't consulted.
template <class Base>
void TPodpis<Base>::DoCheck() {
  Base::DoCheck();
  if (!this->Empty() && !this->GetValue().isEmpty()) {
    this->AddErr(errMid, Msg(QStringLiteral("Na formularzu papierowym podatnik powinien złożyć własnoręczny "
                                            "podpis.")));
  }
}

// The body of DoCheck lives here and not in the header, so other units can link only against the
// bases instantiated below. A signature on another text type needs its own line.
template class TPodpis<TPFTekst>;
template class TPodpis<TPFTekst240>;

// The %s is filled from the argument list given to AddErr, so each caller must pass the number of
// its own box.
QString KwotaWiekszaOdSumy() {
  return QStringLiteral("Kwota z poz. %s jest większa od sumy odliczonych kwot składek z całego roku podatkowego.");
}

// Reaches through NrIdent without a null check, so call it only once the block has built its
// children, as InitializeChilds does right after creating it.
void UstawIdentyfikacje(TCustomDaneIdentyfikacyjneOsobyFizycznej* pDane) {
  pDane->NrIdent->SetNIPEnabled(true);
  pDane->NrIdent->SetPESELEnabled(false);
  pDane->NrIdent->NumerIdentyfikacyjnyOsobyFizycznej->SetCaption(QStringLiteral("Identyfikator podatkowy NIP"));
}

}  // namespace deklaracja

void TPIT16A_US::DoCheck() {
  // The field's own checks without the returns' wording of the empty office.
  TPFTekst240::DoCheck();
  deklaracja::SprawdzUrzad(this, Empty());
}

// Currency() is zero, so 0 passes and -1 is reported. Box 34 inherits this check along with the
// monthly amounts.
void TPIT16A_Kwota::DoCheck() {
  TKwota2::DoCheck();
  if (!Empty() && GetValue() < Currency()) AddErr(errMid, Msg(QStringLiteral("Kwota nie może być ujemna.")));
}

void TPIT16A_SkladkaArt27bUst1Pkt2::DoCalculate() {
  TPIT16A_Kwota::DoCalculate();
  auto* form = GetContextClass<TPIT16A>();
  // Nothing to compare when the field stands outside a TPIT16A, when the box is blank or when all
  // errors are off.
  if (!form || Empty() || !CheckAllErrors()) return;
  Currency suma;
  // Months are added with their sign, so a negative one lowers the limit. With 20 in three months
  // the sum is 60: a box of 60 passes, 60.01 gets the message.
  for (TPIT16A_OdliczonaKwotaSkladki* m : form->PIT16A_OdliczonaKwotaSkladki) suma += Wartosc(Kwota(m));
  if (GetValue() > suma) AddErr(errLow, Msg(deklaracja::KwotaWiekszaOdSumy()), {NumerPola()});
}

TPIT16A::TPIT16A(TFormNode* AParent, TKogoDane AKogoDane, const QString& ACaption, bool AEnable, TXmlElement pNode)
    : TFormularzKogoData(AParent, AKogoDane, ACaption, AEnable, pNode) {}

// CelZlozenia is null until InitializeChilds has run; asked before that, the form answers that it
// is no correction.
bool TPIT16A::IsKorekta() { return CelZlozenia && CelZlozenia->KorektaZeznania->GetValue(); }

// ORD-ZU is the one annex this form takes; for another class the caller gets null and must be
// ready for it.
TFormulDataList* TPIT16A::AnnexList(const QString& pAnnexClass) {
  return pAnnexClass == Klasa::ORDZU ? ORDZUy : nullptr;
}

void TPIT16A::InitializeChilds() {
  TFormularzKogoData::InitializeChilds();
  SetCaption(QStringLiteral("PIT-16A"));
  SetVersion(QStringLiteral("9"));
  KOLTAR_MEMBER(NrDokumentu, TNrDokumentu, this, QStringLiteral("Nr dokumentu"), true);
  KOLTAR_MEMBER(Rok, TPIT16A_Rok, this, QStringLiteral("Rok"), true);
  KOLTAR_MEMBER(UrzadSkarbowy, TPIT16A_US, this, QStringLiteral("Urząd, do którego adresowana jest deklaracja"),
                true);
  UrzadSkarbowy->SetSynchronization(false);
  KOLTAR_MEMBER(CelZlozenia, TPIT16A_CelZlozeniaFormularza, this, QStringLiteral("Cel złożenia formularza"), true);
  KOLTAR_MEMBER(DaneIdentyfikacyjneIAdres, TDaneIdentyfikacyjneOsobyFizycznej, this,
                QStringLiteral("Dane identyfikacyjne podatnika"), true);
  deklaracja::UstawIdentyfikacje(DaneIdentyfikacyjneIAdres);
  // Month by month, paid then deducted; box 34 after the months.
  for (int m = 0; m < 12; ++m) {
    // The array counts from 0, names and captions from 1: m = 2 gives
    // PIT16A_ZaplaconaKwotaSkladki3 with the caption ending in III.
    PIT16A_ZaplaconaKwotaSkladki[m] = CreateNamedObj<TPIT16A_ZaplaconaKwotaSkladki>(
        QStringLiteral("PIT16A_ZaplaconaKwotaSkladki%1").arg(m + 1), this,
        QStringLiteral("Zapłacona kwota składki ") + RzymskiNumerMiesiaca(m + 1), true);
    PIT16A_OdliczonaKwotaSkladki[m] = CreateNamedObj<TPIT16A_OdliczonaKwotaSkladki>(
        QStringLiteral("PIT16A_OdliczonaKwotaSkladki%1").arg(m + 1), this,
        QStringLiteral("Odliczona kwota sk\u0142adki ") + RzymskiNumerMiesiaca(m + 1), true);
  }
  KOLTAR_MEMBER(PIT16A_SkladkaArt27bUst1Pkt2, TPIT16A_SkladkaArt27bUst1Pkt2, this,
                QStringLiteral("w tym składka, o której mowa w art. 27b ust. 1 pkt 2 ustawy z dnia 26 lipca 1991 r. "
                               "o podatku dochodowym od osób fizycznych (Dz. U. z 2016 r. poz. 2032, z późn. zm.) w "
                               "związku z art. 31 ust. 6 ustawy, odliczona od karty podatkowej"),
                true);
  KOLTAR_MEMBER(PodpisPodatnika, TPIT16A_PodpisPodatnika, this, QStringLiteral("Podpis podatnika"), true);
  KOLTAR_MEMBER(ImieNazwiskoPelnomocnika, TPIT16A_ImieNazwiskoPelnomocnika, this,
                QStringLiteral("Imię i nazwisko oraz podpis pełnomocnika"), true);
  KOLTAR_MEMBER(ORDZUy, TORDZUy, this, QString(), true);
}

void RejestrujPIT16A(TZestawFormularzy* pZestaw) {
  if (pZestaw) pZestaw->RegisterFormularzClass(FormularzClass<TPIT16A>());
}
