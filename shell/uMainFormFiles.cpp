// The main window's open settlement: showing and closing it, opening,
// importing and saving settlement files, the window title and the
// recent-files menus.

#include "shell/uMainForm.h"

#include "document/DocumentServices.h"
#include "document/TRXmlNode.h"
#include "document/UFormul.h"
#include "document/URozliczenie.h"
#include "document/URozliczenieFile.h"
#include "document/forms/UPITFormuls.h"
#include "formview/tree/uFormulTree.h"
#include "formview/uFormView.h"
#include "formview/uFormulSettings.h"
#include "shell/uMainFormItems.h"
#include "shell/messagebox/uMessageBoxForm.h"
#include "shell/uDictionaryModules.h"
#include "shell/uHistoryOpenFilesModule.h"
#include "shell/uShellUtils.h"
#include "summary/uPodsumowanieRaport2017.h"
#include "taxyear/Tq2017_Limity.h"
#include "vosk2lib/UVosk2LibUtils.h"

#include <QAction>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>

// When set, RunFileDialog hands its request to this function and returns the answer in place of
// showing a dialog. Being static, it holds for the main windows of the whole process.
std::function<QString(const TMainForm::TFileDialogRequest&)> TMainForm::FileDialogOverride;
std::function<QDate()> TMainForm::TodayOverride;
// True while one of the two save commands is running; the TSaveInProgress guard sets and clears
// it.
bool TMainForm::SaveInProgress = false;

namespace {

// Used for window titles, message boxes and dialog filters. The fixed name serves while Core or
// its settings module is missing.
QString AppName() {
  TSettingsModule* s = Core ? Core->SettingsModule() : nullptr;
  return s ? s->ApplicationName : QStringLiteral("Zeznawik PIT 2017");
}

// Despite the name, the value is used as a file extension without its dot: in the dialog filters,
// as the default suffix and in the message about a wrong year.
QString ExeName() {
  TSettingsModule* s = Core ? Core->SettingsModule() : nullptr;
  return s ? s->DefaultExeName : QString::fromLatin1(kRozliczenieExt);
}

// The program's message box behind the settlement document's questions.
class TShellDocumentServices : public TDefaultDocumentServices {
 public:
  QString ShowMessage(const QString& pTitle, const QString& pText, TMessageIcon pIcon,
                      const QStringList& pButtons) override {
    // Stays a null image when there is no icons module, and the box is then shown without a
    // picture of its own.
    QImage image;
    if (Core && Core->IconsModule()) {
      TIconsModule* i = Core->IconsModule();
      switch (pIcon) {
        case TMessageIcon::Info: image = i->Info(); break;
        case TMessageIcon::Warning: image = i->Warning(); break;
        case TMessageIcon::Error: image = i->Error(); break;
        case TMessageIcon::Question: image = i->Question(); break;
      }
    }
    TMessageBoxButtons buttons;
    for (const QString& b : pButtons) buttons.push_back({b});
    // The document code knows no window, so the box is opened without a parent.
    return TMessageBoxForm::Show(nullptr, pTitle, pText, image, buttons);
  }
  QString ApplicationName() override { return AppName(); }
  // The form view's settings of this run: a settlement made or read now
  // starts with the switches the user has set (among them "Pokaż wszystkie").
  TFormulViewSettings FormulSettings() override {
    // Copies the switches one by one, so the settlement gets the values of this moment. Without
    // Core or its settings the structure keeps its own defaults.
    TFormulViewSettings v;
    if (const TFormulSettings* s = Core ? Core->FormulSettings() : nullptr) {
      v.UndoRedoHistoryCount = s->UndoRedoHistoryCount();
      v.KomunikatyDanychIdentyfikacyjnychAktywne = s->KomunikatyDanychIdentyfikacyjnychAktywne;
      v.KomunikatyNaZakladcePodsumowaniaAktywne = s->KomunikatyNaZakladcePodsumowaniaAktywne;
      v.CheckAllErrors = s->CheckAllErrors();
    }
    return v;
  }
  // The summary report of the set (built on the calling thread).
  QString PodsumowanieRaportXML(const TIntf<IDataTransferSet>& pSet) override { return GetPodsumowanieRaportXML(pSet); }
  // The organisation chosen now, which a new settlement takes.
  TOPPResultRecord OPPRecord() override {
    // Without the module a default record is returned, so a new settlement can still be made.
    const TOPPModule* opp = CoreOPPModule();
    return opp ? opp->OPPRecord() : TOPPResultRecord{};
  }
};

// Shown in two cases: when the text gives no root node, and when building the settlement from the
// parsed tree throws.
const QString kStructureError = QStringLiteral("Błąd podczas odczytu danych.\r\nStruktura pliku jest nieprawidłowa.");
const QString kChecksumQuestion = QStringLiteral(
    "Uwaga: suma kontrola pliku nie zgadza się.\r\nPlik mógł zostać uszkodzony lub modyfikowany ręcznie."
    "\r\n\r\nCzy kontynuować?");

// One level of the busy cursor for a block.
struct TBusy {
  TBusy() { BeginWaitCursor(); }
  // Runs on each way out of the block, an early return or an exception included, so the levels
  // begun and ended stay equal.
  ~TBusy() { EndWaitCursor(); }
};

}  // namespace

