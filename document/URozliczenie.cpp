/*
 * Builds a settlement from a kind, a calculation set or a saved text, and writes it back as XML.
 * CommonStart must run first, since it provides the set and the form collections. GetXML writes
 * the text for the file, for the unsaved-changes check and for undo snapshots; ReadRoot puts such
 * a text back when a file is opened and on undo and redo. The flags FLoadingFromCalc,
 * FInGettingModified, FInUndoRedoSavingState and FInUndoRedoState tell these paths apart and keep
 * one from setting off another. The functions at the end check a text's digest and bring the 0.3
 * layout up to date.
 */
#include "document/URozliczenie.h"

#include "document/ItemValueText.h"
#include "document/TRXmlNode.h"
#include "document/URozliczenieFile.h"
#include "document/forms/UPITFormuls.h"
#include "platform/BackgroundTasks.h"
#include "platform/CodePage.h"
#include "platform/ProgramResources.h"
#include "platform/TextFormat.h"
#include "vosk2lib/MessageDigest_5.h"

#include <QRegularExpression>
#include <QScopedValueRollback>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <stdexcept>

using namespace dokumenty;

namespace {

const QString kRoot = QStringLiteral("ROZLICZENIE");

// RODZAJROZLICZENIA as a kind; raises for a text that is no whole number
// and for a number that names no kind.
TDataTransfer_RodzajRozliczenia ReadKind(const QString& text) {
  int n = 0;
  if (!TryStrToInt(text.trimmed(), n)) {
    throw std::invalid_argument(QStringLiteral("'%1' nie jest poprawną liczbą całkowitą").arg(text).toStdString());
  }
  if (n < int(rrUndefined) || n > int(rrMalzonkowOsobno)) {
    throw std::invalid_argument(QStringLiteral("Nieznany rodzaj rozliczenia: %1").arg(n).toStdString());
  }
  return static_cast<TDataTransfer_RodzajRozliczenia>(n);
}

// The 31 settlement-level values of one person, in writing order.
struct TPodzialAttr {
  const char* Name;
  TIntf<IDataTransferItem> (*Get)(IPodatnik*);
};
#define KOLTAR_P(N, G) {N, [](IPodatnik* p) { return TIntf<IDataTransferItem>(p->G()); }}
// Name is the attribute in the saved text and need not match the getter, as WykazTenUrzad shows.
// Reading looks entries up by name, so a renamed entry no longer finds its value in texts written
// earlier; a new order changes the text but not what is read.
const TPodzialAttr kPodzialKwot[] = {
    KOLTAR_P("NrIdent", GetNrIdent),
    KOLTAR_P("Nazwisko", GetNazwisko),
    KOLTAR_P("Imie", GetImie),
    KOLTAR_P("DataUrodzenia", GetDataUrodzenia),
    KOLTAR_P("Kraj", GetKraj),
    KOLTAR_P("Wojewodztwo", GetWojewodztwo),
    KOLTAR_P("Powiat", GetPowiat),
    KOLTAR_P("Gmina", GetGmina),
    KOLTAR_P("Ulica", GetUlica),
    KOLTAR_P("NrDomu", GetNrDomu),
    KOLTAR_P("NrLokalu", GetNrLokalu),
    KOLTAR_P("Miescowosc", GetMiescowosc),
    KOLTAR_P("KodPocztowy", GetKodPocztowy),
    KOLTAR_P("Poczta", GetPoczta),
    KOLTAR_P("UrzadSkarbowy", GetUrzadSkarbowy),
    KOLTAR_P("WykazTenUrzad", GetTen_urząd_wykaż_na_wspólnym_rozliczeniu_małżonków),
    KOLTAR_P("MalzonekZmarl", GetMalzonekZmarl),
    KOLTAR_P("BrakWspolnMajatkow", GetBrakWspolnMajatkow),
    KOLTAR_P("PodzialKwSkladekZUSPITWejscObliczAuto", GetPodzialKwSkladekZUSPITWejscObliczAuto),
    KOLTAR_P("PodzialKwOdliczenOdDochPrzychPITWejscObliczAuto", GetPodzialKwOdliczenOdDochPrzychPITWejscObliczAuto),
    KOLTAR_P("PodzialKwSkladekZdrowotnychPITWejscObliczAuto", GetPodzialKwSkladekZdrowotnychPITWejscObliczAuto),
    KOLTAR_P("RazemKwOdliczenOdDochPrzychPITWejsc", GetRazemKwOdliczenOdDochPrzychPITWejsc),
    KOLTAR_P("KwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT36PIT37",
             GetKwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT36PIT37),
    KOLTAR_P("KwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT28", GetKwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT28),
    KOLTAR_P("RazemKwSkladekZUSPITWejsc", GetRazemKwSkladekZUSPITWejsc),
    KOLTAR_P("KwSkladekZUSPITWejscZTegoOdliczNaPIT36PIT37", GetKwSkladekZUSPITWejscZTegoOdliczNaPIT36PIT37),
    KOLTAR_P("KwSkladekZUSPITWejscZTegoOdliczNaPIT28", GetKwSkladekZUSPITWejscZTegoOdliczNaPIT28),
    KOLTAR_P("RazemKwSkladekZdrowotnychPITWejsc", GetRazemKwSkladekZdrowotnychPITWejsc),
    KOLTAR_P("KwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36PIT37",
             GetKwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36PIT37),
    KOLTAR_P("KwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36L", GetKwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36L),
    KOLTAR_P("KwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT28", GetKwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT28),
};
#undef KOLTAR_P
static_assert(sizeof(kPodzialKwot) / sizeof(kPodzialKwot[0]) == 31);

QString ReplaceTaxYearTag(QString text, int year) {
  static const QString tag = QStringLiteral("<rok>RokPodatkowyZaKtoryDokonywaneJestRozliczenie</rok>");
  text.replace(tag, QString::number(year), Qt::CaseInsensitive);
  return text;
}

}  // namespace

// --- construction ------------------------------------------------------------------------------

TRozliczenie::TRozliczenie(TNoStart, std::shared_ptr<IDocumentServices> Services)
    : FServices(Services ? std::move(Services) : DefaultDocumentServices()) {}

