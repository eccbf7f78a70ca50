/*
 * Carries one person's minor-children income and advance from that person's PIT/M annexes. Each
 * box finds its section, the section gives the person, and the return gives that person's list of
 * annexes, over which one named annex box is summed. When the user keeps a different value, both
 * boxes share one message builder, which tells a missing annex from a differing amount.
 */
#include "forms/pit36/TPIT36_DochodMaloletnichDzieciMalzonkow.h"

#include "engine/TError.h"
#include "engine/TFormulDataList.h"
#include "forms/pit36/TPITSkala.h"
#include "taxyear/Tq2017_KlasyFormularzy.h"

namespace Klasa = Tq2017::Klasa;

using namespace dochody;
using namespace PITSkala;
using namespace Tq2017;

namespace {

TPIT36_DochodyMaloletnichDzieci* Sekcja(const TFormNode* pNode) {
  return pNode->GetContextClass<TPIT36_DochodyMaloletnichDzieci>();
}

// The person's PIT/M list of the return (nullptr when there is none).
TFormulDataList* ListaPITM(const TFormNode* pNode) {
  // Both are needed: the return owns the annex lists, and the section says whose list to take.
  TPITSkala* form = PITSkalaZKontekstu(pNode);
  TPIT36_DochodyMaloletnichDzieci* s = Sekcja(pNode);
  if (!form || !s) return nullptr;
  return form->AnnexListOfPerson(Klasa::PITM, s->GetKogoDane());
}

// The sum of the box over the person's PIT/M annexes; nothing when the
// person has none or all are empty.
KwotaPola SumaPITM(const TFormNode* pNode, const QString& pPole) {
  // Starts as no amount rather than 0, so that a person without filled annexes gets an empty box.
  // Annexes with 1200.50, nothing and 300.00 give 1500.50.
  KwotaPola suma;
  if (TFormulDataList* lista = ListaPITM(pNode)) {
    for (int i = 0; i < lista->Count(); ++i) {
      // The annex box is found by name at run time, so the strings passed in must follow any
      // renaming in PIT/M.
      if (TFormNode* pitm = lista->GetItem(i)) suma = Suma(suma, Kwota(dynamic_cast<TPFKwotowe*>(pitm->FindMember(pPole))));
    }
  }
  return suma;
}

// The message when the user keeps a value other than the one from PIT/M:
// none on a PIT-37, none in the spouse's column unless spouse data may be
// entered.
std::unique_ptr<TError> KomunikatPITM(TPoleFormularza* pPole, const QString& pZPITM) {
  TPIT36_DochodyMaloletnichDzieci* s = Sekcja(pPole);
  // A nullptr means there is no message to show.
  if (!s || JestPIT37(pPole) || !KolumnaOtwarta(s)) return nullptr;
  const QString p = SlowoOsoby(s);
  TFormulDataList* lista = ListaPITM(pPole);
  // No list and an empty list are treated alike: the user is told to attach a PIT/M.
  if (!lista || lista->Count() == 0) {
    return std::make_unique<TError>(
        errHigh,
        TUserMsg{QStringLiteral("Nie załączono załącznika PIT/M %s. Do poz. %s zostanie przeniesiona kwota z "
                                "załącznika PIT/M %s - proszę załączyć PIT/M %s i wypełnić na nim odpowiednie "
                                "pozycje."),
                 QString()},
        std::initializer_list<TFormatArg>{p, pPole->NumerPola(), p, p});
  }
  // The caller's text must hold three %s in this order: box number, person, person.
  return std::make_unique<TError>(errHigh, TUserMsg{pZPITM, QString()},
                                  std::initializer_list<TFormatArg>{pPole->NumerPola(), p, p});
}

}  // namespace

void TPIT36_DochodMaloletnichDzieci::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  // Returns before anything is written, so on a PIT-37 the box is not emptied here.
  if (JestPIT37(this)) return;
  UstawKwote(this, SumaPITM(this, QStringLiteral("PITM_RazemDochod")));
}

std::unique_ptr<TError> TPIT36_DochodMaloletnichDzieci::ValueNotEqualMessage() {
  return KomunikatPITM(this, QStringLiteral("Do poz. %s zostanie przeniesiona kwota dochodu z załącznika PIT/M %s. "
                                            "Proszę wpisać kwotę dochodu w załączniku PIT/M %s."));
}

void TPIT36_ZalMaloletnichDzieci::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  // Unlike the income box, this one is written only in the value pass; in other passes it keeps
  // the amount it has.
  if (!InValuePass() || JestPIT37(this)) return;
  UstawKwote(this, SumaPITM(this, QStringLiteral("PITM_RazemZal")));
}

std::unique_ptr<TError> TPIT36_ZalMaloletnichDzieci::ValueNotEqualMessage() {
  return KomunikatPITM(this, QStringLiteral("Do poz. %s zostanie przeniesiona kwota należnej zaliczki z załącznika "
                                            "PIT/M %s. Proszę wpisać kwotę należnej zaliczki w załączniku PIT/M %s."));
}

void TPIT36_DochodyMaloletnichDzieci::InitializeChilds() {
  TFormulKogoData::InitializeChilds();
  KOLTAR_MEMBER(PIT36_DochodMaloletnichDzieci, TPIT36_DochodMaloletnichDzieci, this,
                QStringLiteral("Dochód - wykazany w załączniku PIT/M"), true);
  KOLTAR_MEMBER(PIT36_ZalMaloletnichDzieci, TPIT36_ZalMaloletnichDzieci, this,
                QStringLiteral("Należna zaliczka, w tym zaliczka pobrana przez płatnika - wykazana w załączniku PIT/M"),
                true);
}