// ---- set-up ----------------------------------------------------------------------------------

void TMainForm::InitSettlementPart() {
  // Needs the finished menu bar, since the recent-files submenu is attached to an entry found by
  // caption. The document services are made first because each settlement made or read later is
  // given them.
  FDocumentServices = std::make_shared<TShellDocumentServices>();
  // Two menus show the same list: this one pops up below a button, the other hangs under the
  // Program menu. UpdateHistoryFiles fills both.
  FHistoryFilesMenu = new QMenu(this);
  FHistoryFilesMenu->setObjectName(QStringLiteral("FHistoryFilesMenu"));
  FHistoryFilesMainMenu = new QMenu(QStringLiteral("Otwierane pliki"), this);
  FHistoryFilesMainMenu->setObjectName(QStringLiteral("HistoryFilesMainMenu"));
  if (QAction* a = MenuAction(QStringLiteral("Otwierane pliki"))) a->setMenu(FHistoryFilesMainMenu);
  FUpdateHistoryFilesTimer = new QTimer(this);
  // OpenRozliczenie and ClearHistoryFiles start this timer, and the lists are rebuilt once control
  // is back in the event loop. Starting it again before it fires only restarts it, so several
  // requests end in one rebuild.
  FUpdateHistoryFilesTimer->setSingleShot(true);
  FUpdateHistoryFilesTimer->setInterval(1);
  connect(FUpdateHistoryFilesTimer, &QTimer::timeout, this, Command([this] {
    FUpdateHistoryFilesTimer->stop();
    UpdateHistoryFiles();
  }));

  // From here on the entries of the command table that go through Hooks do something; an unset
  // hook makes them do nothing.
  Hooks.Otworz = [this] { OpenRozliczenie(); };
  Hooks.OpenFile = [this](const QString& f) { OpenFile(f); };
  Hooks.NoweRozliczenie = [this] { NewRozliczenie(); };
  Hooks.NowyWniosek = [this] { CornerButton3Click(); };
  Hooks.Undo = [this] { UndoRozliczenie(); };
  Hooks.Redo = [this] { RedoRozliczenie(); };
  BuildNewRozliczeniePopups();
  BuildRodzajRozliczeniaPopup();

  // The forms tab follows the settlement.
  FormsView.Clear = [this] {
    ClearFormulTabs();
    FFormulTree->Clear();
  };
  FormsView.Rebuild = [this] {
    const TRozliczenie* r = Rozliczenie();
    // No settlement gives fttUndef, spouses settling jointly give fttWspolnie, and any other kind
    // gives fttPodatnika. The type is set before the tree is updated. FreeRozliczenie relies on
    // the first case to reset the tree.
    FFormulTree->SetFormulTreeType(!r                                         ? fttUndef
                                   : r->RodzajRozliczenia() == rrMalzonkowRazem ? fttWspolnie
                                                                                : fttPodatnika);
    UpdateFormulTree();
  };
  FormsView.SelectedFormul = [this]() -> TPITFormul* {
    TPITTabItem* tab = SelectedFormulTab();
    // Null when no form tab is selected, so callers must test the result.
    return tab ? tab->FPITFormul : nullptr;
  };
  FormsView.DeleteFormulTab = [this](TPITFormul* f) { DeleteFormulTab(f); };
  FormsView.CommitActiveControl = [] { PostActiveFormulControl(); };
}

TRozliczenie* TMainForm::Rozliczenie() const { return FRozliczenie.get(); }

