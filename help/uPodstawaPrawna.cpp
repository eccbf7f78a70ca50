/*
 * Assembles HTML pages of legal-basis and help passages from the indexes of a legal-text store.
 * The passages are named by a GUID list or, when that is blank, by the references an XML tree
 * holds for an element id, filtered by conditions. The list is freed of duplicates, looked up and
 * put into document order, then joined with gap marks and footnotes and wrapped in a page header
 * and footer. GUIDs missing from the index are dropped, and a request that finds no text gives an
 * empty string instead of an empty page.
 */
#include "help/uPodstawaPrawna.h"

#include "help/uDataWrap.h"
#include "platform/TextFormat.h"
#include "transfer/UDataTransferPITIntf.h"

#include <libxml/tree.h>

#include <QSet>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Must stay above the two page headers: they are built from it at start-up, and objects in one
// source file are initialised in order of definition.
const QString kHeadStart = QStringLiteral(
    "<!DOCTYPE html><html><head><META http-equiv=Content-Type content=\"text/html; charset=windows-1250\">");

}  // namespace

const QString kLegalBasisPageHeader =
    kHeadStart +
    QStringLiteral("<style>body { font: 12px verdana, sans-serif; line-height: 1.4; }div, sup { font: 10px verdana, "
                   "sans-serif; line-height: 1.2; }table {   border: 1px solid black; border-top-style: none; }td { "
                   "border-style: none; }</style> </head><body>");
// Styles the page like kLegalBasisPageHeader; the texts differ only in the semicolon after the two
// line-height values.
const QString kHelpPageHeader =
    kHeadStart +
    QStringLiteral("<style>body { font: 12px verdana, sans-serif; line-height: 1.4 }div, sup { font: 10px verdana, "
                   "sans-serif; line-height: 1.2 }table {   border: 1px solid black; border-top-style: none; }td { "
                   "border-style: none; }</style> </head><body>");
const QString kPageFooter = QStringLiteral("</body></html>");

