/*
 * Turns the XML text of a pre-filled tax return into a filled settlement set. ParsePfrXml checks
 * the text and copies it into a tree of its own, which the readers and importers search by local
 * name. TXMLRozliczenie drives the work: it reads the header and settlement kind, creates the set
 * and passes both to the importer chosen by form code, and the PIT-37 importer passes its
 * attachments on. The importers share the set, the tree and the context, and create and calculate
 * a form before writing to it. The set is marked as initialising meanwhile, then calculated again,
 * even after a failure.
 */
#include "conversion/uGenerateSetFromXML.h"

#include "platform/SafeXml.h"
#include "transfer/UDataTransferExports.h"

#include <libxml/tree.h>

#include <memory>

// The message is kept twice: as UTF-8 in the base class, so that what() works for handlers of
// std::exception, and as a QString for callers that show it.
EPfrXmlError::EPfrXmlError(const QString& pMessage)
    : std::runtime_error(pMessage.toStdString()), FMessage(pMessage) {}

// A copy of the Polish settings with the date pattern fixed, so 15 January 1980 is written
// "15-01-1980". It is built on the first call, and the returned reference stays valid for later
// calls.
const TFormatSettings& PfrFormatSettings() {
  static const TFormatSettings settings = [] {
    TFormatSettings s = PolishFormatSettings();
    s.DateSeparator = QLatin1Char('-');
    s.ShortDateFormat = QStringLiteral("dd-MM-yyyy");
    return s;
  }();
  return settings;
}

// --- the element tree -----------------------------------------------------------------------------

namespace {

// A null pointer gives a null QString, so callers can pass optional libxml2 fields such as content
// unchecked.
QString FromXmlChars(const xmlChar* p) { return p ? QString::fromUtf8(reinterpret_cast<const char*>(p)) : QString(); }

// Lets a unique_ptr own the libxml2 document, so it is freed on the paths of ParsePfrXml that
// throw as well.
struct TXmlDocFree {
  void operator()(xmlDoc* d) const {
    if (d) xmlFreeDoc(d);
  }
};

// libxml2 refuses elements nested deeper than its own limit (256), so the
// recursion stays shallow.
std::unique_ptr<TPfrXmlNode> CopyElement(const xmlNode* pElement) {
  auto node = std::make_unique<TPfrXmlNode>();
  node->LocalName = FromXmlChars(pElement->name);
  // Name keeps the prefix as written and LocalName drops it: for "etd:Nazwisko" they are
  // "etd:Nazwisko" and "Nazwisko". The searches below use LocalName, so the prefix a document
  // chooses does not matter.
  node->Name = pElement->ns && pElement->ns->prefix
                   ? FromXmlChars(pElement->ns->prefix) + QLatin1Char(':') + node->LocalName
                   : node->LocalName;
  for (const xmlAttr* a = pElement->properties; a; a = a->next) {
    QString value;
    // libxml2 keeps an attribute value as a list of child nodes, so the text may come in several
    // pieces and has to be joined.
    for (const xmlNode* t = a->children; t; t = t->next)
      if (t->type == XML_TEXT_NODE) value += FromXmlChars(t->content);
    node->Attributes.emplace_back(FromXmlChars(a->name), value);
  }
  for (const xmlNode* c = pElement->children; c; c = c->next) {
    if (c->type == XML_ELEMENT_NODE) {
      // The parent owns its copied children, so dropping the root frees the whole tree.
      node->Children.push_back(CopyElement(c));
    } else if (c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE) {
      // Collects the text lying directly in this element, with CDATA treated as plain text. For
      // <a>x<b>y</b>z</a> the node a gets "xz" and b gets "y". Blanks are kept, so a reader that
      // minds them has to trim.
      node->Text += FromXmlChars(c->content);
    }
  }
  return node;
}

}  // namespace

// The checks run from cheap to costly: size, limits on the raw bytes, parsing, and then the
// document type. Each failure is an EPfrXmlError with a message for the user, so a caller receives
// either a complete tree or an exception and no null pointer.
std::unique_ptr<TPfrXmlNode> ParsePfrXml(const QString& pXML) {
  // The cap applies to the UTF-8 form and not to the count of characters: "Ł" counts as two bytes.
  const QByteArray bytes = pXML.toUtf8();
  if (bytes.size() > kPfrMaxXmlBytes) {
    throw EPfrXmlError(QStringLiteral("Wstępnie wypełnione zeznanie jest zbyt duże (%1 bajtów, dopuszczalne %2).")
                           .arg(bytes.size())
                           .arg(kPfrMaxXmlBytes));
  }
  // An empty answer means that the limits are kept. This has to come before parsing, since its
  // purpose is to stop a text before the parser builds anything from it.
  const QString limit = SafeXmlLimitError(bytes);
  if (!limit.isEmpty()) throw EPfrXmlError(limit);
  QString error;
  // The text is handed over as text: its bytes are UTF-8 whatever its
  // declaration says.
  std::unique_ptr<xmlDoc, TXmlDocFree> doc(ParseXmlSafely(bytes, &error, "UTF-8"));
  if (!doc) throw EPfrXmlError(error.isEmpty() ? QStringLiteral("Niepoprawny dokument XML.") : error);
  // A document type is refused even when the parser accepts it, because it can declare entities
  // and a return has no need of one.
  if (doc->intSubset || doc->extSubset) {
    throw EPfrXmlError(QStringLiteral("Wstępnie wypełnione zeznanie nie może zawierać definicji typu dokumentu (DTD)."));
  }
  const xmlNode* root = xmlDocGetRootElement(doc.get());
  if (!root) throw EPfrXmlError(QStringLiteral("Niepoprawny dokument XML."));
  // The tree is a full copy that holds no pointers into libxml2, so the document can be freed on
  // return.
  return CopyElement(root);
}