// Takes ownership of the new settlement, or drops the present one when given null. The summary is
// told first, while the old settlement is still alive.
void TMainForm::SetRozliczenie(std::unique_ptr<TRozliczenie> value) {
  PodsumowanieSettlementChanging();
  // The form tabs and the forms tree show the old settlement's forms, and a
  // tab's boxes hand their items back to those forms as they go: they go
  // first, while the settlement still stands (the rebuild after showing
  // the new one brings them back). The window's destructor has taken both
  // down before it frees the settlement.
  if (FRozliczenie && FRozliczenie.get() != value.get() && FFormulTree && FormsView.Clear) FormsView.Clear();
  // The old settlement is held here and freed last. Core has a plain pointer, which by then
  // already leads to the new settlement or is null, so code that runs during the destruction does
  // not reach the old one through it.
  std::unique_ptr<TRozliczenie> old = std::move(FRozliczenie);
  FRozliczenie = std::move(value);
  if (Core) Core->Rozliczenie = FRozliczenie.get();
  old.reset();
}

// ---- messages --------------------------------------------------------------------------------

QString TMainForm::Ask(const QString& Text, const QImage& Image, const QStringList& Buttons, int Bold, int Focused) {
  TMessageBoxButtons buttons;
  // Bold and Focused are positions in Buttons, and a value outside the list marks none. With 0 and
  // 2, as in the question about saving, "Zapisz" is bold and "Anuluj" has the focus. Callers
  // compare the returned text with the captions.
  for (int i = 0; i < Buttons.size(); ++i) buttons.push_back({Buttons[i], i == Bold, i == Focused, true});
  return TMessageBoxForm::Show(this, AppName(), Text, Image, buttons);
}

void TMainForm::Notice(const QString& Text, const QImage& Image, const QString& Button) {
  Ask(Text, Image, {Button});
}

// Runs a command so that no exception leaves it: a failure is shown in a box and reported as
// false, a normal end gives true.
bool TMainForm::RunCommand(const std::function<void()>& command) {
  QString message;
  try {
    command();
    return true;
  } catch (const std::exception& e) {
    // The text is only stored here and shown after the handler has ended. An exception of another
    // type leaves it empty and gets the general message below.
    message = QString::fromUtf8(e.what());
  } catch (...) {
  }
  if (message.trimmed().isEmpty()) message = QStringLiteral("Wystąpił nieoczekiwany błąd programu.");
  // The box itself must not throw out of the handler either.
  try {
    Notice(message, Core && Core->IconsModule() ? Core->IconsModule()->Error() : QImage());
  } catch (...) {
  }
  return false;
}

namespace {
// Takes the getter as a member pointer, so the test for Core and the icons module is written once.
// Gives a null image when either is missing.
QImage IconOf(const QImage& (TIconsModule::*getter)() const) {
  return Core && Core->IconsModule() ? (Core->IconsModule()->*getter)() : QImage();
}
}  // namespace

// ---- title and showing -----------------------------------------------------------------------

void TMainForm::SetCurrentFileName(const QString& Name) {
  // The name is more than a title: SaveCurrentRozliczenie writes to it without asking, and an
  // empty one sends that command to the save dialog. UpdateHistoryFiles also ticks the entry equal
  // to it.
  FCurrentFileName = Name;
  setWindowTitle(Name.trimmed().isEmpty() ? AppName() : AppName() + u" - " + Name);
}

// Showing and closing both pass through here. Closing can be refused by the questionnaire, by the
// user or by a failed save, and nothing is returned, so callers must look at FRozliczenieVisible
// afterwards.
void TMainForm::SetRozliczenieVisible(bool value) {
  // Asking for the present state does nothing, except while the window is being created, when the
  // first set-up has to run even though the value does not change.
  if (value == FRozliczenieVisible && !FCreating) return;
  if (!value && FRozliczenieVisible && ShownTab() == TShownTab::Zeznawik) {
    // The questionnaire may refuse to be left. The tab is therefore read back, and if it has not
    // changed the settlement stays open.
    SetShownTab(TShownTab::Rozliczenie);
    if (ShownTab() != TShownTab::Rozliczenie) return;
  }
  // The answer that stands when nothing was modified: the settlement is closed without a question.
  QString answer = QStringLiteral("Nie zapisuj");
  if (!value && FRozliczenie && FRozliczenie->Modified()) {
    // Remembered before the edited control is committed and the box opens, so that a cancelled
    // close puts the user back where they were.
    QWidget* focused = focusWidget();
    if (FormsView.CommitActiveControl) FormsView.CommitActiveControl();
    answer = Ask(QStringLiteral("Czy zapisać aktualne rozliczenie?"), IconOf(&TIconsModule::Question),
                 {QStringLiteral("Zapisz"), QStringLiteral("Nie zapisuj"), QStringLiteral("Anuluj")}, 0, 2);
    // An empty answer counts as "Anuluj", so a box that returns no button's text does not lose the
    // settlement.
    if (answer.isEmpty() || answer == u"Anuluj") {
      if (focused) focused->setFocus();
      return;
    }
    if (answer == u"Zapisz") {
      SaveCurrentRozliczenie();
      // FSaved stays false when the file dialog is cancelled or the write fails. The settlement
      // then remains open with its changes.
      if (!FSaved) return;
    }
  }
  {
    TBusy busy;
    // Cleared in both directions. A caller that has a file, such as OpenRozliczenie, sets its name
    // again after this method returns.
    SetCurrentFileName(QString());
    FRozliczenieVisible = value;
    SetShownTab(TShownTab::Rozliczenie);
    FZeznawikUpdateOnVisibleChange = value;
    if (value) {
      SetArrowsVisible(false);
      // True when there is no settlement yet, so that a new one is about to be made. It must be
      // read before InitRozliczenie, which fills FRozliczenie.
      FArrowsVisibleFirst = !FRozliczenie;
      SetArrowsVisible(FArrowsVisibleFirst);
      InitRozliczenie();
      // Changes made while setting up are not the user's, so closing right after this asks no
      // question.
      if (FRozliczenie) FRozliczenie->ResetModified();
    } else {
      FreeRozliczenie();
    }
    UpdateEnabledButtons();
  }
  for (const char* m : {"Edycja", "Widok"})
    if (QAction* a = MenuAction(QString::fromUtf8(m))) a->setEnabled(value);
}

