#pragma once

// What the tests of the tax-scale return share: the tax-year test kit's
// amounts in złoty and boxes read as optional amounts, the messages of a
// node, both passes run over a set of forms and its forms, and a set with one
// return whose kind and taxation method are chosen through the form's member
// paths, as the user chooses them. The stand-in annexes are in PIT36TestForms.h.

#include "engine/TEnumItem.h"
#include "engine/TError.h"
#include "engine/TErrors.h"
#include "engine/TPFKwotowe.h"
#include "forms/pit36/TPITSkala.h"
#include "forms/pit36/tests/PIT36TestForms.h"
#include "taxyear/Tq2017_FormularzKogoData.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"
#include "testing/NodeTesting.h"
#include "testing/taxyear/TaxyearTesting.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>

namespace pit36_test {

using koltar::testing::Wartosc;
using koltar::testing::Zl;

// The texts of the node's messages of a weight (every weight for errUndef).
inline QStringList Komunikaty(const TFormNode* node, TErrorWeight waga = errUndef) {
  return koltar::testing::MessagesOf(node, waga);
}

// Runs both passes until nothing is left to compute, over every marked node
// of the set and of its forms, as the user interface does; a pass that never
// settles fails the test.
inline void Przelicz(TFormNode* pSet) { koltar::testing::Drain(pSet); }

// A set of forms of the settlement kind with one tax-scale return of the
// person; the given annex classes are registered before the return is added.
class PIT36Fixture {
 public:
  explicit PIT36Fixture(TEnumRodzajRozliczenia rodzaj = rroPodatnika, TKogoDane wlasciciel = kdPod,
                        std::initializer_list<TFormularzClass> zalaczniki = {}) {
    set = TZestawFormularzy::Create(rodzaj);
    for (const TFormularzClass& z : zalaczniki) set->RegisterFormularzClass(z);
    skala = static_cast<TPITSkala*>(set->AddForm(FormularzClass<TPITSkala>(), wlasciciel));
  }

  // Runs both passes over every marked node of the set and of its forms.
  void Przelicz() { pit36_test::Przelicz(set.get()); }

  // The kind of the return and its taxation method, as the user chooses them.
  void UstawRodzaj(bool pit37) {
    Zaznacz(pit37 ? "PITSkala_CzymJestem.JestemPIT37" : "PITSkala_CzymJestem.JestemPIT36");
  }
  void UstawMetode(const char* opcja) { Zaznacz(QByteArray("PIT36PIT37_SposOpodatkowania.") + opcja); }

  // The form answers the member.
  bool Ma(const char* sciezka) const { return skala->FindMember(QLatin1String(sciezka)) != nullptr; }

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

}  // namespace pit36_test
