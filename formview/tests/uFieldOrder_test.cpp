// The field order of a shown document: its "FO" parts loaded, cached by
// the digest of the part list, reloaded when the list changes.

#include "document/ItemValueText.h"
#include "formview/tests/FormViewTesting.h"
#include "formview/uWidokStronFormularzy.h"
#include "platform/ProgramResources.h"

#include <gtest/gtest.h>

namespace uFieldOrder_test {

using namespace formview_test;

// Serves every "FO" part as two lines naming the part, except the parts
// listed as missing; counts the loads.
class TFieldOrderServices : public TFixtureServices {
 public:
  std::map<QString, QString> Texts;
  std::vector<QString> Missing;
  std::vector<QString> Loads;
  QString FieldOrderText(const QString& name) override {
    Loads.push_back(name);
    if (std::find(Missing.begin(), Missing.end(), name) != Missing.end()) throw EResourceNotFound(name);
    auto it = Texts.find(name);
    if (it != Texts.end()) return it->second;
    return QStringLiteral("{%1.A.Kwota}\r\n { %1.b.Tekst } \r\n").arg(name);
  }
  bool FieldOrderExists(const QString& name) override {
    return std::find(Missing.begin(), Missing.end(), name) == Missing.end();
  }
};

class FieldOrderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetFormViewServices(services);
    r = Pit37Settlement(rrMalzonkowRazem);
    pit37 = r->PIT37Collection()->GetFormul(0);
    formularz.SetPITFormul(pit37);
  }
  void TearDown() override { SetFormViewServices(nullptr); }
  QStringList Parts() {
    QStringList parts;
    pit37->FieldsOrder(parts);
    return parts;
  }
  static QString ResourceOf(QString part) { return QStringLiteral("FO") + part.remove(QLatin1Char('-')); }

  std::shared_ptr<TFieldOrderServices> services = std::make_shared<TFieldOrderServices>();
  std::unique_ptr<TRozliczenie> r;
  TPITFormul* pit37 = nullptr;
  formview::TFormularz formularz;
};

TEST_F(FieldOrderTest, PartsLoadInListOrderAndAnUnchangedListLoadsOnce) {
  const QStringList parts = Parts();
  ASSERT_GE(parts.size(), 3);
  formularz.LoadFieldOrder();
  ASSERT_EQ(services->Loads.size(), static_cast<std::size_t>(parts.size()));
  // "-" removed after "FO", lower-case hexadecimal digits kept for the
  // look-up, which ignores case.
  EXPECT_EQ(services->Loads[0], ResourceOf(parts[0]));
  EXPECT_FALSE(services->Loads[0].contains(QLatin1Char('-')));
  const QStringList& order = formularz.FieldsOrderArray();
  ASSERT_EQ(order.size(), 2 * parts.size());
  EXPECT_EQ(order[0], ResourceOf(parts[0]).toUpper() + QStringLiteral(".A.KWOTA"));
  EXPECT_EQ(order[1], ResourceOf(parts[0]).toUpper() + QStringLiteral(".B.TEKST"));
  EXPECT_EQ(order.back(), ResourceOf(parts.back()).toUpper() + QStringLiteral(".B.TEKST"));
  const quint64 stamp = formularz.GuidArrayLastModifiedTime();
  EXPECT_NE(stamp, 0u);

  formularz.LoadFieldOrder();
  EXPECT_EQ(services->Loads.size(), static_cast<std::size_t>(parts.size()));
  EXPECT_EQ(formularz.GuidArrayLastModifiedTime(), stamp);
}

TEST_F(FieldOrderTest, AChangedPartListReloadsWithANewStamp) {
  formularz.LoadFieldOrder();
  const quint64 stamp = formularz.GuidArrayLastModifiedTime();
  const QStringList before = Parts();
  // The spouse's PIT/D tick adds a part.
  TIntf<IDataTransferItem> pitd;
  IDataTransferForm* form = pit37->DataTransferForm().get();
  for (int i = 0; i < form->ItemCount() && !pitd; ++i)
    if (form->GetItem(i)->GetAnalytic().endsWith(QLatin1String("ZalacznikPITDDolacza.Malzonek.Logiczny"), Qt::CaseInsensitive))
      pitd = form->GetItem(i);
  ASSERT_TRUE(pitd);
  ASSERT_TRUE(SetItemValueText(pitd.get(), QStringLiteral("-1"), PolishFormatSettings()));
  const QStringList after = Parts();
  ASSERT_NE(before, after);
  services->Loads.clear();
  formularz.LoadFieldOrder();
  EXPECT_EQ(services->Loads.size(), static_cast<std::size_t>(after.size()));
  EXPECT_NE(formularz.GuidArrayLastModifiedTime(), stamp);
  EXPECT_EQ(formularz.FieldsOrderArray().size(), 2 * after.size());
}

TEST_F(FieldOrderTest, ALineLosesItsBracesAndGetsUpperCase) {
  const QStringList parts = Parts();
  services->Texts[ResourceOf(parts[0])] = QStringLiteral("{PIT40A11A.RokPodatkowy.Rok}\r\n\r\n");
  formularz.LoadFieldOrder();
  ASSERT_GE(formularz.FieldsOrderArray().size(), 2);
  EXPECT_EQ(formularz.FieldsOrderArray()[0], QStringLiteral("PIT40A11A.ROKPODATKOWY.ROK"));
  EXPECT_EQ(formularz.FieldsOrderArray()[1], QString()) << "an empty line stays an entry";
}

TEST_F(FieldOrderTest, AMissingPartIsReportedOnceAndTriedAgainUntilItLoads) {
  const QStringList parts = Parts();
  const QString missing = ResourceOf(parts[1]);
  services->Missing = {missing};
  try {
    formularz.LoadFieldOrder();
    FAIL() << "a missing part must be reported";
  } catch (const EResourceNotFound& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Nie odnaleziono zasobów: ") + missing);
  }
  // What loaded stays: every part but the missing one.
  EXPECT_EQ(formularz.FieldsOrderArray().size(), 2 * (parts.size() - 1));
  // The next call looks again, without a second report; while the part is
  // still missing nothing is loaded anew.
  services->Loads.clear();
  EXPECT_NO_THROW(formularz.LoadFieldOrder());
  EXPECT_TRUE(services->Loads.empty());
  EXPECT_EQ(formularz.FieldsOrderArray().size(), 2 * (parts.size() - 1));
  // Once the part is there, the order is complete and kept.
  services->Missing.clear();
  services->Loads.clear();
  formularz.LoadFieldOrder();
  EXPECT_EQ(services->Loads.size(), static_cast<std::size_t>(parts.size()));
  EXPECT_EQ(formularz.FieldsOrderArray().size(), 2 * parts.size());
  services->Loads.clear();
  formularz.LoadFieldOrder();
  EXPECT_TRUE(services->Loads.empty());
}

}  // namespace uFieldOrder_test
