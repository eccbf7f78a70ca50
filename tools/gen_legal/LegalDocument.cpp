#include "tools/gen_legal/LegalDocument.h"

#include "help/uDataWrap.h"
#include "platform/TextFormat.h"

#include <QSet>
#include <QUuid>
#include <QXmlStreamReader>

#include <cstring>
#include <map>
#include <random>

namespace legaldoc {

// --- the tree --------------------------------------------------------------------------------------

TNode* TNode::Add(std::unique_ptr<TNode> child) {
  Children.push_back(std::move(child));
  return Children.back().get();
}

TNode* TNode::AddElement(const QString& name) {
  auto node = std::make_unique<TNode>();
  node->Name = name;
  return Add(std::move(node));
}

void TNode::AddCData(const QString& text) {
  auto node = std::make_unique<TNode>();
  node->Kind = Kind::CData;
  node->Text = text;
  Add(std::move(node));
}

void TNode::AddText(const QString& text) {
  auto node = std::make_unique<TNode>();
  node->Kind = Kind::Text;
  node->Text = text;
  Add(std::move(node));
}

QString TNode::AttributeValue(const QString& name) const {
  for (const auto& [n, v] : Attributes)
    if (n == name) return v;
  return {};
}

void TNode::SetAttribute(const QString& name, const QString& value) {
  for (auto& [n, v] : Attributes)
    if (n == name) {
      v = value;
      return;
    }
  Attributes.emplace_back(name, value);
}

TNode* TNode::Child(const QString& name) const {
  for (const auto& c : Children)
    if (c->Kind == Kind::Element && c->Name == name) return c.get();
  return nullptr;
}

namespace {

const QString kEnding = QStringLiteral("(omówienie programu)");
const QStringList kSections = {QStringLiteral("PodstawaPrawna"), QStringLiteral("PlikiPomocy"),
                               QStringLiteral("ReferPodstawa"), QStringLiteral("ReferPliki")};

const char kHeaderComment[] =
    "<!--\r\n"
    "  Koltar2017: the program's own legal texts and help texts.\r\n"
    "  Every passage here is the program's own short explanation of a provision\r\n"
    "  or of a box, written for this program: never the wording of a statute, a\r\n"
    "  regulation or a treaty, nor any other program's text. Every passage ends\r\n"
    "  with \"(omówienie programu)\". Written by tools/gen_legal from\r\n"
    "  resources/src/legal; do not edit.\r\n"
    "-->\r\n";

bool IsBracedGuid(const QString& id) {
  return id.size() == 38 && id.startsWith(QLatin1Char('{')) && id.endsWith(QLatin1Char('}'));
}

QString WithoutBraces(QString id) { return id.remove(QLatin1Char('{')).remove(QLatin1Char('}')); }

bool IsPassage(const TNode& n) {
  return n.Kind == TNode::Kind::Element &&
         (n.Name.startsWith(QLatin1String("Pack")) || n.Name.startsWith(QLatin1String("Elem")) ||
          n.Name.startsWith(QLatin1String("Diag")));
}

// Every EaGuid of a section, upper-cased.
void CollectGuids(const TNode& node, QSet<QString>& guids) {
  if (IsPassage(node)) guids.insert(node.AttributeValue(QStringLiteral("EaGuid")).toUpper());
  for (const auto& c : node.Children) CollectGuids(*c, guids);
}

// Numbers the passages of a section in document order: Id and its digits in
// the name, the act (IdUstawy), the place among siblings (indeks), and an
// empty footnote list after a lone text block.
void Number(TNode& node, const QString& act, int place, int& next) {
  QString ownAct = act;
  if (IsPassage(node)) {
    const QString kind = node.Name.left(4);
    const int id = next++;
    const QString guid = node.AttributeValue(QStringLiteral("EaGuid"));
    if (guid.isEmpty()) throw EGenLegalError(QStringLiteral("%1 without EaGuid").arg(node.Name));
    if (ownAct.isEmpty()) ownAct = guid;
    node.Name = kind + QString::number(id);
    std::vector<std::pair<QString, QString>> attributes = {
        {QStringLiteral("Id"), QString::number(id)}, {QStringLiteral("EaGuid"), guid}, {QStringLiteral("IdUstawy"), ownAct}};
    if (kind == QLatin1String("Elem")) attributes.emplace_back(QStringLiteral("indeks"), QString::number(place));
    node.Attributes = attributes;
    if (kind != QLatin1String("Diag")) {
      int blocks = 0;
      std::size_t last = 0;
      for (std::size_t i = 0; i < node.Children.size(); ++i)
        if (node.Children[i]->Kind == TNode::Kind::CData) ++blocks, last = i;
      if (blocks == 1) {
        auto empty = std::make_unique<TNode>();
        empty->Kind = TNode::Kind::CData;
        node.Children.insert(node.Children.begin() + static_cast<std::ptrdiff_t>(last) + 1, std::move(empty));
      }
    }
  }
  int childPlace = 0;
  for (auto& c : node.Children)
    if (c->Kind == TNode::Kind::Element) Number(*c, ownAct, ++childPlace, next);
}

QString Escaped(const QString& text, bool attribute) {
  QString out;
  out.reserve(text.size());
  for (QChar c : text) {
    if (c == QLatin1Char('&')) out += QStringLiteral("&amp;");
    else if (c == QLatin1Char('<')) out += QStringLiteral("&lt;");
    else if (c == QLatin1Char('>')) out += QStringLiteral("&gt;");
    else if (attribute && c == QLatin1Char('"')) out += QStringLiteral("&quot;");
    else out += c;
  }
  return out;
}

void Write(const TNode& node, int depth, QString& out) {
  const QString indent(depth * 2, QLatin1Char(' '));
  switch (node.Kind) {
    case TNode::Kind::CData: {
      if (node.Text.contains(QLatin1String("]]>"))) throw EGenLegalError(QStringLiteral("\"]]>\" in a text block"));
      QString text = node.Text;
      text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
      out += indent + QStringLiteral("<![CDATA[") + text + QStringLiteral("]]>\r\n");
      return;
    }
    case TNode::Kind::Text:
      out += indent + Escaped(node.Text, false) + QStringLiteral("\r\n");
      return;
    case TNode::Kind::Element:
      break;
  }
  out += indent + QLatin1Char('<') + node.Name;
  for (const auto& [name, value] : node.Attributes) out += QLatin1Char(' ') + name + QStringLiteral("=\"") + Escaped(value, true) + QLatin1Char('"');
  if (node.Children.empty()) {
    out += QStringLiteral("/>\r\n");
  } else if (node.Children.size() == 1 && node.Children[0]->Kind == TNode::Kind::Text) {
    out += QLatin1Char('>') + Escaped(node.Children[0]->Text, false) + QStringLiteral("</") + node.Name + QStringLiteral(">\r\n");
  } else {
    out += QStringLiteral(">\r\n");
    for (const auto& c : node.Children) Write(*c, depth + 1, out);
    out += indent + QStringLiteral("</") + node.Name + QStringLiteral(">\r\n");
  }
}

// A GUID made from a name (the same name gives the same GUID), braced.
QString NamedGuid(const QString& name) {
  static const QUuid kNamespace(QStringLiteral("{5E7D1C2A-0F4B-4E3C-9A8D-6B1F2E3D4C5B}"));
  return QUuid::createUuidV5(kNamespace, name).toString(QUuid::WithBraces).toUpper();
}

QString GeneratedText(const TIdEntry& e) {
  if (e.Kind == QLatin1String("podstawa"))
    return QStringLiteral("<b>") + e.Caption.toHtmlEscaped() +
           QStringLiteral("</b><BR>Program stosuje tu przepis opisany w tytule: pole lub pytanie wypełnia się według "
                          "niego, a program przenosi kwoty do zeznania i pilnuje limitów roku "
                          "&lt;rok&gt;RokPodatkowyZaKtoryDokonywaneJestRozliczenie&lt;/rok&gt;. Pełne brzmienie "
                          "przepisu podaje ustawa. ") +
           kEnding;
  return QStringLiteral("<b>") + e.Caption.toHtmlEscaped() +
         QStringLiteral("</b><BR>Wpisz tu dane z dokumentów za rok "
                        "&lt;rok&gt;RokPodatkowyZaKtoryDokonywaneJestRozliczenie&lt;/rok&gt; (informacji od "
                        "płatników, dowodów wpłat). Program przeniesie je do właściwych pól zeznania i "
                        "załączników. ") +
         kEnding;
}

// The checks on a written document, through the store that reads it.
void Check(const QByteArray& bytes) {
  TLegalTextStore store(bytes);  // throws on bad XML and missing sections
  const auto endsWell = [](const TLegalTextIndex& index, const char* what) {
    for (int i = 0; i < index.Count(); ++i)
      if (!index.At(i).Data().trimmed().endsWith(kEnding))
        throw EGenLegalError(QStringLiteral("%1 %2 does not end with \"%3\"").arg(QLatin1String(what), index.At(i).FGuid, kEnding));
  };
  endsWell(store.LegalBasisIndex(), "passage");
  endsWell(store.HelpIndex(), "help passage");
  endsWell(store.FootnoteIndex(), "footnote");
  for (int i = 0; i < store.LegalBasisIndex().Count(); ++i)
    for (const QString& line : TextLines(store.LegalBasisIndex().At(i).FPrzypisyGuids))
      if (!line.trimmed().isEmpty() && store.FootnoteIndex().IndexOf(line.trimmed()) < 0)
        throw EGenLegalError(QStringLiteral("footnote %1 of %2 is not a footnote").arg(line, store.LegalBasisIndex().At(i).FGuid));
}

// Every reference of a section names a passage of its index.
void CheckReferences(const TNode& refer, const QSet<QString>& indexed, const QString& what) {
  for (const auto& key : refer.Children)
    for (const auto& offered : key->Children) {
      const auto check = [&](const TNode& n) {
        const QString guid = QLatin1Char('{') + n.Name.mid(1).toUpper() + QLatin1Char('}');
        if (!indexed.contains(guid))
          throw EGenLegalError(QStringLiteral("%1 %2 names no passage: %3").arg(what, key->Name, n.Name));
      };
      check(*offered);
      for (const auto& further : offered->Children) check(*further);
    }
}

QSet<QString> IndexedGuids(const TLegalTextIndex& index) {
  QSet<QString> guids;
  for (int i = 0; i < index.Count(); ++i) guids.insert(index.At(i).FGuid.toUpper());
  return guids;
}

}  // namespace

// --- reading ---------------------------------------------------------------------------------------

std::vector<TIdEntry> ReadIds(const QString& text) {
  std::vector<TIdEntry> ids;
  int number = 0;
  for (const QString& line : TextLines(text)) {
    ++number;
    if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
    const QStringList cells = line.split(QLatin1Char('\t'));
    if (cells.size() != 3 || cells[0].trimmed().isEmpty() || cells[2].trimmed().isEmpty() ||
        (cells[1] != QLatin1String("podstawa") && cells[1] != QLatin1String("pomoc")))
      throw EGenLegalError(QStringLiteral("ids.tsv line %1: id, podstawa or pomoc, caption expected").arg(number));
    ids.push_back({cells[0].trimmed(), cells[1], cells[2].trimmed()});
  }
  return ids;
}

std::unique_ptr<TNode> ReadPassages(const QByteArray& xml) {
  QXmlStreamReader reader(xml);
  auto root = std::make_unique<TNode>();
  std::vector<TNode*> open;
  while (!reader.atEnd()) {
    switch (reader.readNext()) {
      case QXmlStreamReader::StartElement: {
        TNode* node = open.empty() ? root.get() : open.back()->AddElement(QString());
        node->Name = reader.name().toString();
        for (const QXmlStreamAttribute& a : reader.attributes())
          node->Attributes.emplace_back(a.name().toString(), a.value().toString());
        open.push_back(node);
        break;
      }
      case QXmlStreamReader::EndElement:
        open.pop_back();
        break;
      case QXmlStreamReader::Characters:
        if (open.empty()) break;
        if (reader.isCDATA()) {
          open.back()->AddCData(reader.text().toString());
        } else if (!reader.isWhitespace()) {
          TNode* parent = open.back();
          if (!parent->Children.empty() && parent->Children.back()->Kind == TNode::Kind::Text)
            parent->Children.back()->Text += reader.text();
          else
            parent->AddText(reader.text().toString());
        }
        break;
      default:
        break;
    }
  }
  if (reader.hasError())
    throw EGenLegalError(QStringLiteral("passages.xml line %1: %2").arg(reader.lineNumber()).arg(reader.errorString()));
  for (const QString& s : kSections)
    if (!root->Child(s)) throw EGenLegalError(QStringLiteral("passages.xml has no %1").arg(s));
  return root;
}

QString ReferenceKey(const QString& id) {
  if (id.contains(QLatin1Char('.'))) {
    QStringList parts = id.split(QLatin1Char('.'));
    if (parts.size() > 1 && parts.last().isEmpty()) parts.removeLast();
    return QLatin1Char('N') + (parts.size() >= 2 ? parts[parts.size() - 2] : parts.first());
  }
  return QLatin1Char('N') + (IsBracedGuid(id) ? id.mid(1, 36) : id);
}

// --- building --------------------------------------------------------------------------------------

QByteArray BuildLegalDocument(std::unique_ptr<TNode> passages, const std::vector<TIdEntry>& ids) {
  TNode& doc = *passages;
  doc.Name = QStringLiteral("Root");
  // Keep exactly the four sections, in their order.
  std::vector<std::unique_ptr<TNode>> sections;
  for (const QString& s : kSections)
    for (auto& c : doc.Children)
      if (c && c->Kind == TNode::Kind::Element && c->Name == s) sections.push_back(std::move(c));
  doc.Children = std::move(sections);
  doc.Attributes.clear();

  struct TSide {
    TNode* Passages;
    TNode* Refer;
    QString PackGuid;
    QString PackTitle;
    TNode* Pack = nullptr;
    QSet<QString> Guids;
  };
  TSide sides[2] = {
      {doc.Child(QStringLiteral("PodstawaPrawna")), doc.Child(QStringLiteral("ReferPodstawa")),
       QStringLiteral("{0E6B2F1A-7C3D-4B5E-8F9A-1B2C3D4E5F60}"), QStringLiteral("Objaśnienia programu do pól i pytań"), nullptr, {}},
      {doc.Child(QStringLiteral("PlikiPomocy")), doc.Child(QStringLiteral("ReferPliki")),
       QStringLiteral("{0E6B2F1A-7C3D-4B5E-8F9A-1B2C3D4E5F61}"), QStringLiteral("Pomoc programu do pól i pytań"), nullptr, {}}};
  for (TSide& side : sides) CollectGuids(*side.Passages, side.Guids);

  for (const TIdEntry& e : ids) {
    TSide& side = sides[e.Kind == QLatin1String("podstawa") ? 0 : 1];
    const QString key = ReferenceKey(WithoutBraces(e.Id).contains(QLatin1Char('.')) ? e.Id : WithoutBraces(e.Id));
    if (side.Refer->Child(key)) continue;
    if (IsBracedGuid(e.Id) && side.Guids.contains(e.Id.toUpper())) continue;
    if (!side.Pack) {
      side.Pack = side.Passages->AddElement(QStringLiteral("Pack"));
      side.Pack->SetAttribute(QStringLiteral("EaGuid"), side.PackGuid);
      side.Pack->AddElement(QStringLiteral("Title"))->AddText(side.PackTitle);
      side.Pack->AddCData(QStringLiteral("<b>") + side.PackTitle + QStringLiteral("</b> ") + kEnding);
      side.Pack->AddElement(QStringLiteral("Childs"));
    }
    const QString guid = IsBracedGuid(e.Id) ? e.Id : NamedGuid(e.Kind + QLatin1Char(':') + e.Id);
    TNode* elem = side.Pack->Child(QStringLiteral("Childs"))->AddElement(QStringLiteral("Elem"));
    elem->SetAttribute(QStringLiteral("EaGuid"), guid);
    elem->AddElement(QStringLiteral("Title"))->AddText(e.Caption);
    elem->AddCData(GeneratedText(e));
    side.Guids.insert(guid.toUpper());
    side.Refer->AddElement(key)->AddElement(QLatin1Char('N') + WithoutBraces(guid));
  }

  int next = 1;
  for (TSide& side : sides) {
    int place = 0;
    for (auto& c : side.Passages->Children)
      if (c->Kind == TNode::Kind::Element) Number(*c, QString(), ++place, next);
  }
  const QByteArray bytes = WriteDocument(doc);
  Check(bytes);
  TLegalTextStore store(bytes);
  CheckReferences(*sides[0].Refer, IndexedGuids(store.LegalBasisIndex()), QStringLiteral("ReferPodstawa"));
  CheckReferences(*sides[1].Refer, IndexedGuids(store.HelpIndex()), QStringLiteral("ReferPliki"));
  return bytes;
}

QByteArray WriteDocument(const TNode& root) {
  QString out = QStringLiteral("<?xml version=\"1.0\"?>\r\n") + QString::fromUtf8(kHeaderComment);
  Write(root, 0, out);
  return out.toUtf8();
}

// --- the bulk document -----------------------------------------------------------------------------

namespace {

const char* const kWords[] = {"podatnik", "dochód", "przychód", "koszty", "ulga", "odliczenie", "zaliczka", "zeznanie",
                              "płatnik", "rok", "podatkowy", "kwota", "limit", "składka", "ustawa", "przepis", "termin",
                              "małżonek", "dziecko", "działalność", "ryczałt", "skala", "stawka", "zwolnienie"};

// About `bytes` bytes of UTF-8 text made of the words above.
QString Filler(std::mt19937& rng, qsizetype bytes) {
  QString text;
  std::uniform_int_distribution<int> word(0, int(std::size(kWords)) - 1);
  int count = 0;
  for (qsizetype made = 0; made < bytes;) {
    const char* w = kWords[word(rng)];
    const bool stop = ++count % 17 == 0;
    text += QString::fromUtf8(w) + (stop ? QStringLiteral(".<BR>") : QStringLiteral(" "));
    made += qsizetype(std::strlen(w)) + (stop ? 5 : 1);
  }
  return text;
}

QString GuidOf(int n) { return NamedGuid(QStringLiteral("bulk:%1").arg(n)); }

}  // namespace

QString BulkBoxPath() { return QStringLiteral("PIT37.PIT36PIT37.Box7.Kwota"); }

QByteArray BuildBulkLegalDocument(int passages, qsizetype bytes) {
  std::mt19937 rng(20170101u);
  constexpr int kActs = 40, kParts = 4, kChapters = 5;
  const int footnotes = passages / 10;
  const int perChapter = std::max(1, passages / (kActs * kParts * kChapters));
  const int notesPerChapter = std::max(1, footnotes / (kActs * kParts * kChapters));
  // What one passage takes besides its text: the element with its
  // attributes, the title and the two CDATA blocks, indented.
  const qsizetype textLength = std::max<qsizetype>(40, bytes / (passages + footnotes + 136) - 520);

  TNode root;
  root.Name = QStringLiteral("Root");
  TNode* podstawa = root.AddElement(QStringLiteral("PodstawaPrawna"));
  TNode* pliki = root.AddElement(QStringLiteral("PlikiPomocy"));
  TNode* referPodstawa = root.AddElement(QStringLiteral("ReferPodstawa"));
  TNode* referPliki = root.AddElement(QStringLiteral("ReferPliki"));

  int guid = 0, id = 1;
  std::vector<QString> basis;  // passage GUIDs in document order
  const auto passage = [&](TNode* childs, const QString& act, const QString& title, const QString& notes,
                           const QString& ownGuid = QString()) {
    TNode* e = childs->AddElement(QStringLiteral("Elem%1").arg(id));
    const QString g = ownGuid.isEmpty() ? GuidOf(guid++) : ownGuid;
    e->Attributes = {{QStringLiteral("Id"), QString::number(id)}, {QStringLiteral("EaGuid"), g},
                     {QStringLiteral("IdUstawy"), act}, {QStringLiteral("indeks"), QString::number(id)}};
    ++id;
    e->AddElement(QStringLiteral("Title"))->AddText(title);
    e->AddCData(QStringLiteral("<b>") + title + QStringLiteral("</b> ") + Filler(rng, textLength) + kEnding);
    e->AddCData(notes);
    return g;
  };
  // A part of an act (or the act itself when `act` is empty): its Childs and
  // the act's GUID.
  const auto pack = [&](TNode* childs, const QString& act, const QString& title) {
    TNode* p = childs->AddElement(QStringLiteral("Pack%1").arg(id));
    const QString g = GuidOf(guid++);
    const QString ownAct = act.isEmpty() ? g : act;
    p->Attributes = {{QStringLiteral("Id"), QString::number(id)}, {QStringLiteral("EaGuid"), g},
                     {QStringLiteral("IdUstawy"), ownAct}};
    ++id;
    p->AddElement(QStringLiteral("Title"))->AddText(title);
    p->AddCData(title + QLatin1Char(' ') + kEnding);
    p->AddCData(QString());
    return std::pair{p->AddElement(QStringLiteral("Childs")), ownAct};
  };

  int made = 0;
  for (int a = 0; a < kActs; ++a) {
    auto [actChilds, act] = pack(podstawa, QString(), QStringLiteral("Ustawa %1").arg(a + 1));
    for (int d = 0; d < kParts; ++d) {
      auto [partChilds, _1] = pack(actChilds, act, QStringLiteral("Dział %1").arg(d + 1));
      for (int r = 0; r < kChapters; ++r) {
        auto [chapterChilds, _2] = pack(partChilds, act, QStringLiteral("Rozdział %1").arg(r + 1));
        // The chapter's footnotes, named before the passages that cite them.
        std::vector<QString> notes;
        for (int n = 0; n < notesPerChapter; ++n)
          notes.push_back(NamedGuid(QStringLiteral("bulk-note:%1:%2:%3:%4").arg(a).arg(d).arg(r).arg(n)));
        const int count = (a == kActs - 1 && d == kParts - 1 && r == kChapters - 1) ? passages - made : perChapter;
        for (int k = 0; k < count; ++k, ++made) {
          const QString list = k % 3 == 0 ? notes[std::size_t(k / 3) % notes.size()] : QString();
          basis.push_back(passage(chapterChilds, act, QStringLiteral("Art. %1").arg(made + 1), list));
        }
        TNode* group = chapterChilds->AddElement(QStringLiteral("Elem%1").arg(id));
        group->Attributes = {{QStringLiteral("Id"), QString::number(id)}, {QStringLiteral("EaGuid"), GuidOf(guid++)},
                             {QStringLiteral("IdUstawy"), act}, {QStringLiteral("indeks"), QString::number(id)}};
        ++id;
        group->AddElement(QStringLiteral("Title"))->AddText(QStringLiteral("Przypis"));
        group->AddCData(QStringLiteral("Przypisy ") + kEnding);
        group->AddCData(QString());
        TNode* groupChilds = group->AddElement(QStringLiteral("Childs"));
        for (int n = 0; n < notesPerChapter; ++n)
          passage(groupChilds, act, QStringLiteral("%1)").arg(n + 1), QString(), notes[std::size_t(n)]);
      }
    }
  }
  // Help passages.
  auto [helpChilds, helpAct] = pack(pliki, QString(), QStringLiteral("Pomoc"));
  std::vector<QString> help;
  for (int h = 0; h < 136; ++h) help.push_back(passage(helpChilds, helpAct, QStringLiteral("Pomoc %1").arg(h + 1), QString()));

  // References: box keys first, then GUID keys; each offers passages from
  // several acts, a few of them with conditions.
  std::uniform_int_distribution<int> anyBasis(0, int(basis.size()) - 1);
  for (int k = 0; k < 1500; ++k) {
    TNode* key = referPodstawa->AddElement(k < 1000 ? QStringLiteral("NBox%1").arg(k) : QLatin1Char('N') + WithoutBraces(GuidOf(900000 + k)));
    for (int o = 0; o < 6; ++o) {
      TNode* offered = key->AddElement(QLatin1Char('N') + WithoutBraces(basis[std::size_t(anyBasis(rng))]));
      if (o == 4) offered->SetAttribute(QStringLiteral("Condition"), QStringLiteral("Dotyczy PIT37.PIT36PIT37.Box%1; Dotyczy PIT36.PIT36PIT37.Box%1").arg(k));
      if (o == 5) offered->SetAttribute(QStringLiteral("DynamicCondition"), QStringLiteral("Nie dotyczy PIT36PIT37.CzymJestem.PIT36."));
      if (o == 0) offered->AddElement(QLatin1Char('N') + WithoutBraces(basis[std::size_t(anyBasis(rng))]));
    }
  }
  std::uniform_int_distribution<int> anyHelp(0, int(help.size()) - 1);
  for (int k = 0; k < 1000; ++k) {
    TNode* key = referPliki->AddElement(QStringLiteral("NBox%1").arg(k));
    for (int o = 0; o < 2; ++o) key->AddElement(QLatin1Char('N') + WithoutBraces(help[std::size_t(anyHelp(rng))]));
  }
  return WriteDocument(root);
}

}  // namespace legaldoc
