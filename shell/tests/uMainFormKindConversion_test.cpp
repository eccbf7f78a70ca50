// The main window's settlement-kind change with the program's converter: a
// saved settlement opened and converted, one undo back, and a kind the data
// block shown as the change's warning with the settlement untouched.

#include "conversion/TKonwerterZestawu.h"
#include "document/DocumentServices.h"
#include "document/UFormul.h"
#include "document/URozliczenie.h"
#include "document/forms/UPITFormuls.h"
#include "shell/messagebox/uMessageBoxForm.h"
#include "shell/uMainForm.h"
#include "testing/TestEnvironment.h"
#include "engine/IKogoDane.h"
#include "engine/TFormNode.h"
#include "engine/TPFKwotowe.h"
#include "transfer/ISettlementConverter.h"
#include "transfer/TDataTransferForm.h"

#include <gtest/gtest.h>

#include <QDir>

namespace uMainFormKindConversion_test {

namespace {

// The fixture writes the surname through this path before saving and Nazwisko reads it back after
// the conversion and the undo, so both ends of a test look at the same box of the return.
const QString kNazwisko = QStringLiteral("PIT37.PIT36PIT37.Podatnik.DaneIdentyfikacyjneOsobyFizycznej.Nazwisko.Tekst");

// The program's services with the program's message box.
class TProgramServices : public TDefaultDocumentServices {
 public:
  // Turns each button text into one entry of the box, in the given order, and hands the chosen
  // text back to the model as its answer. The box is the one TMessageBoxScript records and
  // answers, which is how a test sees the model's warnings. The icon is dropped and an empty image
  // passed instead.
  QString ShowMessage(const QString& pTitle, const QString& pText, TMessageIcon, const QStringList& pButtons) override {
    TMessageBoxButtons b;
    for (const QString& s : pButtons) b.push_back({s});
    return TMessageBoxForm::Show(nullptr, pTitle, pText, QImage(), b);
  }
};

// A person's PIT-37 in the settlement, its column pKolumna's wages.
const QString kPlaca = QStringLiteral("PIT36PIT37_PrzychSP.PIT36PIT37_ppPrzychSPKraj");
// Goes through the returns in order and gives the first whose root node names the person. A null
// settlement or a person without a return gives null, which Placa accepts in turn.
TFormNode* PIT37Osoby(TRozliczenie* r, TKogoDane pKogo) {
  for (int i = 0; r && i < r->PIT37Collection()->Count(); ++i) {
    auto* f = dynamic_cast<TDataTransferForm*>(r->PIT37Collection()->GetFormul(i)->DataTransferForm().get());
    TFormNode* pit = f ? f->Formularz() : nullptr;
    if (auto* k = dynamic_cast<IKogoDane*>(pit); k && k->GetKogoDane() == pKogo) return pit;
  }
  return nullptr;
}
// pKolumna counts from 1 and counts just the children that name a person. With the children
// caption, person, person, the value 2 picks the child at index 2. Column 0, or one past the last
// person, gives null.
TPFKwotowe* Placa(TFormNode* pPIT, int pKolumna) {
  TFormNode* para = pPIT ? pPIT->FindMember(QStringLiteral("DochodyStosunekPracy")) : nullptr;
  TFormNode* kolumna = nullptr;
  for (int i = 0, k = 0; para && i < para->ChildCount(); ++i) {
    // The counter moves just for a person's column, because && skips the increment for other
    // children. It takes each value once, so the loop may run on after the match without changing
    // the result.
    if (dynamic_cast<IKogoDane*>(para->GetChilds(i)) && ++k == pKolumna) kolumna = para->GetChilds(i);
  }
  return dynamic_cast<TPFKwotowe*>(kolumna ? kolumna->FindMember(kPlaca) : nullptr);
}

// Without a settlement or a PIT-37 the result is an empty string, so a comparison with the
// expected surname fails instead of reading through null.
QString Nazwisko(TRozliczenie* r) {
  if (!r || !r->PIT37Collection() || r->PIT37Collection()->Count() == 0) return QString();
  return r->PIT37Collection()->GetFormul(0)->DataTransferForm()->FindItemByAnalytic(kNazwisko)->GetAsString();
}

// Runs a real core and main window over a temporary folder. The converter and the window's
// overrides are static or registered for the whole process, so SetUp installs them and TearDown
// takes them back for the tests that follow.
class KindConversionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RejestrujKonwerterZestawu();
    TMainForm::ScreenOverride = [] { return QRect(0, 0, 1920, 1080); };
    TMainForm::FileDialogOverride = [this](const TMainForm::TFileDialogRequest&) {
      // An empty queue stands for a cancelled dialog. The check comes first because takeFirst must
      // not be called on an empty list.
      return answers.isEmpty() ? QString() : answers.takeFirst();
    };
    TCoreModuleFactory f;
    // The settings go to the reg.ini of the test's own folder, so the user's settings are neither
    // read nor changed.
    f.Settings = [this] { return std::make_unique<TSettingsModule>(store); };
    TCoreOptions o;
    o.LockFile = QDir(folder).filePath(QStringLiteral("start.lock"));
    core = std::make_unique<TCore>(f, o);
    w = new TMainForm;
    w->SetDocumentServices(services);
    w->show();
  }
  void TearDown() override {
    // The dialog override holds a pointer to this fixture and has to go before the fixture does.
    TMainForm::FileDialogOverride = {};
    TMainForm::ScreenOverride = {};
    script.reset();
    core.reset();
    RegisterSettlementConverterFactory({});
  }
  // A saved individual settlement with the taxpayer's PIT-37, opened anew.
  QString SavedAndOpened(const std::function<void(TRozliczenie*)>& pFill) {
    w->NoweRozliczeniePodatnika();
    TRozliczenie* r = w->Rozliczenie();
    r->PIT37Collection()->AddExternal(kogo_podatnika);
    r->PIT37Collection()->GetFormul(0)->DataTransferForm()->FindItemByAnalytic(kNazwisko)->SetAsString(
        QStringLiteral("Nowak"));
    // Runs after the surname is set and before the state is recorded and saved, so whatever the
    // test adds here is in the file that is opened again.
    if (pFill) pFill(r);
    r->SaveUndoRedoState();
    const QString file = QDir(folder).filePath(QStringLiteral("rozliczenie.Koltar2017"));
    // The answer must be queued before the save, whose dialog takes it from the list.
    answers << file;
    w->SaveRozliczenieAs();
    EXPECT_TRUE(w->Saved());
    w->CloseRozliczenie();
    w->OpenFile(file);
    EXPECT_TRUE(w->RozliczenieVisible());
    return file;
  }