// Looks at direct children only, ignores letter case and returns the first match, so a repeated
// element is read once. A null node gives null, which lets callers nest two lookups without
// checking the step between. The pointer belongs to the tree and must not outlive it.
const TPfrXmlNode* FindChildNode(const TPfrXmlNode* Node, const QString& Name) {
  if (!Node) return nullptr;
  for (const auto& c : Node->Children)
    if (c->LocalName.compare(Name, Qt::CaseInsensitive) == 0) return c.get();
  return nullptr;
}

// A missing child and an empty one both give an empty text. Where the difference matters, the
// caller has to ask FindChildNode.
QString ChildNodeText(const TPfrXmlNode* Node, const QString& Name) {
  const TPfrXmlNode* c = FindChildNode(Node, Name);
  return c ? c->Text : QString();
}

QString NodeAttribute(const TPfrXmlNode* Node, const QString& Name) {
  if (!Node) return QString();
  for (const auto& [name, value] : Node->Attributes)
    if (name.compare(Name, Qt::CaseInsensitive) == 0) return value;
  return QString();
}

// Gives the box number in a name such as "P_37", or -1 when what follows the first "P_" is not a
// plain number from 1 to 65535. That tells single boxes from the blocks "P_D" and "P_E" and their
// parts, which TXMLPITO handles.
int BoxNumberOf(const TPfrXmlNode& Element) {
  const QString& name = Element.LocalName;
  const qsizetype at = name.indexOf(QLatin1String("P_"), 0, Qt::CaseInsensitive);
  if (at < 0) return -1;
  const QStringView digits = QStringView(name).mid(at + 2);
  // Five digits are enough for 65535, and the limit keeps the sum below within an int: it reaches
  // 99999 at most. Leading zeros count as digits, so "P_00037" is 37.
  if (digits.isEmpty() || digits.size() > 5) return -1;
  int n = 0;
  for (QChar c : digits) {
    // Compared with '0' and '9' because QChar::isDigit would also accept digits of other scripts,
    // for which the subtraction below gives a wrong value.
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return -1;
    n = n * 10 + (c.unicode() - '0');
  }
  return n >= 1 && n <= 65535 ? n : -1;
}

// --- readers ------------------------------------------------------------------------------------------------

std::unique_ptr<TXMLNaglowek> TXMLNaglowek::LoadData(const TPfrXmlNode* XMLNode) {
  const TPfrXmlNode* n = FindChildNode(XMLNode, QStringLiteral("Naglowek"));
  if (!n) return nullptr;
  auto r = std::make_unique<TXMLNaglowek>();
  r->KodFormularza = ChildNodeText(n, QStringLiteral("KodFormularza"));
  r->WariantFormularza = ChildNodeText(n, QStringLiteral("WariantFormularza"));
  r->CelZlozenia = ChildNodeText(n, QStringLiteral("CelZlozenia"));
  r->Rok = ChildNodeText(n, QStringLiteral("Rok"));
  r->KodUrzedu = ChildNodeText(n, QStringLiteral("KodUrzedu"));
  return r;
}

// Returns null when the subject is not a natural person, and WritePersonRows then skips the rows
// that would read this object.
std::unique_ptr<TXMLOsobaFizyczna> TXMLOsobaFizyczna::LoadData(const TPfrXmlNode* XMLNode) {
  const TPfrXmlNode* n = FindChildNode(XMLNode, QStringLiteral("OsobaFizyczna"));
  if (!n) return nullptr;
  auto r = std::make_unique<TXMLOsobaFizyczna>();
  r->Pesel = ChildNodeText(n, QStringLiteral("PESEL"));
  r->NIP = ChildNodeText(n, QStringLiteral("NIP"));
  r->ImiePierwsze = ChildNodeText(n, QStringLiteral("ImiePierwsze"));
  r->Nazwisko = ChildNodeText(n, QStringLiteral("Nazwisko"));
  r->DataUrodzenia = ChildNodeText(n, QStringLiteral("DataUrodzenia"));
  return r;
}

