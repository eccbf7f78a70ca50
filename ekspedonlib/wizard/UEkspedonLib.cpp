/*
 * Keeps one sending run at a time and drives it for the host: form data is loaded into a hidden
 * data form, handed to the wizard, and then turned into XML, sent, or checked for its status. The
 * interface methods pass straight on to the lib functions, which meet in the one object returned
 * by State(). A run begins with whichever call first reaches EnsureForms and gathers data until
 * ShowWizard or ReadStatus marks it as ended through FCzyszczenie. The ended forms stay readable,
 * for example by GetData, until the next EnsureForms or Clear frees them.
 */
#include "ekspedonlib/wizard/UEkspedonLib.h"

#include "ekspedonlib/mailbox/UEDeklaracje.h"
#include "ekspedonlib/sending/USendRecord.h"
#include "ekspedonlib/sending/UStart_Form.h"
#include "ekspedonlib/ui/HTMLRaport_Form.h"
#include "ekspedonlib/ui/UDialogHooks.h"
#include "ekspedonlib/wizard/UWyborZeznaniaDoWysylki_Form.h"
#include "vosk2lib/ekspedon/UMRVIniFiles2.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <QStringList>
#include <QWidget>

namespace ekspedon {

namespace {

struct TLibraryState {
  // The host owns the object; the library only remembers it.
  std::weak_ptr<TEkspedonLibMainExIntf> instance;
  std::unique_ptr<TSelectFormulToSend_Form> wizard;
  std::unique_ptr<TEkspedon3_Form> dataForm;
  // Copied into the start options when a data form is built; changing it later does not reach a
  // form that already exists.
  bool standAloneStart = false;
  // Kept outside the forms, so it can be set before a run exists and survives Clear.
  // CreateXMLInternal copies it into the wizard.
  bool statusTest = false;
  // When the library goes with the process after the host's application
  // object, the wizard's window can no longer be destroyed: it is left.
  ~TLibraryState() {
    if (!QCoreApplication::instance()) (void)wizard.release();
  }
};

TLibraryState& State() {
  static TLibraryState state;
  return state;
}

const QString kSaveZip = QStringLiteral("savezip");
const QString kNoZip = QStringLiteral("nozip");

// The process's current folder, restored when the work ends.
class TCurrentDirGuard {
 public:
  TCurrentDirGuard() : FDir(QDir::currentPath()) {}
  ~TCurrentDirGuard() {
    if (QDir::currentPath() != FDir) QDir::setCurrent(FDir);
  }

