#include "forms/pit36/TPIT36PIT37_EmerMalzonkow.h"

#include "engine/FieldVariant.h"
#include "engine/TPFLogiczne.h"
#include "engine/TSumator.h"
#include "forms/pit36/TPITSkala.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"

#include <vector>

using namespace dochody;
using namespace PITSkala;
using namespace Tq2017;

namespace {

QString Pole(const QString& pSlowo) { return DochodyEmeryturaCaption() + QStringLiteral("\r\n") + pSlowo; }

TPIT36PIT37_Emer* Sekcja(const TFormNode* pNode) { return pNode->GetContextClass<TPIT36PIT37_Emer>(); }


// The sum of the box over the person's PIT-40A/11A forms used as the one
// kind: as PIT-40A (PIT-11A struck out) or as PIT-11A (PIT-40A struck out);
// nothing when no such form has the box filled.
KwotaPola SumaZFormularzy(const std::vector<TFormNode*>& pFormy, bool pJakoPIT40A, const QString& pPole) {
  KwotaPola suma;
  for (TFormNode* f : pFormy) {
    const bool skreslony40A = Zaznaczone(f, QStringLiteral("SkresleniePIT40A"));
    const bool skreslony11A = Zaznaczone(f, QStringLiteral("SkresleniePIT11A"));
    const bool pasuje = pJakoPIT40A ? (skreslony11A && !skreslony40A) : (skreslony40A && !skreslony11A);
    if (pasuje) suma = Suma(suma, Kwota(dynamic_cast<TPFKwotowe*>(f->FindMember(pPole))));
  }
  return suma;
}

}  // namespace

QString DochodyEmeryturaCaption() {
  return QString::fromUtf8("Emerytury - renty oraz inne krajowe świadczenia, o których mowa w art. 34 ust. 7 ustawy");
}

void TPIT36PIT37_DochodEmer::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  if (TPIT36PIT37_Emer* s = Sekcja(this)) UstawKwote(this, Kwota(s->PIT36PIT37_PrzychEmer));
}

void TPIT36PIT37_ZalEmer::DoCalculate() {
  TKwotaCNieujemna::DoCalculate();
  SetCaption(Pole(ZaliczkaCaption(JestPIT37(this))));
  if (!InValuePass()) return;
  Sumator()->ClearCalculated(this, ID());
  TPIT36PIT37_Emer* s = Sekcja(this);
  auto* zestaw = GetContextClass<TZestawFormularzy>();
  if (!s || !zestaw || !zestaw->Podatnicy) return;
  if (!s->PodatnikOnForm() && zestaw->_RodzajRozliczenia() != rroMalzonkowRazem) return;
  TCalcPodatnik* osoba = zestaw->Podatnicy->GetPodatnik(s->GetKogoDane());
  if (!osoba || !osoba->Check1() || !(osoba->PIT36Istnieje() || osoba->PIT37Istnieje())) return;
  std::vector<TFormNode*> formy;
  osoba->PIT40A11AExists(&formy);
  if (osoba->PIT40AIstnieje()) {
    if (KwotaPola suma = SumaZFormularzy(formy, true, QStringLiteral("ZaliczkaNaPodatekZNadplZapl"))) {
      SumatorAdd(CurrencyVariant(*suma), QStringLiteral("Dane z PIT-40A"), true);
    }
  }
  if (osoba->PIT11AIstnieje()) {
    if (KwotaPola suma = SumaZFormularzy(formy, false, QStringLiteral("ZaliczkaEmerytKraj"))) {
      SumatorAdd(CurrencyVariant(*suma), QStringLiteral("Dane z PIT-11A"), true);
    }
  }
}

void TPIT36PIT37_Emer::InitializeChilds() {
  TFormulKogoData::InitializeChilds();
  KOLTAR_MEMBER(PIT36PIT37_PrzychEmer, TPIT36PIT37_PrzychEmer, this, Pole(QString::fromUtf8("Przychód")), true);
  KOLTAR_MEMBER(PIT36PIT37_DochodEmer, TPIT36PIT37_DochodEmer, this, Pole(QString::fromUtf8("Dochód")), true);
  KOLTAR_MEMBER(PIT36PIT37_ZalEmer, TPIT36PIT37_ZalEmer, this, Pole(ZaliczkaCaption(false)), true);
}

void TPIT36PIT37_Emer::DoCheck() {
  TFormulKogoData::DoCheck();
  if (!CheckAllErrors()) return;
  const QString t = SlowoZaliczki(this);
  const bool bezPrzychodu = PIT36PIT37_PrzychEmer->Empty();
  const bool bezZaliczki = PIT36PIT37_ZalEmer->Empty();
  if (bezZaliczki && !bezPrzychodu) {
    PIT36PIT37_ZalEmer->AddErr(
        errLow, TUserMsg{QString::fromUtf8("Podano przychód, a nie podano kwoty %s. Jeśli %s nie było, wpisz 0."), QString()},
        {t, t});
  } else if (bezPrzychodu && !bezZaliczki) {
    PIT36PIT37_PrzychEmer->AddErr(
        errLow,
        TUserMsg{QString::fromUtf8("Podano kwotę %s, a nie podano kwoty przychodu. Jeśli przychodu nie było, wpisz 0,00."),
                 QString()},
        {t});
  }
}