std::unique_ptr<TXMLAdres> TXMLAdres::LoadData(const TPfrXmlNode* XMLNode) {
  const TPfrXmlNode* zam = FindChildNode(XMLNode, QStringLiteral("AdresZamieszkania"));
  // A Polish address wins over a foreign one when both are present. They share one structure, so a
  // part that an address lacks stays empty. When AdresZamieszkania is missing, zam is null and
  // both lookups give null.
  const TPfrXmlNode* n = FindChildNode(zam, QStringLiteral("AdresPol"));
  if (!n) n = FindChildNode(zam, QStringLiteral("AdresZagr"));
  if (!n) return nullptr;
  auto r = std::make_unique<TXMLAdres>();
  r->KodKraju = ChildNodeText(n, QStringLiteral("KodKraju"));
  r->Wojewodztwo = ChildNodeText(n, QStringLiteral("Wojewodztwo"));
  r->Powiat = ChildNodeText(n, QStringLiteral("Powiat"));
  r->Gmina = ChildNodeText(n, QStringLiteral("Gmina"));
  r->Ulica = ChildNodeText(n, QStringLiteral("Ulica"));
  r->NrDomu = ChildNodeText(n, QStringLiteral("NrDomu"));
  r->NrLokalu = ChildNodeText(n, QStringLiteral("NrLokalu"));
  r->Miejscowosc = ChildNodeText(n, QStringLiteral("Miejscowosc"));
  r->KodPocztowy = ChildNodeText(n, QStringLiteral("KodPocztowy"));
  r->Poczta = ChildNodeText(n, QStringLiteral("Poczta"));
  return r;
}

// Reads one subject, where NodeName is "Podmiot1" or "Podmiot2". OsobaFizyczna and Adres may each
// be null on their own, so they have to be checked before use.
std::unique_ptr<TXMLPodmiot> TXMLPodmiot::LoadData(const TPfrXmlNode* XMLNode, const QString& NodeName) {
  const TPfrXmlNode* n = FindChildNode(XMLNode, NodeName);
  if (!n) return nullptr;
  auto r = std::make_unique<TXMLPodmiot>();
  const QString rola = NodeAttribute(n, QStringLiteral("rola"));
  // Any role other than the Polish word for spouse, including a missing one, means the taxpayer.
  // The Polish letters are required, so "MALZONEK" does not match.
  r->KogoDane = rola.compare(QStringLiteral("MAŁŻONEK"), Qt::CaseInsensitive) == 0 ? kogo_malzonka : kogo_podatnika;
  r->OsobaFizyczna = TXMLOsobaFizyczna::LoadData(n);
  r->Adres = TXMLAdres::LoadData(n);
  return r;
}

// Decides the settlement kind before any form exists, since the set is created for that kind.
// Doubtful input does not fail but gives the taxpayer alone.
TDataTransfer_RodzajRozliczenia ReadSettlementKind(const TPfrXmlNode* Declaration) {
  // The name has to match as a whole, so P_60 is not mistaken for P_6.
  const TPfrXmlNode* p6 = FindChildNode(FindChildNode(Declaration, QStringLiteral("PozycjeSzczegolowe")),
                                        QStringLiteral("P_6"));
  if (!p6) return rrPodatnika;
  bool ok = false;
  // Blanks around the number are accepted, so " 2 " is 2. Words and numbers beyond the range of
  // int leave ok false.
  const int value = p6->Text.trimmed().toInt(&ok, 10);
  if (!ok) return rrPodatnika;
  // Two values lead to the joint settlement. Value 1 and those not listed here fall through to the
  // last line.
  if (value == 2 || value == 3) return rrMalzonkowRazem;
  if (value == 4) return rrOsobySamotnieWychowujacejDziecko;
  return rrPodatnika;
}

// --- form importers ------------------------------------------------------------------------------------

