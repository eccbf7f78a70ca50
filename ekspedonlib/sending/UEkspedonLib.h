#pragma once

// The library-wide state behind the sending library's exports: the one
// main-interface object, the hidden data form of the current sending run and
// the status-test flag. Everything here is touched only from the host's
// user-interface thread.
//
// The sending wizard is not part of this build yet; the calls that need it
// (building and sending documents, the wizard itself, the callbacks it
// keeps) report failure and change nothing, as they do when no wizard exists.

#include "ekspedonlib/interface/EkspedonLib_Intf.h"

#include <QString>

#include <memory>

namespace ekspedon {

class TEkspedon3_Form;

// The one object that serves both main interfaces. Every method forwards to
// the library function of the same name. When the host drops its last
// reference the forms are cleared and the next getter call makes a new one.
class TEkspedonLibMainExIntf final : public IEkspedonLibMainExIntf {
 public:
  TEkspedonLibMainExIntf() = default;
  ~TEkspedonLibMainExIntf() override;

  void Clear() override;
  bool AddData(const QString& FormulData) override;
  bool AddDigX(const QString& DigXName, const QString& DigXData) override;
  bool CreateXML(const QString& ID, QString& XML, QString& Raport, bool ShowRaport) override;
  bool CreateXMLAndSend(const QString& ID, QString& XML, QString& Raport, bool ShowRaport,
                        bool UseAuthenticationData, const QString& AuthenticationData, bool TestMode,
                        const std::shared_ptr<IProgressbarEvent>& Progress) override;
  bool ShowWizard(TEkspedonWindowHandle Parent, bool UseAuthenticationData, const QString& AuthenticationData,
                  bool DefaultTestMode) override;
  bool ShowWizardEx(TEkspedonWindowHandle Parent, bool& KoniecznyZapisDanych, bool UseAuthenticationData,
                    const QString& AuthenticationData, bool DefaultTestMode) override;
  bool GetData(const QString& ID, QString& Data, bool zip) override;
  int IsAutenticationData(const QString& ID, QString& Caption) override;
  bool SetUPOPrint(const std::shared_ptr<IEkspedonLibUPOPrint>& UPOPrint) override;
  bool SetGetKwotaPop(const std::shared_ptr<IEkspedonLibGetKwotaPop>& GetKwotaPop) override;
  bool SetOnSaveData(const std::shared_ptr<IEkspedonLibOnSaveData>& OnSaveData) override;
};

namespace lib {

// The main-interface object, created on first use.
std::shared_ptr<TEkspedonLibMainExIntf> MainInterface();

// Frees the hidden data form with everything loaded into it.
void Clear();
// Loads a form-data text into the run's form set (appending its forms) and
// copies the send record stored with each form without a parent into the
// record store. False on any failure.
bool AddData(const QString& FormulData);
// The send record of form `ID` as name=value lines, re-packed when `zip`
// differs from its stored packing. False when there is no record.
bool GetData(const QString& ID, QString& Data, bool zip);
// Sets the status-test flag; the previous value.
bool SetStatusTest(bool test);

// The hidden data form of the run, or none (for tests).
TEkspedon3_Form* DataForm();

}  // namespace lib

}  // namespace ekspedon
