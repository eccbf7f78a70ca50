/*
 * Implements the exported functions: creating a settlement set, changing its kind, turning
 * analytic identifiers into box labels and numbers, and reading stored send records. The labels
 * and numbers come from a process-wide TBoxLabelLookups, filled on first use by making a reference
 * settlement and walking the items of its forms. After that its maps no longer change and are read
 * without a lock. The conversion functions throw when they have no usable set or converter, while
 * the two record readers turn any exception into an empty string.
 */
#include "transfer/UDataTransferExports.h"

#include "engine/EngineDateSettings.h"
#include "platform/CodePage.h"
#include "platform/StoredSendRecord.h"
#include "platform/TextFormat.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"
#include "transfer/DataTransferErrors.h"
#include "transfer/ISettlementConverter.h"
#include "transfer/TAnalyticFieldNumbers.h"
#include "transfer/TCustomDataTransferSet.h"
#include "transfer/TDataTransferForm.h"
#include "transfer/TDataTransferItem.h"
#include "transfer/TDataTransferSet.h"
#include "vosk2lib/UVosk2ZLib.h"

namespace {

// A null interface fails the cast as well, so it ends in the same exception. The reference is
// valid as long as the caller holds the interface.
TDataTransferSet& ZestawZrodlowy(const TIntf<IDataTransferSet>& pSet) {
  auto* set = dynamic_cast<TDataTransferSet*>(pSet.get());
  if (!set) throw EDataTransferException(QStringLiteral("Brak rozliczenia do zmiany rodzaju."));
  return *set;
}

std::unique_ptr<ISettlementConverter> Konwerter(TDataTransferSet& pSet) {
  std::unique_ptr<ISettlementConverter> konwerter = CreateSettlementConverter(pSet);
  if (!konwerter) {
    throw EDataTransferException(QStringLiteral("Zmiana rodzaju rozliczenia z zachowaniem danych jest niedostępna."));
  }
  return konwerter;
}

// The label a box is shown under: its user symbol (for a check box of a
// group whose user symbol names the choice, "6_1", the group's label),
// else its symbol, else its number.
QString Etykieta(TDataTransferItem* pItem) {
  if (!pItem->UserSymbol().isEmpty()) {
    auto* box = dynamic_cast<TDataTransferBool*>(pItem);
    // A box "6_1" in a group whose user symbol is "6" is labelled "6". A group without a user
    // symbol falls back to its own symbol or number through the same call.
    if (box && box->Group() && pItem->UserSymbol().contains(QLatin1Char('_'))) return Etykieta(box->Group());
    return pItem->UserSymbol();
  }
  if (!pItem->Symbol().isEmpty()) return pItem->Symbol();
  return QString::number(pItem->nrPola());
}

// The value of the first line "name=value" of that name (letter case ignored).
QString Wartosc(const QStringList& pLines, QLatin1String pName) {
  for (const QString& line : pLines) {
    // Only the first "=" splits the line, so the value may contain more of them: for
    // "States=200,300" eq is 6, the length of the name, and "200,300" is returned. A line without
    // "=" gives -1 and never matches.
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq == pName.size() && QStringView(line).left(eq).compare(pName, Qt::CaseInsensitive) == 0) {
      return line.mid(eq + 1);
    }
  }
  return QString();
}

// Shared by States, IdRefs and Data, so that one position means the same send in all three, and by
// the name=value pairs inside a single entry.
QStringList ListaPrzecinkowa(const QString& pText) {
  return FromDelimitedText(pText, QLatin1Char(','), QLatin1Char('"'), true);
}

// The send entries of a record's Data (one per state); false when they
// cannot be read (a damaged stream, beyond kMaxInflatedReceiptSize).
bool WpisyWysylki(const QStringList& lines, QStringList& pWpisy) {
  const QByteArray bajty = HexDumpBytes(Wartosc(lines, QLatin1String("Data")));
  QString tekst;
  if (Wartosc(lines, QLatin1String("zip")) == QLatin1String("1")) {
    QByteArray rozpakowane;
    // On failure pWpisy stays as the caller passed it.
    if (ZLibInflate(bajty, rozpakowane, kMaxInflatedReceiptSize) != TZLibResult::Ok) return false;
    // Inflated text that starts with the UTF-8 byte order mark is decoded as UTF-8 after dropping
    // these three bytes; without the mark it is read as code page 1250.
    static const QByteArray kBOM("\xEF\xBB\xBF");
    tekst = rozpakowane.startsWith(kBOM) ? QString::fromUtf8(rozpakowane.mid(kBOM.size()))
                                         : Cp1250ToUnicode(rozpakowane);
  } else {
    tekst = Cp1250ToUnicode(BytesUpToZero(bajty));
  }
  pWpisy = ListaPrzecinkowa(tekst);
  return true;
}

