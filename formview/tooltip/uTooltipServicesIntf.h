#pragma once

// The services the program's small modal pick and edit windows read (the
// dictionary lists, the suggested organisations, the main window they
// centre over, the desktop hand-off of addresses, the help pages), and the
// test seam that answers their entry routines instead of the windows. Kept
// free of the settlement document's form types, so that callers with their
// own record types can include it.

#include "dictionaries/DictionaryRecords.h"
#include "document/DocumentServices.h"

#include <QDate>
#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class QWidget;
class TPITFormul;
enum TListType : std::uint8_t;

// The suggested public-benefit organisations.
class IOPPModule {
 public:
  virtual ~IOPPModule() = default;
  virtual int Count() const = 0;
  // The organisation of an index 0 .. Count()-1 (kept by the module).
  virtual const TOPPItem* GetItem(int index) const = 0;
  // A random organisation other than `exclude`, weighted by its shares;
  // nullptr when there is none.
  virtual const TOPPItem* GetRandomRecord(const TOPPItem* exclude) = 0;
  // The organisation chosen now.
  virtual TOPPResultRecord OPPRecord() const = 0;
};

class ITooltipServices {
 public:
  virtual ~ITooltipServices() = default;
  // The window the pickers centre over; none: they stay where the window
  // system puts them.
  virtual QWidget* MainWindow() { return nullptr; }
  // The dictionary lists and the organisations; none: empty lists.
  virtual IDictionaryModule* Dictionaries() { return nullptr; }
  virtual IOPPModule* OPPModule() { return nullptr; }
  // Hands an address to the desktop; true when it was taken.
  virtual bool ShellOpen(const QString& address);
  virtual QString ApplicationName() { return QStringLiteral("Zeznawik PIT 2017"); }
  virtual QDate Today() { return QDate::currentDate(); }
  // The short date format of the form view's date texts.
  virtual QString ShortDateText(const QDate& date);
  // The brochure page of a form document (at a box when `fieldNumber` maps
  // to one) and the page of a help resource; "" when there is none. The
  // pages go into the temporary folder until DeleteHelpFiles.
  virtual QString CreateHelpFiles(TPITFormul* formul, const QString& fieldNumber);
  virtual QString CreateHelpFilesByName(const QString& resourceName);
  virtual void DeleteHelpFiles();
};

ITooltipServices& TooltipServices();
// Installs `services` (nullptr: the defaults again).
void SetTooltipServices(std::shared_ptr<ITooltipServices> services);

// --- the test seam ------------------------------------------------------------------------------
enum class TTooltipKind {
  List, OPPList, Sumator, Calendar, Month, Year, Note, PDFHelpFile,
  WebBrowser, Broszura, WebBrowserFile, WebBrowserHelpFile,
};

// One call of an entry routine as the script sees it: the arguments in, and
// the out-values the step may set (copied to the caller only when the step
// answers accepted).
struct TTooltipRequest {
  TTooltipKind Kind = TTooltipKind::List;
  QString UserSymbol;
  QString Caption;
  QString Text;  // list input value, sumator rows, note, page text or path
  QString OutputFormat;
  TListType ListType{};  // ltNull
  bool OnlyOneItem = false;
  int Index = -1;
  bool OfficeLine = false;
  QDate Date;
  int Number = 0;  // month or year
  TOPPResultRecord OPP;
};

using TTooltipStep = std::function<bool(TTooltipRequest&)>;

// While alive (one at a time) every entry routine past its guard takes the
// next step instead of showing its window; with no step left it takes the
// standing step when there is one, else answers not accepted and counts
// the call.
class TTooltipScript {
 public:
  TTooltipScript();
  ~TTooltipScript();
  TTooltipScript(const TTooltipScript&) = delete;
  TTooltipScript& operator=(const TTooltipScript&) = delete;

  TTooltipScript& Then(TTooltipStep step);
  TTooltipScript& Cancel();
  // The answer of every call once the steps are used up.
  TTooltipScript& Always(TTooltipStep step);
  const QList<TTooltipRequest>& Requests() const { return FRequests; }
  int Unanswered() const { return FUnanswered; }

  // The script alive, or nullptr.
  static TTooltipScript* Active();
  bool Take(TTooltipRequest& request);

 private:
  QList<TTooltipStep> FSteps;
  TTooltipStep FAlways;
  QList<TTooltipRequest> FRequests;
  int FUnanswered = 0;
};

