/*
 * Serves the PIT-OP and PIT-WZ windows from the shell: settings and field history are looked up in
 * the core on each call, dates come from the supplied clock, and messages go through
 * ShowOPWZMessageBox. InstallStandaloneWindows makes one service object, which both window hooks
 * share and keep alive. Each hook opens its form with the given file name and data and passes
 * saves on to the caller's onSave.
 */
#include "shell/uOPWZServices.h"

#include "help/ui/uObliczenieKosztowPracySP_Form.h"
#include "opwz/ui/UOP_FormWindow.h"
#include "opwz/ui/UWZ_FormWindow.h"
#include "shell/uCore.h"
#include "shell/uFieldHistoryModule.h"
#include "shell/uMainForm.h"
#include "shell/uSettingsModule.h"
#include "summary/uPrintForm.h"

#include <QDialog>

namespace {

// Null until the core has its settings module. The pointer leads into that module's own record, so
// the getters fetch it anew on each call.
const TSettingsRecord* Settings() {
  if (!Core || !Core->SettingsModule()) return nullptr;
  return &Core->SettingsModule()->Saved();
}

}  // namespace

TShellOPWZServices::TShellOPWZServices(QWidget* owner, std::function<QDate()> today)
    : FOwner(owner), FToday(std::move(today)) {}

bool TShellOPWZServices::AutoComplete() const {
  const TSettingsRecord* s = Settings();
  // Without settings the answer is the value of a freshly made record, so the defaults stay
  // defined in one place.
  return s ? s->AutoComplete : TSettingsRecord().AutoComplete;
}

bool TShellOPWZServices::AutoCompleteMoreThan() const {
  const TSettingsRecord* s = Settings();
  return s ? s->AutoCompleteMoreThan : TSettingsRecord().AutoCompleteMoreThan;
}

int TShellOPWZServices::AutoCompleteLength() const {
  const TSettingsRecord* s = Settings();
  return s ? s->AutoCompleteLength : TSettingsRecord().AutoCompleteLength;
}

// The core's field history; none without it.
std::shared_ptr<TFieldSymbol> TShellOPWZServices::GetFieldSymbol(const QString& symbol) {
  TFieldHistoryModule* history = FieldHistory();
  return history ? history->GetFieldSymbol(symbol) : nullptr;
}

// An empty clock function falls back to the system date.
QDate TShellOPWZServices::Today() { return FToday ? FToday() : QDate::currentDate(); }

QString TShellOPWZServices::MessageBox(const QString& title, const QString& text, TMessagePicture picture,
                                       const std::vector<TMessageBoxButton>& buttons) {
  QStringList captions;
  QList<int> flags;
  for (const TMessageBoxButton& b : buttons) {
    captions << b.Text;
    // Packs the state the way ShowOPWZMessageBox unpacks it: a bold, enabled button without focus
    // gives 1 + 4 = 5.
    flags << ((b.BoldText ? 1 : 0) | (b.IsFocused ? 2 : 0) | (b.Enabled ? 4 : 0));
  }
  return ShowOPWZMessageBox(title, text, static_cast<int>(picture), captions, flags);
}

void TShellOPWZServices::ShowMessage(const QString& text) {
  ShowOPWZMessageBox(QStringLiteral("Informacja"), text, static_cast<int>(TMessagePicture::Information),
                     {QStringLiteral("OK")}, {6});
}

bool TShellOPWZServices::Confirm(const QString& text) {
  // Tak is focused and enabled (2 + 4 = 6), Nie only enabled (4). The answer is matched by
  // caption, so Nie or an empty answer gives false.
  return ShowOPWZMessageBox(QStringLiteral("Pytanie"), text, static_cast<int>(TMessagePicture::Question),
                            {QStringLiteral("Tak"), QStringLiteral("Nie")}, {6, 4}) == QStringLiteral("Tak");
}

// The pickers: shell/uTooltipServices.cpp.

// The statement and the receipt arrive as box=value lines.
bool TShellOPWZServices::PrintPITOPBISFromXML(const QString& text) { return PrintPITOPBISFromItemsText(text); }

bool TShellOPWZServices::PrintUPOFromXML(const QString& text) { return PrintUPOFromItemsText(text); }

void InstallStandaloneWindows(TMainForm& window) {
  auto services = std::make_shared<TShellOPWZServices>(&window, [] {
    return TMainForm::TodayOverride ? TMainForm::TodayOverride() : QDate::currentDate();
  });
  QPointer<TMainForm> owner(&window);
  window.StandaloneWindows.ShowPITOP = [services, owner](const QString& fileName, const QString& data,
                                                         TMainForm::TSaveStandaloneFile onSave) {
    // Saves from this window pass false as the last argument; without an onSave they report false.
    TOP_FormWindow::ShowForm(
        owner, services.get(), fileName,
        [onSave](TOP_Form& form, QString& name) { return onSave && onSave(name, form.GetData(), false); }, data);
  };
  window.StandaloneWindows.ShowPITWZ = [services, owner](const QString& fileName, const QString& data,
                                                         TMainForm::TSaveStandaloneFile onSave) {
    // The window is built here so that the save reaches the request's text.
    TWZ_FormWindow* shown = nullptr;
    TWZFormHooks hooks;
    // The hooks are made before the window, so they capture the pointer by reference and see the
    // value it gets further down.
    hooks.OnSave = [onSave, &shown](QString& name, bool saveAs) {
      return onSave && shown && onSave(name, shown->Form().Data(), saveAs);
    };
    // The work-cost calculator of a person's costs, over the request's window.
    hooks.Kalkulator = [&shown] { return CreateObliczenieKosztowPracySP(shown); };
    TWZ_FormWindow w(services.get(), std::move(hooks), owner);
    shown = &w;
    w.Form().SetFileName(fileName);
    w.Form().SetData(data);
    w.RefreshAll();
    // Blocks until the window closes, which keeps the local shown alive while the hooks refer to
    // it.
    w.exec();
  };
}
