/*
 * Connects the field tooltips and pickers to the program's modules. TShellTooltipServices answers
 * their requests from the core's modules and has a fallback for when a module is not there.
 * TShellOPWZServices opens the pickers for the statement windows and turns the chosen index or
 * record into the value the caller needs. InstallTooltipServices registers the services and sets
 * the hooks of the main window and the help lookups; the window's destruction takes the services
 * out again.
 */
#include "shell/uTooltipServices.h"

#include "engine/uDictionaryModuleCalc.h"
#include "formview/tooltip/uFormulControlMenu.h"
#include "formview/tooltip/uFormulControlTooltips.h"
#include "formview/tooltip/uFormulTooltipCalendar.h"
#include "formview/tooltip/uFormulTooltipList.h"
#include "formview/tooltip/uFormulTooltipOPPList.h"
#include "formview/tooltip/uFormulTooltipSumator.h"
#include "formview/tooltip/uFormulTooltipWebBrowser.h"
#include "help/uHelpFileModule.h"
#include "help/ui/uObliczenieKosztowPracySP_Form.h"
#include "document/UFormul.h"
#include "formview/uFormulControl.h"
#include "formview/uPopupMenuControl.h"
#include "shell/core/uPodstawaPrawnaModule.h"
#include "shell/uHelpCore.h"
#include "shell/uCore.h"
#include "shell/uDictionaryModules.h"
#include "shell/uMainForm.h"
#include "shell/uOPWZServices.h"
#include "shell/uSettingsModule.h"
#include "shell/uShellUtils.h"

// --- offices -------------------------------------------------------------------------------------

const std::vector<TUrzadSkarbowyRecord>& TShellDictionaries::UrzedySkarbowe() const {
  // The converted list is kept in FUS and rebuilt only when the calculation module hands out
  // another table, which the address in FTable shows. The returned reference is to FUS itself, so
  // a later call may change its contents.
  const std::shared_ptr<const IDictUrzadySkarbowe> table = UrzedySkarboweKalkulacji();
  if (table.get() == FTable) return FUS;
  FTable = table.get();
  FUS.clear();
  if (!table) return FUS;
  // Missing items are left out, so after a gap an index into FUS is lower than the one in the
  // table.
  for (int i = 0; i < table->GetCount(); ++i)
    if (const std::shared_ptr<const IUrzadSkarbowy> us = table->Get_Item(i)) FUS.push_back(UrzadSkarbowyRecord(*us));
  return FUS;
}

// --- services ----------------------------------------------------------------------------------

TShellTooltipServices::TShellTooltipServices(QWidget* mainWindow) : FMain(mainWindow) {}

IDictionaryModule* TShellTooltipServices::Dictionaries() {
  // Asked anew on each call, so the core's module takes over from the fallback as soon as it
  // exists.
  if (TDictionaryModule* d = CoreDictionaryModule()) return d;
  return &FDictionaries;
}

IOPPModule* TShellTooltipServices::OPPModule() {
  if (TOPPModule* m = CoreOPPModule()) return m;
  if (!FOPPRead) {
    // Set before the attempt, so a list that failed to load is not read again on every call; later
    // calls return null at once.
    FOPPRead = true;
    try {
      FOPP = std::make_unique<TOPPModule>();
    } catch (const std::exception&) {
      FOPP.reset();  // no list: the pickers say the list is not available
    }
  }
  return FOPP.get();
}

// Results above 32 mean success, as with the Windows ShellExecute function. The leading :: is
// needed, since the plain name would find this method itself.
bool TShellTooltipServices::ShellOpen(const QString& address) { return ::ShellOpen(address) > 32; }

QString TShellTooltipServices::ApplicationName() {
  // Both the core and its settings module must exist; otherwise the base class supplies the name.
  return Core && Core->SettingsModule() ? Core->SettingsModule()->ApplicationName : ITooltipServices::ApplicationName();
}

QString TShellTooltipServices::CreateHelpFiles(TPITFormul* formul, const QString& fieldNumber) {
  return CreateFormulHelpFiles(formul, fieldNumber);
}

QString TShellTooltipServices::CreateHelpFilesByName(const QString& resourceName) {
  THelpFileModule* module = CoreHelpFileModule();
  return module ? module->CreateHelpFilesByName(resourceName) : QString();
}

