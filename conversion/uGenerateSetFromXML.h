#pragma once

// The pre-filled return: the tax administration's e-declaration XML of a
// PIT-37 (with its PIT/O, PIT/D and PIT-2K) or of a PIT-38, read into a new
// data-transfer set of the settlement kind it declares, box by box:
// identification and addresses by box symbol, the boxes of the return and
// its annexes by printed number (the elements P_1, P_2 ...), the repeated
// PIT/O blocks by analytic identifier with the block's index.
//
// The text comes from outside: it is parsed through platform/SafeXml with a
// size cap of its own, a text that declares a document type (DTD) is
// refused, element names are matched by their local names (prefix dropped)
// exactly apart from letter case, and a box number is range-checked before
// it reaches the form.
//
// Core only. The three lookup tables of the box writer are built once on
// first use (thread-safe) and are read-only afterwards.

#include "conversion/TTrzymanyObiekt.h"
#include "platform/FormatSettings.h"
#include "transfer/UDataTransferPITIntf.h"

#include <QDate>
#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

class IDictionaryModule;

// The refusal of a text: not well-formed, past a cap, or with a DTD.
class EPfrXmlError : public std::runtime_error {
 public:
  explicit EPfrXmlError(const QString& pMessage);
  const QString& Message() const { return FMessage; }

 private:
  QString FMessage;
};

// The largest pre-filled return read (a real one holds a few dozen kB).
inline constexpr qsizetype kPfrMaxXmlBytes = 4 * 1024 * 1024;
// The most PIT/O annexes a return may fill (5 donations and 6 children
// each); a return that needs more is refused rather than building forms
// without end.
inline constexpr int kPfrMaxPITO = 50;

// The number and date format the values are read with: the form view's
// (the Polish record with the date separator "-" and "dd-MM-yyyy").
const TFormatSettings& PfrFormatSettings();

// --- the element tree -----------------------------------------------------------------------------

// One element of the text: its names, its own text (the text and CDATA
// parts directly inside it, joined), its attributes (local names) and its
// child elements in document order.
struct TPfrXmlNode {
  QString Name;       // as written, with any prefix
  QString LocalName;  // without the prefix
  QString Text;
  std::vector<std::pair<QString, QString>> Attributes;
  std::vector<std::unique_ptr<TPfrXmlNode>> Children;
};

// The root element of the text. Raises EPfrXmlError for a text past the cap,
// one that is not well-formed (with the parser's message) or one with a DTD.
std::unique_ptr<TPfrXmlNode> ParsePfrXml(const QString& pXML);

// The first child (document order) whose local name equals Name apart from
// letter case; nullptr when none does or Node is nullptr.
const TPfrXmlNode* FindChildNode(const TPfrXmlNode* Node, const QString& Name);
// The text of that child, or "".
QString ChildNodeText(const TPfrXmlNode* Node, const QString& Name);
// The value of the attribute of that local name (letter case ignored), or "".
QString NodeAttribute(const TPfrXmlNode* Node, const QString& Name);
// The box number written after the first "P_" of the element's local name
// when all that follows is decimal digits naming 1 to 65535; -1 otherwise
// (P_D1, P_E5_3, Naglowek, P_70000).
int BoxNumberOf(const TPfrXmlNode& Element);

// --- readers (texts empty when their element is missing) ------------------------------------------------

struct TXMLNaglowek {
  QString KodFormularza, WariantFormularza, CelZlozenia, Rok, KodUrzedu;
  // From the child "Naglowek"; nullptr without it.
  static std::unique_ptr<TXMLNaglowek> LoadData(const TPfrXmlNode* XMLNode);
};

struct TXMLOsobaFizyczna {
  QString Pesel, NIP, ImiePierwsze, Nazwisko, DataUrodzenia;
  // From the child "OsobaFizyczna"; nullptr without it.
  static std::unique_ptr<TXMLOsobaFizyczna> LoadData(const TPfrXmlNode* XMLNode);
};

struct TXMLAdres {
  QString KodKraju, Wojewodztwo, Powiat, Gmina, Ulica, NrDomu, NrLokalu, Miejscowosc, KodPocztowy, Poczta;
  // From "AdresZamieszkania", within it "AdresPol", else "AdresZagr";
  // nullptr without them.
  static std::unique_ptr<TXMLAdres> LoadData(const TPfrXmlNode* XMLNode);
};

