/*
 * Reads boxes and choices as optional values and picks the words for messages and captions, with
 * the PIT-37 as the special case. The functions keep no state.
 */
#include "forms/pit36/DochodyWspolne.h"

#include "engine/TPFEnum.h"
#include "engine/TPFKwotowe.h"

namespace dochody {

KwotaPola KrajIZagranica(const TFormNode* pNode, TPFKwotowe* pKraj, TPFKwotowe* pZagr) {
  // The foreign box is not read here, so an amount left in it cannot enter the total.
  if (PITSkala::JestPIT37(pNode)) return Tq2017::Kwota(pKraj);
  return Tq2017::Suma(Tq2017::Kwota(pKraj), Tq2017::Kwota(pZagr));
}

std::optional<int> Wybor(TPFEnum* pPole) {
  if (!pPole || pPole->Empty()) return std::nullopt;
  return pPole->Value();
}

QString SlowoOsoby(const TFormulKogoData* pKolumna) {
  // A null column gets the same word as the other person's.
  return TFormulKogoData::PersonWord(pKolumna && pKolumna->PodatnikOnForm(), dekDopKogoCzego);
}

QString SlowoZaliczki(const TFormNode* pNode) {
  return PITSkala::JestPIT37(pNode) ? QStringLiteral("zaliczki pobranej przez płatnika")
                                    : QStringLiteral("należnej zaliczki");
}

QString ZaliczkaCaption(bool pPIT37) {
  return pPIT37 ? QStringLiteral("Zaliczka pobrana przez płatnika")
                : QStringLiteral("Należna zaliczka, w tym zaliczka pobrana przez płatnika");
}

}  // namespace dochody
