/*
 * Builds small form trees with the class and member names that the person-data rules look for, so
 * those rules can run without the full forms. Each class creates its nodes in InitializeChilds,
 * calling the base first, and the public pointers are null until that has run. The returns share a
 * base that holds the annex lists; above it sit the tax-scale return for two persons and a family
 * of one-person returns. Tests add forms with Dodaj, reach the person's buffer with Bufor and read
 * messages with Komunikaty.
 */
#pragma once

// Stand-ins of the forms and annexes that the person's buffer, the address
// synchroniser and the statement fields act on: a tax-scale return with both
// persons' identification sections and residence addresses and its
// taxation-method choice, PIT-38 and ZAP-3 with an identification section
// and address, PIT/O and PIT/D annexes with a pair of identification sections
// and their boxes, PIT/B and PIT/DS with the art. 25a statements. Only the
// class names and the members the model reads are real.

#include "engine/TPFNumeryczne.h"
#include "taxyear/Tq2017_DaneIdentyfikacyjneIAdres.h"
#include "taxyear/Tq2017_UrzadSkarbowy.h"
#include "taxyear/tests/Tq2017_TestForms.h"

namespace persondata_test {

using taxyear_test::TTestAnnexList;

// Both persons' identification sections of an annex: the annex's own person
// first, the other person second.
template <class TSekcja>
class TParaSekcji : public TFormulKogoData {
 public:
  using TFormulKogoData::TFormulKogoData;
  // The choice is relative to the owner, not fixed to taxpayer and spouse. In an annex of kdMal,
  // Sekcja(kdMal) gives the first section and Sekcja(kdPod) the second; in an annex of kdPod it is
  // the other way round.
  TSekcja* Sekcja(TKogoDane k) const { return k == KogoDane() ? FPierwsza : FDruga; }

 protected:
  void InitializeChilds() override {
    TFormulKogoData::InitializeChilds();
    // The second section belongs to whichever person the annex is not for: kdMal for an annex of
    // kdPod, otherwise kdPod.
    const TKogoDane druga = KogoDane() == kdPod ? kdMal : kdPod;
    // Both sections are created without a member name of their own, so code that needs a given
    // person's section goes through Sekcja() and not through a name.
    FPierwsza = TFormNode::CreateObj<TSekcja>(this, KogoDane(), true, QString(), true);
    FDruga = TFormNode::CreateObj<TSekcja>(this, druga, false, QString(), true);
  }

 private:
  TSekcja* FPierwsza = nullptr;
  TSekcja* FDruga = nullptr;
};

class TPITO : public TZalacznikKogoData {
 public:
  using TZalacznikKogoData::TZalacznikKogoData;
  TPFNumeryczne* PITO_NrZalacznika = nullptr;
  TPFLogiczne* PITO_NieWypelniamDanychMalzonkaNaPITO = nullptr;
  // PIT/O keeps the pair under a plain name while PIT/D uses a PITD_ prefix. A lookup by member
  // name has to tell the two annexes apart, so the names must not be unified.
  TParaSekcji<TDaneIdentyfikacyjneOsobyFizycznej>* DaneIdentyfikacyjne = nullptr;

 protected:
  void InitializeChilds() override {
    TZalacznikKogoData::InitializeChilds();
    KOLTAR_MEMBER(PITO_NrZalacznika, TPFNumeryczne, this, QString(), true);
    KOLTAR_MEMBER(PITO_NieWypelniamDanychMalzonkaNaPITO, TPFLogiczne, this, QString(), true);
    // KogoDane() is handed on to the pair, which decides from it whose section comes first.
    // Passing a fixed person here would swap the sections in the spouse's annex.
    KOLTAR_MEMBER(DaneIdentyfikacyjne, TParaSekcji<TDaneIdentyfikacyjneOsobyFizycznej>, this, KogoDane(), true,
                  QString(), true);
  }
};

class TPITD : public TZalacznikKogoData {
 public:
  using TZalacznikKogoData::TZalacznikKogoData;
  TPFLogiczne* PITD_OrzeczenieSeparacji = nullptr;
  TParaSekcji<TDaneIdentyfikacyjneOsobyFizycznej>* PITD_DaneIdentyfikacyjne = nullptr;

 protected:
  void InitializeChilds() override {
    TZalacznikKogoData::InitializeChilds();
    KOLTAR_MEMBER(PITD_OrzeczenieSeparacji, TPFLogiczne, this, QString(), true);
    // As in PIT/O, the pair takes the annex's own person, so the first section follows the owner
    // of the annex.
    KOLTAR_MEMBER(PITD_DaneIdentyfikacyjne, TParaSekcji<TDaneIdentyfikacyjneOsobyFizycznej>, this, KogoDane(), true,
                  QString(), true);
  }
};

// PIT/B and PIT/DS with the three statements.
template <int>
class TAnnexArt25a : public TZalacznikKogoData {
 public:
  using TZalacznikKogoData::TZalacznikKogoData;
  TOswiadDokumPodatkArt25aUst7* OswiadDokumPodatkArt25aUst7 = nullptr;
  TObowSporzElemDokumPodatkArt25aUst2d* ObowSporzElemDokumPodatkArt25aUst2d = nullptr;
  TObowSporzElemDokumPodatkArt25aUst2bPkt2* ObowSporzElemDokumPodatkArt25aUst2bPkt2 = nullptr;

