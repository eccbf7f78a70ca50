/*
 * Serves the two page look-ups through C entry points that share one template: it turns the
 * exported texts into QString, runs the look-up it was given on the loaded store and writes the
 * page to Result.
 */
#include "help/uPodstawaPrawnaExports.h"

#include "help/uDataWrap.h"
#include "help/uPodstawaPrawna.h"
#include "platform/ExportedText.h"

namespace {

template <typename Lookup>
void Answer(char16_t** Result, const char16_t* pElemId, const char16_t* pPodstawaId, DataTransfer::IInterface* pObject,
            Lookup lookup) {
  AssignExportedText(Result, QString());
  const TLegalTextStore* store = LegalTextStore();
  if (!store) return;
  // Declared outside the try block so that the last assignment runs after success and failure
  // alike.
  QString page;
  try {
    page = lookup(*store, FromExportedText(pElemId), FromExportedText(pPodstawaId), pObject);
  } catch (...) {
    // No exception leaves an exported function; the caller sees no page.
    page.clear();
  }
  AssignExportedText(Result, page);
}

}  // namespace

extern "C" {

void GetPodstawaPrawna(char16_t** Result, const char16_t* pElemId, const char16_t* pPodstawaId,
                       DataTransfer::IInterface* pObject) {
  Answer(Result, pElemId, pPodstawaId, pObject, GetPodstawaPrawnaPage);
}

void GetPlikiPomocy(char16_t** Result, const char16_t* pElemId, const char16_t* pPodstawaId,
                    DataTransfer::IInterface* pObject) {
  Answer(Result, pElemId, pPodstawaId, pObject, GetPlikiPomocyPage);
}

}  // extern "C"
