#pragma once

// ZAP-3: the update of the identification data a person identified by PESEL
// gives the tax office: contact data, the electronic address, a
// correspondence address, the bank account for refunds and the
// representative who signs for the filer. Everything is typed and checked;
// the form computes only the crossing-out of the representative's "NIP" /
// "numer PESEL" labels. TZAP3Old is the older variant of the same form.

#include "engine/TPFData.h"
#include "engine/TPFLogiczne.h"
#include "engine/TPFTekst.h"
#include "engine/TPFTekst240.h"
#include "taxyear/Tq2017_Adres.h"
#include "taxyear/Tq2017_DaneIdentyfikacyjneIAdres.h"
#include "taxyear/Tq2017_FormularzKogoData.h"
#include "taxyear/Tq2017_UrzadSkarbowy.h"

class TZestawFormularzy;
class TZAP3;

class TZAP3_NrDokumentu : public TPFTekst240 {
 public:
  using TPFTekst240::TPFTekst240;
};
class TZAP3_NaczelnikAdresowaniaZgloszenia : public TUrzadSkarbowy {
 public:
  using TUrzadSkarbowy::TUrzadSkarbowy;
};

class TZAP3_Telefon : public TPFTekst {
 public:
  using TPFTekst::TPFTekst;
  int GetMaxLen() override { return 16; }
};
class TZAP3_Fax : public TPFTekst {
 public:
  using TPFTekst::TPFTekst;
};
// Box 19: a filled address that does not look like an e-mail is reported.
class TZAP3_Email : public TPFTekst {
 public:
  using TPFTekst::TPFTekst;

 protected:
  void DoCheck() override;
};
class TZAP3_AdresElektroniczny : public TPFTekst {
 public:
  using TPFTekst::TPFTekst;
};
class TZAP3_RezygnacjaZAdresElektroniczny : public TPFLogiczne {
 public:
  using TPFLogiczne::TPFLogiczne;
};

// Boxes 22-31: kept out of the set's address synchronisation; a filled block
// is checked, and one equal to the residence address is reported.
class TZAP3_AdresDoKorespondencji : public TAdresZKrajem {
 public:
  using TAdresZKrajem::TAdresZKrajem;

 protected:
  void DoCheck() override;
};

// The bank-account boxes 32-35a: each knows the form for the checks of the
// group.
template <class Base>
class TZAP3_PoleRachunku : public Base {
 public:
  using Base::Base;

 protected:
  TZAP3* Formularz() const;
};
class TZAP3_KrajSiedzibyBanku : public TZAP3_PoleRachunku<TPFTekst> {
 public:
  using TZAP3_PoleRachunku::TZAP3_PoleRachunku;
  // Filled with another country than Poland (any letter case).
  bool Zagraniczny();

 protected:
  void DoCheck() override;
};
class TZAP3_NazwaBanku : public TZAP3_PoleRachunku<TPFTekst> {
 public:
  using TZAP3_PoleRachunku::TZAP3_PoleRachunku;

 protected:
  void DoCheck() override;
};
class TZAP3_PosiadaczRachunku : public TZAP3_PoleRachunku<TPFTekst> {
 public:
  using TZAP3_PoleRachunku::TZAP3_PoleRachunku;

 protected:
  void DoCheck() override;
};
// Box 35: a valid account typed with dashes and blanks is stored without
// them; anything else exactly as typed.
class TZAP3_NumerIBAN : public TZAP3_PoleRachunku<TPFTekst> {
 public:
  using TZAP3_PoleRachunku::TZAP3_PoleRachunku;
  void SetValue(const QString& v) override;
  using TPFTekst::SetValue;

 protected:
  void DoCheck() override;
};
class TZAP3_KodSWIFT : public TZAP3_PoleRachunku<TPFTekst> {
 public:
  using TZAP3_PoleRachunku::TZAP3_PoleRachunku;

 protected:
  void DoCheck() override;
};
class TZAP3_RezygnacjaZwrotNadplatyPodatku : public TPFLogiczne {
 public:
  using TPFLogiczne::TPFLogiczne;
};

// Box 42 and its two crossings: who signs.
class TZAP3_Podpis : public TPFTekst240 {
 public:
  using TPFTekst240::TPFTekst240;

 protected:
  void DoCheck() override;
};
class TZAP3_SkresleniePodpisSkladajacego : public TPFLogiczne {
 public:
  using TPFLogiczne::TPFLogiczne;

 protected:
  void DoCheck() override;
};
class TZAP3_SkresleniePodpisOsReprezentujSklad : public TPFLogiczne {
 public:
  using TPFLogiczne::TPFLogiczne;
};

// Boxes 37, 38 and 40: needed exactly when the representative signs.
class TZAP3_DaneOsReprezentujacej : public TPFTekst {
 public:
  using TPFTekst::TPFTekst;

 protected:
  void DoCheck() override;
  virtual const char* Niepotrzebnie() const = 0;
  virtual const char* Brak() const = 0;
};
class TZAP3_ImieOsReprezentujacej : public TZAP3_DaneOsReprezentujacej {
 public:
  using TZAP3_DaneOsReprezentujacej::TZAP3_DaneOsReprezentujacej;