TRozliczenie::TRozliczenie(TDataTransfer_RodzajRozliczenia ARodzajRozliczenia,
                           std::shared_ptr<IDocumentServices> Services)
    : TRozliczenie(TNoStart{}, std::move(Services)) {
  CommonStart(ARodzajRozliczenia, nullptr);
  DefaultOPP();
  FirstSnapshot();
}

std::unique_ptr<TRozliczenie> TRozliczenie::Recreate(const TIntf<IDataTransferSet>& DataTransferSet,
                                                     std::shared_ptr<IDocumentServices> Services) {
  std::unique_ptr<TRozliczenie> r(new TRozliczenie(TNoStart{}, std::move(Services)));
  r->CommonStart(DataTransferSet->GetRodzajRozliczenia(), DataTransferSet);
  r->DefaultOPP();
  r->FirstSnapshot();
  return r;
}

std::unique_ptr<TRozliczenie> TRozliczenie::Recreate(const QString& pXML, bool Import, ICalcModuleServices* CalcModule,
                                                     std::shared_ptr<IDocumentServices> Services) {
  return Recreate(pXML, ParseRXml(pXML), Import, CalcModule, std::move(Services));
}

// pRoot must be the parse of pXML, since both are used: the elements fill the forms, while the
// text serves the upgrade from 0.3, the carry-over amounts of an import and the first snapshot.
// pRoot is taken over and freed here.
std::unique_ptr<TRozliczenie> TRozliczenie::Recreate(const QString& pXML, std::unique_ptr<TRXmlNode> pRoot, bool Import,
                                                     ICalcModuleServices* CalcModule,
                                                     std::shared_ptr<IDocumentServices> Services) {
  std::unique_ptr<TRozliczenie> r(new TRozliczenie(TNoStart{}, std::move(Services)));
  // Set before CommonStart, which already asks CalcModule() for the set; any later and the set
  // would come from the module of the services.
  r->FCalcModule = CalcModule;
  std::unique_ptr<TRXmlNode> root = UpgradeRozliczenieRoot(pXML, std::move(pRoot));
  if (!root || root->Name() != kRoot) {
    throw std::invalid_argument("Brak elementu ROZLICZENIE: nie można ustalić rodzaju rozliczenia.");
  }
  // Refused before any form is built.
  if (!RozliczenieWGranicachFormularzy(*root)) throw std::invalid_argument(KomunikatZbytWieluFormularzy().toStdString());
  r->CommonStart(ReadKind(root->Attribute(QStringLiteral("RODZAJROZLICZENIA"))), nullptr);
  // Ends the import state on every way out, also when reading throws. It is declared after r and
  // so runs before r goes, and its plain pointer stays valid once r has been handed to the caller,
  // because the settlement itself does not move.
  struct TEndImport {
    TRozliczenie* r;
    ~TEndImport() {
      r->FImport = false;
      r->FImportedXML.clear();
      for (TPITFormul* f : r->FALLPITFormulList) f->ClearImportedXML();
    }
  } endImport{r.get()};
  r->FImport = Import;
  r->FLastXMLSize = pXML.size();
  if (Import) r->FImportedXML = pXML;
  r->ReadRoot(*root);
  // The element tree is freed on a helper thread while the texts below are
  // made (it holds nothing the settlement uses but shared texts).
  TBackgroundTask freeTree([tree = root.release()] { delete tree; });
  r->ResetModified();
  // An imported settlement is a new one: it counts as modified until saved.
  if (Import) r->FModifiedXML.clear();
  r->ReadImportedCarryOverAmounts();
  // Visits a form before the forms attached to it, through all levels. It runs for a plain reading
  // as well as for an import, and Count is asked again on each step, so the walk follows a
  // collection whose length changes meanwhile.
  std::function<void(TFormulCollection*)> afterImportTree = [&](TFormulCollection* c) {
    for (int i = 0; i < c->Count(); ++i) {
      TPITFormul* f = c->GetFormul(i);
      f->AfterImportFormul();
      for (TFormulCollection* s : f->SubFormulCollectionList()) afterImportTree(s);
    }
  };
  for (TFormulCollection* c : r->FSubFormulCollectionList) afterImportTree(c);
  r->AfterRecreate();
  // The text just read is the first snapshot as it stands: reading it again
  // rebuilds the state it gave (it also keeps the empty items a snapshot of
  // its own would leave out, which changes nothing once read). An import
  // reads only part of its text, and an older layout is read by other
  // readers: those take a snapshot of their own.
  if (!Import && r->FVersion == u"0.4") {
    r->FirstSnapshotFrom(pXML);
  } else {
    r->FirstSnapshot();
  }
  return r;
}

// The common part of every construction: get a set, copy the program's settings into it, create
// the collections and, for a given set, load its forms. The collections must exist before
// LoadFromCalc, which walks them. With a given set, the kind passed in is replaced by the one the
// set reports.
void TRozliczenie::CommonStart(TDataTransfer_RodzajRozliczenia ARodzajRozliczenia,
                               const TIntf<IDataTransferSet>& ASet) {
  FRodzajRozliczenia = ARodzajRozliczenia;
  FDataTransferSet = ASet ? ASet : CalcModule().CreateDataTransferSet(ARodzajRozliczenia);
  if (!FDataTransferSet) throw std::runtime_error("Nie można utworzyć zestawu formularzy.");
  const TFormulViewSettings s = FServices->FormulSettings();
  FDataTransferSet->SetBuforDanychIdentyfikacyjnychAktywny(true);
  FDataTransferSet->SetKomunikatyDanychIdentyfikacyjnychAktywne(s.KomunikatyDanychIdentyfikacyjnychAktywne);
  FDataTransferSet->SetKomunikatyNaZakladcePodsumowaniaAktywne(s.KomunikatyNaZakladcePodsumowaniaAktywne);
  FDataTransferSet->SetCheckAllErrors(s.CheckAllErrors);
  CreateFormulCollections();
  if (ASet) LoadFromCalc();
  ResetModified();
}