namespace {

// The person rows of the return: the reader's text and the box of each
// subject.
struct TPersonRow {
  // Dereferences OsobaFizyczna or Adres without a check, so it may be called only after the part
  // named by FromAddress is known to exist.
  QString (*Value)(const TXMLPodmiot&, const TPfrImportContext&);
  // Tells which part of the subject Value reads: true for Adres, false for OsobaFizyczna. A wrong
  // flag in a new row would lead to a null dereference for a subject that lacks that part.
  bool FromAddress;
  // Box names for the same fact about the first and the second subject. The caller picks the
  // column.
  const char16_t* Podatnik;
  const char16_t* Malzonek;
};

const TPersonRow kPersonRows[] = {
    {[](const TXMLPodmiot& p, const TPfrImportContext&) {
       // The PESEL goes first and the NIP is used only when it is empty, since both share one box.
       // A spouse with just the NIP 1234563218 gets that number in "NumerIdentMalzonka".
       return p.OsobaFizyczna->Pesel.isEmpty() ? p.OsobaFizyczna->NIP : p.OsobaFizyczna->Pesel;
     },
     false, u"NumerIdentPodatnika", u"NumerIdentMalzonka"},
    {[](const TXMLPodmiot& p, const TPfrImportContext&) { return p.OsobaFizyczna->Nazwisko; }, false,
     u"NazwiskoPodatnika", u"NazwiskoMalzonka"},
    {[](const TXMLPodmiot& p, const TPfrImportContext&) { return p.OsobaFizyczna->ImiePierwsze; }, false,
     u"ImiePodatnika", u"ImieMalzonka"},
    {[](const TXMLPodmiot& p, const TPfrImportContext&) { return p.OsobaFizyczna->DataUrodzenia; }, false,
     u"DataUrPodatnika", u"DataUrMalzonka"},
    {[](const TXMLPodmiot& p, const TPfrImportContext& c) { return CountryNameOf(p.Adres->KodKraju, c.Dictionary); },
     true, u"KrajPodatnika", u"KrajMalzonka"},
    {[](const TXMLPodmiot& p, const TPfrImportContext&) { return p.Adres->Wojewodztwo; }, true, u"WojPodatnika",
     u"WojMalzonka"},
    {[](const TXMLPodmiot& p, const TPfrImportContext&) { return p.Adres->Powiat; }, true, u"PowPodatnika",
     u"PowMalzonka"},
    {[](const TXMLPodmiot& p, const TPfrImportContext&) { return p.Adres->Gmina; }, true, u"GmiPodatnika",
     u"GmiMalzonka"},
    {[](const TXMLPodmiot& p, const TPfrImportContext&) { return p.Adres->Ulica; }, true, u"UliPodatnika",
     u"UliMalzonka"},
    {[](const TXMLPodmiot& p, const TPfrImportContext&) { return p.Adres->NrDomu; }, true, u"NrDPodatnika",
     u"NrDMalzonka"},
    {[](const TXMLPodmiot& p, const TPfrImportContext&) { return p.Adres->NrLokalu; }, true, u"NrLPodatnika",
     u"NrLMalzonka"},
    {[](const TXMLPodmiot& p, const TPfrImportContext&) { return p.Adres->Miejscowosc; }, true, u"MiePodatnika",
     u"MieMalzonka"},
    {[](const TXMLPodmiot& p, const TPfrImportContext&) { return p.Adres->KodPocztowy; }, true, u"KodPPodatnika",
     u"KodPMalzonka"},
    {[](const TXMLPodmiot& p, const TPfrImportContext&) { return p.Adres->Poczta; }, true, u"PocPodatnika",
     u"PocMalzonka"},
};
// Adding or dropping a row has to be deliberate: the count must be changed with the table or the
// build stops.
static_assert(std::size(kPersonRows) == 14);

// Fills one column of person boxes from one subject. pSpouseColumn is the caller's choice and does
// not depend on the subject's own role, which decided whose return this is.
void WritePersonRows(const TIntf<IDataTransferSet>& pSet, IDataTransferForm* pForm, const TXMLPodmiot& pPodmiot,
                     bool pSpouseColumn, const TPfrImportContext& pContext) {
  for (const TPersonRow& row : kPersonRows) {
    // A subject without an address leaves the address boxes as they were, and likewise for the
    // person data. When the part exists but a field in it is empty, the empty text is still
    // written.
    if (row.FromAddress ? !pPodmiot.Adres : !pPodmiot.OsobaFizyczna) continue;
    WriteBoxByName(pSet, pForm, QString::fromUtf16(pSpouseColumn ? row.Malzonek : row.Podatnik),
                   row.Value(pPodmiot, pContext), pContext);
  }
}

void WriteHeaderBoxes(const TIntf<IDataTransferSet>& pSet, IDataTransferForm* pForm, const TXMLNaglowek* pNaglowek,
                      const TPfrImportContext& pContext) {
  if (!pNaglowek) return;
  // The header has the code of the tax office and the box wants its name. A code the dictionary
  // does not know gives an empty name, which empties the box.
  WriteBoxByName(pSet, pForm, QStringLiteral("UrzadSkarbowy"),
                 TaxOfficeNameOf(pNaglowek->KodUrzedu, pContext.Dictionary), pContext);
  WriteBoxByName(pSet, pForm, QStringLiteral("CelZlozenia"), pNaglowek->CelZlozenia, pContext);
}

}  // namespace

// Walks the direct children in document order and writes those whose name is a plain box number.
// The repeated blocks P_D and P_E give -1 and are passed over, as are elements with other names.
void TXMLFormul::WriteNumberedBoxes(IDataTransferForm* Form) {
  const TPfrXmlNode* pozycje = FindChildNode(FXMLNode, QStringLiteral("PozycjeSzczegolowe"));
  if (!pozycje || !Form) return;
  for (const auto& child : pozycje->Children) {
    const int number = BoxNumberOf(*child);
    if (number > 0) WriteBoxByNumber(FDataTransferSet, Form, number, child->Text, FContext);
  }
}

