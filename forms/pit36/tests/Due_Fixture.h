#pragma once

// A set of forms with one tax-scale return for the tests of the deductions
// from tax, the tax liability and the amounts payable: the scale tax and the
// income boxes are typed and locked against the calculation, the kind and
// the taxation method are chosen through the form's member paths, and a
// small PIT/O stand-in carries the deductions from tax.

#include "engine/TABSLiczba.h"
#include "engine/TEnumItem.h"
#include "engine/TError.h"
#include "engine/TErrors.h"
#include "engine/TFormulDataList.h"
#include "engine/TFormulKogoData.h"
#include "engine/TKwota2Nieujemna.h"
#include "engine/TPFKwotowe.h"
#include "platform/TextFormat.h"
#include "forms/pit36/TObliczeniePodatku.h"
#include "forms/pit36/TPIT36PIT37_RazemDochodyMalzonkow.h"
#include "forms/pit36/TPIT36_DochodMaloletnichDzieciMalzonkow.h"
#include "forms/pit36/TPIT36_KwDoZaplaty.h"
#include "forms/pit36/TPIT36_KwotaDoZaplatyMalzonkow.h"
#include "forms/pit36/TPIT36_ObliczenieZobowiazaniaPodatkowego.h"
#include "forms/pit36/TPIT36_OdliczeniaOdPodatku.h"
#include "forms/pit36/TPIT36_OdliczeniaOdPodatkuMalzonkow.h"
#include "forms/pit36/TPITSkala.h"
#include "forms/pit36/TParaMalzonkow.h"
#include "taxyear/Tq2017_FormularzKogoData.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace due_test {

// PIT/O with what the return reads of it: the annex number and each
// person's total of deductions from tax.
class TPITO_OdliczeniaOdPodatkuOsoby : public TFormulKogoData {
 public:
  using TFormulKogoData::TFormulKogoData;
  TKwota2Nieujemna* PITO_RazemOdliczeniaOdPodatku = nullptr;

 protected:
  void InitializeChilds() override {
    TFormulKogoData::InitializeChilds();
    KOLTAR_MEMBER(PITO_RazemOdliczeniaOdPodatku, TKwota2Nieujemna, this, QString(), true);
  }
};
class TOdliczeniaOdPodatkuMalzonkow : public TParaMalzonkow<TPITO_OdliczeniaOdPodatkuOsoby> {
 public:
  using TParaMalzonkow::TParaMalzonkow;
  TPITO_OdliczeniaOdPodatkuOsoby* GetOdliczeniaOdPodatku(int k) const { return Kolumna(k); }
};
class TPITO : public TZalacznikKogoData {
 public:
  using TZalacznikKogoData::TZalacznikKogoData;
  TABSLiczba* PITO_NrZalacznika = nullptr;
  TOdliczeniaOdPodatkuMalzonkow* PITO_OdliczeniaOdPodatkuMalzonkow = nullptr;

 protected:
  void InitializeChilds() override {
    TZalacznikKogoData::InitializeChilds();
    KOLTAR_MEMBER(PITO_NrZalacznika, TABSLiczba, this, QString(), true);
    KOLTAR_MEMBER(PITO_OdliczeniaOdPodatkuMalzonkow, TOdliczeniaOdPodatkuMalzonkow, this, KogoDane(), true,
                  QString(), true);
  }
};

// An amount in złoty and grosze.
inline Currency Zl(std::int64_t zl, std::int64_t gr = 0) { return Currency::FromUnits(zl, gr * 100); }

// The amount in the messages' money format ("1 234,56 zł").
inline QString Kwota(Currency v) { return Format(QStringLiteral("%m"), {v}); }

// The box as an optional amount.
inline std::optional<Currency> Wartosc(TPFKwotowe* pole) {
  if (pole->Empty()) return std::nullopt;
  return pole->Value();
}

// The texts of the node's messages of a weight (every weight for errUndef).
inline QStringList Komunikaty(const TFormNode* node, TErrorWeight waga = errUndef) {
  QStringList texts;
  if (const TErrors* e = node->ExistingErrors()) {
    for (int i = 0; i < e->Count(); ++i) {
      if (waga == errUndef || e->GetError(i)->Weight() == waga) texts << e->GetError(i)->Text();
    }
  }
  return texts;
}

class DueFixture {
 public:
  explicit DueFixture(TEnumRodzajRozliczenia rodzaj = rroPodatnika, TKogoDane wlasciciel = kdPod) {
    set = TZestawFormularzy::Create(rodzaj);
    set->RegisterFormularzClass(ZalacznikClass<TPITO>());
    skala = static_cast<TPITSkala*>(set->AddForm(FormularzClass<TPITSkala>(), wlasciciel));
    Przelicz();
  }

