/*
 * Turns an office name or a head-of-office name from a form field into its code. TKodUSResolver
 * reads and normalises the field, then falls back through the per-person TKodyUS cache, the
 * library behind TGlobalRec, the schema texts and finally the list and input events; the order
 * differs between its two Ustal methods. An empty string means "no answer" at each step, which
 * lets one source hand over to the next. TGlobalRec makes one load attempt per object, and its
 * wrappers call LoadLib under a recursive mutex before they bind a function. The built-in schema
 * look-ups are plain string searches, with no XML parsing.
 */
#include "ekspedonlib/engine/UKodyUS.h"

#include "ekspedonlib/engine/UHTAFiles.h"
#include "vosk2lib/UKwitlokBinding.h"
#include "vosk2lib/UVosk2LibVerInfo.h"
#include "vosk2lib/ekspedon/UVosk2LIBCodePage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QtDebug>

#include <dlfcn.h>

#include <algorithm>

namespace ekspedon {

// ---- TKodyUS -------------------------------------------------------------------

QString TKodyUS::Key(const QString& ANazwaUS) {
  QString key = ANazwaUS.toUpper();
  // Plain spaces go, other white space stays: "Urząd Skarbowy" and "URZĄDSKARBOWY" share one key,
  // but a U+00A0 would make a different one. ReadName turns U+00A0 into a space before names get
  // here.
  key.remove(QLatin1Char(' '));
  return key;
}

QString TKodyUS::GetKod(const QString& ANazwaUS) const {
  const QString key = Key(ANazwaUS);
  for (const auto& [name, code] : FItems)
    if (name == key) return code;
  // Empty stands for "not known"; SetKod refuses empty codes, so it cannot be confused with a
  // stored value.
  return {};
}

void TKodyUS::SetKod(const QString& ANazwaUS, const QString& Value) {
  // Callers pass the result of a failed look-up straight in: an empty Value changes nothing, and
  // the next source can still answer. As a known name is not overwritten, the order of SetKod
  // calls is the order of precedence.
  if (ANazwaUS.isEmpty() || Value.isEmpty() || !GetKod(ANazwaUS).isEmpty()) return;
  FItems.append({Key(ANazwaUS), Value});
}

// ---- Schemas -------------------------------------------------------------------

namespace {

// Whether the bytes hold at least one complete UTF-8 multi-byte sequence.
bool HoldsUtf8Sequence(const QByteArray& bytes) {
  const qsizetype n = bytes.size();
  for (qsizetype i = 0; i < n; ++i) {
    const auto lead = std::uint8_t(bytes[i]);
    int follow = 0;
    // The lead byte tells how many continuation bytes must follow. For "Ł", stored as C5 81, the
    // lead C5 gives follow = 1, and 81 lies in the range 80 to BF checked below.
    if (lead >= 0xC0 && lead <= 0xDF) follow = 1;
    else if (lead >= 0xE0 && lead <= 0xEF) follow = 2;
    else if (lead >= 0xF0 && lead <= 0xF7) follow = 3;
    else if (lead >= 0xF8 && lead <= 0xFB) follow = 4;
    // Skips bytes that cannot start a sequence, and sequences cut off by the end of the data: with
    // n = 5, a two-byte lead at i = 4 gives 4 + 1 >= 5. The test also keeps bytes[i + k] inside
    // the array.
    if (follow == 0 || i + follow >= n) continue;
    bool complete = true;
    for (int k = 1; k <= follow; ++k) {
      const auto c = std::uint8_t(bytes[i + k]);
      if (c < 0x80 || c > 0xBF) {
        complete = false;
        break;
      }
    }
    if (complete) return true;
  }
  return false;
}

const QString kEnumerationTag = QStringLiteral("<XSD:ENUMERATION VALUE=\"");

// The enumeration value's text from `from` up to the next double quote
// followed by "/>".
QString ValueUpToClose(const QString& text, qsizetype from) {
  const qsizetype end = text.indexOf(QStringLiteral("\"/>"), from);
  return end < 0 ? QString() : text.mid(from, end - from);
}

}  // namespace

QString RecoverSchemaText(const QString& Text) {
  // Goes back from characters to bytes, the reverse of the AnsiToString reading in
  // SchemaEntryTexts, so that the encoding can be decided on the raw data.
  const QByteArray bytes = StringToAnsi(Text);
  return HoldsUtf8Sequence(bytes) ? QString::fromUtf8(bytes) : AnsiToString(bytes);
}

QString DajKodUrzeduBuiltIn(const QString& Name, const QString& SchemaText) {
  QString text = RecoverSchemaText(SchemaText);
  // Brings the schema into the same form as TKodyUS::Key, so both sides compare without regard to
  // case or spaces. RecoverSchemaText has to run before this, because changing the case of wrongly
  // decoded letters would change the bytes it works from.
  text.remove(QLatin1Char(' '));
  text = text.toUpper();
  const QString name = TKodyUS::Key(Name);
  if (name.isEmpty()) return {};
  // The needle has no closing tag, so Name may be just the beginning of an office's name. The
  // price is that a short beginning can fit several offices, which the next test turns into no
  // answer.
  const QString needle = QStringLiteral("<XSD:DOCUMENTATION>") + name;
  const qsizetype at = text.indexOf(needle);
  if (at < 0 || text.indexOf(needle, at + 1) >= 0) return {};
  // Walks back from the documentation text to the nearest attribute value. In
  // <XSD:ENUMERATIONVALUE="0202">...<XSD:DOCUMENTATION>NAME, the first quote found is the one
  // after 0202, the second the one before it, and the text between them is the code.
  const qsizetype close = text.lastIndexOf(QLatin1Char('"'), at);
  // Zero is refused as well as -1: close - 1 would then be -1, which lastIndexOf takes as "start
  // from the last character".
  if (close <= 0) return {};
  const qsizetype open = text.lastIndexOf(QLatin1Char('"'), close - 1);
  if (open < 0) return {};
  return text.mid(open + 1, close - open - 1);
}

QString DajNazweNaczelnikaUSBuiltIn(const QString& Code, const QString& SchemaText) {
  // The separator is part of the needle, so the result starts after it: value="0202 - NACZELNIK
  // X"/> with Code 0202 gives "NACZELNIK X". The search runs on the unrecovered text, and just the
  // value cut out is decoded.
  const QString needle = kEnumerationTag + Code + QStringLiteral(" - ");
  const qsizetype at = SchemaText.indexOf(needle, 0, Qt::CaseInsensitive);
  if (Code.isEmpty() || at < 0) return Code;
  return RecoverSchemaText(ValueUpToClose(SchemaText, at + needle.size()));
}

QString DajPelnyKodNaczelnikaUSBuiltIn(const QString& Code, const QString& SchemaText) {
  // The trailing space stops a code from matching the beginning of a longer one.
  const QString needle = kEnumerationTag + Code + QLatin1Char(' ');
  const qsizetype at = SchemaText.indexOf(needle, 0, Qt::CaseInsensitive);
  if (Code.isEmpty() || at < 0) return Code;
  // Starts right after the opening quote and not after the needle, so the code stays in the
  // answer: "0202 - NACZELNIK X".
  return RecoverSchemaText(ValueUpToClose(SchemaText, at + kEnumerationTag.size()));
}

QString DajKodUrzedu(const QString& Name, const QString& SchemaText, TKwitlokLibrary& Library) {
  QString result;
  // A true return is final, even with an empty result; the built-in search runs when the library
  // does not serve the look-up. The two functions below follow the same rule.
  if (Library.SchemaLookup("DajKodUrzedu", Name, SchemaText, result)) return result;
  return DajKodUrzeduBuiltIn(Name, SchemaText);
}

QString DajNazweNaczelnikaUS(const QString& Code, const QString& SchemaText, TKwitlokLibrary& Library) {
  QString result;
  if (Library.SchemaLookup("DajNazweNaczelnikaUS", Code, SchemaText, result)) return result;
  return DajNazweNaczelnikaUSBuiltIn(Code, SchemaText);
}

QString DajPelnyKodNaczelnikaUS(const QString& Code, const QString& SchemaText, TKwitlokLibrary& Library) {
  QString result;
  if (Library.SchemaLookup("DajPelnyKodNaczelnikaUS", Code, SchemaText, result)) return result;
  return DajPelnyKodNaczelnikaUSBuiltIn(Code, SchemaText);
}

QStringList SchemaEntryTexts(const tHTAFile& Archive, const QString& Name) {
  QStringList texts;
  // An empty Name is contained in every entry name and would select the whole archive.
  if (Name.isEmpty()) return texts;
  for (const QString& line : Archive.HTAList()) {
    // The list lines may have the form name=value; the part before the first "=" is the entry's
    // name.
    const QString entry = line.section(QLatin1Char('='), 0, 0);
    if (!entry.contains(Name, Qt::CaseInsensitive)) continue;
    QByteArray bytes;
    Archive.CopyToStream(&bytes, entry);
    texts.append(AnsiToString(bytes));
  }
  return texts;
}

// ---- TGlobalRec ------------------------------------------------------------------

TGlobalRec::TGlobalRec(QString LibraryFolder, QString ProgramFolder, QString OwnFileName)
    : FLibraryFolder(std::move(LibraryFolder)),
      FProgramFolder(std::move(ProgramFolder)),
      FOwnFileName(std::move(OwnFileName)) {}

TGlobalRec::~TGlobalRec() {
  // The list is released before dlclose, because its Release function belongs to the library and
  // must not be called once that is unloaded.
  if (vListaKodowUS_ != nullptr && vListaKodowUS_->Release != nullptr) vListaKodowUS_->Release(vListaKodowUS_);
  if (WENDOKLib != nullptr) dlclose(WENDOKLib);
}

TGlobalRec& TGlobalRec::Instance() {
  // The folders are worked out on the first call and stay fixed after that.
  static TGlobalRec rec(QFileInfo(OwnModuleFileName()).absolutePath(), QCoreApplication::applicationDirPath(),
                        QFileInfo(OwnModuleFileName()).fileName());
  return rec;
}

bool TGlobalRec::LoadLib() {
  QString ignored;
  return LoadLib(false, ignored);
}

bool TGlobalRec::LoadLib(bool Silent, QString& ErrorText) {
  const std::lock_guard<std::recursive_mutex> guard(FLock);
  // Just the first call tries to load. After a failure, later calls return false at once and leave
  // ErrorText untouched, so a caller gets the error text from the failing attempt alone.
  if (WENDOKLib != nullptr || vByloLadowanie) return WENDOKLib != nullptr;
  vByloLadowanie = true;
  QString error;
  // The library's own folder is tried before the program's, and the first file that loads wins.
  // Each failure adds one line to the error, which tells a missing file from one that would not
  // load.
  for (const QString& folder : {FLibraryFolder, FProgramFolder}) {
    // Only an absolute folder is tried: the library is never searched for.
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder)) continue;
    const QString path = QDir(folder).absoluteFilePath(QString::fromLatin1(kFileName));
    const bool exists = QFileInfo(path).isFile();
    if (exists) {
      // RTLD_NOW resolves the library's symbols here, so an unresolved one fails the load and not
      // a later call. RTLD_LOCAL keeps its names from serving other libraries.
      WENDOKLib = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
      if (WENDOKLib != nullptr) return true;
    }
    const QString line = FOwnFileName + QStringLiteral(": ") +
                         (exists ? QStringLiteral("Błąd ładowania biblioteki urzędów skarbowych: ")
                                 : QStringLiteral("Brak biblioteki urzędów skarbowych: ")) +
                         QDir::toNativeSeparators(path);
    // When both folders are the same, the second attempt gives the same line, which is not added
    // twice.
    if (!error.contains(line)) error += (error.isEmpty() ? QString() : QStringLiteral(",\n")) + line;
  }
  error += QLatin1Char('.');
  ErrorText = error;
  if (!Silent) {
    if (FShowError)
      FShowError(error, QStringLiteral("UWAGA!"));
    else
      qWarning("%s", qPrintable(error));
  }
  return false;
}

