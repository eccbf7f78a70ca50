#pragma once

// What the PIT-WZ request needs of the work-cost calculator window: it is
// opened for a person with the current ticket amount, and when it closes
// with OK it tells the costs it worked out. The help subsystem supplies the
// window; until it does, the request offers no calculator.

#include "platform/Currency.h"
#include "transfer/UDataTransferPITIntf.h"

#include <cstdint>

struct TObliczeniaKosztow {
  Currency KwotaKosztowBiletow;
  bool obliczonokoszty = false;
  Currency PrzyslugujacaKwotaKosztow;
  bool jestDojazd = false;
  bool jestWieleEtatow = false;
};

struct TObliczeniaKosztow2 {
  bool PodstawoweWieleEtatow = false;
  std::uint8_t PodstawoweIleMie = 0;
  bool PodwzszoneWieleEtatow = false;
  std::uint8_t PodwyzszoneIleMies = 0;
};

class TObliczenieKosztowPracySP_Form {
 public:
  virtual ~TObliczenieKosztowPracySP_Form() = default;
  virtual void SetKogoPrzewodnik(TKogoDanePIT kogo) = 0;
  virtual void CreateFirstFrame() = 0;
  virtual void SetKwotaBiletow_Def(Currency value) = 0;
  // The modal result: 1 for OK.
  virtual int ShowModal() = 0;
  virtual TObliczeniaKosztow GetObliczenia() = 0;
  virtual TObliczeniaKosztow2 GetObliczenia2() = 0;
};