TXMLPIT37::~TXMLPIT37() = default;

// Fills the main return first and the attachments after it, because they are created from that
// return. If an attachment throws, the boxes already written stay in the set.
void TXMLPIT37::Import() {
  const std::unique_ptr<TXMLNaglowek> naglowek = TXMLNaglowek::LoadData(FXMLNode);
  const std::unique_ptr<TXMLPodmiot> podmiot1 = TXMLPodmiot::LoadData(FXMLNode, QStringLiteral("Podmiot1"));
  const std::unique_ptr<TXMLPodmiot> podmiot2 = TXMLPodmiot::LoadData(FXMLNode, QStringLiteral("Podmiot2"));
  // The first subject decides whose return is created, so without it nothing can be written, not
  // even the attachments.
  if (!podmiot1) return;
  // The flag true creates the return if the set does not have it yet. The hold is kept in a member
  // because the raw pointers handed out below depend on it.
  FDataTransferForm = Trzymaj(FDataTransferSet->GetPITSkala(podmiot1->KogoDane, true, rp_PIT37));
  if (!FDataTransferForm) return;
  FDataTransferSet->Calculate();
  IDataTransferForm* form = FDataTransferForm.get();
  WriteHeaderBoxes(FDataTransferSet, form, naglowek.get(), FContext);
  WritePersonRows(FDataTransferSet, form, *podmiot1, false, FContext);
  // The second subject goes to the spouse column whatever its role says: only the role of the
  // first one is used.
  if (podmiot2) WritePersonRows(FDataTransferSet, form, *podmiot2, true, FContext);
  WriteNumberedBoxes(form);

  const TPfrXmlNode* zalaczniki = FindChildNode(FXMLNode, QStringLiteral("Zalaczniki"));
  if (!zalaczniki) return;
  if (const TPfrXmlNode* n = FindChildNode(zalaczniki, QStringLiteral("Zalacznik_PIT_O"))) {
    // The attachment importer gets a plain pointer to the return, not a hold of its own from this
    // call, so it may be used only while FDataTransferForm keeps the return.
    FPITXMLO = std::make_unique<TXMLPITO>(FDataTransferSet, n, FContext, FDataTransferForm.get());
    FPITXMLO->Import();
  }
  if (const TPfrXmlNode* n = FindChildNode(zalaczniki, QStringLiteral("Zalacznik_PIT_D"))) {
    FPITXMLD = std::make_unique<TXMLPITD>(FDataTransferSet, n, FContext, FDataTransferForm.get());
    FPITXMLD->Import();
  }
  if (const TPfrXmlNode* n = FindChildNode(zalaczniki, QStringLiteral("Zalacznik_PIT_2K"))) {
    FPITXML2K = std::make_unique<TXMLPIT2K>(FDataTransferSet, n, FContext, FDataTransferForm.get());
    FPITXML2K->Import();
  }
}

// The same steps as for PIT-37 without a second subject or attachments. The role of the first
// subject chooses the person here as well.
void TXMLPIT38::Import() {
  const std::unique_ptr<TXMLNaglowek> naglowek = TXMLNaglowek::LoadData(FXMLNode);
  const std::unique_ptr<TXMLPodmiot> podmiot1 = TXMLPodmiot::LoadData(FXMLNode, QStringLiteral("Podmiot1"));
  if (!podmiot1) return;
  FDataTransferForm = Trzymaj(FDataTransferSet->GetPIT38(podmiot1->KogoDane, true));
  if (!FDataTransferForm) return;
  FDataTransferSet->Calculate();
  IDataTransferForm* form = FDataTransferForm.get();
  WriteHeaderBoxes(FDataTransferSet, form, naglowek.get(), FContext);
  WritePersonRows(FDataTransferSet, form, *podmiot1, false, FContext);
  WriteNumberedBoxes(form);
}

void TXMLPITD::Import() {
  // Without detailed positions no form is created, so an empty attachment element does not add a
  // blank PIT/D to the return.
  if (!FDataTransferPITSkala || !FindChildNode(FXMLNode, QStringLiteral("PozycjeSzczegolowe"))) return;
  FDataTransferForm = Trzymaj(FDataTransferPITSkala->GetDataTransferPITD(0, true));
  if (!FDataTransferForm) return;
  FDataTransferSet->Calculate();
  WriteNumberedBoxes(FDataTransferForm.get());
}

void TXMLPIT2K::Import() {
  // Checked before the form is requested, for the same reason as in TXMLPITD: asking with true
  // would already have added it.
  if (!FDataTransferPITSkala || !FindChildNode(FXMLNode, QStringLiteral("PozycjeSzczegolowe"))) return;
  FDataTransferForm = Trzymaj(FDataTransferPITSkala->GetDataTransferPIT2K(0, true));
  if (!FDataTransferForm) return;
  FDataTransferSet->Calculate();
  WriteNumberedBoxes(FDataTransferForm.get());
}