void* TGlobalRec::Bind(const char* name) { return WENDOKLib == nullptr ? nullptr : dlsym(WENDOKLib, name); }

QStringList TGlobalRec::ListaKodowUS(bool Silent, QString* ErrorText) {
  const std::lock_guard<std::recursive_mutex> guard(FLock);
  QString error;
  const bool loaded = LoadLib(Silent, error);
  if (ErrorText != nullptr) *ErrorText = error;
  if (!loaded) return {};
  if (!FListFetched) {
    // Set before the call, so the library is asked for its list once, even if it has none to give.
    // The pointer is kept for the destructor; the codes are copied out anew on each call.
    FListFetched = true;
    auto fn = reinterpret_cast<WendokListaKodowUS_t>(Bind("listaKodowUS"));
    if (fn == nullptr) fn = reinterpret_cast<WendokListaKodowUS_t>(Bind("ListaKodowUS"));
    if (fn != nullptr) vListaKodowUS_ = fn();
  }
  QStringList codes;
  if (vListaKodowUS_ == nullptr || vListaKodowUS_->Count == nullptr || vListaKodowUS_->Item == nullptr) return codes;
  const int count = vListaKodowUS_->Count(vListaKodowUS_);
  for (int i = 0; i < count; ++i) codes.append(KwToString(vListaKodowUS_->Item(vListaKodowUS_, i)));
  return codes;
}

