#include "help/uLegalTextPages.h"

#include "engine/uMRVarithmetic.h"
#include "platform/CodePage.h"
#include "platform/SafeXml.h"
#include "platform/TextFormat.h"
#include "taxyear/Tq2017_Limity.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

ELegalTextPageError::ELegalTextPageError(const QString& message)
    : std::runtime_error(message.toStdString()), FMessage(message) {}

const QString kShortPageHeader = QStringLiteral(
    "<!DOCTYPE html><html><head><META http-equiv=Content-Type content=\"text/html; charset=windows-1250\"></head>");

// --- services -------------------------------------------------------------------------------------

QString ILegalTextPageServices::TempDirectory() {
  // One private folder (0700) for the process, made on first need.
  static const QString folder = [] {
    QByteArray pattern = QFile::encodeName(QDir::tempPath() + QStringLiteral("/koltar2017-pages-XXXXXX"));
    const char* made = mkdtemp(pattern.data());
    return made ? QFile::decodeName(made) + QLatin1Char('/') : QString();
  }();
  return folder;
}

int ILegalTextPageServices::TaxYear() { return Tq2017::GetRokPodatkowy(); }

namespace {

std::shared_ptr<ILegalTextPageServices>& Installed() {
  static std::shared_ptr<ILegalTextPageServices> services;
  return services;
}

QStringList& Pages() {
  static QStringList pages;
  return pages;
}

bool gLinkTargetTop = false;

const QString kPageNamePrefix = QStringLiteral("ZeznawikHtmlFile");
const QString kCrLf = QStringLiteral("\r\n");

// Writes the lines (each ended by CR LF, Windows-1250) under a new page
// name, lists the path and answers it.
QString WriteNewPage(const QStringList& lines) {
  const QString folder = LegalTextPageServices().TempDirectory();
  if (folder.isEmpty()) throw ELegalTextPageError(QStringLiteral("Brak folderu tymczasowego dla stron pomocy."));
  const QString path = folder + kPageNamePrefix + QString::number(Pages().size()) + QStringLiteral(".html");
  QString text;
  for (const QString& line : lines) text += line + kCrLf;
  QFile file(path);
  const QByteArray bytes = UnicodeToCp1250(text);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush())
    throw ELegalTextPageError(QStringLiteral("Nie można zapisać strony pomocy %1: %2").arg(path, file.errorString()));
  file.close();
  Pages() << path;
  return path;
}

bool ContainsAny(const QString& text, std::initializer_list<const char*> words) {
  for (const char* w : words)
    if (text.contains(QLatin1String(w), Qt::CaseInsensitive)) return true;
  return false;
}

}  // namespace

ILegalTextPageServices& LegalTextPageServices() {
  static ILegalTextPageServices defaults;
  return Installed() ? *Installed() : defaults;
}

void SetLegalTextPageServices(std::shared_ptr<ILegalTextPageServices> services) { Installed() = std::move(services); }

// --- pages ----------------------------------------------------------------------------------------

QString SaveLegalTextHtmlToTemp(const QString& text) {
  // Pages written before stay listed: a window still showing them keeps its
  // files, and DeleteTempHtmlFiles removes them all.
  QString page = LinkifyUrls(text);
  if (!page.contains(kShortPageHeader)) page = kShortPageHeader + page;
  page = ResolveLegalTextLinks(NormalizeLineBreaksToBR(page));
  const QStringList lines = TextLines(page);
  if (lines.isEmpty()) return {};
  return WriteNewPage(lines);
}

void DeleteTempHtmlFiles() {
  for (const QString& path : Pages()) QFile::remove(path);
  Pages().clear();
}

const QStringList& TempHtmlFiles() { return Pages(); }

bool LinkTargetTop() { return gLinkTargetTop; }

void SetLinkTargetTop(bool value) { gLinkTargetTop = value; }

// --- links and line breaks -----------------------------------------------------------------------

QString ResolveLegalTextLinks(const QString& text) {
  static const QString kOpen = QStringLiteral("<A HREF=");
  static const QString kClose = QStringLiteral("</A>");
  QString s = UnescapeHtmlBrackets(text);
  s.replace(QStringLiteral("ConvertGUID"), QStringLiteral("a"));
  qsizetype from = 0;
  for (;;) {
    const qsizetype open = s.indexOf(kOpen, from, Qt::CaseInsensitive);
    const qsizetype close = s.indexOf(kClose, from, Qt::CaseInsensitive);
    if (open < 0 || close < 0) break;
    if (close < open) {
      from = close + kClose.size();
      continue;
    }
    const qsizetype length = close + kClose.size() - open;
    const QString link = ResolveLegalTextLink(s.mid(open, length));
    s.replace(open, length, link);
    from = open + link.size();
  }
  return s;
}

