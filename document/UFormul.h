#pragma once

// The documents of a settlement: one TPITFormul per form, bound to the
// form's data-transfer form, and TFormulCollection, the ordered list of the
// documents of one form symbol under one owner (the settlement for returns,
// information forms and stand-alone forms, a document for its annexes).
// The per-form classes live in document/forms/.

#include "platform/Currency.h"
#include "transfer/UDataTransferPITIntf.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class TRozliczenie;
class TRXmlNode;
class TRXmlWriter;
namespace dokumenty {
class TFormulRules;
}
class TFormulCollection;

struct TFormulNameRecord {
  QString Symbol;
  QString Name;
};

struct TFormulSendNameRecord {
  QString Symbol;
  QString Alias;
  QString Caption;
  bool IsEmpty() const {
    return Symbol.trimmed().isEmpty() && Alias.trimmed().isEmpty() && Caption.trimmed().isEmpty();
  }
};

struct TCurrencyRecord {
  Currency Value;
  bool Empty = true;
  static TCurrencyRecord Of(Currency v) { return {v, false}; }
};

struct TIntegerRecord {
  std::int32_t Value = 0;
  bool Empty = true;
};

using TStringArray = QStringList;

struct TIMGRecord {
  QString Title;
  TStringArray IMGFiles;
};

using TErrorWeightArray = std::vector<DataTransfer::TErrorWeight>;

enum TListType : std::uint8_t {
  ltNull, ltUS, ltUSNaczelnik, ltKraj, ltKrajWithoutPolska, ltKodKraju, ltKodKrajuPITTP, ltWojewodztwo,
  ltPowiat, ltGmina, ltSSE, ltSSERodzajKosztu, ltTypIdentyfikatoraOsoby, ltOPP, ltNumerWyboruDSPR,
};
enum TFormulTooltipType : std::uint8_t { fttNull, fttCalendar, fttNote, fttSumator, fttYear, fttList, fttMonth };
enum TFormulTextAlign : std::uint8_t { ftaDefault, ftaLeft, ftaCenter, ftaRight };
enum TFormatAction : std::uint8_t { faAdd, faRemove };

class TPITFormul {
 public:
  TPITFormul(TRozliczenie* Rozliczenie, const TFormulNameRecord& FormulName, TKogoDanePIT Kogo,
             TIntf<IDataTransferForm> DataTransferForm);
  virtual ~TPITFormul();
  TPITFormul(const TPITFormul&) = delete;
  TPITFormul& operator=(const TPITFormul&) = delete;

  // Run by the collection once the document is whole: takes the IsNew
  // reference state outside loading.
  void AfterConstruction();

  const TFormulNameRecord& FormulName() const { return FFormulName; }
  TKogoDanePIT Kogo() const { return FKogo; }
  TRozliczenie* Rozliczenie() const { return FRozliczenie; }
  const TIntf<IDataTransferForm>& DataTransferForm() const { return FDataTransferForm; }
  // The annex collections, in creation order (not owned by this list).
  std::vector<TFormulCollection*>& SubFormulCollectionList() { return FSubFormulCollectionList; }
  const std::vector<TFormulCollection*>& SubFormulCollectionList() const { return FSubFormulCollectionList; }

  // The document's FORMUL element as text; the setter reads the first
  // element of the text.
  QString GetXML();
  void SetXML(const QString& Value);
  bool GetIsNew();

  QString ImiePodatnika() { return GetImiePodatnika(); }
  QString NazwiskoPodatnika() { return GetNazwiskoPodatnika(); }
  QString ImieMalzonka() { return GetImieMalzonka(); }
  QString NazwiskoMalzonka() { return GetNazwiskoMalzonka(); }
  TCurrencyRecord KwotaDoZaplaty() { return GetKwotaDoZaplaty(); }
  TCurrencyRecord KwotaNadplaty() { return GetKwotaNadplaty(); }
  TCurrencyRecord KwotaRoznicy() { return GetKwotaRoznicy(); }
  TFormulSendNameRecord FormulSendNameRecord() { return GetFormulSendNameRecord(); }
  QString UserHelpGUID() { return GetUserHelpGUID(); }
  QString AdditionalTreeViewItemDescriptionAnalytic() { return GetAdditionalTreeViewItemDescriptionAnalytic(); }
  QString AdditionalTreeViewItemDescription() { return GetAdditionalTreeViewItemDescription(); }

  QString GetUPOData();
  void SetUPOData(const QString& Value);
  QString GeteDekNrRef();
  void SeteDekNrRef(const QString& Value);
  bool GetPodatnikBezMalzonka();
  void SetPodatnikBezMalzonka(bool Value);