QStringList TGlobalRec::Offered(const char* tableName, const char* countName) {
  const std::lock_guard<std::recursive_mutex> guard(FLock);
  if (!LoadLib()) return {};
  const auto table = reinterpret_cast<WendokTabWyboru_t>(Bind(tableName));
  const auto count = reinterpret_cast<WendokIleRek_t>(Bind(countName));
  if (table == nullptr || count == nullptr) return {};
  const TRTabWyboruWS* rows = table();
  // Caps the row count that the library reports, which limits how far its table is read.
  const int n = std::min(count(), kMaxTableRows);
  QStringList offered;
  if (rows == nullptr) return offered;
  // Row 0 is skipped and the count includes it: a count of 4 offers rows 1, 2 and 3.
  for (int i = 1; i < n; ++i) offered.append(KwToString(rows[i].o));
  return offered;
}

QStringList TGlobalRec::TabWyboru_USNazwaWS() { return Offered("TabWyboru_USNazwaWS", "ileRek_USNazwaWS"); }

QStringList TGlobalRec::TabWyboru_USNaczelnikWS() {
  return Offered("TabWyboru_USNaczelnikWS", "ileRek_USNaczelnikWS");
}

QString TGlobalRec::AskCode(const char* name, const QString& text, bool silent, QString* errorText) {
  const std::lock_guard<std::recursive_mutex> guard(FLock);
  QString error;
  const bool loaded = LoadLib(silent, error);
  if (errorText != nullptr) *errorText = error;
  if (!loaded) return {};
  const auto fn = reinterpret_cast<WendokDajKod_t>(Bind(name));
  const auto release = reinterpret_cast<WendokFreeText_t>(Bind("WendokFreeText"));
  if (fn == nullptr) return {};
  kw_char16* code = nullptr;
  fn(&code, KwText(text));
  const QString out = KwToString(code);
  // The text is copied into out before the library's buffer goes back to the library's own
  // WendokFreeText.
  if (code != nullptr && release != nullptr) release(code);
  return out;
}

