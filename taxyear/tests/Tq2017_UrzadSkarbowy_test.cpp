/*
 * Checks the tax office field of a return: its captions and keys, the low-weight error for a blank
 * office, when it synchronises, and how a loaded value reaches the person's buffer. Each test
 * builds a set, adds a return and attaches a TUrzadSkarbowy to it. Errors and the joint-return
 * flags are read after the set's queue of modified objects has been drained.
 */
#include "taxyear/Tq2017_UrzadSkarbowy.h"

#include "engine/TError.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"
#include "taxyear/tests/Tq2017_TestForms.h"

#include <gtest/gtest.h>

namespace Tq2017_UrzadSkarbowy_test {

using namespace taxyear_test;

namespace {

// Repeats GetNextModifedObject until it returns null; the calls themselves do the work, so the
// body stays empty.
void Przelicz(TFormNode* set) {
  while (set->GetNextModifedObject()) {
  }
}

// The office field of the person's buffer: it answers the office's type key.

}  // namespace

TEST(UrzadSkarbowy, CaptionsCodeAndMissingOffice) {
  auto set = TZestawFormularzy::Create(rroPodatnika);
  set->SetCheckAllErrors(true);
  auto* us = TFormNode::CreateObj<TUrzadSkarbowy>(set->AddForm(FormularzClass<TPIT38>(), kdPod), QString(), true);
  EXPECT_EQ(us->Caption(), QStringLiteral("Nazwa Urz\u0119du Skarbowego"));
  ASSERT_NE(us->KodUS, nullptr);
  EXPECT_EQ(us->KodUS->Caption(), QStringLiteral("Kod urz\u0119du skarbowego"));
  EXPECT_EQ(us->SynchroTypes(), QStringLiteral("{6163B8DE-9B33-4EB4-A01A-8DB7D4F1961A}"));
  EXPECT_EQ(us->GetContextData(), QStringLiteral("{D6E6207C-286C-44E8-9CA1-F43EF77A0F5D}"));
  Przelicz(set.get());
  ASSERT_EQ(us->ErrorCount(), 1);
  EXPECT_EQ(us->ExistingErrors()->GetError(0)->Text(),
            QStringLiteral("Nie podano urz\u0119du, do kt\u00f3rego jest adresowane zeznanie."));
  EXPECT_EQ(us->ExistingErrors()->GetError(0)->Weight(), errLow);
  EXPECT_TRUE(us->Synchronization());

  // Writing x and emptying again leaves the office blank, so the zero count comes from the
  // switched-off messages, not from a filled field.
  set->SetKomunikatyDanychIdentyfikacyjnychAktywne(false);
  us->SetValue(QStringLiteral("x"));
  us->SetEmpty(true);
  Przelicz(set.get());
  EXPECT_EQ(us->ErrorCount(), 0);
}

TEST(UrzadSkarbowy, LeavesTheSynchronisationOnAJointReturnAndOnPIT16A) {
  auto set = TZestawFormularzy::Create(rroMalzonkowRazem);
  auto* skala = static_cast<TPITSkala*>(set->AddForm(FormularzClass<TPITSkala>(), kdPod));
  auto* us36 = TFormNode::CreateObj<TUrzadSkarbowy>(skala, QString(), true);
  auto single = TZestawFormularzy::Create(rroPodatnika);
  auto* us16 =
      TFormNode::CreateObj<TUrzadSkarbowy>(single->AddForm(FormularzClass<TPIT16A>(), kdPod), QString(), true);
  Przelicz(single.get());
  // The joint choice turns synchronisation off and the individual one turns it back on, while
  // PIT-16A stays out even in a set for one taxpayer.
  skala->PIT36PIT37_SposOpodatkowania->OpodatkowWspolnieZMalzonkiemZyjacym->SetValue(true);
  Przelicz(set.get());
  EXPECT_FALSE(us36->Synchronization());
  EXPECT_FALSE(us16->Synchronization());
  skala->PIT36PIT37_SposOpodatkowania->OpodatkowIndywidualne->SetValue(true);
  Przelicz(set.get());
  EXPECT_TRUE(us36->Synchronization());
}

TEST(UrzadSkarbowy, LoadedOfficeGoesIntoThePersonsBuffer) {
  auto set = TZestawFormularzy::Create(rroPodatnika);
  TPFTekst* bufor = set->Podatnicy->GetPodatnik(kdPod)->UrzadSkarbowy;
  auto* us = TFormNode::CreateObj<TUrzadSkarbowy>(set->AddForm(FormularzClass<TPIT38>(), kdPod), QString(), true);
  us->SetValue(QStringLiteral("US A"));
  EXPECT_TRUE(bufor->Value().isEmpty());
  // With loading off, US A left the buffer empty. With it on, US B is copied, and the empty value
  // after it does not wipe the buffer.
  set->GlobalSettings()->SetLoadingData(true);
  us->SetValue(QStringLiteral("US B"));
  us->SetValue(QString());
  set->GlobalSettings()->SetLoadingData(false);
  EXPECT_EQ(bufor->Value(), QStringLiteral("US B"));
}

}  // namespace Tq2017_UrzadSkarbowy_test
