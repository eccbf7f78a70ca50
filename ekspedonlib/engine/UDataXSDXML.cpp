/*
 * Turns the field values of a form into an XML document: a DIGX definition is found and loaded
 * into an XSD model, whose callbacks fetch values, conditions and schema files while the text is
 * built. GenerateXML drives this through Prepare, which makes model and interpreter, and
 * TCreateXML, which runs the validation; FreeModel ends it. Scripts reach the data through
 * functions published in PublishFormFunctions and given script names in
 * RegisterFormScriptFunctions. The steps share the main and current form, the error list and the
 * exported values, so the main form must be set before generation starts.
 */
#include "ekspedonlib/engine/UDataXSDXML.h"

#include "ekspedonlib/engine/DigXEncoding.h"
#include "ekspedonlib/engine/UResourceMan.h"
#include "ekspedonlib/engine/XSDVariant.h"
#include "ekspedonlib/engine/XmlDoc.h"
#include "platform/DayNumber.h"
#include "vosk2lib/UKwitlokBinding.h"
#include "vosk2lib/ekspedon/UVosk2LIBUtils.h"
#include "vosk2lib/ekspedon/UVosk2ResourceMan.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace ekspedon {

namespace {

constexpr char16_t kNbsp = 0x00A0;

[[noreturn]] void Raise(const QString& message) { throw EFormulFieldError(message); }

// Cuts off the folders of a path or URL: "schemas\v1/form.xsd" gives "form.xsd". A name without
// slashes is returned whole, and one ending in a slash gives an empty text, which callers test
// for.
QString FileNamePart(const QString& url) {
  QString s = url;
  s.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return s.mid(s.lastIndexOf(QLatin1Char('/')) + 1);
}

QString ArgText(const QVariant& v) { return VarToStr(v); }

// A value that is no list gives an empty list, and an element that is no number becomes 0.
QList<int> ArgInts(const QVariant& v) {
  QList<int> out;
  for (const QVariant& e : v.toList()) out.append(e.toInt());
  return out;
}

// Folders are refused, and on failure bytes keeps its old content. An empty file still counts as
// read.
bool ReadFileBytes(const QString& path, QByteArray& bytes) {
  QFileInfo info(path);
  if (!info.isFile()) return false;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  bytes = f.readAll();
  return true;
}

// The five predefined entities.
QString XmlEscape(const QString& s) {
  QString out;
  out.reserve(s.size());
  // One pass over the characters, so the ampersand that opens an entity just written is not
  // escaped a second time.
  for (QChar c : s) {
    switch (c.unicode()) {
      case u'"': out += QLatin1String("&quot;"); break;
      case u'&': out += QLatin1String("&amp;"); break;
      case u'\'': out += QLatin1String("&apos;"); break;
      case u'<': out += QLatin1String("&lt;"); break;
      case u'>': out += QLatin1String("&gt;"); break;
      default: out += c;
    }
  }
  return out;
}

// Line breaks and tabs made blanks, runs of blanks one, trimmed.
QString OneLine(const QString& s) { return FlattenWhitespace(s, true).trimmed(); }

// The words of a text (see IleSlow): separators before another separator or
// a hyphen, and after a hyphen, are dropped.
QString NormalisedWords(const QString& S) {
  const QString t = S.trimmed();
  const auto isSep = [](QChar c) { return c == u'\n' || c == u'\r' || c == u' '; };
  QString out;
  for (qsizetype i = 0; i < t.size(); ++i) {
    const QChar c = t[i];
    if (isSep(c)) {
      // Looks ahead in the source text, so of a run of separators only the last survives, and none
      // before a hyphen: "a  b" gives "a b" and "a - b" gives "a-b".
      const bool nextDrops = i + 1 < t.size() && (isSep(t[i + 1]) || t[i + 1] == u'-');
      const bool prevHyphen = i > 0 && t[i - 1] == u'-';
      if (nextDrops || prevHyphen) continue;
    }
    out += c;
  }
  return out;
}

// Comma and full stop part words here as well, and empty words are dropped. IleSlow counts blanks
// and line breaks only: "Lipowa 5,7" is three words here and two there.
QStringList SplitWords(const QString& S) {
  QStringList words;
  QString w;
  for (QChar c : NormalisedWords(S)) {
    if (c == u'\n' || c == u'\r' || c == u' ' || c == u',' || c == u'.') {
      if (!w.isEmpty()) words.append(w);
      w.clear();
    } else {
      w += c;
    }
  }
  if (!w.isEmpty()) words.append(w);
  return words;
}

// ---- General functions -----------------------------------------------------------

void FnUsunZnaki(QVariant& v, TMRVPasInterpreterArgs& a) {
  // The second argument is a set of characters, not a text to find: "12-34 5" with "- " gives
  // "12345".
  const QString chars = ArgText(a.Values[1]);
  QString s = ArgText(a.Values[0]);
  s.removeIf([&](QChar c) { return chars.contains(c); });
  v = s;
}
void FnUsunCRLF(QVariant& v, TMRVPasInterpreterArgs& a) {
  QString s = ArgText(a.Values[0]);
  // The pair goes first; otherwise each Windows line end would become two blanks.
  s.replace(QLatin1String("\r\n"), QLatin1String(" "));
  s.replace(QLatin1Char('\n'), QLatin1Char(' '));
  s.replace(QLatin1Char('\r'), QLatin1Char(' '));
  v = s;
}
void FnIntToStr(QVariant& v, TMRVPasInterpreterArgs& a) {
  std::int64_t n = 0;
  // A value whose type is not an integer gives an empty text rather than being converted.
  v = VarIsInteger(VarType(a.Values[0])) && VarToInt64(a.Values[0], n) ? QString::number(n) : QString();
}
void FnStrToInt(QVariant& v, TMRVPasInterpreterArgs& a) {
  bool ok = false;
  const int n = ArgText(a.Values[0]).trimmed().toInt(&ok);
  // Text that is not wholly a number, or does not fit an int, gives 0: "12a" is 0, not 12.
  v = ok ? n : 0;
}
void FnPos(QVariant& v, TMRVPasInterpreterArgs& a) {
  // The text sought is the first argument. Adding 1 makes positions start at 1 and turns the -1 of
  // a failed search into 0: "b" in "abc" gives 2.
  v = int(ArgText(a.Values[1]).indexOf(ArgText(a.Values[0])) + 1);
}
void FnTrim(QVariant& v, TMRVPasInterpreterArgs& a) { v = TrimControl(ArgText(a.Values[0])); }
void FnCopy(QVariant& v, TMRVPasInterpreterArgs& a) {
  const QString s = ArgText(a.Values[0]);
  // Script positions start at 1, and a smaller start is raised to 1 without shortening the count.
  // Copy("abcdef", 3, 2) takes mid(2, 2) and gives "cd".
  const qsizetype from = qMax<qsizetype>(1, a.Values[1].toLongLong());
  const qsizetype count = a.Values[2].toLongLong();
  v = count <= 0 || from > s.size() ? QString() : s.mid(from - 1, count);
}
void FnLoadChar(QVariant& v, TMRVPasInterpreterArgs& a) {
  const QString c = ArgText(a.Values[0]);
  QString s = ArgText(a.Values[1]);
  const int width = a.Values[2].toInt();
  // Pads on the left with the first character of c: "0", "7" and width 3 give "007". A text
  // already wide enough is returned uncut.
  if (!c.isEmpty() && s.size() < width) s = QString(width - s.size(), c[0]) + s;
  v = s;
}
void FnZaokraglij(QVariant& v, TMRVPasInterpreterArgs& a) {
  v = Zaokraglij(a.Values[0].toDouble(), a.Values[1].toDouble(), a.Values[2].toInt(), a.Values[3].toBool());
}
void FnIleSlow(QVariant& v, TMRVPasInterpreterArgs& a) { v = IleSlow(ArgText(a.Values[0])); }
void FnDajSlowa(QVariant& v, TMRVPasInterpreterArgs& a) { v = DajSlowa(ArgText(a.Values[0]), ArgInts(a.Values[1])); }
void FnDajBezSlow(QVariant& v, TMRVPasInterpreterArgs& a) {
  v = DajBezSlow(ArgText(a.Values[0]), ArgInts(a.Values[1]));
}
// Komunikat needs the data object's message box; the interpreter's main
// object serves it (see PublishFormFunctions), so the general entry only
// hands the text back.
void FnKomunikat(QVariant& v, TMRVPasInterpreterArgs& a) { v = ArgText(a.Values[0]); }
// The Polish locale is named so that the result does not depend on the locale of the computer.
void FnUpperCase(QVariant& v, TMRVPasInterpreterArgs& a) { v = QLocale(QLocale::Polish).toUpper(ArgText(a.Values[0])); }
void FnLength(QVariant& v, TMRVPasInterpreterArgs& a) { v = int(ArgText(a.Values[0]).size()); }

// Added to an element type code to declare an array argument, as in kArrayOf + varWord for a list
// of word positions.
constexpr std::uint16_t kArrayOf = 8192;

}  // namespace

// ---- Rounding and words -------------------------------------------------------------

