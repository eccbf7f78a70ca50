#pragma once

// The form data of one document bound to its schema model and binding
// definition. The sending wizard owns one `TDataXSDXML` for its whole run:
// it keeps the definitions the host handed over, prepares a schema model and
// a script interpreter for the main form, answers the model's requests for
// schema files, values and conditions, serves the form functions that
// binding scripts call, collects errors, notes and exported values, and
// builds the e-declaration XML (`GenerateXML`).
//
// Definition sources, in order: the list (`AddDigX`), `OnLoadDIGX`, the file
// "<name>.DIGX" in the program folder, the same in its "DigX" folder, the
// library's resource "<name>_DIGX". Schema files: `OnLoadXSD`, the program
// folder, the library's resource, the schema archive "xsdFiles.hta"; never
// the current folder.

#include "ekspedonlib/engine/UFormulData.h"
#include "ekspedonlib/engine/UHTAFiles.h"
#include "ekspedonlib/engine/UKodyUS.h"
#include "ekspedonlib/engine/UMRVDialogTypes.h"
#include "ekspedonlib/engine/UMRVPasInterpreter.h"
#include "ekspedonlib/engine/UMRVScriptHandlers.h"
#include "ekspedonlib/engine/UMRVXSDXML3.h"
#include "platform/Currency.h"
#include "vosk2lib/ekspedon/UMRVClasses2.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class TKwitlokLibrary;

namespace ekspedon {

class TDataXSDXML;

enum TGetNextFormResult { gnfr_none, gnfr_AddFirst, gnfr_AddNext, gnfr_Skip };

// (Caption, items, out picked text, default index) -> chosen index, below 0 for none.
using TListboxSelectItemEvent =
    std::function<int(const QString& caption, const QStringList& lista, QString& selectedText, int defaultIndex)>;
using TAddRaportEvent = std::function<void(const QString& tx)>;
using TInputBoxEvent =
    std::function<QString(const QString& caption, const QString& editLabel, const QString& editDefault)>;
// true when it filled the stream.
using TLoadDIGXEvent = std::function<bool(const QString& name, QByteArray& stream)>;
using TLoadXSDEvent = std::function<bool(const QString& url, QByteArray& stream)>;
using TEditMemoEvent = std::function<bool(const QString& caption, QStringList& lines)>;
using TGetNextFormEvent = std::function<TGetNextFormResult(TDataXSDXML* sender, TFormulData*& mainFormulDataToXML)>;
using TGenerateEvents = std::function<void(bool isLocal)>;

// Binding definitions by name (letter case ignored), each as its bytes.
class TDigXList {
 public:
  void AddDigX(const QString& DigXID, const QByteArray& Stream);
  const QByteArray* DIGXByID(const QString& DigXID) const;
  bool DigXExists(const QString& DigXID) const { return DIGXByID(DigXID) != nullptr; }
  void Clear() { FItems.clear(); }
  int Count() const { return int(FItems.size()); }

 private:
  std::map<QString, QByteArray> FItems;  // case-folded name -> bytes
};

// Named text lists, created empty on first request.
class TListaList {
 public:
  QStringList& GetLista(const QString& name) { return FItems[name.toCaseFolded()]; }

 private:
  QHash<QString, QStringList> FItems;
};

// The typed view of a data object's export values.
class TExportValuesRec {
 public:
  explicit TExportValuesRec(TVariantList& values) : FValues(values) {}

  QString OPISDlaUzytkownika() const { return Text("OPISBEZPODPISU"); }
  Currency KwotaPOP() const;
  void SetKwotaPOP(Currency value);
  QString NIP() const { return Text("NIP"); }
  QString PESEL() const { return Text("PESEL"); }
  QString IMIE() const { return Text("IMIE"); }
  QString NAZWISKO() const { return Text("NAZWISKO"); }
  QDate DATAUR() const;
  void SetText(const char* key, const QString& value);
  void SetDATAUR(const QDate& value);

 private:
  QString Text(const char* key) const;
  TVariantList& FValues;
};

// The creation of one document. In this library it runs on the calling
// thread; user choices are then called directly.
class TCreateXML {
 public:
  TMRVXSDXML* XSDXML = nullptr;  // not owned
  QString XML;
  TDataXSDXML* MainData = nullptr;  // not owned
  QStringList FLista;
  QString Opis;
  QVariant Result;
  QString nazwaUS;

  bool Terminated() const { return FTerminated; }
  // 1 when the model returned a document, -1 when there was no model or it failed.
  int ReturnValue() const { return FReturnValue; }
  void Execute();
  // Marks the creation stopped and makes the model inactive.
  void Terminate();
  // The tax-office choice and the office-head choice of the data object:
  // the names `FLista` offered under the caption `Opis`. `nazwaUS` is
  // cleared first and receives the picked name; `Result` the code the
  // address library gives for it (for a head, the office code of the head).
  void WyborUSProc();
  void WyborNaczelnikaUSProc();
  // The code-list choice of the data object: `FLista` under `Opis`; the
  // chosen code in `Result`.
  void WyborZListyProc();

