/*
 * Creates a person's captioned check box and hands the spouse's box to the form for a message when
 * spouse data is not allowed.
 */
#include "forms/pit36/TPIT36PIT37_WsposobPrzewidzianyArt29ust4ustawy.h"

#include "forms/pit36/TPITSkala.h"

void TPIT36PIT37_WsposobPrzewidzianyArt29ust4ustawy::DoCheck() {
  TPFLogiczne::DoCheck();
  auto* column = GetContextClass<TFormulKogoData>();
  TPITSkala* form = PITSkalaZKontekstu(this);
  // PodatnikOnForm() being false marks the spouse's column. This condition does not look at the
  // box's value; it passes the box itself to the form.
  if (column && !column->PodatnikOnForm() && form && !form->WypelnianiePolMalzonkaDozwolone()) {
    form->KomunikatDanychMalzonka(this);
  }
}

void TPIT36PIT37_WsposobPrzewidzianyArt29ust4ustawyPodatnika::InitializeChilds() {
  TFormulKogoData::InitializeChilds();
  const QString caption = KogoDane() == kdMal
                              ? QStringLiteral("w spos\u00f3b przewidziany w art. 29 ust. 4 ustawy - ma\u0142\u017conek")
                              : QStringLiteral("w spos\u00f3b przewidziany w art. 29 ust. 4 ustawy - podatnik");
  KOLTAR_MEMBER(PIT36PIT37_WsposobPrzewidzianyArt29ust4ustawy, TPIT36PIT37_WsposobPrzewidzianyArt29ust4ustawy, this,
                caption, true);
}
