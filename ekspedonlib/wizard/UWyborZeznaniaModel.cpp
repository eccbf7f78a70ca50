/*
 * Turns status numbers, form pointers and raw texts into queued save pairs, chains of forms,
 * questions, messages and report HTML. Save pairs leave the queue in the order their IDs first
 * came in. Packages are walked with two indexes: the pack methods place them, First starts from
 * the package index and Next moves the form index along the chain. The status functions agree that
 * 200 means accepted and 102 means waiting, but differ on 300 and on test rows. Report lines get
 * gateway texts through HtmlText, while message texts take them unescaped.
 */
#include "ekspedonlib/wizard/UWyborZeznaniaModel.h"

#include "ekspedonlib/interface/EkspedonLib_Intf.h"
#include "ekspedonlib/sending/UEDeklaracjeComponents.h"
#include "vosk2lib/ekspedon/UVosk2LIBUtils.h"

namespace ekspedon {

// ---- TToSave -----------------------------------------------------------------------------

void TToSave::Add(const QString& ID, const QString& Data) {
  // An ID occurs at most once, and an update keeps its place in the queue. Adding ("1","x"),
  // ("2","y") and ("1","z") leaves ("1","z"), ("2","y"), so the host gets the newest data without
  // a second call for form 1.
  for (TRToSave& r : FItems)
    if (r.ID == ID) {
      r.Data = Data;
      return;
    }
  FItems.push_back({ID, Data});
}

// Takes from the front, so pairs come out first in, first out. With an empty queue R is left as
// the caller passed it, so only the return value tells whether R is new.
bool TToSave::GetR(TRToSave& R) {
  if (FItems.empty()) return false;
  R = FItems.front();
  FItems.erase(FItems.begin());
  return true;
}

// ---- TFormulInPackList ----------------------------------------------------------------------

void TFormulInPackList::AddFirst(TFormulData* fd) {
  // Compares with the last pair only, so adding the same form twice in a row is a no-op even if
  // AddNext added it first. A form found earlier in the list is appended again.
  if (!FItems.empty() && FItems.back().NextFormul == fd) return;
  FItems.push_back({nullptr, fd});
}

// Links fd to whatever pair is last. AddFirst(A), AddNext(B), AddFirst(C) stores (null,A), (A,B),
// (null,C): two packages, A with B and C alone. The null link is what separates them.
void TFormulInPackList::AddNext(TFormulData* fd) {
  // With nothing to link to, the form opens a package itself, just as AddFirst would.
  if (FItems.empty()) {
    FItems.push_back({nullptr, fd});
    return;
  }
  if (FItems.back().NextFormul == fd) return;
  FItems.push_back({FItems.back().NextFormul, fd});
}

// fd may stand in the middle of a package. Both indexes then point at its own pair, so a following
// First returns fd and not the package's opening form. When fd is not found the indexes stay as
// they were.
bool TFormulInPackList::PackOf(TFormulData* fd) {
  for (int i = 0; i < Count(); ++i)
    if (FItems[size_t(i)].NextFormul == fd) {
      CurrentIndex = CurrentPackIndex = i;
      return true;
    }
  return false;
}

bool TFormulInPackList::Next(TFormulData*& fd) {
  fd = nullptr;
  // The indexes are public and can be -1 or, after FirstPack on an empty list, equal to Count, so
  // they are checked before use.
  if (CurrentIndex < 0 || CurrentIndex >= Count()) return false;
  TFormulData* current = FItems[size_t(CurrentIndex)].NextFormul;
  // Follows the link rather than the position. After (null,A), (A,B), (null,C) the step from A
  // finds B, and the step from B finds nothing because C has no predecessor. On failure
  // CurrentIndex stays put, so asking again gives false again.
  for (int i = CurrentIndex + 1; i < Count(); ++i)
    if (FItems[size_t(i)].PrevFormul && FItems[size_t(i)].PrevFormul == current) {
      CurrentIndex = i;
      fd = FItems[size_t(i)].NextFormul;
      return true;
    }
  return false;
}

bool TFormulInPackList::First(TFormulData*& fd) {
  fd = nullptr;
  if (FItems.empty()) return false;
  // Before a package has been chosen the index is -1 and the list's first pair is used.
  // CurrentPackIndex itself is not changed here.
  CurrentIndex = CurrentPackIndex < 0 ? 0 : CurrentPackIndex;
  if (CurrentIndex >= Count()) return false;
  fd = FItems[size_t(CurrentIndex)].NextFormul;
  return true;
}

bool TFormulInPackList::FirstPack() {
  CurrentIndex = CurrentPackIndex = 0;
  return !FItems.empty();
}

// Searches forward for the next pair without a predecessor. From -1 it can find pair 0, but after
// FirstPack it starts at pair 1, so a loop over packages handles the first one before calling
// this. When no package is left both indexes keep their values.
bool TFormulInPackList::NextPack() {
  for (int i = CurrentPackIndex + 1; i < Count(); ++i)
    if (!FItems[size_t(i)].PrevFormul) {
      CurrentPackIndex = i;
      // First returns the new package's opening form whatever this value is, because it resets
      // CurrentIndex from CurrentPackIndex.
      CurrentIndex = i - 1;
      return true;
    }
  return false;
}

void TFormulInPackList::Clear() {
  FItems.clear();
  CurrentIndex = CurrentPackIndex = -1;
}

// ---- Entries ------------------------------------------------------------------------------

QString StanText(const TSendEntry& row) {
  // The test flag is looked at before the number, so a test row with status 200 reads "TEST" and
  // is not shown as sent.
  if (row.test) return QStringLiteral("TEST");
  if (row.statusNo == 200) return QStringLiteral("WYSŁANE");
  if (row.statusNo != 0) return QStringLiteral("   ?");
  return QString();
}

// The order of the rows decides, not the weight of the status: rows with 400, 302 and 200 give
// 302. No match gives nullopt, which keeps "not sent" apart from every status number.
std::optional<int> SentBeforeStatus(const std::vector<TSendEntry>& rows) {
  for (const TSendEntry& r : rows)
    if (r.statusNo == 102 || r.statusNo == 200 || (r.statusNo >= 300 && r.statusNo <= 399)) return r.statusNo;
  return std::nullopt;
}

// Flags are gathered over all rows first, so each question appears at most once and the accepted
// one comes first. Rows 302, 200 and 200 of a form that is no correction give two questions.
QStringList StartCheckQuestions(const std::vector<TSendEntry>& rows, bool korekta, bool testMode) {
  QStringList questions;
  if (testMode) return questions;
  bool accepted = false, waiting = false;
  for (const TSendEntry& r : rows) {
    if (r.test) continue;
    if (r.statusNo == 200) accepted = true;
    if (r.statusNo == 102 || (r.statusNo >= 300 && r.statusNo <= 399)) waiting = true;
  }
  if (accepted && !korekta) questions << QString::fromUtf16(kPytanieWyslanyPrzyjety);
  if (waiting) questions << QString::fromUtf16(kPytanieOczekuje);
  return questions;
}

// An empty result does not mean success, so the caller has to read passes, which is true on the
// Accepted branch alone. Missing XML fails before the status is considered, even for status 200.
QString RowCheckMessage(const TSendEntry& row, bool& passes) {
  passes = false;
  if (row.XML.isEmpty()) return QStringLiteral("Brak danych XML.");
  switch (GatewayStatusClass(row.statusNo)) {
    case TGatewayStatusClass::Accepted:
      passes = true;
      return QString();
    case TGatewayStatusClass::NotSent:
      // Status 0 is a row still waiting to go out and gets a text. Other numbers in this class
      // fail silently.
      return row.statusNo == 0 ? QStringLiteral("Te dane prawdopodobnie oczekują na wysyłkę.") : QString();
    case TGatewayStatusClass::AskAgain:
    case TGatewayStatusClass::Processing:
      return QStringLiteral("Te dane oczekują na weryfikację w systemie e-Deklaracje.");
    case TGatewayStatusClass::Rejected:
      return QStringLiteral("Te dane nie zostały przyjęte przez e-Deklaracje.");
    case TGatewayStatusClass::Faulty:
    case TGatewayStatusClass::Resend:
      return QStringLiteral("Te dane nie zostały skutecznie wysłane.");
  }
  return QString();
}

// ---- Status interpretation --------------------------------------------------------------

bool IsProcessingStatus(bool testClient, int status) {
  if (status == 102) return true;
  // The clients differ on 300 alone: production treats it as still processing, while on the test
  // client it falls through to the error texts of InterpretStatus.
  return testClient ? (status >= 301 && status <= 399) : (status >= 300 && status <= 399);
}

// Narrower than IsProcessingStatus: 303 is reported as processing but does not count as a repeat
// status.
bool IsRepeatStatus(int status) { return status == 102 || status == 301 || status == 302; }

TStatusInterpretation InterpretStatus(bool testClient, int status, const QString& statusText,
                                      const QString& shortCaption, const QString& userCaption,
                                      const QString& identifier, bool serial) {
  // The result starts empty with its flags off, and the branches set what applies. The
  // multi-argument arg calls below fill the markers in one pass, so a "%1" inside a gateway text
  // is not taken as a marker.
  TStatusInterpretation r;
  const QString n = QString::number(status);
  const QString tx = HtmlText(statusText);
  const QString caption = HtmlText(shortCaption);
  if (testClient) {
    if (IsProcessingStatus(true, status)) {
      r.ReportLine = QStringLiteral("<b><font color=\"Blue\">Status %1 (\"%2\") informuje że w <font "
                                    "color=\"Red\">TESTOWYM</font> systemie e-Deklaracje trwa przetwarzanie danych "
                                    "dokumentu \"%3\". Należy powtórzyć odbiór statusu\".</font></b>")
                         .arg(n, tx, caption);
      r.Message = QStringLiteral("Status %1 (\"%2\") informuje że w TESTOWYM systemie e-Deklaracje trwa "
                                 "przetwarzanie przesłanych danych.\nNależy powtórzyć odbiór statusu.")
                      .arg(n, statusText);
      r.Window = true;
    } else if (status == 200) {
      // In a serial run an accepted document leaves ReportLine empty, though Message is still
      // filled.
      if (!serial)
        r.ReportLine = QStringLiteral("<b><font color=\"Green\">Status informuje że dokument został przetworzony "
                                      "poprawnie przez <font color=\"Red\">TESTOWY</font> system "
                                      "e-Deklaracje\".</font></b>");
      r.Message = QStringLiteral("Status informuje że dokument został poprawnie przetworzony przez TESTOWY system "
                                 "e-Deklaracje.");
    } else {
      r.ReportLine = QStringLiteral("<b><font color=\"Red\">Status %1 (\"%2\") informuje że wystąpiły błędy! Dane "
                                    "dokumentu \"%3\" nie zostały przyjęte przez TESTOWY system "
                                    "e-Deklaracje.</font></b>")
                         .arg(n, tx, caption);
      r.Message = QStringLiteral("Status %1 (\"%2\") informuje że wystąpiły błędy! Dane nie zostały przyjęte "
                                 "przez TESTOWY system e-Deklaracje.")
                      .arg(n, statusText);
      r.ErrorIcon = true;
      r.Window = true;
    }
    return r;
  }
  if (IsProcessingStatus(false, status)) {
    r.ReportLine = QStringLiteral("<b><font color=\"Blue\">Status %1 (\"%2\") informuje że w systemie e-Deklaracje "
                                  "trwa przetwarzanie dokumentu \"%3\". Należy powtórzyć odbiór statusu\".</font></b>")
                       .arg(n, tx, caption);
    r.Message = QStringLiteral("Status %1 (\"%2\") informuje że w systemie e-Deklaracje trwa przetwarzanie "
                               "przesłanych danych.\nNależy powtórzyć odbiór statusu.")
                    .arg(n, statusText);
    r.Window = true;
  } else if (status == 200) {
    if (!serial) {
      // Set for an accepted production document outside a serial run. The test client's branch
      // returned earlier and cannot set it.
      r.MarkPrinted = true;
      r.ReportLine = QStringLiteral("<b><font color=\"Green\">Status %1 informuje że dokument został przetworzony "
                                    "poprawnie. Można wydrukować \"Urzędowe Potwierdzenie Odbioru\".</font></b>")
                         .arg(n);
    }
    r.Message = QStringLiteral("Status informuje że dokument został przetworzony poprawnie.\nMożesz wydrukować "
                               "\"Urzędowe Potwierdzenie Odbioru\"");
  } else if (!identifier.startsWith(QLatin1Char('?'))) {
    // An identifier without a leading "?" belongs to a document the gateway refused. With "?" the
    // last branch reports it as stored and awaiting sending, under the user's caption.
    r.ReportLine = QStringLiteral("<b><font color=\"Red\">Status %1 (\"%2\") informuje że wystąpiły błędy! Dokument "
                                  "\"%3\" nie został przyjęty przez system e-Deklaracje.</font></b>")
                       .arg(n, tx, caption);
    r.Message = QStringLiteral("Status informuje że wystąpiły błędy! Dane nie zostały przyjęte przez system "
                               "e-Deklaracje.");
    r.ErrorIcon = true;
    r.Window = true;
  } else {
    r.ReportLine = QStringLiteral("<b><font color=\"Red\">Dokument \"%1\" został zapisany w bazie danych i oczekuje "
                                  "na wysłanie do e-Deklaracji.</font></b>")
                       .arg(HtmlText(userCaption));
    r.Message = QStringLiteral("Dane zostały zapisane w bazie danych i oczekują na wysłanie do e-Deklaracji.");
    r.ErrorIcon = true;
    r.Window = true;
  }
  return r;
}

// ---- Texts ---------------------------------------------------------------------------------

QString HtmlText(const QString& text) { return text.toHtmlEscaped(); }

QString CutPreviewHtml(const QString& html) {
  constexpr qsizetype kLimit = 1000000;
  // Exactly 1,000,000 characters pass unchanged; one more triggers the cut and the notice.
  if (html.size() <= kLimit) return html;
  return html.left(kLimit) + QStringLiteral("... Zbyt dużo danych do wyświetlenia!");
}

QString HtmlPreText(const QString& text) {
  QString s = text;
  // "&" must go first, or the ampersands of the entities inserted below would be escaped again.
  s.replace(QLatin1Char('&'), QLatin1String("&amp;"));
  s.replace(QLatin1Char(' '), QLatin1String("&nbsp;"));
  s.replace(QLatin1Char('<'), QLatin1String("&lt;"));
  s.replace(QLatin1Char('>'), QLatin1String("&gt;"));
  // The pair is replaced before its single characters, so a Windows line end gives one break and
  // not two.
  s.replace(QLatin1String("\r\n"), QLatin1String("<br>"));
  s.replace(QLatin1Char('\n'), QLatin1String("<br>"));
  s.replace(QLatin1Char('\r'), QLatin1String("<br>"));
  return s;
}

QString DecodeCharRefs(const QString& text) {
  QString out;
  out.reserve(text.size());
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = text[i];
    if (c != QLatin1Char('&')) {
      out += c;
      continue;
    }
    const qsizetype semi = text.indexOf(QLatin1Char(';'), i + 1);
    // A reference spans at most 12 places from "&" to ";", which bounds the name to 11 characters.
    // A stray "&" far from any semicolon is kept as text.
    if (semi < 0 || semi - i > 12) {
      out += c;
      continue;
    }
    const QString name = text.mid(i + 1, semi - i - 1);
    bool ok = false;
    char32_t code = 0;
    // The hexadecimal form is tested first because "#x" also begins with "#".
    if (name.startsWith(QLatin1String("#x"), Qt::CaseInsensitive))
      code = name.mid(2).toUInt(&ok, 16);
    else if (name.startsWith(QLatin1Char('#')))
      code = name.mid(1).toUInt(&ok, 10);
    QString replacement;
    // Zero, surrogates and values beyond Unicode are turned down and stay as written. "&#321;"
    // passes and becomes "Ł".
    if (ok && code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF))
      replacement = QString::fromUcs4(&code, 1);
    else if (name == QLatin1String("amp"))
      replacement = QStringLiteral("&");
    else if (name == QLatin1String("lt"))
      replacement = QStringLiteral("<");
    else if (name == QLatin1String("gt"))
      replacement = QStringLiteral(">");
    else if (name == QLatin1String("quot"))
      replacement = QStringLiteral("\"");
    else if (name == QLatin1String("apos"))
      replacement = QStringLiteral("'");
    // Only the "&" is copied here; the loop then copies the rest of the unknown name as ordinary
    // text.
    if (replacement.isEmpty()) {
      out += c;
      continue;
    }
    out += replacement;
    // Continues behind the semicolon, so decoded output is not scanned again: "&amp;lt;" gives
    // "&lt;".
    i = semi;
  }
  return out;
}