// Prepares the window for the settlement to be shown. OpenRozliczenie passes its own to
// SetRozliczenie beforehand and that one is kept; only without one is a new settlement of kind
// FNewRodzajRozliczenia made.
void TMainForm::InitRozliczenie() {
  if (!FRozliczenie) SetRozliczenie(std::make_unique<TRozliczenie>(FNewRodzajRozliczenia, FDocumentServices));
  FRozliczenie->OnUndoRedoSave = [this](TRozliczenie*) { OnUndoRedoSave(); };
  UpdateTabItems(FRozliczenie->RodzajRozliczenia());
  UpdateUndoRedoActions();
  SetShownTab(TShownTab::Rozliczenie);
  SetCheckBoxRodzajRozliczenia(FRozliczenie->RodzajRozliczenia());
  // Comes after the settlement is in place, since Core->Rozliczenie already points to it by now.
  if (Core) Core->InitZeznawik();
  if (FormsView.Rebuild) FormsView.Rebuild();
  FSaved = false;
}

// Takes things down from the outside in: form tabs, the questionnaire's frame, the questionnaire,
// then the settlement they show. Only after that are the tree, the undo actions and the recent
// files brought up to date with there being none.
void TMainForm::FreeRozliczenie() {
  if (FormsView.Clear) FormsView.Clear();
  // The questionnaire's frame goes with its controller.
  if (FZeznawikControls) FZeznawikControls->FreeMainFrame();
  if (Core) Core->FreeZeznawik();
  SetRozliczenie(nullptr);
  if (FormsView.Rebuild) FormsView.Rebuild();
  UpdateUndoRedoActions();
  UpdateHistoryFiles();
}

void TMainForm::CloseRozliczenie() { SetRozliczenieVisible(false); }

void TMainForm::CloseProgram() {
  SetRozliczenieVisible(false);
  // If the user cancelled or the save failed, the settlement is still visible and the program
  // stays open.
  if (!FRozliczenieVisible) close();
}

// ---- dialogs ---------------------------------------------------------------------------------

void TMainForm::UpdateFileDialogFilters() {
  // Must run before RunFileDialog, which reads the titles and filters set here. FImportOldFile
  // decides between the import and the ordinary open dialog; the save filter is the same for both.
  const QString ext = ExeName();
  if (FImportOldFile) {
    FOpenDialogTitle = QStringLiteral("Import z rozliczenia z poprzednich lat");
    const int rok = Tq2017::GetRokPodatkowy();
    QStringList parts;
    // One filter for each earlier year, newest first, down to 2016, made by swapping the year
    // inside the extension. For a tax year of 2018 the loop gives 2017 and 2016; for 2017 it gives
    // 2016 alone.
    for (int year = rok - 1; year >= 2016; --year) {
      QString name = ext;
      name.replace(QString::number(rok), QString::number(year));
      parts << u"Pliki programu " + name + u"|*." + name;
    }
    FOpenDialogFilter = parts.join(u'|');
  } else {
    FOpenDialogTitle = QStringLiteral("Otwórz");
    FOpenDialogFilter = u"Pliki programu " + AppName() + u"|*." + ext;
  }
  FSaveDialogFilter = u"Pliki programu " + AppName() + u"|*." + ext;
}