void TRozliczenie::DefaultOPP() {
  const TOPPResultRecord opp = FServices->OPPRecord();
  FDataTransferSet->SetOPP_DefaultKRS(opp.KRS);
  FDataTransferSet->SetOPP_DefaultName(opp.Nazwa);
}

// The fields are plain pointers; the destructor frees the collections through
// FSubFormulCollectionList, so a new kind of collection has to be in that list to be freed, saved
// and read.
void TRozliczenie::CreateFormulCollections() {
  FPIT36Collection = new TPIT36Collection(this);
  FPIT37Collection = new TPIT37Collection(this);
  FPIT36LCollection = new TPIT36LCollection(this);
  FPIT38Collection = new TPIT38Collection(this);
  FPIT39Collection = new TPIT39Collection(this);
  FPIT28Collection = new TPIT28Collection(this);
  FPIT16ACollection = new TPIT16ACollection(this);
  FPIT19ACollection = new TPIT19ACollection(this);
  FPITCFCCollection = new TPITCFCCollection(this);
  FZAP3Collection = new TZAP3Collection(this);
  FUPOCollection = new TUPOCollection(this);
  FPIT11Collection = new TPIT11Collection(this);
  FPITRCollection = new TPITRCollection(this);
  FPIT40A11ACollection = new TPIT40A11ACollection(this);
  FPIT8CCollection = new TPIT8CCollection(this);
  FPITOPCollection = new TPITOPCollection(this);
  FPITOPBISCollection = new TPITOPBISCollection(this);
  FPITWZCollection = new TPITWZCollection(this);
}

TRozliczenie::~TRozliczenie() {
  // Deleting the collections must neither take snapshots nor call a listener about a settlement
  // that is going away, so both are cut off first.
  FUndoRedoSaveEnabled = false;
  OnAfterDeleteFormul = nullptr;
  // When the set goes with the settlement (no one else holds it), the
  // documents leave their calculation forms in it: the whole calculation
  // tree is then freed at once with the set instead of form by form. The
  // setting is given back before the set goes, so that a form still held
  // elsewhere lets go of the calculation tree as it did before.
  const auto* counted = dynamic_cast<const DataTransfer::TMainInterfacedObject*>(FDataTransferSet.get());
  // A count of 1 means this settlement holds the last reference; with 2 someone else still uses
  // the set, and the setting is left alone. It is also left alone when the set already keeps its
  // forms, so that it is not turned off below.
  const bool keptForms = counted && counted->_RefCount() == 1 && !FDataTransferSet->GetNoRemoveForms();
  if (keptForms) FDataTransferSet->SetNoRemoveForms(true);
  while (!FSubFormulCollectionList.empty()) delete FSubFormulCollectionList.front();
  if (keptForms) FDataTransferSet->SetNoRemoveForms(false);
  FDataTransferSet.reset();
}

ICalcModuleServices& TRozliczenie::CalcModule() const {
  return FCalcModule ? *FCalcModule : FServices->CalcModule();
}

// --- state -------------------------------------------------------------------------------------

void TRozliczenie::LoadFromCalc() {
  {
    // The block has to end before SaveUndoRedoState: with FLoadingFromCalc still set, the snapshot
    // would be refused. The loop runs over a copy of the list, so it stays valid if loading
    // changes the list.
    QScopedValueRollback<bool> loading(FLoadingFromCalc, true);
    FRodzajRozliczenia = FDataTransferSet->GetRodzajRozliczenia();
    for (TFormulCollection* c : std::vector<TFormulCollection*>(FSubFormulCollectionList)) c->LoadFromCalc();
  }
  SaveUndoRedoState();
}

void TRozliczenie::LoadSubFormulsFromCalc(TPITFormul* Formul) {
  if (!Formul) return;
  // Takes no snapshot, unlike LoadFromCalc, and holds back those that loading would set off; a
  // caller that wants an undo step has to ask for it.
  QScopedValueRollback<bool> loading(FLoadingFromCalc, true);
  for (TFormulCollection* c : std::vector<TFormulCollection*>(Formul->SubFormulCollectionList())) c->LoadFromCalc();
}

void TRozliczenie::ToCalculate() {
  if (FCalculationDeferred) return;
  if (FDataTransferSet) FDataTransferSet->Calculate();
}

void TRozliczenie::ResetModified() {
  // During an import the stored text stays as it is; Recreate then empties it, so that the new
  // settlement counts as modified.
  if (FImport) return;
  // The flag makes GetXML leave out the digest and keeps snapshots away. Modified writes its text
  // under the same flag; a text with a CRC attribute would not match one without.
  QScopedValueRollback<bool> s(FInGettingModified, true);
  FModifiedXML = GetXML();
}

// Compares whole texts, so a value changed and then changed back counts as unmodified. If the text
// cannot be written the answer is true, so a failure is treated like unsaved changes.
bool TRozliczenie::Modified() {
  try {
    QScopedValueRollback<bool> s(FInGettingModified, true);
    return GetXML() != FModifiedXML;
  } catch (...) {
    return true;
  }
}

bool TRozliczenie::GetCheckAllErrors() { return FDataTransferSet->GetCheckAllErrors(); }
void TRozliczenie::SetCheckAllErrors(bool Value) { FDataTransferSet->SetCheckAllErrors(Value); }

bool TRozliczenie::GetPodatnikBezMalzonka() {
  for (TPITFormul* f : FALLPITFormulList) {
    if (f->GetPodatnikBezMalzonka()) return true;
  }
  return false;
}

void TRozliczenie::SetPodatnikBezMalzonka(bool Value) {
  for (TPITFormul* f : std::vector<TPITFormul*>(FALLPITFormulList)) f->SetPodatnikBezMalzonka(Value);
}

bool TRozliczenie::IsErrorMessage(const TErrorWeightArray& ErrorTypeArray) {
  for (TFormulCollection* c : FSubFormulCollectionList) {
    if (c->IsErrorMessage(ErrorTypeArray)) return true;
  }
  return false;
}

QString TRozliczenie::GetPodsumowanieRaport() { return FServices->PodsumowanieRaportXML(FDataTransferSet); }

// --- kind --------------------------------------------------------------------------------------

