#pragma once

// The additional information of PIT-36 (boxes 37-42): foreign pensions only,
// transfer-pricing documentation, the art. 44 ust. 7a exemption with its year
// and the art. 26ea refund request, once per person.

#include "engine/TPFLogiczne.h"
#include "engine/TPFNumeryczne.h"
#include "forms/pit36/TParaMalzonkow.h"

// Box 37 / 37a: the person's only revenue is a foreign pension (typed;
// checked against the person's revenue boxes).
class TPIT36_InfDodat_PrzychWylacznieZEmerZagr : public TPFLogiczne {
 public:
  using TPFLogiczne::TPFLogiczne;

 protected:
  void DoCheck() override;
};

class TPIT36_InfDodat_ObowiazekSporzadzDokumArt25aUst1 : public TPFLogiczne {
 public:
  using TPFLogiczne::TPFLogiczne;
};

class TPIT36_InfDodat_RokZwolnienieArt44Ust7a : public TPFLogiczne {
 public:
  using TPFLogiczne::TPFLogiczne;
};

// Checked against the same person's one-year box and exemption year.
class TPIT36_InfDodat_5LatZwolnienieArt44Ust7a : public TPFLogiczne {
 public:
  using TPFLogiczne::TPFLogiczne;

 protected:
  void DoCheck() override;
};

// The request for a refund of the relief not used (art. 26ea), checked
// against the person's first PIT/BR on a PIT-36.
class TPIT36_InfDodatZwrotNiewykorzystOdliczArt26ea : public TPFLogiczne {
 public:
  using TPFLogiczne::TPFLogiczne;

 protected:
  void DoCheck() override;
};

// The year in which the person used the art. 44 ust. 7a exemption; the user's
// box (never a result box), checked against the five-year box.
class TPIT36_RokZwolnieniaArt44Ust7a : public TPFNumeryczne {
 public:
  using TPFNumeryczne::TPFNumeryczne;
  std::int32_t Min() override { return 0; }

 protected:
  void DoCalculate() override;
  void DoCheck() override;
};

class TDodatkoweInformacjePodatnika : public TFormulKogoData {
 public:
  using TFormulKogoData::TFormulKogoData;

  TPIT36_InfDodat_PrzychWylacznieZEmerZagr* PIT36_InfDodat_PrzychWylacznieZEmerZagr = nullptr;
  TPIT36_InfDodat_ObowiazekSporzadzDokumArt25aUst1* PIT36_InfDodat_ObowiazekSporzadzDokumArt25aUst1 = nullptr;
  TPIT36_InfDodat_RokZwolnienieArt44Ust7a* PIT36_InfDodat_RokZwolnienieArt44Ust7a = nullptr;
  TPIT36_InfDodat_5LatZwolnienieArt44Ust7a* PIT36_InfDodat_5LatZwolnienieArt44Ust7a = nullptr;
  TPIT36_InfDodatZwrotNiewykorzystOdliczArt26ea* PIT36_InfDodatZwrotNiewykorzystOdliczArt26ea = nullptr;
  TPIT36_RokZwolnieniaArt44Ust7a* PIT36_RokZwolnieniaArt44Ust7a = nullptr;

 protected:
  void InitializeChilds() override;
};

// "Dodatkowe informacje"; the spouse's filled boxes get the spouse-data
// message while spouse data is not allowed.
class TDodatkoweInformacjeMalzonkow : public TParaMalzonkow<TDodatkoweInformacjePodatnika> {
 public:
  using TParaMalzonkow::TParaMalzonkow;

  TDodatkoweInformacjePodatnika* GetDodatkoweInformacje(int k) const { return Kolumna(k); }
  TDodatkoweInformacjePodatnika* DodatkoweInformacjeOsoby(TKogoDane k) const { return KolumnaOsoby(k); }

 protected:
  void DoCheck() override;
};