QString DecodeUserEntities(const QString& text) {
  QString s = text;
  s.replace(QLatin1String("&amp;"), QLatin1String("&"));
  s.replace(QLatin1String("&quot;"), QLatin1String("\""));
  s.replace(QLatin1String("&apos;"), QLatin1String("'"));
  s.replace(QLatin1String("&lt;"), QLatin1String("<"));
  s.replace(QLatin1String("&gt;"), QLatin1String(">"));
  return s;
}

bool HasListName(const QStringList& items, const QString& name) {
  for (const QString& item : items) {
    const qsizetype eq = item.indexOf(QLatin1Char('='));
    // An item without "=" counts as a bare name.
    const QStringView key = eq < 0 ? QStringView(item) : QStringView(item).left(eq);
    if (key.compare(name, Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

void SetListValue(QStringList& items, const QString& name, const QString& value) {
  for (QString& item : items) {
    const qsizetype eq = item.indexOf(QLatin1Char('='));
    const QStringView key = eq < 0 ? QStringView(item) : QStringView(item).left(eq);
    if (key.compare(name, Qt::CaseInsensitive) == 0) {
      // The item keeps its place but takes the caller's spelling of the name: setting NIP over
      // "nip=1" gives "NIP=" and the new value.
      item = name + QLatin1Char('=') + value;
      return;
    }
  }
  items << name + QLatin1Char('=') + value;
}

void CleanAuthorizationItems(QStringList& items, bool flatten) {
  using namespace ekspedon_keys;
  for (const QLatin1String key : {NIP, PESEL}) {
    // Absent keys are skipped, so SetListValue, which would otherwise append, does not add empty
    // identifiers.
    if (!HasListName(items, key)) continue;
    QString v = CleanIdentNumber(ListValue(items, key));
    if (flatten) v = FlattenWhitespace(v, true).trimmed();
    SetListValue(items, key, v);
  }
  for (const QLatin1String key : {NAZWISKO, IMIE1}) {
    if (!HasListName(items, key)) continue;
    // Names are trimmed in both modes; flatten adds only the whitespace inside them.
    QString v = ListValue(items, key).trimmed();
    if (flatten) v = FlattenWhitespace(v, true).trimmed();
    SetListValue(items, key, v);
  }
}

}  // namespace ekspedon