double Zaokraglij(double X, double Step, int Digits, bool Truncate) {
  // The power of ten to round to: e = -2 keeps two decimals, e = 2 rounds to hundreds.
  int e = 0;
  if (Step == 0) {
    // No step given, so Digits alone decides; a negative Digits rounds before the decimal point.
    e = -Digits;
  } else if (Step >= 1) {
    // Counts the divisions by ten needed to bring the step down to 1: 1 gives e = 0 and 100 gives
    // e = 2.
    for (double s = Step; s > 1; s /= 10) ++e;
  } else if (Step > 0) {
    // 0.01 needs two multiplications to reach 1, so e = -2. Digits is the lower bound: a step of
    // 0.001 with Digits 2 stops at -2 too.
    for (double s = Step; s < 1 && e > -Digits; s *= 10) --e;
  } else {
    e = -Digits;  // a negative step: to the given decimals
  }
  const auto round = [Truncate](double y) {
    // Truncation cuts toward zero and takes no guard.
    if (Truncate) return std::trunc(y);
    // Half away from zero, with a guard against binary representation (2.345 * 100).
    const double r = std::round(y);
    const double nudged = std::round(y + (y >= 0 ? 1e-9 : -1e-9));
    // The nudge is used only when the fraction is within 1e-9 of a half or above it. 1.005 * 100
    // comes out just below 100.5; plain rounding gives 100, the nudged one 101, hence 1.01.
    return std::fabs(y - std::trunc(y)) >= 0.5 - 1e-9 ? nudged : r;
  };
  // Scales by a whole power of ten in both branches, since fractions such as 0.01 have no exact
  // binary form. In the other branch 1250 with e = 2 becomes 12.5, then 13, then 1300.
  if (e <= 0) {
    const double m = std::pow(10.0, -e);
    return round(X * m) / m;
  }
  const double m = std::pow(10.0, e);
  return round(X / m) * m;
}

// After normalising, each separator left stands between two words, so words are separators plus
// one: "Jan Maria - Nowak" becomes "Jan Maria-Nowak" and counts 2.
int IleSlow(const QString& S) {
  const QString t = NormalisedWords(S);
  if (t.isEmpty()) return 0;
  int n = 1;
  for (QChar c : t)
    if (c == u'\n' || c == u'\r' || c == u' ') ++n;
  return n;
}

// Positions start at 1 and set the order of the result: "a b c" with 3, 1 gives "c a". Positions
// outside the text are passed over.
QString DajSlowa(const QString& S, const QList<int>& Positions) {
  const QStringList words = SplitWords(S);
  QStringList out;
  for (int p : Positions)
    if (p >= 1 && p <= words.size()) out.append(words[p - 1]);
  return out.join(QLatin1Char(' '));
}

// The complement of DajSlowa, in the order of the text: "a b c" without position 2 gives "a c".
QString DajBezSlow(const QString& S, const QList<int>& Positions) {
  const QStringList words = SplitWords(S);
  QStringList out;
  for (int i = 0; i < words.size(); ++i)
    if (!Positions.contains(i + 1)) out.append(words[i]);
  return out.join(QLatin1Char(' '));
}

// ---- Lists and records ---------------------------------------------------------------

void TDigXList::AddDigX(const QString& DigXID, const QByteArray& Stream) {
  FItems.emplace(DigXID.toCaseFolded(), Stream);
}

// The key is case-folded here and in AddDigX, so the case of a name does not matter. The pointer
// leads into the list and must not be freed; null means the name is unknown.
const QByteArray* TDigXList::DIGXByID(const QString& DigXID) const {
  const auto it = FItems.find(DigXID.toCaseFolded());
  return it == FItems.end() ? nullptr : &it->second;
}

QString TExportValuesRec::Text(const char* key) const {
  return VarToStr(FValues.GetVariantByName(QString::fromLatin1(key)));
}

void TExportValuesRec::SetText(const char* key, const QString& value) {
  FValues.Add(QString::fromLatin1(key), value);
}

Currency TExportValuesRec::KwotaPOP() const {
  const QVariant v = FValues.GetVariantByName(QStringLiteral("KWOTAPOP"));
  double d = 0;
  if (VarIsClear(v) || !VarToDouble(v, d)) return Currency();
  // The raw form counts ten-thousandths, so 12.34 becomes 123400. llround absorbs the small error
  // that a double carries.
  return Currency::FromRaw(std::llround(d * 10000.0));
}

void TExportValuesRec::SetKwotaPOP(Currency value) { FValues.Add(QStringLiteral("KWOTAPOP"), VarFromCurrency(value)); }

QDate TExportValuesRec::DATAUR() const {
  const QVariant v = FValues.GetVariantByName(QStringLiteral("DATAUR"));
  QDateTime dt;
  if (!VarIsClear(v) && VarToDateTime(v, dt)) return dt.date();
  // A value kept as text must be in this exact form; otherwise the date is invalid, which
  // AppendPodpis tests before writing it.
  return QDate::fromString(VarToStr(v).trimmed(), QStringLiteral("yyyy-MM-dd"));
}

void TExportValuesRec::SetDATAUR(const QDate& value) { FValues.Add(QStringLiteral("DATAUR"), VarFromDate(value)); }

// ---- Creation ------------------------------------------------------------------------

void TCreateXML::Execute() {
  if (!XSDXML) {
    FReturnValue = -1;
    return;
  }
  try {
    XSDXML->SetActive(true);
    XML = XSDXML->ValidateXSD(true, cuoAll);
    FReturnValue = 1;
  } catch (...) {
    FReturnValue = -1;
  }
}

// Switches the model off and sets the flag that GenerateXML reads as UserBreak once Execute has
// returned.
void TCreateXML::Terminate() {
  FTerminated = true;
  if (XSDXML) XSDXML->SetActive(false);
}

QString TCreateXML::PickOffice() {
  // Cleared at the start, so that after a cancelled pick nothing from an earlier one can be read
  // as the answer.
  nazwaUS.clear();
  Result = QVariant();
  if (!MainData || !MainData->OnListboxSelectItem) return QString();
  QString picked;
  const int i = MainData->OnListboxSelectItem(Opis, FLista, picked, -1);
  // A negative index means that nothing was picked; the caller then sees an empty name and leaves
  // Result unassigned.
  if (i < 0) return QString();
  // The host's text of the pick, else the offered name at its index.
  if (picked.isEmpty() && i < FLista.size()) picked = FLista[i];
  nazwaUS = picked;
  return picked;
}

void TCreateXML::WyborUSProc() {
  const QString name = PickOffice();
  // A non-empty name proves that MainData is set, because PickOffice returns an empty one without
  // it.
  if (!name.isEmpty()) Result = MainData->Wendok().DajKodUSWgNazwyUSWS(name);
}

void TCreateXML::WyborNaczelnikaUSProc() {
  const QString name = PickOffice();
  if (!name.isEmpty()) Result = MainData->Wendok().DajKodUSWgNazwyNaczelnikaUSWS(name);
}

void TCreateXML::WyborZListyProc() {
  Result = QVariant();
  if (!MainData || !MainData->OnListboxSelectItem) return;
  QStringList shown;
  for (const QString& line : FLista) {
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    // A line "Opole=12" is shown as "Opole - 12". One shown line is made for each line of FLista
    // in the same order, because the index picked is used on FLista below.
    shown.append(eq < 0 ? line : line.left(eq) + QStringLiteral(" - ") + line.mid(eq + 1));
  }
  QString picked;
  const int i = MainData->OnListboxSelectItem(QStringLiteral("Wybór %1").arg(Opis), shown, picked, -1);
  if (i >= 0 && i < FLista.size()) {
    const QString& line = FLista[i];
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    // The code after the first equals sign is the result; a line without one is its own code.
    Result = eq < 0 ? line : line.mid(eq + 1);
  }
}

// ---- The data object -------------------------------------------------------------------

TDataXSDXML::TDataXSDXML() : FProgramFolder(GetProgramDir()), FResourceFolder(QString::fromLatin1(kEkspedonResourceFolder)) {
  // The published functions hold a pointer to this object, so it must stay at its address for as
  // long as they can be called.
  PublishFormFunctions();
}

TDataXSDXML::~TDataXSDXML() {
  // The creation object points to the model, so it goes before the model is freed.
  FCreateXML.reset();
  FreeModel();
}

void TDataXSDXML::SetKodUSLibraries(TGlobalRec* wendok, TKwitlokLibrary* kwitlok) {
  FWendok = wendok;
  FKwitlok = kwitlok;
  // The resolver was built on the former libraries, so it is dropped; KodUS builds a new one on
  // next use. Both pointers are only kept, not owned, and must outlive their use here.
  FKodUS.reset();
}

bool TDataXSDXML::AddDigX(const QString& DigXId, const QString& DigXData) {
  // The name is the file name without folder and last extension: "defs\FORM1.DIGX" is stored as
  // "FORM1", the form LoadDefinition searches for.
  const QString name = QFileInfo(QString(DigXId).replace(QLatin1Char('\\'), QLatin1Char('/'))).completeBaseName();
  // A known name counts as success, and the new data is not looked at.
  if (FListaDigX.DigXExists(name)) return true;
  QByteArray bytes;
  // Data passed in wins; only without it is DigXId read as a file path, and only that reading can
  // fail.
  if (!DigXData.isEmpty()) {
    bytes = DigXTextToBytes(DigXData);
  } else if (!ReadFileBytes(DigXId, bytes)) {
    return false;
  }
  FListaDigX.AddDigX(name, bytes);
  return true;
}

// Makes the interpreter on demand. Prepare replaces it, so the reference must not be kept beyond a
// run.
TMRVPasInterpreter& TDataXSDXML::PasInterpreter() {
  CreatePasInterpreter();
  return *FPasInterpreter;
}