bool TRozliczenie::CheckConvertRodzajRozliczenia(TDataTransfer_RodzajRozliczenia ARodzajRozliczenia,
                                                 QString& OutputMessage) {
  OutputMessage.clear();
  if (ARodzajRozliczenia == FRodzajRozliczenia) return true;
  return CalcModule().CheckConvertRodzajRozliczenia(FDataTransferSet, ARodzajRozliczenia, OutputMessage);
}

void TRozliczenie::ConvertRodzajRozliczenia(TDataTransfer_RodzajRozliczenia ARodzajRozliczenia) {
  if (ARodzajRozliczenia == FRodzajRozliczenia) return;
  // The converted set is another object with its own settings, so the four in use are read before
  // the exchange and put back after it.
  const bool checkAll = GetCheckAllErrors();
  const bool bufor = FDataTransferSet->GetBuforDanychIdentyfikacyjnychAktywny();
  const bool komDane = FDataTransferSet->GetKomunikatyDanychIdentyfikacyjnychAktywne();
  const bool komPods = FDataTransferSet->GetKomunikatyNaZakladcePodsumowaniaAktywne();
  TIntf<IDataTransferSet> old = FDataTransferSet;
  // Works on whichever set is current when it runs: the converted one after a success, the old one
  // when the transformation throws or gives nothing. The recalculation comes last, with the
  // settings back in place.
  auto restore = [&] {
    FDataTransferSet->SetBuforDanychIdentyfikacyjnychAktywny(bufor);
    FDataTransferSet->SetKomunikatyDanychIdentyfikacyjnychAktywne(komDane);
    FDataTransferSet->SetKomunikatyNaZakladcePodsumowaniaAktywne(komPods);
    FDataTransferSet->SetCheckAllErrors(checkAll);
    ToCalculate();
  };
  try {
    TIntf<IDataTransferSet> converted = CalcModule().TransformZestawToRodzajRozliczenia(old, ARodzajRozliczenia);
    if (!converted) throw std::runtime_error("Konwersja rozliczenia nie powiodła się.");
    FDataTransferSet = converted;
    // Refills the collections from the new set and asks for a snapshot, which makes the conversion
    // a step that Undo can take back.
    LoadFromCalc();
  } catch (...) {
    restore();
    throw;
  }
  restore();
}

// --- undo and redo --------------------------------------------------------------------------------

void TRozliczenie::SaveUndoRedoState() { AppendUndoRedoState(nullptr); }

// Text stands in for a written snapshot just while the history is empty. If loading has already
// left a state there, a snapshot is written as usual.
void TRozliczenie::FirstSnapshotFrom(const QString& Text) {
  if (FUndoRedoStates.isEmpty()) {
    AppendUndoRedoState(&Text);
  } else {
    SaveUndoRedoState();
  }
}

void TRozliczenie::AppendUndoRedoState(const QString* Text) {
  // No snapshot of a half-loaded settlement, and none while a text is being written, compared or
  // restored: a change reported from within that work would otherwise start another one.
  if (!FDataTransferSet || FDataTransferSet->GetLoadingData() || FLoadingFromCalc || !FUndoRedoSaveEnabled) return;
  if (FInUndoRedoState || FInGettingModified || FInUndoRedoSavingState) return;
  // A new change after Undo discards the states that Redo could have reached. With 5 states and
  // the index at 2, states 3 and 4 go and the new one is stored at 3.
  if (FUndoRedoIndex != -1) {
    while (FUndoRedoStates.size() - 1 > FUndoRedoIndex) FUndoRedoStates.removeLast();
  }
  QString text;
  if (Text) {
    text = *Text;
  } else {
    QScopedValueRollback<bool> s(FInUndoRedoSavingState, true);
    text = GetXML();
  }
  FUndoRedoStates.append(text);
  FUndoRedoIndex = int(FUndoRedoStates.size()) - 1;
  // At least the snapshot just taken stays, whatever the setting says.
  const int limit = std::max(1, FServices->FormulSettings().UndoRedoHistoryCount);
  // Drops the oldest states. With a limit of 3 and a fourth state just added, the first goes and
  // the index falls from 3 to 2, still on the newest.
  while (FUndoRedoStates.size() > limit) {
    FUndoRedoStates.removeFirst();
    FUndoRedoIndex = int(FUndoRedoStates.size()) - 1;
  }
  if (OnUndoRedoSave) OnUndoRedoSave(this);
}

bool TRozliczenie::Undo() {
  // The current state is itself in the list, at the index; index 0 has nothing before it and -1
  // means an empty history.
  if (FUndoRedoIndex <= 0) return false;
  --FUndoRedoIndex;
  RestoreUndoRedoState(FUndoRedoStates.at(FUndoRedoIndex));
  return true;
}

bool TRozliczenie::Redo() {
  if (FUndoRedoIndex >= FUndoRedoStates.size() - 1) return false;
  ++FUndoRedoIndex;
  RestoreUndoRedoState(FUndoRedoStates.at(FUndoRedoIndex));
  return true;
}

void TRozliczenie::RestoreUndoRedoState(const QString& Text) {
  // Changes reported while the text is read back would count as new steps; this flag keeps
  // AppendUndoRedoState from storing them and from cutting off the redo states.
  QScopedValueRollback<bool> restoring(FInUndoRedoState, true);
  std::unique_ptr<TRXmlNode> root = ParseRXml(Text);
  if (!root) throw std::runtime_error("Nie można odtworzyć stanu rozliczenia.");
  const TDataTransfer_RodzajRozliczenia kind = ReadKind(root->Attribute(QStringLiteral("RODZAJROZLICZENIA")));
  TIntf<IDataTransferSet> old = FDataTransferSet;
  // A set is created for one kind, so going back across a conversion needs a new one. LoadFromCalc
  // lets the collections take up the new set before ReadRoot fills it from the text.
  if (kind != FRodzajRozliczenia) {
    const bool checkAll = GetCheckAllErrors();
    const TFormulViewSettings s = FServices->FormulSettings();
    TIntf<IDataTransferSet> set = FServices->CalcModule().CreateDataTransferSet(kind);
    if (!set) throw std::runtime_error("Nie można utworzyć zestawu formularzy.");
    set->SetKomunikatyDanychIdentyfikacyjnychAktywne(s.KomunikatyDanychIdentyfikacyjnychAktywne);
    set->SetKomunikatyNaZakladcePodsumowaniaAktywne(s.KomunikatyNaZakladcePodsumowaniaAktywne);
    set->SetBuforDanychIdentyfikacyjnychAktywny(true);
    FDataTransferSet = set;
    {
      QScopedValueRollback<bool> noSnapshots(FUndoRedoSaveEnabled, false);
      LoadFromCalc();
    }
    FRodzajRozliczenia = kind;
    SetCheckAllErrors(checkAll);
  }
  ReadRoot(*root);
}

