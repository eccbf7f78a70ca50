#pragma once

// The tax-scale return of the 2017 tax year: one form class that is either a
// PIT-36 or a PIT-37 (chosen by PITSkala_CzymJestem) of one person, with a
// second column for the spouse used when the spouses are taxed jointly.
//
// Every section is reached through a member pointer of the form; the classes
// are only declared here, so a section's .cpp includes this header and the
// headers of the sections it reads.

#include "taxyear/Tq2017_FormularzKogoData.h"

#include <QString>

#include <memory>
#include <vector>

class TPFTekst;
class TFormularz;
class TFormulDataList;
class TCelZlozeniaFormularza;
class TOPP;
class TPITSkalaPodatnik;
class TPIT36PIT37_PrzyslugKwRoznicy;
class TPIT36PIT37_ppPrzyslugKwRoznicy;

// Children 1-10.
class TPITSkala_CzymJestem;
class TPITSkala_AktualizacjaPolPIT36PIT37;
class TPITSkala_DaneIdentyfikacyjneMalzonkowZAdresemZamieszkania;
class TPITSkala_Rok;
class TPIT36PIT37_SposOpodatkowania;
class TPIT36PIT37_WsposobPrzewidzianyArt29ust4ustawyMalzonkow;
class TPITSkalaUrzadSkarbowy;
class TDodatkoweInformacjeMalzonkow;
// Children 11-21 (income).
class TDochodyStosunekPracyMalzonkow;
class TPIT36PIT37_EmerMalzonkow;
class TPIT36_DGMalzonkow;
class TPIT36_DSPRMalzonkow;
class TPIT36PIT37_DzialOsobMalzonkow;
class TPIT36_NajemMalzonkow;
class TPIT36PIT37_PrawaMalzonkow;
class TPIT36_OdplatZbycInnychRzeczyMalzonkow;
class TPIT36PIT37_InneZrodlaMalzonkow;
class TPIT36PIT37_RazemDochodyMalzonkow;
class TPIT36_DochodMaloletnichDzieciMalzonkow;
// Children 22-28 (losses, deductions from income, base and tax).
class TPIT36_StratyZLatUbieglychOpis;
class TOdliczeniaOdDochoduStratMalzonkow;
class TOdliczeniaOdDochodu;
class TOdliczeniaOdDochoduMalzonkow;
class TKwotyZwiekszajacePodstaweOpodatkowaniaMalzonkow;
class TObliczeniePodatku;
class TObliczeniePodatkuMalzonkow;
// Children 29-38 (deductions from tax, tax due, advances).
class TPIT36_OdliczeniaOdPodatku;
class TPIT36_OdliczeniaOdPodatkuMalzonkow;
class TPIT36_ObliczenieZobowiazaniaPodatkowego;
class TSkalaDodatkowyZwrotZTytuluUlgiNaDzieci;
class TPIT36_KwDoZaplaty;
class TPIT36_KwotaDoZaplatyMalzonkow;
class TPIT36_ZryczPodDochArt44Ust1bMalzonkow;
class TPIT36_OdsetkiArt22eUst1Pkt4IUst2Malzonkow;
class TPIT36_NalezneZalArt44Ust1Malzonkow;
class TPIT36_NalezneZalArt44Ust1a1cI7UstawyMalzonkow;
// Children 39-59.
class TPIT36PIT37_DochPrzychWykazNaPodstArt45Ust3c;
class TPITSkala_InneInformacje;
class TPIT36_IloscPITB;
class TPIT36PIT37_IloscPITD;
class TPIT36PIT37_IloscPIT2K;
class TPIT36_IloscPITM;
class TPIT36PIT37_IloscPITO;
class TPIT36_IloscPITZG;
class TPIT36_IloscPITZ;
class TPIT36_IloscPITBR;
class TPIT36_IloscPITDS;
class TPIT36_IloscSSER;
class TPIT36_IloscPITTP;
class TPIT36_IloscSprOUstalaniuCeny;
class TPIT36PIT37_CertyfikatRezydencji;
class TPIT36PIT37_ZalacznikPITDDolacza;
class TPIT36PIT37_KodFormularzaDlaPITD;
class TPIT36PIT37_InforOZalacznikachDaneMalzonka;
class TPITSkala_PodpisMalzonkow;
class TPITSkala_ImieINazwiskoPelnomocnika;
// Children 60-73 (annex lists).
class TPIT36_PITyBMalzonkow;
class TPIT36_PITyZMalzonkow;
class TPIT36_PITyD;
class TPIT36_PITy2K;
class TPIT36_PITyMMalzonkow;
class TPIT36_TPITyO;
class TPIT36_PITyZGMalzonkow;
class TPIT36_SPRMTyMalzonkow;
class TSSERyMalzonkow;
class TORDZUy;
class TUSPWy;
class TPIT36_PITyDSMalzonkow;
class TPIT36_PITyBRMalzonkow;
class TPIT36_PITyTPMalzonkow;