void TShellTooltipServices::DeleteHelpFiles() {
  if (THelpFileModule* module = CoreHelpFileModule()) module->DeleteHelpFiles();
  else ITooltipServices::DeleteHelpFiles();
}

QDate TShellTooltipServices::Today() {
  // When TodayOverride is set, its date replaces the system's.
  return TMainForm::TodayOverride ? TMainForm::TodayOverride() : QDate::currentDate();
}

// --- the statement windows' pickers ---------------------------------------------------------------

// The offices of the pick list, so that its index selects the same record
// (the calculation module's table before the pickers' services exist).
std::vector<TUrzadSkarbowyRecord> TShellOPWZServices::UrzedySkarbowe() {
  // Built on the first call and kept until the program ends, so its converted table is reused. The
  // method returns a copy, which later rebuilding does not touch.
  static const TShellDictionaries program;
  const IDictionaryModule* d = TooltipServices().Dictionaries();
  return (d ? d : &program)->UrzedySkarbowe();
}

std::optional<int> TShellOPWZServices::ChooseOffice(const QString& caption, const QString& text, bool& groupItem) {
  // Cleared first, so the early returns do not leave an old value with the caller.
  groupItem = false;
  if (UrzedySkarbowe().empty()) {
    ShowMessage(QStringLiteral("Lista urzędów skarbowych nie jest dostępna."));
    return std::nullopt;
  }
  int index = -1;
  if (!ShowListTooltip(FOwner, caption, text, index, ltUS)) return std::nullopt;
  // The office line holds the office's name, the line below it the address.
  groupItem = ListTooltipOfficeLineChosen();
  return index;
}

QString TShellOPWZServices::ChooseOPP(const QString& caption) {
  // A missing module and an empty list get the same message, and the caller receives an empty
  // string, as it does when the picker returns an Empty record.
  IOPPModule* module = TooltipServices().OPPModule();
  if (!module || module->Count() == 0) {
    ShowMessage(QStringLiteral("Wykaz organizacji pożytku publicznego nie jest dostępny."));
    return QString();
  }
  const TOPPResultRecord chosen = ShowOPPListTooltip(false, caption);
  return chosen.Empty ? QString() : chosen.KRS;
}

bool TShellOPWZServices::ChooseDate(QDate& date) {
  // The picker works on a copy, so a cancelled choice leaves `date` as it was. An invalid date
  // opens the calendar at today.
  QDate shown = date.isValid() ? date : Today();
  if (!ShowCalendarTooltip(FOwner, QString(), shown)) return false;
  date = shown;
  return true;
}

std::optional<TAddressChoice> TShellOPWZServices::ChooseAddress(TAddressList list, const QString& caption,
                                                                const QString& filter) {
  // Indexed by the value of TAddressList, so the order here must follow that enumeration; a new
  // kind of list needs an entry here and a case in the switch below.
  static const TListType types[] = {ltKraj, ltWojewodztwo, ltPowiat, ltGmina};
  int index = -1;
  if (!ShowListTooltip(FOwner, caption, filter, index, types[int(list)])) return std::nullopt;
  IDictionaryModule* d = TooltipServices().Dictionaries();
  if (!d || index < 0) return std::nullopt;
  // The index counts rows of the whole dictionary table, and one past its end gives null: index 16
  // in a table of 16 rows ends in nullopt, not in a read outside the table.
  auto at = [index](const auto& rows) { return index < int(rows.size()) ? &rows[std::size_t(index)] : nullptr; };
  switch (list) {
    case TAddressList::Kraj:
      if (const TKrajRecord* r = at(d->Kraje())) return TAddressChoice{r->NazwaKraju, {}, {}};
      break;
    case TAddressList::Wojewodztwo:
      if (const TWojewodztwoRecord* r = at(d->Wojewodztwa())) return TAddressChoice{r->NazwaWojewodztwa, {}, {}};
      break;
    case TAddressList::Powiat:
      // The higher units come along, so that a district brings its province, and a commune below
      // both its province and its district.
      if (const TPowiatRecord* r = at(d->Powiaty())) return TAddressChoice{r->NazwaPowiatu, r->NazwaWojewodztwa, {}};
      break;
    case TAddressList::Gmina:
      if (const TGminaRecord* r = at(d->Gminy()))
        return TAddressChoice{r->NazwaGminy, r->NazwaWojewodztwa, r->NazwaPowiatu};
      break;
  }
  return std::nullopt;
}