  bool TreeViewExpanded = true;
  bool PrintFormul = true;
  bool SendFormul = true;

  // --- virtual operations ---------------------------------------------------------------
  virtual void GetFieldsOrder(QStringList& Value) = 0;
  virtual TCurrencyRecord GetKwotaDoZaplaty() { return {}; }
  virtual TCurrencyRecord GetKwotaNadplaty() { return {}; }
  virtual TCurrencyRecord GetKwotaRoznicy() { return {}; }
  virtual QString GetImiePodatnika() { return {}; }
  virtual QString GetNazwiskoPodatnika() { return {}; }
  virtual QString GetImieMalzonka() { return {}; }
  virtual QString GetNazwiskoMalzonka() { return {}; }
  virtual QString GetSendAlias(const QString& TaxpayerText, const QString& SpouseText);
  virtual TFormulSendNameRecord GetFormulSendNameRecord() { return {}; }
  virtual QString GetUserHelpGUID() { return {}; }
  virtual QString GetPodatnikBezMalzonkaAnalytic() { return {}; }
  virtual QString GetAdditionalTreeViewItemDescriptionAnalytic() { return {}; }
  virtual QString GetAdditionalTreeViewItemDescription();
  virtual void AfterImportFormul() {}
  virtual bool FieldIsVisible(const QString&) { return true; }
  virtual bool SubFieldsIsVisible(const QString&) { return true; }
  virtual bool FilterChar(const QString&) { return false; }
  virtual bool VisibleBackgroundField(const QString&) { return true; }
  virtual TListType GetListType(const QString&) { return ltNull; }
  virtual TStringArray GetAdresRefFields(const QString&) { return {}; }
  virtual TFormulTooltipType GetTooltipType(const QString&) { return fttNull; }
  virtual QString FormatText(const QString&, const QString& Value, bool, TFormatAction) { return Value; }
  virtual TFormulTextAlign TextAlign(const QString&, bool) { return ftaDefault; }
  virtual QString OPPMessage() { return {}; }
  virtual TIntegerRecord GetFieldMaxLength(const QString&) { return {}; }
  virtual TIMGRecord IMGHelp(const QString&) { return {}; }
  virtual bool GetIsFieldEnabled(const QString&) { return true; }

  // --- operations --------------------------------------------------------------------------
  TStringArray GetAllFieldAnalytics();
  // Fills Value through GetFieldsOrder and answers the MD5 text of its lines.
  QString FieldsOrder(QStringList& Value);
  QString FilterFieldText(const QString& Analytic, const QString& Value);
  TPITFormul* IsErrorMessageFormul(const TErrorWeightArray& ErrorTypeArray, bool CheckSubFormuls);
  bool IsErrorMessage(const TErrorWeightArray& ErrorTypeArray, bool CheckSubFormuls) {
    return IsErrorMessageFormul(ErrorTypeArray, CheckSubFormuls) != nullptr;
  }
  // name=value lines; each value goes to the item of that symbol (AsText).
  void SetItemsAsText(const QString& Text);

  // Writes the document's FORMUL element (inside the element being written).
  void SaveToXMLNode(TRXmlWriter& Parent);
  void LoadFromXMLNode(const TRXmlNode& Node);

  // The element text an import brought for this document (while importing).
  const QString& ImportedXML() const { return FImportedXML; }
  void ClearImportedXML() { FImportedXML.clear(); }

 protected:
  static bool SameAnalytic(const QString& A, const QString& B) { return A.compare(B, Qt::CaseInsensitive) == 0; }
  static void AddToStringArray(TStringArray& Arr, const QString& S) { Arr.append(S); }
  QString GetSendCaption() const { return FFormulName.Name; }
  Currency GetAmountByAnalytic(const QString& Analytic);
  void SetAmountByAnalytic(const TCurrencyRecord& Amount, const QString& Analytic);
  QString GetValueTextByAnalytic(const QString& Analytic);
  TCurrencyRecord GetImportedAmount(const QString& Analytic);
  QString OPPMessageFromErrors(const QString& KRSAnalytic, const QString& AmountAnalytic);
  void StoreNewState();
  // Name extension of the subclasses' constructors.
  void AppendToName(const QString& Word) { FFormulName.Name += QLatin1Char(' ') + Word; }
  // The annex collections leave with their documents. With the undo steps
  // (returns and the other owners) an undo state is recorded first and
  // undo saving stays off while they go.
  void FreeSubFormulCollections(bool WithUndoSteps);

 private:
  friend class TFormulCollection;
  // The per-field rules read imported amounts and write amounts.
  friend class dokumenty::TFormulRules;
  void LoadFormulDataV0(const TRXmlNode& Node);
  void LoadFormulDataV01(const TRXmlNode& Node);
  void LoadFormulData(const TRXmlNode& Node);
  QString ShortXML();