QString ResolveLegalTextLink(const QString& anchor) {
  QString inner = anchor;
  const qsizetype open = inner.indexOf(QStringLiteral("<a href="));
  if (open >= 0) inner.remove(open, 8);
  const qsizetype close = inner.indexOf(QStringLiteral("</a>"));
  if (close >= 0) inner.remove(close, 4);
  QString target, caption;
  const qsizetype gt = inner.indexOf(QLatin1Char('>'));
  if (gt >= 0) {
    target = inner.left(gt).remove(QLatin1Char('"'));
    caption = inner.mid(gt + 1).remove(QLatin1Char('"'));
  }
  if (caption.contains(QLatin1Char('{')) || IsGUIDText(QString(caption).remove(QLatin1Char('}'))))
    std::swap(target, caption);
  if (target.trimmed().isEmpty() || caption.trimmed().isEmpty()) return anchor;
  for (const QString* part : {&target, &caption})
    if (ContainsAny(*part, {"http", "www", "OpenZeznawik", "OpenFormul"})) return anchor;
  const QString page = LegalTextPageServices().PodstawaPrawna(target);
  if (page.isEmpty()) return anchor;
  const QString path = WriteNewPage(TextLines(page));
  return QStringLiteral("<a ") + (gLinkTargetTop ? QStringLiteral("target=\"_top\" ") : QString()) +
         QStringLiteral("href=\"") + path.toHtmlEscaped() + QStringLiteral("\">") + caption + QStringLiteral("</a>");
}

namespace {

// The ranges of the text where an address is not bare: every tag, and every
// anchor from its opening tag through its closing one.
std::vector<std::pair<qsizetype, qsizetype>> MarkupRanges(const QString& text) {
  std::vector<std::pair<qsizetype, qsizetype>> ranges;
  for (qsizetype i = text.indexOf(QLatin1Char('<')); i >= 0 && i < text.size();
       i = text.indexOf(QLatin1Char('<'), i)) {
    qsizetype end = text.indexOf(QLatin1Char('>'), i);
    end = end < 0 ? text.size() : end + 1;
    const bool anchor = i + 2 <= text.size() && text.mid(i, 2).compare(QLatin1String("<a"), Qt::CaseInsensitive) == 0 &&
                        (i + 2 == text.size() || text[i + 2].isSpace() || text[i + 2] == QLatin1Char('>'));
    if (anchor) {
      const qsizetype closing = text.indexOf(QLatin1String("</a>"), end, Qt::CaseInsensitive);
      end = closing < 0 ? text.size() : closing + 4;
    }
    ranges.emplace_back(i, end);
    i = end;
  }
  return ranges;
}

// Blanks (line breaks and tabs too), "<" and parentheses end an address.
bool IsAddressStop(QChar c) {
  return c == QLatin1Char('<') || c.isSpace() || c == QLatin1Char(')') || c == QLatin1Char('(');
}

}  // namespace

QString LinkifyUrls(const QString& text) {
  const QString upper = text.toUpper();
  const auto markup = MarkupRanges(text);
  const auto inMarkup = [&](qsizetype at) {
    return std::any_of(markup.begin(), markup.end(), [at](const auto& r) { return at >= r.first && at < r.second; });
  };
  std::vector<std::pair<qsizetype, qsizetype>> found;  // [start, end) of each bare address
  for (const char* prefix : {"HTTPS://", "HTTP://", "WWW."}) {
    for (qsizetype p = upper.indexOf(QLatin1String(prefix)); p >= 0; p = upper.indexOf(QLatin1String(prefix), p + 1)) {
      qsizetype start = p;
      for (qsizetype k = p; k >= std::max<qsizetype>(0, p - 19); --k) {
        const QChar c = text[k];
        if (c == QLatin1Char('>') || c == QLatin1Char('=') || IsAddressStop(c)) {
          start = k + 1;
          break;
        }
      }
      qsizetype end = p;
      while (end < text.size() && !IsAddressStop(text[end])) ++end;
      if (end > start && !inMarkup(start)) found.emplace_back(start, end);
    }
  }
  // An address inside a longer one (www. inside http://www.) is part of it.
  std::sort(found.begin(), found.end(),
            [](const auto& a, const auto& b) { return a.first != b.first ? a.first < b.first : a.second > b.second; });
  QString out;
  qsizetype done = 0;
  for (const auto& [start, end] : found) {
    if (start < done) continue;
    const QString address = text.mid(start, end - start);
    const QString href =
        address.startsWith(QLatin1String("WWW."), Qt::CaseInsensitive) ? QStringLiteral("HTTP://") + address : address;
    out += text.mid(done, start - done) + QStringLiteral("<a href=") + href + QLatin1Char('>') + address +
           QStringLiteral("</a>");
    done = end;
  }
  return out + text.mid(done);
}

