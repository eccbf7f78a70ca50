/*
 * Builds a tree of folders and topics from XML, searches it by phrase and wraps topic markup in an
 * HTML page. TTematyModule hands its bytes to TTematy::Open, which parses them and lets
 * AddChildren and TNode::Create call each other down the levels. Nodes copy their texts, so the
 * XML document is freed once Open ends. Find walks the finished tree and returns plain pointers
 * into it, so a result must not be used after the tree is reopened or destroyed.
 */
#include "help/uTematy.h"

#include "platform/ProgramResources.h"
#include "platform/SafeXml.h"

#include <libxml/tree.h>

#include <QBuffer>

ETematyError::ETematyError(const QString& message)
    : std::runtime_error(message.toStdString()), FMessage(message) {}

namespace {

bool IsElement(xmlNode* node, const char* name) {
  return node && node->type == XML_ELEMENT_NODE && xmlStrEqual(node->name, BAD_CAST name);
}

// Looks at direct children only, not deeper descendants. A null parent gives null, so the result
// of one call can go straight into another helper.
xmlNode* FirstChild(xmlNode* parent, const char* name) {
  if (!parent) return nullptr;
  for (xmlNode* c = parent->children; c; c = c->next)
    if (IsElement(c, name)) return c;
  return nullptr;
}

// The text of the first child element of that name (its CDATA sections and
// text), "" when there is none.
QString ChildText(xmlNode* parent, const char* name) {
  xmlNode* child = FirstChild(parent, name);
  if (!child) return {};
  // libxml2 returns an allocated copy here, which must go back through xmlFree; fromUtf8 has made
  // its own copy by then.
  xmlChar* content = xmlNodeGetContent(child);
  if (!content) return {};
  QString text = QString::fromUtf8(reinterpret_cast<const char*>(content));
  xmlFree(content);
  return text;
}

// The parent is null for a topic, which has no "childs" element; its list then stays empty. For a
// folder, Create constructs the child, whose constructor comes back here for the next level down.
void AddChildren(TNodes& nodes, xmlNode* parent) {
  if (!parent) return;
  for (xmlNode* c = parent->children; c; c = c->next)
    if (IsElement(c, "node")) nodes.Add(TNode::Create(c));
}

bool Blank(const QString& text) { return text.trimmed().isEmpty(); }

}  // namespace

TNode* TNodes::GetNode(int pIndex) const {
  // The negative check must precede the cast to size_t, which would turn -1 into a huge index.
  if (pIndex < 0 || pIndex >= Count()) return nullptr;
  return FNodes[static_cast<size_t>(pIndex)].get();
}

// Also runs as the base part of a TTemat, so both kinds of entry get their titles here.
TNode::TNode(_xmlNode* pXmlNode) {
  FIsDirectory = true;
  FTytul = ChildText(pXmlNode, "Tytul");
  FTytulHtml = ChildText(pXmlNode, "TytulHtml");
  AddChildren(FNodes, FirstChild(pXmlNode, "childs"));
}

std::unique_ptr<TNode> TNode::Create(_xmlNode* pXmlNode) {
  // The presence of "childs" decides, not its content: an empty "childs" element still makes a
  // folder.
  if (FirstChild(pXmlNode, "childs")) return std::make_unique<TNode>(pXmlNode);
  return std::make_unique<TTemat>(pXmlNode);
}

QString TNode::Html(bool, const QString&, std::uint8_t) const { return {}; }

TTemat::TTemat(_xmlNode* pXmlNode) : TNode(pXmlNode) {
  // The base constructor has just set this to true. The flag must agree with the real type,
  // because Search casts to TTemat on its word alone.
  FIsDirectory = false;
  FPytanie = ChildText(pXmlNode, "Pytanie");
  FPytanieHtml = ChildText(pXmlNode, "PytanieHtml");
  FOdpowiedz = ChildText(pXmlNode, "Odpowiedz");
  FOdpowiedzHtml = ChildText(pXmlNode, "OdpowiedzHtml");
  FRokPodatkowy = ChildText(pXmlNode, "RokPodatkowy");
  FPodstawaPrawna = ChildText(pXmlNode, "PodstawaPrawna");
  FPodstawaPrawnaHtml = ChildText(pXmlNode, "PodstawaPrawnaHtml");
  FWatekForum = ChildText(pXmlNode, "WatekForum");
  FWatekForumHtml = ChildText(pXmlNode, "WatekForumHtml");
  FSymbolPrzycisku = ChildText(pXmlNode, "SymbolPrzycisku");
  FHtmlContent = ChildText(pXmlNode, "HtmlContent");
  FSlowaKluczowe1 = ChildText(pXmlNode, "Keywords1");
  FSlowaKluczowe2 = ChildText(pXmlNode, "Keywords2");
}

