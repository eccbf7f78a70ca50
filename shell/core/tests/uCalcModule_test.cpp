// The calculation module: it hands every call on to the program's own
// function, keeps the tax-office table while it lives, hands the form view's
// date format on at creation and makes the sending-side modules once.

#include "shell/core/uCalcModule.h"

#include "platform/CodePage.h"
#include "questionnaire/model/uZwkSystem.h"
#include "testing/UrzedySkarboweTestowe.h"

#include <gtest/gtest.h>

#include <vector>

namespace uCalcModule_test {

namespace {

// A dash and a day-first pattern give the constructor's hand-over a recognisable value in the call
// log.
class FakeFormulSettings : public ICalcFormulSettings {
 public:
  QChar DateSeparator() const override { return QLatin1Char('-'); }
  QString ShortDateFormat() const override { return QStringLiteral("dd-MM-yyyy"); }
};

// Dict stays null until a test sets it, which lets the same fake play a dictionary module with no
// interface to give.
class FakeMapuk : public ICalcMapukModule {
 public:
  IAdrDictIntf* AdrDictIntf() const override { return Dict; }
  IAdrDictIntf* Dict = nullptr;
};

// Logs calls in the order they arrive, with their arguments as text, so one list comparison checks
// both routing and order. Box-number look-ups are answered from Numbers and leave no entry in the
// log.
class FakeProgram : public ICalcProgramFunctions {
 public:
  TIntf<IDataTransferSet> CreateDataTransferSet(TDataTransfer_RodzajRozliczenia k) override {
    Calls.push_back(QStringLiteral("CreateDataTransferSet %1").arg(int(k)));
    return nullptr;
  }
  // Answers false but fills msg as well, so a test can see that the module passes back both the
  // result and the output parameter.
  bool CheckConvertRodzajRozliczenia(const TIntf<IDataTransferSet>&, TDataTransfer_RodzajRozliczenia k,
                                     QString& msg) override {
    Calls.push_back(QStringLiteral("CheckConvert %1").arg(int(k)));
    msg = QStringLiteral("nie");
    return false;
  }
  TIntf<IDataTransferSet> TransformZestawToRodzajRozliczenia(const TIntf<IDataTransferSet>&,
                                                             TDataTransfer_RodzajRozliczenia k) override {
    Calls.push_back(QStringLiteral("Transform %1").arg(int(k)));
    return nullptr;
  }
  void SetDateFormatSettings(QChar sep, const QString& format) override {
    Calls.push_back(QStringLiteral("SetDateFormatSettings ") + sep + QLatin1Char(' ') + format);
  }
  QString AnalyticFieldNumber(const QString& analytic) override { return Numbers.value(analytic); }
  // The added dash and Polish letters lie outside ASCII, so an answer that came back without
  // proper conversion to the 8-bit code page would not match.
  QString ExtractCurrentUPO(const QString& data) override {
    Calls.push_back(QStringLiteral("ExtractCurrentUPO ") + data);
    return data + QString::fromUtf8(" – źródło");
  }
  // Upper-casing makes the answer differ from the input, and the " +" in the log shows that the
  // caption flag arrived as true.
  QString ConvertErrorText(const TIntf<ICustomDataTransferSet>&, const QString& text, bool caption) override {
    Calls.push_back(QStringLiteral("ConvertErrorText ") + text + (caption ? QStringLiteral(" +") : QString()));
    return text.toUpper();
  }
  TIntf<IZeznawikRoot> CreateZeznawik() override {
    Calls.push_back(QStringLiteral("CreateZeznawik"));
    return ::CreateZeznawik();
  }
  QStringList Calls;
  QHash<QString, QString> Numbers;
};

// Writes its creation and destruction to a log owned by the test, so the log has to outlive the
// module.
class FakeSendingModule : public TDLLBaseModule {
 public:
  explicit FakeSendingModule(QStringList* log, QString name) : Log(log), Name(std::move(name)) {
    Log->push_back(Name + QStringLiteral(" created"));
  }
  ~FakeSendingModule() override { Log->push_back(Name + QStringLiteral(" freed")); }
  // Left empty so that no library is searched for and the log holds nothing but creations and
  // releases.
  void LoadDLL() override {}
  QString GetDLLFileName() override { return Name; }
  QStringList* Log;
  QString Name;
};

// Holds what the module points to but does not own. Tests declare the fixture before the module,
// so the module is destroyed first and its destructor still finds the log and the fakes alive.
struct Fixture {
  FakeFormulSettings settings;
  FakeMapuk mapuk;
  FakeProgram program;
  QStringList sending;
  // Declared before dict, which is initialised from it; members are built in declaration order.
  std::shared_ptr<koltar::testing::TUrzedySkarboweTestowe> table = koltar::testing::UrzedySkarboweTestowe();
  koltar::testing::TSlownikiTestowe dict{table};