 protected:
  // The same three statements are created for both annex kinds, so a change made here reaches
  // PIT/B and PIT/DS together.
  void InitializeChilds() override {
    TZalacznikKogoData::InitializeChilds();
    KOLTAR_MEMBER(OswiadDokumPodatkArt25aUst7, TOswiadDokumPodatkArt25aUst7, this, QString(), true);
    KOLTAR_MEMBER(ObowSporzElemDokumPodatkArt25aUst2d, TObowSporzElemDokumPodatkArt25aUst2d, this, QString(), true);
    KOLTAR_MEMBER(ObowSporzElemDokumPodatkArt25aUst2bPkt2, TObowSporzElemDokumPodatkArt25aUst2bPkt2, this, QString(),
                  true);
  }
};
// The template argument is not used in the base's body. The values 1 and 2 only make two separate
// base types, so PIT/B and PIT/DS are not related through a common TAnnexArt25a class.
class TPITB : public TAnnexArt25a<1> {
 public:
  using TAnnexArt25a<1>::TAnnexArt25a;
};
class TPITDS : public TAnnexArt25a<2> {
 public:
  using TAnnexArt25a<2>::TAnnexArt25a;
};

// A return with the annex lists PIT/O, PIT/D, PIT/B and PIT/DS.
class TZwrot : public TFormularzKogoData {
 public:
  using TFormularzKogoData::TFormularzKogoData;
  TTestAnnexList<TPITO>* PITyO = nullptr;
  TTestAnnexList<TPITD>* PITyD = nullptr;
  TTestAnnexList<TPITB>* PITyB = nullptr;
  TTestAnnexList<TPITDS>* PITyDS = nullptr;

  // The annex is chosen by comparing the class name as text, so renaming a class means changing
  // the literal too. Other names, TPITB and TPITDS among them, give nullptr, and those two lists
  // are reached through their members.
  TFormulDataList* AnnexList(const QString& pAnnexClass) override {
    if (pAnnexClass == QLatin1String("TPITO")) return PITyO;
    if (pAnnexClass == QLatin1String("TPITD")) return PITyD;
    return nullptr;
  }

 protected:
  void InitializeChilds() override {
    TFormularzKogoData::InitializeChilds();
    // Each list is created for the person of the return, so the spouse's return holds lists for
    // the spouse.
    KOLTAR_MEMBER(PITyO, TTestAnnexList<TPITO>, this, KogoDane(), false, QString(), true);
    KOLTAR_MEMBER(PITyD, TTestAnnexList<TPITD>, this, KogoDane(), false, QString(), true);
    KOLTAR_MEMBER(PITyB, TTestAnnexList<TPITB>, this, KogoDane(), false, QString(), true);
    KOLTAR_MEMBER(PITyDS, TTestAnnexList<TPITDS>, this, KogoDane(), false, QString(), true);
  }
};

// The tax-scale return: both persons' sections with residence addresses.
class TPITSkala : public TZwrot {
 public:
  using TZwrot::TZwrot;
  taxyear_test::TPIT36PIT37_SposOpodatkowania* PIT36PIT37_SposOpodatkowania = nullptr;
  TParaSekcji<TCustomDaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania>* DaneIdentyfikacyjneOsobyFizycznej = nullptr;
  TUrzadSkarbowy* UrzadSkarbowy = nullptr;

  // The pair resolves the person, so on a return of kdPod asking for kdMal gives the second
  // section.
  TCustomDaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania* Dane(TKogoDane k) const {
    return DaneIdentyfikacyjneOsobyFizycznej->Sekcja(k);
  }
  TAdresZKrajem* Adres(TKogoDane k) const { return Dane(k)->AdresZamieszkania; }

  // Collects the ten address fields of the person asked for, from country to post office, together
  // with the "same address as the taxpayer" box. The box is taken from that person's own address
  // node, also when k is the taxpayer.
  TAdresZamieszkaniaOsoby AdresZamieszkania(TKogoDane k) override {
    TAdresZKrajem* a = Adres(k);
    TAdresZamieszkaniaOsoby out;
    out.Parts = {a->Kraj,   a->Wojewodztwo, a->Powiat,   a->Gmina,       a->Ulica,
                 a->Miejscowosc, a->NrDomu, a->NrLokalu, a->KodPocztowy, a->Poczta};
    out.AdresZamieszMalzonkTakiSamJakPodatn = a->AdresZamieszMalzonkTakiSamJakPodatn;
    return out;
  }
  // The result is filled by position: the choice node, then individual, joint with a living
  // spouse, joint with a deceased spouse, and single parent. Keep this order when adding or moving
  // an option.
  TSposOpodatkowaniaOptions SposOpodatkowania() override {
    auto* m = PIT36PIT37_SposOpodatkowania;
    return {m, m->OpodatkowIndywidualne, m->OpodatkowWspolnieZMalzonkiemZyjacym,
            m->OpodatkowWspolnieZMalzonkiemZmarlym, m->OpodatkowJakoOsSamotnieWychowDzieci};
  }
  // The spouse's fields may be filled under either joint option, so a deceased spouse counts as
  // well, while individual or single-parent taxation gives false. The boxes are read at each call,
  // so a later change of method takes effect without further steps.
  bool WypelnianiePolMalzonkaDozwolone() override {
    auto* m = PIT36PIT37_SposOpodatkowania;
    return m->OpodatkowWspolnieZMalzonkiemZyjacym->GetValue() || m->OpodatkowWspolnieZMalzonkiemZmarlym->GetValue();
  }

