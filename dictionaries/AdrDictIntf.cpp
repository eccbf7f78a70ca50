/*
 * Serves the dictionary tables from one cache: a request looks for its table by exact class and
 * mode, creates it when absent, and may then search it with the caller's criteria. The searched
 * object is the cached one, so its view is shared by everyone holding it. Two threads fill the
 * locality and street tables ahead of time, and requests for those two poll the threads' flags
 * before touching the cache. Shut-down runs in a fixed order: raise the stop flags, wait, join,
 * then release the instance.
 */
#include "dictionaries/AdrDictIntf.h"

#include "dictionaries/AddressLists.h"

#include "dictionaries/CodeLists.h"
#include "dictionaries/RegisterTables.h"
#include "dictionaries/TaxOffices.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;

constexpr auto kBusyStep = 100ms;
constexpr auto kRestartStep = 250ms;

// The lock guards the pointer only; the cached tables have their own lock, FLock, inside the
// instance.
struct TInstance {
  std::mutex Lock;
  std::shared_ptr<TAdrDictIntf> Intf;
};
TInstance& Instance() {
  static TInstance instance;
  return instance;
}

// The preload threads. Each clears its flag when it ends; the threads are
// joined before new ones start and at shut-down.
struct TPreload {
  // Guards the two thread objects. The flags are atomic instead, so waiting requests can poll them
  // without taking this lock.
  std::mutex Lock;
  std::thread Mie, Uli;
  std::atomic<bool> MieRunning{false}, UliRunning{false};
  ~TPreload() {
    // A program that never stopped them: stop them now rather than leave
    // threads running into the static destructors.
    SetDictStopRequested(true);
    // A std::thread destroyed while joinable ends the program, and joining one that was never
    // started or already joined throws, hence the test before each join.
    if (Mie.joinable()) Mie.join();
    if (Uli.joinable()) Uli.join();
  }
};
TPreload& Preload() {
  static TPreload preload;
  return preload;
}

// The lock is held during the joins, which cannot block the thread bodies from finishing, because
// they clear their flags without it.
void JoinPreloadThreads(TPreload& p) {
  const std::lock_guard<std::mutex> lock(p.Lock);
  if (p.Mie.joinable()) p.Mie.join();
  if (p.Uli.joinable()) p.Uli.join();
}

}  // namespace

TAdrDictIntf::TAdrDictIntf(const QString& aFileName) : fFileName(aFileName) {}

TAdrDictIntf::~TAdrDictIntf() = default;

// The dynamic type must match exactly. TDictKrajeUeMf derives from TDictKrajeMf, so a dynamic_cast
// test could answer a request for all countries with the member states' table. The returned
// pointer shares ownership and stays valid after the lock is released.
std::shared_ptr<TCustomSynDictionary> TAdrDictIntf::FindChildDictionary(const std::type_info& aClass,
                                                                        bool aMfWm) const {
  const std::lock_guard<std::mutex> lock(FLock);
  for (const auto& child : ChildList)
    if (typeid(*child) == aClass && child->GetMfWm() == aMfWm) return child;
  return nullptr;
}

int TAdrDictIntf::ChildCount() const {
  const std::lock_guard<std::mutex> lock(FLock);
  return static_cast<int>(ChildList.size());
}

// Loads the table without holding FLock, so a long load does not hold up requests for other
// tables. Two threads may therefore load the same table at once; the second look under the lock
// keeps the one stored first and drops the other.
template <class T>
std::shared_ptr<T> TAdrDictIntf::CreateCached(bool aMfWm, const QString& aTableName) {
  std::shared_ptr<T> table;
  try {
    table = CreateDictionary<T>(aMfWm, aTableName, fFileName, false);
  } catch (const ESynDictError&) {
    return nullptr;  // unreadable data: the table is empty and ended
  }
  // Returning here leaves no entry in the cache, so the next request tries the load again.
  const TDictionaryWorkStatus status = table->WorkStatus();
  if (status == dwsNoInit || status == dwsFree) return nullptr;
  const std::lock_guard<std::mutex> lock(FLock);
  // The search is written out here because FindChildDictionary takes FLock itself, and locking a
  // std::mutex twice in one thread would deadlock.
  for (const auto& child : ChildList)
    if (typeid(*child) == typeid(T) && child->GetMfWm() == aMfWm) return std::dynamic_pointer_cast<T>(child);
  ChildList.push_back(table);
  return table;
}

