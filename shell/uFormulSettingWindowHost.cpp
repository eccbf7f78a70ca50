/*
 * Answers the dialog's requests by passing them to the main window, the questionnaire controller
 * held by the core, the icon module or global functions. The questionnaire is looked up again on
 * each call, and a missing one gives a neutral answer such as null, 0, false or an empty text.
 * ShowMainFormulSettingForm makes a host for one run of the dialog and decides afterwards whether
 * undo needs a snapshot. InstallFormulSettingWindowHost hands that function to the window as a
 * service.
 */
#include "shell/uFormulSettingWindowHost.h"

#include "document/URozliczenie.h"
#include "formview/uFormView.h"
#include "questionnaire/ui/uZeznawik.h"
#include "questionnaire/ui/uZeznawikMainFrame.h"
#include "questionnaire/ui/uZeznawikTree.h"
#include "shell/messagebox/uMessageBoxForm.h"
#include "shell/uCore.h"
#include "shell/uIconsModule.h"
#include "shell/uMainForm.h"
#include "shell/uMainFormItems.h"
#include "summary/uPodsumowanieControls.h"

#include <QApplication>

TFormulSettingWindowHost::TFormulSettingWindowHost(TMainForm& Window) : FWindow(Window) {}

// The cast also gives nullptr when the core holds an object of another type, so callers need just
// one null check.
uZeznawik::TZeznawik* TFormulSettingWindowHost::Zeznawik() const {
  return Core ? dynamic_cast<uZeznawik::TZeznawik*>(Core->Zeznawik()) : nullptr;
}

// Goes from the window through its controls and main frame to the tree, and ends with nullptr at
// the first missing link.
TZeznawikTree* TFormulSettingWindowHost::Tree() const {
  TZeznawikControls* controls = FWindow.ZeznawikControls();
  TZeznawikMainFrame* frame = controls ? controls->ZeznawikMainFrame() : nullptr;
  return frame ? frame->ZeznawikTree() : nullptr;
}

// The window's flag alone is not enough: without a controller the questionnaire counts as hidden.
bool TFormulSettingWindowHost::ZeznawikVisible() { return FWindow.ZeznawikVisible() && Zeznawik(); }

TRozliczenie* TFormulSettingWindowHost::Rozliczenie() { return FWindow.Rozliczenie(); }

void TFormulSettingWindowHost::ZeznawikUpdate() {
  if (uZeznawik::TZeznawik* z = Zeznawik())
    if (const TIntf<IZeznawikRoot>& root = z->ZeznawikIntf()) root->Update();
}

TIntf<IDataTransferSet> TFormulSettingWindowHost::ZeznawikZestaw() {
  uZeznawik::TZeznawik* z = Zeznawik();
  return z && z->ZeznawikIntf() ? z->ZeznawikIntf()->GetZestaw() : nullptr;
}

bool TFormulSettingWindowHost::ZeznawikIsFormulVisible() {
  uZeznawik::TZeznawik* z = Zeznawik();
  return z && z->FormulVisible;
}

int TFormulSettingWindowHost::ZeznawikOpenFrameCount() {
  uZeznawik::TZeznawik* z = Zeznawik();
  return z ? static_cast<int>(z->ZeznawikFrameList().size()) : 0;
}

void TFormulSettingWindowHost::SetShowAllRootLayoutAfterUpdate(bool Value) {
  if (TZeznawikTree* tree = Tree()) tree->ShowAllRootLayoutAfterUpdate = Value;
}

QString TFormulSettingWindowHost::ImieNazwisko0005710(TKogoDane Kogo, int MaxLength) {
  uZeznawik::TZeznawik* z = Zeznawik();
  return z ? z->ImieNazwisko0005710(Kogo, MaxLength) : QString();
}

void TFormulSettingWindowHost::ZeznawikUpdateControls() {
  if (uZeznawik::TZeznawik* z = Zeznawik()) z->UpdateControls();
}

// The leading :: picks the global function; without it the method would call itself without end.
// The same holds for the method below.
void TFormulSettingWindowHost::RefreshFormulControls() { ::RefreshFormulControls(); }

void TFormulSettingWindowHost::ResetPodsumowanieControls() { ::ResetPodsumowanieControls(); }

QString TFormulSettingWindowHost::ApplicationName() { return FWindow.ApplicationName(); }