 private:
  // The picked one of `FLista` (empty when none); `nazwaUS` cleared first.
  QString PickOffice();

  bool FTerminated = false;
  int FReturnValue = 0;
};

class TDataXSDXML : public TMRVScriptMainObject, public TMRVScriptContext {
 public:
  TDataXSDXML();
  ~TDataXSDXML() override;
  TDataXSDXML(const TDataXSDXML&) = delete;
  TDataXSDXML& operator=(const TDataXSDXML&) = delete;

  // The name is DigXId without folder and extension; the first definition
  // of a name wins (true, nothing changed). DigXData is the outer encoding
  // (one byte per character); when it is empty the file DigXId is read.
  bool AddDigX(const QString& DigXId, const QString& DigXData);
  TDigXList& ListaDigX() { return FListaDigX; }
  // Definitions are parsed once and kept, the most recently used first, at
  // most kKeptDefinitions of them: documents of a form built one after
  // another (or of two forms in turn) read the kept tree instead of parsing
  // the definition anew. A kept tree takes about fourteen times the
  // definition's text (a PIT-36's about 35 MB), hence the small number.
  static constexpr int kKeptDefinitions = 2;
  int KeptDefinitionCount() const { return int(FKeptDefinitions.size()); }

  // True exactly when a document was built with no errors. Neither event is
  // called when the document cannot be prepared.
  bool GenerateXML(bool DopuscZbiorczy, bool Silent, QString& XML, QString& XMLForUser, bool& UserBreak,
                   const TGenerateEvents& OnGenerateBegin = {}, const TGenerateEvents& OnGenerateEnd = {});
  bool IsCreationXML() const { return FCreateXML != nullptr; }
  void Terminate();

  // 1 when the definition of `fd` allows sending with authorization data
  // (its Start exports "START" or "JESTBEZPODPISU"), with the exported
  // "OPISBEZPODPISU" as the caption; else 0. The model is freed afterwards.
  int GetCzyBezPodpisu(TFormulData* fd, QString& ACaption, bool Silent);
  // Puts the authorization-data block before every "</Deklaracja>" and
  // "</tns:Deklaracja>" of the document; XMLPodpis receives the block. The
  // user's copy is left without it, so the amount is never kept in clear.
  static void AppendPodpis(const TExportValuesRec* DanePodpisu, QStringList& XML, QStringList& XMLPodpis);

  TVariantList& ExportValues() { return FExportValues; }
  TExportValuesRec& EsportValuesRec() { return FExportValuesRec; }

  void SetMainFormulDataToXML(TFormulData* form) { FMainFormulDataToXML = form; }
  TFormulData* MainFormulDataToXML() const override { return FMainFormulDataToXML; }
  QStringList& ListaBledowXML() override { return FListaBledowXML; }
  QStringList& ListaInfoXML() { return FListaInfoXML; }
  bool IsOrgValue() const { return FIsOrgValue; }
  void SetIsOrgValue(bool value) { FIsOrgValue = value; }
  bool TESTXML() const { return FTESTXML; }
  void SetTESTXML(bool value) { FTESTXML = value; }
  bool KogoMainFormulXML() const { return FKogoMainFormulXML; }
  TMRVXSDXML* XSDXML() const { return FXSDXML.get(); }
  TCreateXML* CreateXML() const { return FCreateXML.get(); }
  bool SilentMode() const { return FSilentMode; }

  // Where definitions and schema files are looked for: the host program's
  // folder (by default) and the library's resource folder.
  void SetProgramFolder(const QString& folder) { FProgramFolder = folder; }
  const QString& ProgramFolder() const { return FProgramFolder; }
  void SetResourceFolder(const QString& folder) { FResourceFolder = folder; }
  // The office-code look-ups behind DajKodUs and DajKodNaczelnikaUs (by
  // default the process-wide address library and receipt library).
  void SetKodUSLibraries(TGlobalRec* wendok, TKwitlokLibrary* kwitlok);

  TAddRaportEvent OnAddRaport;
  TAddRaportEvent OnAddInfo;
  TAddRaportEvent OnAddXMLError;
  TListboxSelectItemEvent OnListboxSelectItem;
  TInputBoxEvent OnInputBox;
  TMessageBoxEvent OnMessageBox;
  TLoadDIGXEvent OnLoadDIGX;
  TLoadXSDEvent OnLoadXSD;
  std::function<void()> OnProcessMessages;
  TEditMemoEvent OnEditMemo;
  TGetNextFormEvent OnGetNextForm;

  // TMRVScriptContext.
  TMRVPasInterpreter& PasInterpreter() override;
  bool ReadBindingField(const QString& symbol, int typeVar, QVariant& value) override;
  void SetCurrentIndex(int index) override { FCurrentIndex = index; }
  void SetCurrentXSDClass(TXSDClass* element) override { FCurrentXSDClass = element; }
  void ClearResultFlags() override { FNULLResult = FHideResult = false; }
  bool NULLResult() const override { return FNULLResult; }
  bool HideResult() const override { return FHideResult; }
  TFormulData* CurrentFormulData() const override { return FCurrentFormulDataXML; }
  void SetCurrentFormulData(TFormulData* form) override { FCurrentFormulDataXML = form; }
  bool ResetCurrentFormulData() const override { return FResetCurrentFormulData; }
  void SetResetCurrentFormulData(bool value) override { FResetCurrentFormulData = value; }