void TDataXSDXML::CreatePasInterpreter() {
  if (FPasInterpreter) return;
  FPasInterpreter = std::make_unique<TMRVPasInterpreter>();
  FPasInterpreter->SetMainObject(this);
  // Registered on each new interpreter, because Prepare discards the old one together with its
  // registrations.
  RegisterFormScriptFunctions(*FPasInterpreter);
}

void TDataXSDXML::FreeModel() {
  // FCurrentXSDClass belongs to the model and would dangle after the reset.
  FCurrentXSDClass = nullptr;
  FXSDXML.reset();
  // With no last form, the next Prepare builds the model afresh even for the same form.
  FLastMainFormulDataToXML = nullptr;
}

TMessageBoxResult TDataXSDXML::MessageBox(const QString& text, const QString& caption, TMessageBoxType type,
                                          TMessageBoxButtons buttons) {
  if (OnMessageBox) {
    // Stops the script's run clock while the host's box is open, so the user's thinking time is
    // not counted as running time.
    const TPasRunClockPause pause(PasInterpreter().RunState());
    return OnMessageBox(this, text, caption, type, buttons);
  }
  // Without a host handler the text becomes an error line, and GenerateXML then returns false,
  // since it asks for an empty list.
  FListaBledowXML.append(text);
  return ClosedMessageBoxResult(buttons);
}

// A name without an alias is returned unchanged.
QString TDataXSDXML::ResAlias(const QString& name) const { return FResAliases.value(name.toCaseFolded(), name); }

void TDataXSDXML::AddInfo(const QString& text) {
  FListaInfoXML << QString() << text;
  if (OnAddInfo) OnAddInfo(text);
}

void TDataXSDXML::ReportModelErrors(const QStringList& lines) {
  if (lines.isEmpty()) return;
  // The host hears each line at once and without the heading; the list gets the heading and then
  // the lines.
  if (OnAddXMLError)
    for (const QString& line : lines) OnAddXMLError(line);
  // The model reports element by element; the heading opens the document's
  // validation errors once.
  if (!FValidationHeading) FListaBledowXML << QStringLiteral("[Błędy walidacji danych]");
  FValidationHeading = true;
  FListaBledowXML << lines;
}

bool TDataXSDXML::LoadDefinition(const QString& rawName, QString& message) {
  QString name = rawName;
  // The extension is taken off in any case and put back as ".DIGX", so "form1.digx" and "form1"
  // lead to the same entry and the same file name.
  if (name.endsWith(QLatin1String(".DIGX"), Qt::CaseInsensitive)) name.chop(5);
  const QString fileName = name + QStringLiteral(".DIGX");
  // The sources are tried in order: the list, the host's handler, the program folder, its DigX
  // subfolder, then the packed resources. The first hit ends the search.
  const QByteArray* stored = FListaDigX.DIGXByID(name);
  QByteArray bytes;
  if (!stored) {
    bool found = false;
    if (OnLoadDIGX) {
      QByteArray supplied;
      // An empty answer from the host counts as not supplied, and the search goes on.
      if (OnLoadDIGX(name, supplied) && !supplied.isEmpty()) {
        bytes = supplied;
        found = true;
      }
    }
    const QDir program(FProgramFolder);
    for (const QString& path : {program.filePath(fileName), program.filePath(QStringLiteral("DigX/") + fileName)}) {
      if (found || FProgramFolder.isEmpty() || !QFileInfo(path).isFile()) continue;
      Raport(QStringLiteral("Czytanie pliku definicji: %1").arg(QDir::toNativeSeparators(path)));
      if (ReadFileBytes(path, bytes)) {
        found = true;
        Raport(QStringLiteral("Czytanie zakończone (wielkość pliku: %1B)").arg(bytes.size()));
      }
    }
    if (!found && RCDataExists(fileName, FResourceFolder)) {
      Raport(QStringLiteral("Czytanie pliku definicji: res.%1").arg(fileName));
      if (LoadPackedResource(fileName, &bytes, FResourceFolder)) {
        found = true;
        Raport(QStringLiteral("Czytanie zakończone"));
      }
    }
    if (!found) {
      Raport(QStringLiteral("<b><font color=\"Red\">Błąd: Nie odnaleziono danych ") + fileName +
             QStringLiteral(".</font></b>"));
      message = QStringLiteral("Nie odnaleziono danych ") + fileName + QLatin1Char('.');
      return false;
    }
    // Stored under the name, so the next load finds it in the list; stored must then be fetched
    // again, as it was null until now.
    FListaDigX.AddDigX(name, bytes);
    stored = FListaDigX.DIGXByID(name);
  }
  try {
    // DefinitionDocument may return a document parsed earlier. A definition the model rejects
    // gives its message to the caller instead of an exception.
    FXSDXML->LoadDigXFromDocument(*DefinitionDocument(name, *stored));
  } catch (const EXSDError& e) {
    message = e.Message();
    return false;
  }
  return true;
}

// Keeps a few parsed definitions, the most recently used in front. The shared pointer lets a
// document live on for its holder after its entry has been dropped.
std::shared_ptr<const XmlDoc> TDataXSDXML::DefinitionDocument(const QString& name, const QByteArray& bytes) {
  for (auto it = FKeptDefinitions.begin(); it != FKeptDefinitions.end(); ++it) {
    if (it->Name.compare(name, Qt::CaseInsensitive) != 0) continue;
    // Shared storage proves equality without comparing bytes, so the full comparison runs only for
    // separate copies. If the content differs, the entry is dropped and parsed again.
    if (!it->Bytes.isSharedWith(bytes) && it->Bytes != bytes) {
      FKeptDefinitions.erase(it);
      // The erase has made the iterator invalid, so the loop must end here.
      break;
    }
    // Moves the hit to the front and shifts the entries before it back by one; the entries behind
    // it stay in place.
    std::rotate(FKeptDefinitions.begin(), it, it + 1);
    return FKeptDefinitions.front().Document;
  }
  auto document = std::make_shared<const XmlDoc>(TMRVXSDXML::ParseDigX(bytes));
  FKeptDefinitions.insert(FKeptDefinitions.begin(), TKeptDefinition{name, bytes, document});
  // Cuts from the end, where the least recently used entries stand.
  if (FKeptDefinitions.size() > std::size_t(kKeptDefinitions)) FKeptDefinitions.resize(std::size_t(kKeptDefinitions));
  return document;
}

tHTAFile& TDataXSDXML::SchemaArchive() {
  if (!xsdFiles) {
    // Set before loading, so the archive is tried only once; a missing or unreadable one stays as
    // an empty archive.
    xsdFiles = std::make_unique<tHTAFile>();
    QByteArray archive;
    if (LoadPackedResource(QStringLiteral("xsdFiles.hta"), &archive, FResourceFolder)) {
      try {
        xsdFiles->LoadFromStream(&archive);
      } catch (...) {
        xsdFiles->Clear();
      }
    }
  }
  return *xsdFiles;
}

bool TDataXSDXML::SchemaStream(const QString& url, QByteArray& stream) {
  // The host's handler is asked first, with the full URL; the later sources see only its last
  // part. An empty answer counts as none.
  if (OnLoadXSD) {
    QByteArray supplied;
    if (OnLoadXSD(url, supplied) && !supplied.isEmpty()) {
      stream = supplied;
      return true;
    }
  }
  const QString name = FileNamePart(url);
  if (!name.isEmpty()) {
    // The program folder only: a file planted in the current folder is never taken.
    const QString path = FProgramFolder.isEmpty() ? QString() : QDir(FProgramFolder).filePath(name);
    if (!path.isEmpty() && QFileInfo(path).isFile()) {
      Raport(QStringLiteral("Czytanie pliku:\"%1\".").arg(QDir::toNativeSeparators(path)));
      if (ReadFileBytes(path, stream)) {
        Raport(QStringLiteral("Odczytano plik (wielkość %1B).").arg(stream.size()));
        return true;
      }
    }
    if (RCDataExists(name, FResourceFolder)) {
      Raport(QStringLiteral("Czytanie pliku:\"res:%1\".").arg(name));
      QByteArray bytes;
      if (LoadPackedResource(name, &bytes, FResourceFolder)) {
        stream = bytes;
        Raport(QStringLiteral("Odczytano plik (wielkość %1B).").arg(stream.size()));
        return true;
      }
    }
    QByteArray entry;
    try {
      SchemaArchive().CopyToStream(&entry, name);
    } catch (...) {
      // Also drops bytes copied before the failure, so that an incomplete entry is not taken for a
      // schema.
      entry.clear();  // not in the archive
    }
    if (!entry.isEmpty()) {
      Raport(QStringLiteral("Czytanie pliku:\"res:%1\".").arg(name));
      stream = entry;
      Raport(QStringLiteral("Odczytano plik (wielkość %1B).").arg(stream.size()));
      return true;
    }
  }
  Raport(QStringLiteral("Trwa odczyt pliku:\"%1\".").arg(url));
  return false;
}

