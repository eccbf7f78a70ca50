#pragma once

#include <cstdint>

// Grammatical case of a person word ("podatnik", "podatnika", "podatnikowi" ...).
enum TDeklinacja : std::uint8_t {
  dekMianKtoCo,       // nominative
  dekDopKogoCzego,    // genitive
  dekCelKomuCzemu,    // dative
  dekBierKogoCo,      // accusative
  dekNarzZKimZCzym,   // instrumental
  dekMiejOKimOCzym,   // locative
  dekWolacz,          // vocative
};
