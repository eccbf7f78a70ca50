/*
 * Checks the two factory registries through which the transfer layer obtains objects it does not
 * build itself, one for sending objects and one for settlement converters. Each test installs a
 * fake creator, asks the public getter for an object and looks inside the fake to see which
 * argument reached it. A registration outlives the test that made it, so it has to be taken back,
 * by registering an empty factory, before another test can count on finding none.
 */
#include "transfer/ISendToEDeklaracje.h"
#include "transfer/ISettlementConverter.h"
#include "transfer/TDataTransferSet.h"

#include <gtest/gtest.h>

namespace SendToEDeklaracje_test {

namespace {

// A sending object that remembers what it was made from.
class TFakeSendToEDeklaracje : public DataTransfer::TMainInterfacedObject, public virtual ISendToEDeklaracje {
 public:
  TIntf<IDataTransferSet> Set;
  // The marker is neither empty nor real data, so a fake that was never given a text can be told
  // from one made from an empty text.
  QString Data = QStringLiteral("<none>");

  bool AddForm(const TIntf<IDataTransferForm>&, const QString&, const QString&, const QString&,
               const QString&) override {
    return false;
  }
  bool AddChildForm(const TIntf<IDataTransferForm>&, const TIntf<IDataTransferForm>&, const QString&,
                    const QString&, const QString&) override {
    return false;
  }
  bool SendToEDeklaracje(TEkspedonWindowHandle) override { return false; }
  QString eDekStatus(const TIntf<IDataTransferForm>&) override { return {}; }
  QString eDekNrRef(const TIntf<IDataTransferForm>&) override { return {}; }
  QString eDekUPOData(const TIntf<IDataTransferForm>&) override { return {}; }
  bool GetLastError(int& errID, QString& errText) override {
    errID = 0;
    errText.clear();
    return false;
  }
  void Clear() override {}
  void SetUPOPrint(const std::shared_ptr<IEkspedonLibUPOPrint>&) override {}
  void SetGetKwotaPop(const std::shared_ptr<IEkspedonLibGetKwotaPop>&) override {}
  void SetOnSaveData(const TIntf<ISendToEdeklaracje_OnSaveData>&) override {}
  std::shared_ptr<IEkspedonLibMainExIntf> Intf() override { return nullptr; }
  QString GetDIGX(void*, const QString&) override { return {}; }
  void* GetReadStatusProc() override { return nullptr; }
};

struct SendToEDeklaracjeFactoryTest : ::testing::Test {
  // Runs after a failed assertion too, so the fake creators never stay behind for the next test.
  void TearDown() override { RegisterSendToEDeklaracjeFactory({}); }
  static void InstallFake() {
    RegisterSendToEDeklaracjeFactory({
        [](const TIntf<IDataTransferSet>& s) {
          auto* o = new TFakeSendToEDeklaracje;
          o->Set = s;
          return TIntf<ISendToEDeklaracje>(o);
        },
        [](const QString& d) {
          auto* o = new TFakeSendToEDeklaracje;
          o->Data = d;
          return TIntf<ISendToEDeklaracje>(o);
        },
    });
  }
};

TEST_F(SendToEDeklaracjeFactoryTest, HandsOutNewObjectsOverTheSetOrFromAnEmptyText) {
  InstallFake();
  TIntf<IDataTransferSet> set(new TDataTransferSet(rrPodatnika));
  TIntf<ISendToEDeklaracje> a = GetSendToEDeklaracje(set);
  TIntf<ISendToEDeklaracje> b = GetSendToEDeklaracje(set);
  ASSERT_TRUE(a);
  ASSERT_TRUE(b);
  // Both objects are still held here, so differing addresses prove that each call made its own
  // object.
  EXPECT_NE(a.get(), b.get());
  // The fake inherits the interface virtually, which rules out a static_cast down to it;
  // dynamic_cast is required to reach Set.
  EXPECT_EQ(dynamic_cast<TFakeSendToEDeklaracje*>(a.get())->Set.get(), set.get());

  TIntf<ISendToEDeklaracje> bezZestawu = GetSendToEDeklaracjeInt();
  ASSERT_TRUE(bezZestawu);
  auto* fake = dynamic_cast<TFakeSendToEDeklaracje*>(bezZestawu.get());
  EXPECT_FALSE(fake->Set);
  // Together with the empty Set this shows that the text creator ran, and ran with an empty text:
  // otherwise Data would still hold its marker.
  EXPECT_TRUE(fake->Data.isEmpty());

  // Both identifiers find the object through the layer's table.
  for (const QUuid* iid : {&DataTransferIID::ISendToEDeklaracje, &DataTransferIID::ICustomSendToEDeklaracje}) {
    EXPECT_TRUE(FindDataTransferInterface(a.get(), *iid)) << iid->toString().toStdString();
  }
}

TEST_F(SendToEDeklaracjeFactoryTest, NilForNoSetAndWithoutAFactory) {
  InstallFake();
  // The factory is installed at this point, so the empty result comes from the missing set alone.
  EXPECT_FALSE(GetSendToEDeklaracje(nullptr));
  RegisterSendToEDeklaracjeFactory({});
  TIntf<IDataTransferSet> set(new TDataTransferSet(rrPodatnika));
  EXPECT_FALSE(GetSendToEDeklaracje(set));
  EXPECT_FALSE(GetSendToEDeklaracjeInt());
}

class TFakeConverter : public ISettlementConverter {
 public:
  // Keeps a plain pointer to the source and no reference, so the set has to outlive the converter.
  explicit TFakeConverter(TDataTransferSet& s) : Source(&s) {}
  QString CheckConversionTo(TDataTransfer_RodzajRozliczenia, bool) override { return {}; }
  TIntf<IDataTransferSet> KonwertujDo(TDataTransfer_RodzajRozliczenia r) override {
    return TIntf<IDataTransferSet>(new TDataTransferSet(r));
  }
  TDataTransferSet* Source;
};

TEST(SettlementConverterFactoryTest, MakesConvertersOverTheSourceOnlyWhenInstalled) {
  TIntf<TDataTransferSet> set(new TDataTransferSet(rrPodatnika));
  // Holds only while no converter factory is registered, which is why the test ends by registering
  // an empty one.
  EXPECT_EQ(CreateSettlementConverter(*set), nullptr);
  RegisterSettlementConverterFactory([](TDataTransferSet& s) { return std::make_unique<TFakeConverter>(s); });
  std::unique_ptr<ISettlementConverter> c = CreateSettlementConverter(*set);
  ASSERT_TRUE(c);
  EXPECT_EQ(static_cast<TFakeConverter*>(c.get())->Source, set.get());
  RegisterSettlementConverterFactory({});
  EXPECT_EQ(CreateSettlementConverter(*set), nullptr);
}

}  // namespace

}  // namespace SendToEDeklaracje_test