bool TDataXSDXML::Prepare(bool batch, bool silent) {
  // Set on every call, so an alias that an earlier script changed for these two names returns to
  // its default.
  FResAliases.insert(QStringLiteral("KodyUrzedowSkarbowych").toCaseFolded(), QStringLiteral("KodyUrzedowSkarbowych_v3-0E"));
  FResAliases.insert(QStringLiteral("KodyNaczelnikow").toCaseFolded(), QStringLiteral("KodyNaczelnikowUS_v2-1E"));
  TFormulData* main = FMainFormulDataToXML;
  if (!main) return false;
  const QString alias = main->AliasSymbol().toUpper();
  // Decides for whom office codes are sought: kodUs below asks for Malzonek when this is set and
  // for Podatnik otherwise.
  FKogoMainFormulXML = alias.contains(QLatin1String("_MAL")) || alias.contains(QLatin1String("_M"));
  FCurrentFormulDataXML = main;
  // Exports from an earlier form must not show up in this one; GetCzyBezPodpisu tests for them
  // right after Prepare.
  FExportValues.Clear();
  // A model prepared for another form is freed and built again. One still held for this form makes
  // the call return false, so callers free the model when they are done with it.
  if (FXSDXML && FLastMainFormulDataToXML != main) FreeModel();
  if (FXSDXML) return false;

  FValidationHeading = false;
  // A new interpreter, so that script variables and errors of the previous form do not carry over.
  FPasInterpreter.reset();
  FXSDXML = std::make_unique<TMRVXSDXML>();
  TMRVXSDXML* model = FXSDXML.get();
  // The callbacks hold this object's pointer. That works because the object owns the model and
  // frees it in its own destructor.
  model->SetOnErrors([this](TXSDClass*, const QString&, TXSDClass*, int, const QStringList& lines) {
    ReportModelErrors(lines);
  });
  model->SetOnGetValue([this](TXSDClass* sender, const QString& valueDef, int typeVar, int itemIndex, bool& use,
                              QVariant& value) {
    MRVScriptGetValue(*this, sender, sender ? sender->Title() : QString(), valueDef, typeVar, itemIndex, use, value);
  });
  model->SetOnGetCondition([this](TXSDClass* sender, const QString& condition, int itemIndex, bool& use) {
    MRVScriptGetCondition(*this, sender, condition, itemIndex, use);
  });
  model->SetOnGetXSDStream([this](TMRVXSDXML*, const QString& url, QByteArray& stream) { return SchemaStream(url, stream); });
  model->SetOnMessageBox([this](void*, const QString& text, const QString& caption, TMessageBoxType type,
                                TMessageBoxButtons buttons) { return MessageBox(text, caption, type, buttons); });
  model->SetUnboundedValue(300);
  CreatePasInterpreter();
  model->SetActive(false);

  // The second definition name is used only for a batch call and only when the form has one.
  const QString name = batch && !main->DigXNameZ().isEmpty() ? main->DigXNameZ() : main->DigXName();
  QString message;
  if (!LoadDefinition(name, message)) {
    // A silent call writes the reason to the report. Otherwise MessageBox gets it, which falls
    // back on the error list when the host has no handler.
    if (silent)
      Raport(message);
    else
      MessageBox(message, QStringLiteral("UWAGA!"), TMessageBoxType::mbb_Error, TMessageBoxButtons::mbb_OK);
    FreeModel();
    return false;
  }
  FPasInterpreter->PasLIB().clear();
  // Version 14 is the last one accepted; GetCheckModuleVersion raises above the same number, so
  // both limits must move together.
  if (model->VersionDigx() >= 15) {
    FListaBledowXML.append(QStringLiteral("<b>Do przetwarzania danych wymagana jest nowsza wersja programu!</b>"));
    FreeModel();
    return false;
  }
  // Runs only for a definition that was loaded and accepted. What the script exports here is what
  // GetCzyBezPodpisu goes by.
  MRVPrepareInitialScript(*FPasInterpreter, model->InitialScript());
  // Set last, so a failed Prepare is not remembered as done.
  FLastMainFormulDataToXML = main;
  return true;
}

bool TDataXSDXML::GenerateXML(bool DopuscZbiorczy, bool Silent, QString& XML, QString& XMLForUser, bool& UserBreak,
                              const TGenerateEvents& OnGenerateBegin, const TGenerateEvents& OnGenerateEnd) {
  XML.clear();
  XMLForUser.clear();
  UserBreak = false;
  bool result = false;
  FSilentMode = Silent;
  // The output texts have been emptied by now, so a failed preparation returns false with nothing
  // left from an earlier call.
  if (!Prepare(DopuscZbiorczy, Silent)) return false;
  TMRVXSDXML* model = FXSDXML.get();
  model->SetActive(true);
  bool isLocal = true;
  try {
    // With version 0 the schema is a separate file that must be located first; for other versions
    // isLocal stays true and no file name is set.
    if (model->VersionDigx() == 0) {
      isLocal = false;
      QString local;
      QString http = model->HTTPXSDFileName();
      const auto localFile = [&](const QString& n) {
        // Only the file name is taken from the address, and it is looked for in the program folder
        // alone.
        const QString f = FileNamePart(n);
        const QString path = FProgramFolder.isEmpty() || f.isEmpty() ? QString() : QDir(FProgramFolder).filePath(f);
        return !path.isEmpty() && QFileInfo(path).isFile() ? path : QString();
      };
      if (!http.isEmpty()) {
        local = localFile(http);
        if (local.isEmpty()) {
          // The name is a script statement that gives the name.
          TMRVPasInterpreter& in = *FPasInterpreter;
          // The text becomes the body of a function Main, whose value is the real name.
          in.SetPas({QStringLiteral("function Main:String; begin"), http, QStringLiteral("end;")});
          const QVariant v = in.Run(QStringLiteral("Main"));
          // A plain name that is no valid statement leaves errors in the interpreter; they are
          // cleared so that they do not count against the form.
          in.Errors().clear();
          if (!VarIsClear(v) && !VarToStr(v).isEmpty()) {
            http = VarToStr(v);
            local = localFile(http);
          }
        }
        isLocal = !local.isEmpty();
      }
      if (!Silent) Raport(QStringLiteral("Trwa tworzenie danych XML\"."));
      // Without a local copy the model gets the name itself, after the script has replaced it
      // where it could.
      model->SetXSDFileName(isLocal ? local : http);
    }
    if (OnGenerateBegin) OnGenerateBegin(isLocal);
    FCreateXML = std::make_unique<TCreateXML>();
    FCreateXML->MainData = this;
    FCreateXML->XSDXML = model;
    FCreateXML->Execute();
    // Read before FCreateXML is freed below, since the flag lives in that object.
    UserBreak = FCreateXML->Terminated();
    // The generator writes UTF-8 with every value escaped once: its text is
    // the document, every character kept.
    XML = FCreateXML->XML;
    XMLForUser = model->LogicalXMLBody();
    // True only with an empty error list. The list is not cleared here, so lines present before
    // the call count as well.
    result = FListaBledowXML.isEmpty();
    if (OnGenerateEnd) OnGenerateEnd(isLocal);
  } catch (...) {
  }
  // Reached after an exception too, because the catch above swallows it. The creation object goes
  // first, as it points to the model.
  FCreateXML.reset();
  FreeModel();
  return result;
}

void TDataXSDXML::Terminate() {
  // Has an effect only while GenerateXML is running, so it is meant to be called from a handler
  // during that run.
  if (FCreateXML) FCreateXML->Terminate();
}

int TDataXSDXML::GetCzyBezPodpisu(TFormulData* fd, QString& ACaption, bool Silent) {
  ACaption.clear();
  FMainFormulDataToXML = fd;
  FSilentMode = Silent;
  const bool prepared = Prepare(true, Silent);
  int result = 0;
  // The presence of either key is enough; its value is not looked at.
  if (prepared && (FExportValues.IsKey(QStringLiteral("START")) || FExportValues.IsKey(QStringLiteral("JESTBEZPODPISU")))) {
    result = 1;
    ACaption = FExportValuesRec.OPISDlaUzytkownika();
  }
  // Freed, so that a later GenerateXML of the same form prepares it afresh.
  FreeModel();
  return result;
}

