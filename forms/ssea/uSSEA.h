#pragma once

// SSE/A: the companies (up to seven per annex) through which the filer of an
// SSE-R runs business in a special economic zone under a permit issued
// before 2001. The annex hangs in the SSE-R's list SSEAy, which numbers and
// counts the annexes; it computes only the line naming the filer.
//
// The pieces that the zone annexes share live here once: the filer line
// (surname, first name and birth date), the annex number "XX/YY" with its
// checks, and the company block with the checks of its five boxes (SSE-R
// carries two such blocks under its own member names).

#include <QString>
#include <array>
#include <memory>
#include <optional>

#include "engine/TFormNode.h"
#include "engine/TPFDouble.h"
#include "engine/TPFTekst.h"
#include "engine/TPFTekst3500.h"
#include "taxyear/Tq2017_DaneIdentyfikacyjne.h"
#include "taxyear/Tq2017_FormularzKogoData.h"
#include "taxyear/Tq2017_ListaZalacznikow.h"
#include "taxyear/Tq2017_Pole.h"

class TZestawFormularzy;

namespace sse {

// The filer line: empty when surname, first name and birth date are all
// empty; else "surname first name" trimmed, then ", " (only after a
// non-empty text) and the birth date in the Polish short date format.
std::optional<QString> LiniaSkladajacego(TCustomDaneIdentyfikacyjneOsobyFizycznej* pDane);

// The filer line box; it holds the identification block of the filer as its
// child (NIP only) and never reports a difference from a typed value.
class TDaneSkladajacego : public TPFTekst3500 {
 public:
  using TPFTekst3500::TPFTekst3500;
  TDaneIdentyfikacyjneOsobyFizycznej* DaneIdentyfikacyjneOsobyFizycznej = nullptr;
  std::unique_ptr<TError> ValueNotEqualMessage() override { return nullptr; }

 protected:
  void InitializeChilds() override;
  void DoCalculate() override;
};

// The annex number, its position and the count of its list as two digits
// each joined by "/" ("02/03"); typed otherwise it gives no message of its
// own (the annex's SSE-R compares the numbers).
class TNrZalacznika : public TPFTekst {
 public:
  using TPFTekst::TPFTekst;
  int GetMaxLen() override { return 5; }
  std::unique_ptr<TError> ValueNotEqualMessage() override { return nullptr; }
  // The number the annex has in its list; empty outside a list.
  QString Obliczony();

 protected:
  // The symbol in the format message ("SSE/A").
  virtual QString Symbol() const = 0;
  void DoCalculate() override;
  void DoCheck() override;
};

class TBlokSpolki;

// The five boxes of a company block; each checks itself against its block.
class TNIPSpolki : public TPFTekst {
 public:
  using TPFTekst::TPFTekst;
  int GetMaxLen() override { return 10; }

 protected:
  void DoCheck() override;
};

class TUdzialSpolki : public TPFDouble {
 public:
  using TPFDouble::TPFDouble;
  QString OutputFormat() override { return QStringLiteral("0.00"); }

 protected:
  void DoCheck() override;
};

// A text box of a block with its missing-data message and length.
class TTekstSpolki : public TPFTekst {
 public:
  using TPFTekst::TPFTekst;

 protected:
  virtual const char* Brak() const = 0;
  void DoCheck() override;
};

class TNazwaPelnaSpolki : public TTekstSpolki {
 public:
  using TTekstSpolki::TTekstSpolki;

 protected:
  const char* Brak() const override;
};

class TKodStrefyDGSpolki : public TTekstSpolki {
 public:
  using TTekstSpolki::TTekstSpolki;
  int GetMaxLen() override { return 2; }

 protected:
  const char* Brak() const override;
};

class TAdresSiedzibySpolki : public TTekstSpolki {
 public:
  using TTekstSpolki::TTekstSpolki;

 protected:
  const char* Brak() const override;
};

// A company block: used when any of its five boxes is filled.
class TBlokSpolki : public TFormNode {
 public:
  using TFormNode::TFormNode;
  std::array<TPoleFormularza*, 5> Pola() const { return {FNIP, FUdzial, FNazwa, FKod, FAdres}; }
  bool Uzywany() const;

 protected:
  void UstawPola(TPoleFormularza* pNIP, TPoleFormularza* pUdzial, TPoleFormularza* pNazwa, TPoleFormularza* pKod,
                 TPoleFormularza* pAdres);

 private:
  TPoleFormularza* FNIP = nullptr;
  TPoleFormularza* FUdzial = nullptr;
  TPoleFormularza* FNazwa = nullptr;
  TPoleFormularza* FKod = nullptr;
  TPoleFormularza* FAdres = nullptr;
};

// The block a box of a block belongs to (nullptr for another box).
TBlokSpolki* BlokPola(const TFormNode* pPole);

}  // namespace sse