QString TGlobalRec::DajKodUSWgNazwyUSWS(const QString& Name, bool Silent, QString* ErrorText) {
  return AskCode("DajKodUSWgNazwyUSWS", Name, Silent, ErrorText);
}

QString TGlobalRec::DajKodUSWgNazwyNaczelnikaUSWS(const QString& Name, bool Silent, QString* ErrorText) {
  return AskCode("DajKodUSWgNazwyNaczelnikaUSWS", Name, Silent, ErrorText);
}

// ---- Resolving -------------------------------------------------------------------

namespace {

bool IsFourDigits(const QString& word) {
  if (word.size() != 4) return false;
  for (QChar c : word)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  return true;
}

}  // namespace

QString FourDigitCandidate(const QString& Name) {
  const auto fourDigits = IsFourDigits;
  if (fourDigits(Name)) return Name;
  const QStringList words = Name.split(QLatin1Char(' '));
  QString candidate;
  int found = 0;
  // A word followed by a space: every word but the last.
  for (qsizetype i = 0; i + 1 < words.size(); ++i) {
    // "URZĄD 0202 ŁÓDŹ" gives "0202". "URZĄD 0202" comes back whole, as its last word is not
    // examined, and so does a name with two such words, as neither can be preferred.
    if (fourDigits(words[i])) {
      candidate = words[i];
      ++found;
    }
  }
  return found == 1 ? candidate : Name;
}