  // Runs both passes over every marked node.
  void Przelicz() {
    while (set->GetNextModifedObject()) {
    }
  }

  void UstawRodzaj(bool pit37) {
    Zaznacz(pit37 ? "PITSkala_CzymJestem.JestemPIT37" : "PITSkala_CzymJestem.JestemPIT36");
  }
  void UstawMetode(const char* opcja) { Zaznacz(QByteArray("PIT36PIT37_SposOpodatkowania.") + opcja); }
  void Wspolnie() { UstawMetode("OpodatkowWspolnieZMalzonkiemZyjacym"); }
  void Indywidualnie() { UstawMetode("OpodatkowIndywidualne"); }

  // A box of another section held at a value: typed and locked by the user,
  // so that its own calculation leaves it alone (empty for std::nullopt).
  static void Trzymaj(TPFKwotowe* pole, std::optional<Currency> v) {
    pole->SetCalcLockByUser(true);
    if (v) {
      pole->SetValue(*v);
    } else {
      pole->SetEmpty(true);
    }
  }
  void Podatek(std::optional<Currency> t) {
    Trzymaj(skala->ObliczeniePodatku->PIT36PIT37_Podatek, t);
    Przelicz();
  }
  void Zaliczki(int k, std::optional<Currency> razem, std::optional<Currency> maloletnich = std::nullopt) {
    Trzymaj(skala->RazemDochodyMalzonkow->GetDochody(k)->PIT36PIT37_RazemZal, razem);
    Trzymaj(skala->DochodMaloletnichDzieciMalzonkow->GetDochody(k)->PIT36_ZalMaloletnichDzieci, maloletnich);
    Przelicz();
  }
  // An amount the user types and locks, so that it stays over a computed
  // value (empty for std::nullopt).
  void Wpisz(TPFKwotowe* pole, std::optional<Currency> v) {
    Trzymaj(pole, v);
    Przelicz();
  }

  // A PIT/O of the return with its number and the totals of both columns.
  TPITO* DodajPITO(int numer, std::optional<Currency> razem1, std::optional<Currency> razem2 = std::nullopt) {
    auto* lista = skala->AnnexList(QStringLiteral("TPITO"));
    EXPECT_NE(lista, nullptr);
    auto* pito = dynamic_cast<TPITO*>(lista->AddItem());
    EXPECT_NE(pito, nullptr);
    if (!pito) return nullptr;
    pito->PITO_NrZalacznika->SetCalcLockByUser(true);
    pito->PITO_NrZalacznika->SetValue(numer);
    Trzymaj(pito->PITO_OdliczeniaOdPodatkuMalzonkow->GetOdliczeniaOdPodatku(1)->PITO_RazemOdliczeniaOdPodatku, razem1);
    Trzymaj(pito->PITO_OdliczeniaOdPodatkuMalzonkow->GetOdliczeniaOdPodatku(2)->PITO_RazemOdliczeniaOdPodatku, razem2);
    Przelicz();
    return pito;
  }

  // --- the boxes of these sections --------------------------------------------
  TPIT36_OdliczeniaOdPodatkuOsoby* Odl(int k) const { return skala->OdliczeniaOdPodatkuMalzonkow->GetOdliczeniaOdPodatku(k); }
  TPIT36PIT37_SkladkaZdrowotna* H(int k) const { return Odl(k)->PIT36PIT37_SkladkaZdrowotna; }
  TPIT36PIT37_ppSkladkaZdrowotna* Ha(int k) const { return H(k)->PIT36PIT37_ppSkladkaZdrowotna; }
  TPIT36PIT37_OdliczeniaOdPodatku* D(int k) const { return Odl(k)->PIT36PIT37_OdliczeniaOdPodatku; }
  TPIT36_OdliczeniaOdPodatku* Sekcja() const { return skala->OdliczeniaOdPodatku; }
  TPIT36_ObliczenieZobowiazaniaPodatkowego* Zob() const { return skala->ObliczenieZobowiazaniaPodatkowego; }
  TPIT36_KwDoZaplaty* Kw() const { return skala->KwDoZaplaty; }
  TPIT36_KwotaDoZaplatyOsoby* KwOs(int k) const { return skala->KwotaDoZaplatyMalzonkow->GetKwotaDoZaplaty(k); }
  TPFKwotowe* T() const { return skala->ObliczeniePodatku->PIT36PIT37_Podatek; }

  std::unique_ptr<TZestawFormularzy> set;
  TPITSkala* skala = nullptr;

 private:
  void Zaznacz(const QByteArray& sciezka) {
    auto* opcja = dynamic_cast<TEnumItem*>(skala->FindMember(QString::fromLatin1(sciezka)));
    ASSERT_NE(opcja, nullptr) << sciezka.constData();
    opcja->SetValue(true);
    Przelicz();
  }
};

}  // namespace due_test
