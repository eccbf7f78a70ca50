#pragma once

// "w sposób przewidziany w art. 29 ust. 4 ustawy" (boxes 7 and 8): one check
// box per person.

#include "engine/TPFLogiczne.h"
#include "forms/pit36/TParaMalzonkow.h"

class TPIT36PIT37_WsposobPrzewidzianyArt29ust4ustawy : public TPFLogiczne {
 public:
  using TPFLogiczne::TPFLogiczne;

 protected:
  // The spouse's box while spouse data is not allowed gets the spouse-data
  // message.
  void DoCheck() override;
};

class TPIT36PIT37_WsposobPrzewidzianyArt29ust4ustawyPodatnika : public TFormulKogoData {
 public:
  using TFormulKogoData::TFormulKogoData;

  TPIT36PIT37_WsposobPrzewidzianyArt29ust4ustawy* PIT36PIT37_WsposobPrzewidzianyArt29ust4ustawy = nullptr;

 protected:
  void InitializeChilds() override;
};

class TPIT36PIT37_WsposobPrzewidzianyArt29ust4ustawyMalzonkow
    : public TParaMalzonkow<TPIT36PIT37_WsposobPrzewidzianyArt29ust4ustawyPodatnika> {
 public:
  using TParaMalzonkow::TParaMalzonkow;

  TPIT36PIT37_WsposobPrzewidzianyArt29ust4ustawyPodatnika* GetPIT36PIT37_WsposobPrzewidzianyArt29ust4ustawy(int k) const {
    return Kolumna(k);
  }
  TPIT36PIT37_WsposobPrzewidzianyArt29ust4ustawyPodatnika* PIT36PIT37_WsposobPrzewidzianyArt29ust4ustawyOsoby(
      TKogoDane k) const {
    return KolumnaOsoby(k);
  }
};