QString WyciagnijUPO(const QString& pDane) {
  const QStringList lines = StoredSendRecordLines(pDane);
  const QStringList states = ListaPrzecinkowa(Wartosc(lines, QLatin1String("States")));
  qsizetype pozycja = -1;
  // Searches from the end for the latest "200": with States "200,300,200" position 2 is taken,
  // with "200,300" position 0, so a later different state does not hide it. Data is not decoded
  // unless such a state exists.
  for (qsizetype i = states.size() - 1; i >= 0; --i) {
    if (states[i] == QLatin1String("200")) {
      pozycja = i;
      break;
    }
  }
  if (pozycja < 0) return QString();
  QStringList dane;
  if (!WpisyWysylki(lines, dane)) return QString();
  // Data may hold fewer entries than States; a missing entry gives an empty result.
  return pozycja < dane.size() ? dane[pozycja] : QString();
}

QString OstatniStanWysylki(const QString& pDane) {
  const QStringList lines = StoredSendRecordLines(pDane);
  const QStringList states = ListaPrzecinkowa(Wartosc(lines, QLatin1String("States")));
  const QStringList refs = ListaPrzecinkowa(Wartosc(lines, QLatin1String("IdRefs")));
  // States and references are paired by position, so lists of different length cannot be matched
  // and give no answer.
  if (states.isEmpty() || refs.size() != states.size()) return QString();
  const qsizetype ostatni = states.size() - 1;
  const QString idRef = refs[ostatni].trimmed();
  // A temporary identifier: the document never reached the gateway.
  if (idRef.isEmpty() || idRef.startsWith(QLatin1Char('?'))) return QString();
  QString statusTx;
  QStringList dane;
  // Unreadable or too short Data costs only the statusTx text; the reference and the state number
  // are still reported.
  if (WpisyWysylki(lines, dane) && ostatni < dane.size())
    statusTx = Wartosc(ListaPrzecinkowa(dane[ostatni]), QLatin1String("statusTx"));
  // With States "100,300" and IdRefs "a,b" the parts are idRef=b and statusNo=300, followed by
  // statusTx, which may be empty.
  return ToDelimitedText({QStringLiteral("idRef=") + idRef, QStringLiteral("statusNo=") + states[ostatni].trimmed(),
                          QStringLiteral("statusTx=") + statusTx},
                         QLatin1Char(','), QLatin1Char('"'), true);
}

// Lets code that takes an IAnalyticFieldNumbers object use the exported function, and so the
// lookups built here.
class TExportedAnalyticFieldNumbers : public IAnalyticFieldNumbers {
 public:
  QString ConvertAnalyticToFieldNumber(const QString& pAnalytic) const override {
    // The leading :: is needed: the plain name would find this member and call it without end.
    return ::ConvertAnalyticToFieldNumber(pAnalytic);
  }
};

}  // namespace

// --- the lookups ---------------------------------------------------------------------------------

bool TBoxLabelLookups::Prepare() {
  // Pairs with the release store at the end of Prepare: a thread that sees true here also sees the
  // filled maps, which is why Label and Number need no lock.
  if (FReady.load(std::memory_order_acquire)) return true;
  std::unique_lock<std::mutex> lock(FLock);
  // Loops because a wake-up proves nothing by itself: the build may have failed, and then one of
  // the waiting threads becomes the next builder.
  for (;;) {
    if (FReady.load(std::memory_order_relaxed)) return true;
    if (!FBuilding) break;
    // A lookup made by the building thread itself would wait for its own end. It gets false
    // instead, so during the build Label answers empty and Number false on that thread.
    if (FBuilder == std::this_thread::get_id()) return false;
    FBuilt.wait(lock);
  }
  FBuilding = true;
  FBuilder = std::this_thread::get_id();
  // Build runs unlocked so that a nested lookup can take the mutex, which is not recursive, and
  // other threads can reach the wait. The maps are still touched by one thread alone.
  lock.unlock();
  try {
    Build();
  } catch (...) {
    // A half-filled map must not survive: Build skips keys already present, so leftovers would
    // outrank the next attempt. The exception goes to this caller, while the waiters wake up and
    // try again.
    lock.lock();
    FLabels.clear();
    FExactLabels.clear();
    FNumbers.clear();
    FBuilding = false;
    FBuilder = std::thread::id();
    FBuilt.notify_all();
    throw;
  }
  lock.lock();
  FBuilding = false;
  FBuilder = std::thread::id();
  // Counts completed builds; a failed one is not included.
  FBuildCount.fetch_add(1);
  FReady.store(true, std::memory_order_release);
  FBuilt.notify_all();
  return true;
}

