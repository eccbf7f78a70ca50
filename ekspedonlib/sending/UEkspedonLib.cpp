/*
 * Loads form-data texts into a lazily made hidden form and hands single send records back as text.
 * The interface object's working methods forward to functions in lib, which share one static
 * state. AddData must come first: it creates the form, its form set and the record store that
 * GetData reads, and GetData reports false until then. Clearing, or the host's release of the
 * interface object, drops them together. The wizard-dependent methods only empty their outputs and
 * return failure values.
 */
#include "ekspedonlib/sending/UEkspedonLib.h"

#include "ekspedonlib/sending/USendRecord.h"
#include "ekspedonlib/sending/UStart_Form.h"
#include "vosk2lib/ekspedon/UMRVIniFiles2.h"

#include <QDateTime>
#include <QStringList>

namespace ekspedon {

namespace {

struct TLibraryState {
  // The host owns the object; the library only remembers it.
  std::weak_ptr<TEkspedonLibMainExIntf> instance;
  // Null until the first AddData and again after Clear, so readers have to test it.
  std::unique_ptr<TEkspedon3_Form> dataForm;
  bool statusTest = false;
};

TLibraryState& State() {
  static TLibraryState state;
  return state;
}

const QString kSaveZip = QStringLiteral("savezip");
const QString kNoZip = QStringLiteral("nozip");

// The hidden data form of the run; made when there is none.
TEkspedon3_Form& EnsureForms() {
  TLibraryState& state = State();
  if (!state.dataForm) state.dataForm = std::make_unique<TEkspedon3_Form>();
  return *state.dataForm;
}

// CR LF is replaced before lone CR; the other way round each CR LF would become two breaks and add
// an empty line. "a\r\nb\rc" gives a, b, c.
QStringList SplitLines(const QString& text) {
  QString normalised = text;
  normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return normalised.split(QLatin1Char('\n'));
}

}  // namespace

namespace lib {

std::shared_ptr<TEkspedonLibMainExIntf> MainInterface() {
  TLibraryState& state = State();
  std::shared_ptr<TEkspedonLibMainExIntf> intf = state.instance.lock();
  if (!intf) {
    // The new object is held in a local strong reference first, since the weak one alone would
    // expire at once. Keeping only a weak reference lets the host's last release run the
    // destructor, which clears the form.
    intf = std::make_shared<TEkspedonLibMainExIntf>();
    state.instance = intf;
  }
  return intf;
}

TEkspedon3_Form* DataForm() { return State().dataForm.get(); }

// Pointers obtained from DataForm dangle after this. The status-test flag and the remembered
// interface object are left as they are.
void Clear() { State().dataForm.reset(); }

bool AddData(const QString& FormulData) {
  try {
    TEkspedon3_Form& form = EnsureForms();
    const QStringList lines = SplitLines(FormulData);
    // Taken before loading, because the new forms are appended: with 2 forms present and 3 loaded,
    // the loop below visits indexes 2 to 4 and leaves earlier records alone.
    const int firstNew = form.zestaw ? form.zestaw->Count() : 0;
    form.WczytajDane(lines);
    if (!form.dataFile) form.dataFile = std::make_unique<TFastMemIniFile>();

    // The same lines are parsed a second time as an ini text, where a form's record is the section
    // named by its ID.
    TFastMemIniFile records;
    records.SetStrings(lines);
    TFastMemIniFile& store = *form.dataFile;
    using namespace ekspedon_keys;
    for (int i = firstNew; i < form.zestaw->Count(); ++i) {
      const TFormulData* formul = form.zestaw->Items(i);
      // Only a form without a parent keeps a send record.
      if (formul->MainDataCount() > 0) continue;
      const QString& id = formul->ID();
      if (id.isEmpty() || !records.SectionExists(id)) continue;
      for (const QLatin1String key : {Type, States, IdRefs, Data})
        store.WriteString(id, key, records.ReadString(id, key, QString()));
      // A record without a time gets the current one, and one without a packing flag counts as
      // unpacked.
      store.WriteDateTime(id, TimeState, records.ReadDateTime(id, TimeState, QDateTime::currentDateTime()));
      store.WriteBool(id, Zip, records.ReadBool(id, Zip, false));
    }
    return true;
  } catch (...) {
    // Nothing is rolled back here: forms and records added before the exception stay until Clear.
    return false;
  }
}

bool GetData(const QString& ID, QString& Data, bool zip) {
  Data.clear();
  TEkspedon3_Form* form = DataForm();
  if (!form || !form->dataFile) return false;
  TFastMemIniFile& store = *form->dataFile;
  if (!store.SectionExists(ID)) return false;
  using namespace ekspedon_keys;
  // Only the exact text "1" means packed; a missing value counts as unpacked.
  const bool storedZip = store.ReadString(ID, Zip, QString()) == QLatin1String("1");
  // A record whose form is not in the set is returned in its stored packing, whatever was asked
  // for.
  if (form->zestaw && form->zestaw->GetFormulDataByID(ID) && zip != storedZip) {
    // The record is written again with the packing asked for.
    QString entries;
    // The entries are read before the packing marker is written, then saved back with the record's
    // own type, states and references.
    form->LoadData(nullptr, ID, entries);
    store.WriteString(ID, zip ? kSaveZip : kNoZip, QStringLiteral("1"));
    form->SaveData(nullptr, store.ReadString(ID, Type, QString()), ID, entries, store.ReadString(ID, States, QString()),
                   store.ReadString(ID, IdRefs, QString()));
  }
  QStringList lines;
  // Read after the possible rewrite, so the returned lines show the new packing.
  store.ReadSectionValues(ID, lines);
  Data = lines.join(QLatin1String("\r\n"));
  return true;
}

bool SetStatusTest(bool test) {
  const bool previous = State().statusTest;
  State().statusTest = test;
  return previous;
}

}  // namespace lib

TEkspedonLibMainExIntf::~TEkspedonLibMainExIntf() { lib::Clear(); }

void TEkspedonLibMainExIntf::Clear() { lib::Clear(); }

bool TEkspedonLibMainExIntf::AddData(const QString& FormulData) { return lib::AddData(FormulData); }

bool TEkspedonLibMainExIntf::AddDigX(const QString&, const QString&) { return false; }

bool TEkspedonLibMainExIntf::CreateXML(const QString&, QString& XML, QString& Raport, bool) {
  XML.clear();
  Raport.clear();
  return false;
}

bool TEkspedonLibMainExIntf::CreateXMLAndSend(const QString&, QString& XML, QString& Raport, bool, bool,
                                              const QString&, bool, const std::shared_ptr<IProgressbarEvent>&) {
  XML.clear();
  Raport.clear();
  return false;
}

bool TEkspedonLibMainExIntf::ShowWizard(TEkspedonWindowHandle, bool, const QString&, bool) { return false; }

bool TEkspedonLibMainExIntf::ShowWizardEx(TEkspedonWindowHandle, bool& KoniecznyZapisDanych, bool, const QString&,
                                          bool) {
  KoniecznyZapisDanych = false;
  return false;
}

bool TEkspedonLibMainExIntf::GetData(const QString& ID, QString& Data, bool zip) {
  try {
    // Unlike lib::AddData, this function has no handler of its own, so exceptions are stopped here
    // and become false with empty data.
    return lib::GetData(ID, Data, zip);
  } catch (...) {
    Data.clear();
    return false;
  }
}

int TEkspedonLibMainExIntf::IsAutenticationData(const QString&, QString& Caption) {
  Caption.clear();
  return 0;
}

// Without a wizard no callback is kept.
bool TEkspedonLibMainExIntf::SetUPOPrint(const std::shared_ptr<IEkspedonLibUPOPrint>&) { return false; }
bool TEkspedonLibMainExIntf::SetGetKwotaPop(const std::shared_ptr<IEkspedonLibGetKwotaPop>&) { return false; }
bool TEkspedonLibMainExIntf::SetOnSaveData(const std::shared_ptr<IEkspedonLibOnSaveData>&) { return false; }

}  // namespace ekspedon