bool TShellOPWZServices::ChooseSum(QString& formula) {
  try {
    // Stored rows that cannot be read arrive as an exception; it is turned into a message and
    // false, the same result as a picker closed without a sum.
    return ShowSumatorTooltip(FOwner, QString(), QString(), formula);
  } catch (const ESumatorRowsError&) {
    ShowMessage(QStringLiteral("Zapisanych składników sumy nie można odczytać."));
    return false;
  }
}

Currency TShellOPWZServices::SumatorTotal(const QString& formula) { return GetSumatorTotal(formula); }

void InstallTooltipServices(TMainForm& window) {
  SetTooltipServices(std::make_shared<TShellTooltipServices>(&window));
  window.ShowSumatorForm = [](TFormulControl* control) { ShowSumatorWindow(control); };
  window.ShowNoteForm = [](TFormulControl* control) { ShowNoteWindow(control); };
  // The boxes' own tools: the context menu (which also lends its items to
  // "Menu edytowanego pola"), help, the PIT-11 question.
  InstallFormulControlTools();
  window.FieldPopupMenu = [](TFormulControl* control) -> QMenu* { return UpdatePopupMenuControl(control); };
  TFormulHelpLookups& lookups = FormulHelpLookups();
  lookups.PodstawaPrawna = [](const QString& analytic, TFormulControl* control) {
    TPodstawaPrawnaModule* module = CorePodstawaPrawnaModule();
    TPITFormul* f = control ? control->PITFormul() : nullptr;
    // The form is optional: without a control, a document or a form the module is asked with null.
    // Only a missing module gives an empty text here.
    DataTransfer::IInterface* form = f && f->DataTransferForm() ? f->DataTransferForm().get() : nullptr;
    return module ? module->GetPodstawaPrawna(analytic, QString(), form) : QString();
  };
  lookups.PlikiPomocy = [](const QString& analytic, TFormulControl* control) {
    TPodstawaPrawnaModule* module = CorePodstawaPrawnaModule();
    TPITFormul* f = control ? control->PITFormul() : nullptr;
    DataTransfer::IInterface* form = f && f->DataTransferForm() ? f->DataTransferForm().get() : nullptr;
    return module ? module->GetPlikiPomocy(analytic, QString(), form) : QString();
  };
  // The lookups are kept outside the window and may be called after it is gone; QPointer turns
  // null then, where a plain pointer would dangle.
  QPointer<TMainForm> main(&window);
  // The PIT-11's work-cost guide over the main window, for the document's person.
  lookups.WorkCostGuide = [main](TFormulControl* control, TWorkCostGuideResult& result) {
    TPITFormul* f = control ? control->PITFormul() : nullptr;
    // Without a document there is no person to ask about, so the guide is not opened.
    if (!f) return false;
    std::unique_ptr<IObliczenieKosztowPracySP_Form> guide = CreateObliczenieKosztowPracySP(main.data());
    guide->SetKogoPrzewodnik(f->Kogo() == kogo_malzonka ? pr_malzonka : pr_podatnika);
    guide->SetZrodlo(zrodlo_PIT11_Polska);
    // Tickets goes both ways: its value on entry is the guide's default, and the accepted amount
    // replaces it below.
    guide->SetKwotaBiletow_Def(result.Tickets);
    guide->CreateFirstFrame();
    // Any result but 1 leaves `result` untouched. The guide belongs to this call and is deleted on
    // return, so its figures are copied out before that.
    if (guide->ShowModal() != 1) return false;
    const TObliczeniaKosztow done = guide->GetObliczenia();
    result.Tickets = done.KwotaKosztowBiletow;
    result.Computed = done.obliczonokoszty;
    result.Costs = done.PrzyslugujacaKwotaKosztow;
    result.MoreThanOne = done.jestWieleEtatow;
    result.Commuting = done.jestDojazd;
    return true;
  };
  lookups.PITRAdded = [main](TFormulControl*) {
    // The window may have been destroyed since the hook was set.
    if (main) main->UpdateFormulTree();
  };
  // The services hold a pointer to the window, so they are withdrawn with it. The signal comes
  // from the QObject destructor, when the TMainForm part is already gone; the handler therefore
  // captures nothing of the window.
  QObject::connect(&window, &QObject::destroyed, [] {
    FreeWebBrowserTooltip();
    SetTooltipServices(nullptr);
  });
}