// The wait applies only to a table found in the cache; one created here is returned as soon as
// CreateCached has finished with it. While waiting, dwsOk ends the loop, dwsFree gives nullptr,
// and other states sleep one step and look again.
template <class T>
std::shared_ptr<T> TAdrDictIntf::Table(bool aFindMode, bool aCreateMode, const QString& aTableName,
                                       bool aWaitReady) {
  std::shared_ptr<T> table = Cached<T>(aFindMode);
  if (!table) return CreateCached<T>(aCreateMode, aTableName);
  if (aWaitReady) {
    for (;;) {
      const TDictionaryWorkStatus status = table->WorkStatus();
      if (status == dwsOk) break;
      if (status == dwsFree) return nullptr;
      std::this_thread::sleep_for(kBusyStep);
    }
  }
  return table;
}

bool TAdrDictIntf::KrajeMf(bool, const QString& KodKr, const QString& NazwaKr, std::shared_ptr<IDictKrajeMf>& Tabela) {
  // One table in either mode: it is made in the Ministry's mode and found
  // by that mode.
  const auto table = Table<TDictKrajeMf>(true, true, QStringLiteral("KodKrajuMf"), false);
  // The result tells whether the table exists, not whether anything matched: a search that finds
  // no row still returns true with an empty view.
  if (table) table->FindItems(KodKr, NazwaKr);
  Tabela = table;
  return Tabela != nullptr;
}

bool TAdrDictIntf::KrajeUeMf(bool, const QString& KodKr, const QString& NazwaKr,
                             std::shared_ptr<IDictKrajeUeMf>& Tabela) {
  const auto table = Table<TDictKrajeUeMf>(true, true, QStringLiteral("KodKrajuUeMf"), false);
  if (table) table->FindItems(KodKr, NazwaKr);
  Tabela = table;
  return Tabela != nullptr;
}

bool TAdrDictIntf::Wojewodztwa(bool MfWorkMode, std::shared_ptr<IDictWojewodztwa>& Tabela) {
  Tabela = Table<TDictWojewodztwa>(MfWorkMode, MfWorkMode, QStringLiteral("Wojewodztwa"), false);
  return Tabela != nullptr;
}

// Waits for an idle table before searching it. The last criterion is passed empty because this
// request has no parameter for it.
bool TAdrDictIntf::Powiaty(bool MfWorkMode, const QString& Kod, const QString& NazwaWoj,
                           std::shared_ptr<IDictPowiaty>& Tabela) {
  const auto table = Table<TDictPowiaty>(MfWorkMode, MfWorkMode, QStringLiteral("Powiaty"), true);
  if (table) table->FindItems(Kod, NazwaWoj, QString());
  Tabela = table;
  return Tabela != nullptr;
}

bool TAdrDictIntf::Gminy(bool MfWorkMode, const QString& Kod, const QString& NazwaWoj, const QString& NazwaPow,
                         std::shared_ptr<IDictGminy>& Tabela) {
  // Each mode has its own class and resource, so the common base pointer holds either. With
  // MfWorkMode false, the cache is asked for TDictGminyGus in mode false, and a miss loads
  // "GminyGUS".
  std::shared_ptr<TDictGminy> table;
  if (MfWorkMode) table = Table<TDictGminyMf>(true, true, QStringLiteral("GminyMf"), true);
  else table = Table<TDictGminyGus>(false, false, QStringLiteral("GminyGUS"), true);
  if (table) table->FindItems(Kod, NazwaWoj, NazwaPow, QString());
  Tabela = table;
  return Tabela != nullptr;
}

