// The main window's pre-filled return import offscreen: a stand-in for the
// pre-filled return window hands over the conversion's fixtures (the
// program's own renditions in the Ministry's element names).

#include "document/URozliczenie.h"
#include "document/forms/UPITFormuls.h"
#include "formview/tree/uFormulTree.h"
#include "shell/tests/MessageBoxScriptGuard.h"
#include "shell/uDictionaryModules.h"
#include "shell/uMainForm.h"
#include "shell/uPFRConversion.h"
#include "shell/uProgram.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace uMainFormPFR_test {

QString PfrFixture(const QString& pName) {
  QFile f(QStringLiteral(KOLTAR_PFR_FIXTURES "/") + pName);
  if (!f.open(QIODevice::ReadOnly)) {
    ADD_FAILURE() << "no fixture " << pName.toStdString();
    return QString();
  }
  return QString::fromUtf8(f.readAll());
}

// The window over a core with the program's modules (its country and office
// lists), the program's conversion and a pre-filled return window that
// answers with the text.
class PfrWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const QString folder = koltar::testing::MakeTempDir(QStringLiteral("pfr_window"));
    const auto store = std::make_shared<TRegistryStore>(
        TRegistryStore::TLocation{QDir(folder).filePath(QStringLiteral("reg.ini"))});
    TCoreModuleFactory f = ProgramModuleFactory();
    f.Settings = [store] { return std::make_unique<TSettingsModule>(store); };
    TCoreOptions o;
    o.LockFile = QDir(folder).filePath(QStringLiteral("start.lock"));
    core = std::make_unique<TCore>(f, o);
    w = new TMainForm;
    w->resize(1200, 800);
    w->show();
    InstallPFRConversion(*w);
    w->PFRServices.OpenFormAndReadXML = [this](QString& xml) {
      ++asked;
      xml = answer;
      return true;
    };
  }

  void TearDown() override {
    w->ClearFormulTabs();
    w->FormulTree()->Clear();
    w->SetRozliczenie(nullptr);
    w->UpdateFormulTree();
    delete w;
    core.reset();
  }

  std::unique_ptr<TCore> core;
  TMainForm* w = nullptr;
  QString answer;
  int asked = 0;
};

TEST_F(PfrWindowTest, TheJointReturnOpensAsAJointSettlementWithItsForms) {
  // The return names an official office (the fixture's own code is made up).
  answer = PfrFixture(QStringLiteral("pit37_joint.xml"))
               .replace(QStringLiteral("<KodUrzedu>9901</KodUrzedu>"), QStringLiteral("<KodUrzedu>0202</KodUrzedu>"));
  const std::shared_ptr<void> boxes = ScriptMessageBoxes();
  w->LoadFromPFR();
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(ScriptedTexts(boxes).isEmpty()) << ScriptedTexts(boxes).join(QLatin1Char('|')).toStdString();
  ASSERT_TRUE(w->RozliczenieVisible());
  TRozliczenie* r = w->Rozliczenie();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->RodzajRozliczenia(), rrMalzonkowRazem);
  EXPECT_EQ(w->RodzajRozliczeniaLabel(), QStringLiteral("Rozliczenie małżonków razem"));
  ASSERT_EQ(r->PIT37Collection()->Count(), 1);
  // The return, its two PIT/O, the PIT/D and the PIT-2K, each a document.
  EXPECT_EQ(r->ALLPITFormulList().size(), 5u);
  TIntf<IDataTransferItem> dochod = r->PIT37Collection()->GetFormul(0)->DataTransferForm()->FindItem(std::uint16_t(37));
  ASSERT_TRUE(dochod);
  EXPECT_EQ(dochod->GetAsCurr(), Currency::FromUnits(45000));
  // The office and the countries by their codes, from the core's lists.
  TDictionaryModule* lists = CoreDictionaryModule();
  ASSERT_NE(lists, nullptr);
  QString office, poland;
  for (const TUrzadSkarbowyRecord& u : lists->UrzedySkarbowe())
    if (u.KodUS == QLatin1String("0202")) office = u.Adres;
  for (const TKrajRecord& k : lists->Kraje())
    if (k.KodKraju == QLatin1String("PL")) poland = k.NazwaKraju;
  // The program knows no office's address: the office shows by its official name.
  EXPECT_EQ(office, QStringLiteral("URZĄD SKARBOWY W BOLESŁAWCU"));
  ASSERT_FALSE(poland.isEmpty());
  IDataTransferForm* pit = r->PIT37Collection()->GetFormul(0)->DataTransferForm().get();
  EXPECT_EQ(pit->FindItemByAnalytic(QStringLiteral("UrzadSkarbowy"))->GetAsString(), office);
  EXPECT_EQ(pit->FindItemByAnalytic(QStringLiteral("KrajPodatnika"))->GetAsString(), poland);
  // Not saved yet: closing it asks first.
  EXPECT_TRUE(r->Modified() || w->CurrentFileName().isEmpty());
  w->SetShownTab(TMainForm::TShownTab::Rozliczenie);
  EXPECT_EQ(w->FormsTabCaption(), QStringLiteral("Rozliczenie małżonków razem"));
}

TEST_F(PfrWindowTest, ARefusedReturnShowsTheErrorAndLeavesTheStartPage) {
  for (const char* name : {"malformed.xml", "entity_bomb.xml"}) {
    SCOPED_TRACE(name);
    answer = PfrFixture(QString::fromLatin1(name));
    const std::shared_ptr<void> boxes = ScriptMessageBoxes();
    w->LoadFromPFR();
    EXPECT_EQ(ScriptedTexts(boxes), QStringList{QStringLiteral("Wystąpił błąd podczas odczytu zeznania.")});
    EXPECT_FALSE(w->RozliczenieVisible());
    EXPECT_EQ(w->Rozliczenie(), nullptr);
  }
  // A window that gives nothing back changes nothing and says nothing.
  answer.clear();
  const std::shared_ptr<void> boxes = ScriptMessageBoxes();
  w->LoadFromPFR();
  EXPECT_TRUE(ScriptedTexts(boxes).isEmpty());
  EXPECT_FALSE(w->RozliczenieVisible());
}

}  // namespace uMainFormPFR_test