// Returns the chosen path, or an empty string when the dialog is cancelled. The suggested FileName
// may be empty, and nothing is preselected then.
QString TMainForm::RunFileDialog(bool Save, const QString& FileName) {
  TFileDialogRequest r;
  r.Save = Save;
  r.Title = Save ? QStringLiteral("Zapisz jako") : FOpenDialogTitle;
  r.Filter = Save ? FSaveDialogFilter : FOpenDialogFilter;
  r.FileName = FileName;
  r.DefaultSuffix = ExeName();
  if (FileDialogOverride) return FileDialogOverride(r);
  // "caption|pattern|caption|pattern" as Qt's "caption (pattern);;...".
  const QStringList parts = r.Filter.split(u'|');
  QStringList filters;
  // Takes the parts in pairs: "A|*.x|B|*.y" becomes "A (*.x)" and "B (*.y)". The test on i + 1
  // drops a last caption that has no pattern.
  for (int i = 0; i + 1 < parts.size(); i += 2) filters << parts[i] + u" (" + parts[i + 1] + u')';
  QFileDialog dialog(this, r.Title);
  dialog.setNameFilters(filters);
  dialog.setDefaultSuffix(r.DefaultSuffix);
  dialog.setAcceptMode(Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // Opening accepts only a file that exists, while saving must also accept a new name.
  dialog.setFileMode(Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (!FileName.isEmpty()) dialog.selectFile(FileName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
  return dialog.selectedFiles().first();
}

// ---- opening ---------------------------------------------------------------------------------

bool TMainForm::ReadRozliczenieFile(const QString& FileName, QString& Xml) {
  return LoadRozliczenieFileText(FileName, Xml, *FDocumentServices);
}

bool TMainForm::IsCurrentYearFile(const QString& FileName, const QString& Xml) const {
  return CheckRozliczenieFileRok(FileName, Xml, Tq2017::GetRokPodatkowy());
}

int TMainForm::GetFileYear(const QString& FileName, const QString& Xml) const {
  return GetImportedRozliczenieRok(FileName, Xml);
}

void TMainForm::OpenFile(const QString& FileName) {
  // The path travels to OpenRozliczenie in this member, and the guard empties it on each way out.
  // If it were left filled, the next "Otwórz" would reopen this file without showing the dialog.
  FHistoryFileOpen = FileName;
  struct TClear {
    QString& s;
    ~TClear() { s.clear(); }
  } clear{FHistoryFileOpen};
  OpenRozliczenie();
}

void TMainForm::ImportRozliczenie() {
  // The flag changes the dialog's filters and lifts the check of the file's year. The guard resets
  // it even when the import is cancelled or throws, so the next open is an ordinary one.
  FImportOldFile = true;
  struct TClear {
    bool& b;
    ~TClear() { b = false; }
  } clear{FImportOldFile};
  OpenRozliczenie();
}

// The path from plain opening, the recent files and the import. The present settlement is closed
// first, then the file is read, checked and built, and only a settlement that passes is installed.
// After a failure the window is left without one.
void TMainForm::OpenRozliczenie() {
  if (FRozliczenieVisible && ShownTab() == TShownTab::Zeznawik) {
    SetShownTab(TShownTab::Rozliczenie);
    if (ShownTab() != TShownTab::Rozliczenie) return;
  }
  UpdateFileDialogFilters();
  // A path set by OpenFile skips the dialog; otherwise the user is asked, and cancelling leaves
  // the present settlement untouched.
  QString fileName = FHistoryFileOpen;
  if (fileName.isEmpty()) {
    fileName = RunFileDialog(false, QString());
    if (fileName.isEmpty()) return;
  }
  const bool import = FImportOldFile;
  int importYear = 0;
  {
    TBusy busy;
    if (FRozliczenieVisible) SetRozliczenieVisible(false);
    // Wrapped in a lambda so that each early return ends only the reading and still reaches the
    // clean-up after it.
    [&] {
      // Still visible here means that the close above was refused or cancelled, so the file is not
      // opened.
      if (FRozliczenieVisible) return;
      if (!QFileInfo::exists(fileName)) {
        Notice(QStringLiteral("Nie odnaleziono pliku."), IconOf(&TIconsModule::Warning));
        return;
      }
      QString xml;
      if (!ReadRozliczenieFile(fileName, xml)) return;
      // The tree and the result of the digest check come from one parse. The tree is moved on to
      // Recreate, so the file is not parsed again for the checks in between.
      TParsedRozliczenie parsed = ParseRozliczenieText(xml);
      std::unique_ptr<TRXmlNode> root = std::move(parsed.Root);
      if (!root) {
        Notice(kStructureError, IconOf(&TIconsModule::Error));
        return;
      }
      // Refused with its own reason, before the digest's question and before
      // any form is built.
      if (!RozliczenieWGranicachFormularzy(*root)) {
        Notice(KomunikatZbytWieluFormularzy(), IconOf(&TIconsModule::Error));
        return;
      }
      // A digest that does not hold is not final: the user may go on with "Tak". Any other answer,
      // an empty one included, stops the opening.
      if (!parsed.DigestHolds &&
          Ask(kChecksumQuestion, IconOf(&TIconsModule::Warning), {QStringLiteral("Tak"), QStringLiteral("Nie")}) !=
              u"Tak")
        return;
      // Imports skip this test, since they are meant for files of earlier years.
      if (!import && !IsCurrentYearFile(fileName, xml)) {
        QString m = QStringLiteral("Zeznawik PIT %rok% służy do otwierania plików z rozszerzeniem \".%ext%\".");
        m.replace(QStringLiteral("%ext%"), ExeName());
        m.replace(QStringLiteral("%rok%"), QString::number(Tq2017::GetRokPodatkowy()));
        Notice(m, IconOf(&TIconsModule::Error));
        return;
      }
      std::unique_ptr<TRozliczenie> r;
      try {
        // Built into a local first. If it throws, the window's own settlement has not been touched
        // and only the message is left to show.
        r = TRozliczenie::Recreate(xml, std::move(root), import, nullptr, FDocumentServices);
      } catch (const std::exception&) {
        Notice(kStructureError, IconOf(&TIconsModule::Error));
        return;
      }
      if (import) importYear = GetFileYear(fileName, xml);
      // Installed before SetRozliczenieVisible(true), because InitRozliczenie would otherwise make
      // a new, empty settlement.
      SetRozliczenie(std::move(r));
      FLoadingFile = true;
      struct TLoaded {
        bool& b;
        ~TLoaded() { b = false; }
      } loaded{FLoadingFile};
      // A file holding a PITOPBIS or PITWZ form is a statement with its own window and is not
      // shown as a settlement. When both kinds are present, PITOPBIS is taken.
      const bool op = FRozliczenie->PITOPBISCollection() && FRozliczenie->PITOPBISCollection()->Count() > 0;
      const bool wz = FRozliczenie->PITWZCollection() && FRozliczenie->PITWZCollection()->Count() > 0;
      if (!op && !wz) {
        SetRozliczenieVisible(true);
      } else {
        const QString analytic = op ? QStringLiteral("PITOP.Data") : QStringLiteral("PITWZ.Data");
        TPITFormul* f = op ? FRozliczenie->PITOPBISCollection()->GetFormul(0)
                           : FRozliczenie->PITWZCollection()->GetFormul(0);
        QString data;
        if (TIntf<IDataTransferItem> item = FindItemByAnalyticText(f->DataTransferForm().get(), analytic))
          data = item->GetAsString();
        // The PITWZ text is stored as Base64 and decoded here; the PITOP text is passed on as it
        // was read. If the item is not found, data stays empty.
        if (!op) data = DecodeTextBase64(data);
        if (op && StandaloneWindows.ShowPITOP)
          StandaloneWindows.ShowPITOP(fileName, data, [this](QString& name, const QString& d, bool) {
            return SavePITOPFile(name, d);
          });
        if (!op && StandaloneWindows.ShowPITWZ)
          StandaloneWindows.ShowPITWZ(fileName, data, [this](QString& name, const QString& d, bool saveAs) {
            return SavePITWZFile(name, d, saveAs);
          });
      }
      // An import gets no file name and no place in the recent files, so the first "Zapisz" asks
      // where to write and the old year's file is not overwritten.
      if (!import) {
        SetCurrentFileName(fileName);
        if (THistoryOpenFilesModule* h = HistoryOpenFiles()) h->Add(fileName);
        FUpdateHistoryFilesTimer->start();
        if (FRozliczenie) FRozliczenie->ResetModified();
      }
    }();
    // A settlement read only for a statement's window, or a failed open,
    // leaves nothing behind.
    if (!FRozliczenieVisible && FRozliczenie) SetRozliczenie(nullptr);
  }
  // After the clean-up above, a settlement is left only if it is being shown. The forms were built
  // before AfterImport ran, so they are built again from its result.
  if (import && FRozliczenie) {
    FRozliczenie->AfterImport(importYear);
    if (FormsView.Rebuild) FormsView.Rebuild();
  }
}

// ---- saving ----------------------------------------------------------------------------------

QString TMainForm::AddExtToFileName(const QString& Value) const { return ::AddExtToFileName(Value); }

// Writes the file and reports through FSaved, which callers clear beforehand through ReadyToSave.
// A null settlement is ignored.
void TMainForm::SaveRozliczenie(TRozliczenie* value, const QString& FileName) {
  if (!value) return;
  TBusy busy;
  QString error;
  const QString name = AddExtToFileName(FileName);
  if (!SaveRozliczenieFile(name, value->GetXML(), &error)) {
    // The old file stays as it was and the settlement stays modified.
    Notice(u"Nie udało się zapisać pliku \"" + name + u"\".\r\n" + error, IconOf(&TIconsModule::Error));
    return;
  }
  // Set only after the write has succeeded; SetRozliczenieVisible and SaveRozliczenieAs read it to
  // decide whether to go on.
  FSaved = true;
  value->ResetModified();
}

namespace {
// Holds the static flag for the length of a save command and clears it on each way out.
struct TSaveInProgress {
  TSaveInProgress() { TMainForm::SaveInProgress = true; }
  ~TSaveInProgress() { TMainForm::SaveInProgress = false; }
};
}  // namespace

// Both save commands act only on a shown settlement and leave the
// questionnaire for the forms first (it may refuse to let go).
bool TMainForm::ReadyToSave() {
  if (!FRozliczenieVisible) return false;
  if (ShownTab() == TShownTab::Zeznawik) {
    SetShownTab(TShownTab::Rozliczenie);
    if (ShownTab() != TShownTab::Rozliczenie) return false;
  }
  // Cleared once the command may go on, so that a true value afterwards comes from this save and
  // not from an earlier one.
  FSaved = false;
  return true;
}

void TMainForm::SaveCurrentRozliczenie() {
  TSaveInProgress saving;
  if (!ReadyToSave()) return;
  // A settlement opened or saved before is written straight to its file. A new or imported one has
  // no name and goes through the dialog.
  if (!FCurrentFileName.isEmpty()) SaveRozliczenie(FRozliczenie.get(), FCurrentFileName);
  else SaveRozliczenieAs();
}

void TMainForm::SaveRozliczenieAs() {
  TSaveInProgress saving;
  if (!ReadyToSave()) return;
  UpdateFileDialogFilters();
  const QString chosen = RunFileDialog(true, GetSuggestName(FRozliczenie.get()));
  if (chosen.isEmpty()) return;
  // The extension is added here as well as in SaveRozliczenie, because the title and the recent
  // files must carry the name that is really written.
  const QString name = AddExtToFileName(chosen);
  SaveRozliczenie(FRozliczenie.get(), name);
  // After a failed write the settlement keeps its former name, and the recent files are left
  // alone.
  if (!FSaved) return;
  SetCurrentFileName(name);
  if (THistoryOpenFilesModule* h = HistoryOpenFiles()) h->Add(name);
  UpdateHistoryFiles();
}

// Proposes a name from the people in the settlement, falling back to the date and time when no
// form holds one.
QString TMainForm::GetSuggestName(TRozliczenie* value) const {
  // Read once, so the date and the time belong to the same moment even around midnight. The
  // numbers are not padded: 5 March 2018, 9:07:02 gives "Rozliczenie 2018_3_5 9_7_2".
  const QDateTime now = QDateTime::currentDateTime();
  const QDate d = now.date();
  const QTime t = now.time();
  const QString timestamp = QStringLiteral("Rozliczenie %1_%2_%3 %4_%5_%6")
                                .arg(d.year())
                                .arg(d.month())
                                .arg(d.day())
                                .arg(t.hour())
                                .arg(t.minute())
                                .arg(t.second());
  if (!value) return timestamp;
  QString a, b;
  if (value->RodzajRozliczenia() == rrMalzonkowRazem) {
    for (TPITFormul* f : value->ALLPITFormulList()) {
      // In a joint settlement one form names both spouses. The search stops at the first form with
      // both names; failing that, the values of the last form remain.
      a = f->ImiePodatnika() + u' ' + f->NazwiskoPodatnika();
      b = f->ImieMalzonka() + u' ' + f->NazwiskoMalzonka();
      if (!a.trimmed().isEmpty() && !b.trimmed().isEmpty()) break;
    }
  } else {
    for (TPITFormul* f : value->ALLPITFormulList()) {
      // In separate settlements each person is the taxpayer of their own forms, and Kogo tells
      // whose form it is. The first name that is not blank is kept for each of them.
      const QString name = f->ImiePodatnika() + u' ' + f->NazwiskoPodatnika();
      if (f->Kogo() == kogo_podatnika && a.trimmed().isEmpty() && !name.trimmed().isEmpty()) a = name;
      if (f->Kogo() == kogo_malzonka && b.trimmed().isEmpty() && !name.trimmed().isEmpty()) b = name;
    }
  }
  QString result;
  // Both names give "Rozliczenie - A i B", one name gives "Rozliczenie - A", and none gives the
  // timestamp.
  if (!a.trimmed().isEmpty() && !b.trimmed().isEmpty()) result = u"Rozliczenie - " + a + u" i " + b;
  else if (!a.trimmed().isEmpty()) result = u"Rozliczenie - " + a;
  else if (!b.trimmed().isEmpty()) result = u"Rozliczenie - " + b;
  else return timestamp;
  // A name typed into a box may hold characters a file name cannot.
  for (QChar& c : result)
    if (c == u'/' || c == u'\\' || c == u':' || c == u'*' || c == u'?' || c == u'"' || c == u'<' || c == u'>' ||
        c == u'|' || c.unicode() < 32)
      c = u'_';
  // Runs of dots are broken up as well: "J..K" becomes "J__K", while a single dot stays.
  if (result.contains(QStringLiteral(".."))) result.replace(QStringLiteral(".."), QStringLiteral("__"));
  return result;
}

// ---- recent files ----------------------------------------------------------------------------

void TMainForm::UpdateHistoryFiles() {
  // Both menus are emptied and filled again from the module's list, which makes this right after
  // any change to the list or the current file. Without the module the list counts as empty.
  FHistoryFilesMainMenu->clear();
  FHistoryFilesMenu->clear();
  THistoryOpenFilesModule* h = HistoryOpenFiles();
  const int n = h ? h->Count() : 0;
  // The menu entry stays enabled also with an empty list (its submenu is
  // then empty); only the start page's list buttons follow the count.
  if (QAction* a = MenuAction(QStringLiteral("Otwierane pliki"))) a->setEnabled(true);
  for (int i = 0; i < n; ++i) {
    const QString path = h->Items(i);
    QAction* a = FHistoryFilesMainMenu->addAction(path);
    // A file that is gone stays listed but cannot be picked here. The pop-up menu does not test
    // this; picking such a file there ends in the notice from OpenRozliczenie.
    a->setEnabled(QFileInfo::exists(path));
    a->setCheckable(true);
    // The tick marks the file now open. With an empty current name no listed path is ticked.
    a->setChecked(path == FCurrentFileName);
    connect(a, &QAction::triggered, this, Command([this, path] { HistoryFileClick(path); }));
    // The spaces only widen the entry. The handler takes the path back from the text, so it has to
    // trim them off again.
    QAction* p = FHistoryFilesMenu->addAction(u"  " + path + u"  ");
    connect(p, &QAction::triggered, this, Command([this, p] { HistoryFileClick(p->text().trimmed()); }));
  }
  // The command to clear the history is offered only when there is something to clear.
  if (n > 0) {
    FHistoryFilesMainMenu->addSeparator();
    connect(FHistoryFilesMainMenu->addAction(QStringLiteral("Wyczyść historię")), &QAction::triggered, this,
            Command(&TMainForm::ClearHistoryFiles));
  }
}

void TMainForm::ClearHistoryFiles() {
  // Any answer but "Tak" keeps the list.
  if (Ask(QStringLiteral("Czy wyczyścić historię ostatnio otwieranych plików?"), IconOf(&TIconsModule::Question),
          {QStringLiteral("Tak"), QStringLiteral("Nie")}) != u"Tak")
    return;
  if (THistoryOpenFilesModule* h = HistoryOpenFiles()) h->Clear();
  // The command was picked from the very menu that the rebuild empties, so the rebuild waits for
  // the timer and this handler ends first.
  FUpdateHistoryFilesTimer->start();
}

void TMainForm::HistoryFileClick(const QString& Path) { OpenFile(Path); }

void TMainForm::ShowHistoryFilesMenu(QWidget* Button) {
  if (!Button) return;
  // The point (0, height) is the button's lower left corner, so the list opens directly beneath
  // it. popup returns at once and does not wait for a choice.
  FHistoryFilesMenu->popup(Button->mapToGlobal(QPoint(0, Button->height())));
}
