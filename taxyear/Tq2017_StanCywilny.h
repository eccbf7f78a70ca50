#pragma once

// Statements about a person that are not amounts: no spouse during the whole
// year, the spouse's death, no joint property of the spouses, and the three
// yes/no statements about tax documentation under art. 25a of the act that
// the annexes PIT/B and PIT/DS ask.

#include "engine/TPFLogiczne.h"
#include "taxyear/Tq2017_PoleLogiczneTakNie.h"

#include <QString>

class TFormNode;

// The person key of a node (declared with the identification data too).
QString KluczOsobyZKontekstu(const TFormNode* pNode);
// The type key of the without-a-spouse box.
QString TypKluczaPodatnBezMalzonk();

// "During the whole year the taxpayer had no spouse". One person's boxes
// follow each other across the buffer and the forms where the person is on
// the form, except in the two settlements of spouses.
class TPodatnBezMalzonk : public TPFLogiczne {
 public:
  using TPFLogiczne::TPFLogiczne;
  QString GetContextData() override { return KluczOsobyZKontekstu(this); }
  QString SynchroTypes() override { return TypKluczaPodatnBezMalzonk(); }

 protected:
  // The base step, then the field switches its own synchronisation.
  void DoCalculate() override;
};

// The spouse died during or after the tax year before the return was filed.
// A variable of the calculation (no printed box shows it); whoever sets it,
// the value is the user's.
class TMalzonekZmarl : public TPFLogiczne {
 public:
  using TPFLogiczne::TPFLogiczne;
  bool ZmiennaFormularza() override { return true; }
  void SetValue(bool v) override;
  using TPFLogiczne::SetValue;

 protected:
  // The deceased spouse has separate returns or a ZAP-3 in the set.
  void DoCheck() override;
};

// No joint property of the spouses during the whole year.
class TBrakWspolnMajatkow : public TPFLogiczne {
 public:
  using TPFLogiczne::TPFLogiczne;
  bool ZmiennaFormularza() override { return true; }
};

// A yes/no statement about tax documentation on PIT/B and PIT/DS: required on
// the person's first annex, left blank on a later PIT/DS, required on every
// PIT/B for e-filing.
class TOswiadczenieArt25a : public TPoleLogiczneTakNie {
 public:
  using TPoleLogiczneTakNie::TPoleLogiczneTakNie;
  // One of the two options is chosen.
  bool Odpowiedziano();

 protected:
  void DoCheck() override;
  // The message of an unanswered statement on the first annex.
  virtual QString KomunikatBrakuOdpowiedzi() const = 0;
};

class TOswiadDokumPodatkArt25aUst7 : public TOswiadczenieArt25a {
 public:
  using TOswiadczenieArt25a::TOswiadczenieArt25a;

 protected:
  void InitializeChilds() override;
  QString KomunikatBrakuOdpowiedzi() const override;
};

class TObowSporzElemDokumPodatkArt25aUst2d : public TOswiadczenieArt25a {
 public:
  using TOswiadczenieArt25a::TOswiadczenieArt25a;

 protected:
  void InitializeChilds() override;
  QString KomunikatBrakuOdpowiedzi() const override;
};

class TObowSporzElemDokumPodatkArt25aUst2bPkt2 : public TOswiadczenieArt25a {
 public:
  using TOswiadczenieArt25a::TOswiadczenieArt25a;

 protected:
  void InitializeChilds() override;
  QString KomunikatBrakuOdpowiedzi() const override;
};