TKodUSResolver::TKodUSResolver(TKodUSContext Context, TGlobalRec& Wendok, TKwitlokLibrary& Kwitlok)
    : FContext(std::move(Context)), FWendok(Wendok), FKwitlok(Kwitlok) {}

QString TKodUSResolver::ReadName(const QString& fieldSymbol, bool foldDoubleSpaces) {
  QString name;
  try {
    if (FContext.FieldText) name = FContext.FieldText(fieldSymbol);
  } catch (...) {
    // A field that cannot be read counts as an empty one, so the resolver goes on to ask the user
    // where it may.
    name.clear();
  }
  name = name.trimmed();
  name.replace(QChar(0x00A0), QLatin1Char(' '));
  if (foldDoubleSpaces) name.replace(QStringLiteral("  "), QStringLiteral(" "));
  return name;
}

void TKodUSResolver::Report(const QString& line) {
  if (FContext.OnAddRaport) FContext.OnAddRaport(line);
}

bool TKodUSResolver::Tell(const QString& text) {
  if (!FContext.OnMessageBox) {
    // With no message box the text is recorded as an error, and true lets the caller carry on to
    // its next step as if OK had been pressed.
    if (FContext.AddError) FContext.AddError(text);
    return true;
  }
  return FContext.OnMessageBox(this, text, QString::fromUtf8(kCaption), TMessageBoxType::mbb_Information,
                               TMessageBoxButtons::mbb_OKCancel) != TMessageBoxResult::mbr_Cancel;
}

QString TKodUSResolver::FirstSchemaAnswer(const QString& alias, const QString& key,
                                          QString (*lookUp)(const QString&, const QString&, TKwitlokLibrary&)) {
  if (!FContext.SchemaTexts || key.isEmpty()) return {};
  for (const QString& text : FContext.SchemaTexts(alias)) {
    const QString answer = lookUp(key, text, FKwitlok);
    if (!answer.isEmpty()) return answer;
  }
  return {};
}

QString TKodUSResolver::SchemaKodUrzedu(const QString& name) {
  return FirstSchemaAnswer(QStringLiteral("KodyUrzedowSkarbowych"), name, &DajKodUrzedu);
}

QString TKodUSResolver::FullHeadCode(const QString& officeCode) {
  return FirstSchemaAnswer(QStringLiteral("KodyNaczelnikow"), officeCode, &DajPelnyKodNaczelnikaUS);
}

QString TKodUSResolver::SchemaNazwaNaczelnika(const QString& code) {
  return FirstSchemaAnswer(QStringLiteral("KodyNaczelnikow"), code, &DajNazweNaczelnikaUS);
}

