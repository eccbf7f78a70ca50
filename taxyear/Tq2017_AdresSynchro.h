#pragma once

// The address synchronisation of the set of forms. A person's residence
// address stands in the person's buffer, in the address block of every form
// that has one and, on the tax-scale return, in both persons' blocks. The
// synchroniser keeps these copies equal part by part over the set's address
// list: an edited part goes to the like parts of the same person (or, with
// the joint return's "same address" box ticked, of both persons), and after a
// form or annex was added every member is rewritten from the buffers. While
// the questionnaire drives the set the buffers are the source.

#include "engine/TFormNode.h"
#include "engine/TKogoDane.h"

#include <QVariant>

#include <array>

class TPFTekst;
class TPoleFormularza;
class TZestawFormularzy;
class TDaneIdentyfikacyjnePodatnika;

// The per-part nodes: they hold no data and change nothing.
class TAdresCzescSynchro : public TFormNode {
 public:
  using TFormNode::TFormNode;
};
class TKrajSynchro : public TAdresCzescSynchro { using TAdresCzescSynchro::TAdresCzescSynchro; };
class TWojewodztwoSynchro : public TAdresCzescSynchro { using TAdresCzescSynchro::TAdresCzescSynchro; };
class TPowiatSynchro : public TAdresCzescSynchro { using TAdresCzescSynchro::TAdresCzescSynchro; };
class TGminaSynchro : public TAdresCzescSynchro { using TAdresCzescSynchro::TAdresCzescSynchro; };
class TUlicaSynchro : public TAdresCzescSynchro { using TAdresCzescSynchro::TAdresCzescSynchro; };
class TNrDomuSynchro : public TAdresCzescSynchro { using TAdresCzescSynchro::TAdresCzescSynchro; };
class TNrLokaluSynchro : public TAdresCzescSynchro { using TAdresCzescSynchro::TAdresCzescSynchro; };
class TMiejscowoscSynchro : public TAdresCzescSynchro { using TAdresCzescSynchro::TAdresCzescSynchro; };
class TKodPocztowySynchro : public TAdresCzescSynchro { using TAdresCzescSynchro::TAdresCzescSynchro; };
class TPocztaSynchro : public TAdresCzescSynchro { using TAdresCzescSynchro::TAdresCzescSynchro; };

// A snapshot of one person's address: the ten parts and the "same address"
// box; unassigned values empty the fields they are written into.
struct TAdresRec {
  QVariant Kraj, Wojewodztwo, Powiat, Gmina, Ulica, NrDomu, NrLokalu, Miejscowosc, KodPocztowy, Poczta;
  QVariant AdresMalzonkaTakiSam;

  // The part of the address type key, or nullptr for another key.
  const QVariant* Czesc(const QString& pTypeKey) const;
};

// One address as the synchroniser sees it: the ten parts in the order
// country, voivodeship, district, commune, street, house number, flat number,
// locality, postal code, post office, the "same address" box, and the node
// that holds them when it is one (a buffer, an address block).
struct TBlokAdresu {
  std::array<TPFTekst*, 10> Czesci{};
  TPoleFormularza* Przelacznik = nullptr;
  TFormNode* Wezel = nullptr;

  bool Istnieje() const { return Czesci[0] != nullptr; }
  // The node lies inside the block (is one of its fields or below one, or
  // below the block's node).
  bool Zawiera(const TFormNode* pNode) const;
};

class TAdresSynchro : public TFormNode {
 public:
  using TFormNode::TFormNode;

  TAdresRec FPodAdr;
  TAdresRec FMalAdr;

  TZestawFormularzy* Zestaw() const;

 protected:
  void DoCalculate() override;
  void DoCheck() override;

 private:
  // The shared state of one run.
  TDaneIdentyfikacyjnePodatnika* PB() const;
  TDaneIdentyfikacyjnePodatnika* MB() const;
  TBlokAdresu Bufor(TDaneIdentyfikacyjnePodatnika* pBufor) const;
  bool Wspolnie() const;
  // Block T / block S: the taxpayer's / the spouse's residence address on the
  // taxpayer's tax-scale return (empty when there is none).
  TBlokAdresu BlokT() const;
  TBlokAdresu BlokS() const;
  bool IstniejePITSkala() const;
  TFormNode* EdytowanePole() const;

  bool TakiSamAdresMalzonka();
  bool AdresMalzonkaWBuforzeZawieraDaneIJestInny();
  TBlokAdresu AdresMalzonkaNaPITSkala() const;
  bool EdytowanoAdresMalzonka();
  bool EdytowanoAdresMalzonkaNaPITSkala();
  static bool AdresyRowne(const TBlokAdresu& A, const TBlokAdresu& B);
  static bool AdresPusty(const TBlokAdresu& A);
  static void UstawPole(TPoleFormularza* F, const QVariant& v);
  static void WyczyscPole(TPoleFormularza* F);
  void RozeslijWartosc(TPoleFormularza* Z, TKogoDane osoba, const TBlokAdresu* poza);
  // RozeslijWartosc with each of X's ten parts as source for the spouse.
  void RozeslijMalzonkowi(const TBlokAdresu& X, const TBlokAdresu* poza);
  void PobierzMigawke();
  void SynchronizujZBuforow();
  void RozeslijMigawke(bool pZBuforow);
  static TAdresRec Migawka(const TBlokAdresu& A);
};
