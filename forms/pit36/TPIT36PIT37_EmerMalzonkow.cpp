/*
 * Fills and checks one person's pension section. The income field finds the section through its
 * context and copies the revenue, while the advance is gathered in the value pass from the
 * person's PIT-40A and PIT-11A forms. Once these fields hold their values, the section's check
 * compares revenue with advance and reports one given without the other.
 */
#include "forms/pit36/TPIT36PIT37_EmerMalzonkow.h"

#include "engine/TPFLogiczne.h"
#include "forms/pit36/TPITSkala.h"
#include "taxyear/Tq2017_CalcPodatnik.h"

#include <vector>

using namespace dochody;
using namespace PITSkala;
using namespace Tq2017;

namespace {

QString Pole(const QString& pSlowo) { return DochodyEmeryturaCaption() + QStringLiteral("\r\n") + pSlowo; }

TPIT36PIT37_Emer* Sekcja(const TFormNode* pNode) { return pNode->GetContextClass<TPIT36PIT37_Emer>(); }

}  // namespace

QString DochodyEmeryturaCaption() {
  return QStringLiteral("Emerytury - renty oraz inne krajowe świadczenia, o których mowa w art. 34 ust. 7 ustawy");
}

void TPIT36PIT37_DochodEmer::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  // Outside a pension section the lookup gives null, and the field keeps what the base class
  // calculated.
  if (TPIT36PIT37_Emer* s = Sekcja(this)) UstawKwote(this, Kwota(s->PIT36PIT37_PrzychEmer));
}

void TPIT36PIT37_ZalEmer::DoCalculate() {
  TKwotaCNieujemna::DoCalculate();
  // Done before the value-pass test, so the caption is renewed in both passes. Its wording depends
  // on the return being a PIT-37, and InitializeChilds can only set the wording for the other
  // case.
  SetCaption(Pole(ZaliczkaCaption(JestPIT37(this))));
  if (!InValuePass()) return;
  std::vector<kolektory::TSkladnik> skladniki;
  if (TCalcPodatnik* osoba = kolektory::Osoba(this)) {
    // The flag of PIT40A11A picks the form, true for PIT-40A and false for PIT-11A, and the
    // advance has a different field name in each, so the two sums can't share one call.
    if (osoba->PIT40AIstnieje()) {
      skladniki.push_back({kolektory::OpisPIT40A(),
                           kolektory::Suma(kolektory::PIT40A11A(osoba, true), {"ZaliczkaNaPodatekZNadplZapl"})});
    }
    if (osoba->PIT11AIstnieje()) {
      skladniki.push_back(
          {kolektory::OpisPIT11A(), kolektory::Suma(kolektory::PIT40A11A(osoba, false), {"ZaliczkaEmerytKraj"})});
    }
  }
  kolektory::Zbierz(this, skladniki);
}

void TPIT36PIT37_Emer::InitializeChilds() {
  TFormulKogoData::InitializeChilds();
  KOLTAR_MEMBER(PIT36PIT37_PrzychEmer, TPIT36PIT37_PrzychEmer, this, Pole(QStringLiteral("Przychód")), true);
  KOLTAR_MEMBER(PIT36PIT37_DochodEmer, TPIT36PIT37_DochodEmer, this, Pole(QStringLiteral("Dochód")), true);
  KOLTAR_MEMBER(PIT36PIT37_ZalEmer, TPIT36PIT37_ZalEmer, this, Pole(ZaliczkaCaption(false)), true);
}

void TPIT36PIT37_Emer::DoCheck() {
  TFormulKogoData::DoCheck();
  if (!CheckAllErrors()) return;
  const QString t = SlowoZaliczki(this);
  const bool bezPrzychodu = PIT36PIT37_PrzychEmer->Empty();
  const bool bezZaliczki = PIT36PIT37_ZalEmer->Empty();
  // The two branches exclude each other, so at most one message appears, placed on the empty
  // field. Both empty or both filled gives none.
  if (bezZaliczki && !bezPrzychodu) {
    PIT36PIT37_ZalEmer->AddErr(
        errLow, TUserMsg{QStringLiteral("Podano przychód, a nie podano kwoty %s. Jeśli %s nie było, wpisz 0."), QString()},
        {t, t});
  } else if (bezPrzychodu && !bezZaliczki) {
    PIT36PIT37_PrzychEmer->AddErr(
        errLow,
        TUserMsg{QStringLiteral("Podano kwotę %s, a nie podano kwoty przychodu. Jeśli przychodu nie było, wpisz 0,00."),
                 QString()},
        {t});
  }
}