void TDataXSDXML::AppendPodpis(const TExportValuesRec* DanePodpisu, QStringList& XML, QStringList& XMLPodpis) {
  if (!DanePodpisu) throw std::logic_error("AppendPodpis: no authorization data");
  QString surname = DanePodpisu->NAZWISKO();
  static const QRegularExpression hyphen(QStringLiteral(" *- *"));
  // Blanks around a hyphen are removed, so a double surname "A - B" is written as "A-B".
  surname.replace(hyphen, QStringLiteral("-"));
  const Currency amount = DanePodpisu->KwotaPOP();
  const std::int64_t raw = amount.Raw();
  // From ten-thousandths to hundredths, halves away from zero: 12.345 is 123450, plus 50 gives
  // 123500, divided by 100 gives 1235, written as "12.35".
  const std::int64_t grosze = (raw >= 0 ? raw + 50 : raw - 50) / 100;
  const std::int64_t abs = grosze < 0 ? -grosze : grosze;
  // The sign is written separately, because -5 / 100 is 0 and would lose it: an amount of -0.05
  // must not become "0.05". The field width of 2 keeps the leading zero.
  const QString kwota = (grosze < 0 ? QStringLiteral("-") : QString()) + QString::number(abs / 100) + QLatin1Char('.') +
                        QStringLiteral("%1").arg(abs % 100, 2, 10, QLatin1Char('0'));
  // Flattened first and escaped last, so that the value is finished before any entity is put into
  // it.
  const QString nip = XmlEscape(OneLine(DanePodpisu->NIP()));
  const QString pesel = XmlEscape(OneLine(DanePodpisu->PESEL()));
  const QString imie = XmlEscape(OneLine(DanePodpisu->IMIE()));
  const QString nazwisko = XmlEscape(OneLine(surname));
  const QDate born = DanePodpisu->DATAUR();
  const QString dataur = XmlEscape(born.isValid() ? born.toString(QStringLiteral("yyyy-MM-dd")) : QString());
  // The tax number goes first and PESEL stands in only when it is empty. If both are empty, the
  // line below removes the empty element and the block carries neither.
  QString id = !nip.isEmpty() ? QStringLiteral("<podp:NIP>%1</podp:NIP>").arg(nip)
                              : QStringLiteral("<podp:PESEL>%1</podp:PESEL>").arg(pesel);
  id.remove(QStringLiteral("<podp:PESEL></podp:PESEL>"));
  // Each value is filled in by its own arg call, so a percent sign in one value is not taken for
  // the placeholder of another.
  const QString block =
      QStringLiteral("<podp:DaneAutoryzujace xmlns:podp=\"http://e-deklaracje.mf.gov.pl/Repozytorium/Definicje/Podpis/\">") +
      id + QStringLiteral("<podp:ImiePierwsze>%1</podp:ImiePierwsze>").arg(imie) +
      QStringLiteral("<podp:Nazwisko>%1</podp:Nazwisko>").arg(nazwisko) +
      QStringLiteral("<podp:DataUrodzenia>%1</podp:DataUrodzenia>").arg(dataur) +
      QStringLiteral("<podp:Kwota>%1</podp:Kwota>").arg(XmlEscape(kwota)) + QStringLiteral("</podp:DaneAutoryzujace>");
  QString text = XML.join(QStringLiteral("\r\n"));
  if (!text.isEmpty()) {
    // The block goes in front of each closing Deklaracja tag, with or without the tns prefix.
    for (const QString& end : {QStringLiteral("</Deklaracja>"), QStringLiteral("</tns:Deklaracja>")}) {
      qsizetype at = 0;
      while ((at = text.indexOf(end, at)) >= 0) {
        text.insert(at, block);
        // Steps over the block and the tag just handled; searching from the old position would
        // find the same tag again and never end.
        at += block.size() + end.size();
      }
    }
    XML = text.split(QStringLiteral("\r\n"));
  }
  // Returned on its own as well, even when XML was empty and nothing could be inserted.
  XMLPodpis = QStringList{block};
}

// ---- "P" bindings -------------------------------------------------------------------------

QString TDataXSDXML::UpperCased(const QString& text, const TFormulData* form) const {
  // FNoUpperCase beats both the global switch and the form's own setting.
  if (FNoUpperCase) return text;
  if (FUpperCaseAll || (form && form->UpperCaseDoc())) return QLocale(QLocale::Polish).toUpper(text);
  return text;
}

bool TDataXSDXML::ReadBindingField(const QString& symbol, int typeVar, QVariant& value) {
  TFormulData* form = FCurrentFormulDataXML;
  if (!form) return false;
  TFormulField* f = form->GetField(symbol, QString(), true);
  bool present = false;
  try {
    // FIsOrgValue chooses between the stored and the visible value, here and in the rest of the
    // method. The result tells only whether the field holds something; value is filled either way.
    present = FIsOrgValue ? !f->ValueSys().isEmpty() : (f->existValueVisible && !f->ValueVisible().isEmpty());
  } catch (...) {
    // A field whose value cannot be read counts as empty.
    present = false;
  }
  // In test mode the value is the field's symbol followed by its linked symbols, parted by blanks:
  // links "A,B" of field X give "X A B".
  if (FTESTXML) {
    QString s = f->Symbol();
    for (const QString& link : f->LinkSymbols().split(QLatin1Char(','), Qt::SkipEmptyParts)) s += u' ' + link.trimmed();
    value = s;
    return present;
  }
  const QString text = FIsOrgValue ? f->ValueSys() : (f->existValueVisible ? f->ValueVisible() : QString());
  const auto plain = [&](QString s) {
    s.replace(QLatin1String("\r\n"), QLatin1String(" "));
    s.replace(QChar(kNbsp), QLatin1Char(' '));
    return UpperCased(s, form);
  };
  if (text.isEmpty()) {
    // An empty field still needs a value of the requested type: null for the first group, zero for
    // the common numbers and amounts, an empty text otherwise.
    switch (typeVar) {
      case varSmallint: case varDate: case varBoolean: case varShortInt: case varByte: case varWord:
      case varLongWord: value = VarNull(); break;
      case varInteger: value = 0; break;
      case varSingle: case varDouble: value = 0.0; break;
      case varCurrency: value = VarFromCurrency(Currency()); break;
      case varInt64: value = qint64(0); break;
      default: value = QString();
    }
    return present;
  }
  // Visible values are passed on as text, whatever type was asked for; the conversions below apply
  // to stored values only.
  if (!FIsOrgValue) {
    value = plain(text);
    return present;
  }
  switch (typeVar) {
    case varSmallint: case varInteger: case varShortInt: case varByte: case varWord: case varLongWord:
    case varInt64: case varUInt64: value = qint64(f->AsNumber()); break;
    case varSingle: case varDouble: value = f->AsFloat(); break;
    case varCurrency: value = VarFromCurrency(f->AsCurrency()); break;
    // The field gives its date as a day number, which has to be converted before it can go into a
    // date value.
    case varDate: value = VarFromDate(DayNumberToDate(f->AsDate())); break;
    case varBoolean: value = f->AsBoolean(); break;
    default: value = plain(f->AsString());
  }
  return present;
}

// ---- Form functions ------------------------------------------------------------------------

TFormulData* TDataXSDXML::GetFormulByAlias(const QString& Alias) const {
  TFormulData* main = FMainFormulDataToXML;
  if (!main) return nullptr;
  // The main form answers to its alias and to its project symbol, in any case; only then are its
  // subforms searched.
  if (main->AliasSymbol().compare(Alias, Qt::CaseInsensitive) == 0 ||
      main->ProjectSymbol().compare(Alias, Qt::CaseInsensitive) == 0)
    return main;
  return main->SubDataByAlias(Alias);
}

// Never returns null, as an unknown alias raises an error. The Ex functions rely on this and use
// the result without a test.
TFormulData* TDataXSDXML::FormOfAlias(const QVariant& alias) const {
  TFormulData* f = GetFormulByAlias(ArgText(alias));
  if (!f) Raise(QStringLiteral("Nieznany alias formularza: %1").arg(ArgText(alias)));
  return f;
}

TKodUSResolver& TDataXSDXML::KodUS(void (TCreateXML::*Choice)()) {
  if (!FKodUS) {
    if (!FKwitlok) {
      // One library shared by all data objects that were given none; it lives until the program
      // ends.
      static TKwitlokLibrary kwitlok(GetProgramDir());
      FKwitlok = &kwitlok;
    }
    TKodUSContext c;
    c.FieldText = [this](const QString& symbol) {
      // The form is looked up when the resolver asks, not when it is built, so the one resolver
      // follows later changes of the current form.
      TFormulData* form = FCurrentFormulDataXML;
      return form ? form->GetField(symbol, QString(), true)->ValueVisible() : QString();
    };
    c.OnMessageBox = [this](void*, const QString& text, const QString& caption, TMessageBoxType type,
                            TMessageBoxButtons buttons) { return MessageBox(text, caption, type, buttons); };
    c.OnInputBox = [this](const QString& caption, const QString& label, QString& value) {
      if (!OnInputBox) return false;
      const TPasRunClockPause pause(PasInterpreter().RunState());
      value = OnInputBox(caption, label, value);
      return true;
    };
    c.OnAddRaport = [this](const QString& line) { Raport(line); };
    c.AddError = [this](const QString& line) { FListaBledowXML.append(line); };
    c.SchemaTexts = [this](const QString& alias) { return SchemaEntryTexts(SchemaArchive(), ResAlias(alias)); };
    FKodUS = std::make_unique<TKodUSResolver>(c, Wendok(), *FKwitlok);
  }
  // What follows depends on the call and is set each time: the pick method, the host's handler,
  // the caption and the silent flag. The resolver itself is built only once.
  TKodUSContext& c = FKodUS->Context();
  // The pick is offered only when the host can show a list (the resolver
  // tells the user a list follows only then).
  c.OnListboxSelectItem = nullptr;
  if (OnListboxSelectItem)
    c.OnListboxSelectItem = [this, Choice](const QString& title, const QStringList& items, QString& picked) {
      TCreateXML own;
      // Outside a generation there is no creation object, so a temporary one carries the pick.
      TCreateXML* creation = FCreateXML ? FCreateXML.get() : &own;
      creation->MainData = this;
      creation->FLista = items;
      creation->Opis = title;
      {
        const TPasRunClockPause pause(PasInterpreter().RunState());
        (creation->*Choice)();
      }
      picked = creation->nazwaUS;
      // False tells the resolver that the user chose nothing.
      return !picked.isEmpty();
    };
  c.ShortCaption = FCurrentFormulDataXML ? FCurrentFormulDataXML->ShortCaption() : QString();
  c.SilentMode = FSilentMode;
  return *FKodUS;
}