namespace {

QString PersonWord(TKodUSResolver::TPerson person) {
  return person == TKodUSResolver::Malzonek ? QStringLiteral("małżonka") : QStringLiteral("podatnika");
}

}  // namespace

QString TKodUSResolver::UstalKodUS(const QString& FieldSymbol, bool Quiet, TPerson Person) {
  const QString name = ReadName(FieldSymbol, true);
  // Podatnik and Malzonek have separate caches, so the same text typed for both is resolved once
  // for each.
  TKodyUS& cache = FKodUSXML[Person];
  // Two switches: silent keeps the library's load error from being shown, while Quiet also rules
  // out the list and the input box below.
  const bool silent = Quiet || FContext.SilentMode;

  if (!name.isEmpty() && cache.GetKod(name).isEmpty()) {
    const QString candidate = FourDigitCandidate(name);
    // The size alone does not prove a code: a four-letter name comes back from FourDigitCandidate
    // unchanged. It is harmless to look it up in the list, but the unchecked return below needs
    // IsFourDigits as well.
    if (candidate.size() == 4) {
      // Must be read before the call, which itself makes the load attempt; afterwards Attempted()
      // is true in either case.
      const bool firstAttempt = !FWendok.Attempted();
      QString error;
      const QStringList codes = FWendok.ListaKodowUS(silent, &error);
      // Returned without being cached, so the list is consulted again on the next call.
      if (codes.contains(candidate)) return candidate;
      if (firstAttempt && !FWendok.Loaded()) {
        // The library failed to load during this very look-up.
        Report(error);
        if (IsFourDigits(candidate)) {
          Report(QStringLiteral("Poprawność kodu: \"") + candidate + QStringLiteral("\" nie została sprawdzona!"));
          return candidate;
        }
      }
    }
    // From here each source runs if the cache still lacks the name: the schemas, then the library
    // by name, then the schemas with the shorter name.
    cache.SetKod(name, SchemaKodUrzedu(name));
    if (cache.GetKod(name).isEmpty()) {
      const bool firstAttempt = !FWendok.Attempted();
      QString error;
      const QString code = FWendok.DajKodUSWgNazwyUSWS(name, silent, &error);
      if (firstAttempt && !FWendok.Loaded()) Report(error);
      cache.SetKod(name, code);
    }
    const qsizetype comma = name.indexOf(QLatin1Char(','));
    // For "URZĄD X, UL. Y" the part "URZĄD X" is looked up, but the code is stored under the full
    // text, which is what the next call will ask for.
    if (cache.GetKod(name).isEmpty() && comma >= 0) cache.SetKod(name, SchemaKodUrzedu(name.left(comma)));
  }

  QString key = name;
  if (!Quiet && FContext.OnListboxSelectItem && cache.GetKod(key).isEmpty()) {
    const QString text =
        name.isEmpty()
            ? QStringLiteral("Nie wpisano nazwy Urzędu Skarbowego %1. Po naciśnięciu [OK] pojawi się lista Urzędów "
                             "Skarbowych.\nProszę wybrać Urząd Skarbowy %2.")
                  .arg(FContext.ShortCaption, PersonWord(Person))
            : QStringLiteral("Program nie potrafi rozpoznać Urzędu Skarbowego wg. wpisanej nazwy:\n\n\"%1\".\n\nPo "
                             "naciśnięciu [OK] pojawi się lista Urzędów Skarbowych.\nProszę wybrać właściwy Urząd "
                             "Skarbowy.")
                  .arg(name);
    // Cancel ends the whole look-up with an empty code, so the input box does not follow.
    if (!Tell(text)) return {};
    QString picked;
    if (FContext.OnListboxSelectItem(QStringLiteral("Wybór Urzędu Skarbowego"), FWendok.TabWyboru_USNazwaWS(),
                                     picked) &&
        !picked.isEmpty()) {
      // With nothing typed there is no name to store under, so the picked entry becomes the key,
      // also for the input box and the final GetKod.
      if (key.isEmpty()) key = picked;
      cache.SetKod(key, FWendok.DajKodUSWgNazwyUSWS(picked));
    }
  }
  if (!Quiet && FContext.OnInputBox && cache.GetKod(key).isEmpty()) {
    QString value;
    if (FContext.OnInputBox(QStringLiteral("Wprowadź kod Urzędu Skarbowego %1").arg(name),
                            QStringLiteral("Kod Urzędu Skarbowego:"), value)) {
      value = value.trimmed();
      // Without a key the cache would refuse the value, so it is returned directly.
      if (key.isEmpty()) return value;
      cache.SetKod(key, value);
    }
  }
  return cache.GetKod(key);
}