QString TTemat::Html(bool pShowPrzycisk, const QString& pFontName, std::uint8_t pFontSize) const {
  // The page body is the stored HtmlContent alone; the separate question and answer fields are not
  // assembled here.
  return THtmlBuilder::HtmlDocument(FHtmlContent, pFontName, pFontSize, pShowPrzycisk);
}

// --- search -----------------------------------------------------------------------------------------
TFindResult::TFindResult(const QString& pFraza, const TTematy* pTematy) : FFraza(pFraza), FTematy(pTematy) {
  // An empty phrase has to stop here, since contains() is true for an empty text and every topic
  // would be listed.
  if (FFraza.isEmpty() || !FTematy) return;
  // Three full walks of the tree, one per level, put all primary keyword hits ahead of the
  // secondary ones. Matches reads the level from FSearchLocation, so it must be set before each
  // walk.
  for (TLocationType level :
       {TLocationType::ltPrimaryKeywords, TLocationType::ltSecondaryKeywords, TLocationType::ltOther}) {
    FSearchLocation = level;
    Search(FTematy->Nodes());
  }
}

const TFindItem* TFindResult::Item(int pIndex) const {
  if (pIndex < 0 || pIndex >= Count()) return nullptr;
  return &FResult[static_cast<size_t>(pIndex)];
}

bool TFindResult::Matches(const TTemat& t) const {
  // A substring test, so "pit" finds "PIT-37".
  auto has = [this](const QString& text) { return text.contains(FFraza, Qt::CaseInsensitive); };
  switch (FSearchLocation) {
    case TLocationType::ltPrimaryKeywords: return has(t.SlowaKluczowe1());
    case TLocationType::ltSecondaryKeywords: return has(t.SlowaKluczowe2());
    case TLocationType::ltOther:
      return has(t.SlowaKluczowe1()) || has(t.Tytul()) || has(t.Pytanie()) || has(t.Odpowiedz()) ||
             has(t.PodstawaPrawna()) || has(t.WatekForum()) || has(t.SymbolPrzycisku());
  }
  return false;
}

void TFindResult::Search(const TNodes& nodes) {
  for (int i = 0; i < nodes.Count(); ++i) {
    const TNode* node = nodes.GetNode(i);
    // A folder's own title is not compared; only the topics below it can become hits.
    if (node->IsDirectory()) {
      Search(node->Nodes());
      continue;
    }
    // The insert below runs only after a match, so a topic that misses at one level can still be
    // listed at a later one.
    const auto* temat = static_cast<const TTemat*>(node);
    // A topic found at an earlier level keeps its first place.
    if (!Matches(*temat) || !FListed.insert(temat).second) continue;
    FResult.emplace_back(temat, FSearchLocation);
  }
}

// --- the root -------------------------------------------------------------------------------------
TTematy::TTematy() { FTytul = QStringLiteral("Tematy"); }

bool TTematy::Open(QIODevice* pXml) {
  FNodes.Clear();
  if (!pXml) return false;
  // Reading starts at the beginning even if the caller has already moved the stream's position.
  pXml->seek(0);
  return Open(pXml->readAll());
}

bool TTematy::Open(const QByteArray& bytes) {
  // The old entries go before parsing, so a failed load leaves an empty tree rather than the
  // previous one.
  FNodes.Clear();
  QString error;
  xmlDoc* doc = ParseXmlSafely(bytes, &error);
  if (!doc) {
    // An empty text has no root either.
    if (bytes.trimmed().isEmpty()) throw ETematyError(QStringLiteral("Niepoprawne dane."));
    throw ETematyError(error);
  }
  // From here the document is freed on every way out, including the throw below and an exception
  // while the nodes are built.
  std::unique_ptr<xmlDoc, void (*)(xmlDoc*)> hold(doc, xmlFreeDoc);
  xmlNode* root = xmlDocGetRootElement(doc);
  if (!root) throw ETematyError(QStringLiteral("Niepoprawne dane."));
  FRokPodatkowy = 0;
  if (xmlChar* year = xmlGetProp(root, BAD_CAST "RokPodatkowy")) {
    // toUInt gives 0 for text that is not a number, and the cast keeps the low 16 bits: "2017"
    // stays 2017, but "70000" would become 4464.
    FRokPodatkowy = static_cast<std::uint16_t>(QString::fromUtf8(reinterpret_cast<char*>(year)).toUInt());
    xmlFree(year);
  }
  // Top-level entries are "node" elements directly under the root, without the "childs" wrapper
  // that folders use.
  AddChildren(FNodes, root);
  return true;
}

std::unique_ptr<TFindResult> TTematy::Find(const QString& pValue) const {
  return std::make_unique<TFindResult>(pValue, this);
}