QString TDataXSDXML::SzukajKod(TFormulData* form, const QString& typeName, int mode, const QString& rawName,
                               const QString& description) {
  if (!form) return QString();
  QString name = rawName.trimmed();
  name.replace(QChar(kNbsp), QLatin1Char(' '));
  QStringList& choices = FListaListUzytkownika.GetLista(typeName);
  // Lines have the form "name=code". Without an equals sign indexOf gives -1, and both helpers
  // then return the whole line.
  const auto codeOf = [](const QString& line) { return line.mid(line.indexOf(QLatin1Char('=')) + 1); };
  const auto nameOf = [](const QString& line) { return line.left(line.indexOf(QLatin1Char('='))); };
  // Earlier picks of the user come first, by code and then by name, so a question already answered
  // is not asked again.
  for (const QString& line : choices)
    if (codeOf(line).compare(name, Qt::CaseInsensitive) == 0) return codeOf(line);
  // An empty field is looked up under its description, which is also the name its pick is
  // remembered by.
  if (name.isEmpty()) name = description;
  for (const QString& line : choices)
    if (nameOf(line).compare(name, Qt::CaseInsensitive) == 0) return codeOf(line);
  QStringList& list = FListaList.GetLista(typeName);
  // Filled from the model only once, since list refers to the stored list; this happens only in
  // mode 1 and while a model exists.
  if (list.isEmpty() && mode == 1 && FXSDXML) {
    // The enumeration of the type: "documentation=value" lines.
    for (const QString& line : FXSDXML->GetList1(typeName).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
      list.append(line);
  }
  if (list.isEmpty()) {
    MessageBox(QStringLiteral("Program nie może rozpoznać wpisanej nazwy (\"%1\") dla: \"%2\" ").arg(name, description),
               QStringLiteral("Tworzenie danych do wysłania..."), TMessageBoxType::mbb_Information,
               TMessageBoxButtons::mbb_OK);
    return QString();
  }
  // Names are tried before codes: with "Opole=12" in the list, "opole" gives "12". A text that is
  // itself a code is returned by the loop after this one.
  for (const QString& line : list)
    if (nameOf(line).compare(name, Qt::CaseInsensitive) == 0) return codeOf(line);
  for (const QString& line : list)
    if (codeOf(line).compare(name, Qt::CaseInsensitive) == 0) return name;
  TCreateXML own;
  TCreateXML* creation = FCreateXML ? FCreateXML.get() : &own;
  creation->MainData = this;
  creation->FLista = list;
  creation->Opis = description;
  {
    const TPasRunClockPause pause(PasInterpreter().RunState());
    creation->WyborZListyProc();
  }
  const QString code = VarToStr(creation->Result);
  // Remembered as "name=code" for the loops at the top. A cancelled pick is not kept, so the user
  // is asked again next time.
  if (!code.isEmpty()) choices.append(name + u'=' + code);
  return code;
}

void TDataXSDXML::PublishFormFunctions() {
  using A = TMRVPasInterpreterArgs;
  // A reader of the current form, or of the form named by the first argument.
  const auto form = [this](const A& a, bool withAlias) -> TFormulData* {
    // Only the branch with an alias is sure to return a form; the current form may be null and has
    // to be tested by the reader.
    return withAlias ? FormOfAlias(a.Values[0]) : FCurrentFormulDataXML;
  };
  const auto field = [](TFormulData* f, const QVariant& symbol) {
    return f->GetField(ArgText(symbol), QString(), true);
  };
  // The published functions are called after this method has returned, so they take the local
  // helpers by value; a reference to one would dangle.
  const auto get = [this](const char* name, TExternalGetFunction fn) { PublishGetMethod(QString::fromLatin1(name), std::move(fn)); };
  const auto set = [this](const char* name, TExternalSetFunction fn) { PublishSetMethod(QString::fromLatin1(name), std::move(fn)); };

  get("GetCheckModuleVersion", [](QVariant& v, A& a) {
    if (a.Values[0].toInt() > 14) Raise(ArgText(a.Values[1]));
    v = true;
  });
  get("GetSetMaxCount", [this](QVariant& v, A& a) {
    // Works only while the model is handling an element; otherwise the script gets false.
    if (!FCurrentXSDClass) {
      v = false;
      return;
    }
    FCurrentXSDClass->SetMaxCount(a.Values[0].toInt());
    v = true;
  });
  const auto kodUs = [this](TFormulData* f, const QVariant& fieldArg, bool head) {
    if (!f) return QString();
    TFormulData* saved = FCurrentFormulDataXML;
    // The resolver reads fields through FCurrentFormulDataXML, so the form is made current for the
    // call and the former one is put back on the normal and on the throwing path.
    FCurrentFormulDataXML = f;
    QString code;
    try {
      const TKodUSResolver::TPerson person = FKogoMainFormulXML ? TKodUSResolver::Malzonek : TKodUSResolver::Podatnik;
      code = head ? KodUS(&TCreateXML::WyborNaczelnikaUSProc).UstalKodNaczelnikaUS(ArgText(fieldArg), person)
                  : KodUS(&TCreateXML::WyborUSProc).UstalKodUS(ArgText(fieldArg), false, person);
    } catch (...) {
      FCurrentFormulDataXML = saved;
      throw;
    }
    FCurrentFormulDataXML = saved;
    // The empty code is still returned, but the error added here names the form that caused it.
    if (code.isEmpty())
      PasInterpreter().AddErr(
          (head ? QStringLiteral("W formularzu %1 nie można odczytać naczelnika urzędu skarbowego.")
                : QStringLiteral("W formularzu %1 nie można odczytać urzędu skarbowego."))
              .arg(f->ShortCaption()));
    return code;
  };
  get("GetDajKodUS", [this, kodUs](QVariant& v, A& a) { v = kodUs(FCurrentFormulDataXML, a.Values[0], false); });
  get("GetDajKodUSEx", [this, kodUs](QVariant& v, A& a) { v = kodUs(FormOfAlias(a.Values[0]), a.Values[1], false); });
  get("GetDajKodNaczelnikaUS", [this, kodUs](QVariant& v, A& a) { v = kodUs(FCurrentFormulDataXML, a.Values[0], true); });
  get("GetDajKodNaczelnikaUSEx",
      [this, kodUs](QVariant& v, A& a) { v = kodUs(FormOfAlias(a.Values[0]), a.Values[1], true); });
  const auto szukaj = [this](TFormulData* f, const QString& type, int mode, const QString& name, const QString& opis) {
    const QString code = SzukajKod(f, type, mode, name, opis);
    if (f && code.isEmpty())
      PasInterpreter().AddErr(
          QStringLiteral("W formularzu %1 nie można odczytać kodu typu %2 dla %3.").arg(f->ShortCaption(), type, name));
    return code;
  };
  get("GetKodZListy", [this, szukaj](QVariant& v, A& a) {
    v = szukaj(FCurrentFormulDataXML, ArgText(a.Values[0]), a.Values[1].toInt(), ArgText(a.Values[2]), ArgText(a.Values[3]));
  });
  get("GetKodZListyEx", [this, szukaj](QVariant& v, A& a) {
    // Here the alias is the third argument, after type and mode, whereas the other Ex functions
    // take it first.
    TFormulData* f = FormOfAlias(a.Values[2]);
    TFormulData* saved = FCurrentFormulDataXML;
    FCurrentFormulDataXML = f;
    try {
      v = szukaj(f, ArgText(a.Values[0]), a.Values[1].toInt(), ArgText(a.Values[3]), ArgText(a.Values[4]));
    } catch (...) {
      FCurrentFormulDataXML = saved;
      throw;
    }
    FCurrentFormulDataXML = saved;
  });
  // Typed readers: (name, name of the Ex form, reader).
  const auto typed = [&](const char* name, const char* nameEx, std::function<QVariant(TFormulField*)> read,
                         QVariant none) {
    get(name, [form, field, read, none](QVariant& v, A& a) {
      TFormulData* f = form(a, false);
      // Without a current form the reader gives the neutral value of its type. The Ex form needs
      // none, because an unknown alias raises an error.
      v = f ? read(field(f, a.Values[0])) : none;
    });
    get(nameEx, [form, field, read](QVariant& v, A& a) { v = read(field(form(a, true), a.Values[1])); });
  };
  typed("GetKWOTA", "GetKWOTAEx", [](TFormulField* f) { return VarFromCurrency(f->AsCurrency()); },
        VarFromCurrency(Currency()));
  typed("GetDATA", "GetDATAEx", [](TFormulField* f) { return VarFromDate(DayNumberToDate(f->AsDate())); },
        VarFromDate(DayNumberToDate(0)));
  typed("GetPROCENT", "GetPROCENTEx", [](TFormulField* f) { return QVariant(f->AsFloat()); }, QVariant(0.0));
  typed("GetNumer", "GetNumerEx", [](TFormulField* f) { return QVariant(qint64(f->AsNumber())); }, QVariant(qint64(0)));
  const auto datePart = [](int part) {
    return [part](TFormulField* f) -> QVariant {
      const QString t = f->AsString().trimmed();
      // A text under five characters is the number itself, so "2023" works for the year and "5"
      // for the month. Longer texts are dates, and "2023-05-17" gives 2023, 5 or 17.
      if (t.size() < 5) {
        f->SetDataType(dt_Number);
        return int(f->AsNumber());
      }
      // With a hyphen the text is read as a written date, without one as a day number. The new
      // type stays on the field afterwards.
      f->SetDataType(t.contains(QLatin1Char('-')) ? dt_Date : dt_Float);
      double day = 0;
      try {
        day = f->AsDate();
      } catch (...) {
        return VarNull();
      }
      // No usable date: null, not 0, so the script can tell it from a number.
      if (day <= 0) return VarNull();
      const QDate d = DayNumberToDate(day);
      return part == 0 ? d.year() : part == 1 ? d.month() : d.day();
    };
  };
  typed("GetRok", "GetRokEx", datePart(0), QVariant(0));
  typed("GetMiesiac", "GetMiesiacEx", datePart(1), QVariant(0));
  typed("GetDzien", "GetDzienEx", datePart(2), QVariant(0));
  const auto switchNumber = [](TFormulField* f) -> QVariant {
    TFormulField* bits = f->BitsField() ? f->BitsField() : f;
    // The position of the first "1", counted from 0: "0010" gives 2. A field with no "1" gives 0,
    // the same as one that starts with it.
    const qsizetype at = bits->ValueSys().indexOf(QLatin1Char('1'));
    return int(at < 0 ? 0 : at);
  };
  typed("GetDajNumerPrzelacznika", "GetDajNumerPrzelacznikaEx", switchNumber, QVariant(0));

  get("GetTEKST", [this, field](QVariant& v, A& a) {
    TFormulData* f = FCurrentFormulDataXML;
    if (!f) {
      v = QString();
      return;
    }
    TFormulField* fl = field(f, a.Values[0]);
    // The stored value is handed over as it is; upper case and the replacement of non-breaking
    // spaces apply to the visible text only.
    if (FIsOrgValueGetTekst) {
      v = fl->ValueSys();
      return;
    }
    QString s = UpperCased(fl->ValueVisible(), f);
    s.replace(QChar(kNbsp), QLatin1Char(' '));
    v = s;
  });
  get("GetTEKSTEx", [this, field](QVariant& v, A& a) {
    TFormulData* f = FormOfAlias(a.Values[0]);
    TFormulField* fl = field(f, a.Values[1]);
    v = FIsOrgValueGetTekst ? fl->ValueSys() : UpperCased(fl->ValueVisible(), f);
  });
  set("SetTEKST", [this, field](const QVariant& v, A& a) {
    // Without a current form the assignment is ignored.
    if (FCurrentFormulDataXML) field(FCurrentFormulDataXML, a.Values[0])->SetValue(QVariant(VarToStr(v)));
  });
  set("SetTEKSTEx", [this, field](const QVariant& v, A& a) {
    field(FormOfAlias(a.Values[0]), a.Values[1])->SetValue(QVariant(VarToStr(v)));
  });
  const auto listed = [](TFormulData* f, const QVariant& list, const QString& where,
                         const std::function<void(TFormulField*)>& each) {
    for (const QVariant& e : list.toList()) {
      // Looked up with create: a field the text does not carry reads as empty.
      (void)where;
      each(f->GetField(VarToStr(e), QString(), true));
    }
  };
  const auto sumaTx = [listed](TFormulData* f, const QVariant& list, const QString& where) -> QVariant {
    QString s;
    // Joins the stored texts in the order of the list, with nothing between them.
    if (f) listed(f, list, where, [&](TFormulField* fl) { s += fl->ValueSys(); });
    return s;
  };
  get("GetSUMATx", [this, sumaTx](QVariant& v, A& a) { v = sumaTx(FCurrentFormulDataXML, a.Values[0], QStringLiteral("funkcji SumaTx()")); });
  get("GetSUMATxEx", [this, sumaTx](QVariant& v, A& a) {
    v = sumaTx(FormOfAlias(a.Values[0]), a.Values[1], QStringLiteral("funkcji SumaTxEx()"));
  });
  const auto suma = [listed](TFormulData* f, const QVariant& list) -> QVariant {
    Currency total;
    // Adds as Currency, not as double, so amounts sum without binary rounding errors. Without a
    // form the total stays at its initial value.
    if (f) listed(f, list, QStringLiteral("funkcji Suma()"), [&](TFormulField* fl) { total = total + fl->AsCurrency(); });
    return VarFromCurrency(total);
  };
  get("GetSUMA", [this, suma](QVariant& v, A& a) { v = suma(FCurrentFormulDataXML, a.Values[0]); });
  get("GetSUMAEx", [this, suma](QVariant& v, A& a) { v = suma(FormOfAlias(a.Values[0]), a.Values[1]); });
  const auto tak = [](TFormulData* f, const QVariant& fieldArg, const QVariant& options) -> QVariant {
    if (!f) return false;
    TFormulField* fl = f->GetField(ArgText(fieldArg), QString(), true);
    // The switches may be kept in a separate field, which is used unless this field holds bits
    // itself.
    TFormulField* bitsOf = fl->BitsField() && fl->DataType() != dt_Bits ? fl->BitsField() : fl;
    const TBits bits = bitsOf->AsBits();
    for (int o : ArgInts(options))
      if (o >= 0 && o < 256 && bits.test(std::size_t(o))) return true;
    return false;
  };
  get("GetTAK", [this, tak](QVariant& v, A& a) { v = tak(FCurrentFormulDataXML, a.Values[0], a.Values[1]); });
  get("GetTAKEx", [this, tak](QVariant& v, A& a) { v = tak(FormOfAlias(a.Values[0]), a.Values[1], a.Values[2]); });
  get("GetNULLResult", [this](QVariant& v, A&) {
    FNULLResult = true;
    v = true;
  });
  get("GetHIDEResult", [this](QVariant& v, A&) {
    FHideResult = true;
    v = true;
  });
  get("GetNextForm", [this](QVariant& v, A&) {
    v = false;
    if (!OnGetNextForm) return;
    TFormulData* next = FMainFormulDataToXML;
    const TGetNextFormResult r = OnGetNextForm(this, next);
    // Only these two answers change the form, and they set main and current form together, so that
    // both point to the same one. Other answers leave everything as it was.
    if (r == gnfr_AddFirst || r == gnfr_AddNext) {
      FMainFormulDataToXML = next;
      FCurrentFormulDataXML = next;
      FResetCurrentFormulData = r == gnfr_AddNext;
      v = true;
    }
  });
  get("GetDajGLOWNYALIAS", [this](QVariant& v, A&) {
    v = FMainFormulDataToXML ? FMainFormulDataToXML->AliasSymbol() : QString();
  });
  get("GetCzyJestFormularz", [this](QVariant& v, A& a) { v = GetFormulByAlias(ArgText(a.Values[0])) != nullptr; });
  get("GetDajAliasFormularza", [this](QVariant& v, A& a) {
    v = QString();
    if (!FMainFormulDataToXML) return;
    const QString symbol = ArgText(a.Values[0]);
    int n = a.Values[1].toInt();
    for (int i = 0; i < FMainFormulDataToXML->SubDataCount(); ++i) {
      TFormulData* s = FMainFormulDataToXML->SubData(i);
      // The counter goes down only at a matching form, because the tests before it stop early.
      // With 2 the second match is returned; 0 or less finds none and leaves the empty text.
      if (s && s->ProjectSymbol().compare(symbol, Qt::CaseInsensitive) == 0 && --n == 0) {
        v = FMainFormulDataToXML->SubDataAlias(i);
        return;
      }
    }
  });
  get("GetUstawFormularz", [this](QVariant& v, A& a) {
    FCurrentFormulDataXML = GetFormulByAlias(ArgText(a.Values[0]));
    if (!FCurrentFormulDataXML) Raise(QStringLiteral("Nieznany alias formularza: %1").arg(ArgText(a.Values[0])));
    v = true;
  });
  get("GetEdytujMemo", [this](QVariant& v, A& a) {
    QStringList lines = ArgText(a.Values[1]).split(QStringLiteral("\r\n"));
    if (OnEditMemo) {
      const TPasRunClockPause pause(PasInterpreter().RunState());
      // If the user declines, or the host has no editor, the script gets its own text back.
      if (OnEditMemo(ArgText(a.Values[0]), lines)) {
        v = lines.join(QStringLiteral("\r\n"));
        return;
      }
    }
    v = ArgText(a.Values[1]);
  });
  get("GetIndex", [this](QVariant& v, A&) { v = FCurrentIndex; });
  get("GetUtworzPole", [this, field](QVariant& v, A& a) {
    // Looking the field up also creates it, which is what the script calls this for.
    v = FCurrentFormulDataXML != nullptr && field(FCurrentFormulDataXML, a.Values[0]) != nullptr;
  });
  get("GetUtworzPoleEx", [this, field](QVariant& v, A& a) { v = field(FormOfAlias(a.Values[0]), a.Values[1]) != nullptr; });
  get("GetIMPORT", [this](QVariant& v, A& a) {
    // Reads what SetEKSPORT stored, so scripts of one run can pass values to each other; Prepare
    // empties the store for the next run.
    const QVariant x = FExportValues.GetVariantByName(ArgText(a.Values[0]));
    v = VarIsClear(x) ? QVariant() : x;
  });
  get("GetEKSPORT", [](QVariant& v, A&) { v = 0; });
  set("SetEKSPORT", [this](const QVariant& v, A& a) { FExportValues.Add(ArgText(a.Values[0]), v); });
  get("GetExtProc", [](QVariant& v, A&) { v = QVariant(); });
  get("GetUSETRIM", [this](QVariant& v, A& a) {
    if (FXSDXML) FXSDXML->SetUseTrim(a.Values[0].toBool());
    v = QVariant();
  });
  get("GetAddErr", [this](QVariant& v, A& a) {
    AddErr(ArgText(a.Values[0]));
    v = QVariant();
  });
  get("GetAddInfo", [this](QVariant& v, A& a) {
    AddInfo(ArgText(a.Values[0]));
    v = QVariant();
  });
  // Publishes a function that sets one switch of this object through a member pointer. The script
  // uses it for its effect, as the result is unassigned.
  const auto flag = [&](const char* name, bool TDataXSDXML::*member) {
    get(name, [this, member](QVariant& v, A& a) {
      this->*member = a.Values[0].toBool();
      v = QVariant();
    });
  };
  flag("GetSetUpperCaseAll", &TDataXSDXML::FUpperCaseAll);
  flag("GetNOUppercase", &TDataXSDXML::FNoUpperCase);
  // OrgValue governs what ReadBindingField returns, while the next one governs only the Tekst
  // functions.
  flag("GetOrgValue", &TDataXSDXML::FIsOrgValue);
  flag("GetOrgValueGetTekst", &TDataXSDXML::FIsOrgValueGetTekst);
  get("GetSetAddResAlias", [this](QVariant& v, A& a) {
    // Stored under the folded name that ResAlias looks up; a second call for the same name
    // replaces the first.
    FResAliases.insert(ArgText(a.Values[0]).toCaseFolded(), ArgText(a.Values[1]));
    v = QVariant();
  });
  get("GetKomunikat", [this](QVariant& v, A& a) {
    // With no host handler this text lands in the error list, so even a plain message then makes
    // GenerateXML return false.
    MessageBox(ArgText(a.Values[0]), QStringLiteral("Informacja"), TMessageBoxType::mbb_Information,
               TMessageBoxButtons::mbb_OK);
    v = ArgText(a.Values[0]);
  });
}

// ---- Registration ---------------------------------------------------------------------------

void RegisterGeneralScriptFunctions(TMRVPasInterpreter& in) {
  // The argument types must agree in number and order with the a.Values entries each function
  // reads, since the functions do not check the count themselves.
  const auto reg = [&](const char* name, std::uint16_t result, TGlobalExternalGetFunction fn,
                       std::vector<std::uint16_t> args) {
    in.RegisterGlobalFunction(QString::fromLatin1(name), result, nullptr, fn, args);
  };
  reg("UsunZnaki", varString, &FnUsunZnaki, {varString, varString});
  reg("UsunCRLF", varString, &FnUsunCRLF, {varString});
  reg("IntToStr", varString, &FnIntToStr, {varInteger});
  reg("StrToInt", varInteger, &FnStrToInt, {varString});
  reg("Pos", varInteger, &FnPos, {varString, varString});
  reg("Trim", varString, &FnTrim, {varString});
  reg("Copy", varString, &FnCopy, {varString, varInteger, varInteger});
  reg("LoadChar", varString, &FnLoadChar, {varString, varString, varInteger});
  reg("Zaokraglij", varDouble, &FnZaokraglij, {varDouble, varDouble, varByte, varBoolean});
  reg("IleSlow", varInteger, &FnIleSlow, {varString});
  reg("DajSlowa", varString, &FnDajSlowa, {varString, std::uint16_t(kArrayOf + varWord)});
  reg("DajBezSlow", varString, &FnDajBezSlow, {varString, std::uint16_t(kArrayOf + varWord)});
  reg("Komunikat", varString, &FnKomunikat, {varString});
  reg("UpperCase", varString, &FnUpperCase, {varString});
  reg("Length", varInteger, &FnLength, {varString});
}

void RegisterFormScriptFunctions(TMRVPasInterpreter& in) {
  // Comes first, so that every general function is there before the form's own entries are added.
  RegisterGeneralScriptFunctions(in);
  // The names are a comma-separated list, the first being shared with the plain version: "Kwota"
  // takes a field, or an alias and a field. The getter and setter names must match those in
  // PublishFormFunctions; an empty setter name makes the function read-only.
  const auto reg = [&](const char* names, std::uint16_t result, const char* setName, const char* getName,
                       std::vector<std::uint16_t> args) {
    in.RegisterFunctionNames(QString::fromLatin1(names), result, QString::fromLatin1(setName),
                             QString::fromLatin1(getName), args);
  };
  const std::uint16_t S = varString, I = varInteger;
  const std::uint16_t words = kArrayOf + varWord, bytes = kArrayOf + varByte, variants = kArrayOf + varVariant;
  // The message box of Komunikat is the data object's: a later entry of the
  // name, tried first.
  reg("Komunikat", S, "", "GetKomunikat", {S});
  reg("CheckModuleVersion", varBoolean, "", "GetCheckModuleVersion", {I, S});
  reg("SetMaxCount", varBoolean, "", "GetSetMaxCount", {I});
  reg("DajKodUs", S, "", "GetDajKodUS", {I});
  reg("DajKodUs,DajKodUsEx", S, "", "GetDajKodUSEx", {S, I});
  reg("DajKodNaczelnikaUs", S, "", "GetDajKodNaczelnikaUS", {I});
  reg("DajKodNaczelnikaUs,DajKodNaczelnikaUsEx", S, "", "GetDajKodNaczelnikaUSEx", {S, I});
  reg("SzukajKod", S, "", "GetKodZListy", {S, varByte, S, S});
  // The alias stands third here, in line with how GetKodZListyEx reads its arguments.
  reg("SzukajKodEx", S, "", "GetKodZListyEx", {S, varByte, S, S, S});
  reg("Kwota", varCurrency, "", "GetKWOTA", {I});
  reg("Kwota,KwotaEx", varCurrency, "", "GetKWOTAEx", {S, I});
  reg("Data", varDate, "", "GetDATA", {I});
  reg("Data,DataEx", varDate, "", "GetDATAEx", {S, I});
  reg("Rok", I, "", "GetRok", {I});
  reg("Rok,RokEx", I, "", "GetRokEx", {S, I});
  reg("Miesiac", I, "", "GetMiesiac", {I});
  reg("Miesiac,MiesiacEx", I, "", "GetMiesiacEx", {S, I});
  reg("Dzien", I, "", "GetDzien", {I});
  reg("Dzien,DzienEx", I, "", "GetDzienEx", {S, I});
  reg("Procent", varDouble, "", "GetPROCENT", {I});
  reg("Procent,ProcentEx", varDouble, "", "GetPROCENTEx", {S, I});
  // A field may be given by number or by symbol. Both entries lead to the same functions, which
  // turn the argument into text first. Tekst can also be assigned to, as it has a setter.
  reg("Tekst", S, "SetTEKST", "GetTEKST", {I});
  reg("Tekst", S, "SetTEKST", "GetTEKST", {S});
  reg("Tekst,TekstEx", S, "SetTEKSTEx", "GetTEKSTEx", {S, I});
  reg("Tekst,TekstEx", S, "SetTEKSTEx", "GetTEKSTEx", {S, S});
  reg("SumaTx", S, "", "GetSUMATx", {words});
  reg("SumaTx,SumaTxEx", S, "", "GetSUMATxEx", {S, words});
  reg("Suma", varCurrency, "", "GetSUMA", {words});
  reg("Suma,SumaEx", varCurrency, "", "GetSUMAEx", {S, words});
  reg("Tak", varBoolean, "", "GetTAK", {I, bytes});
  // The options are declared as an array of bytes, which fits the range of 0 to 255 that the
  // function tests.
  reg("Tak,TakEx", varBoolean, "", "GetTAKEx", {S, I, bytes});
  reg("Numer", I, "", "GetNumer", {I});
  reg("Numer,NumerEx", I, "", "GetNumerEx", {S, I});
  reg("DajNumerPrzelacznika", I, "", "GetDajNumerPrzelacznika", {I});
  reg("DajNumerPrzelacznika,DajNumerPrzelacznikaEx", I, "", "GetDajNumerPrzelacznikaEx", {S, I});
  reg("PustyWynik", varBoolean, "", "GetNULLResult", {});
  reg("UkryjWynik", varBoolean, "", "GetHIDEResult", {});
  reg("DajGlownyAlias", S, "", "GetDajGLOWNYALIAS", {});
  reg("CzyJestFormularz", varBoolean, "", "GetCzyJestFormularz", {S});
  reg("NextForm", varBoolean, "", "GetNextForm", {});
  reg("DajAliasFormularza", S, "", "GetDajAliasFormularza", {S, I});
  reg("UstawFormularz", varBoolean, "", "GetUstawFormularz", {S});
  reg("Index", I, "", "GetIndex", {});
  reg("EdytujMemo", S, "", "GetEdytujMemo", {S, S});
  // Registered for a number and for a symbol, as with Tekst.
  reg("UtworzPole", varBoolean, "", "GetUtworzPole", {I});
  reg("UtworzPole", varBoolean, "", "GetUtworzPole", {S});
  reg("UtworzPole,UtworzPoleEx", varBoolean, "", "GetUtworzPoleEx", {S, I});
  reg("UtworzPole,UtworzPoleEx", varBoolean, "", "GetUtworzPoleEx", {S, S});
  reg("Import", varVariant, "", "GetIMPORT", {S});
  // Made for assignment: the setter stores the value for Import, while reading gives 0.
  reg("Eksport", varVariant, "SetEKSPORT", "GetEKSPORT", {S});
  reg("ExtProc", varVariant, "", "GetExtProc", {S, variants});
  reg("UseTrim", varBoolean, "", "GetUSETRIM", {varBoolean});
  reg("AddErr", varBoolean, "", "GetAddErr", {S});
  reg("AddInfo", varBoolean, "", "GetAddInfo", {S});
  reg("SetUpperCaseAll", varBoolean, "", "GetSetUpperCaseAll", {varBoolean});
  reg("NoUpperCase", varBoolean, "", "GetNOUppercase", {varBoolean});
  reg("OrgValue", varBoolean, "", "GetOrgValue", {varBoolean});
  reg("OrgValueGetTekst", varBoolean, "", "GetOrgValueGetTekst", {varBoolean});
  reg("AddResAlias", varBoolean, "", "GetSetAddResAlias", {S, S});
}

}  // namespace ekspedon
