/*
 * Checks the contract of the library's main interfaces through a fake that implements them, so no
 * real form set or gateway is involved. The fake keeps the callbacks that the host structs provide
 * and calls them back from GetData and CreateXMLAndSend, which lets the tests see ownership,
 * cancelling and cleared output parameters. A second test pins the WordBool conversions, the
 * interface identifiers and one record key.
 */
#include "ekspedonlib/interface/EkspedonLib_Intf.h"

#include <gtest/gtest.h>

namespace EkspedonLib_Intf_test {

namespace {

// A main interface object as the library hands it out: one object serving
// both interfaces.
class FakeLibrary : public IEkspedonLibMainExIntf {
 public:
  void Clear() override { ++clears; }
  bool AddData(const QString& FormulData) override {
    data = FormulData;
    return true;
  }
  bool AddDigX(const QString&, const QString&) override { return true; }
  bool CreateXML(const QString&, QString& XML, QString& Raport, bool) override {
    XML.clear();
    Raport.clear();
    return false;
  }
  // Progress may be null. When the callback sets the cancel flag, XML comes back empty and the
  // result is false.
  bool CreateXMLAndSend(const QString&, QString& XML, QString&, bool, bool, const QString&, bool,
                        const std::shared_ptr<IProgressbarEvent>& Progress) override {
    bool cancel = false;
    if (Progress) Progress->OnProgress(0, 1, 0, cancel, 0);
    XML = cancel ? QString() : QStringLiteral("1=<a/>");
    return !cancel;
  }
  bool ShowWizard(TEkspedonWindowHandle, bool, const QString&, bool) override { return false; }
  bool ShowWizardEx(TEkspedonWindowHandle, bool& KoniecznyZapisDanych, bool, const QString&, bool) override {
    KoniecznyZapisDanych = false;
    return false;
  }
  // Data is cleared before anything else, so a caller's old text does not survive a failed read.
  // The save callback fires from here just to give the tests a trigger.
  bool GetData(const QString& ID, QString& Data, bool) override {
    Data.clear();
    if (onSave) onSave->OnSaveData(ID, QStringLiteral("entries"));
    return false;
  }
  int IsAutenticationData(const QString&, QString&) override { return 0; }
  bool SetUPOPrint(const std::shared_ptr<IEkspedonLibUPOPrint>& p) override {
    upoPrint = p;
    return p != nullptr;
  }
  bool SetGetKwotaPop(const std::shared_ptr<IEkspedonLibGetKwotaPop>& p) override {
    kwota = p;
    return p != nullptr;
  }
  // The result is false even when a callback was stored, so the test checks the stored pointer
  // instead.
  bool SetOnSaveData(const std::shared_ptr<IEkspedonLibOnSaveData>& p) override {
    onSave = p;
    return false;
  }

  int clears = 0;
  QString data;
  std::shared_ptr<IEkspedonLibUPOPrint> upoPrint;
  std::shared_ptr<IEkspedonLibGetKwotaPop> kwota;
  std::shared_ptr<IEkspedonLibOnSaveData> onSave;
};

struct HostSave : IEkspedonLibOnSaveData {
  QString id, data;
  void OnSaveData(const QString& ID, const QString& Data) override {
    id = ID;
    data = Data;
  }
};

struct HostCancel : IProgressbarEvent {
  void OnProgress(int, int, int, bool& Cancel, int) override { Cancel = true; }
};

struct HostKwota : IEkspedonLibGetKwotaPop {
  bool GetKwotaPop(TEkspedonWindowHandle, Currency& Kwota) override {
    // Currency counts in ten-thousandths: 1234 units and 5600 parts make 1234 * 10000 + 5600 =
    // 12345600, the raw value checked below.
    Kwota = Currency::FromUnits(1234, 5600);
    return true;
  }
};

}  // namespace

TEST(EkspedonLibIntfTest, OneObjectServesBothInterfacesAndHoldsCallbacks) {
  std::shared_ptr<IEkspedonLibMainIntf> main = std::make_shared<FakeLibrary>();
  auto ex = std::dynamic_pointer_cast<IEkspedonLibMainExIntf>(main);
  ASSERT_NE(ex, nullptr);
  // Both pointers must reach the same object, since a host asks the basic interface for the
  // extended one.
  EXPECT_EQ(ex.get(), static_cast<IEkspedonLibMainExIntf*>(main.get()));

  auto save = std::make_shared<HostSave>();
  ex->SetOnSaveData(save);
  // The host gives up its own reference here; the callback made by GetData still works because the
  // library shares ownership.
  save.reset();
  QString data = QStringLiteral("stale");
  EXPECT_FALSE(main->GetData(QStringLiteral("1"), data, true));
  EXPECT_TRUE(data.isEmpty());
  auto held = std::static_pointer_cast<HostSave>(static_cast<FakeLibrary*>(main.get())->onSave);
  EXPECT_EQ(held->id, QStringLiteral("1")) << "the library keeps the callback alive";

  QString xml, raport;
  EXPECT_FALSE(main->CreateXMLAndSend(QString(), xml, raport, false, true, QString(), false,
                                      std::make_shared<HostCancel>()));
  EXPECT_TRUE(xml.isEmpty());

  EXPECT_TRUE(ex->SetGetKwotaPop(std::make_shared<HostKwota>()));
  Currency amount;
  EXPECT_TRUE(static_cast<FakeLibrary*>(main.get())->kwota->GetKwotaPop(0, amount));
  EXPECT_EQ(amount.Raw(), 12345600);
  // Passing null drops the stored callback, and the false result reports that none is set.
  EXPECT_FALSE(ex->SetGetKwotaPop(nullptr));
}

TEST(EkspedonLibIntfTest, WordBoolsAndIdentifiers) {
  // True is written as -1, with every bit set, while reading also takes 1 as true.
  EXPECT_EQ(ToWordBool(true), -1);
  EXPECT_EQ(ToWordBool(false), 0);
  EXPECT_TRUE(FromWordBool(-1));
  EXPECT_TRUE(FromWordBool(1));
  EXPECT_FALSE(FromWordBool(0));
  EXPECT_EQ(QString(IID_IEkspedonLibMainIntf), QStringLiteral("{44DCC2B7-C423-488A-A92B-A99947B513AF}"));
  EXPECT_EQ(QString(IID_IEkspedonLibMainExIntf), QStringLiteral("{582F614E-BF08-429B-BA1E-E573E1E80D57}"));
  EXPECT_EQ(QString(ekspedon_keys::TimeState), QStringLiteral("TimeState"));
}

}  // namespace EkspedonLib_Intf_test