 private:
  QString FDir;
};

void FreeForms() {
  TLibraryState& state = State();
  // The wizard goes first: its handlers refer to the data form.
  state.wizard.reset();
  state.dataForm.reset();
}

// The wizard and the hidden data form of the run, made when missing; a run
// that ended (a modal wizard or a status read) is freed first.
void EnsureForms() {
  TLibraryState& state = State();
  // ShowWizard and ReadStatus only set the mark and leave the freeing to this point, because their
  // callers may still ask the old forms for results. The price is that everything loaded before
  // the mark was set is gone after this call and has to be added again.
  if (state.wizard && state.wizard->FCzyszczenie) {
    FreeForms();
    state.standAloneStart = false;
  }
  if (!state.wizard) {
    state.wizard = std::make_unique<TSelectFormulToSend_Form>();
    // The library's windows speak Polish; the host's own locale stays as it is.
    state.wizard->setLocale(QLocale(QLocale::Polish, QLocale::Poland));
  }
  if (!state.dataForm) {
    TEkspedon3StartOptions options;
    options.StandAloneStart = state.standAloneStart;
    // The first argument is the program's own name, so it is left out.
    options.Params = QCoreApplication::arguments().mid(1);
    options.FileDialog = LibraryOpenFileDialog();
    state.dataForm = std::make_unique<TEkspedon3_Form>(options);
  }
}

// Accepts all three line endings. The pair must be replaced before the lone CR: in the other order
// "a\r\nb" would become "a\n\nb" and gain an empty line. Empty text gives one empty line, not an
// empty list.
QStringList SplitLines(const QString& text) {
  QString normalised = text;
  normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return normalised.split(QLatin1Char('\n'));
}

// The wizard over the host's window: owned by it and centred on it, kept
// inside the work area of the screen nearest to it.
void PlaceOver(TEkspedonWindowHandle Parent) {
  TSelectFormulToSend_Form& w = *State().wizard;
  if (Parent == 0) return;
  // Only a handle of a Qt widget in this process is found. With any other handle, as with 0, the
  // wizard keeps its own position and gets no owner.
  QWidget* parent = QWidget::find(WId(Parent));
  if (!parent) return;
  w.NoExpose = true;
  SetFormOwner(&w, parent);
  const QRect p = parent->frameGeometry();
  // Half of the difference in width goes to each side: a parent at 100 that is 1000 wide puts an
  // 800 wide wizard at 100 + 200 / 2 = 200. A wizard wider than the parent gives a negative
  // difference and starts left of it.
  int left = p.left() + (p.width() - w.width()) / 2;
  int top = p.top() + (p.height() - w.height()) / 2;
  // No screen is found when the parent's centre lies outside all of them, for instance when the
  // window is dragged mostly off the desktop; the parent's own screen is used then.
  QScreen* screen = QGuiApplication::screenAt(p.center());
  if (!screen) screen = parent->screen();
  if (screen) {
    const QRect area = screen->availableGeometry();
    const int right = screen->geometry().left() + area.width();
    const int bottom = screen->geometry().top() + area.height();
    if (left + w.width() > right) left = right - w.width();
    if (top + w.height() > bottom) top = bottom - w.height();
  }
  w.move(std::max(left, 0), std::max(top, 0));
}

// Works in one direction: true switches test mode on and stops the user from switching it off,
// while false leaves the wizard as it is and does not undo an earlier lock.
void LockTestMode(bool on) {
  if (!on) return;
  TSelectFormulToSend_Form& w = *State().wizard;
  w.SetTestMode(true);
  w.cb_TrybTestowy->setEnabled(false);
  w.UpdateMenu();
}

QString ReportTextNow() { return ReportText(raport::Raport().Lines); }

// Common path of CreateXML and CreateXMLAndSend. It does not mark the run as ended, so further
// calls can work on the same loaded forms. The outputs are cleared first, so the early returns
// leave both empty.
bool CreateXMLInternal(const QString& ID, QString& XML, QString& Raport, bool ShowRaport, bool sending,
                       bool UseAuthenticationData, const QString& AuthenticationData, bool TestMode,
                       IProgressbarEvent* Progress) {
  XML.clear();
  Raport.clear();
  try {
    // Declared inside the try block, so the folder is restored on each early return and also when
    // something throws.
    TCurrentDirGuard dir;
    EnsureForms();
    TLibraryState& state = State();
    TSelectFormulToSend_Form& w = *state.wizard;
    w.StatusTest = state.statusTest;
    if (!state.dataForm->zestaw) return false;
    TZestawFormularzy& set = *state.dataForm->zestaw;
    TFormulData* form = nullptr;
    if (!ID.isEmpty()) {
      // An unknown ID fails here, before the report and the marks of the previous run are cleared.
      form = set.GetFormulDataByID(ID);
      if (!form) return false;
    }
    // The report is shared, so without this the text returned in Raport would also hold the lines
    // of earlier runs.
    raport::ClearRaport();
    w.ClearMarks();
    w.SetShowRaport(ShowRaport);
    w.SetTestMode(TestMode);
    state.dataForm->WypelnijOknoWysylki(w);
    w.SetUseAuthenticationData(UseAuthenticationData);
    w.SetExtAuthenticationData(AuthenticationData);
    if (form) w.SelectFormul(form);
    if (!w.TestWarunkowPoczatkowych()) return false;
    bool result = false;
    // A form outside any package is built alone and returned as plain XML, and an empty text
    // counts as failure. Progress is not used on this path.
    if (form && form->PackID().isEmpty()) {
      XML = w.TworzXML(sending, form, !ShowRaport);
      result = !XML.isEmpty();
    } else {
      // Without an ID every main form; with the ID of a form in a collective
      // package only that package.
      QList<TFormulData*> list;
      for (int i = 0; i < set.Count(); ++i) {
        TFormulData* fd = set.Items(i);
        // Forms that belong to another form are skipped; the list holds main forms only.
        if (fd->MainDataCount() > 0 || !fd->MDID().isEmpty()) continue;
        // Take forms A and B in package P and form C in none: the ID of A selects A and B, while
        // an empty ID selects all three.
        if (form && fd->PackID() != form->PackID()) continue;
        list << fd;
      }
      if (list.isEmpty()) return false;
      QList<QByteArray> xmls;
      w.TworzXMLe(sending, list, xmls, Progress, true);
      const QList<TFormulData*>& built = w.LastRunForms();
      std::vector<std::pair<QString, QString>> documents;
      // The forms of the last run are matched to the documents by position. A document with no
      // form at its position is still returned, with an empty ID.
      for (qsizetype i = 0; i < xmls.size(); ++i)
        documents.emplace_back(i < built.size() && built[i] ? built[i]->ID() : QString(), QString::fromUtf8(xmls[i]));
      XML = EncodeMultiDocumentXML(documents);
      result = true;
    }
    Raport = ReportTextNow();
    // When sending, building the XML is not enough: the result is true only if a transmission took
    // place. XML and Raport stay filled even when it did not, so the host can still look at them.
    if (sending && result) result = w.BylaTransmisja();
    // The send records reach the host before the call returns (as after a
    // status read): a host lets go of its save callback when it returns.
    if (sending) w.SaveTimerWork();
    return result;
  } catch (...) {
    return false;
  }
}

}  // namespace

namespace lib {

std::shared_ptr<TEkspedonLibMainExIntf> MainInterface() {
  TLibraryState& state = State();
  std::shared_ptr<TEkspedonLibMainExIntf> intf = state.instance.lock();
  if (!intf) {
    intf = std::make_shared<TEkspedonLibMainExIntf>();
    // Only a weak reference is stored. A strong one would keep the object alive after the host
    // lets go of it, and its destructor, which clears the forms, would not run at that moment.
    state.instance = intf;
  }
  return intf;
}

QString ApplicationTitle() { return QString::fromUtf16(raport::kApplicationTitle); }

// Both pointers are borrowed. They dangle after Clear, and after an EnsureForms that frees an
// ended run, so they should be fetched again and not kept.
TEkspedon3_Form* DataForm() { return State().dataForm.get(); }
TSelectFormulToSend_Form* Wizard() { return State().wizard.get(); }

void Clear() {
  try {
    FreeForms();
  } catch (...) {
  }
  State().standAloneStart = false;
}

bool AddData(const QString& FormulData) {
  try {
    EnsureForms();
    TEkspedon3_Form& form = *State().dataForm;
    const QStringList lines = SplitLines(FormulData);
    // Forms are appended, so the count before loading is the index of the first new one: with 2
    // forms present and 3 loaded, the loop below visits 2 to 4 and leaves the older records alone.
    const int firstNew = form.zestaw ? form.zestaw->Count() : 0;
    form.WczytajDane(lines);
    if (!form.dataFile) form.dataFile = std::make_unique<TFastMemIniFile>();

    TFastMemIniFile records;
    // The same lines are read a second time as an ini text, in which a form's send record is the
    // section named by its ID.
    records.SetStrings(lines);
    TFastMemIniFile& store = *form.dataFile;
    using namespace ekspedon_keys;
    for (int i = firstNew; i < form.zestaw->Count(); ++i) {
      const TFormulData* formul = form.zestaw->Items(i);
      // Only a form without a parent keeps a send record.
      if (formul->MainDataCount() > 0 || !formul->MDID().isEmpty()) continue;
      const QString& id = formul->ID();
      // A form without an ID or without a section is passed over; that is no failure, and the call
      // still returns true.
      if (id.isEmpty() || !records.SectionExists(id)) continue;
      for (const QLatin1String key : {Type, States, IdRefs, Data})
        store.WriteString(id, key, records.ReadString(id, key, QString()));
      // A record without a time gets the current one. The keys above fall back to empty text, and
      // the packing flag below falls back to false.
      store.WriteDateTime(id, TimeState, records.ReadDateTime(id, TimeState, QDateTime::currentDateTime()));
      store.WriteBool(id, Zip, records.ReadBool(id, Zip, false));
    }
    return true;
  } catch (...) {
    return false;
  }
}

bool AddDigX(const QString& DigXName, const QString& DigXData) {
  try {
    EnsureForms();
    return State().wizard->AddDigX(DigXName, DigXData);
  } catch (...) {
    return false;
  }
}

// Does not call EnsureForms: that would free an ended run, and the host could no longer fetch the
// records the wizard has just changed.
bool GetData(const QString& ID, QString& Data, bool zip) {
  Data.clear();
  try {
    TLibraryState& state = State();
    TEkspedon3_Form* form = state.dataForm.get();
    if (!form || !form->dataFile) return false;
    if (state.wizard) form->WypelnijOknoWysylki(*state.wizard);
    TFastMemIniFile& store = *form->dataFile;
    if (!store.SectionExists(ID)) return false;
    using namespace ekspedon_keys;
    // Just the text "1" counts as packed; a missing key or any other value counts as not packed.
    const bool storedZip = store.ReadString(ID, Zip, QString()) == QLatin1String("1");
    if (form->zestaw && form->zestaw->GetFormulDataByID(ID) && zip != storedZip) {
      // The record is written again with the packing asked for.
      QString entries;
      form->LoadData(nullptr, ID, entries);
      // SaveData takes no packing argument, so the choice is left in the record under its own key.
      // It is written after the entries have been loaded and before they are saved.
      store.WriteString(ID, zip ? kSaveZip : kNoZip, QStringLiteral("1"));
      form->SaveData(nullptr, store.ReadString(ID, Type, QString()), ID, entries,
                     store.ReadString(ID, States, QString()), store.ReadString(ID, IdRefs, QString()));
    }
    QStringList lines;
    store.ReadSectionValues(ID, lines);
    Data = lines.join(QLatin1String("\r\n"));
    return true;
  } catch (...) {
    // A damaged record does not reach the host.
    Data.clear();
    return false;
  }
}

bool CreateXML(const QString& ID, QString& XML, QString& Raport, bool ShowRaport) {
  return CreateXMLInternal(ID, XML, Raport, ShowRaport, false, true, QString(), false, nullptr);
}

bool CreateXMLAndSend(const QString& ID, QString& XML, QString& Raport, bool ShowRaport, bool UseAuthenticationData,
                      const QString& AuthenticationData, bool TestMode, IProgressbarEvent* Progress) {
  return CreateXMLInternal(ID, XML, Raport, ShowRaport, true, UseAuthenticationData, AuthenticationData, TestMode,
                           Progress);
}

bool SetStatusTest(bool test) {
  const bool previous = State().statusTest;
  State().statusTest = test;
  return previous;
}

// Gives 1, with the caption, only when the wizard answers 1 for this form. Everything else gives 0
// and an empty caption, including an unknown ID, a run that has not begun and an exception.
int IsAutenticationData(const QString& ID, QString& Caption) {
  Caption.clear();
  int result = 0;
  TLibraryState& state = State();
  try {
    TCurrentDirGuard dir;
    if (!state.dataForm || !state.dataForm->zestaw || !state.wizard) return 0;
    TFormulData* fd = state.dataForm->zestaw->GetFormulDataByID(ID);
    if (!fd) return 0;
    state.wizard->SetShowRaport(false);
    QString caption;
    if (state.wizard->GetCzyBezPodpisu(fd, caption, true) == 1) {
      result = 1;
      Caption = caption;
    }
  } catch (...) {
  }
  // Placed after the catch, so an exception during the question cannot leave the report display
  // switched off.
  if (state.wizard) state.wizard->SetShowRaport(true);
  return result;
}

bool ShowWizard(TEkspedonWindowHandle Parent, bool UseAuthenticationData, const QString& AuthenticationData,
                bool DefaultTestMode) {
  try {
    TCurrentDirGuard dir;
    TLibraryState& state = State();
    state.standAloneStart = true;
    EnsureForms();
    TSelectFormulToSend_Form& w = *state.wizard;
    PlaceOver(Parent);
    state.dataForm->WypelnijOknoWysylki(w);
    w.SetUseAuthenticationData(UseAuthenticationData);
    w.SetExtAuthenticationData(AuthenticationData);
    LockTestMode(DefaultTestMode);
    // A cancelled start skips the window but still ends the run below like a closed wizard.
    if (!state.dataForm->StartCancelled()) w.ShowModal();
    w.FCzyszczenie = true;
    return w.BylaTransmisja();
  } catch (...) {
    // A run broken by an exception is marked too, so the next one starts with new forms instead of
    // half-used ones.
    if (State().wizard) State().wizard->FCzyszczenie = true;
    return false;
  }
}

bool ShowWizardEx(TEkspedonWindowHandle Parent, bool& KoniecznyZapisDanych, bool UseAuthenticationData,
                  const QString& AuthenticationData, bool DefaultTestMode) {
  KoniecznyZapisDanych = false;
  const bool result = ShowWizard(Parent, UseAuthenticationData, AuthenticationData, DefaultTestMode);
  // Possible because ShowWizard only marks the wizard and does not free it.
  if (State().wizard) KoniecznyZapisDanych = State().wizard->KoniecznyZapisDanych();
  return result;
}

void RaportShowModal(bool Modal) {
  try {
    // A report that is already on screen is shown modally even when Modal is false; the plain
    // window is used only when neither condition holds.
    if (raport::IsRaportShown() || Modal)
      raport::ShowRaportModal();
    else
      raport::ShowRaport();
  } catch (...) {
  }
}

// Uses the forms of a run in progress if there are any and then marks them as ended, so data
// loaded earlier by AddData does not survive the next call that needs forms.
bool ReadStatus(TEkspedonWindowHandle Parent, const QString& RefId, QString& Raport, int& StatusNo, QString& StatusTx,
                bool TestMode, bool Silent) {
  Raport.clear();
  StatusTx.clear();
  StatusNo = 0;
  try {
    TCurrentDirGuard dir;
    TLibraryState& state = State();
    state.standAloneStart = false;
    EnsureForms();
    TSelectFormulToSend_Form& w = *state.wizard;
    PlaceOver(Parent);
    raport::ClearRaport();
    TEDeklaracje* client = w.DajEDeklaracje(TestMode);
    if (!client) {
      w.FCzyszczenie = true;
      return false;
    }
    state.dataForm->WypelnijOknoWysylki(w);
    LockTestMode(TestMode);
    w.SetShowRaport(!Silent);
    // Selecting the form is optional: the status of an identifier that matches no loaded form is
    // read all the same.
    if (TFormulData* known = w.FormulOfIdentifier(RefId)) w.SelectFormul(known);
    QString http;
    const bool ok = w.OdczytajStatus(client, RefId, StatusNo, StatusTx, http);
    // A read that brought nothing is said so, unless asked to be silent.
    if (!ok && !Silent) w.ReportStatusReadError(http);
    w.SaveTimerWork();
    w.FCzyszczenie = true;
    Raport = ReportTextNow();
    return ok;
  } catch (...) {
    if (State().wizard) State().wizard->FCzyszczenie = true;
    return false;
  }
}

// A callback is given to the current wizard only and has to be set again once that wizard is
// freed. Passing null does not create forms, and it returns false even when it has been handed on,
// so false alone does not mean failure.
bool SetUPOPrint(const std::shared_ptr<IEkspedonLibUPOPrint>& UPOPrint) {
  try {
    if (UPOPrint) EnsureForms();
    if (!State().wizard) return false;
    State().wizard->SetUPOPrint(UPOPrint);
    return UPOPrint != nullptr;
  } catch (...) {
    return false;
  }
}

bool SetGetKwotaPop(const std::shared_ptr<IEkspedonLibGetKwotaPop>& GetKwotaPop) {
  try {
    if (GetKwotaPop) EnsureForms();
    if (!State().wizard) return false;
    State().wizard->SetGetKwotaPop(GetKwotaPop);
    return GetKwotaPop != nullptr;
  } catch (...) {
    return false;
  }
}

bool SetOnSaveData(const std::shared_ptr<IEkspedonLibOnSaveData>& OnSaveData) {
  try {
    if (OnSaveData) EnsureForms();
    if (!State().wizard) return false;
    State().wizard->SetOnSaveData(OnSaveData);
    // Unlike the two setters above, the answer comes from the wizard itself and not from whether a
    // pointer was passed.
    return State().wizard->IsSaveDataConnected();
  } catch (...) {
    return false;
  }
}

}  // namespace lib

TEkspedonLibMainExIntf::~TEkspedonLibMainExIntf() { lib::Clear(); }

void TEkspedonLibMainExIntf::Clear() { lib::Clear(); }

bool TEkspedonLibMainExIntf::AddData(const QString& FormulData) { return lib::AddData(FormulData); }

bool TEkspedonLibMainExIntf::AddDigX(const QString& DigXName, const QString& DigXData) {
  return lib::AddDigX(DigXName, DigXData);
}

bool TEkspedonLibMainExIntf::CreateXML(const QString& ID, QString& XML, QString& Raport, bool ShowRaport) {
  return lib::CreateXML(ID, XML, Raport, ShowRaport);
}

bool TEkspedonLibMainExIntf::CreateXMLAndSend(const QString& ID, QString& XML, QString& Raport, bool ShowRaport,
                                              bool UseAuthenticationData, const QString& AuthenticationData,
                                              bool TestMode, const std::shared_ptr<IProgressbarEvent>& Progress) {
  // The raw pointer, null when the host gave none, is backed by the caller's shared pointer for
  // the length of this call, so it must not be kept beyond it.
  return lib::CreateXMLAndSend(ID, XML, Raport, ShowRaport, UseAuthenticationData, AuthenticationData, TestMode,
                               Progress.get());
}

bool TEkspedonLibMainExIntf::ShowWizard(TEkspedonWindowHandle Parent, bool UseAuthenticationData,
                                        const QString& AuthenticationData, bool DefaultTestMode) {
  return lib::ShowWizard(Parent, UseAuthenticationData, AuthenticationData, DefaultTestMode);
}

bool TEkspedonLibMainExIntf::ShowWizardEx(TEkspedonWindowHandle Parent, bool& KoniecznyZapisDanych,
                                          bool UseAuthenticationData, const QString& AuthenticationData,
                                          bool DefaultTestMode) {
  return lib::ShowWizardEx(Parent, KoniecznyZapisDanych, UseAuthenticationData, AuthenticationData, DefaultTestMode);
}

bool TEkspedonLibMainExIntf::GetData(const QString& ID, QString& Data, bool zip) { return lib::GetData(ID, Data, zip); }

int TEkspedonLibMainExIntf::IsAutenticationData(const QString& ID, QString& Caption) {
  return lib::IsAutenticationData(ID, Caption);
}

bool TEkspedonLibMainExIntf::SetUPOPrint(const std::shared_ptr<IEkspedonLibUPOPrint>& UPOPrint) {
  return lib::SetUPOPrint(UPOPrint);
}
bool TEkspedonLibMainExIntf::SetGetKwotaPop(const std::shared_ptr<IEkspedonLibGetKwotaPop>& GetKwotaPop) {
  return lib::SetGetKwotaPop(GetKwotaPop);
}
bool TEkspedonLibMainExIntf::SetOnSaveData(const std::shared_ptr<IEkspedonLibOnSaveData>& OnSaveData) {
  return lib::SetOnSaveData(OnSaveData);
}

}  // namespace ekspedon
