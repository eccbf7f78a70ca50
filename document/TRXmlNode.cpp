#include "document/TRXmlNode.h"

#include "platform/SafeXml.h"

#include <cstring>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

TRXmlNode* TRXmlNode::AddChild(const QString& name) { return AddChild(std::make_unique<TRXmlNode>(name)); }

TRXmlNode* TRXmlNode::AddChild(std::unique_ptr<TRXmlNode> child) {
  FChildren.push_back(std::move(child));
  return FChildren.back().get();
}

TRXmlNode* TRXmlNode::Child(const QString& name) const {
  for (const auto& c : FChildren) {
    if (c->FName == name) return c.get();
  }
  return nullptr;
}

void TRXmlNode::SetAttribute(const QString& name, const QString& value) {
  for (auto& a : FAttributes) {
    if (a.first == name) {
      a.second = value;
      return;
    }
  }
  AppendAttribute(name, value);
}

const QString* TRXmlNode::FindAttribute(const QString& name) const {
  for (const auto& a : FAttributes) {
    if (a.first == name) return &a.second;
  }
  return nullptr;
}

QString TRXmlNode::Attribute(const QString& name) const {
  const QString* v = FindAttribute(name);
  return v ? *v : QString();
}

void TRXmlNode::RemoveAttribute(const QString& name) {
  for (auto it = FAttributes.begin(); it != FAttributes.end(); ++it) {
    if (it->first == name) {
      FAttributes.erase(it);
      return;
    }
  }
}

namespace {

bool Forbidden(char16_t c) {
  return (c < 0x20 && c != 0x9 && c != 0xA && c != 0xD) || c == 0xFFFE || c == 0xFFFF;
}

// Whether the character is written as it is (no reference, not left out,
// not a surrogate that needs its pair checked).
inline bool Plain(char16_t c) {
  if (c >= 0x20 && c < 0xD800) return c != u'&' && c != u'<' && c != u'>' && c != u'"';
  return c > 0xDFFF && c < 0xFFFE;
}

void AppendEscaped(QString& out, const QString& value) {
  const qsizetype n = value.size();
  const QChar* d = value.constData();
  qsizetype i = 0;
  while (i < n) {
    // The run of characters written as they are goes in at once.
    qsizetype run = i;
    while (run < n && Plain(d[run].unicode())) ++run;
    if (run > i) out.append(d + i, run - i);
    i = run;
    if (i >= n) break;
    const char16_t c = d[i].unicode();
    switch (c) {
      case u'&': out.append(u"&amp;"); break;
      case u'<': out.append(u"&lt;"); break;
      case u'>': out.append(u"&gt;"); break;
      case u'"': out.append(u"&quot;"); break;
      case u'\r': out.append(u"&#13;"); break;
      case u'\n': out.append(u"&#10;"); break;
      case u'\t': out.append(u"&#9;"); break;
      default:
        if (Forbidden(c)) break;
        if (QChar::isHighSurrogate(c)) {
          if (i + 1 < n && QChar::isLowSurrogate(d[i + 1].unicode())) {
            out.append(d[i]);
            out.append(d[++i]);
          }
          break;
        }
        if (QChar::isLowSurrogate(c)) break;
        out.append(d[i]);
    }
    ++i;
  }
}

}  // namespace

void TRXmlNode::AppendXml(QString& out) const { AppendXml(out, nullptr); }

void TRXmlNode::AppendXml(QString& out, const QString* pSkipAttribute) const {
  out.append(QLatin1Char('<'));
  out.append(FName);
  for (const auto& a : FAttributes) {
    if (pSkipAttribute && a.first == *pSkipAttribute) {
      pSkipAttribute = nullptr;  // only the first of that name
      continue;
    }
    out.append(QLatin1Char(' '));
    out.append(a.first);
    out.append(u"=\"");
    AppendEscaped(out, a.second);
    out.append(QLatin1Char('"'));
  }
  if (FChildren.empty()) {
    out.append(u"/>");
    return;
  }
  out.append(QLatin1Char('>'));
  for (const auto& c : FChildren) c->AppendXml(out, nullptr);
  out.append(u"</");
  out.append(FName);
  out.append(QLatin1Char('>'));
}

QString TRXmlNode::XmlWithout(const QString& pAttribute) const {
  QString out;
  AppendXml(out, &pAttribute);
  return out;
}

QString TRXmlNode::Xml() const {
  QString out;
  AppendXml(out);
  return out;
}

namespace {

class TTreeSink final : public TSafeXmlElementSink {
 public:
  void StartElement(const char* pName, const Attribute* pAttributes, int pCount) override {
    auto node = std::make_unique<TRXmlNode>(Shared(pName, qsizetype(std::strlen(pName))));
    node->ReserveAttributes(pCount);
    for (int i = 0; i < pCount; ++i) {
      const Attribute& a = pAttributes[i];
      node->AppendAttribute(Shared(a.Name, qsizetype(std::strlen(a.Name))),
                            a.Length <= kSharedValue ? Shared(a.Value, a.Length)
                                                     : QString::fromUtf8(a.Value, a.Length));
    }
    TRXmlNode* raw = node.get();
    if (FStack.empty()) {
      if (!FRoot) FRoot = std::move(node);
      else return;  // a second root cannot parse anyway
    } else {
      FStack.back()->AddChild(std::move(node));
    }
    FStack.push_back(raw);
  }
  void EndElement() override {
    if (!FStack.empty()) FStack.pop_back();
  }
  std::unique_ptr<TRXmlNode> FRoot;
  std::vector<TRXmlNode*> FStack;

 private:
  // Values up to this many bytes (flags, states, small numbers) are made
  // once per parse and shared like the names.
  static constexpr qsizetype kSharedValue = 8;
  // One text per distinct name or short value of the parse: the thousands
  // of elements and attributes share them instead of each decoding and
  // holding its own copy.
  const QString& Shared(const char* p, qsizetype n) {
    const std::string_view key(p, size_t(n));
    auto it = FShared.find(key);
    if (it != FShared.end()) return it->second;
    FKeys.emplace_back(key);
    return FShared.emplace(std::string_view(FKeys.back()), QString::fromUtf8(p, n)).first->second;
  }
  std::deque<std::string> FKeys;
  std::unordered_map<std::string_view, QString> FShared;
};

class TNullSink final : public TSafeXmlElementSink {
 public:
  void StartElement(const char*, const Attribute*, int) override {}
  void EndElement() override {}
};

// The UTF-8 bytes of the text without a leading XML declaration (the text is
// decoded already, so an encoding named there no longer applies).
QByteArray ParserBytes(const QString& text) {
  QStringView v(text);
  qsizetype start = 0;
  while (start < v.size() && v[start].isSpace()) ++start;
  if (v.mid(start).startsWith(u"<?xml", Qt::CaseInsensitive)) {
    const qsizetype end = v.indexOf(u"?>", start);
    if (end >= 0) return v.mid(end + 2).toUtf8();
  }
  return text.toUtf8();
}

}  // namespace

std::unique_ptr<TRXmlNode> ParseRXml(const QString& text, QString* error) {
  TTreeSink sink;
  if (!ParseXmlSafelyStreaming(ParserBytes(text), sink, error)) return nullptr;
  if (!sink.FRoot && error) *error = QStringLiteral("Brak elementu głównego.");
  return std::move(sink.FRoot);
}

bool IsWellFormedXml(const QString& text) {
  TNullSink sink;
  return ParseXmlSafelyStreaming(ParserBytes(text), sink, nullptr);
}