// The wait must come before the cache lookup: during the preload the table is not cached yet, so
// the request would load it a second time. It applies in both modes, although the thread builds
// only the Ministry's table.
bool TAdrDictIntf::Miejscowosci(bool MfWorkMode, const QString& SymMiejscowosci, const QString& Kod,
                                const QString& NazwaWoj, const QString& NazwaPow, const QString& NazwaGmi,
                                std::shared_ptr<IDictMiejscowosci>& Tabela) {
  while (MiejscowosciPreloadRunning()) std::this_thread::sleep_for(kBusyStep);
  const auto table = Table<TDictMiejscowosci>(MfWorkMode, MfWorkMode, QStringLiteral("Miejscowosci"), true);
  if (table) table->FindItems(SymMiejscowosci, Kod, NazwaWoj, NazwaPow, NazwaGmi, QString());
  Tabela = table;
  return Tabela != nullptr;
}

// Watches the street thread's flag alone, so a locality preload still running does not delay this
// request.
bool TAdrDictIntf::Ulice(bool MfWorkMode, const QString& SymMiejscowosci, std::shared_ptr<IDictUlice>& Tabela) {
  while (UlicePreloadRunning()) std::this_thread::sleep_for(kBusyStep);
  const auto table = Table<TDictUlice>(MfWorkMode, MfWorkMode, QStringLiteral("Ulice"), true);
  if (table) table->FindItems(SymMiejscowosci);
  Tabela = table;
  return Tabela != nullptr;
}

bool TAdrDictIntf::UrzedySkarbowe(bool MfWorkMode, const QString&, const QString&, const QString&,
                                  std::shared_ptr<const IDictUrzadySkarbowe>& us) {
  const auto table = Table<TDictUrzadySkarbowe>(MfWorkMode, MfWorkMode, QStringLiteral("UrzedySkarbowe"), false);
  // The criteria are not used. The result is taken from us rather than from table, so a missing
  // view counts as failure just as a missing table does.
  us = table ? table->CreateView() : nullptr;
  return us != nullptr;
}

bool TAdrDictIntf::OddzialyNFZ(const QString& Kod, const QString& Nazwa, std::shared_ptr<IDictOddzialyNFZ>& Tabela) {
  const auto table = Table<TDictOddzialyNFZ>(true, true, QStringLiteral("KodOddzNFZ"), false);
  if (table) table->FindItems(Kod, Nazwa);
  Tabela = table;
  return Tabela != nullptr;
}

// The code is ignored here; a caller wanting one title calls FindItems on the returned table.
bool TAdrDictIntf::TytulyUbezpieczenZUS(const QString&, std::shared_ptr<IDictKodyTytUbezp>& Tabela) {
  Tabela = Table<TDictKodyTytUbezp>(true, true, QStringLiteral("KodyTytUbezp"), false);
  return Tabela != nullptr;
}

bool TAdrDictIntf::KodyEmRentZUS(const QString&, std::shared_ptr<IDictKodyEmRent>& Tabela) {
  Tabela = Table<TDictKodyEmRent>(true, true, QStringLiteral("KodyEmRent"), false);
  return Tabela != nullptr;
}

bool TAdrDictIntf::KodyStNiepZUS(const QString&, std::shared_ptr<IDictKodyStNiep>& Tabela) {
  Tabela = Table<TDictKodyStNiep>(true, true, QStringLiteral("KodyStNiep"), false);
  return Tabela != nullptr;
}

bool TAdrDictIntf::KodyPKD2007(const QString&, const QString&, std::shared_ptr<IDictKodyPKD2007>& Tabela) {
  Tabela = Table<TDictKodyPKD2007>(true, true, QStringLiteral("KodyPKD2007"), false);
  return Tabela != nullptr;
}