// The three values belong together: the index points into this very list, and the text is the one
// Modified compares with. LoadModifiedAndRedoUndo takes them over as they stand, without a check.
TRozliczenie::TCarriedState TRozliczenie::SaveModifiedAndRedoUndo() const {
  return {FModifiedXML, FUndoRedoIndex, FUndoRedoStates};
}

void TRozliczenie::LoadModifiedAndRedoUndo(const TCarriedState& State) {
  FModifiedXML = State.ModifiedXML;
  FUndoRedoStates = State.UndoRedoStates;
  FUndoRedoIndex = State.UndoRedoIndex;
}

// --- import --------------------------------------------------------------------------------------------

TImportOldFileCache::TImportOldFileCache(TRozliczenie* Rozliczenie, const QString& FormulSymbol)
    : FRozliczenie(Rozliczenie), FFormulSymbol(FormulSymbol.toUpper()) {}

// The list is loaded at the first question and kept. For the symbol ABC the resource is ABC_FI,
// with one identifier a line; a line {Abc.Kwota} is stored as ABC.KWOTA. Outside an import
// everything is allowed and nothing is loaded.
bool TImportOldFileCache::CanImport(const QString& Analytic) {
  if (!FRozliczenie->Importing()) return true;
  if (FImportFileExists == ifeUndef) {
    QByteArray data;
    // Set before the search, so a missing or blank resource is looked for once; FAnalytics then
    // stays null and each question during the import gets false, the star included.
    FImportFileExists = ifeFalse;
    if (FindProgramResource(FFormulSymbol + u"_FI", data)) {
      QString text = Cp1250ToUnicode(data);
      text.remove(QLatin1Char('{'));
      text.remove(QLatin1Char('}'));
      text = text.toUpper();
      if (!text.trimmed().isEmpty()) {
        FAnalytics = std::make_unique<QStringList>();
        for (const QString& line : text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) {
          if (!line.trimmed().isEmpty()) FAnalytics->append(line.trimmed());
        }
        FImportFileExists = ifeTrue;
      }
    }
  }
  if (!FAnalytics) return false;
  if (Analytic == u"*") return true;
  return FAnalytics->contains(Analytic.toUpper());
}

bool TRozliczenie::CanImportAnalytic(const QString& Symbol, const QString& Analytic) {
  if (!FImport) return true;
  const QString upper = Symbol.toUpper();
  // One cache per form symbol, made when the symbol is first asked for. Both sides are in upper
  // case, since the cache stores its symbol that way.
  for (const auto& c : FImportOldFileCacheList) {
    if (c->FormulSymbol() == upper) return c->CanImport(Analytic);
  }
  FImportOldFileCacheList.push_back(std::make_unique<TImportOldFileCache>(this, upper));
  return FImportOldFileCacheList.back()->CanImport(Analytic);
}

bool TRozliczenie::IsCurrentYearFile() {
  int rok = 0;
  // A year that cannot be read or is not positive counts as the current one; ReadRoot stores "0"
  // for a text without ROKROZLICZENIA, which ends up here.
  if (!TryStrToInt(FRok, rok) || rok <= 0) return true;
  return rok == CalcModule().GetRokPodatkowy();
}

void TRozliczenie::ReadImportedCarryOverAmounts() {
  // Both sums are cleared before the import test, so amounts of an earlier call do not stay
  // behind.
  FPITD_OdliczBezPokryciaWDochodzie = {};
  FPITD_KwotaOdliczBezPokryciaWLatachUbieglych = {};
  if (!FImport) return;
  // Written in upper case because the ANALYTIC value is turned to upper case before the
  // comparison; an entry with small letters would match nothing.
  static const QStringList kDochod = {
      QStringLiteral("PIT36.PIT36PIT37.PIT36PIT37_WYDATKIMIESZKDOODLICZENIAWLATACHNASTEPNYCH.KWOTA"),
      QStringLiteral("PIT37.PIT36PIT37.PIT36PIT37_WYDATKIMIESZKDOODLICZENIAWLATACHNASTEPNYCH.KWOTA"),
      QStringLiteral("PIT28.PIT28_WYDATKIMIESZKDOODLICZODDOCHWLATACHNAST.KWOTA")};
  static const QStringList kPodatek = {
      QStringLiteral("PIT37.PIT36PIT37.PIT36PIT37_ULGIMIESZKDOODLICZENIAODPODATKUWLATACHNASTEPNYCH.KWOTA"),
      QStringLiteral("PIT36.PIT36PIT37.PIT36PIT37_ULGIMIESZKDOODLICZENIAODPODATKUWLATACHNASTEPNYCH.KWOTA"),
      QStringLiteral("PIT28.PIT28_ULGIMIESZKDOODLICZODPODWLATACHNAST.KWOTA")};
  // The amounts are collected from the imported text itself and not from the forms, so they are
  // found whether or not the forms took those fields over.
  std::unique_ptr<TRXmlNode> root = ParseRXml(FImportedXML);
  if (!root) return;
  std::function<void(const TRXmlNode&)> visit = [&](const TRXmlNode& n) {
    if (n.Name() == u"FIELD") {
      const QString a = n.Attribute(QStringLiteral("ANALYTIC")).toUpper();
      TCurrencyRecord* target = kDochod.contains(a)    ? &FPITD_OdliczBezPokryciaWDochodzie
                                : kPodatek.contains(a) ? &FPITD_KwotaOdliczBezPokryciaWLatachUbieglych
                                                       : nullptr;
      Currency c;
      // Matching fields add up: 100 on a PIT-36 and 50 on a PIT-37 give 150. An unreadable VALUE
      // adds nothing and leaves Empty as it was, while a readable zero sets Empty to false.
      if (target && TryFormulTextToCurr(n.Attribute(QStringLiteral("VALUE")), c)) {
        target->Value = target->Value + c;
        target->Empty = false;
      }
    }
    for (const auto& ch : n.Children()) visit(*ch);
  };
  visit(*root);
}

