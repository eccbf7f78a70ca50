#pragma once

// The mailbox's documents: one e-declaration waiting to be signed, sent or
// answered, and the list of them that lives as long as the library. Sending
// threads write a document's results while the window reads them, so every
// field that changes after adding is read and written under the document's
// own lock; what is fixed when the document is added is read freely.

#include "ekspedonlib/sending/UEDeklaracjeComponents.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <atomic>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace ekspedon {

enum class TXMLDataState { ds_ToSign, ds_Signed, ds_WhenSending, ds_DataExpect, ds_SentAccept, ds_IsNotAccept };

// The state a status number stands for (before the document's own marks).
bool IsFinalState(TXMLDataState state);
// ds_Signed, ds_WhenSending or ds_DataExpect: something is still to be done.
bool IsPendingState(TXMLDataState state);

// The results of a send or a status query, copied into a document at once.
struct TXMLDataResult {
  QByteArray RefId;
  int Status = 0;
  QByteArray StatusTxt;
  QByteArray UPO;
};

class TXMLData {
 public:
  TXMLData() = default;
  TXMLData(const TXMLData&) = delete;
  TXMLData& operator=(const TXMLData&) = delete;

  // Fixed when the document is added.
  QByteArray FTitle;  // UTF-8
  QString FXML;       // trimmed, without its authorization block
  QByteArray FRefIdTemp;
  TSignatureType FSignatureType = TSignatureType::stCert_EDEK;
  // The authorization values ("name=value"). Kept in memory only: never
  // logged, shown or written anywhere.
  QStringList FSigData;

  // Guarded: written by sending threads and signing, read by the window.
  QByteArray SignedData() const;
  void SetSignedData(const QByteArray& data);
  QByteArray SignedDataAsBase64() const;
  QByteArray RefId() const;
  void SetRefId(const QByteArray& refId);
  int Status() const;
  void SetStatus(int status);
  QByteArray StatusTxt() const;
  QByteArray UPO() const;
  TXMLDataResult Result() const;
  // Copies all four results; true when the status changed.
  bool SetResult(const TXMLDataResult& result);
  std::shared_ptr<IError> LastError() const;
  void SetLastError(std::shared_ptr<IError> error);
  bool WhenSending() const;
  void SetWhenSending();

  TXMLDataState State() const;
  bool IsTempID() const;
  // The title decoded from UTF-8.
  QString TitleText() const { return QString::fromUtf8(FTitle); }

 private:
  mutable std::mutex FLock;
  QByteArray FSignedData;
  QByteArray FUPO;
  int FStatus = 0;
  QByteArray FStatusTxt;
  QByteArray FRefId;
  std::shared_ptr<IError> FLastError;
  bool FWhenSending = false;
};

class TXMLDataList {
 public:
  int Add(std::shared_ptr<TXMLData> data);
  void Clear();
  int Count() const { return int(FItems.size()); }
  TXMLData* Item(int index) const { return FItems[size_t(index)].get(); }
  // A sending thread keeps its document alive while it runs.
  std::shared_ptr<TXMLData> Shared(int index) const { return FItems[size_t(index)]; }
  int IndexOf(const TXMLData* data) const;
  // The first document whose reference number or temporary identifier is
  // `id`; none for an empty id.
  TXMLData* GetXMLDataByRefId(const QByteArray& id) const;
  // Takes the first such document out of the list; empty when none.
  std::shared_ptr<TXMLData> Remove(const QByteArray& id);

  int CertIndex = -1;
  QString CertName;
  QString Issuer;
  std::shared_ptr<IError> LastError() const { return FLastError; }
  void SetLastError(std::shared_ptr<IError> error) { FLastError = std::move(error); }

 private:
  std::vector<std::shared_ptr<TXMLData>> FItems;
  std::shared_ptr<IError> FLastError;
};

// The list of the loaded library, and the spare document of status queries
// for reference numbers the list does not hold.
TXMLDataList& GlobalXMLDataList();
TXMLData& SpareXMLData();

// ---- Adding ----------------------------------------------------------------

// The clock of temporary identifiers (the current time by default).
void SetMailboxClock(std::function<QDateTime()> clock);
QDateTime MailboxNow();

// "?yyMMdd hhmmss" and the number of documents already listed plus one.
QByteArray TemporaryIdentifier(const QDateTime& now, int count);
bool IsBatchDocument(const QString& xml);

// An authorization element found in a document.
struct TAuthorizationBlock {
  int Ordinal = -1;        // of the first element name found, -1 when none
  QString Content;         // between its tags
  qsizetype Start = -1;    // the start tag
  qsizetype End = -1;      // after the end tag
};
// The first authorization element (by ordinal 1, 2, 4, 5, 7) present with
// its end tag; names without regard to case.
TAuthorizationBlock FindAuthorizationBlock(const QString& xml);
// The content of the first element `name` in `text` ("" when missing).
QString ElementContent(const QString& text, const QString& name);

// Adds a document (XML and title as UTF-8 bytes); the identifier it is known
// by: the reference number when given, else the temporary one.
QByteArray AddXMLData(TXMLDataList& list, const QByteArray& xml, const QByteArray& refId, int status,
                      const QByteArray& title);

// The engine mode of the older interface; it only sets the thread limit.
enum class TEngineMode { em_synapse, em_WSDL, em_INDY, em_SecureBB };
void SetEngineMode(TEngineMode mode);
TEngineMode EngineMode();
// Threads a mailbox window may run at once in a mode.
int MaxSendThreadsFor(TEngineMode mode);

// ---- Waiting and the gateway --------------------------------------------------

// The waits of the sending threads and of the window: a clock in
// milliseconds and a pause that ends early when `stop` is set. Real time by
// default; tests make both instant.
struct TMailboxTiming {
  std::function<qint64()> NowMs;
  std::function<void(int ms, const std::atomic<bool>* stop)> Wait;
};
void SetMailboxTiming(TMailboxTiming timing);
qint64 MailboxMs();
void MailboxWait(int ms, const std::atomic<bool>* stop = nullptr);

// The gateway settings of the mailbox's components (the registry's by
// default).
void SetMailboxGatewaySettings(std::function<TGatewaySettings()> provider);
TGatewaySettings MailboxGatewaySettings();
// Whether the computer reports an internet connection (online when unknown).
void SetMailboxOnlineCheck(std::function<bool()> check);
bool MailboxIsOnline();

}  // namespace ekspedon
