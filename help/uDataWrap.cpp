#include "help/uDataWrap.h"

#include "platform/ProgramResources.h"
#include "platform/SafeXml.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstring>

ELegalTextStoreError::ELegalTextStoreError(const QString& message)
    : std::runtime_error(message.toStdString()), FMessage(message) {}

// --- index ---------------------------------------------------------------------------------------

void TLegalTextIndex::Append(TMyData record) {
  const QString key = record.FGuid.toUpper();
  if (!FPositions.contains(key)) FPositions.insert(key, Count());
  FRecords.push_back(std::move(record));
}

int TLegalTextIndex::IndexOf(const QString& guid) const { return FPositions.value(guid.toUpper(), -1); }

// --- walking the document --------------------------------------------------------------------------

namespace {

bool NameStartsWith(const xmlNode* node, const char* prefix) {
  return node->type == XML_ELEMENT_NODE && node->name &&
         std::strncmp(reinterpret_cast<const char*>(node->name), prefix, std::strlen(prefix)) == 0;
}

bool NameIs(const xmlNode* node, const char* name) {
  return node->type == XML_ELEMENT_NODE && node->name && std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0;
}

QString Utf8(const xmlChar* text) { return text ? QString::fromUtf8(reinterpret_cast<const char*>(text)) : QString(); }

QString Attribute(xmlNode* node, const char* name) {
  xmlChar* value = xmlGetNoNsProp(node, reinterpret_cast<const xmlChar*>(name));
  QString text = Utf8(value);
  xmlFree(value);
  return text;
}

// Blank text between elements (the document's indentation) is kept by the
// parser, since dropping it would join the text block and the footnote list
// into one CDATA node; these skip it.
bool IsBlank(const xmlNode* node) { return node->type == XML_TEXT_NODE && xmlIsBlankNode(const_cast<xmlNode*>(node)); }

xmlNode* FirstNode(xmlNode* node) {
  xmlNode* child = node->children;
  while (child && IsBlank(child)) child = child->next;
  return child;
}

xmlNode* NextNode(xmlNode* node) {
  xmlNode* next = node->next;
  while (next && IsBlank(next)) next = next->next;
  return next;
}

// The caption of a passage: the text of its first child (the Title),
// upper-cased.
QString UpperCaption(xmlNode* node) {
  xmlNode* first = FirstNode(node);
  if (!first) return {};
  xmlChar* text = xmlNodeGetContent(first);
  QString caption = Utf8(text).toUpper();
  xmlFree(text);
  return caption;
}

// The record of a passage whose text block is `text`.
TMyData Record(xmlNode* node, xmlNode* text) {
  TMyData data;
  data.FGuid = Attribute(node, "EaGuid");
  if (text->content) data.FData = QByteArrayView(reinterpret_cast<const char*>(text->content));
  xmlNode* notes = NextNode(text);
  if (notes && notes->type == XML_CDATA_SECTION_NODE) data.FPrzypisyGuids = Utf8(notes->content);
  data.FIdUstawy = Attribute(node, "IdUstawy");
  return data;
}

const QString kPrzypis = QStringLiteral("PRZYPIS");
const QString kTabela = QStringLiteral("TABELA");

void IndexElements(xmlNode* node, TLegalTextIndex& index) {
  if (NameStartsWith(node, "Elem")) {
    const QString caption = UpperCaption(node);
    if (caption == kPrzypis) return;
    if (caption != kTabela)
      if (xmlNode* text = FirstCDataChild(node)) index.Append(Record(node, text));
  }
  for (xmlNode* child = node->children; child; child = child->next) IndexElements(child, index);
}

void IndexFootnotes(xmlNode* node, TLegalTextIndex& index) {
  if (NameStartsWith(node, "Elem") && UpperCaption(node) == kPrzypis) {
    for (xmlNode* childs = node->children; childs; childs = childs->next) {
      if (!NameIs(childs, "Childs")) continue;
      for (xmlNode* note = childs->children; note; note = note->next)
        if (xmlNode* text = FirstCDataChild(note)) index.Append(Record(note, text));
      break;
    }
    return;
  }
  for (xmlNode* child = node->children; child; child = child->next) IndexFootnotes(child, index);
}

xmlNode* Child(xmlNode* node, const char* name) {
  for (xmlNode* child = node ? node->children : nullptr; child; child = child->next)
    if (NameIs(child, name)) return child;
  return nullptr;
}

std::unique_ptr<TLegalTextStore>& Loaded() {
  static std::unique_ptr<TLegalTextStore> store;
  return store;
}

}  // namespace

xmlNode* FirstCDataChild(xmlNode* node) {
  for (xmlNode* child = node ? node->children : nullptr; child; child = child->next)
    if (child->type == XML_CDATA_SECTION_NODE) return child;
  return nullptr;
}

// --- the store -------------------------------------------------------------------------------------

TLegalTextStore::TLegalTextStore(const QByteArray& document) {
  QString error;
  // CDATA stays CDATA; blank text stays too (see IsBlank).
  FDocument = ParseXmlSafely(document, &error);
  if (!FDocument)
    throw ELegalTextStoreError(QStringLiteral("Błąd w dokumencie tekstów prawnych: ") + error);
  xmlNode* root = xmlDocGetRootElement(FDocument);
  xmlNode* podstawa = Child(root, "PodstawaPrawna");
  xmlNode* pliki = Child(root, "PlikiPomocy");
  if (!podstawa || !pliki) {
    xmlFreeDoc(FDocument);
    FDocument = nullptr;
    throw ELegalTextStoreError(QStringLiteral("Dokument tekstów prawnych nie zawiera sekcji %1.")
                                   .arg(podstawa ? QStringLiteral("PlikiPomocy") : QStringLiteral("PodstawaPrawna")));
  }
  IndexElements(podstawa, FLegalBasisIndex);
  IndexElements(pliki, FHelpIndex);
  IndexFootnotes(podstawa, FFootnoteIndex);
}

TLegalTextStore::~TLegalTextStore() {
  if (FDocument) xmlFreeDoc(FDocument);
}

xmlNode* TLegalTextStore::Root() const { return xmlDocGetRootElement(FDocument); }

void LoadLegalTextStore() {
  QByteArray bytes;
  if (!FindProgramResource(QLatin1String(kLegalTextResourceName), bytes))
    throw ELegalTextStoreError(QStringLiteral("Nie odnaleziono zasobów: ") + QLatin1String(kLegalTextResourceName));
  LoadLegalTextStoreFrom(bytes);
}

void LoadLegalTextStoreFrom(const QByteArray& document) {
  auto store = std::make_unique<TLegalTextStore>(document);
  Loaded() = std::move(store);
}

void FreeLegalTextStore() { Loaded().reset(); }

const TLegalTextStore* LegalTextStore() { return Loaded().get(); }
