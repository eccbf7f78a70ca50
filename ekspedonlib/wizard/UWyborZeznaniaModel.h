#pragma once

// The rules of the sending wizard that need no window: the queue of records
// waiting for the host's save callback, the forms grouped into collective
// packages, the start-check questions, the interpretation of a gateway
// status, the check of a sent row before a printout, the "Stan" texts and
// the HTML forms of texts the report shows.

#include "ekspedonlib/sending/USendRecord.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace ekspedon {

class TFormulData;

// ---- The save queue -----------------------------------------------------------------

struct TRToSave {
  QString ID;
  QString Data;
};

class TToSave {
 public:
  // Replaces the Data of a pair with the same ID (letter case counts) in
  // place, else appends.
  void Add(const QString& ID, const QString& Data);
  // Removes and returns the first pair; false when there is none.
  bool GetR(TRToSave& R);
  int Count() const { return int(FItems.size()); }

 private:
  std::vector<TRToSave> FItems;
};

// ---- Collective packages ----------------------------------------------------------------

struct TRFormulInPackList {
  TFormulData* PrevFormul = nullptr;  // none for the first form of a package
  TFormulData* NextFormul = nullptr;
};

// A package is the chain from a pair without PrevFormul through pairs whose
// PrevFormul is the previous pair's NextFormul.
class TFormulInPackList {
 public:
  void AddFirst(TFormulData* fd);
  void AddNext(TFormulData* fd);
  // The first pair whose NextFormul is fd becomes current (both indexes).
  bool PackOf(TFormulData* fd);
  // The next form of the current package.
  bool Next(TFormulData*& fd);
  // The first form of the current package.
  bool First(TFormulData*& fd);
  bool FirstPack();
  bool NextPack();
  void Clear();
  int Count() const { return int(FItems.size()); }
  const TRFormulInPackList& Item(int i) const { return FItems[size_t(i)]; }
  int CurrentIndex = -1;
  int CurrentPackIndex = -1;

 private:
  std::vector<TRFormulInPackList> FItems;
};

// ---- Send entries ---------------------------------------------------------------------

// The "Stan" cell: "TEST", "WYSŁANE" (status 200), "   ?" (a status number)
// or empty.
QString StanText(const TSendEntry& row);

// Whether the document counts as sent before for the serial path: an entry
// (test entries included) with status 102, 300 to 399 or 200; the first such
// status.
std::optional<int> SentBeforeStatus(const std::vector<TSendEntry>& rows);

// The start check's questions for a document's rows, in order (none in test
// mode): the accepted-document question (non-test 200, not for a
// correction) and the awaiting-acceptance question (non-test 102, 300-399).
QStringList StartCheckQuestions(const std::vector<TSendEntry>& rows, bool korekta, bool testMode);
inline constexpr char16_t kPytanieWyslanyPrzyjety[] =
    u"Ten dokument był już wysłany i przyjęty przez system e-Deklaracje! \n\nCzy mimo tego ponownie wysłać dane?";
inline constexpr char16_t kPytanieOczekuje[] =
    u"Ten dokument był już wcześniej wysłany i oczekuje na akceptację przez e-Deklaracje!\n\nCzy mimo tego "
    u"ponownie wysłać dane?";

// The check of a row before a printout or a preview of sent data: empty
// when it passes (status 200), else the message; `passes` false for every
// status but 200 (201-299 fail without a message).
QString RowCheckMessage(const TSendEntry& row, bool& passes);

// ---- Status interpretation ----------------------------------------------------------------

struct TStatusInterpretation {
  QString ReportLine;      // empty: nothing reported
  QString Message;         // the box's text
  bool ErrorIcon = false;  // error box, else information
  bool Window = false;     // the report window instead of the box when the report is off or in a serial run
  bool MarkPrinted = false;
};

// The statuses that mean the gateway is still working on the document, by
// client: test 102 and 301-399, production 102 and 300-399.
bool IsProcessingStatus(bool testClient, int status);
// The statuses the status read asks again for: 102, 301, 302.
bool IsRepeatStatus(int status);

// Texts of the gateway are escaped for the report.
TStatusInterpretation InterpretStatus(bool testClient, int status, const QString& statusText,
                                      const QString& shortCaption, const QString& userCaption,
                                      const QString& identifier, bool serial);

// ---- Texts -----------------------------------------------------------------------------

// "&", "<", ">" and double quotes as entities: a text of the gateway or the
// user inside report HTML.
QString HtmlText(const QString& text);
// A preview's HTML, cut after 1,000,000 characters with
// "... Zbyt dużo danych do wyświetlenia!" appended.
QString CutPreviewHtml(const QString& html);
// An XML text to be read in the report: blanks as "&nbsp;", "<" "&lt;",
// ">" "&gt;" (and "&" "&amp;"), every line break "<br>".
QString HtmlPreText(const QString& text);
// Decimal and hexadecimal character references and the five XML entities
// turned into their characters.
QString DecodeCharRefs(const QString& text);
// "&amp;", "&quot;", "&apos;", "&lt;", "&gt;" turned into their characters,
// in that order.
QString DecodeUserEntities(const QString& text);

// The authorization items with NIP and PESEL cleaned; with `flatten` (the
// one-document path) the identifiers and names also get their whitespace
// normalised.
void CleanAuthorizationItems(QStringList& items, bool flatten);
// Sets or appends a name=value item (the name without regard to case).
void SetListValue(QStringList& items, const QString& name, const QString& value);
bool HasListName(const QStringList& items, const QString& name);

}  // namespace ekspedon
