/*
 * Checks a PIT-OP statement from its creation to its messages: children and captions, starting
 * values, the tax office check and the signature reminders. The fixture prepares a form set with a
 * fixed clock and a default organisation, adds the form for kdPod and calculates it once. A test
 * that changes a field or a switch of the set calls Run() before it reads messages, because these
 * are left on the nodes by the last calculation.
 */
#include "taxyear/Tq2017_PITOP.h"

#include "engine/TError.h"
#include "taxyear/TPITGlobalSettings.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"
#include "taxyear/tests/Tq2017_TestForms.h"

#include <gtest/gtest.h>

#include <QDate>

namespace Tq2017_PITOP_test {

namespace {

using taxyear_test::Messages;

class PITOPTest : public ::testing::Test {
 protected:
  // The defaults are put into the set before AddForm, so the first calculation of the form already
  // finds them. Pinning the clock to 15 February 2018 keeps the results independent of the day the
  // tests run.
  void SetUp() override {
    set = taxyear_test::CheckedSet();
    PITGlobalSettings(set.get())->SetClock([] { return QDate(2018, 2, 15); });
    set->OPP_DefaultKRS->SetValue(QStringLiteral("0000099999"));
    set->OPP_DefaultName->SetValue(QStringLiteral("STOWARZYSZENIE DOMYSLNE KRAKOW"));
    op = static_cast<TPITOP*>(set->AddForm(FormularzClass<TPITOP>(), kdPod));
    ASSERT_NE(op, nullptr);
    Run();
  }
  // The whole branch is invalidated before the drain so that fields are checked again even when
  // their own value is unchanged, as after flipping a switch on the set.
  void Run() {
    op->InvalidateBranch();
    taxyear_test::Drain(set.get());
  }

  std::unique_ptr<TZestawFormularzy> set;
  TPITOP* op = nullptr;
};

}  // namespace

TEST_F(PITOPTest, ChildrenInOrder) {
  const QStringList names{
      QStringLiteral("DaneIdentOsFiz"),        QStringLiteral("NrDokumentu"),
      QStringLiteral("RokPodatkowy"),          QStringLiteral("UrzadSkarbowy"),
      QStringLiteral("DaneOPP"),               QStringLiteral("CelSzczegolowyOPP"),
      QStringLiteral("PrzekazanieOPPDanych"),  QStringLiteral("PITOP_InneInformacje"),
      QStringLiteral("PITOP_PodpisPodatnika"), QStringLiteral("PITOP_PodpisReprezent")};
  // A wrong count must stop the test here, since the loop uses the same index for the children and
  // for names.
  ASSERT_EQ(op->ChildCount(), names.size());
  for (int i = 0; i < op->ChildCount(); ++i) EXPECT_EQ(op->GetChilds(i)->MemberName(), names[i]);
  EXPECT_EQ(op->UrzadSkarbowy->Caption(), QString::fromUtf8("Urząd skarbowy, do którego adresowane jest oświadczenie"));
  EXPECT_EQ(op->RokPodatkowy->Caption(), QStringLiteral("Rok"));
  EXPECT_EQ(op->NrDokumentu->Caption(), QStringLiteral("Nr dokumentu"));
  ASSERT_NE(op->UrzadSkarbowy->KodUS, nullptr);
  EXPECT_EQ(op->ClassName(), QStringLiteral("TPITOP"));
}

TEST_F(PITOPTest, NewStatementHasTheYearAndTheDefaultOrganisation) {
  EXPECT_EQ(op->RokPodatkowy->Value(), 2017);
  EXPECT_TRUE(op->UrzadSkarbowy->Empty());
  EXPECT_EQ(op->DaneOPP->KRSOPP->Value(), QStringLiteral("0000099999"));
  EXPECT_EQ(op->DaneOPP->KRSOPP->NazwaOPP->Value(), QStringLiteral("STOWARZYSZENIE DOMYSLNE KRAKOW"));
  // The purpose directly under the form has no rule: the default stays.
  op->CelSzczegolowyOPP->SetValue(QStringLiteral("cel"));
  Run();
  EXPECT_EQ(op->DaneOPP->KRSOPP->Value(), QStringLiteral("0000099999"));
  EXPECT_TRUE(Messages(op->CelSzczegolowyOPP).isEmpty());
}

TEST_F(PITOPTest, OfficeCheckOfItsOwn) {
  std::vector<TErrorWeight> w;
  EXPECT_EQ(Messages(op->UrzadSkarbowy, &w), QStringList{QString::fromUtf8("Nie podano urzędu skarbowego.")});
  EXPECT_EQ(w, std::vector<TErrorWeight>{errLow});
  set->SetKomunikatyDanychIdentyfikacyjnychAktywne(false);
  Run();
  EXPECT_TRUE(Messages(op->UrzadSkarbowy).isEmpty());
  // The office is filled in while the messages are still off. When they come back on, the empty
  // result is therefore due to the value and not to the switch.
  op->UrzadSkarbowy->SetValue(QStringLiteral("US Kraków"));
  set->SetKomunikatyDanychIdentyfikacyjnychAktywne(true);
  Run();
  EXPECT_TRUE(Messages(op->UrzadSkarbowy).isEmpty());
}

TEST_F(PITOPTest, FilledSignaturesAreReported) {
  EXPECT_TRUE(Messages(op->PITOP_PodpisPodatnika).isEmpty());
  EXPECT_TRUE(Messages(op->PITOP_PodpisReprezent).isEmpty());
  op->PITOP_PodpisPodatnika->SetValue(QStringLiteral("Jan Kowalski"));
  op->PITOP_PodpisReprezent->SetValue(QStringLiteral("x"));
  Run();
  std::vector<TErrorWeight> w;
  EXPECT_EQ(Messages(op->PITOP_PodpisPodatnika, &w),
            QStringList{QString::fromUtf8("Na formularzu papierowym podatnik powinien złożyć własnoręczny podpis.")});
  // The same vector goes into both calls and is not cleared between them, so the weights add up to
  // one errMid per signature.
  EXPECT_EQ(Messages(op->PITOP_PodpisReprezent, &w),
            QStringList{QString::fromUtf8(
                "Na formularzu papierowym osoba reprezentująca podatnika powinna złożyć własnoręczny podpis.")});
  EXPECT_EQ(w, (std::vector<TErrorWeight>{errMid, errMid}));
}

}  // namespace Tq2017_PITOP_test
