#include "forms/pit36/DochodyWspolne.h"

#include "engine/TPFEnum.h"
#include "engine/TPFKwotowe.h"
#include "forms/pit36/TPITSkala.h"

namespace dochody {

AmountBox KrajIZagranica(const TFormNode* pNode, TPFKwotowe* pKraj, TPFKwotowe* pZagr) {
  if (JestPIT37(pNode)) return PITSkala::Kwota(pKraj);
  return PITSkala::Suma(PITSkala::Kwota(pKraj), PITSkala::Kwota(pZagr));
}

std::optional<int> Wybor(TPFEnum* pPole) {
  if (!pPole || pPole->Empty()) return std::nullopt;
  return pPole->Value();
}

TPITSkala* Formularz(const TFormNode* pNode) { return pNode ? PITSkalaZKontekstu(pNode) : nullptr; }

bool JestPIT37(const TFormNode* pNode) {
  TPITSkala* form = Formularz(pNode);
  return form && form->JestPIT37();
}

bool PolaMalzonkaDozwolone(const TFormNode* pNode) {
  TPITSkala* form = Formularz(pNode);
  return form && form->WypelnianiePolMalzonkaDozwolone();
}

bool KolumnaOtwarta(const TFormulKogoData* pKolumna) {
  return pKolumna && (pKolumna->PodatnikOnForm() || PolaMalzonkaDozwolone(pKolumna));
}

QString SlowoOsoby(const TFormulKogoData* pKolumna) {
  return TFormulKogoData::PersonWord(pKolumna && pKolumna->PodatnikOnForm(), dekDopKogoCzego);
}

QString SlowoZaliczki(const TFormNode* pNode) {
  return JestPIT37(pNode) ? QString::fromUtf8("zaliczki pobranej przez płatnika")
                          : QString::fromUtf8("należnej zaliczki");
}

void KomunikatDanychMalzonka(TFormNode* pBox) {
  if (TPITSkala* form = Formularz(pBox)) form->KomunikatDanychMalzonka(pBox);
}

void AddMessages(TFormNode* pNode) {
  if (TPITSkala* form = Formularz(pNode)) form->AddMessages(pNode);
}

QString ZaliczkaCaption(bool pPIT37) {
  return pPIT37 ? QString::fromUtf8("Zaliczka pobrana przez płatnika")
                : QString::fromUtf8("Należna zaliczka, w tym zaliczka pobrana przez płatnika");
}

}  // namespace dochody