namespace {

const QString kLineBreak = QStringLiteral("\r\n");
const QString kTwoBreaks = QStringLiteral("<BR><BR>");
// Stands where passages between two shown ones are left out. GetPodstawaPrawnaPage spells the same
// text out in its search patterns, so the two must change together.
const QString kGap = QStringLiteral("(...)");
const QString kDynamicNotPIT36 = QStringLiteral("Nie dotyczy PIT36PIT37.CzymJestem.PIT36.");

// The dotted parts of an id; an empty part after a final "." does not count.
QStringList DottedParts(const QString& id) {
  QStringList parts = id.split(QLatin1Char('.'));
  // The size check keeps at least one part even for an empty id, which lets callers use first()
  // and removeLast() without a test.
  if (parts.size() > 1 && parts.last().isEmpty()) parts.removeLast();
  return parts;
}

// A passage found in an index: its position (document order) and record.
struct TNodeHandle {
  int FIndex;
  // Points into the index, so a handle is usable only as long as the index is alive and unchanged.
  const TMyData* FObject;
};

std::vector<TNodeHandle> CollectNodeHandles(const QStringList& lines, const TLegalTextIndex& index) {
  std::vector<TNodeHandle> handles;
  for (const QString& line : lines) {
    const int position = index.IndexOf(line);
    if (position >= 0) handles.push_back({position, &index.At(position)});
  }
  // The order of the input list is given up for document order; the gap tests of the page builders
  // rely on ascending positions.
  std::stable_sort(handles.begin(), handles.end(),
                   [](const TNodeHandle& a, const TNodeHandle& b) { return a.FIndex < b.FIndex; });
  return handles;
}

std::vector<TNodeHandle> HandlesOfList(const QString& guids, const TLegalTextIndex& index) {
  return CollectNodeHandles(RemoveDuplicateLines(TextLines(guids)), index);
}

QString Wrapped(const QString& header, const QString& page) {
  return page.isEmpty() ? QString() : header + page + kPageFooter;
}

// The text of a string list as the class library writes it: every item
// followed by a line break.
QString ListText(const QStringList& items) {
  QString text;
  // Unlike join, this also ends the last item with a break, so two such texts can be appended
  // without running two GUIDs together.
  for (const QString& item : items) text += item + kLineBreak;
  return text;
}

bool IsElement(const xmlNode* node) { return node->type == XML_ELEMENT_NODE; }

QString NameOf(const xmlNode* node) { return QString::fromUtf8(reinterpret_cast<const char*>(node->name)); }

xmlNode* ChildNamed(xmlNode* parent, const QByteArray& name) {
  // A null parent is accepted, so lookups can be nested and a missing section simply gives null.
  for (xmlNode* child = parent ? parent->children : nullptr; child; child = child->next)
    if (IsElement(child) && std::strcmp(reinterpret_cast<const char*>(child->name), name.constData()) == 0) return child;
  return nullptr;
}

// Null when the attribute is absent.
bool Attribute(xmlNode* node, const char* name, QString& value) {
  // libxml2 returns an allocated copy that must be released with xmlFree. An attribute that is
  // present but empty still counts as found.
  xmlChar* text = xmlGetNoNsProp(node, reinterpret_cast<const xmlChar*>(name));
  if (!text) return false;
  value = QString::fromUtf8(reinterpret_cast<const char*>(text));
  xmlFree(text);
  return true;
}

// The GUID of a reference element: "{" + the 36 characters after the "N" + "}".
QString ReferencedGuid(const xmlNode* node) { return QLatin1Char('{') + NameOf(node).mid(1, 36) + QLatin1Char('}'); }

// The GUID list that the references of `section` give for the element id.
QString ReferencedGuids(const TLegalTextStore& store, const char* section, const QString& elemId,
                        DataTransfer::IInterface* context) {
  bool isPath = false;
  const QByteArray key = ReferenceKeyOf(elemId, &isPath).toUtf8();
  xmlNode* keyNode = ChildNamed(ChildNamed(store.Root(), section), key);
  if (!keyNode) return {};
  const QString path = isPath ? ConditionPathOf(elemId) : QString();
  QStringList guids;
  for (xmlNode* offered = keyNode->children; offered; offered = offered->next) {
    if (!IsElement(offered)) continue;
    QString condition;
    bool included = true;
    // DynamicCondition takes precedence, and Condition is then not read. A reference with neither
    // attribute is included.
    if (Attribute(offered, "DynamicCondition", condition)) {
      included = EvaluateDynamicCondition(condition, context);
    } else if (Attribute(offered, "Condition", condition)) {
      // An id without a dot has no path to compare, so references with a Condition are left out
      // for it.
      included = isPath && ConditionIncludes(condition, path);
    }
    if (!included) continue;
    guids << ReferencedGuid(offered);
    // Nested references follow their parent without any check of conditions of their own.
    for (xmlNode* further = offered->children; further; further = further->next)
      if (IsElement(further)) guids << ReferencedGuid(further);
  }
  return guids.join(kLineBreak).trimmed();
}

}  // namespace

// For a dotted id the key is the part before the last: "A.B.C" gives "NB", and "A.B." gives "NA"
// because the final dot adds no part. A GUID in braces loses them, and any other id is used whole.
// isPath may be null.
QString ReferenceKeyOf(const QString& elemId, bool* isPath) {
  QString part;
  const bool path = elemId.contains(QLatin1Char('.'));
  if (path) {
    const QStringList parts = DottedParts(elemId);
    part = parts.size() >= 2 ? parts[parts.size() - 2] : parts.first();
  } else if (elemId.size() == 38 && elemId.startsWith(QLatin1Char('{')) && elemId.endsWith(QLatin1Char('}'))) {
    part = elemId.mid(1, 36);
  } else {
    part = elemId;
  }
  if (isPath) *isPath = path;
  // XML element names cannot begin with a digit, as a GUID may; ReferencedGuid skips this letter
  // again.
  return QLatin1Char('N') + part;
}