bool TAdrDictIntf::SourceParams(std::shared_ptr<ISourceParams>& Tabela) {
  Tabela = Table<TDictSourceParams>(true, true, QStringLiteral("SourceParams"), false);
  return Tabela != nullptr;
}

// Goes to the cache directly because Miejscowosci waits for MieRunning, which the preload thread
// clears only after this call: calling it from that thread would wait forever.
bool TAdrDictIntf::BuildMiejscowosciTable(bool aMfWm) {
  if (Cached<TDictMiejscowosci>(aMfWm)) return true;
  return CreateCached<TDictMiejscowosci>(aMfWm, QStringLiteral("Miejscowosci")) != nullptr;
}

bool TAdrDictIntf::BuildUliceTable(bool aMfWm) {
  if (Cached<TDictUlice>(aMfWm)) return true;
  return CreateCached<TDictUlice>(aMfWm, QStringLiteral("Ulice")) != nullptr;
}

// --- the single instance and the preload threads ----------------------------------

std::shared_ptr<TAdrDictIntf> DictionaryInstance() {
  TInstance& i = Instance();
  const std::lock_guard<std::mutex> lock(i.Lock);
  // Created under the lock, so simultaneous first callers share one instance.
  if (!i.Intf) i.Intf = std::make_shared<TAdrDictIntf>(QString());
  return i.Intf;
}

bool MiejscowosciPreloadRunning() { return Preload().MieRunning.load(); }
bool UlicePreloadRunning() { return Preload().UliRunning.load(); }

// No exception may leave a thread body, since that would end the program. The flag is cleared
// last, on success, failure and stop alike: requests waiting on it then find the table cached or
// create it themselves.
void ThTabMieInit() {
  try {
    if (!DictStopRequested()) DictionaryInstance()->BuildMiejscowosciTable(true);
  } catch (...) {
    // The request that needs the table tries again.
  }
  Preload().MieRunning = false;
}

void ThTabUliInit() {
  try {
    if (!DictStopRequested()) DictionaryInstance()->BuildUliceTable(true);
  } catch (...) {
  }
  Preload().UliRunning = false;
}

// Old threads must be finished and joined first, since assigning to a joinable std::thread ends
// the program. The stop flag is cleared only after that, so a thread told to stop does not see the
// request withdrawn.
void StartTabPreloadThreads() {
  TPreload& p = Preload();
  while (p.MieRunning || p.UliRunning) std::this_thread::sleep_for(kRestartStep);
  JoinPreloadThreads(p);
  SetDictStopRequested(false);
  const std::lock_guard<std::mutex> lock(p.Lock);
  // Set before the threads exist: a quick thread could otherwise clear its flag first, and setting
  // it afterwards would leave requests waiting for a thread already gone.
  p.MieRunning = true;
  p.UliRunning = true;
  p.Mie = std::thread(ThTabMieInit);
  p.Uli = std::thread(ThTabUliInit);
  // The whole street and locality lists are computed behind them.
  StartStreetListThreads();
}

// Both stop requests go out before the first wait, so all the background work winds down together.
// The instance is released only after the threads are joined, as they use it.
void StopTabPreloadThreads() {
  TPreload& p = Preload();
  RequestStreetListStop();
  SetDictStopRequested(true);
  while (p.MieRunning || p.UliRunning) std::this_thread::sleep_for(kBusyStep);
  JoinPreloadThreads(p);
  StopStreetListThreads();
  std::shared_ptr<TAdrDictIntf> released;
  {
    TInstance& i = Instance();
    const std::lock_guard<std::mutex> lock(i.Lock);
    // The move leaves Intf empty, so a later DictionaryInstance call makes a new instance. Callers
    // still holding the old one, or a table from it, keep that object alive.
    released = std::move(i.Intf);
  }
  // The tables go outside the lock.
}

// The request of a table class by any table name (a subclass's own tables).
template std::shared_ptr<TDictWojewodztwa> TAdrDictIntf::Table<TDictWojewodztwa>(bool, bool, const QString&, bool);