// The shared kinds under names the box classes derive from.
using TSSE_DaneSkladajacego = sse::TDaneSkladajacego;
using TSSE_NIPSpolki = sse::TNIPSpolki;
using TSSE_UdzialSpolki = sse::TUdzialSpolki;
using TSSE_NazwaPelnaSpolki = sse::TNazwaPelnaSpolki;
using TSSE_KodStrefyDGSpolki = sse::TKodStrefyDGSpolki;
using TSSE_AdresSiedzibySpolki = sse::TAdresSiedzibySpolki;

TQ2017_POLE(TSSEA_DaneSkladajacego, TSSE_DaneSkladajacego)
TQ2017_POLE(TSSEA_NIPSpolki, TSSE_NIPSpolki)
TQ2017_POLE(TSSEA_Udzial, TSSE_UdzialSpolki)
TQ2017_POLE(TSSEA_NazwaPelnaSpolki, TSSE_NazwaPelnaSpolki)
TQ2017_POLE(TSSEA_KodStrefyDGSpolki, TSSE_KodStrefyDGSpolki)
TQ2017_POLE(TSSEA_AdresSiedzibySpolki, TSSE_AdresSiedzibySpolki)

class TSSEA_NrZalacznika : public sse::TNrZalacznika {
 public:
  using sse::TNrZalacznika::TNrZalacznika;

 protected:
  QString Symbol() const override { return QStringLiteral("SSE/A"); }
};

// One company of SSE/A (block n holds boxes 5n + 1 to 5n + 5).
class TSSEA_DaneSpolkiIAdresSiedziby : public sse::TBlokSpolki {
 public:
  using sse::TBlokSpolki::TBlokSpolki;
  TSSEA_NIPSpolki* SSEA_NIPSpolki = nullptr;
  TSSEA_Udzial* SSEA_Udzial = nullptr;
  TSSEA_NazwaPelnaSpolki* SSEA_NazwaPelnaSpolki = nullptr;
  TSSEA_KodStrefyDGSpolki* SSEA_KodStrefyDGSpolki = nullptr;
  TSSEA_AdresSiedzibySpolki* SSEA_AdresSiedzibySpolki = nullptr;

 protected:
  void InitializeChilds() override;
};

class TSSEA : public TZalacznikKogoData {
 public:
  using TZalacznikKogoData::TZalacznikKogoData;

  static constexpr int kBlokow = 7;

  TSSEA_DaneSkladajacego* SSEA_DaneSkladajacego = nullptr;
  TPFTekst* NrDokumentu = nullptr;
  TSSEA_NrZalacznika* SSEA_NrZalacznika = nullptr;
  TSSEA_DaneSpolkiIAdresSiedziby* SSEA_DaneSpolkiIAdresSiedziby1 = nullptr;
  TSSEA_DaneSpolkiIAdresSiedziby* SSEA_DaneSpolkiIAdresSiedziby2 = nullptr;
  TSSEA_DaneSpolkiIAdresSiedziby* SSEA_DaneSpolkiIAdresSiedziby3 = nullptr;
  TSSEA_DaneSpolkiIAdresSiedziby* SSEA_DaneSpolkiIAdresSiedziby4 = nullptr;
  TSSEA_DaneSpolkiIAdresSiedziby* SSEA_DaneSpolkiIAdresSiedziby5 = nullptr;
  TSSEA_DaneSpolkiIAdresSiedziby* SSEA_DaneSpolkiIAdresSiedziby6 = nullptr;
  TSSEA_DaneSpolkiIAdresSiedziby* SSEA_DaneSpolkiIAdresSiedziby7 = nullptr;

  // Block n, 1 to 7.
  TSSEA_DaneSpolkiIAdresSiedziby* Blok(int n) const;

 protected:
  void InitializeChilds() override;
};

// The most SSE/A (and SSE-R/A) one SSE-R holds.
inline constexpr int kMaxZalacznikowSSE = 99;

// The SSE/A of one SSE-R: at most 99; the hundredth add is refused (nothing
// added, LastError 2).
class TSSEAy : public TListaZalacznikow {
 public:
  using TListaZalacznikow::TListaZalacznikow;
  QString KlasaZalacznika() const override { return Tq2017::Klasa::SSEA; }
  TFormNode* AddSSEA() { return Dodaj(); }

 protected:
  TFormNode* Dodaj() override;
};

// Registers TSSEA with the set, so the SSE-R's list creates it.
void RejestrujSSEA(TZestawFormularzy* pZestaw);