QString TKodUSResolver::UstalKodNaczelnikaUS(const QString& FieldSymbol, TPerson Person) {
  const QString name = ReadName(FieldSymbol, false);
  TKodyUS& cache = FKodUSXML[Person];

  if (!name.isEmpty() && cache.GetKod(name).isEmpty()) {
    if (FourDigitCandidate(name).size() == 4) FWendok.ListaKodowUS(false);
    // Two steps: the library turns the head's name into an office code, and the schema turns that
    // into the full head code. If the first gives nothing, FirstSchemaAnswer returns empty for the
    // empty key and the name stays unresolved.
    cache.SetKod(name, FullHeadCode(FWendok.DajKodUSWgNazwyNaczelnikaUSWS(name)));
    if (cache.GetKod(name).isEmpty() && !SchemaNazwaNaczelnika(name).isEmpty())
      cache.SetKod(name, FullHeadCode(name));
  }
  if (cache.GetKod(name).isEmpty() && !name.isEmpty())
    cache.SetKod(name, FullHeadCode(UstalKodUS(FieldSymbol, true, Person)));

  QString key = name;
  if (FContext.OnListboxSelectItem && cache.GetKod(key).isEmpty()) {
    const QString text =
        name.isEmpty()
            ? QStringLiteral("Nie wpisano nazwy Naczelnika Urzędu Skarbowego %1. Po naciśnięciu [OK] pojawi się "
                             "lista Naczelników Urzędów Skarbowych.\nProszę wybrać Naczelnika Urzędu Skarbowego %1.")
                  .arg(PersonWord(Person))
            : QStringLiteral("Program nie potrafi rozpoznać Naczelnika Urzędu Skarbowego wg. wpisanej nazwy: "
                             "\"%1\". Po naciśnięciu [OK] pojawi się lista Naczelników Urzędów Skarbowych.\nProszę "
                             "wybrać właściwego Naczelnika Urzędu Skarbowego %2.")
                  .arg(name, PersonWord(Person));
    if (!Tell(text)) return {};
    QString picked;
    if (FContext.OnListboxSelectItem(QStringLiteral("Wybór Naczelnika Urzędu Skarbowego"),
                                     FWendok.TabWyboru_USNaczelnikWS(), picked) &&
        !picked.isEmpty()) {
      if (key.isEmpty()) key = picked;
      // The picked entry goes through the same two steps as a typed name, so a pick and a typed
      // name store the same kind of code.
      cache.SetKod(key, FullHeadCode(FWendok.DajKodUSWgNazwyNaczelnikaUSWS(picked)));
    }
  }
  if (FContext.OnInputBox && cache.GetKod(key).isEmpty()) {
    QString value;
    if (FContext.OnInputBox(QStringLiteral("Wprowadź kod Urzędu Skarbowego %1").arg(name),
                            QStringLiteral("Kod Urzędu Skarbowego:"), value)) {
      value = value.trimmed();
      if (key.isEmpty()) return value;
      cache.SetKod(key, value);
    }
  }
  return cache.GetKod(key);
}

}  // namespace ekspedon