  // Members are initialised in the order of declaration, and the store below builds its file name
  // from the folder, so the folder has to stay first.
  QString folder = koltar::testing::MakeTempDir(QStringLiteral("kind"));
  std::shared_ptr<TRegistryStore> store =
      std::make_shared<TRegistryStore>(TRegistryStore::TLocation{QDir(folder).filePath(QStringLiteral("reg.ini"))});
  std::shared_ptr<TProgramServices> services = std::make_shared<TProgramServices>();
  std::unique_ptr<TCore> core;
  std::unique_ptr<TMessageBoxScript> script;
  TMainForm* w = nullptr;
  QStringList answers;
};

TEST_F(KindConversionTest, ASavedSettlementIsConvertedAndOneUndoRestoresIt) {
  SavedAndOpened({});
  ASSERT_EQ(w->Rozliczenie()->RodzajRozliczenia(), rrPodatnika);
  // Made after the opening, so the recorded requests belong to the change of kind alone.
  script = std::make_unique<TMessageBoxScript>();

  EXPECT_TRUE(w->ChangeRodzajRozliczenia(rrMalzonkowOsobno));
  EXPECT_TRUE(script->Requests().isEmpty());
  EXPECT_EQ(w->Rozliczenie()->RodzajRozliczenia(), rrMalzonkowOsobno);
  EXPECT_EQ(w->RodzajRozliczeniaLabel(), QStringLiteral("Rozliczenie małżonków osobno"));
  EXPECT_EQ(Nazwisko(w->Rozliczenie()), QStringLiteral("Nowak"));
  EXPECT_TRUE(w->Rozliczenie()->Modified());

  w->UndoRozliczenie();
  EXPECT_EQ(w->Rozliczenie()->RodzajRozliczenia(), rrPodatnika);
  EXPECT_EQ(w->RodzajRozliczeniaLabel(), QStringLiteral("Rozliczenie indywidualne"));
  EXPECT_EQ(Nazwisko(w->Rozliczenie()), QStringLiteral("Nowak"));
}