// The reference set lives only for this call; the maps keep strings and numbers, not items or
// forms.
void TBoxLabelLookups::Build() {
  TIntf<TDataTransferSet> set(new TDataTransferSet(rrMalzonkowOsobno));
  set->Zestaw()->Mirror = true;
  AddReferenceForms(*set, [this](const TIntf<IDataTransferForm>& pForm) {
    auto* form = dynamic_cast<TDataTransferForm*>(pForm.get());
    // Forms the set could not make arrive as null and are skipped here, so AddReferenceForms can
    // pass on results unchecked.
    if (!form) return;
    for (int i = 0; i < form->ItemCount(); ++i) {
      TDataTransferItem* item = form->Item(i);
      if (!item || item->Analytic().isEmpty()) continue;
      const QString klucz = item->Analytic().toLower();
      // The first form with an identifier decides its label, whatever later forms show.
      // FExactLabels gets that first spelling only; other letter cases are found through the
      // lower-case key.
      if (!FLabels.contains(klucz)) {
        const QString etykieta = Etykieta(item);
        FLabels.insert(klucz, etykieta);
        FExactLabels.insert(item->Analytic(), etykieta);
      }
      // Handled apart from the label: if the first box has number 0 and a later one has 12, the
      // label stays with the first and the number becomes 12.
      if (item->nrPola() != 0 && !FNumbers.contains(klucz)) FNumbers.insert(klucz, item->nrPola());
    }
  });
}

// The order of the calls is an order of precedence, because Build keeps the first label and the
// first non-zero number of each identifier. Moving a form can change the labels of boxes it shares
// with others.
void TBoxLabelLookups::AddReferenceForms(TDataTransferSet& pSet, const TAddForm& dodaj) {
  TDataTransferSet* set = &pSet;
  const TKogoDanePIT pod = kogo_podatnika;
  TIntf<IDataTransferPITSkala> pit36 = set->GetPITSkala(pod, true, rp_PIT36);
  dodaj(pit36);
  // Attachments are made through their parent form, so without it they are left out; the same
  // holds for SSER and PIT28 below.
  if (pit36) {
    dodaj(pit36->GetDataTransferPITB(pod, 0, true));
    dodaj(pit36->GetDataTransferPITDS(pod, 0, true));
    dodaj(pit36->GetDataTransferPITZ(pod, 0, true));
    dodaj(pit36->GetDataTransferPITZG(pod, 0, true));
    dodaj(pit36->GetDataTransferPITBR(pod, 0, true));
    dodaj(pit36->GetDataTransferPITTP(pod, 0, true));
    dodaj(pit36->GetDataTransferPITM(pod, 0, true));
    dodaj(pit36->GetDataTransferSPRMT(pod, 0, true));
    TIntf<IDataTransferSSER> sser = pit36->GetDataTransferSSER(pod, 0, true);
    dodaj(sser);
    if (sser) {
      dodaj(sser->GetDataTransferSSEA(0, true));
      dodaj(sser->GetDataTransferSSERA(0, true));
    }
    dodaj(pit36->GetDataTransferPITD(0, true));
    dodaj(pit36->GetDataTransferPIT2K(0, true));
    dodaj(pit36->GetDataTransferPITO(0, true));
    dodaj(pit36->GetDataTransferORDZU(0, true));
    dodaj(pit36->GetDataTransferUSPW(0, true, urpUspDefault));
  }
  // Asked for the spouse, because the taxpayer's scale form in this set was already requested as
  // PIT36.
  dodaj(set->GetPITSkala(kogo_malzonka, true, rp_PIT37));
  dodaj(set->GetPIT36L(pod, true));
  dodaj(set->GetPIT38(pod, true));
  dodaj(set->GetPIT39(pod, true));
  TIntf<IDataTransferPIT28> pit28 = set->GetPIT28(pod, true);
  dodaj(pit28);
  if (pit28) {
    dodaj(pit28->GetDataTransferPIT28A(0, true));
    dodaj(pit28->GetDataTransferPIT28B(0, true));
  }
  dodaj(set->GetPITCFC(pod, 0, true));
  dodaj(set->GetZAP3(pod, true));
  dodaj(set->GetPITOP(pod, 0, true));
  dodaj(set->GetPIT16A(pod, true));
  dodaj(set->GetPIT19A(pod, true));
  dodaj(set->GetPIT11(pod, 0, true));
  dodaj(set->GetPITR(pod, 0, true));
  dodaj(set->GetPIT40A11A(pod, 0, true));
  dodaj(set->GetPIT8C(pod, 0, true));
}