QString NormalizeLineBreaksToBR(QString text) {
  text.replace(QStringLiteral("\r\n<BR>"), QStringLiteral("<BR>"));
  text.replace(QStringLiteral("<BR>\r\n"), QStringLiteral("<BR>"));
  text.replace(kCrLf, QStringLiteral("<br>"));
  return text;
}

// --- text utilities ------------------------------------------------------------------------------

QString UnescapeHtmlBrackets(QString text) {
  text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
  text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
  return text;
}

QString RemoveQuotEntities(QString text) { return text.remove(QStringLiteral("&quot;")); }

QString ReplaceTaxYearTag(QString text) {
  return text.replace(QStringLiteral("<rok>RokPodatkowyZaKtoryDokonywaneJestRozliczenie</rok>"),
                      QString::number(LegalTextPageServices().TaxYear()), Qt::CaseInsensitive);
}

QString ReplaceTaggedSpans(QString text, const QString& opening, const QString& closing,
                           const std::function<QString(const QString&)>& convert) {
  if (opening.isEmpty() || closing.isEmpty()) return text;
  qsizetype from = 0;
  for (;;) {
    const qsizetype open = text.indexOf(opening, from);
    if (open < 0) break;
    const qsizetype close = text.indexOf(closing, open + opening.size());
    if (close < 0) break;
    const qsizetype length = close + closing.size() - open;
    QString inner = text.mid(open, length);
    inner.remove(opening);
    inner.remove(closing);
    const QString value = convert(inner);
    text.replace(open, length, value);
    from = open + value.size();
  }
  return text;
}

bool IsGUIDText(const QString& text) {
  static const std::bitset<256> kChars = [] {
    std::bitset<256> set;
    for (int c = '0'; c <= '9'; ++c) set.set(c);
    for (int c = 'A'; c <= 'Z'; ++c) set.set(c).set(c - 'A' + 'a');
    return set;
  }();
  return MatchesCharMask(text, QStringLiteral("########-####-####-####-############"), kChars);
}

bool MatchesCharMask(const QString& text, const QString& mask, const std::bitset<256>& chars) {
  if (text.size() != mask.size()) return false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    if (mask[i] == QLatin1Char('#')) {
      if (c > 255 || !chars.test(c)) return false;
    } else if (text[i] != mask[i]) {
      return false;
    }
  }
  return true;
}

// --- XML ------------------------------------------------------------------------------------------

QString GetXMLAttributeText(_xmlNode* node, const QString& name) {
  if (!node) return {};
  xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name.toUtf8().constData()));
  if (!value) return {};
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(value));
  xmlFree(value);
  return text;
}

Currency GetSumaFromXML(const QString& text, const TFormatSettings& format) {
  if (text.trimmed().isEmpty()) return {};
  QString error;
  // The text is already decoded: its bytes are UTF-8 whatever it declares.
  xmlDoc* document = ParseXmlSafely(text.toUtf8(), &error, "UTF-8");
  if (!document) throw ELegalTextPageError(error);
  xmlNode* root = xmlDocGetRootElement(document);
  const bool has = root && xmlHasProp(root, reinterpret_cast<const xmlChar*>("SUMA"));
  const QString value = has ? GetXMLAttributeText(root, QStringLiteral("SUMA")) : QString();
  xmlFreeDoc(document);
  long double number = 0;
  if (!has || !TryStrToFloat(value, number, format)) return {};
  // Beyond the amount's range the value does not convert.
  if (!std::isfinite(static_cast<double>(number)) || std::fabs(number) >= 922337203685477.5807L) return {};
  return ExtendedToCurrency(number);
}
