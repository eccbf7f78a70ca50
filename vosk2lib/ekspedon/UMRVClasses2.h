#pragma once

// The sending library's small shared classes and free functions: a
// name-to-variant parameter list, the process-wide store of named in-memory
// files, standard folders, command-line switches, version texts, e-mail and
// URL parts, and unique names. Its window-side half (base window, message box,
// window ownership, shell and e-mail hand-off) is vosk2lib/ui/UMRVClasses2.h.

#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <utility>
#include <vector>

class QBuffer;
class QIODevice;

namespace ekspedon {

// ---- TVariantList -------------------------------------------------------------

enum class TVLStatus { svl_OK, svl_NoKey };

// One entry's value, owned by the list.
struct TRVariantList {
  explicit TRVariantList(QVariant AV) : v(std::move(AV)) {}
  QVariant v;
};

// Names kept sorted and unique, compared without regard to case, each with
// one variant value. Status tells how the last lookup went.
class TVariantList {
 public:
  void Clear();
  // Replaces the value of an existing name, else inserts a copy at its sorted
  // place; the entry's index.
  int Add(const QString& Name, const QVariant& V);
  bool IsKey(const QString& Key);
  static bool IsNull(const QVariant& V);
  // A copy of the value; a missing name gives VNull and svl_NoKey.
  QVariant GetVariantByName(const QString& Name);
  void SetVariantByName(const QString& Name, const QVariant& Value);
  // By index, without a name check; an index out of range raises std::out_of_range.
  QVariant GetVariants(int Index);
  void SetVariants(int Index, const QVariant& Value);
  TVLStatus Status() const { return FStatus; }
  int Count() const { return int(FItems.size()); }
  QString Names(int Index) const;
  // Index of a name, -1 when missing.
  int IndexOf(const QString& Name) const;

  const QVariant VNull;

 private:
  int Find(const QString& Name, bool& found) const;
  std::vector<std::pair<QString, std::unique_ptr<TRVariantList>>> FItems;
  TVLStatus FStatus = TVLStatus::svl_OK;
};

// ---- In-memory files ----------------------------------------------------------

// One stored file: its content and its use count.
struct TRMemFileBuffer {
  TRMemFileBuffer(const QString& AFileName, QIODevice* AStream);
  int Add() { return ++use; }
  int Delete() { return use > 0 ? --use : 0; }

  QString FileName;
  std::shared_ptr<QBuffer> Stream;  // none when added without a stream
  int use = 1;
};

// Named in-memory files, names sorted and compared without regard to case.
// Thread-safe.
class TMemFileBuffer {
 public:
  TMemFileBuffer();
  ~TMemFileBuffer();
  // An empty name gives -1. A name already stored only gets one more use (the
  // new stream is ignored); a new name stores a copy of the stream from its
  // current position to its end. The entry's index.
  int Add(const QString& FileName, QIODevice* Stream);
  // One use fewer; at none the entry is removed.
  void DeleteFile(const QString& FileName);
  void Clear();
  // The stored stream (shared with the store), or none.
  std::shared_ptr<QBuffer> FileByName(const QString& FileName) const;
  int Count() const;
  // The entry's use count, 0 when not stored.
  int UseCount(const QString& FileName) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> d_;
};

// The process-wide store, created on first use. The library's HTML views
// hand generated pages to their viewer by name through it.
void MemFileAdd(const QString& FileName, QIODevice* Stream);
void MemFileDelete(const QString& FileName);
// The stored stream positioned at 0, or none.
std::shared_ptr<QBuffer> MemFileOpen(const QString& FileName);

// Keeps an object alive until the library unloads; objects are released in
// registration order.
void AddToFreeList(std::shared_ptr<void> Item);

// ---- Folders --------------------------------------------------------------------

enum class TShellFolderRoot { CurrentUser, LocalMachine };

// A standard folder by its shell name, from the XDG folders: "AppData" and
// "Common AppData" are the user's data folder (there is no machine-wide
// folder a user may write); Default for other names or when the folder is
// unknown. With a trailing "/".
QString GetShellFolder(const QString& Ident, TShellFolderRoot RootKey, const QString& Default);
// The environment variable Name (upper-cased) as a folder, else Default;
// with a trailing "/".
QString GetEnvFolder(const QString& Name, const QString& Default);
// Computed once.
QString GetUserAppDataDir();
QString GetCommonAppDataDir();

// ---- Texts ------------------------------------------------------------------------

// The text before the first "=" (the whole text without one) and after it
// ("" without one).
QString ExtractNamePart(const QString& Text);
QString ExtractValuePart(const QString& Text);
// A zero-terminated 8-bit text through the library's code page; "" for none.
QString PAnsiCharToString(const char* Text);
QString UpperCaseW(const QString& Text);

// ---- Command line -----------------------------------------------------------------

// The process's parameters without the program name, read once.
const QStringList& GetParamList();
// Index of a switch: first an entry "Name=...", "-Name=...", "/Name=...",
// then an entry "Name", "-Name", "/Name", all without regard to case; -1.
int FindParam(const QStringList& Params, const QString& Name);
int FindParam(const QString& Name);
bool ParamExists(const QString& Name);
// The text after "=" of the switch found; "" when none or without "=".
QString GetParamValue(const QStringList& Params, const QString& Name);
QString GetParamValue(const QString& Name);

// ---- Version texts ------------------------------------------------------------------

// "V_" and up to four numbers separated by "."; false for any other text.
bool ParseVersion(const QString& Version, std::int64_t& Value);
// -2 when either text is invalid, else -1, 0 or 1 as Version1 is older than,
// equal to or newer than Version2.
int CompareVersions(const QString& Version1, const QString& Version2);

// ---- E-mail and URLs ----------------------------------------------------------------

// Text for a mailto address: LF becomes %0A, CR is dropped, a space becomes
// %20, and the characters that would end or break a mailto field (% & # ? + =)
// are percent-encoded; all others stay.
QString MailtoEncode(const QString& Text);
// "mailto:" + address + "?subject=" + subject (when a subject or body is
// given) + "&body=" + body (when a body is given), each part encoded.
QString MailtoAddress(const QString& Address, const QString& Subject, const QString& Body);
// The address cut before the first "#", or before the first "?" when that
// comes first; whole without a "#".
QString UrlWithoutAnchor(const QString& Url);
// The text after the first "#" up to a following "?"; "" without a "#" or
// when a "?" comes first.
QString UrlAnchor(const QString& Url);

// ---- Windows and names -----------------------------------------------------------------

// Where a window `form` (frame in screen coordinates) goes so that at least
// half of it lies inside `workArea`, and no edge left of or above it.
QPoint FitFormToWorkAreaPos(const QRect& form, const QRect& workArea);

// Unique within the process: the module's load address in decimal, "-", the
// current date-time as a day number with 10 decimals, "-", a counter from 1.
QString NewUniqueID();

}  // namespace ekspedon