// The last part goes first, then every bracketed piece: "A.B[2].C" becomes "A.B[2]" and then
// "A.B".
QString ConditionPathOf(const QString& elemId) {
  QStringList parts = DottedParts(elemId);
  parts.removeLast();
  QString path = parts.join(QLatin1Char('.')).trimmed();
  for (;;) {
    const qsizetype open = path.indexOf(QLatin1Char('['));
    const qsizetype close = path.indexOf(QLatin1Char(']'));
    // Unpaired or reversed brackets end the loop and stay in the path; each other pass removes at
    // least two characters, so the loop terminates.
    if (open < 0 || close < 0 || close < open) break;
    path.remove(open, close - open + 1);
  }
  return path;
}

bool ConditionIncludes(const QString& condition, const QString& path) {
  static const QString kNot = QStringLiteral("Nie dotyczy ");
  static const QString kOnly = QStringLiteral("Dotyczy ");
  const QStringList clauses = condition.split(QLatin1Char(';'));
  // One "Nie dotyczy" anywhere makes the whole condition a list of exclusions: "Nie dotyczy A.B"
  // rejects A.B and admits A.D. Otherwise only listed paths pass, so "Dotyczy A.B" admits A.B and
  // rejects A.D. Paths must match exactly, including letter case.
  if (condition.contains(QStringLiteral("Nie dotyczy"))) {
    for (const QString& raw : clauses) {
      const QString clause = raw.trimmed();
      if (clause.startsWith(kNot) && clause.mid(kNot.size()).trimmed() == path) return false;
    }
    return true;
  }
  for (const QString& raw : clauses) {
    const QString clause = raw.trimmed();
    if (clause.startsWith(kOnly) && clause.mid(kOnly.size()).trimmed() == path) return true;
  }
  return false;
}

bool EvaluateDynamicCondition(const QString& condition, DataTransfer::IInterface* context) {
  auto* skala = dynamic_cast<IDataTransferPITSkala*>(context);
  // The cast gives null for a null context as well. With no suitable context, or with any other
  // condition text, the reference is left out.
  if (!skala || condition != kDynamicNotPIT36) return false;
  return skala->GetCzyJestem() != jestem_PIT36;
}

QStringList RemoveDuplicateLines(const QStringList& lines) {
  QStringList kept;
  QSet<QString> seen;
  for (const QString& line : lines) {
    // Lines differing only in letter case count as the same; the first spelling and its place are
    // kept.
    const QString key = line.toUpper();
    if (seen.contains(key)) continue;
    seen.insert(key);
    kept << line;
  }
  return kept;
}

QString BuildFootnotesHtml(const TLegalTextStore& store, const QString& guids) {
  const TLegalTextIndex& basis = store.LegalBasisIndex();
  const TLegalTextIndex& notes = store.FootnoteIndex();
  QStringList first, second;
  for (const QString& line : RemoveDuplicateLines(TextLines(guids))) {
    const int position = basis.IndexOf(line);
    if (position >= 0) first << basis.At(position).FPrzypisyGuids.trimmed();
  }
  // Footnotes may refer to further footnotes; these are followed one level and no deeper.
  for (const QString& entry : first) {
    const int position = notes.IndexOf(entry);
    if (position >= 0) second << notes.At(position).FPrzypisyGuids.trimmed();
  }
  QString block;
  // Both levels go through one lookup, so a note reached twice appears once, in the order of the
  // footnote index.
  for (const TNodeHandle& h : HandlesOfList(ListText(first) + ListText(second), notes)) {
    if (!block.isEmpty()) block += kTwoBreaks;
    block += h.FObject->Data();
  }
  return block;
}