  TFormulNameRecord FFormulName;
  TKogoDanePIT FKogo;
  TRozliczenie* FRozliczenie;
  TIntf<IDataTransferForm> FDataTransferForm;
  TStringArray FCacheAllFieldsAnalitycs;
  QString FNewStateXML;
  bool FInGettingNewState = false;
  std::vector<TFormulCollection*> FSubFormulCollectionList;
  QString FUPOData;
  bool FUPODataOnDocument = false;
  bool FUndoStateRecorded = false;
  QString FImportedXML;
};

// "podatnika" or "małżonka".
QString KogoText(TKogoDanePIT Kogo);
// The first item of the form whose analytic identifier equals Analytic
// ignoring case (a linear walk); nil when none.
TIntf<IDataTransferItem> FindItemByAnalyticText(IDataTransferForm* Form, const QString& Analytic);
bool IsFieldChecked(IDataTransferForm* Form, const QString& Analytic);
// Whether the form view may delete the document, and the refusal text.
bool CanDeleteFormul(TFormulCollection* Collection, TPITFormul* Formul, QString& Message);

class TFormulCollection {
 public:
  TFormulCollection(TRozliczenie* Rozliczenie, TPITFormul* OwnerFormul, const TFormulNameRecord& FormulName);
  virtual ~TFormulCollection();
  TFormulCollection(const TFormulCollection&) = delete;
  TFormulCollection& operator=(const TFormulCollection&) = delete;

  TRozliczenie* Rozliczenie() const { return FRozliczenie; }
  const TFormulNameRecord& FormulName() const { return FFormulName; }
  TPITFormul* OwnerFormul() const { return FOwnerFormul; }
  int Count() const { return static_cast<int>(FFormulCollection.size()); }
  int GetCount() const { return Count(); }
  int GetCountKogoDanePIT(TKogoDanePIT Kogo) const;
  bool VisibleOnTreeView() { return GetVisibleOnTreeView(); }

  // Adds a document of the class for the person, nil when none is added.
  virtual TPITFormul* AddFormul(TKogoDanePIT Kogo) = 0;
  // Raises std::out_of_range outside 0..Count-1.
  virtual TPITFormul* GetFormul(int Index) const;
  virtual bool GetVisibleOnTreeView() { return true; }

  TPITFormul* GetExternal(int Index) const { return GetFormul(Index); }
  void Clear();
  void LoadFromCalc();
  void AddExternal(TKogoDanePIT Kogo);
  void Delete(TPITFormul* PITFormul);
  TPITFormul* IsErrorMessageFormul(const TErrorWeightArray& ErrorTypeArray);
  bool IsErrorMessage(const TErrorWeightArray& ErrorTypeArray) { return IsErrorMessageFormul(ErrorTypeArray) != nullptr; }
  int IndexOf(const TPITFormul* PITFormul) const;

  void SaveToXMLNode(TRXmlWriter& Parent);
  void LoadFromXMLNode(const TRXmlNode& XMLNode);
  QString GetXML();
  void SetXML(const QString& Value);

 protected:
  // Run at the end of every typed collection's constructor: a collection
  // made while the settlement loads from the calculation picks up its
  // forms at once.
  void AfterCreate();
  void RegisterFormul(TPITFormul* PITFormul);
  bool ContainsDataTransferForm(const TIntf<IDataTransferForm>& Form) const;
  // The common rule of the typed Add: the form from `getter` (index, create
  // flag) for the document of person `Kogo`, refused when none comes back
  // or a document is bound to it already; `make` creates the document.
  // `SetWide`: the index counts every document of the collection, not only
  // the person's.
  template <class Getter, class Make>
  TPITFormul* AddVia(TKogoDanePIT Kogo, Getter&& getter, Make&& make, bool SetWide = false);
  bool LoadingFromCalc() const;

 private:
  TRozliczenie* FRozliczenie;
  TPITFormul* FOwnerFormul;
  TFormulNameRecord FFormulName;
  std::vector<TPITFormul*> FFormulCollection;
};

template <class Getter, class Make>
TPITFormul* TFormulCollection::AddVia(TKogoDanePIT Kogo, Getter&& getter, Make&& make, bool SetWide) {
  const int index = SetWide ? Count() : GetCountKogoDanePIT(Kogo);
  TIntf<IDataTransferForm> form = getter(index, !LoadingFromCalc());
  if (!form || ContainsDataTransferForm(form)) return nullptr;
  TPITFormul* doc = make(form);
  doc->AfterConstruction();
  RegisterFormul(doc);
  return doc;
}