namespace {

// Pairs an element of a repeated block with the box that takes its text.
struct TBlockBox {
  const char16_t* Child;
  const char16_t* Analytic;  // "%s": the block's number
};

// Descriptive boxes lie directly under the block, while the amounts P_D10 and P_D11 lie in the
// branches of the taxpayer and the spouse. One donation can therefore carry an amount for both.
const TBlockBox kDonationBoxes[] = {
    {u"P_D1", u"PITO.PITO_InformacjaOObdarowanymIDarowiznie[%s].PITO_NazwaObdarowanego.Tekst"},
    // P_D2 and P_D3 share the country box (below).
    {u"P_D4", u"PITO.PITO_InformacjaOObdarowanymIDarowiznie[%s].PITO_MiejscObdarowanego.Tekst"},
    {u"P_D5", u"PITO.PITO_InformacjaOObdarowanymIDarowiznie[%s].PITO_UlicaObdarowanego.Tekst"},
    {u"P_D6", u"PITO.PITO_InformacjaOObdarowanymIDarowiznie[%s].PITO_NrDomuObdarowanego.Tekst"},
    {u"P_D7", u"PITO.PITO_InformacjaOObdarowanymIDarowiznie[%s].PITO_NrLokObdarowanego.Tekst"},
    {u"P_D8", u"PITO.PITO_InformacjaOObdarowanymIDarowiznie[%s].PITO_KodPocztObdarowanego.Tekst"},
    {u"P_D9", u"PITO.PITO_InformacjaOObdarowanymIDarowiznie[%s].PITO_PocztaObdarowanego.Tekst"},
    {u"P_D10", u"PITO.Podatnik.PITO_InformacjaOObdarowanymIDarowiznie[%s].PITO_KwotaDarowizny.Kwota"},
    {u"P_D11", u"PITO.Malzonek.PITO_InformacjaOObdarowanymIDarowiznie[%s].PITO_KwotaDarowizny.Kwota"},
};
constexpr char16_t kDonationCountry[] = u"PITO.PITO_InformacjaOObdarowanymIDarowiznie[%s].PITO_KrajObdarowanego.Tekst";

constexpr char16_t kChildPrefix[] = u"PITO.PITO_DaneIdentyfikacyjneDziecka[%s].";
// Has two placeholders: BlockAnalytic fills "%s", and the caller has to replace "%p" with
// "Podatnik" or "Malzonek" before the name is used.
constexpr char16_t kChildPersonPrefix[] = u"PITO.%p.PITO_DaneIdentyfikacyjneDziecka[%s].PITO_OdliczeniePITOsobaFizyczna.";

// Puts the block number in place of "%s", so "[%s]" becomes "[2]" for block 2. Other placeholders
// are left as they are.
QString BlockAnalytic(const char16_t* pPattern, int pBlock) {
  return QString::fromUtf16(pPattern).replace(QLatin1String("%s"), QString::number(pBlock));
}

// Writes one donation to one block. pB counts from 1 within the form, not within the document.
void WriteDonationBlock(const TIntf<IDataTransferSet>& pSet, IDataTransferForm* pForm, const TPfrXmlNode& pBlock,
                        int pB, const TPfrImportContext& pContext) {
  for (const TBlockBox& box : kDonationBoxes) {
    // A missing child is written as an empty text on purpose, so that the box is emptied and keeps
    // nothing from before.
    WriteBoxByName(pSet, pForm, BlockAnalytic(box.Analytic, pB), ChildNodeText(&pBlock, QString::fromUtf16(box.Child)),
                   pContext);
  }
  // The country: the name of P_D3's code when the list knows it, else the
  // name written in P_D2 (a missing or unknown code does not wipe it).
  QString country;
  if (FindChildNode(&pBlock, QStringLiteral("P_D3")))
    country = CountryNameOf(ChildNodeText(&pBlock, QStringLiteral("P_D3")), pContext.Dictionary);
  if (country.isEmpty()) country = ChildNodeText(&pBlock, QStringLiteral("P_D2"));
  WriteBoxByName(pSet, pForm, BlockAnalytic(kDonationCountry, pB), country, pContext);
}

// Writes one child: four identity boxes, then for each parent the whole-year mark and the twelve
// months, and last the two amounts. Absent elements are written as empty texts here too.
void WriteChildBlock(const TIntf<IDataTransferSet>& pSet, IDataTransferForm* pForm, const TPfrXmlNode& pBlock, int pB,
                     const TPfrImportContext& pContext) {
  const auto write = [&](const QString& child, const QString& analytic) {
    WriteBoxByName(pSet, pForm, analytic, ChildNodeText(&pBlock, child), pContext);
  };
  const QString prefix = BlockAnalytic(kChildPrefix, pB);
  write(QStringLiteral("P_E1"), prefix + QStringLiteral("PITO_PESELDziecka.Tekst"));
  write(QStringLiteral("P_E2"), prefix + QStringLiteral("PITO_ImieDziecka.Tekst"));
  write(QStringLiteral("P_E3"), prefix + QStringLiteral("PITO_NazwiskoDziecka.Tekst"));
  write(QStringLiteral("P_E4"), prefix + QStringLiteral("PITO_DataUrDziecka.Data"));
  const struct {
    const char* Child;
    const char* Person;
  } persons[] = {{"P_E5", "Podatnik"}, {"P_E6", "Malzonek"}};
  // P_E5 and its months belong to the taxpayer, P_E6 and its months to the spouse.
  for (const auto& p : persons) {
    const QString person =
        BlockAnalytic(kChildPersonPrefix, pB).replace(QLatin1String("%p"), QLatin1String(p.Person));
    const QString child = QLatin1String(p.Child);
    write(child, person + QStringLiteral("PITO_OdliczenieCalyRok.Logiczny"));
    for (int m = 1; m <= 12; ++m) {
      // The months are siblings of the whole-year element and not nested in it: P_E6_3 beside P_E6
      // goes to "PITO_OdliczenieMiesiac.3.Logiczny" of the spouse.
      write(child + QLatin1Char('_') + QString::number(m),
            person + QStringLiteral("PITO_OdliczenieMiesiac.%1.Logiczny").arg(m));
    }
  }
  write(QStringLiteral("P_E7"), BlockAnalytic(kChildPersonPrefix, pB).replace(QLatin1String("%p"), QLatin1String("Podatnik")) +
                                    QStringLiteral("PITO_PrzyslugOdliczenieZTytUlgiNaDzieci.Kwota"));
  write(QStringLiteral("P_E8"), BlockAnalytic(kChildPersonPrefix, pB).replace(QLatin1String("%p"), QLatin1String("Malzonek")) +
                                    QStringLiteral("PITO_PrzyslugOdliczenieZTytUlgiNaDzieci.Kwota"));
}

// Division rounded up, for a not negative and b positive. Seven donations at five a form give (7 +
// 4) / 5 = 2, ten give 14 / 5 = 2, and none gives 4 / 5 = 0.
int CeilDiv(int a, int b) { return (a + b - 1) / b; }

}  // namespace

