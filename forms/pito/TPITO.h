#pragma once

// The PIT/O annex: deductions from income and from tax of one person (and,
// in joint taxation, of the spouse in a second column), attached to a
// tax-scale return or to a PIT-28. The annexes of a return are numbered by
// their position in its list; annex 1 carries every amount, later annexes
// add donee and child blocks. The gate CzyWykonacObliczenia decides, field by
// field, what an annex computes and attaches the placement messages.

#include "forms/pit36/TPITSkala.h"
#include "forms/pito/TPITO_Pola.h"
#include "taxyear/ICzyWykonacObliczenia.h"
#include "taxyear/Tq2017_FormularzKogoData.h"
#include "taxyear/Tq2017_Rok.h"

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class TPITO;
class TZestawFormularzy;

// One column's child-relief boxes of an annex, for the questionnaire:
// FKogoDane 1 is column 1, 2 column 2 (by position).
class TPITOPodatnik {
 public:
  TPITOPodatnik(TPITO* pPIT, int pKolumna) : FPIT(pPIT), FKogoDane(pKolumna) {}

  int Kolumna() const { return FKogoDane; }
  // The boxes of block pSekcja (1..6) in this column; nullptr for another block.
  UPITO::TPITO_OdliczenieCalyRok* PITO_OdliczenieCalyRok(int pSekcja) const;
  UPITO::TPITO_Miesiac* PITO_OdliczenieMiesiac(int pSekcja, int pMiesiac) const;
  UPITO::TPITO_PrzyslugOdliczenieZTytUlgiNaDzieci* PITO_PrzyslugOdliczenieZTytUlgiNaDzieci(int pSekcja) const;
  // The column's copy of the computation choice.
  UPITO::TPITO_pp1UlgaNaDzieci_pod* PITO_pp1UlgaNaDzieci() const;
  // The options of the column's copy of the income condition.
  UPITO::TDochodMalzonkowWZwiazkuPrzezCalyRok* DochodMalzonkowWZwiazkuPrzezCalyRok() const;
  UPITO::TDochodOsSamotnieWychowujacejDziecko* DochodOsSamotnieWychowujacejDziecko() const;
  UPITO::TDochodOsNiePozostajacejWZwiazku* DochodOsNiePozostajacejWZwiazku() const;
  // Empties the column's computation choice, the options of its income
  // condition and, in each block, its whole-year and month boxes and its
  // entitled amount.
  void ClearFields();

 private:
  UPITO::TPITO_OdliczeniePITOsoby* Czesc(int pSekcja) const;
  UPITO::TPITO_pp3UlgaNaDzieci_pod* Warunek() const;

  TPITO* FPIT;
  int FKogoDane;
};