void TRozliczenie::DoAfterImport(int Year) {
  if (Year == 0) return;
  if (FPITD_OdliczBezPokryciaWDochodzie.Value == Currency() &&
      FPITD_KwotaOdliczBezPokryciaWLatachUbieglych.Value == Currency()) {
    return;
  }
  // One PIT/D anywhere in the settlement is enough to leave out the reminder.
  for (TPITFormul* f : FALLPITFormulList) {
    if (dynamic_cast<TPITD*>(f)) return;
  }
  const int rok = CalcModule().GetRokPodatkowy();
  // With Year 2020 and a tax year of 2021 the first text is used, which points to the PIT/D
  // fields; any other distance gives the second one, which has amounts but no field numbers.
  QString text =
      rok == Year + 1
          ? QStringLiteral(
                "Pamiętaj o załączeniu PIT/D do jednego z zeznań za "
                "<rok>RokPodatkowyZaKtoryDokonywaneJestRozliczenie</rok> r. - wystąpiły kwoty przechodnie na kolejne "
                "lata, które należy uwzględnić na PIT/D w poz. {PITD.PITD_OdliczBezPokryciaWDochodzie.Kwota} (___* zł) "
                "i/lub poz. {PITD.PITD_KwotaOdliczBezPokryciaWLatachUbieglych.Kwota} (___** zł).")
          : QStringLiteral(
                "Na importowanym rozliczeniu w zeznaniu(-ach) wystąpiły kwoty przechodnie na kolejne lata, które "
                "uwzględnia się na PIT/D w kolejnych latach podatkowych - pamiętaj o załączeniu PIT/D do jednego z "
                "zeznań za <rok>RokPodatkowyZaKtoryDokonywaneJestRozliczenie</rok> r., jeśli nie rozliczyłeś jeszcze "
                "tych kwot (od dochodu/przychodu ___* zł, od podatku ___** zł).");
  text = ReplaceTaxYearTag(text, rok);
  for (const char* a : {"PITD.PITD_OdliczBezPokryciaWDochodzie.Kwota", "PITD.PITD_KwotaOdliczBezPokryciaWLatachUbieglych.Kwota"}) {
    const QString id = QString::fromLatin1(a);
    text.replace(u'{' + id + u'}', FServices->ConvertAnalyticToFieldNumber(id));
  }
  const TFormatSettings& fs = FormulFormatSettings();
  // The longer mark has to go first, because "___*" is the beginning of "___**": the other way
  // round, the second mark would turn into the first amount followed by a stray star.
  text.replace(QStringLiteral("___**"), CurrToStr(FPITD_KwotaOdliczBezPokryciaWLatachUbieglych.Value, fs));
  text.replace(QStringLiteral("___*"), CurrToStr(FPITD_OdliczBezPokryciaWDochodzie.Value, fs));
  FServices->ShowMessage(QStringLiteral("Raport z importu"), text, TMessageIcon::Info, {QStringLiteral("Ok")});
}

// --- the text -------------------------------------------------------------------------------------------

void TRozliczenie::SavePodzialKwot(TRXmlWriter& w, TKogoDanePIT Kogo) {
  // A person who is missing from the set still gets all 31 attributes, with empty values, so the
  // element has the same attributes in each text.
  TIntf<IPodatnik> p = FDataTransferSet->GetPodatnik(Kogo);
  for (const TPodzialAttr& a : kPodzialKwot) {
    w.Attribute(QString::fromLatin1(a.Name), p ? GetItemValueText(a.Get(p.get()).get()) : QString());
  }
}

void TRozliczenie::LoadPodzialKwot(const TRXmlNode& Node, TKogoDanePIT Kogo) {
  TIntf<IPodatnik> p = FDataTransferSet->GetPodatnik(Kogo);
  if (!p) return;
  for (const TPodzialAttr& a : kPodzialKwot) {
    // An absent attribute leaves its item alone; ReadRoot has emptied the set before, so no old
    // value shows through.
    if (const QString* v = Node.FindAttribute(QString::fromLatin1(a.Name))) SetItemValueText(a.Get(p.get()).get(), *v);
  }
}

QString RozliczenieDigest(const QString& RootXml) { return MD5String(RootXml); }

namespace {

// The digest of a text taken on a helper thread while the text is written:
// the writer hands over its finished pieces, Finish adds the rest. A helper
// that never came leaves the pieces to Finish, on the writing thread.
class TPipedDigest {
 public:
  TPipedDigest() : FTask([this] { Drain(); }) {}
  ~TPipedDigest() { Close(); }  // FTask, destroyed first, then waits
  TPipedDigest(const TPipedDigest&) = delete;
  TPipedDigest& operator=(const TPipedDigest&) = delete;

  void Add(QStringView piece) {
    QString copy = piece.toString();  // the writer's room may move later
    FAdded += piece.size();
    {
      std::lock_guard<std::mutex> g(FLock);
      FPieces.push_back(std::move(copy));
    }
    FMore.notify_one();
  }
  // How much of the text the pieces hold (its beginning).
  qsizetype Added() const { return FAdded; }
  // The digest of the pieces followed by the rest.
  QString Finish(QStringView rest) {
    // Close comes before Wait, or Drain would wait for more pieces without end. FMd5 has no lock
    // of its own: until Wait returns it belongs to the helper, afterwards to this thread.
    Close();
    FTask.Wait();
    FMd5.Update(rest);
    return FMd5.AsString();
  }