// Spreads the repeated blocks over as many PIT/O forms as they need. The forms are created first
// and then collected in FPITOList, and the boxes are written last, when the list is complete.
void TXMLPITO::Import() {
  const TPfrXmlNode* pozycje = FindChildNode(FXMLNode, QStringLiteral("PozycjeSzczegolowe"));
  if (!FDataTransferPITSkala || !pozycje) return;
  std::vector<const TPfrXmlNode*> donations, children;
  for (const auto& child : pozycje->Children) {
    const QString name = child->LocalName.toUpper();
    // Blocks are recognised by a part of the name, with letter case evened out first. Document
    // order is kept in both lists and decides the form and block of each entry.
    if (name.contains(QLatin1String("P_D"))) {
      donations.push_back(child.get());
    } else if (name.contains(QLatin1String("P_E"))) {
      children.push_back(child.get());
    }
  }
  // The two lists fill the same forms side by side, so the longer need counts and not the sum.
  // Seven donations and thirteen children need max(2, 3) = 3 forms.
  const int needed = std::max(CeilDiv(static_cast<int>(donations.size()), 5), CeilDiv(static_cast<int>(children.size()), 6));
  // Tested before the first PIT/O is created, so a document over the limit adds none to the
  // return.
  if (needed > kPfrMaxPITO) {
    throw EPfrXmlError(QStringLiteral("Wstępnie wypełnione zeznanie wymaga więcej niż %1 załączników PIT/O - tylu "
                                      "program nie wczytuje.")
                           .arg(kPfrMaxPITO));
  }
  // The first form is created even when there are no donations or children, because the numbered
  // boxes need it.
  TTrzymanyObiekt<IDataTransferPITO> first = Trzymaj(FDataTransferPITSkala->GetDataTransferPITO(0, true));
  if (!first) return;
  // Adds PIT/O forms until there are `count`; false when the return refuses one.
  const auto addUpTo = [this](int count) {
    while (FDataTransferPITSkala->PITOCount() < count) {
      // Forms are numbered from 0, so the present count is the number of the next one: with one
      // form in place, number 1 is requested.
      const int before = FDataTransferPITSkala->PITOCount();
      TTrzymanyObiekt<IDataTransferPITO> added = Trzymaj(FDataTransferPITSkala->GetDataTransferPITO(before, true));
      // Stops when the count does not grow, since the loop condition would otherwise hold forever.
      if (!added || FDataTransferPITSkala->PITOCount() <= before) return;
    }
  };
  addUpTo(CeilDiv(static_cast<int>(donations.size()), 5));
  FDataTransferSet->Calculate();
  // The count is a total and not an increase: after two forms for donations, thirteen children add
  // one more, and six children add none.
  addUpTo(CeilDiv(static_cast<int>(children.size()), 6));
  FPITOList.clear();
  FPITOList.push_back(std::move(first));
  // Starts at 1 because the first form is already at the front of the list. The flag false fetches
  // existing forms without creating more.
  for (int i = 1, n = FDataTransferPITSkala->PITOCount(); i < n; ++i) {
    TTrzymanyObiekt<IDataTransferPITO> f = Trzymaj(FDataTransferPITSkala->GetDataTransferPITO(i, false));
    // Stopping at a gap keeps the position in the list equal to the number of the form, which the
    // divisions below rely on.
    if (!f) break;
    FPITOList.push_back(std::move(f));
  }

  // Single boxes go to the first form only. The list cannot be empty here, since the first form
  // was put in above.
  WriteNumberedBoxes(FPITOList.front().get());
  const int forms = static_cast<int>(FPITOList.size());
  // Five donations fill a form. The entry with index 6 goes to form 6 / 5 = 1, block 6 % 5 + 1 =
  // 2. Entries beyond the forms actually obtained are left out, so the index stays within the
  // list.
  for (int k = 0; k < static_cast<int>(donations.size()) && k / 5 < forms; ++k)
    WriteDonationBlock(FDataTransferSet, FPITOList[static_cast<size_t>(k / 5)].get(), *donations[size_t(k)], k % 5 + 1,
                       FContext);
  // Six children fill a form: index 12 goes to form 12 / 6 = 2, block 12 % 6 + 1 = 1.
  for (int k = 0; k < static_cast<int>(children.size()) && k / 6 < forms; ++k)
    WriteChildBlock(FDataTransferSet, FPITOList[static_cast<size_t>(k / 6)].get(), *children[size_t(k)], k % 6 + 1,
                    FContext);
}