TEST_F(KindConversionTest, AKindTheDataBlockIsRefusedWithTheReasonsAndNothingChanges) {
  SavedAndOpened([](TRozliczenie* r) { r->PIT16ACollection()->AddExternal(kogo_podatnika); });
  TRozliczenie* before = w->Rozliczenie();
  // The list of undo states is copied before the attempt: a refused change may not leave a step
  // behind that the user could undo.
  const QStringList states = before->UndoRedoStates();
  script = std::make_unique<TMessageBoxScript>();

  EXPECT_FALSE(w->ChangeRodzajRozliczenia(rrMalzonkowRazem));
  ASSERT_EQ(script->Requests().size(), 1);
  EXPECT_EQ(script->Requests()[0].Text,
            QStringLiteral("W rozliczeniu występują dane uniemożliwiające rozliczenie wspólne małżonków:\r\n"
                           " - formularz PIT-16A."));
  EXPECT_EQ(w->Rozliczenie(), before);
  EXPECT_EQ(w->Rozliczenie()->RodzajRozliczenia(), rrPodatnika);
  EXPECT_EQ(before->UndoRedoStates(), states);
  EXPECT_EQ(before->PIT16ACollection()->Count(), 1);
}

TEST_F(KindConversionTest, TheSpousesReturnsAreJoinedAndSplitBackToTheirOwners) {
  w->NoweRozliczenieOsobno();
  TRozliczenie* r = w->Rozliczenie();
  ASSERT_EQ(r->RodzajRozliczenia(), rrMalzonkowOsobno);
  r->PIT37Collection()->AddExternal(kogo_podatnika);
  r->PIT37Collection()->AddExternal(kogo_malzonka);
  // Both wage boxes are checked for null here because the next lines write through them directly.
  ASSERT_NE(Placa(PIT37Osoby(r, kdPod), 1), nullptr);
  ASSERT_NE(Placa(PIT37Osoby(r, kdMal), 1), nullptr);
  // The two amounts differ, so a conversion that swapped the spouses' columns would be noticed.
  Placa(PIT37Osoby(r, kdPod), 1)->SetValue(Currency::FromUnits(50000));
  Placa(PIT37Osoby(r, kdMal), 1)->SetValue(Currency::FromUnits(30000));
  r->SaveUndoRedoState();
  // The late-choice question of a joint settlement is answered yes.
  script = std::make_unique<TMessageBoxScript>();
  script->Answer(QStringLiteral("Tak"));

  ASSERT_TRUE(w->ChangeRodzajRozliczenia(rrMalzonkowRazem));
  // Fetched again after each change, so the test does not rest on the conversion keeping the same
  // settlement object.
  r = w->Rozliczenie();
  ASSERT_EQ(r->PIT37Collection()->Count(), 1);
  TFormNode* razem = PIT37Osoby(r, kdPod);
  // The joint return has a column for each spouse: the taxpayer's 50000 stays in column 1, and the
  // spouse's 30000 moves from column 1 of the second return to column 2 of this one.
  EXPECT_EQ(Placa(razem, 1)->Value(), Currency::FromUnits(50000));
  EXPECT_EQ(Placa(razem, 2)->Value(), Currency::FromUnits(30000));

  ASSERT_TRUE(w->ChangeRodzajRozliczenia(rrMalzonkowOsobno));
  r = w->Rozliczenie();
  ASSERT_EQ(r->PIT37Collection()->Count(), 2);
  // The split undoes that move: the 30000 from column 2 is again in column 1, now of the spouse's
  // own return.
  EXPECT_EQ(Placa(PIT37Osoby(r, kdPod), 1)->Value(), Currency::FromUnits(50000));
  EXPECT_EQ(Placa(PIT37Osoby(r, kdMal), 1)->Value(), Currency::FromUnits(30000));
}

}  // namespace

}  // namespace uMainFormKindConversion_test
