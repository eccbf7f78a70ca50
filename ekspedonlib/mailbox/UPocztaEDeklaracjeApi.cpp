/*
 * Implements the mailbox's C functions over the list from GlobalXMLDataList and the window from
 * ShowPocztaEDeklaracje. Documents go in through AddXML or AddXML2 and get a key, the window works
 * on that same list, and GetStatus reads the outcome back by key. Texts go out as pointers into
 * static buffers, one set per function, so a caller must copy a text before it calls the same
 * function again. Exceptions end as a 0 result, because the callers use a plain C interface.
 */
#include "ekspedonlib/mailbox/UPocztaEDeklaracjeApi.h"

#include "ekspedonlib/mailbox/UPocztaEDeklaracje_Form.h"
#include "ekspedonlib/mailbox/UXMLDataList.h"
#include "platform/CodePage.h"

#include <QFile>
#include <QWidget>

namespace ekspedon::api {

namespace {

// One buffer per out text of each function: valid until that function is
// called again.
struct TOut {
  QByteArray RefId, StatusTxt, UPO, Errors, XML, Dane;
};
TOut gAddXML, gAddXML2, gShowWizard, gGetStatus, gExtract;

// Assigning to the buffer ends the life of the pointer given out for it before.
const char* Out(QByteArray& buffer, const QByteArray& value) {
  buffer = value;
  return buffer.constData();  // never null: an empty text is ""
}

// Makes a null text the same as an empty one and copies the caller's bytes, so nothing refers to
// them after the call.
QByteArray In(const char* text) { return text ? QByteArray(text) : QByteArray(); }

// QWidget::find knows only windows of this process; a handle from elsewhere gives null, and the
// mailbox window then opens without an owner.
QWidget* OwnerOf(TWindowHandle wnd) { return wnd ? QWidget::find(WId(wnd)) : nullptr; }

// Checked on the plain number before it is cast to TEngineMode, so only 0 to 3 pass.
bool InRange(TEngineModeValue mode) { return mode >= 0 && mode <= int(TEngineMode::em_SecureBB); }

// The stored status of a document (offline).
void StoredStatus(const QByteArray& id, const char** refIdOut, const char** statusTxtOut) {
  int32_t status = 0;
  const char *upo = nullptr, *errors = nullptr, *ref = nullptr, *txt = nullptr;
  GetStatus(id.constData(), &ref, &status, &txt, &upo, 0, 0, &errors);
  if (refIdOut) *refIdOut = Out(gShowWizard.RefId, In(ref));
  // Copied from GetStatus's buffers into ShowWizard's own, so that a later GetStatus does not
  // change texts ShowWizard has handed out.
  if (statusTxtOut) *statusTxtOut = Out(gShowWizard.StatusTxt, In(txt));
}

}  // namespace

QByteArray TestDeclaration() {
  QFile f(QStringLiteral(":/ekspedon/rcdata/TESTXML"));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TLongBool AddXML(const char* xml, const char* Title, const char** refId) noexcept {
  try {
    // Stored without a reference number and with status 0; the key AddXMLData returns is what the
    // caller later passes to GetStatus or RemoveXML.
    const QByteArray id = AddXMLData(GlobalXMLDataList(), In(xml), {}, 0, In(Title));
    if (refId) *refId = Out(gAddXML.RefId, id);
    return kLongTrue;
  } catch (...) {
    return 0;
  }
}

TLongBool AddXML2(const char* xml, const char* refId, int32_t status, const char* Title,
                  const char** refIdOut) noexcept {
  try {
    const QByteArray id = AddXMLData(GlobalXMLDataList(), In(xml), In(refId), status, In(Title));
    if (refIdOut) *refIdOut = Out(gAddXML2.RefId, id);
    return kLongTrue;
  } catch (...) {
    return 0;
  }
}

TLongBool ShowWizard(void*, TWindowHandle wnd, const char* xml, const char*, const char** refIdOut,
                     const char** statusTxtOut, TLongBool testWebService) noexcept {
  try {
    if (refIdOut) *refIdOut = Out(gShowWizard.RefId, {});
    if (statusTxtOut) *statusTxtOut = Out(gShowWizard.StatusTxt, {});
    // The list is emptied before the document is checked, so a blank document also leaves an empty
    // mailbox.
    GlobalXMLDataList().Clear();
    if (In(xml).trimmed().isEmpty()) return 0;
    const QByteArray id = AddXMLData(GlobalXMLDataList(), In(xml), {}, 0, QStringLiteral("Dane XML").toUtf8());
    const bool ok = ShowPocztaEDeklaracje(OwnerOf(wnd), testWebService != 0, 7, nullptr);
    // Filled in whether or not the window was accepted, so a caller that gets 0 can still see how
    // far the document came.
    StoredStatus(id, refIdOut, statusTxtOut);
    return ok ? kLongTrue : 0;
  } catch (...) {
    return 0;
  }
}

TLongBool ShowWizardNew(void*, TWindowHandle wnd, TLongBool testWebService, uint16_t Param,
                        TChangeStatusEventC OnChangeStatus) noexcept {
  try {
    return ShowPocztaEDeklaracje(OwnerOf(wnd), testWebService != 0, Param, OnChangeStatus) ? kLongTrue : 0;
  } catch (...) {
    return 0;
  }
}

TLongBool GetStatus(const char* RefId, const char** RefIdOut, int32_t* status, const char** statusTxtOut,
                    const char** UPO, TLongBool testWebService, TLongBool OnLine, const char** Errors) noexcept {
  try {
    TOut& o = gGetStatus;
    const auto clear = [&] {
      if (RefIdOut) *RefIdOut = Out(o.RefId, {});
      if (status) *status = 0;
      if (statusTxtOut) *statusTxtOut = Out(o.StatusTxt, {});
      if (UPO) *UPO = Out(o.UPO, {});
      if (Errors) *Errors = Out(o.Errors, {});
    };
    // The outputs are emptied first, so every early return leaves valid empty texts. This happens
    // before RefId is copied, so callers pass a key of their own and not the text this function
    // last handed out.
    clear();
    const QByteArray id = In(RefId);
    TXMLData* d = GlobalXMLDataList().GetXMLDataByRefId(id);
    const bool found = d != nullptr;
    if (!d) {
      // A document missing from the list can only be asked about online, and only by a real
      // number; an empty key or one beginning with "?" ends here with 0.
      if (!OnLine || id.isEmpty() || id.startsWith('?')) return 0;
      // A stand-by entry serves references outside the list. Its result and last error are reset
      // so nothing of the previous query shows, and its RefId is set because the online part reads
      // the number from there.
      d = &SpareXMLData();
      d->FRefIdTemp = id;
      d->FSignatureType = TSignatureType::stCert_EDEK;
      d->SetResult({id, 0, {}, {}});
      d->SetLastError(nullptr);
    }
    bool ok = found;
    QString note;  // why an online read brought nothing
    if (OnLine) {
      // A document the gateway never numbered is not asked about.
      const QByteArray ref = d->RefId();
      // Finding the document counts only for an offline read; online, the result has to be earned
      // by an answer.
      ok = false;
      if (ref.isEmpty() || ref.startsWith('?')) {
        note = QStringLiteral("Dokument nie został jeszcze wysłany (brak numeru referencyjnego).");
      } else {
        try {
          TStatusQuery q;
          q.Test = testWebService != 0;
          q.NrRef = QString::fromLatin1(ref);
          q.Type = d->FSignatureType;
          // An answer without a status leaves the document as it was and
          // reads as not read.
          ok = RefreshStatusWithFallback(q, MailboxGatewaySettings());
          if (ok)
            d->SetResult({ref, q.Status, q.StatusOpis.toUtf8(), q.Upo.toUtf8()});
          else
            note = q.Note;
        } catch (...) {
          ok = false;
        }
      }
    }
    // After a failed online read the status texts stay empty, although the document itself keeps
    // what it had stored.
    if ((found && !OnLine) || (OnLine && ok)) {
      const TXMLDataResult r = d->Result();
      if (RefIdOut) *RefIdOut = Out(o.RefId, r.RefId);
      if (status) *status = r.Status;
      if (statusTxtOut) *statusTxtOut = Out(o.StatusTxt, UnicodeToCp1250(QString::fromUtf8(r.StatusTxt)));
      if (UPO) *UPO = Out(o.UPO, r.UPO);
    }
    if (std::shared_ptr<IError> e = d->LastError(); e && Errors)
      *Errors = Out(o.Errors, e->Text().toUtf8());
    else if (!note.isEmpty() && Errors)
      *Errors = Out(o.Errors, note.toUtf8());
    return (OnLine ? ok : found) ? kLongTrue : 0;
  } catch (...) {
    return 0;
  }
}

TLongBool RemoveXML(const char* refId) noexcept {
  try {
    const QByteArray id = In(refId);
    if (id.isEmpty()) {
      GlobalXMLDataList().Clear();
      return kLongTrue;
    }
    return GlobalXMLDataList().Remove(id) ? kLongTrue : 0;
  } catch (...) {
    return 0;
  }
}

TWordBool SetEngineMode(TEngineModeValue EngineMode) noexcept {
  if (!InRange(EngineMode)) return 0;
  // The namespace is needed: without it the name would mean this very function.
  ekspedon::SetEngineMode(TEngineMode(EngineMode));
  return kWordTrue;
}

TWordBool TestEngineMode(TEngineModeValue EngineMode, TLongBool WithoutAuthorization, TWindowHandle wnd) noexcept {
  try {
    // The test works on the global list, so documents already waiting in it are dropped.
    GlobalXMLDataList().Clear();
    QByteArray xml = TestDeclaration();
    if (xml.isEmpty()) return 0;
    if (WithoutAuthorization) {
      // The block is looked for under two element names and cut from its start up to the closing
      // Deklaracja tag, which stays so that the XML remains well formed. If either end is missing
      // the document is left whole.
      qsizetype from = xml.indexOf("<podp:DaneAutoryzujace");
      if (from < 0) from = xml.indexOf("<podpis:DaneAutoryzujaceVAP");
      const qsizetype to = xml.indexOf("</Deklaracja>", from < 0 ? 0 : from);
      if (from >= 0 && to > from) xml.remove(from, to - from);
    }
    if (!SetEngineMode(EngineMode)) return 0;
    QList<QByteArray> ids;
    for (int i = 1; i <= 5; ++i)
      ids << AddXMLData(GlobalXMLDataList(), xml, {}, 0, (QStringLiteral("Dane testowe ") + QString::number(i)).toUtf8());
    const bool shown = ShowPocztaEDeklaracje(OwnerOf(wnd), true, 7, nullptr);
    for (const QByteArray& id : ids) {
      TXMLData* d = GlobalXMLDataList().GetXMLDataByRefId(id);
      if (!d) return 0;
      const TXMLDataResult r = d->Result();
      // Each of the five documents must have a reference number and a status of 200 or of 300 and
      // above: 200 and 301 pass, 199 and 299 fail the test.
      if (r.RefId.isEmpty() || (r.Status != 200 && r.Status < 300)) return 0;
      GlobalXMLDataList().Remove(id);
    }
    return shown ? kWordTrue : 0;
  } catch (...) {
    return 0;
  }
}

TLongBool ExtractDaneAutoryzujace(const char* FullXML, const char** XML, const char** DaneAutoryzajace) noexcept {
  try {
    const QString full = QString::fromUtf8(In(FullXML));
    const TAuthorizationBlock b = FindAuthorizationBlock(full);
    if (b.Ordinal < 0) {
      if (XML) *XML = Out(gExtract.XML, {});
      if (DaneAutoryzajace) *DaneAutoryzajace = Out(gExtract.Dane, {});
      return 0;
    }
    QString rest = full;
    // Start and End count characters of the QString, not UTF-8 bytes, so the cut is made before
    // converting. A block from 100 to 140 removes 40 characters.
    rest.remove(b.Start, b.End - b.Start);
    if (XML) *XML = Out(gExtract.XML, rest.toUtf8());
    if (DaneAutoryzajace) *DaneAutoryzajace = Out(gExtract.Dane, b.Content.toUtf8());
    return kLongTrue;
  } catch (...) {
    return 0;
  }
}

}  // namespace ekspedon::api
