/*
 * Builds PIT-R from twelve month blocks and a total. Amounts flow upwards: a block subtracts its
 * two exempt amounts from the amount paid, never going below zero, and the form adds up the twelve
 * results. Amounts travel as optional values, which keeps an empty field apart from a zero. The
 * month checks run only inside a form marked as simplified, a mark set while the form's children
 * are created. The list class at the end creates further PIT-R forms for its own person.
 */
#include "forms/pitr/TPITR.h"

#include "taxyear/Tq2017_Kwoty.h"
#include "taxyear/Tq2017_Limity.h"

using namespace Tq2017;

namespace {

TUserMsg Msg(const char* pText) { return TUserMsg{QString::fromUtf8(pText), QString()}; }

}  // namespace

// The result is paid minus exempt. With 1000 paid and exempt amounts of 200 and 100 it is 700;
// with 700 and 500 exempt it is zero, since 1200 exceeds 1000. Outside a month block the base
// class result stands.
void TKwPoOdliczKwWolnychKraj::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  auto* m = dynamic_cast<TInforKwWyplMiesiacami*>(Parent());
  if (!m) return;
  const KwotaPola wyplacona = Kwota(m->KwWyplaconaKraj);
  const KwotaPola wolne = Suma(Kwota(m->KwWolnaArt21Ust1Pkt16LitBKraj), Kwota(m->KwWolnaArt21Ust1Pkt17Kraj));
  // A month with nothing entered stays empty instead of showing a zero.
  if (!wyplacona && !wolne) {
    SetEmpty(true);
  } else if (Wartosc(wolne) > Wartosc(wyplacona)) {
    SetValue(Currency());
  } else {
    UstawKwote(this, Roznica(wyplacona, wolne));
  }
}

void TInforKwWyplMiesiacami::InitializeChilds() {
  TFormNode::InitializeChilds();
  KOLTAR_MEMBER(KwWyplaconaKraj, TKwWyplaconaKraj, this, QStringLiteral("Kwota wypłacona"), true);
  KOLTAR_MEMBER(KwWolnaArt21Ust1Pkt16LitBKraj, TKwWolnaArt21Ust1Pkt16LitBKraj, this,
                QStringLiteral("Kwota wolna od podatku dochodowego na podstawie art. 21 ust. 1 pkt 16 lit. b ustawy"),
                true);
  KOLTAR_MEMBER(KwWolnaArt21Ust1Pkt17Kraj, TKwWolnaArt21Ust1Pkt17Kraj, this,
                QStringLiteral("Kwota wolna od podatku dochodowego na podstawie art. 21 ust. 1 pkt 17 ustawy"), true);
  KOLTAR_MEMBER(KwPoOdliczKwWolnychKraj, TKwPoOdliczKwWolnychKraj, this,
                QStringLiteral("Kwota po odliczeniu kwot wolnych od podatku"), true);
}

void TInforKwWyplMiesiacami::DoCheck() {
  TFormNode::DoCheck();
  auto* pit = GetContextClass<TPITR>();
  // Without a simplified PIT-R around the block, none of the checks below apply.
  if (!pit || !pit->Uproszczony()) return;
  const KwotaPola wyplacona = Kwota(KwWyplaconaKraj);
  const KwotaPola lit16b = Kwota(KwWolnaArt21Ust1Pkt16LitBKraj);
  const KwotaPola pkt17 = Kwota(KwWolnaArt21Ust1Pkt17Kraj);
  const bool wolna = lit16b || pkt17;
  // Exempt amounts may equal the amount paid; only a larger sum is an error. A missing paid amount
  // is left to the last check.
  if (wolna && wyplacona && Wartosc(wyplacona) < Wartosc(Suma(lit16b, pkt17))) {
    // The error goes to a field the user has filled: the lit. b one if it has an amount, otherwise
    // the pkt 17 one.
    TFormNode* cel = lit16b ? static_cast<TFormNode*>(KwWolnaArt21Ust1Pkt16LitBKraj) : KwWolnaArt21Ust1Pkt17Kraj;
    cel->AddErr(errHigh,
                Msg("Suma kwot wolnych od podatku z poz. %s i poz. %s nie może przekroczyć kwoty wypłaconej z poz. %s."),
                {KwWolnaArt21Ust1Pkt16LitBKraj->NumerPola(), KwWolnaArt21Ust1Pkt17Kraj->NumerPola(),
                 KwWyplaconaKraj->NumerPola()});
  }
  // The monthly limit of the tax year 2017.
  const TLimitPodatkowy limit = lpLimitMiesiecznyDietIKwStanowZwrotKosztOtrzymPrzezOsWykonCzynSpolIObywat;
  // The limit concerns the pkt 17 amount alone, and an amount exactly at the limit passes. The
  // message reads the same limit and year as the comparison, so the two must change together.
  if (pkt17 && *pkt17 > LimitPodatkowyAsCurrency(limit, RokPodatkowy)) {
    KwWolnaArt21Ust1Pkt17Kraj->AddErr(errHigh,
                                      Msg("Kwota wolna od podatku dochodowego na podstawie art. 21 ust. 1 pkt 17 ustawy "
                                          "przekracza miesięczny limit zwolnienia w wysokości %f zł."),
                                      {LimitPodatkowyEx(limit, RokPodatkowy)});
  }
  // The missing amount is reported just when all errors are asked for, so a half-filled month does
  // not raise it during ordinary entry.
  if (CheckAllErrors() && wolna && !wyplacona) {
    KwWyplaconaKraj->AddErr(errLow, Msg("Nie podano kwoty wypłaconej."));
  }
}

