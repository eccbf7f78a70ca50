#pragma once

// The open settlement: the data-transfer set, one document per form in the
// fixed list of top-level collections, and one XML text that is the file,
// the undo snapshot, the unsaved-changes baseline and the summary's input.
//
// A settlement object is used on one thread. Another thread may make its
// own from a copy of the text (Recreate): it makes its own set and shares
// nothing mutable with the first.

#include "document/DocumentServices.h"
#include "document/UFormul.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace dokumenty {
class TPIT36Collection;
class TPIT37Collection;
class TPIT36LCollection;
class TPIT38Collection;
class TPIT39Collection;
class TPIT28Collection;
class TPIT16ACollection;
class TPIT19ACollection;
class TPITCFCCollection;
class TZAP3Collection;
class TUPOCollection;
class TPIT11Collection;
class TPITRCollection;
class TPIT40A11ACollection;
class TPIT8CCollection;
class TPITOPCollection;
class TPITOPBISCollection;
class TPITWZCollection;
}  // namespace dokumenty

enum TImportFileExists : std::uint8_t { ifeUndef, ifeFalse, ifeTrue };

class TRozliczenie;

// The import list of one form symbol (the resource symbol + "_FI").
class TImportOldFileCache {
 public:
  TImportOldFileCache(TRozliczenie* Rozliczenie, const QString& FormulSymbol);
  const QString& FormulSymbol() const { return FFormulSymbol; }
  TImportFileExists ImportFileExists() const { return FImportFileExists; }
  bool CanImport(const QString& Analytic);

 private:
  TRozliczenie* FRozliczenie;
  QString FFormulSymbol;
  TImportFileExists FImportFileExists = ifeUndef;
  std::unique_ptr<QStringList> FAnalytics;
};

class TRozliczenie {
 public:
  using TOnAfterDeleteFormul = std::function<void(TPITFormul* Formul)>;
  using TNotifyEvent = std::function<void(TRozliczenie* Sender)>;

  // A new, empty settlement of the kind.
  explicit TRozliczenie(TDataTransfer_RodzajRozliczenia ARodzajRozliczenia,
                        std::shared_ptr<IDocumentServices> Services = nullptr);
  // A settlement from settlement text; Import reads it as an older file to
  // import from. Raises when the text names no settlement kind.
  static std::unique_ptr<TRozliczenie> Recreate(const QString& pXML, bool Import,
                                                ICalcModuleServices* CalcModule = nullptr,
                                                std::shared_ptr<IDocumentServices> Services = nullptr);
  // The same from the text's root element already parsed (the opening
  // checks parse the text once); pXML is that text.
  static std::unique_ptr<TRozliczenie> Recreate(const QString& pXML, std::unique_ptr<TRXmlNode> pRoot, bool Import,
                                                ICalcModuleServices* CalcModule = nullptr,
                                                std::shared_ptr<IDocumentServices> Services = nullptr);
  // A settlement over an existing set, with documents for its forms.
  static std::unique_ptr<TRozliczenie> Recreate(const TIntf<IDataTransferSet>& DataTransferSet,
                                                std::shared_ptr<IDocumentServices> Services = nullptr);
  virtual ~TRozliczenie();
  TRozliczenie(const TRozliczenie&) = delete;
  TRozliczenie& operator=(const TRozliczenie&) = delete;