 private:
  void Close() {
    {
      std::lock_guard<std::mutex> g(FLock);
      FClosed = true;
    }
    FMore.notify_one();
  }
  void Drain() {
    for (;;) {
      QString piece;
      {
        std::unique_lock<std::mutex> g(FLock);
        // Woken by a piece or by closing. Closing alone does not end the loop: pieces still queued
        // are taken first, and Drain returns once the queue is empty.
        FMore.wait(g, [this] { return FClosed || !FPieces.empty(); });
        if (FPieces.empty()) return;
        piece = std::move(FPieces.front());
        FPieces.pop_front();
      }
      // Done outside the lock, so that Add need not wait while a piece is digested.
      FMd5.Update(QStringView(piece));
    }
  }

  TMD5 FMd5;
  qsizetype FAdded = 0;
  std::mutex FLock;
  std::condition_variable FMore;
  std::deque<QString> FPieces;
  bool FClosed = false;
  TBackgroundTask FTask;  // last: started once the rest is there
};

}  // namespace

// The flags decide what comes out: the file's text and a snapshot carry a CRC attribute, the
// unsaved-changes text does not. The elements and attributes follow a fixed order, on which the
// text comparison in Modified rests.
QString TRozliczenie::GetXML() {
  TRXmlWriter w;
  // The unsaved-changes text and the snapshot come out about as long as
  // their last ones, the whole text as the last whole one (or the text
  // read); the first unsaved-changes text takes the room of the whole text,
  // which it never exceeds by much.
  const bool whole = !FInGettingModified && !FInUndoRedoSavingState && !FInUndoRedoState;
  if (FInGettingModified) w.Reserve(FModifiedXML.isEmpty() ? FLastXMLSize : FModifiedXML.size());
  else if (FInUndoRedoSavingState && !FUndoRedoStates.isEmpty()) w.Reserve(FUndoRedoStates.last().size());
  else if (whole) w.Reserve(FLastXMLSize);
  // The file's text has its digest taken while it is written.
  std::optional<TPipedDigest> piped;
  if (whole) {
    piped.emplace();
    w.SetPieceListener(64 * 1024, [&piped](QStringView piece) { piped->Add(piece); });
  }
  w.StartElement(kRoot);
  w.Attribute(u"VERSION", u"0.4");
  // This is the year of the calculation module, not FRok: a settlement read from a text of another
  // year is written back under the module's year.
  w.Attribute(u"ROKROZLICZENIA", QString::number(CalcModule().GetRokPodatkowy()));
  w.Attribute(u"RODZAJROZLICZENIA", QString::number(int(FRodzajRozliczenia)));
  w.Attribute(u"DEFAULTOPPKRS", FDataTransferSet->GetOPP_DefaultKRS());
  w.Attribute(u"DEFAULTOPPNAME", FDataTransferSet->GetOPP_DefaultName());
  w.StartElement(u"PODZIALKWOTPODATNIK");
  SavePodzialKwot(w, kogo_podatnika);
  w.EndElement();
  w.StartElement(u"PODZIALKWOTMALZONEK");
  SavePodzialKwot(w, kogo_malzonka);
  w.EndElement();
  w.StartElement(u"ROZLICZENIEDATA");
  for (TFormulCollection* c : FSubFormulCollectionList) c->SaveToXMLNode(w);
  w.EndElement();
  w.EndElement();
  QString text = w.Take();
  if (whole) FLastXMLSize = text.size();
  // The unsaved-changes text is only compared with its like: no digest.
  if (FInUndoRedoState || FInGettingModified) return text;
  // Just the part the helper has not been given is passed: with 150 characters written and 128
  // handed over, the last 22. A snapshot has no helper and is digested in one go.
  const QString digest = piped ? piped->Finish(QStringView(text).mid(piped->Added())) : RozliczenieDigest(text);
  // The CRC attribute comes after the others: at the end of the root's
  // start tag.
  const qsizetype end = text.indexOf(QLatin1Char('>'));
  // Done after the digest, which thus covers the text without this attribute. Both
  // CheckRozliczenieCRC and RozliczenieTextDigestHolds leave the attribute out again before they
  // compare.
  text.insert(end, u" CRC=\"" + digest + u'"');
  return text;
}

void TRozliczenie::SetXML(const QString& Value) {
  std::unique_ptr<TRXmlNode> root = UpgradeRozliczenieRoot(Value, ParseRXml(Value));
  if (root) ReadRoot(*root);
}

void TRozliczenie::ReadRoot(const TRXmlNode& RootNode) {
  const TRXmlNode* root = &RootNode;
  if (root->Name() != kRoot) return;
  // What the text does not mention must end up empty rather than keep its old value, so the set is
  // cleared before reading.
  FDataTransferSet->DeepEmpty();
  FDataTransferSet->SetLoadingData(true);
  // Turns loading off also when an error leaves the function early; otherwise AppendUndoRedoState
  // would go on refusing snapshots.
  struct TEndLoading {
    IDataTransferSet* set;
    ~TEndLoading() { set->SetLoadingData(false); }
  } endLoading{FDataTransferSet.get()};
  const QString* v = root->FindAttribute(QStringLiteral("VERSION"));
  FVersion = v ? *v : QStringLiteral("0");
  const QString* rok = root->FindAttribute(QStringLiteral("ROKROZLICZENIA"));
  FRok = rok ? *rok : QStringLiteral("0");
  FRodzajRozliczenia = ReadKind(root->Attribute(QStringLiteral("RODZAJROZLICZENIA")));
  if (const QString* krs = root->FindAttribute(QStringLiteral("DEFAULTOPPKRS"))) FDataTransferSet->SetOPP_DefaultKRS(*krs);
  if (const QString* n = root->FindAttribute(QStringLiteral("DEFAULTOPPNAME"))) FDataTransferSet->SetOPP_DefaultName(*n);
  if (FDataTransferSet->GetOPP_DefaultKRS().isEmpty() || FDataTransferSet->GetOPP_DefaultName().isEmpty()) {
    const TOPPResultRecord opp = FServices->OPPRecord();
    if (FDataTransferSet->GetOPP_DefaultKRS().isEmpty()) FDataTransferSet->SetOPP_DefaultKRS(opp.KRS);
    if (FDataTransferSet->GetOPP_DefaultName().isEmpty()) FDataTransferSet->SetOPP_DefaultName(opp.Nazwa);
  }
  if (const TRXmlNode* p = root->Child(QStringLiteral("PODZIALKWOTPODATNIK"))) LoadPodzialKwot(*p, kogo_podatnika);
  if (const TRXmlNode* p = root->Child(QStringLiteral("PODZIALKWOTMALZONEK"))) LoadPodzialKwot(*p, kogo_malzonka);
  if (const TRXmlNode* data = root->Child(QStringLiteral("ROZLICZENIEDATA"))) {
    // Each collection is offered every element, so the forms are read collection by collection and
    // not in the order of the text.
    for (TFormulCollection* c : std::vector<TFormulCollection*>(FSubFormulCollectionList)) {
      for (const auto& child : data->Children()) c->LoadFromXMLNode(*child);
    }
  }
}