void TRazemKwPoOdliczKwWolnychKraj::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  auto* pit = dynamic_cast<TPITR*>(Parent());
  if (!pit) return;
  // The sum starts without an amount rather than at zero, so that a form with no amounts is not
  // given a starting zero.
  KwotaPola razem;
  for (TInforKwWyplMiesiacami* m : pit->InforKwWyplMiesiacami) razem = Suma(razem, Kwota(m->KwPoOdliczKwWolnychKraj));
  UstawKwote(this, razem);
}

// --- the form ----------------------------------------------------------------------

TPITR::TPITR(TFormNode* AParent, TKogoDane AKogoDane, const QString& ACaption, bool AEnable, TXmlElement pNode)
    : TFormularzKogoData(AParent, AKogoDane, ACaption, AEnable, pNode) {}

void TPITR::InitializeChilds() {
  TFormularzKogoData::InitializeChilds();
  SetCaption(QStringLiteral("PIT-R"));
  SetVersion(QStringLiteral("18"));
  KOLTAR_MEMBER(Zakres, TZakresPIT, this, QString(), true);
  KOLTAR_MEMBER(RokPodatkowy, TRokPodatkowy, this, QStringLiteral("Rok"), true);
  KOLTAR_MEMBER(NazwaOpisPlatnika, TNazwaOpisPlatnika, this,
                QStringLiteral("Dane skrótowe (opis) płatnika (np. nazwa pełna, REGON)"), true);
  KOLTAR_MEMBER(DaneIdentOsFiz, TDaneIdentOsFiz, this, QString(), true);
  for (int m = 1; m <= 12; ++m) {
    // Names end in 1 to 12 while the slots run from 0 to 11.
    InforKwWyplMiesiacami[static_cast<std::size_t>(m - 1)] = TFormNode::CreateNamedObj<TInforKwWyplMiesiacami>(
        QStringLiteral("InforKwWyplMiesiacami%1").arg(m), this, QString(), true);
  }
  KOLTAR_MEMBER(RazemKwPoOdliczKwWolnychKraj, TRazemKwPoOdliczKwWolnychKraj, this, QStringLiteral("Razem"), true);
  // This has to come after Zakres is created. The month blocks read this mark, and without it
  // their checks would end at once.
  Zakres->Uproszczony->SetValue(true);
}

TInforKwWyplMiesiacami* TPITR::Miesiac(int pMiesiac) const {
  // Months run from 1 to 12. Zero wraps to a huge index and 13 gives 12, and at() throws for both
  // instead of reading past the end.
  return InforKwWyplMiesiacami.at(static_cast<std::size_t>(pMiesiac - 1));
}

bool TPITR::Uproszczony() { return Zakres->Uproszczony->GetValue(); }

void TPITR::LoadFromNode(TXmlElement pNode, int pOfset) {
  (void)pOfset;
  if (!pNode) return;
  // The offset passed in is not used; the children get one worked out from the node and this form.
  // A node without child elements leaves the form as it was.
  if (ChildCount() > 0 && pNode.HasChildElements()) LoadChilds(pNode, SavedIdOfset(pNode, this));
}

// --- the list of a PIT-11 ------------------------------------------------------------

TPITR* TPITyR::AddPITR() {
  TPITR* pit = TFormNode::CreateObj<TPITR>(this, KogoDane(), QStringLiteral("PIT/R"), true);
  // The qualified call goes straight to the base list, so the new form is in the list before its
  // branch is invalidated.
  TFormulDataList::AddItem(pit);
  pit->InvalidateBranch();
  return pit;
}

// An item of another class comes back as null, so callers have to test the result.
TPITR* TPITyR::PITR(int index) const { return dynamic_cast<TPITR*>(GetItem(index)); }