class TPITO : public TZalacznikKogoData,
              public ICzyWykonacObliczenia,
              public IZawieraDaneOsoby,
              public INrZalacznikaPITO {
 public:
  TPITO(TFormNode* AParent, TKogoDane AKogoDane, const QString& ACaption = QString(), bool AEnable = true);
  ~TPITO() override;

  // --- the tree, in creation order ---------------------------------------------
  UPITO::TPITO_DaneIdentyfikacyjneMalzonkow* DaneIdentyfikacyjne = nullptr;
  UPITO::TPITO_NieWypelniamDanychMalzonkaNaPITO* PITO_NieWypelniamDanychMalzonkaNaPITO = nullptr;
  UPITO::TPITO_Rok* Rok = nullptr;
  UPITO::TPITO_NrZalacznika* PITO_NrZalacznika = nullptr;
  UPITO::TOdliczeniaOdDochoduMalzonkow* PITO_OdliczeniaOdDochoduMalzonkow = nullptr;
  UPITO::TPITO_InneUlgiOdDochodu_opis* PITO_InneUlgiOdDochodu_opis = nullptr;
  UPITO::TOdliczeniaOdPodatkuMalzonkow* PITO_OdliczeniaOdPodatkuMalzonkow = nullptr;
  UPITO::TPITO_OdliczeniaOdPodatku* PITO_OdliczeniaOdPodatku = nullptr;
  UPITO::TPITO_ppSposobObliczeniaUlgaArt27g* PITO_ppSposobObliczeniaUlgaArt27g = nullptr;
  std::array<UPITO::TPITO_InformacjaOObdarowanymIDarowiznie*, 5> PITO_InformacjaOObdarowanymIDarowiznie{};
  std::array<UPITO::TPITO_DaneIdentyfikacyjneDziecka*, 6> PITO_DaneIdentyfikacyjneDziecka{};
  UPITO::TPITO_UlgaNaDzieciObliczanaAutomatycznie* PITO_UlgaNaDzieciObliczanaAutomatycznie = nullptr;

  // --- the annex ------------------------------------------------------------------
  // The gate: whether the annex computes (and checks) the field; may attach
  // the field's placement messages.
  bool CzyWykonacObliczenia(TFormNode* pPole) override;
  // The 1-based position in the return's PIT/O list; 0 outside a list.
  int NrZalacznikaPITO() override;
  // False exactly when every deduction and donee and child part of the
  // person holds nothing but null values.
  bool ZawieraDaneOsoby(TKogoDane pKogo) override;
  // Empties the four identification boxes of the six child blocks, then the
  // columns' child-relief boxes.
  void ClearFields();
  TPITOPodatnik* PitPodatnik(TKogoDane pKD) const;
  // The object of the person given relative to the annex's owner.
  TPITOPodatnik* Podatnik(TKogoDane pKD) const;
  // Child block 1..6 for index 0..5; nullptr for any other index.
  UPITO::TPITO_DaneIdentyfikacyjneDziecka* GetPITO_DaneIdentyfikacyjneDziecka(int index) const;
  static constexpr int PITO_DaneIdentyfikacyjneDziecka_Max() { return 5; }
  // The identification boxes of block pIndex (1..6); nullptr for another.
  UPITO::TPITO_PESELDziecka* PITO_PESELDziecka(int pIndex) const;
  UPITO::TPITO_ImieDziecka* PITO_ImieDziecka(int pIndex) const;
  UPITO::TPITO_NazwiskoDziecka* PITO_NazwiskoDziecka(int pIndex) const;
  UPITO::TPITO_DataUrDziecka* PITO_DataUrDziecka(int pIndex) const;

  // The list that holds the annex (PITyO of a tax-scale return, PIT28_PITyO
  // of a PIT-28), or nullptr; found once (an annex stays in its list).
  TFormulDataList* Lista() const;
  // The set of forms of the annex, found once.
  TZestawFormularzy* ZestawAneksu() const;
  // The first annex of that list.
  TPITO* PierwszyZalacznik() const;
  // The return the annex belongs to, by kind.
  TPITSkala* ZeznaniePITSkala() const;
  bool NaPIT28() const;
  // The tax-scale return the annex was created for (nullptr on a PIT-28), and
  // whether it was created for a PIT-28; fixed once the tree is built.
  TPITSkala* ZeznanieAneksu() const { return FZeznaniePITSkala; }
  bool AneksPIT28() const { return FNaPIT28; }
  // The return is a tax-scale return with joint taxation.
  bool OpodatkowanieWspolne() const;

 protected:
  void InitializeChilds() override;
  // Check pass: the placement messages of the child blocks and, on a PIT-28,
  // of the child relief and the spouse column.
  void DoCalculate() override;
  // Later annexes: names and birth dates flagged.
  void DoCheck() override;

 public:
  // Annex 1 of a tax-scale return goes through the person's child blocks of
  // every annex of the list in order: the fields that carry a repetition of
  // an earlier block (the first occurrence is never one).
  std::vector<TFormNode*> PowtorzeniaDzieci();
  // The check of a child's identification field: the repetition message
  // when annex 1 finds the field repeating an earlier block.
  void SprawdzPowtorzenieDziecka(TFormNode* pPole);

 private:
  void ZbudujRole();

  std::unique_ptr<TPITOPodatnik> FPitPodatnik;
  std::unique_ptr<TPITOPodatnik> FPitMalznek;
  // The gate's roles of every node of the annex (bits of the gate's lists),
  // fixed once the tree is built.
  std::unordered_map<const TFormNode*, std::uint64_t> FRole;
  TPITSkala* FZeznaniePITSkala = nullptr;
  bool FNaPIT28 = false;
  mutable TFormulDataList* FLista = nullptr;
  mutable TZestawFormularzy* FZestaw = nullptr;
};

// The first PIT/O of the first tax-scale return of the set whose person
// differs from the person of pNode and whose PIT/O list is not empty.
TPITO* PierwszyPITODrugiejOsoby(TZestawFormularzy* pZestaw, const TFormNode* pNode);