  // Sets Dict before creating the module because the constructor asks for the dictionary interface
  // at once. The two factories capture the fixture's address, so the fixture must stay in place
  // while the module lives.
  std::unique_ptr<TCalcModule> Create() {
    mapuk.Dict = &dict;
    TCalcSendingModules modules;
    // Uses make_unique instead of TDLLBaseModule::Create, so the fake goes through no binding
    // step.
    modules.EFormLib = [this] { return std::make_unique<FakeSendingModule>(&sending, QStringLiteral("eFormLib")); };
    modules.WENDOK = [this] { return std::make_unique<FakeSendingModule>(&sending, QStringLiteral("WENDOK")); };
    return TDLLBaseModule::Create<TCalcModule>(&settings, &mapuk, &program, std::move(modules));
  }
};

// Follows one module from creation to release. The table read through UrzedySkarboweKalkulacji is
// the very object the fixture holds, not an equal copy, and it must be gone once the module is
// reset.
TEST(CalcModule, BindsNothingAndKeepsTheOfficeTableWhileItLives) {
  Fixture f;
  auto module = f.Create();
  EXPECT_EQ(module->DLLHandle(), 0u);
  EXPECT_TRUE(module->DLLFileName().isEmpty());
  EXPECT_FALSE(module->IsLoaded());
  EXPECT_EQ(module->FreeLoop(), 1);
  // The dictionaries were asked for the Ministry's table, which is kept.
  EXPECT_EQ(f.dict.Wywolania, 1);
  EXPECT_EQ(UrzedySkarboweKalkulacji(), f.table);
  // The form view's date format is handed on at creation.
  EXPECT_EQ(f.program.Calls, QStringList{QStringLiteral("SetDateFormatSettings - dd-MM-yyyy")});
  // Freed without a sending object ever asked for: no sending module was
  // made, and the office table is dropped.
  module.reset();
  EXPECT_TRUE(f.sending.isEmpty());
  EXPECT_EQ(UrzedySkarboweKalkulacji(), nullptr);
}

// Dict is left null by not using Fixture::Create, so the constructor skips the table hand-over and
// the dictionary is asked zero times.
TEST(CalcModule, ADictionaryModuleWithoutItsInterfaceLeavesTheOfficeTableEmpty) {
  Fixture f;
  // The table is kept outside the module, so it is cleared first; otherwise a value left by an
  // earlier test could decide the last check.
  UstawUrzedySkarboweKalkulacji(nullptr);
  TCalcModule* raw = nullptr;
  auto module = TDLLBaseModule::Create<TCalcModule>(&f.settings, &f.mapuk, &f.program);
  raw = module.get();
  EXPECT_NE(raw, nullptr);
  EXPECT_EQ(f.dict.Wywolania, 0);
  EXPECT_EQ(UrzedySkarboweKalkulacji(), nullptr);
}

// The Int variant creates neither module. The first GetSendToEDeklaracje call creates both, and
// the second finds them present and adds nothing to the log.
TEST(CalcModule, MakesTheSendingModulesOnceOnFirstNeed) {
  Fixture f;
  auto module = f.Create();
  EXPECT_EQ(module->GetSendToEDeklaracjeInt(), nullptr);
  EXPECT_TRUE(f.sending.isEmpty());
  EXPECT_EQ(module->GetSendToEDeklaracje(nullptr), nullptr);
  EXPECT_EQ(module->GetSendToEDeklaracje(nullptr), nullptr);
  // Two entries after two calls prove single creation, and their order is the order of the checks
  // in GetSendToEDeklaracje.
  EXPECT_EQ(f.sending, (QStringList{QStringLiteral("WENDOK created"), QStringLiteral("eFormLib created")}));
  EXPECT_NE(module->WENDOKModule(), nullptr);
  EXPECT_NE(module->eFormLIBModule(), nullptr);
  module.reset();
  // mid(2) skips the two creation entries. What remains shows release in the reverse order of
  // creation.
  EXPECT_EQ(f.sending.mid(2), (QStringList{QStringLiteral("eFormLib freed"), QStringLiteral("WENDOK freed")}));
  EXPECT_EQ(UrzedySkarboweKalkulacji(), nullptr);
}

struct NumberCase {
  const char* number;
  const char* expected;
};
class CalcModuleNumbers : public ::testing::TestWithParam<NumberCase> {};

// The fake returns the parameter as the number of analytic "A", so only the module's own cutting
// is tested.
TEST_P(CalcModuleNumbers, CutsTheBoxNumberBeforeItsFirstUnderscore) {
  Fixture f;
  f.program.Numbers.insert(QStringLiteral("A"), QString::fromLatin1(GetParam().number));
  auto module = f.Create();
  EXPECT_EQ(module->ConvertAnalyticToFieldNumber(QStringLiteral("A")), QString::fromLatin1(GetParam().expected));
}

// The cases cover one underscore, none, several, an empty number and a leading underscore.
// "12_3_4" is cut at index 2 and gives "12"; "_1" is cut at index 0 and gives an empty text.
INSTANTIATE_TEST_SUITE_P(Numbers, CalcModuleNumbers,
                         ::testing::Values(NumberCase{"138_2", "138"}, NumberCase{"138", "138"},
                                           NumberCase{"12_3_4", "12"}, NumberCase{"", ""}, NumberCase{"_1", ""}));

// Null sets are enough here because the fakes ignore them. The final list comparison proves that
// each call reached its own function once, with its arguments intact and in order.
TEST(CalcModule, HandsEachCallOnToTheProgramsFunction) {
  Fixture f;
  auto module = f.Create();
  // Removes the SetDateFormatSettings entry written by the constructor, so the final list holds
  // just the calls made below.
  f.program.Calls.clear();
  EXPECT_EQ(module->CreateDataTransferSet(rrMalzonkowRazem), nullptr);
  QString message;
  EXPECT_FALSE(module->CheckConvertRodzajRozliczenia(nullptr, rrMalzonkowOsobno, message));
  EXPECT_EQ(message, QStringLiteral("nie"));
  EXPECT_EQ(module->TransformZestawToRodzajRozliczenia(nullptr, rrPodatnika), nullptr);
  EXPECT_EQ(module->ConvertErrorText(nullptr, QStringLiteral("tekst"), true), QStringLiteral("TEKST"));
  module->SetDateFormatSettings(QLatin1Char('.'), QStringLiteral("dd.MM.yyyy"));
  EXPECT_NE(module->CreateZeznawik(), nullptr);
  // The receipt's 8-bit text goes across as wide text and comes back 8-bit.
  EXPECT_EQ(module->ExtractCurrentUPO(UnicodeToCp1250(QString::fromUtf8("Łódź"))),
            UnicodeToCp1250(QString::fromUtf8("Łódź – źródło")));
  // Settlement kinds are logged as their enum numbers, so this list also fixes rrMalzonkowRazem as
  // 3, rrMalzonkowOsobno as 4 and rrPodatnika as 1.
  EXPECT_EQ(f.program.Calls,
            (QStringList{QStringLiteral("CreateDataTransferSet 3"), QStringLiteral("CheckConvert 4"),
                         QStringLiteral("Transform 1"), QStringLiteral("ConvertErrorText tekst +"),
                         QStringLiteral("SetDateFormatSettings . dd.MM.yyyy"), QStringLiteral("CreateZeznawik"),
                         QString::fromUtf8("ExtractCurrentUPO Łódź")}));
}

// Passes no program functions, so the constructor falls back to the shared ProgramFunctions()
// object and the real code runs.
TEST(CalcModule, WithoutOtherFunctionsCallsTheDataTransferLayersOwn) {
  FakeFormulSettings settings;
  FakeMapuk mapuk;
  auto module = TDLLBaseModule::Create<TCalcModule>(&settings, &mapuk);
  TIntf<IDataTransferSet> set = module->CreateDataTransferSet(rrMalzonkowRazem);
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(set->GetRodzajRozliczenia(), rrMalzonkowRazem);
  // A new questionnaire model root with its topics, held only by the answer.
  TIntf<IZeznawikRoot> root = module->CreateZeznawik();
  ASSERT_NE(root, nullptr);
  EXPECT_NE(root->GetStosunekPracy(), nullptr);
  EXPECT_EQ(root->GetZestaw(), nullptr);
  // The first root is still held during the comparison, so its address cannot be reused and a
  // different pointer proves a new object.
  EXPECT_NE(root.get(), module->CreateZeznawik().get());
  EXPECT_TRUE(module->ExtractCurrentUPO(QByteArray("nie rekord")).isEmpty());
}

// Compares with the Tq2017 functions instead of writing the limits out, so the test checks the
// forwarding and not the amounts.
TEST(CalcModule, AnswersTheTaxYearAndItsLimitsAsTheExportsDo) {
  Fixture f;
  auto module = f.Create();
  EXPECT_EQ(module->GetRokPodatkowy(), 2017);
  EXPECT_EQ(module->LimitPodatkowyEx(lpDataZlozeniaZeznSkalaMax, 2017),
            Tq2017::LimitPodatkowyEx(lpDataZlozeniaZeznSkalaMax, 2017));
  // The text form takes the enum constant's name without its lp prefix and must lead to the same
  // limit.
  EXPECT_EQ(module->LimitPodatkowy(QStringLiteral("DataZlozeniaZeznSkalaMax"), 2017),
            Tq2017::LimitPodatkowyEx(lpDataZlozeniaZeznSkalaMax, 2017));
  EXPECT_EQ(module->LimitPodatkowyAsTextEx(lpDataZlozeniaZeznSkalaMax, 2017),
            Tq2017::LimitPodatkowyAsTextEx(lpDataZlozeniaZeznSkalaMax, 2017));
  EXPECT_EQ(module->LimitPodatkowyAsText(QStringLiteral("DataZlozeniaZeznSkalaMax"), 2017),
            module->LimitPodatkowyAsTextEx(lpDataZlozeniaZeznSkalaMax, 2017));
  // What the function raises reaches the caller unchanged.
  EXPECT_THROW(module->LimitPodatkowy(QStringLiteral("NieMaTakiego"), 2017), ELimitPodatkowyError);
}

}  // namespace

}  // namespace uCalcModule_test