// Offered by an annex that can tell whether it holds data of a person (the
// PIT/O answers it for PITyOZawierajaDaneOsoby).
class IZawieraDaneOsoby {
 public:
  virtual ~IZawieraDaneOsoby() = default;
  virtual bool ZawieraDaneOsoby(TKogoDane pKogo) = 0;
};

// The earlier kind of return of a person (read by the settlement conversion).
enum TPopForm { pfUndef, pfPIT36, pfPIT37 };

class TPITSkala : public TFormularzKogoData {
 public:
  TPITSkala(TFormNode* AParent, TKogoDane AKogoDane, const QString& ACaption = QString(), bool AEnable = true,
            TXmlElement pNode = TXmlElement());
  ~TPITSkala() override;

  // --- the tree, in creation order ---------------------------------------------
  TPITSkala_CzymJestem* PITSkala_CzymJestem = nullptr;                                            // 1
  TPITSkala_AktualizacjaPolPIT36PIT37* PITSkala_AktualizacjaPolPIT36PIT37 = nullptr;              // 2
  TPITSkala_DaneIdentyfikacyjneMalzonkowZAdresemZamieszkania* DaneIdentyfikacyjneOsobyFizycznej = nullptr;  // 3
  TPFTekst* NrDokumentu = nullptr;                                                                // 4
  TPITSkala_Rok* Rok = nullptr;                                                                   // 5
  TPIT36PIT37_SposOpodatkowania* PIT36PIT37_SposOpodatkowania = nullptr;                          // 6
  TPIT36PIT37_WsposobPrzewidzianyArt29ust4ustawyMalzonkow* PIT36PIT37_WsposobPrzewidzianyArt29ust4ustawy = nullptr;  // 7
  TPITSkalaUrzadSkarbowy* UrzadSkarbowy = nullptr;                                                // 8
  TCelZlozeniaFormularza* CelZlozenia = nullptr;                                                  // 9
  TDodatkoweInformacjeMalzonkow* DodatkoweInformacje = nullptr;                                   // 10
  TDochodyStosunekPracyMalzonkow* DochodyStosunekPracy = nullptr;                                 // 11
  TPIT36PIT37_EmerMalzonkow* DochodyEmerytura = nullptr;                                          // 12
  TPIT36_DGMalzonkow* DochodyDG = nullptr;                                                        // 13
  TPIT36_DSPRMalzonkow* DochodyDSPR = nullptr;                                                    // 14
  TPIT36PIT37_DzialOsobMalzonkow* DochodyDzialOsob = nullptr;                                     // 15
  TPIT36_NajemMalzonkow* DochodyNajem = nullptr;                                                  // 16
  TPIT36PIT37_PrawaMalzonkow* DochodyPrawa = nullptr;                                             // 17
  TPIT36_OdplatZbycInnychRzeczyMalzonkow* DochodyOdplatZbycInnychRzeczy = nullptr;                // 18
  TPIT36PIT37_InneZrodlaMalzonkow* DochodyInneZrodla = nullptr;                                   // 19
  TPIT36PIT37_RazemDochodyMalzonkow* RazemDochodyMalzonkow = nullptr;                             // 20
  TPIT36_DochodMaloletnichDzieciMalzonkow* DochodMaloletnichDzieciMalzonkow = nullptr;            // 21
  TPIT36_StratyZLatUbieglychOpis* PIT36_StratyZLatUbieglychOpis = nullptr;                        // 22
  TOdliczeniaOdDochoduStratMalzonkow* OdliczeniaOdDochoduStratMalzonkow = nullptr;                // 23
  TOdliczeniaOdDochodu* OdliczeniaOdDochodu = nullptr;                                            // 24
  TOdliczeniaOdDochoduMalzonkow* OdliczeniaOdDochoduMalzonkow = nullptr;                          // 25
  TKwotyZwiekszajacePodstaweOpodatkowaniaMalzonkow* KwotyZwiekszajacePodstaweOpodatkowaniaMalzonkow = nullptr;  // 26
  TObliczeniePodatku* ObliczeniePodatku = nullptr;                                                // 27
  TObliczeniePodatkuMalzonkow* ObliczeniePodatkuMalzonkow = nullptr;                              // 28
  TPIT36_OdliczeniaOdPodatku* OdliczeniaOdPodatku = nullptr;                                      // 29
  TPIT36_OdliczeniaOdPodatkuMalzonkow* OdliczeniaOdPodatkuMalzonkow = nullptr;                    // 30
  TPIT36_ObliczenieZobowiazaniaPodatkowego* ObliczenieZobowiazaniaPodatkowego = nullptr;          // 31
  TSkalaDodatkowyZwrotZTytuluUlgiNaDzieci* DodatkowyZwrotZTytuluUlgiNaDzieci = nullptr;           // 32
  TPIT36_KwDoZaplaty* KwDoZaplaty = nullptr;                                                      // 33
  TPIT36_KwotaDoZaplatyMalzonkow* KwotaDoZaplatyMalzonkow = nullptr;                              // 34
  TPIT36_ZryczPodDochArt44Ust1bMalzonkow* ZryczPodDochArt44Ust1bMalzonkow = nullptr;              // 35
  TPIT36_OdsetkiArt22eUst1Pkt4IUst2Malzonkow* OdsetkiArt22eUst1Pkt4IUst2Malzonkow = nullptr;      // 36
  TPIT36_NalezneZalArt44Ust1Malzonkow* NalezneZalArt44Ust1Malzonkow = nullptr;                    // 37
  TPIT36_NalezneZalArt44Ust1a1cI7UstawyMalzonkow* NalezneZalArt44Ust1a1cI7UstawyMalzonkow = nullptr;  // 38
  TPIT36PIT37_DochPrzychWykazNaPodstArt45Ust3c* PIT36PIT37_DochPrzychWykazNaPodstArt45Ust3c = nullptr;  // 39
  TOPP* PITSkala_OPP = nullptr;                                                                   // 40
  TPITSkala_InneInformacje* PITSkala_InneInformacje = nullptr;                                    // 41
  TPIT36_IloscPITB* PIT36_IloscPITB = nullptr;                                                    // 42
  TPIT36PIT37_IloscPITD* PIT36PIT37_IloscPITD = nullptr;                                          // 43
  TPIT36PIT37_IloscPIT2K* PIT36PIT37_IloscPIT2K = nullptr;                                        // 44
  TPIT36_IloscPITM* PIT36_IloscPITM = nullptr;                                                    // 45
  TPIT36PIT37_IloscPITO* PIT36PIT37_IloscPITO = nullptr;                                          // 46
  TPIT36_IloscPITZG* PIT36_IloscPITZG = nullptr;                                                  // 47
  TPIT36_IloscPITZ* PIT36_IloscPITZ = nullptr;                                                    // 48
  TPIT36_IloscPITBR* PIT36_IloscPITBR = nullptr;                                                  // 49
  TPIT36_IloscPITDS* PIT36_IloscPITDS = nullptr;                                                  // 50
  TPIT36_IloscSSER* PIT36_IloscSSER = nullptr;                                                    // 51
  TPIT36_IloscPITTP* PIT36_IloscPITTP = nullptr;                                                  // 52
  TPIT36_IloscSprOUstalaniuCeny* PIT36_IloscSprOUstalaniuCeny = nullptr;                          // 53
  TPIT36PIT37_CertyfikatRezydencji* PIT36PIT37_CertyfikatRezydencji = nullptr;                    // 54
  TPIT36PIT37_ZalacznikPITDDolacza* PIT36PIT37_ZalacznikPITDDolacza = nullptr;                    // 55
  TPIT36PIT37_KodFormularzaDlaPITD* PIT36PIT37_KodFormularzaDlaPITD = nullptr;                    // 56
  TPIT36PIT37_InforOZalacznikachDaneMalzonka* PIT36PIT37_InforOZalacznikachDaneMalzonka = nullptr;  // 57
  TPITSkala_PodpisMalzonkow* PITSkala_PodpisMalzonkow = nullptr;                                  // 58
  TPITSkala_ImieINazwiskoPelnomocnika* PITSkala_ImieINazwiskoPelnomocnika = nullptr;              // 59
  TPIT36_PITyBMalzonkow* PITyB = nullptr;                                                         // 60
  TPIT36_PITyZMalzonkow* PITyZ = nullptr;                                                         // 61
  TPIT36_PITyD* PITyD = nullptr;                                                                  // 62
  TPIT36_PITy2K* PITy2K = nullptr;                                                                // 63
  TPIT36_PITyMMalzonkow* PITyM = nullptr;                                                         // 64
  TPIT36_TPITyO* PITyO = nullptr;                                                                 // 65
  TPIT36_PITyZGMalzonkow* PITyZG = nullptr;                                                       // 66
  TPIT36_SPRMTyMalzonkow* SPRMTy = nullptr;                                                       // 67
  TSSERyMalzonkow* SSERy = nullptr;                                                               // 68
  TORDZUy* ORDZUy = nullptr;                                                                      // 69
  TUSPWy* USPWy = nullptr;                                                                        // 70
  TPIT36_PITyDSMalzonkow* PITyDS = nullptr;                                                       // 71
  TPIT36_PITyBRMalzonkow* PITyBR = nullptr;                                                       // 72
  TPIT36_PITyTPMalzonkow* PITyTP = nullptr;                                                       // 73

