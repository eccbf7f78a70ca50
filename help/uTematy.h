#pragma once

// The base of answers to users' questions: a tree of folders and topics read
// from the program's resource "OpracPytanUzytkownik2017_XML", the phrase
// search over it in three levels (primary keywords, secondary keywords, the
// other texts), the page markup of a topic, and the module that loads the
// base once and answers whether any topic names a link id.

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QString>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <unordered_set>
#include <vector>

struct _xmlNode;

// A base without a root element.
class ETematyError : public std::runtime_error {
 public:
  explicit ETematyError(const QString& message);
  const QString& Message() const { return FMessage; }

 private:
  QString FMessage;
};

class TNode;

class TNodes {
 public:
  int Count() const { return static_cast<int>(FNodes.size()); }
  // nullptr outside 0 .. Count()-1.
  TNode* GetNode(int pIndex) const;
  void Clear() { FNodes.clear(); }
  void Add(std::unique_ptr<TNode> node) { FNodes.push_back(std::move(node)); }

 private:
  std::vector<std::unique_ptr<TNode>> FNodes;
};

// A folder (or, through TTemat, a topic).
class TNode {
 public:
  TNode() = default;
  // A folder from its `node` element.
  explicit TNode(_xmlNode* pXmlNode);
  virtual ~TNode() = default;
  TNode(const TNode&) = delete;
  TNode& operator=(const TNode&) = delete;

  // The entry of a `node` element: a folder when it holds `childs`.
  static std::unique_ptr<TNode> Create(_xmlNode* pXmlNode);

  bool IsDirectory() const { return FIsDirectory; }
  virtual QString Tytul() const { return FTytul; }
  const QString& TytulHtml() const { return FTytulHtml; }
  TNodes& Nodes() { return FNodes; }
  const TNodes& Nodes() const { return FNodes; }
  // The whole page of a topic; "" for a folder.
  virtual QString Html(bool pShowPrzycisk, const QString& pFontName, std::uint8_t pFontSize) const;

 protected:
  bool FIsDirectory = true;
  QString FTytul, FTytulHtml;
  TNodes FNodes;
};

class TTemat : public TNode {
 public:
  explicit TTemat(_xmlNode* pXmlNode);
  QString Html(bool pShowPrzycisk, const QString& pFontName, std::uint8_t pFontSize) const override;

  const QString& Pytanie() const { return FPytanie; }
  const QString& PytanieHtml() const { return FPytanieHtml; }
  const QString& Odpowiedz() const { return FOdpowiedz; }
  const QString& OdpowiedzHtml() const { return FOdpowiedzHtml; }
  const QString& RokPodatkowy() const { return FRokPodatkowy; }
  const QString& PodstawaPrawna() const { return FPodstawaPrawna; }
  const QString& PodstawaPrawnaHtml() const { return FPodstawaPrawnaHtml; }
  const QString& WatekForum() const { return FWatekForum; }
  const QString& WatekForumHtml() const { return FWatekForumHtml; }
  const QString& SymbolPrzycisku() const { return FSymbolPrzycisku; }
  const QString& SlowaKluczowe1() const { return FSlowaKluczowe1; }
  const QString& SlowaKluczowe2() const { return FSlowaKluczowe2; }

 private:
  QString FPytanie, FPytanieHtml, FOdpowiedz, FOdpowiedzHtml, FRokPodatkowy, FPodstawaPrawna,
      FPodstawaPrawnaHtml, FWatekForum, FWatekForumHtml, FSymbolPrzycisku, FSlowaKluczowe1,
      FSlowaKluczowe2, FHtmlContent;
};

enum class TLocationType { ltPrimaryKeywords, ltSecondaryKeywords, ltOther };

class TFindItem {
 public:
  TFindItem(const TTemat* node, TLocationType type) : FNode(node), FLocationType(type) {}
  const TTemat* Node() const { return FNode; }
  TLocationType LocationType() const { return FLocationType; }

 private:
  const TTemat* FNode;
  TLocationType FLocationType;
};

class TTematy;

// The hits of one phrase: primary keywords, then secondary keywords, then
// the other texts, each level in tree order, each topic once.
class TFindResult {
 public:
  TFindResult(const QString& pFraza, const TTematy* pTematy);
  int Count() const { return static_cast<int>(FResult.size()); }
  // nullptr outside the range.
  const TFindItem* Item(int pIndex) const;

 private:
  void Search(const TNodes& nodes);
  bool Matches(const TTemat& temat) const;

  std::vector<TFindItem> FResult;
  std::unordered_set<const TTemat*> FListed;  // the topics in FResult
  QString FFraza;
  TLocationType FSearchLocation = TLocationType::ltPrimaryKeywords;
  const TTematy* FTematy;
};

// The root: the tax year and the top-level entries ("Tematy", a folder).
class TTematy : public TNode {
 public:
  TTematy();
  // Loads the base; false without a stream. A document without a root
  // raises ETematyError("Niepoprawne dane."); a malformed one the reader's
  // message as ETematyError.
  bool Open(QIODevice* pXml);
  bool Open(const QByteArray& bytes);
  std::unique_ptr<TFindResult> Find(const QString& pValue) const;
  std::uint16_t RokPodatkowy() const { return FRokPodatkowy; }

 private:
  std::uint16_t FRokPodatkowy = 0;
};

// One entry of the base in record form (the "Rtf" fields hold the markup).
struct TTematRec {
  int NodeId = 0;
  bool IsDirectory = false;
  int OwnerId = 0;
  int PosIdx = 0;
  QString RokPodatkowy, Tytul, TytulRtf, Pytanie, PytanieRtf, Odpowiedz, OdpowiedzRtf, PodstawaPrawna,
      PodstawaPrawnaRtf, WatekForum, WatekForumRtf, SymbolPrzycisku, HtmlContent;
};

namespace THtmlBuilder {
// The page body of an entry (the form of HtmlContent), CR LF lines.
QString BodyPart(const TTematRec& pTemat);
// The page around a body; without pShowPrzycisk the links block is hidden.
QString HtmlDocument(const QString& pBodyPart, const QString& pFontName, std::uint8_t pFontSize,
                     bool pShowPrzycisk);
}  // namespace THtmlBuilder

// The base loaded once from the program's resource.
class TTematyModule {
 public:
  // Loads "OpracPytanUzytkownik2017_XML"; a missing resource raises the
  // resource reader's EResourceNotFound.
  TTematyModule();
  // A module over given bytes (tests, benchmarks).
  explicit TTematyModule(const QByteArray& bytes);
  const TTematy& Tematy() const { return FTematy; }
  // False for an empty text; else whether any topic holds it.
  bool GetIsGUIDExists(const QString& guid) const;

 private:
  QByteArray FMemoryStream;
  TTematy FTematy;
};