struct TXMLPodmiot {
  // The spouse when the attribute "rola" reads "MAŁŻONEK" apart from letter
  // case; the taxpayer otherwise.
  TKogoDanePIT KogoDane = kogo_podatnika;
  std::unique_ptr<TXMLOsobaFizyczna> OsobaFizyczna;
  std::unique_ptr<TXMLAdres> Adres;
  // From the child NodeName ("Podmiot1", "Podmiot2"); nullptr without it.
  static std::unique_ptr<TXMLPodmiot> LoadData(const TPfrXmlNode* XMLNode, const QString& NodeName);
};

// The settlement kind of "PozycjeSzczegolowe"/"P_6": 2 or 3 spouses jointly,
// 4 the single parent, anything else (also no number, no element) the
// taxpayer alone.
TDataTransfer_RodzajRozliczenia ReadSettlementKind(const TPfrXmlNode* Declaration);

// --- writing values into boxes -----------------------------------------------------------------------

// What the box writer reads outside the set: the country and tax-office
// lists (none: every name is empty) and the number and date format.
struct TPfrImportContext {
  const IDictionaryModule* Dictionary = nullptr;
  TFormatSettings FormatSettings = PfrFormatSettings();
};

// The box of Form with that printed number (its redirect target when it is
// redirected), written with SetItemFromText; nothing when there is none.
void WriteBoxByNumber(const TIntf<IDataTransferSet>& Set, IDataTransferForm* Form, int Number, const QString& Text,
                      const TPfrImportContext& Context = {});
// The same for a box symbol or analytic identifier (redirected first).
void WriteBoxByName(const TIntf<IDataTransferSet>& Set, IDataTransferForm* Form, const QString& Name,
                    const QString& Text, const TPfrImportContext& Context = {});
// Whether a zero may be written into the box: not into a result box, a
// spouse's box outside a joint settlement or the four listed boxes.
bool AcceptsZero(const TIntf<IDataTransferSet>& Set, IDataTransferItem* Item);
// Writes the text into the box by its data type; always true.
bool SetItemFromText(IDataTransferItem* Item, const QString& Text, bool ZeroAllowed,
                     const TFormatSettings& FormatSettings = PfrFormatSettings());

// The redirect target of a box's identifier ("" when it is not redirected).
QString RedirectAnalytic(const QString& Analytic);
// One of the twenty child-relief amounts that get no origin component.
bool IsChildReliefAmount(const QString& Analytic);
// The component text naming the pre-filled return as the amount's origin.
QString PfrOriginComponent(const QString& AmountText);

QString StripBlanks(const QString& Text);
QString NormalizeDecimal(const QString& Text, const TFormatSettings& FormatSettings = PfrFormatSettings());
// "dd-MM-yyyy" (the settings), eight digits read in the settings' order
// (never "11111111"), then the general reading (ISO among others).
bool ParsePfrDate(const QString& Text, QDate& Date, const TFormatSettings& FormatSettings = PfrFormatSettings());

// The country's name (`NazwaKraju`) of the code, the tax office's full name
// (`Adres`) of its code, letter case ignored; "" when the list lacks it.
QString CountryNameOf(const QString& Code, const IDictionaryModule* Dictionary);
QString TaxOfficeNameOf(const QString& Code, const IDictionaryModule* Dictionary);

// --- form importers ------------------------------------------------------------------------------------

class TXMLFormul {
 public:
  TXMLFormul(TIntf<IDataTransferSet> DataTransferSet, const TPfrXmlNode* XMLNode, const TPfrImportContext& Context)
      : FDataTransferSet(std::move(DataTransferSet)), FXMLNode(XMLNode), FContext(Context) {}
  virtual ~TXMLFormul() = default;
  TXMLFormul(const TXMLFormul&) = delete;
  TXMLFormul& operator=(const TXMLFormul&) = delete;

  virtual void Import() = 0;

 protected:
  // Every numbered child of "PozycjeSzczegolowe" of FXMLNode into the form.
  void WriteNumberedBoxes(IDataTransferForm* Form);