  // --- properties ---------------------------------------------------------------------
  bool SendingToEdek() const { return FSendingToEdek; }
  const QString& Version() const { return FVersion; }
  const QString& Rok() const { return FRok; }
  const TIntf<IDataTransferSet>& DataTransferSet() const { return FDataTransferSet; }
  TDataTransfer_RodzajRozliczenia RodzajRozliczenia() const { return FRodzajRozliczenia; }
  std::vector<TPITFormul*>& ALLPITFormulList() { return FALLPITFormulList; }
  const QStringList& UndoRedoStates() const { return FUndoRedoStates; }
  int UndoRedoIndex() const { return FUndoRedoIndex; }
  std::vector<TFormulCollection*>& SubFormulCollectionList() { return FSubFormulCollectionList; }
  bool Modified();
  const QString& ModifiedXML() const { return FModifiedXML; }
  bool LoadingFromCalc() const { return FLoadingFromCalc; }
  bool UndoRedoSaveEnabled() const { return FUndoRedoSaveEnabled; }
  void SetUndoRedoSaveEnabled(bool Value) { FUndoRedoSaveEnabled = Value; }
  bool InUndoRedoStates() const { return FInUndoRedoState; }
  bool InUndoRedoSavingState() const { return FInUndoRedoSavingState; }
  bool InGettingModified() const { return FInGettingModified; }
  bool Importing() const { return FImport; }
  TOnAfterDeleteFormul OnAfterDeleteFormul;
  TNotifyEvent OnUndoRedoSave;
  bool GetCheckAllErrors();
  void SetCheckAllErrors(bool Value);
  bool GetPodatnikBezMalzonka();
  void SetPodatnikBezMalzonka(bool Value);
  QString GetXML();
  void SetXML(const QString& Value);
  QString PodsumowanieRaport() { return GetPodsumowanieRaport(); }
  // The settlement's compact text (as an undo snapshot holds it): Recreate
  // and AssignRozliczenie read it back to the same state.
  QString GetKopiaXML();
  // A new settlement converted to the kind, as ConvertRodzajRozliczenia
  // would leave this one, which stays unchanged; it keeps no undo list.
  std::unique_ptr<TRozliczenie> KopiaWRodzaju(TDataTransfer_RodzajRozliczenia ARodzajRozliczenia);
  IDocumentServices& Services() const { return *FServices; }
  ICalcModuleServices& CalcModule() const;
  TCurrencyRecord PITD_OdliczBezPokryciaWDochodzie() const { return FPITD_OdliczBezPokryciaWDochodzie; }
  TCurrencyRecord PITD_KwotaOdliczBezPokryciaWLatachUbieglych() const {
    return FPITD_KwotaOdliczBezPokryciaWLatachUbieglych;
  }

  dokumenty::TPIT36Collection* PIT36Collection() const { return FPIT36Collection; }
  dokumenty::TPIT37Collection* PIT37Collection() const { return FPIT37Collection; }
  dokumenty::TPIT36LCollection* PIT36LCollection() const { return FPIT36LCollection; }
  dokumenty::TPIT38Collection* PIT38Collection() const { return FPIT38Collection; }
  dokumenty::TPIT39Collection* PIT39Collection() const { return FPIT39Collection; }
  dokumenty::TPIT28Collection* PIT28Collection() const { return FPIT28Collection; }
  dokumenty::TPIT16ACollection* PIT16ACollection() const { return FPIT16ACollection; }
  dokumenty::TPIT19ACollection* PIT19ACollection() const { return FPIT19ACollection; }
  dokumenty::TPITCFCCollection* PITCFCCollection() const { return FPITCFCCollection; }
  dokumenty::TZAP3Collection* ZAP3Collection() const { return FZAP3Collection; }
  dokumenty::TUPOCollection* UPOCollection() const { return FUPOCollection; }
  dokumenty::TPIT11Collection* PIT11Collection() const { return FPIT11Collection; }
  dokumenty::TPITRCollection* PITRCollection() const { return FPITRCollection; }
  dokumenty::TPIT40A11ACollection* PIT40A11ACollection() const { return FPIT40A11ACollection; }
  dokumenty::TPIT8CCollection* PIT8CACollection() const { return FPIT8CCollection; }
  dokumenty::TPITOPCollection* PITOPCollection() const { return FPITOPCollection; }
  dokumenty::TPITOPBISCollection* PITOPBISCollection() const { return FPITOPBISCollection; }
  dokumenty::TPITWZCollection* PITWZCollection() const { return FPITWZCollection; }