// --- the whole return ------------------------------------------------------------------------------------

TXMLRozliczenie::TXMLRozliczenie(const QString& XML, TServices Services) : FXML(XML), FServices(std::move(Services)) {
  // A caller may supply its own factory, for example to keep a reference to the set. Without one
  // the program's standard factory is used.
  if (!FServices.CreateDataTransferSet) {
    FServices.CreateDataTransferSet = [](TDataTransfer_RodzajRozliczenia k) { return CreateDataTransferSet(k); };
  }
  // A refused text throws here, before a set is created. FRoot has to live as long as the
  // importers, which keep plain pointers into the tree.
  FRoot = ParsePfrXml(FXML);
  const std::unique_ptr<TXMLNaglowek> naglowek = TXMLNaglowek::LoadData(FRoot.get());
  // A missing header is not an error: the object is complete, but its set stays null and callers
  // have to check for that.
  if (!naglowek) return;
  FDataTransferSet = FServices.CreateDataTransferSet(ReadSettlementKind(FRoot.get()));
  if (!FDataTransferSet) return;
  // Marks the set as being filled for the whole import. From here on, each way out has to pass
  // through finish.
  FDataTransferSet->SetinitializingValues(true);
  // The mark is taken off before the last calculation, so that the set is calculated in its normal
  // state.
  const auto finish = [this] {
    FDataTransferSet->SetinitializingValues(false);
    FDataTransferSet->Calculate();
  };
  try {
    // The comparison is exact, including case and blanks. With another code no importer runs, and
    // the set stays without forms but keeps its kind.
    if (naglowek->KodFormularza == QLatin1String("PIT-37")) {
      FPIT37 = std::make_unique<TXMLPIT37>(FDataTransferSet, FRoot.get(), FServices.Context);
      FPIT37->Import();
    } else if (naglowek->KodFormularza == QLatin1String("PIT-38")) {
      FPIT38 = std::make_unique<TXMLPIT38>(FDataTransferSet, FRoot.get(), FServices.Context);
      FPIT38->Import();
    }
  } catch (...) {
    // The factory's caller may hold its own reference to the set, so a failed import must also
    // leave it unmarked and calculated. The exception then goes on with its type unchanged.
    finish();
    throw;
  }
  finish();
}

// The order is spelled out here so that it does not depend on the order in which the members are
// declared.
TXMLRozliczenie::~TXMLRozliczenie() {
  // The importers' holds go before the set's reference.
  FPIT37.reset();
  FPIT38.reset();
  FDataTransferSet.reset();
}

// Runs the whole import in one call. The returned reference keeps the set alive after the local
// object is gone. The result is null when the text has no header, and a refused text leaves as
// EPfrXmlError.
TIntf<IDataTransferSet> GenerateSetFromXML(const QString& XML, TXMLRozliczenie::TServices Services) {
  TXMLRozliczenie r(XML, std::move(Services));
  return r.DataTramsferSet();
}