  // The earlier kind of return of each person; pfUndef once the tree is built.
  TPopForm PopFormPod = pfUndef;
  TPopForm PopFormMal = pfUndef;

  // --- the kind of return ------------------------------------------------------
  // The kind is chosen and it is the PIT-37 (index 0).
  bool JestPIT37();
  // Not a PIT-37: a form without a kind counts as a PIT-36 for availability.
  bool JestPIT36() { return !JestPIT37(); }
  // The PIT-36 option is selected (version, caption and symbol follow it).
  bool JestWybranyPIT36();
  // No kind is chosen.
  bool BrakRodzajuFormularza();

  // --- the form ----------------------------------------------------------------
  QString GetCaption() const override;
  QString GetVersion() override;
  QString SymbolFormularza() override;
  bool IsKorekta() override;
  bool BrakDanychUzytkownika() override;

  // --- taxation method and spouse data -----------------------------------------
  TSposOpodatkowaniaOptions SposOpodatkowania() override;
  // No method chosen, or the individual method chosen.
  bool OpodatkowanieIndywidualne();
  // One of the two joint methods is chosen.
  bool OpodatkowanieWspolne();
  // The method of a single parent is chosen.
  bool OsobaSamotnieWychowujaca();
  // Spouse data may be entered: a joint method is chosen.
  bool WypelnianiePolMalzonkaDozwolone() override;
  // The spouse-data message on one filled box (not in the value pass, not on
  // a box the program filled).
  void KomunikatDanychMalzonka(TFormNode* box);
  // KomunikatDanychMalzonka on every field below the node; choice boxes are
  // tested themselves, their options are not visited.
  void AddMessages(TFormNode* node);