// --- markup ---------------------------------------------------------------------------------------
QString THtmlBuilder::BodyPart(const TTematRec& t) {
  QStringList lines;
  lines << QStringLiteral("<div id=\"content\">")
        << QStringLiteral("<div class=\"tytul\">") + t.TytulRtf + QStringLiteral("</div>");
  lines << QStringLiteral("<div>") << QStringLiteral("<div class=\"naglowek\">Pytanie</div>")
        << QStringLiteral("<div>") + t.PytanieRtf + QStringLiteral("</div>") << QStringLiteral("</div>");
  lines << QStringLiteral("<div>") << QStringLiteral("<div class=\"naglowek\">Odpowiedź</div>")
        << QStringLiteral("<div>") + t.OdpowiedzRtf + QStringLiteral("</div>") << QStringLiteral("</div>");
  if (!Blank(t.RokPodatkowy))
    lines << QStringLiteral("<div id=\"rok\">")
          << QStringLiteral("<div class=\"naglowek inline\">Stan prawny obowiązujący za rok podatkowy:</div>")
          << QStringLiteral("<div class=\"inline\">") + t.RokPodatkowy + QStringLiteral(".</div>")
          << QStringLiteral("</div>");
  // The plain field decides whether the block appears, while the Rtf field supplies its markup. A
  // PodstawaPrawna of spaces drops the block even if PodstawaPrawnaRtf is filled; the forum block
  // works the same way.
  if (!Blank(t.PodstawaPrawna))
    lines << QStringLiteral("<div id=\"podstawa\">")
          << QStringLiteral("<div class=\"naglowek inline\">Podstawa prawna:</div>")
          << QStringLiteral("<div class=\"inline\">") + t.PodstawaPrawnaRtf + QStringLiteral("</div>")
          << QStringLiteral("</div>");
  if (!Blank(t.WatekForum))
    lines << QStringLiteral("<div id=\"forum\">")
          << QStringLiteral("<div class=\"naglowek\">Wątek z forum (także z poprzednich lat):</div>")
          << QStringLiteral("<div>") + t.WatekForumRtf + QStringLiteral("</div>") << QStringLiteral("</div>");
  // The id "przycisk" must match the style rule in HtmlDocument that hides this block.
  if (!Blank(t.SymbolPrzycisku))
    lines << QStringLiteral("<div id=\"przycisk\">") << QStringLiteral("<div class=\"naglowek inline\">Otwórz:</div>")
          << QStringLiteral("<div class=\"inline\">") + t.SymbolPrzycisku + QStringLiteral("</div>")
          << QStringLiteral("</div>");
  lines << QStringLiteral("</div>");
  return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

QString THtmlBuilder::HtmlDocument(const QString& pBodyPart, const QString& pFontName, std::uint8_t pFontSize,
                                   bool pShowPrzycisk) {
  // The size is a percentage of the surrounding font, so 100 gives "font-size: 100%".
  QString page = QStringLiteral("<!DOCTYPE html><html><head><style>#content { margin: 1em 1em; font-size: ") +
                 QString::number(pFontSize) + QStringLiteral("%; font-family: ") + pFontName +
                 QStringLiteral("; line-height: 140% }") +
                 QStringLiteral("div, p { margin: 15px 6px 15px 0px; }") +
                 QStringLiteral("div.tytul { font-size: 140%; margin-bottom: 30px; font-weight: bold; color: Navy; }") +
                 QStringLiteral("div.naglowek { font-weight: bold; color: Brown; }") +
                 QStringLiteral("div.inline, p { display: inline; }");
  // The block is hidden by style, not removed: its text remains in the page source.
  if (!pShowPrzycisk) page += QStringLiteral("#przycisk { display: none }");
  page += QStringLiteral("</style></head><body>") + pBodyPart + QStringLiteral("</body></html>");
  return page;
}

// --- the module -----------------------------------------------------------------------------------
namespace {
QByteArray ResourceBytes() {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  LoadResourceToStream(QStringLiteral("OpracPytanUzytkownik2017_XML"), buffer);
  return buffer.data();
}
}  // namespace

TTematyModule::TTematyModule() : TTematyModule(ResourceBytes()) {}

// If Open throws, the exception leaves the constructor and no module exists, so a constructed
// module has a parsed base.
TTematyModule::TTematyModule(const QByteArray& bytes) : FMemoryStream(bytes) { FTematy.Open(FMemoryStream); }

bool TTematyModule::GetIsGUIDExists(const QString& guid) const {
  if (guid.isEmpty()) return false;
  // This is the ordinary phrase search, so the id may stand anywhere within a searched text and
  // letter case is ignored.
  return FTematy.Find(guid)->Count() > 0;
}
