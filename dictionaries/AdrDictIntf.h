#pragma once

// The dictionaries' interface: one reference-counted factory and cache of
// every dictionary table (IAdrDictIntf2017). The first request for a table
// creates it from its resource, later requests get the same table back,
// searched with the caller's criteria; a table whose resource is missing or
// whose loading was stopped is never cached. The program's single instance
// comes from the export GetDictionaryIntf (AdrDictIntfExports.h).
//
// The locality and street tables, the largest, are built at program start
// by two preload threads (StartTabPreloadThreads, called by the program
// after its core's modules, and StopTabPreloadThreads at shut-down); their
// requests wait for their thread. Waits poll in fixed steps: 100 ms for a
// table still busy or a preload thread still running, 250 ms before the
// preload threads are started again.

#include "dictionaries/Mapuk_Intf.h"
#include "dictionaries/SynDictionary.h"

#include <QString>

#include <memory>
#include <mutex>
#include <typeinfo>
#include <vector>

class TAdrDictIntf : public virtual IAdrDictIntf2017 {
 public:
  // aFileName is handed to every table (empty: the tables live in memory).
  explicit TAdrDictIntf(const QString& aFileName = QString());
  ~TAdrDictIntf() override;
  TAdrDictIntf(const TAdrDictIntf&) = delete;
  TAdrDictIntf& operator=(const TAdrDictIntf&) = delete;

  // The countries: the one table of the Ministry's mode, whatever the mode
  // asked for, searched by code or name.
  bool KrajeMf(bool MfWorkMode, const QString& KodKr, const QString& NazwaKr,
               std::shared_ptr<IDictKrajeMf>& Tabela) override;
  bool KrajeUeMf(bool MfWorkMode, const QString& KodKr, const QString& NazwaKr,
                 std::shared_ptr<IDictKrajeUeMf>& Tabela) override;
  // Not searched: the view its last search left.
  bool Wojewodztwa(bool MfWorkMode, std::shared_ptr<IDictWojewodztwa>& Tabela) override;
  bool Powiaty(bool MfWorkMode, const QString& Kod, const QString& NazwaWoj,
               std::shared_ptr<IDictPowiaty>& Tabela) override;
  // The Ministry's communes in its mode, else the statistical office's.
  bool Gminy(bool MfWorkMode, const QString& Kod, const QString& NazwaWoj, const QString& NazwaPow,
             std::shared_ptr<IDictGminy>& Tabela) override;
  // Waits for the locality preload thread first.
  bool Miejscowosci(bool MfWorkMode, const QString& SymMiejscowosci, const QString& Kod, const QString& NazwaWoj,
                    const QString& NazwaPow, const QString& NazwaGmi,
                    std::shared_ptr<IDictMiejscowosci>& Tabela) override;
  // Waits for the street preload thread first.
  bool Ulice(bool MfWorkMode, const QString& SymMiejscowosci, std::shared_ptr<IDictUlice>& Tabela) override;
  // A table object of its own over the one cached row store: the whole
  // table, its cursor on the first office, whatever other requests search.
  bool UrzedySkarbowe(bool MfWorkMode, const QString& aKodUS, const QString& aNazwaUS, const QString& aNaczelnik,
                      std::shared_ptr<const IDictUrzadySkarbowe>& us) override;
  bool OddzialyNFZ(const QString& Kod, const QString& Nazwa, std::shared_ptr<IDictOddzialyNFZ>& Tabela) override;
  // The three lists, PKD and the sources are not searched.
  bool TytulyUbezpieczenZUS(const QString& Kod, std::shared_ptr<IDictKodyTytUbezp>& Tabela) override;
  bool KodyEmRentZUS(const QString& Kod, std::shared_ptr<IDictKodyEmRent>& Tabela) override;
  bool KodyStNiepZUS(const QString& Kod, std::shared_ptr<IDictKodyStNiep>& Tabela) override;
  bool KodyPKD2007(const QString& Symbo, const QString& Nazwa, std::shared_ptr<IDictKodyPKD2007>& Tabela) override;
  bool SourceParams(std::shared_ptr<ISourceParams>& Tabela) override;

  // The first cached table of exactly this class and mode, nullptr when none.
  std::shared_ptr<TCustomSynDictionary> FindChildDictionary(const std::type_info& aClass, bool aMfWm) const;
  // The cached tables, in order of creation.
  int ChildCount() const;

  // The preload threads' work: true when the table is cached (already, or
  // built now).
  bool BuildMiejscowosciTable(bool aMfWm);
  bool BuildUliceTable(bool aMfWm);

 protected:
  template <class T>
  std::shared_ptr<T> Cached(bool aMfWm) const {
    return std::dynamic_pointer_cast<T>(FindChildDictionary(typeid(T), aMfWm));
  }
  // A new table loaded and cached; nullptr (nothing cached) when its
  // resource is missing, its loading was stopped or its data is unreadable.
  // A table another thread cached meanwhile wins.
  template <class T>
  std::shared_ptr<T> CreateCached(bool aMfWm, const QString& aTableName);
  // The cached table, once it is idle (nullptr when it was freed), or a
  // new one.
  template <class T>
  std::shared_ptr<T> Table(bool aFindMode, bool aCreateMode, const QString& aTableName, bool aWaitReady);

 private:
  QString fFileName;
  mutable std::mutex FLock;  // guards ChildList
  std::vector<std::shared_ptr<TCustomSynDictionary>> ChildList;
};

// The program's single instance (created on first use), nullptr after
// StopTabPreloadThreads released it until it is asked for again.
std::shared_ptr<TAdrDictIntf> DictionaryInstance();

// Waits until both preload threads have ended (250 ms steps), clears the
// stop flag and starts ThTabMieInit and ThTabUliInit; returns at once.
void StartTabPreloadThreads();
// Sets the stop flag, waits for both preload threads and releases the
// single instance.
void StopTabPreloadThreads();
// Whether a preload thread is still running.
bool MiejscowosciPreloadRunning();
bool UlicePreloadRunning();
// The preload threads' bodies (the localities and streets of the
// Ministry's mode, unless a stop was requested).
void ThTabMieInit();
void ThTabUliInit();
