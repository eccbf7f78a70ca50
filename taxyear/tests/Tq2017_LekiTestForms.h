#pragma once

// A PIT/O stand-in with the monthly medicines boxes under the annex's member
// names, and the returns that hold its list (the tax-year library cannot
// link the forms; the transfer tests hold these paths to the real classes).

#include "engine/TFormulKogoData.h"
#include "engine/TKwota2Nieujemna.h"
#include "engine/TPFLogiczne.h"
#include "taxyear/Tq2017_LekiMiesiaca.h"
#include "taxyear/Tq2017_Limity.h"
#include "taxyear/tests/Tq2017_TestForms.h"

#include <array>

namespace leki_test {

// A month's deductible box of the stand-in PIT/O: runs the rule in both
// passes, as the annex's own box does.
class TLekiDoOdliczenia : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  int Miesiac = 0;
  TKwota2Nieujemna* Wydatek = nullptr;
  TPFLogiczne* NieObliczajAutomatem = nullptr;

 protected:
  void Regula() {
    ObliczLekiMiesiacaDoOdliczenia(Wydatek, this, NieObliczajAutomatem,
                                   LimitPodatkowyAsCurrency(lpLimitMiesiecznyWydatekNaLeki, RokPodatkowy),
                                   TFormulKogoData::KogoDaneFromContext(this), GetContextClass<TZestawFormularzy>(),
                                   CheckAllErrors(), Miesiac, GetContextMainForm());
  }
  void DoCalculate() override {
    TKwota2Nieujemna::DoCalculate();
    Regula();
  }
  void DoCheck() override {
    TKwota2Nieujemna::DoCheck();
    Regula();
  }
};

// The rehabilitation entry with the month boxes and the switch, by the
// annex's member names.
class TPITO_pp1Rehabilitacyjne : public TFormNode {
 public:
  using TFormNode::TFormNode;
  std::array<TKwota2Nieujemna*, 12> Leki{};
  std::array<TLekiDoOdliczenia*, 12> LekiDoOdliczenia{};
  TPFLogiczne* PITO_ppRehabNieObliczajAutomatem = nullptr;

 protected:
  void InitializeChilds() override {
    auto nazwa = [](int m, const char* koniec) -> QString {
      return QStringLiteral("PITO_ppLeki%1").arg(m, 2, 10, QLatin1Char('0')) + QLatin1String(koniec);
    };
    for (int m = 1; m <= 12; ++m) Leki[m - 1] = CreateNamedObj<TKwota2Nieujemna>(nazwa(m, ""), this, QString(), true);
    for (int m = 1; m <= 12; ++m) {
      LekiDoOdliczenia[m - 1] = CreateNamedObj<TLekiDoOdliczenia>(nazwa(m, "DoOdliczenia"), this, QString(), true);
    }
    KOLTAR_MEMBER(PITO_ppRehabNieObliczajAutomatem, TPFLogiczne, this, QString(), true);
    for (int m = 0; m < 12; ++m) {
      LekiDoOdliczenia[m]->Miesiac = m + 1;
      LekiDoOdliczenia[m]->Wydatek = Leki[m];
      LekiDoOdliczenia[m]->NieObliczajAutomatem = PITO_ppRehabNieObliczajAutomatem;
    }
  }
};

class TPITO_Rehabilitacyjne : public TFormNode {
 public:
  using TFormNode::TFormNode;
  TPITO_pp1Rehabilitacyjne* PITO_pp1Rehabilitacyjne = nullptr;

 protected:
  void InitializeChilds() override {
    KOLTAR_MEMBER(PITO_pp1Rehabilitacyjne, TPITO_pp1Rehabilitacyjne, this, QString(), true);
  }
};

// One person's deductions from income.
class TOdliczeniaOdDochodu : public TFormulKogoData {
 public:
  using TFormulKogoData::TFormulKogoData;
  TPITO_Rehabilitacyjne* PITO_Rehabilitacyjne = nullptr;

 protected:
  void InitializeChilds() override {
    KOLTAR_MEMBER(PITO_Rehabilitacyjne, TPITO_Rehabilitacyjne, this, QString(), true);
  }
};

// The pair of persons: the annex owner's column first, the other person's
// second.
class TOdliczeniaOdDochoduMalzonkow : public TFormulKogoData {
 public:
  using TFormulKogoData::TFormulKogoData;
  TOdliczeniaOdDochodu* Kolumna[2] = {};

 protected:
  void InitializeChilds() override {
    Kolumna[0] = CreateObj<TOdliczeniaOdDochodu>(this, KogoDane(), true, QStringLiteral("Dane podatnika"), true);
    Kolumna[1] =
        CreateObj<TOdliczeniaOdDochodu>(this, Malzonek(), false, QStringLiteral("Dane ma\u0142\u017conka"), true);
  }
};

class TPITO : public TZalacznikKogoData {
 public:
  using TZalacznikKogoData::TZalacznikKogoData;
  TOdliczeniaOdDochoduMalzonkow* PITO_OdliczeniaOdDochoduMalzonkow = nullptr;

  // The month boxes of the person's column.
  TPITO_pp1Rehabilitacyjne* Rehab(TKogoDane k) const {
    TOdliczeniaOdDochodu* c = PITO_OdliczeniaOdDochoduMalzonkow->Kolumna[0];
    if (c->KogoDane() != k) c = PITO_OdliczeniaOdDochoduMalzonkow->Kolumna[1];
    return c->PITO_Rehabilitacyjne->PITO_pp1Rehabilitacyjne;
  }

 protected:
  void InitializeChilds() override {
    TZalacznikKogoData::InitializeChilds();
    KOLTAR_MEMBER(PITO_OdliczeniaOdDochoduMalzonkow, TOdliczeniaOdDochoduMalzonkow, this, KogoDane(), true, QString(),
                  true);
  }
};

// The returns with their PIT/O lists of the stand-in annex.
template <class Base>
class TZPITO : public Base {
 public:
  using Base::Base;
  taxyear_test::TTestAnnexList<TPITO>* Lista = nullptr;
  TFormulDataList* AnnexList(const QString& pAnnexClass) override {
    return pAnnexClass == QLatin1String("TPITO") ? Lista : Base::AnnexList(pAnnexClass);
  }

 protected:
  void InitializeChilds() override {
    Base::InitializeChilds();
    Lista = TFormNode::CreateObj<taxyear_test::TTestAnnexList<TPITO>>(this, this->KogoDane(), false, QString(), true);
  }
};
class TPITSkala : public TZPITO<taxyear_test::TPITSkala> {
 public:
  using TZPITO::TZPITO;
};
class TPIT28 : public TZPITO<taxyear_test::TPIT28> {
 public:
  using TZPITO::TZPITO;
};
// A return the walk does not read.
class TPIT36L : public TZPITO<taxyear_test::TPIT36L> {
 public:
  using TZPITO::TZPITO;
};

}  // namespace leki_test