 protected:
  void InitializeChilds() override {
    TZwrot::InitializeChilds();
    KOLTAR_MEMBER(PIT36PIT37_SposOpodatkowania, taxyear_test::TPIT36PIT37_SposOpodatkowania, this, QString(), true);
    KOLTAR_MEMBER(DaneIdentyfikacyjneOsobyFizycznej,
                  TParaSekcji<TCustomDaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania>, this, KogoDane(), true,
                  QString(), true);
    KOLTAR_MEMBER(UrzadSkarbowy, TUrzadSkarbowy, this, QString(), true);
  }
};

// A return of one person with its identification section and address.
class TZwrotZAdresem : public TZwrot {
 public:
  using TZwrot::TZwrot;
  TDaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania* DaneIdentyfikacyjne = nullptr;
  TUrzadSkarbowy* UrzadSkarbowy = nullptr;
  // Valid only once InitializeChilds has created the section, as it goes through that pointer.
  TAdresZKrajem* Adres() const { return DaneIdentyfikacyjne->AdresZamieszkania; }

 protected:
  void InitializeChilds() override {
    TZwrot::InitializeChilds();
    KOLTAR_MEMBER(DaneIdentyfikacyjne, TDaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania, this, KogoDane(), true,
                  QString(), true);
    KOLTAR_MEMBER(UrzadSkarbowy, TUrzadSkarbowy, this, QString(), true);
  }
};

// Each use defines a class that adds nothing but its own type and name. That is enough for
// FormularzClass and for rules that go by class name to tell the returns apart, although their
// contents are the same.
#define PERSONDATA_TEST_FORM(Name)     \
  class Name : public TZwrotZAdresem { \
   public:                             \
    using TZwrotZAdresem::TZwrotZAdresem; \
  };
PERSONDATA_TEST_FORM(TPIT28)
PERSONDATA_TEST_FORM(TPIT38)
PERSONDATA_TEST_FORM(TPIT36L)
PERSONDATA_TEST_FORM(TPIT16A)
PERSONDATA_TEST_FORM(TPIT19A)
PERSONDATA_TEST_FORM(TPITOP)
#undef PERSONDATA_TEST_FORM

class TZAP3_AdresDoKorespondencji : public TAdresZKrajem {
 public:
  using TAdresZKrajem::TAdresZKrajem;
};

// The ZAP-3 under the real form's member names.
class TZAP3 : public TZwrotZAdresem {
 public:
  using TZwrotZAdresem::TZwrotZAdresem;
  TZAP3_AdresDoKorespondencji* AdresDoKorespondencji = nullptr;

 protected:
  // The base must run first, because the two renames act on nodes that it creates. Only the member
  // names change: C++ code still uses DaneIdentyfikacyjne and UrzadSkarbowy, while a lookup by
  // name needs the ZAP-3 names.
  void InitializeChilds() override {
    TZwrotZAdresem::InitializeChilds();
    DaneIdentyfikacyjne->SetMemberName(QStringLiteral("DaneIdentyfikacyjneIAdres"));
    UrzadSkarbowy->SetMemberName(QStringLiteral("NaczelnikAdresowaniaZgloszenia"));
    // The node is created with an explicit name because the C++ member has no ZAP3_ prefix, and
    // KOLTAR_MEMBER is given just the member's identifier.
    AdresDoKorespondencji = TFormNode::CreateNamedObj<TZAP3_AdresDoKorespondencji>(
        QStringLiteral("ZAP3_AdresDoKorespondencji"), this, QString(), true);
  }
};

// The cast is unchecked and relies on F being the same class that is passed to FormularzClass.
// Naming F once for both keeps them in step.
template <class F>
F* Dodaj(TZestawFormularzy* pSet, TKogoDane pKogo) {
  return static_cast<F*>(pSet->AddForm(FormularzClass<F>(), pKogo));
}

inline TDaneIdentyfikacyjnePodatnika* Bufor(TZestawFormularzy* pSet, TKogoDane pKogo) {
  return pSet->Podatnicy->GetPodatnik(pKogo)->DaneIdentyfikacyjne;
}

inline QStringList Komunikaty(const TFormNode* pNode) { return koltar::testing::MessagesOf(pNode); }

}  // namespace persondata_test