QString TBoxLabelLookups::Label(const QString& pAnalytic) {
  // False only for a call from inside the build; a failed build throws instead.
  if (!Prepare()) return QString();
  // Most callers spell the identifier as the bindings do: no lower-casing.
  auto exact = FExactLabels.constFind(pAnalytic);
  if (exact != FExactLabels.constEnd()) return *exact;
  auto it = FLabels.constFind(pAnalytic.toLower());
  if (it != FLabels.constEnd()) return *it;
  // A box of a form the reference settlement cannot make yet keeps the
  // label the analytic table gives it.
  return AnalyticFieldNumbers()->ConvertAnalyticToFieldNumber(pAnalytic);
}

bool TBoxLabelLookups::Number(const QString& pSymbol, std::int32_t& Value) {
  if (!Prepare()) return false;
  // The named integer values come before the box numbers, so a symbol known to both gets its value
  // from that list.
  if (IntegerValuesList().Find(pSymbol, Value)) return true;
  // A symbol found nowhere leaves 0 in Value, whatever the first search wrote. The early return
  // during a build leaves Value as it was.
  Value = 0;
  auto it = FNumbers.constFind(pSymbol.toLower());
  if (it == FNumbers.constEnd()) return false;
  Value = *it;
  return true;
}

// A function-local static is created on the first call, and the language makes that creation
// thread-safe; the maps are filled later, by the first lookup.
TBoxLabelLookups& GlobalBoxLabelLookups() {
  static TBoxLabelLookups lookups;
  return lookups;
}

std::shared_ptr<const IAnalyticFieldNumbers> ExportedAnalyticFieldNumbers() {
  static const std::shared_ptr<const IAnalyticFieldNumbers> numbers =
      std::make_shared<TExportedAnalyticFieldNumbers>();
  return numbers;
}

// --- the exports ---------------------------------------------------------------------------------

TIntf<IDataTransferSet> CreateDataTransferSet(TDataTransfer_RodzajRozliczenia ARodzajRozliczenia) {
  return TIntf<IDataTransferSet>(new TDataTransferSet(ARodzajRozliczenia));
}

bool CheckConvertRodzajRozliczenia(const TIntf<IDataTransferSet>& pDataTransferSet,
                                   TDataTransfer_RodzajRozliczenia pRodzajRozliczenia, QString& OutputMessage) {
  // Cleared before anything can throw, so no message from an earlier check is left behind.
  OutputMessage.clear();
  TDataTransferSet& set = ZestawZrodlowy(pDataTransferSet);
  OutputMessage = Konwerter(set)->CheckConversionTo(pRodzajRozliczenia, true);
  // The converter's message is the verdict: text means the change is refused, an empty or blank
  // one that it is possible.
  return OutputMessage.trimmed().isEmpty();
}

// A null result means there is nothing to convert: the target or current kind is undefined, or
// both are equal. The target is tested first, so with rrUndefined even a missing set gives null
// and not an exception.
TIntf<IDataTransferSet> TransformZestawToRodzajRozliczenia(const TIntf<IDataTransferSet>& pDataTransferSet,
                                                          TDataTransfer_RodzajRozliczenia pRodzajRozliczenia) {
  if (pRodzajRozliczenia == rrUndefined) return nullptr;
  TDataTransferSet& set = ZestawZrodlowy(pDataTransferSet);
  const TDataTransfer_RodzajRozliczenia biezacy = set.GetRodzajRozliczenia();
  if (biezacy == rrUndefined || biezacy == pRodzajRozliczenia) return nullptr;
  return Konwerter(set)->KonwertujDo(pRodzajRozliczenia);
}

QString ConvertAnalyticToFieldNumber(const QString& Analytic) { return GlobalBoxLabelLookups().Label(Analytic); }

bool FindIntegerValue(const QString& Symbol, std::int32_t& Value) { return GlobalBoxLabelLookups().Number(Symbol, Value); }

// The last parameter is ignored. Without a usable set the cast gives nullptr, which is passed on
// as it is.
QString ConvertErrorText(const TIntf<ICustomDataTransferSet>& zestaw, const QString& ErrorText, bool) {
  return ExpandBoxReferences(dynamic_cast<TCustomDataTransferSet*>(zestaw.get()), true, ErrorText);
}

void SetDateFormatSettings(QChar DateSeparator, const QString& ShortDateFormat) {
  SetEngineDateFormatSettings(DateSeparator, ShortDateFormat);
}

// An empty string stands for a record without the state looked for as well as for one that cannot
// be read; the caller cannot tell them apart.
QString ExtractCurrentUPO(const QString& UPOData) {
  try {
    return WyciagnijUPO(UPOData);
  } catch (...) {
    return QString();
  }
}

// Empty as well when the last send has a blank or temporary reference, even if earlier sends in
// the record have a real one.
QString ExtractLastSendState(const QString& UPOData) {
  try {
    return OstatniStanWysylki(UPOData);
  } catch (...) {
    return QString();
  }
}