// --- text routines ----------------------------------------------------------------------------------------

bool IsValidXMLText(const QString& Text) { return IsWellFormedXml(Text); }

bool CheckRozliczenieCRC(const QString& Text) {
  std::unique_ptr<TRXmlNode> root = ParseRXml(Text);
  return root && CheckRozliczenieCRC(*root, Text.size());
}

bool CheckRozliczenieCRC(const TRXmlNode& Root, qsizetype pSizeHint) {
  if (Root.Name() != kRoot) return false;
  if (const QString* v = Root.FindAttribute(QStringLiteral("VERSION"))) {
    if (*v == u"0" || *v == u"0.1" || *v == u"0.2") return true;
  }
  const QString kCrc = QStringLiteral("CRC");
  const QString* crc = Root.FindAttribute(kCrc);
  if (!crc) return false;
  return RozliczenieDigest(Root.XmlWithout(kCrc, pSizeHint)) == *crc;
}

// The quick form of the check, on the raw text without parsing. False means just that the text is
// not exactly as the writer makes it; ParseRozliczenieText then asks the check on the tree.
bool RozliczenieTextDigestHolds(QStringView Text) {
  if (!Text.startsWith(u"<ROZLICZENIE ")) return false;
  if (Text.endsWith(u"\r\n")) Text.chop(2);
  // The writer adds ` CRC="<32 digits>"` at the end of the root's start
  // tag, whose values hold no literal ">".
  const qsizetype close = Text.indexOf(u'>');
  // The length is 6 for the space, the name, the equals sign and the opening quote, 32 for the
  // digits and 1 for the closing quote, together 39. The digits therefore start at 6 in the mid
  // call below.
  constexpr qsizetype kCrcAttribute = 39;
  if (close < kCrcAttribute) return false;
  const QStringView attribute = Text.mid(close - kCrcAttribute, kCrcAttribute);
  if (!attribute.startsWith(u" CRC=\"") || !attribute.endsWith(u'"')) return false;
  TMD5 md5;
  // The parts before and after the attribute, fed in one after the other, give the digest of the
  // text as it was before the attribute was inserted.
  md5.Update(Text.left(close - kCrcAttribute));
  md5.Update(Text.mid(close));
  return md5.AsString() == attribute.mid(6, 32);
}

TParsedRozliczenie ParseRozliczenieText(const QString& Text) {
  TParsedRozliczenie parsed;
  bool fromText = false;
  // Runs beside the parsing. fromText may be read after Wait and not before, and it is declared
  // ahead of the task so that it outlives the task when parsing throws.
  TBackgroundTask digest([&Text, &fromText] { fromText = RozliczenieTextDigestHolds(Text); });
  parsed.Root = ParseRXml(Text);
  digest.Wait();
  parsed.DigestHolds = parsed.Root && (fromText || CheckRozliczenieCRC(*parsed.Root, Text.size()));
  return parsed;
}

namespace {

// The root element alone with its attributes: its start tag closed on its
// own when that parses, else the whole text (a text that parses only whole,
// or does not parse at all, gives the same answer as the whole parse).
std::unique_ptr<TRXmlNode> RootOnly(const QString& Text) {
  const qsizetype start = Text.indexOf(u"<ROZLICZENIE");
  const qsizetype end = start < 0 ? -1 : Text.indexOf(u'>', start);
  // The whole text has to be well formed first, so that a damaged file does not yield a root from
  // its intact beginning.
  if (start >= 0 && end > start && IsWellFormedXml(Text)) {
    QString tag = Text.mid(start, end - start + 1);
    // A start tag alone does not parse, so a slash is put before its last character to close it in
    // itself; a tag that already ends that way is kept.
    if (!tag.endsWith(u"/>")) tag.insert(tag.size() - 1, u'/');
    if (std::unique_ptr<TRXmlNode> root = ParseRXml(tag)) return root;
  }
  return ParseRXml(Text);
}

}  // namespace

QString GetRozliczenieRok(const QString& Text) {
  std::unique_ptr<TRXmlNode> root = RootOnly(Text);
  return root && root->Name() == kRoot ? root->Attribute(QStringLiteral("ROKROZLICZENIA")) : QString();
}

QString GetRozliczenieVersion(const QString& Text) {
  std::unique_ptr<TRXmlNode> root = RootOnly(Text);
  return root && root->Name() == kRoot ? root->Attribute(QStringLiteral("VERSION")) : QString();
}

// A null root, a foreign one and one of another version go back untouched. For 0.3 the text is
// rewritten and parsed again and the root passed in is dropped, so no pointer into it may be kept.
std::unique_ptr<TRXmlNode> UpgradeRozliczenieRoot(const QString& Text, std::unique_ptr<TRXmlNode> Root) {
  if (!Root || Root->Name() != kRoot || Root->Attribute(QStringLiteral("VERSION")) != u"0.3") return Root;
  return ParseRXml(UpgradeRozliczenieXML(Text));
}

QString UpgradeRozliczenieXML(const QString& Text) {
  if (GetRozliczenieVersion(Text) != u"0.3") return Text;
  QString t = Text;
  // Renames the mark throughout the text. The new name does not contain the old one, so a second
  // run changes nothing. VERSION stays 0.3 and CRC is not recomputed, so the digest has to be
  // checked on the text as it was before this step.
  t.replace(QStringLiteral("POP_1"), QStringLiteral("POPBIS_1"));
  return t;
}