  // --- operations -----------------------------------------------------------------------
  void LoadFromCalc();
  void ToCalculate();
  // Refills the annex collections of one document from the calculation
  // set, with the loading-from-calculation mark on meanwhile.
  void LoadSubFormulsFromCalc(TPITFormul* Formul);
  void ResetModified();
  bool CheckConvertRodzajRozliczenia(TDataTransfer_RodzajRozliczenia ARodzajRozliczenia, QString& OutputMessage);
  void ConvertRodzajRozliczenia(TDataTransfer_RodzajRozliczenia ARodzajRozliczenia);
  bool IsErrorMessage(const TErrorWeightArray& ErrorTypeArray);
  void SaveUndoRedoState();
  bool Undo();
  bool Redo();
  bool CanUndo() const { return FUndoRedoIndex > 0; }
  bool CanRedo() const { return FUndoRedoIndex < FUndoRedoStates.size() - 1; }
  // The modified baseline and the undo list carried to the next settlement
  // object over the same data (the caller keeps the carrier).
  struct TCarriedState {
    QString ModifiedXML;
    int UndoRedoIndex = -1;
    QStringList UndoRedoStates;
  };
  TCarriedState SaveModifiedAndRedoUndo() const;
  void LoadModifiedAndRedoUndo(const TCarriedState& State);

  virtual void AfterImport(int Year) { DoAfterImport(Year); }

  // For the documents.
  bool CanImportAnalytic(const QString& Symbol, const QString& Analytic);
  bool IsCurrentYearFile();
  const QString& ImportedXML() const { return FImportedXML; }

 protected:
  virtual void CreateFormulCollections();
  virtual void ReadImportedCarryOverAmounts();
  virtual void AfterRecreate() {}
  virtual QString GetPodsumowanieRaport();

 private:
  friend class TFormulCollection;
  friend class TPITFormul;
  // Raises and clears the sending flag (USendToEdek).
  friend class TSendToEdekRun;
  struct TNoStart {};
  TRozliczenie(TNoStart, std::shared_ptr<IDocumentServices> Services);
  void CommonStart(TDataTransfer_RodzajRozliczenia ARodzajRozliczenia, const TIntf<IDataTransferSet>& ASet);
  void DefaultOPP();
  void FirstSnapshot() { SaveUndoRedoState(); }
  // The first snapshot is Text, a settlement text that reading gave the
  // current state from (a snapshot of its own when one was taken before).
  void FirstSnapshotFrom(const QString& Text);
  // Appends Text, or a snapshot of the current state when null.
  void AppendUndoRedoState(const QString* Text);
  void RestoreUndoRedoState(const QString& Text);
  // Reads a parsed settlement text (the XML setter's work).
  void ReadRoot(const TRXmlNode& RootNode);
  void DoAfterImport(int Year);
  void SavePodzialKwot(TRXmlWriter& w, TKogoDanePIT Kogo);
  void LoadPodzialKwot(const TRXmlNode& Node, TKogoDanePIT Kogo);

