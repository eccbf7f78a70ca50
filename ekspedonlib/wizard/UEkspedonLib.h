#pragma once

// The library-wide state behind the sending library's exports: the one
// main-interface object, the sending wizard and the hidden data form of the
// current sending run, the clean-up and stand-alone start marks and the
// status-test flag. Everything here is touched only from the host's
// user-interface thread. Every function catches everything: nothing the
// library raises reaches the host.

#include "ekspedonlib/interface/EkspedonLib_Intf.h"

#include <QString>

#include <memory>

namespace ekspedon {

class TEkspedon3_Form;
class TSelectFormulToSend_Form;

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

// Frees the wizard and the hidden data form with everything loaded into them.
void Clear();
// Loads a form-data text into the run's form set (appending its forms) and
// copies the send record stored with each form without a parent into the
// record store. False on any failure.
bool AddData(const QString& FormulData);
// One binding definition under its name without folder and extension; an
// empty text reads the named file.
bool AddDigX(const QString& DigXName, const QString& DigXData);
// The send record of form `ID` as name=value lines, re-packed when `zip`
// differs from its stored packing. False when there is no record.
bool GetData(const QString& ID, QString& Data, bool zip);
bool CreateXML(const QString& ID, QString& XML, QString& Raport, bool ShowRaport);
bool CreateXMLAndSend(const QString& ID, QString& XML, QString& Raport, bool ShowRaport, bool UseAuthenticationData,
                      const QString& AuthenticationData, bool TestMode, IProgressbarEvent* Progress);
// Sets the status-test flag; the previous value.
bool SetStatusTest(bool test);
int IsAutenticationData(const QString& ID, QString& Caption);
bool ShowWizard(TEkspedonWindowHandle Parent, bool UseAuthenticationData, const QString& AuthenticationData,
                bool DefaultTestMode);
bool ShowWizardEx(TEkspedonWindowHandle Parent, bool& KoniecznyZapisDanych, bool UseAuthenticationData,
                  const QString& AuthenticationData, bool DefaultTestMode);
void RaportShowModal(bool Modal);
bool ReadStatus(TEkspedonWindowHandle Parent, const QString& RefId, QString& Raport, int& StatusNo, QString& StatusTx,
                bool TestMode, bool Silent);
bool SetUPOPrint(const std::shared_ptr<IEkspedonLibUPOPrint>& UPOPrint);
bool SetGetKwotaPop(const std::shared_ptr<IEkspedonLibGetKwotaPop>& GetKwotaPop);
bool SetOnSaveData(const std::shared_ptr<IEkspedonLibOnSaveData>& OnSaveData);

// The library's application title.
QString ApplicationTitle();

// The run's forms, or none (for tests).
TEkspedon3_Form* DataForm();
TSelectFormulToSend_Form* Wizard();

}  // namespace lib

}  // namespace ekspedon
