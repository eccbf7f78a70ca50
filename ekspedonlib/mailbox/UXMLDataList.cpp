/*
 * Keeps the mailbox's documents and works out how far each has got. AddXMLData turns the caller's
 * XML into a TXMLData, moves the authorization fields out of the text and puts the document in a
 * list; later its signature, reference and status are set, and State derives the stage from them.
 * Those changing fields are guarded by a lock per document, because a sending thread writes them
 * while others read. The lists have no lock of their own. The clock, timing, gateway settings and
 * online check can be replaced, each falling back to a default when unset.
 */
#include "ekspedonlib/mailbox/UXMLDataList.h"

#include <QThread>

#include <atomic>
#include <chrono>

namespace ekspedon {

namespace {

std::mutex gSettingsLock;  // the replaceable clocks, settings and checks below

// The slots hand out references, so gSettingsLock must be held while one is read or assigned.
std::function<QDateTime()>& ClockSlot() {
  static std::function<QDateTime()> clock;
  return clock;
}

TMailboxTiming& TimingSlot() {
  static TMailboxTiming timing;
  return timing;
}

std::function<TGatewaySettings()>& SettingsSlot() {
  static std::function<TGatewaySettings()> provider;
  return provider;
}

std::function<bool()>& OnlineSlot() {
  static std::function<bool()> check;
  return check;
}

// A single value read and written whole, so it is atomic and stays outside gSettingsLock.
std::atomic<TEngineMode> gEngineMode{TEngineMode::em_SecureBB};

// The start of the first element `name` (any case) whose name ends there,
// and the position after its start tag; -1 when none.
qsizetype FindStartTag(const QString& text, const QString& name, qsizetype from, qsizetype& contentStart) {
  const QString open = QLatin1Char('<') + name;
  for (qsizetype at = text.indexOf(open, from, Qt::CaseInsensitive); at >= 0;
       at = text.indexOf(open, at + 1, Qt::CaseInsensitive)) {
    const qsizetype n = at + open.size();
    if (n >= text.size()) return -1;
    const QChar next = text[n];
    // Passes over longer names that merely begin alike: a search for "Poz" skips "<Pozycja>". A
    // prefixed "<x:Poz>" does not match either, since "<" must stand right before the name.
    if (next != QLatin1Char('>') && !next.isSpace()) continue;
    const qsizetype close = text.indexOf(QLatin1Char('>'), n);
    if (close < 0) return -1;
    // Set only on success. In "<NIP>123" the start is 0 and the content begins at 5.
    contentStart = close + 1;
    return at;
  }
  return -1;
}

}  // namespace

bool IsFinalState(TXMLDataState state) {
  return state == TXMLDataState::ds_SentAccept || state == TXMLDataState::ds_IsNotAccept;
}

bool IsPendingState(TXMLDataState state) {
  // ds_ToSign is neither pending nor final, so a document still to be signed passes neither test.
  return state == TXMLDataState::ds_Signed || state == TXMLDataState::ds_WhenSending ||
         state == TXMLDataState::ds_DataExpect;
}

// ---- Document ----------------------------------------------------------------------

QByteArray TXMLData::SignedData() const {
  std::lock_guard<std::mutex> lock(FLock);
  return FSignedData;
}
void TXMLData::SetSignedData(const QByteArray& data) {
  std::lock_guard<std::mutex> lock(FLock);
  FSignedData = data;
}
// SignedData takes FLock itself, so this must not be called with the lock held; the encoding works
// on the copy, after the lock is released.
QByteArray TXMLData::SignedDataAsBase64() const { return SignedData().toBase64(); }
QByteArray TXMLData::RefId() const {
  std::lock_guard<std::mutex> lock(FLock);
  return FRefId;
}
void TXMLData::SetRefId(const QByteArray& refId) {
  std::lock_guard<std::mutex> lock(FLock);
  FRefId = refId;
}
int TXMLData::Status() const {
  std::lock_guard<std::mutex> lock(FLock);
  return FStatus;
}
void TXMLData::SetStatus(int status) {
  std::lock_guard<std::mutex> lock(FLock);
  FStatus = status;
}
QByteArray TXMLData::StatusTxt() const {
  std::lock_guard<std::mutex> lock(FLock);
  return FStatusTxt;
}
QByteArray TXMLData::UPO() const {
  std::lock_guard<std::mutex> lock(FLock);
  return FUPO;
}
TXMLDataResult TXMLData::Result() const {
  // One lock covers all four fields, so they belong to the same answer; separate getters could mix
  // two.
  std::lock_guard<std::mutex> lock(FLock);
  return {FRefId, FStatus, FStatusTxt, FUPO};
}
bool TXMLData::SetResult(const TXMLDataResult& result) {
  std::lock_guard<std::mutex> lock(FLock);
  // Compared before the fields are overwritten. Only the status counts: 300 followed by 300 with a
  // new text returns false.
  const bool changed = FStatus != result.Status;
  FRefId = result.RefId;
  FStatus = result.Status;
  FStatusTxt = result.StatusTxt;
  FUPO = result.UPO;
  return changed;
}
std::shared_ptr<IError> TXMLData::LastError() const {
  std::lock_guard<std::mutex> lock(FLock);
  return FLastError;
}
void TXMLData::SetLastError(std::shared_ptr<IError> error) {
  std::lock_guard<std::mutex> lock(FLock);
  FLastError = std::move(error);
}
bool TXMLData::WhenSending() const {
  std::lock_guard<std::mutex> lock(FLock);
  return FWhenSending;
}
void TXMLData::SetWhenSending() {
  std::lock_guard<std::mutex> lock(FLock);
  // Matters only while the status is 0 or less; a positive status alone decides the state.
  FWhenSending = true;
}

TXMLDataState TXMLData::State() const {
  std::lock_guard<std::mutex> lock(FLock);
  const int s = FStatus;
  if (s <= 0) {
    if (FWhenSending) return TXMLDataState::ds_WhenSending;
    // Reads the field directly because FLock is already held, and the getter would lock the same
    // mutex a second time.
    return FSignedData.isEmpty() ? TXMLDataState::ds_ToSign : TXMLDataState::ds_Signed;
  }
  switch (GatewayStatusClass(s)) {
    case TGatewayStatusClass::Resend:
      return TXMLDataState::ds_WhenSending;  // sent again
    case TGatewayStatusClass::Accepted:
      return TXMLDataState::ds_SentAccept;
    case TGatewayStatusClass::AskAgain:
    case TGatewayStatusClass::Processing:
      return TXMLDataState::ds_DataExpect;
    default:
      // A message the gateway could not process (100 and the like) is not
      // taken for sent and not polled, like a rejected document.
      return TXMLDataState::ds_IsNotAccept;
  }
}

bool TXMLData::IsTempID() const {
  const QByteArray ref = RefId();
  // True while the reference is still the one the document was added with. A document added
  // without a reference has an empty one and gives false.
  return !ref.isEmpty() && ref == FRefIdTemp;
}

// ---- List -----------------------------------------------------------------------------

int TXMLDataList::Add(std::shared_ptr<TXMLData> data) {
  FItems.push_back(std::move(data));
  return int(FItems.size()) - 1;
}

// Drops the list's share only; a sending thread holds its own shared pointer and keeps its
// document alive.
void TXMLDataList::Clear() { FItems.clear(); }

int TXMLDataList::IndexOf(const TXMLData* data) const {
  for (size_t i = 0; i < FItems.size(); ++i)
    if (FItems[i].get() == data) return int(i);
  return -1;
}

TXMLData* TXMLDataList::GetXMLDataByRefId(const QByteArray& id) const {
  if (id.isEmpty()) return nullptr;
  for (const auto& d : FItems)
    if (d->RefId() == id || d->FRefIdTemp == id) return d.get();
  return nullptr;
}

std::shared_ptr<TXMLData> TXMLDataList::Remove(const QByteArray& id) {
  if (id.isEmpty()) return nullptr;
  for (auto it = FItems.begin(); it != FItems.end(); ++it) {
    if ((*it)->RefId() == id || (*it)->FRefIdTemp == id) {
      // Ownership is taken out before erase destroys the slot. Entries behind it move down by one,
      // so indexes obtained earlier no longer fit.
      std::shared_ptr<TXMLData> taken = std::move(*it);
      FItems.erase(it);
      return taken;
    }
  }
  return nullptr;
}

TXMLDataList& GlobalXMLDataList() {
  // Built on first use, and C++ guarantees that this happens once even with several threads.
  static TXMLDataList list;
  return list;
}

TXMLData& SpareXMLData() {
  // One object for all callers, so what one leaves in it the next one sees.
  static TXMLData spare;
  return spare;
}

// ---- Adding ----------------------------------------------------------------------------

void SetMailboxClock(std::function<QDateTime()> clock) {
  std::lock_guard<std::mutex> lock(gSettingsLock);
  ClockSlot() = std::move(clock);
}

QDateTime MailboxNow() {
  std::function<QDateTime()> clock;
  {
    std::lock_guard<std::mutex> lock(gSettingsLock);
    // The function is copied under the lock and called after its release, so it may itself use the
    // setters here without deadlock.
    clock = ClockSlot();
  }
  return clock ? clock() : QDateTime::currentDateTime();
}

QByteArray TemporaryIdentifier(const QDateTime& now, int count) {
  // The count keeps documents added within the same second apart: with two already listed the
  // ending is 3.
  return "?" + now.toString(QStringLiteral("yyMMdd hhmmss")).toLatin1() + QByteArray::number(count + 1);
}

bool IsBatchDocument(const QString& xml) {
  const QString upper = xml.toUpper();
  // Plain text search on an upper-case copy, so the patterns must be upper case too. The closing
  // "<" makes the code end after four zeros, and the two position patterns cover names without and
  // with a prefix.
  return upper.contains(QStringLiteral("KODURZEDU>0000<")) &&
         (upper.contains(QStringLiteral("<POZYCJA TYP=\"G\">")) || upper.contains(QStringLiteral(":POZYCJA TYP=\"G\">")));
}

QString ElementContent(const QString& text, const QString& name) {
  qsizetype content = -1;
  if (FindStartTag(text, name, 0, content) < 0) return {};
  const qsizetype end = text.indexOf(QStringLiteral("</") + name + QLatin1Char('>'), content, Qt::CaseInsensitive);
  // Returns the raw text with references undecoded. A missing, unclosed or empty element gives the
  // same empty result.
  return end < 0 ? QString() : text.mid(content, end - content);
}

TAuthorizationBlock FindAuthorizationBlock(const QString& xml) {
  // The order of this list decides which block is taken, not the order in the document.
  for (int ordinal : {1, 2, 4, 5, 7}) {
    const QString name = SignatureTypeNodeName(TSignatureType(ordinal)).old;
    // Without a name the search would look for a bare "<".
    if (name.isEmpty()) continue;
    qsizetype content = -1;
    const qsizetype start = FindStartTag(xml, name, 0, content);
    if (start < 0) continue;
    const QString close = QStringLiteral("</") + name + QLatin1Char('>');
    const qsizetype end = xml.indexOf(close, content, Qt::CaseInsensitive);
    if (end < 0) continue;
    TAuthorizationBlock b;
    b.Ordinal = ordinal;
    b.Content = xml.mid(content, end - content);
    b.Start = start;
    // Start and End enclose the tags as well, while Content lies between them: "<A>xy</A>" gives
    // Start 0, End 9 and Content "xy".
    b.End = end + close.size();
    return b;
  }
  return {};
}

QByteArray AddXMLData(TXMLDataList& list, const QByteArray& xml, const QByteArray& refId, int status,
                      const QByteArray& title) {
  auto d = std::make_shared<TXMLData>();
  d->FXML = QString::fromUtf8(xml).trimmed();
  d->FTitle = title;
  d->SetStatus(status);
  d->FRefIdTemp = refId.isEmpty() ? TemporaryIdentifier(MailboxNow(), list.Count()) : refId;
  // Only a reference from the caller becomes the RefId; a generated identifier stays in
  // FRefIdTemp, by which the list can find the document too.
  if (!refId.isEmpty()) d->SetRefId(refId);
  const bool batch = IsBatchDocument(d->FXML);
  // The block's positions are offsets into FXML as it is now, so the text must not change before
  // the removal below.
  const TAuthorizationBlock block = FindAuthorizationBlock(d->FXML);
  if (block.Ordinal >= 0) {
    int ordinal = block.Ordinal;
    // Must precede the field lookup, as the final type decides which field names are read. Types 2
    // and 5 stay as they are in a batch.
    if (batch && (ordinal == 1 || ordinal == 4)) ordinal = 7;
    d->FSignatureType = TSignatureType(ordinal);
    const QString fields = SignatureFieldsName(d->FSignatureType).old;
    for (const QString& field : fields.split(QLatin1Char(','), Qt::SkipEmptyParts))
      d->FSigData << field + QLatin1Char('=') + ElementContent(block.Content, field);
    d->FXML.remove(block.Start, block.End - block.Start);
  }
  if (batch && (d->FSignatureType == TSignatureType::stCert_EDEK || d->FSignatureType == TSignatureType::stCert_UBD))
    d->FSignatureType = TSignatureType::stCertZ_UBD;
  // Copied first because d is empty once it has been moved into the list.
  const QByteArray id = d->FRefIdTemp;
  list.Add(std::move(d));
  return id;
}

void SetEngineMode(TEngineMode mode) { gEngineMode = mode; }
TEngineMode EngineMode() { return gEngineMode; }

int MaxSendThreadsFor(TEngineMode mode) {
  // The window's MaxSendThreads has the same two numbers but goes by its own flag, so a change
  // here belongs there too.
  return mode == TEngineMode::em_synapse || mode == TEngineMode::em_INDY ? 1 : 15;
}

// ---- Waiting and the gateway ------------------------------------------------------------

void SetMailboxTiming(TMailboxTiming timing) {
  std::lock_guard<std::mutex> lock(gSettingsLock);
  TimingSlot() = std::move(timing);
}

qint64 MailboxMs() {
  std::function<qint64()> now;
  {
    std::lock_guard<std::mutex> lock(gSettingsLock);
    now = TimingSlot().NowMs;
  }
  if (now) return now();
  // A steady clock does not jump when the system time is changed; its origin is arbitrary, so only
  // differences mean something.
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void MailboxWait(int ms, const std::atomic<bool>* stop) {
  std::function<void(int, const std::atomic<bool>*)> wait;
  {
    std::lock_guard<std::mutex> lock(gSettingsLock);
    wait = TimingSlot().Wait;
  }
  // A replacement takes over the whole wait, including watching the stop flag.
  if (wait) return wait(ms, stop);
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < until) {
    if (stop && *stop) return;
    // Sleeps in slices of at most 10 ms so that a stop is noticed soon: 25 ms runs as about 10, 10
    // and 5. The lower bound of 1 covers a rest under a millisecond, which rounds down to 0 and
    // would make the loop spin.
    QThread::msleep(std::min<qint64>(
        10, std::max<qint64>(1, std::chrono::duration_cast<std::chrono::milliseconds>(
                                    until - std::chrono::steady_clock::now())
                                    .count())));
  }
}

void SetMailboxGatewaySettings(std::function<TGatewaySettings()> provider) {
  std::lock_guard<std::mutex> lock(gSettingsLock);
  SettingsSlot() = std::move(provider);
}

TGatewaySettings MailboxGatewaySettings() {
  std::function<TGatewaySettings()> provider;
  {
    std::lock_guard<std::mutex> lock(gSettingsLock);
    provider = SettingsSlot();
  }
  // Asked anew on each call, so changed settings apply from the next call on.
  return provider ? provider() : TGatewaySettings::FromRegistry();
}

void SetMailboxOnlineCheck(std::function<bool()> check) {
  std::lock_guard<std::mutex> lock(gSettingsLock);
  OnlineSlot() = std::move(check);
}

bool MailboxIsOnline() {
  std::function<bool()> check;
  {
    std::lock_guard<std::mutex> lock(gSettingsLock);
    check = OnlineSlot();
  }
  // With no check set the answer is yes, without probing the network.
  return check ? check() : true;
}

}  // namespace ekspedon