 protected:
  const char* Niepotrzebnie() const override;
  const char* Brak() const override;
};
class TZAP3_AdresOsReprezentujacej : public TZAP3_DaneOsReprezentujacej {
 public:
  using TZAP3_DaneOsReprezentujacej::TZAP3_DaneOsReprezentujacej;

 protected:
  const char* Niepotrzebnie() const override;
  const char* Brak() const override;
};
class TZAP3_NazwiskoOsReprezentujacej : public TZAP3_DaneOsReprezentujacej {
 public:
  using TZAP3_DaneOsReprezentujacej::TZAP3_DaneOsReprezentujacej;

 protected:
  const char* Niepotrzebnie() const override;
  const char* Brak() const override;
};
class TZAP3_DataWypZgloszenia : public TPFData {
 public:
  using TPFData::TPFData;

 protected:
  void DoCheck() override;
};
// Box 39: its valid NIP or PESEL crosses out the other label; emptied, the
// crossing is released.
class TZAP3_NumerIDOsReprezentujacej : public TPFTekst240 {
 public:
  using TPFTekst240::TPFTekst240;

 protected:
  void DoCalculate() override;
  void DoCheck() override;
};
class TZAP3_SkreslenieNIPOsReprezentujacej : public TPFLogiczne {
 public:
  using TPFLogiczne::TPFLogiczne;
};
class TZAP3_SkresleniePESELOsReprezentujacej : public TPFLogiczne {
 public:
  using TPFLogiczne::TPFLogiczne;
};

class TZAP3 : public TFormularzKogoData {
 public:
  TZAP3(TFormNode* AParent, TKogoDane AKogoDane, const QString& ACaption = QString(), bool AEnable = true,
        TXmlElement pNode = TXmlElement());

  TDaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania* DaneIdentyfikacyjneIAdres = nullptr;
  TZAP3_NrDokumentu* NrDokumentu = nullptr;
  TZAP3_NaczelnikAdresowaniaZgloszenia* NaczelnikAdresowaniaZgloszenia = nullptr;
  TZAP3_Telefon* ZAP3_Telefon = nullptr;
  TZAP3_Fax* ZAP3_Fax = nullptr;
  TZAP3_Email* ZAP3_Email = nullptr;
  TZAP3_AdresElektroniczny* ZAP3_AdresElektroniczny = nullptr;
  TZAP3_RezygnacjaZAdresElektroniczny* ZAP3_RezygnacjaZAdresElektroniczny = nullptr;
  TZAP3_AdresDoKorespondencji* ZAP3_AdresDoKorespondencji = nullptr;
  TZAP3_KrajSiedzibyBanku* ZAP3_KrajSiedzibyBanku = nullptr;
  TZAP3_NazwaBanku* ZAP3_NazwaBanku = nullptr;
  TZAP3_PosiadaczRachunku* ZAP3_PosiadaczRachunku = nullptr;
  TZAP3_NumerIBAN* ZAP3_NumerIBAN = nullptr;
  TZAP3_KodSWIFT* ZAP3_KodSWIFT = nullptr;
  TZAP3_RezygnacjaZwrotNadplatyPodatku* ZAP3_RezygnacjaZwrotNadplatyPodatku = nullptr;
  TZAP3_Podpis* ZAP3_Podpis = nullptr;
  TZAP3_SkresleniePodpisSkladajacego* ZAP3_SkresleniePodpisSkladajacego = nullptr;
  TZAP3_SkresleniePodpisOsReprezentujSklad* ZAP3_SkresleniePodpisOsReprezentujSklad = nullptr;
  TZAP3_ImieOsReprezentujacej* ZAP3_ImieOsReprezentujacej = nullptr;
  TZAP3_AdresOsReprezentujacej* ZAP3_AdresOsReprezentujacej = nullptr;
  TZAP3_NazwiskoOsReprezentujacej* ZAP3_NazwiskoOsReprezentujacej = nullptr;
  TZAP3_DataWypZgloszenia* ZAP3_DataWypZgloszenia = nullptr;
  TZAP3_NumerIDOsReprezentujacej* ZAP3_NumerIDOsReprezentujacej = nullptr;
  TZAP3_SkreslenieNIPOsReprezentujacej* ZAP3_SkreslenieNIPOsReprezentujacej = nullptr;
  TZAP3_SkresleniePESELOsReprezentujacej* ZAP3_SkresleniePESELOsReprezentujacej = nullptr;

  QString SymbolFormularza() override { return QStringLiteral("ZAP-3"); }
  // The representative signs ("składającego" crossed out), the filer signs
  // ("osoby reprezentującej składającego" crossed out).
  bool PodpisujeReprezentant();
  bool PodpisujeSkladajacy();
  // Any of the bank-account boxes other than pPomin is filled.
  bool WypelnionoRachunek(const TFormNode* pPomin);

 protected:
  void InitializeChilds() override;
};

// The older variant: the same boxes under its own data-transfer prefix.
class TZAP3Old : public TZAP3 {
 public:
  using TZAP3::TZAP3;

 protected:
  void InitializeChilds() override;
};

// Registers TZAP3 and TZAP3Old with the set, so the set creates them by
// their class names.
void RejestrujZAP3(TZestawFormularzy* pZestaw);