QString TFormulSettingWindowHost::ShowMessage(TMessageOwner Owner, const QString& Title, const QString& Text,
                                              TMessageIcon Picture,
                                              const std::vector<TMessageBoxButtonRec>& Buttons) {
  // Stays a null image when there is no core or no icon module; the message is shown all the same.
  QImage image;
  if (TIconsModule* icons = Core ? Core->IconsModule() : nullptr) {
    switch (Picture) {
      case TMessageIcon::Info: image = icons->Info(); break;
      case TMessageIcon::Warning: image = icons->Warning(); break;
      case TMessageIcon::Error: image = icons->Error(); break;
      case TMessageIcon::Question: image = icons->Question(); break;
    }
  }
  TMessageBoxButtons buttons;
  for (const TMessageBoxButtonRec& b : Buttons) buttons.push_back({b.Text, b.BoldText, b.IsFocused, b.Enabled});
  // A message owned by the dialog hangs on the modal window active at that moment, which is
  // nullptr when none is open.
  QWidget* owner = Owner == TMessageOwner::Dialog ? QApplication::activeModalWidget() : &FWindow;
  return TMessageBoxForm::Show(owner, Title, Text, image, buttons);
}

QList<QWidget*>& TFormulSettingWindowHost::PodsumowanieTabControlList() { return FWindow.PodsumowanieTabControlList(); }

void TFormulSettingWindowHost::MoveFocusByTag(bool Forward, const QList<QWidget*>& List, QWidget* Current,
                                              const std::vector<std::function<bool(QWidget*)>>& Checks,
                                              QWidget* Root) {
  ::MoveFocusByTag(Forward, List, Current, QList<TCheckControl>(Checks.begin(), Checks.end()), Root);
}

QIcon TFormulSettingWindowHost::Picture(const QString& Name) {
  TIconsModule* icons = Core ? Core->IconsModule() : nullptr;
  return icons ? QIcon(QPixmap::fromImage(icons->ImageByName(Name))) : QIcon();
}

// The summary's controls: their callouts belong to the dialog, and they
// list themselves for Tab while they live.
QWidget* TFormulSettingWindowHost::CreateBoundEdit(QWidget* Parent) {
  // Parent serves twice: as the Qt parent, which deletes the edit along with itself, and as the
  // owner form.
  auto* edit = new uPodsumowanie::TEdit(Parent);
  edit->SetOwnerForm(Parent);
  return edit;
}

QWidget* TFormulSettingWindowHost::CreateBoundCheckBox(QWidget* Parent, const QString& Text) {
  auto* box = new uPodsumowanie::TCheckBox(Parent);
  box->setText(Text);
  box->SetOwnerForm(Parent);
  return box;
}

TFormulSettingFormResult ShowMainFormulSettingForm(TMainForm& Window, TKogoDanePIT Kogo, int OthersErrors) {
  // The number is checked against both ends of the enumeration before the cast, so a value outside
  // it becomes oeUndef.
  const TOthersErrors field = OthersErrors >= oeUndef && OthersErrors <= oeMalKwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT28
                                  ? TOthersErrors(OthersErrors)
                                  : oeUndef;
  TFormulSettingWindowHost host(Window);
  TRozliczenie* r = Window.Rozliczenie();
  // The text from before the dialog is what tells later whether anything really changed.
  const QString before = r ? r->GetXML() : QString();
  const TFormulSettingFormResult result = ShowFormulSettingForm(host, Kogo, field);
  // A snapshot needs a posted dialog, a settlement that is still the window's own, and a changed
  // text. The pointers are compared before GetXML is called, because a settlement the window has
  // replaced may no longer exist.
  if (result != fsfrPost || !r || r != Window.Rozliczenie() || r->GetXML() == before) return result;
  // With the questionnaire hidden the settlement takes the snapshot; with it shown and no form
  // visible in it, the questionnaire does. When a form is visible there, none is taken here.
  if (!host.ZeznawikVisible()) {
    r->SaveUndoRedoState();
  } else if (uZeznawik::TZeznawik* z = Core ? dynamic_cast<uZeznawik::TZeznawik*>(Core->Zeznawik()) : nullptr;
             z && !z->FormulVisible) {
    z->SaveUndoRedo();
  }
  return result;
}

void InstallFormulSettingWindowHost(TMainForm& Window) {
  // The window keeps the function that points back to it. The dialog's result is dropped, as the
  // service returns nothing.
  Window.ShowFormulSettingFormService = [w = &Window](TKogoDanePIT Kogo, int OthersErrors) {
    ShowMainFormulSettingForm(*w, Kogo, OthersErrors);
  };
}