  TIntf<IDataTransferSet> FDataTransferSet;
  const TPfrXmlNode* FXMLNode;
  TPfrImportContext FContext;
};

class TXMLPITD;
class TXMLPIT2K;
class TXMLPITO;

class TXMLPIT37 : public TXMLFormul {
 public:
  using TXMLFormul::TXMLFormul;
  ~TXMLPIT37() override;
  void Import() override;
  IDataTransferPITSkala* DataTransferForm() const { return FDataTransferForm.get(); }
  TXMLPITO* PITXMLO() const { return FPITXMLO.get(); }

 private:
  TTrzymanyObiekt<IDataTransferPITSkala> FDataTransferForm;
  std::unique_ptr<TXMLPITO> FPITXMLO;
  std::unique_ptr<TXMLPITD> FPITXMLD;
  std::unique_ptr<TXMLPIT2K> FPITXML2K;
};

class TXMLPIT38 : public TXMLFormul {
 public:
  using TXMLFormul::TXMLFormul;
  void Import() override;

 private:
  TTrzymanyObiekt<IDataTransferPIT38> FDataTransferForm;
};

// An annex of the return FDataTransferPITSkala.
class TXMLZalacznik : public TXMLFormul {
 public:
  TXMLZalacznik(TIntf<IDataTransferSet> DataTransferSet, const TPfrXmlNode* XMLNode,
                const TPfrImportContext& Context, IDataTransferPITSkala* PITSkala)
      : TXMLFormul(std::move(DataTransferSet), XMLNode, Context), FDataTransferPITSkala(PITSkala) {}

 protected:
  IDataTransferPITSkala* FDataTransferPITSkala;
};

class TXMLPITD : public TXMLZalacznik {
 public:
  using TXMLZalacznik::TXMLZalacznik;
  void Import() override;

 private:
  TTrzymanyObiekt<IDataTransferPITD> FDataTransferForm;
};

class TXMLPIT2K : public TXMLZalacznik {
 public:
  using TXMLZalacznik::TXMLZalacznik;
  void Import() override;

 private:
  TTrzymanyObiekt<IDataTransferPIT2K> FDataTransferForm;
};

class TXMLPITO : public TXMLZalacznik {
 public:
  using TXMLZalacznik::TXMLZalacznik;
  void Import() override;
  // The PIT/O forms filled, in order.
  int PITOCount() const { return static_cast<int>(FPITOList.size()); }

 private:
  std::vector<TTrzymanyObiekt<IDataTransferPITO>> FPITOList;
};

// --- the whole return ------------------------------------------------------------------------------------

class TXMLRozliczenie {
 public:
  using TCreateSet = std::function<TIntf<IDataTransferSet>(TDataTransfer_RodzajRozliczenia)>;
  struct TServices {
    // The calculation module's set maker; the data-transfer export when empty.
    TCreateSet CreateDataTransferSet;
    TPfrImportContext Context;
  };

  // Parses the text and builds the set; raises EPfrXmlError for a text that
  // is refused (no object results). Failures of the import reach the caller
  // after the set has left its initialising state and been recalculated.
  explicit TXMLRozliczenie(const QString& XML, TServices Services = {});
  ~TXMLRozliczenie();
  TXMLRozliczenie(const TXMLRozliczenie&) = delete;
  TXMLRozliczenie& operator=(const TXMLRozliczenie&) = delete;

  // The built set; empty when the text had no "Naglowek".
  const TIntf<IDataTransferSet>& DataTramsferSet() const { return FDataTransferSet; }
  TXMLPIT37* PIT37() const { return FPIT37.get(); }

 private:
  QString FXML;
  TServices FServices;
  std::unique_ptr<TPfrXmlNode> FRoot;
  TIntf<IDataTransferSet> FDataTransferSet;
  std::unique_ptr<TXMLPIT37> FPIT37;
  std::unique_ptr<TXMLPIT38> FPIT38;
};

// The set made from a pre-filled return's text (the shell's conversion
// hands it to a new settlement); empty without a header. Raises as the
// constructor does.
TIntf<IDataTransferSet> GenerateSetFromXML(const QString& XML, TXMLRozliczenie::TServices Services = {});