  std::shared_ptr<IDocumentServices> FServices;
  QString FVersion = QStringLiteral("0.4");
  QString FRok;
  bool FImport = false;
  TIntf<IDataTransferSet> FDataTransferSet;
  TDataTransfer_RodzajRozliczenia FRodzajRozliczenia = rrUndefined;
  std::vector<TPITFormul*> FALLPITFormulList;
  bool FLoadingFromCalc = false;
  // While a computation's copy takes its documents over, the recalculation
  // each new document asks for waits for the one that ends the copy.
  bool FCalculationDeferred = false;
  QString FModifiedXML;
  // The length of the last whole text (or of the text read): the room the
  // next one takes at once.
  qsizetype FLastXMLSize = 0;
  QString FImportedXML;
  bool FInGettingModified = false;
  std::vector<TFormulCollection*> FSubFormulCollectionList;
  QStringList FUndoRedoStates;
  int FUndoRedoIndex = -1;
  bool FInUndoRedoState = false;
  bool FInUndoRedoSavingState = false;
  bool FUndoRedoSaveEnabled = true;
  bool FSendingToEdek = false;
  std::vector<std::unique_ptr<TImportOldFileCache>> FImportOldFileCacheList;
  dokumenty::TPIT36Collection* FPIT36Collection = nullptr;
  dokumenty::TPIT37Collection* FPIT37Collection = nullptr;
  dokumenty::TPIT36LCollection* FPIT36LCollection = nullptr;
  dokumenty::TPIT38Collection* FPIT38Collection = nullptr;
  dokumenty::TPIT39Collection* FPIT39Collection = nullptr;
  dokumenty::TPIT28Collection* FPIT28Collection = nullptr;
  dokumenty::TPIT16ACollection* FPIT16ACollection = nullptr;
  dokumenty::TPIT19ACollection* FPIT19ACollection = nullptr;
  dokumenty::TPITCFCCollection* FPITCFCCollection = nullptr;
  dokumenty::TZAP3Collection* FZAP3Collection = nullptr;
  dokumenty::TUPOCollection* FUPOCollection = nullptr;
  dokumenty::TPIT11Collection* FPIT11Collection = nullptr;
  dokumenty::TPITRCollection* FPITRCollection = nullptr;
  dokumenty::TPIT40A11ACollection* FPIT40A11ACollection = nullptr;
  dokumenty::TPIT8CCollection* FPIT8CCollection = nullptr;
  dokumenty::TPITOPCollection* FPITOPCollection = nullptr;
  dokumenty::TPITOPBISCollection* FPITOPBISCollection = nullptr;
  dokumenty::TPITWZCollection* FPITWZCollection = nullptr;
  TCurrencyRecord FPITD_OdliczBezPokryciaWDochodzie;
  TCurrencyRecord FPITD_KwotaOdliczBezPokryciaWLatachUbieglych;
  ICalcModuleServices* FCalcModule = nullptr;
};

// The settlement file's routines.
// Whether the text parses as XML.
bool IsValidXMLText(const QString& Text);
bool CheckRozliczenieCRC(const QString& Text);
// The same over the text's parsed root element (left as it was).
// pSizeHint: the length of the text Root was parsed from (room for the text
// the digest is taken of, at once).
bool CheckRozliczenieCRC(const TRXmlNode& Root, qsizetype pSizeHint = 0);
// Whether the text is laid out exactly as the file's writer leaves it (the
// root's start tag first, ending in its CRC attribute; at most one line
// break after the root) and its digest holds. Such a text is its own
// serialisation, so this answers as CheckRozliczenieCRC does without
// parsing or serialising it again; false tells nothing (a text laid out
// otherwise needs CheckRozliczenieCRC).
bool RozliczenieTextDigestHolds(QStringView Text);
// A settlement text parsed for opening: its root (null when it does not
// parse) and whether its digest holds (CheckRozliczenieCRC's answer). The
// digest of a text laid out as the writer leaves it is taken from the text
// on a helper thread while the text parses; only a text laid out otherwise
// is serialised again from its tree for the check.
struct TParsedRozliczenie {
  std::unique_ptr<TRXmlNode> Root;
  bool DigestHolds = false;
};
TParsedRozliczenie ParseRozliczenieText(const QString& Text);
// The root of the parsed text upgraded (UpgradeRozliczenieXML): the same
// root unless the text needs the upgrade, then the upgraded text parsed.
std::unique_ptr<TRXmlNode> UpgradeRozliczenieRoot(const QString& Text, std::unique_ptr<TRXmlNode> Root);
QString GetRozliczenieRok(const QString& Text);
QString GetRozliczenieVersion(const QString& Text);
QString UpgradeRozliczenieXML(const QString& Text);
// The digest of a serialised root: MD5 of its UTF-8 bytes, upper-case hex.
QString RozliczenieDigest(const QString& RootXml);
