#pragma once

// TPodstawaPrawnaModule: the one way the program asks for legal-basis and
// help pages. It binds the look-ups GetPodstawaPrawna and GetPlikiPomocy by
// their exported names; the program exports both itself, so they are bound
// from its own exports and no library file is loaded. Neither method ever
// raises: an unbound function, a look-up that finds nothing and an error
// inside it all give an empty page. Main thread only.

#include "shell/core/uDLLBaseModule.h"

#include <QString>

#include <functional>

namespace DataTransfer {
class IInterface;
}

// The exported look-ups' type: the page as the shared wide string result.
using TPodstawaPrawna = void (*)(char16_t** Result, const char16_t* pElemId, const char16_t* pPodstawaId,
                                 DataTransfer::IInterface* pObject);
using TPlikiPomocy = TPodstawaPrawna;

class TPodstawaPrawnaModule : public TDLLBaseModule {
 public:
  // A function of the module's binding by name (nullptr when missing).
  using TResolver = std::function<void*(const char* name)>;

  // The legal-basis page of an element id (every brace removed) or of the
  // passage GUID list `pPodstawaId`; `pObject` answers dynamic conditions.
  QString GetPodstawaPrawna(const QString& pElemId, const QString& pPodstawaId, DataTransfer::IInterface* pObject);
  // The help page; the element id goes as it stands.
  QString GetPlikiPomocy(const QString& pElemId, const QString& pPodstawaId, DataTransfer::IInterface* pObject);

  // The library a build without the exports would bind from,
  // "Dekretor2017.dll".
  QString GetDLLFileName() override;
  void BindFunctions() override;
  bool IsLoaded() override { return FGetPodstawaPrawna && FGetPlikiPomocy; }
  void BeforeUnload() override;

 protected:
  friend class TDLLBaseModule;
  // `resolver`: how names are bound (tests); empty: the base's binding of
  // the bound module's exports.
  explicit TPodstawaPrawnaModule(TResolver resolver = {});

 private:
  TResolver FResolver;
  TPodstawaPrawna FGetPodstawaPrawna = nullptr;
  TPlikiPomocy FGetPlikiPomocy = nullptr;
};