QString BuildLegalBasisHtml(const TLegalTextStore& store, const QString& guids) {
  const std::vector<TNodeHandle> handles = HandlesOfList(guids, store.LegalBasisIndex());
  QString page;
  // Each round handles one run of neighbouring passages with the same FIdUstawy and closes it with
  // its own footnotes, so a note used by two runs is printed under both. The run holds at least
  // its first passage, so the loop advances.
  for (std::size_t first = 0; first < handles.size();) {
    std::size_t end = first;
    while (end < handles.size() && handles[end].FObject->FIdUstawy == handles[first].FObject->FIdUstawy) ++end;
    QStringList groupGuids;
    for (std::size_t k = first; k < end; ++k) {
      // Positions 4, 5 and 8 give a gap mark only before 8, where passages were skipped. None is
      // added when the text so far already ends with one.
      if (k != first && handles[k].FIndex - handles[k - 1].FIndex > 1 && !page.trimmed().endsWith(kGap))
        page += kTwoBreaks + kGap;
      if (k != first) page += kTwoBreaks;
      page += handles[k].FObject->Data();
      groupGuids << handles[k].FObject->FGuid;
    }
    const QString notes = BuildFootnotesHtml(store, groupGuids.join(kLineBreak));
    if (!page.trimmed().isEmpty() && !notes.trimmed().isEmpty())
      page += kTwoBreaks + QStringLiteral("<hr><div>") + notes + QStringLiteral("</div><br>");
    // The rule separates runs, so none follows the last one.
    if (end < handles.size()) page += QStringLiteral("<BR><BR><hr><BR>");
    first = end;
  }
  return Wrapped(kLegalBasisPageHeader, page);
}

QString BuildHelpPageHtml(const TLegalTextStore& store, const QString& guids) {
  const std::vector<TNodeHandle> handles = HandlesOfList(guids, store.HelpIndex());
  QString page;
  for (std::size_t k = 0; k < handles.size(); ++k) {
    if (k > 0 && handles[k].FIndex - handles[k - 1].FIndex > 1 && !page.isEmpty()) page += kTwoBreaks + kGap;
    if (k > 0 && !page.isEmpty()) page += kTwoBreaks;
    page += handles[k].FObject->Data();
  }
  const QString notes = BuildFootnotesHtml(store, guids);
  // Notes are added only below passage text; without any, the result stays empty and Wrapped adds
  // no header.
  if (!page.trimmed().isEmpty() && !notes.trimmed().isEmpty())
    page += kTwoBreaks + QStringLiteral("<hr><div>") + notes + QStringLiteral("</div><br>");
  return Wrapped(kHelpPageHeader, page);
}

QString GetPodstawaPrawnaPage(const TLegalTextStore& store, const QString& elemId, const QString& podstawaId,
                              DataTransfer::IInterface* context) {
  const QString list = podstawaId.trimmed();
  QString page = BuildLegalBasisHtml(
      store, !list.isEmpty() ? list : ReferencedGuids(store, "ReferPodstawa", elemId, context));
  // A stored passage can begin or end with the mark itself. A gap mark, two breaks and a passage
  // starting with "(...)" would show it twice, so such pairs shrink to one.
  for (const char* gap : {"(...)<BR><BR><BR><BR>(...)", "(...)<BR><BR><BR>(...)", "(...)<BR><BR>(...)",
                          "(...)<BR>(...)"})
    page.replace(QLatin1String(gap), kGap);
  return page;
}

// Chooses the list as GetPodstawaPrawnaPage does, but reads the references from "ReferPliki" and
// leaves repeated gap marks as they are.
QString GetPlikiPomocyPage(const TLegalTextStore& store, const QString& elemId, const QString& podstawaId,
                           DataTransfer::IInterface* context) {
  const QString list = podstawaId.trimmed();
  return BuildHelpPageHtml(store, !list.isEmpty() ? list : ReferencedGuids(store, "ReferPliki", elemId, context));
}
