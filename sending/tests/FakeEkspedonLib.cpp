#include "sending/tests/FakeEkspedonLib.h"

#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace {

FakeEkspedonState& State() {
  static FakeEkspedonState state;
  return state;
}

const char* SetOrNil(bool set) { return set ? "set" : "nil"; }

class TFakeMain : public IEkspedonLibMainExIntf {
 public:
  void Clear() override { State().Calls << QStringLiteral("Clear"); }
  bool AddData(const QString& FormulData) override {
    State().Calls << QStringLiteral("AddData");
    State().Data << FormulData;
    return true;
  }
  bool AddDigX(const QString& DigXName, const QString& DigXData) override {
    State().Calls << QStringLiteral("AddDigX ") + DigXName;
    State().DigX[DigXName] = DigXData;
    return true;
  }
  bool CreateXML(const QString& ID, QString& XML, QString& Raport, bool) override {
    State().Calls << QStringLiteral("CreateXML ") + ID;
    XML.clear();
    Raport.clear();
    return true;
  }
  bool CreateXMLAndSend(const QString& ID, QString& XML, QString& Raport, bool ShowRaport, bool UseAuthenticationData,
                        const QString&, bool TestMode, const std::shared_ptr<IProgressbarEvent>&) override {
    State().Calls << QStringLiteral("CreateXMLAndSend %1 %2 %3 %4")
                         .arg(ID)
                         .arg(ShowRaport ? 1 : 0)
                         .arg(UseAuthenticationData ? 1 : 0)
                         .arg(TestMode ? 1 : 0);
    XML.clear();
    Raport.clear();
    if (State().DuringRun) State().DuringRun(State());
    return State().SendResult;
  }
  bool ShowWizard(TEkspedonWindowHandle, bool UseAuthenticationData, const QString&, bool DefaultTestMode) override {
    State().Calls << QStringLiteral("ShowWizard %1 %2").arg(UseAuthenticationData ? 1 : 0).arg(DefaultTestMode ? 1 : 0);
    if (State().DuringRun) State().DuringRun(State());
    return State().WizardResult;
  }
  bool ShowWizardEx(TEkspedonWindowHandle, bool& KoniecznyZapisDanych, bool, const QString&, bool) override {
    KoniecznyZapisDanych = false;
    return false;
  }
  bool GetData(const QString& ID, QString& Data, bool zip) override {
    State().Calls << QStringLiteral("GetData %1 %2").arg(ID).arg(zip ? 1 : 0);
    Data.clear();
    if (!State().Records.contains(ID)) return false;
    Data = State().Records.value(ID);
    return true;
  }
  int IsAutenticationData(const QString&, QString& Caption) override {
    Caption.clear();
    return 0;
  }
  bool SetUPOPrint(const std::shared_ptr<IEkspedonLibUPOPrint>& p) override {
    State().Calls << QStringLiteral("SetUPOPrint ") + QLatin1String(SetOrNil(p != nullptr));
    State().UPOPrint = p;
    return true;
  }
  bool SetGetKwotaPop(const std::shared_ptr<IEkspedonLibGetKwotaPop>& p) override {
    State().Calls << QStringLiteral("SetGetKwotaPop ") + QLatin1String(SetOrNil(p != nullptr));
    State().GetKwotaPop = p;
    return true;
  }
  bool SetOnSaveData(const std::shared_ptr<IEkspedonLibOnSaveData>& p) override {
    State().Calls << QStringLiteral("SetOnSaveData ") + QLatin1String(SetOrNil(p != nullptr));
    State().OnSaveData = p;
    return true;
  }
};

char16_t* NewText(const QString& s) {
  if (s.isEmpty()) return nullptr;
  auto* p = static_cast<char16_t*>(std::malloc((s.size() + 1) * sizeof(char16_t)));
  std::memcpy(p, s.utf16(), s.size() * sizeof(char16_t));
  p[s.size()] = 0;
  return p;
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) FakeEkspedonState* FakeEkspedon_State() { return &State(); }

#ifndef FAKE_EKSPEDON_WITHOUT_INTERFACE
__attribute__((visibility("default"))) void GetEkspedonLibMainExIntf(std::shared_ptr<IEkspedonLibMainExIntf>* Intf) {
  static std::shared_ptr<IEkspedonLibMainExIntf> one = std::make_shared<TFakeMain>();
  *Intf = one;
}
#endif

__attribute__((visibility("default"))) TWordBool ReadStatus(TEkspedonWindowHandle, const char16_t* RefId,
                                                            char16_t** Raport, std::int32_t* StatusNo,
                                                            char16_t** StatusTx, TWordBool TestMode, TWordBool Silent) {
  State().Calls << QStringLiteral("ReadStatus %1 %2 %3")
                       .arg(QString::fromUtf16(RefId ? RefId : u""))
                       .arg(FromWordBool(TestMode) ? 1 : 0)
                       .arg(FromWordBool(Silent) ? 1 : 0);
  std::free(*Raport);
  *Raport = nullptr;
  std::free(*StatusTx);
  *StatusTx = NewText(State().StatusTx);
  *StatusNo = State().StatusNo;
  if (State().DuringRun) State().DuringRun(State());
  return ToWordBool(State().ReadStatusResult);
}
}