  // --- data of the columns -----------------------------------------------------
  // Column pKogo (1 or 2) holds none of the data only a PIT-36 can carry.
  bool BrakDanychPIT36(TKogoDane pKogo);
  // Some PIT/O of the return holds data of the person.
  bool PITyOZawierajaDaneOsoby(TKogoDane pKogo);
  // The PIT/O annex number 1 of the return (the first of that number in list
  // order, its PITO_NrZalacznika), or nullptr.
  TFormularz* PierwszyPITONr1();
  // The column object: kdPod gives the first column's, anything else the second's.
  TPITSkalaPodatnik* PitPodatnik(TKogoDane pKD) const;
  // The column object of the column that holds person pKD.
  TPITSkalaPodatnik* Podatnik(TKogoDane pKD) const;
  // The entitled-difference box of the additional child-relief refund and its
  // sub-box (nullptr while the section does not exist).
  TPIT36PIT37_PrzyslugKwRoznicy* PIT36PIT37_PrzyslugKwRoznicy() const;
  TPIT36PIT37_ppPrzyslugKwRoznicy* PIT36PIT37_ppPrzyslugKwRoznicy() const;
  // Empties the entitled difference, its sub-box and the boxes of both column objects.
  void ClearFields();

  // The art. 44 ust. 7a boxes of the additional information against the
  // PIT/Z annexes (column 1, and column 2 under a joint method); PIT-36 only.
  void SprawdzZwolnienieArt44Ust7a();

  // --- what the set of forms asks ------------------------------------------------
  TFormulDataList* AnnexList(const QString& pAnnexClass) override;
  TFormulDataList* AnnexListOfPerson(const QString& pAnnexClass, TKogoDane pKogoDane) override;
  TAdresZamieszkaniaOsoby AdresZamieszkania(TKogoDane pKogoDane) override;
  void RecreateZalaczniki() override;
  // The saved annex elements below pNode, including those of PIT/DS, PIT/BR
  // and PIT/TP.
  void GetZalacznikiNodes(TXmlElement pNode, std::vector<TXmlElement>& pList) override;

 protected:
  void AfterConstruction() override;
  void InitializeChilds() override;
  void DoCheck() override;

 private:
  // The captions that quote box numbers of the sections.
  void UstawCaptionyZNumeramiPol();
  // The foreign-income choices of column k start as computed by the program.
  void UstawDomyslneZagranicy(int k);

  std::unique_ptr<TPITSkalaPodatnik> FPitPodatnik;
  std::unique_ptr<TPITSkalaPodatnik> FPitMalznek;
};

// The nearest TPITSkala at or above the node (nullptr when there is none).
TPITSkala* PITSkalaZKontekstu(const TFormNode* node);