  // The form of an alias: the main form when the alias is its alias or its
  // symbol (letter case ignored), else the main form's child of that alias.
  TFormulData* GetFormulByAlias(const QString& Alias) const;
  // Adds the line to the errors (and tells nobody else).
  void AddErr(const QString& text) { FListaBledowXML.append(text); }
  void AddInfo(const QString& text);

  // The aliases of code-list resource names (Algorithm of preparation).
  QString ResAlias(const QString& name) const;

 private:
  friend class TCreateXML;

  bool Prepare(bool batch, bool silent);
  void FreeModel();
  bool LoadDefinition(const QString& name, QString& message);
  // The parsed document of the definition `name` with the bytes `bytes`:
  // the kept one, else parsed and kept (raises EXSDError).
  std::shared_ptr<const XmlDoc> DefinitionDocument(const QString& name, const QByteArray& bytes);
  bool SchemaStream(const QString& url, QByteArray& stream);
  // The library's schema archive "xsdFiles.hta", loaded on first need.
  tHTAFile& SchemaArchive();
  void ReportModelErrors(const QStringList& lines);
  void Raport(const QString& line) const {
    if (OnAddRaport) OnAddRaport(line);
  }
  TMessageBoxResult MessageBox(const QString& text, const QString& caption, TMessageBoxType type,
                               TMessageBoxButtons buttons);
  void CreatePasInterpreter();
  void PublishFormFunctions();
  // The resolver, with the user's pick going through the creation object's
  // `Choice` (WyborUSProc or WyborNaczelnikaUSProc).
  TKodUSResolver& KodUS(void (TCreateXML::*Choice)() = &TCreateXML::WyborUSProc);
  TGlobalRec& Wendok() const { return FWendok ? *FWendok : TGlobalRec::Instance(); }
  // The form of an alias argument; raises "Nieznany alias formularza: %s".
  TFormulData* FormOfAlias(const QVariant& alias) const;
  QString SzukajKod(TFormulData* form, const QString& typeName, int mode, const QString& name,
                    const QString& description);
  QString UpperCased(const QString& text, const TFormulData* form) const;

  std::unique_ptr<TMRVXSDXML> FXSDXML;
  std::unique_ptr<TMRVPasInterpreter> FPasInterpreter;
  TFormulData* FMainFormulDataToXML = nullptr;
  TFormulData* FLastMainFormulDataToXML = nullptr;
  TFormulData* FCurrentFormulDataXML = nullptr;
  std::unique_ptr<TCreateXML> FCreateXML;
  QStringList FListaBledowXML;
  QStringList FListaInfoXML;
  // The heading of the validation errors was written for this document.
  bool FValidationHeading = false;
  int FCurrentIndex = 0;
  TXSDClass* FCurrentXSDClass = nullptr;
  bool FResetCurrentFormulData = false;
  bool FIsOrgValue = false;
  bool FIsOrgValueGetTekst = false;
  bool FTESTXML = false;
  bool FUpperCaseAll = false;
  bool FNoUpperCase = false;
  bool FNULLResult = false;
  bool FHideResult = false;
  TListaList FListaList;
  TListaList FListaListUzytkownika;
  QHash<QString, QString> FResAliases;  // case-folded name -> value
  bool FKogoMainFormulXML = false;
  TDigXList FListaDigX;
  struct TKeptDefinition {
    QString Name;
    QByteArray Bytes;  // shares the list's bytes: a replaced definition is parsed anew
    std::shared_ptr<const XmlDoc> Document;
  };
  std::vector<TKeptDefinition> FKeptDefinitions;
  TVariantList FExportValues;
  TExportValuesRec FExportValuesRec{FExportValues};
  std::unique_ptr<tHTAFile> xsdFiles;
  bool FSilentMode = false;
  QString FProgramFolder;
  QString FResourceFolder;
  TGlobalRec* FWendok = nullptr;
  TKwitlokLibrary* FKwitlok = nullptr;
  std::unique_ptr<TKodUSResolver> FKodUS;
};

// The general functions of binding scripts (text and number routines).
void RegisterGeneralScriptFunctions(TMRVPasInterpreter& Interpreter);
// The general functions, then the form functions of the main object.
void RegisterFormScriptFunctions(TMRVPasInterpreter& Interpreter);

// Rounding of `Zaokraglij`: to the decimal exponent of Step (Step 0: to
// Digits decimals), half away from zero or, with Truncate, toward zero.
double Zaokraglij(double X, double Step, int Digits, bool Truncate);
// Words of `IleSlow`, `DajSlowa` and `DajBezSlow`.
int IleSlow(const QString& S);
QString DajSlowa(const QString& S, const QList<int>& Positions);
QString DajBezSlow(const QString& S, const QList<int>& Positions);

}  // namespace ekspedon
