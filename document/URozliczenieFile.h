#pragma once

// The settlement file on disk: saving (through a temporary file renamed
// over the old one) and opening, with the checks and messages of the
// opening in their order.

#include "document/URozliczenie.h"

#include <QByteArray>
#include <QString>

#include <memory>

// The settlement file's extension without the dot.
inline constexpr char kRozliczenieExt[] = "Koltar2017";
// The most a packed settlement may inflate to.
inline constexpr qsizetype kMaxRozliczenieBytes = 64 * 1024 * 1024;
// The most documents (forms and annexes, FORMUL elements at any depth) a
// settlement may hold: far above any real settlement (a few hundred at the
// very most). A file with more is refused before any form is built.
inline constexpr int kMaxRozliczenieFormuls = 20000;

class TRXmlNode;
// The FORMUL elements below pRoot, counted up to one past the cap.
int LiczbaFormularzyRozliczenia(const TRXmlNode& pRoot);
// Whether the settlement read into pRoot holds at most the cap.
inline bool RozliczenieWGranicachFormularzy(const TRXmlNode& pRoot) {
  return LiczbaFormularzyRozliczenia(pRoot) <= kMaxRozliczenieFormuls;
}
// The refusal of a settlement holding more than the cap.
QString KomunikatZbytWieluFormularzy();

// The name with ".Koltar2017" appended unless it ends with it (any case).
QString AddExtToFileName(const QString& FileName);
// The extension must be ".Koltar2017" (any case) and the text's
// ROKROZLICZENIA, when present and not empty, the tax year.
bool CheckRozliczenieFileRok(const QString& FileName, const QString& Text, int RokPodatkowy);
// ROKROZLICZENIA, else the year digits of the extension, else 0.
int GetImportedRozliczenieRok(const QString& FileName, const QString& Text);

// The bytes of the file for a settlement text: its lines each ended by
// CR LF, in windows-1250 when every character fits, else UTF-8 with a
// byte-order mark (so nothing is replaced and the digest still holds).
QByteArray EncodeRozliczenieFile(const QString& Text);
// The text of an ordinary file's bytes: a byte-order mark of UTF-8, UTF-16
// LE or BE selects that encoding, else windows-1250.
QString DecodeRozliczenieFile(const QByteArray& Bytes);
// Writes the text to the file through a temporary file in the same folder
// (flushed, then renamed over the old file); false with `Error` when it
// fails, the old file left as it was.
bool SaveRozliczenieFile(const QString& FileName, const QString& Text, QString* Error = nullptr);

enum class TLoadTextResult { Ok, DigestMismatch, Corrupt };
// The settlement text of a file's bytes, ordinary or packed (a root start
// tag with ZIP="TRUE" followed by one zlib stream, its CRC the MD5 of the
// stream's bytes). No messages.
TLoadTextResult RozliczenieTextFromBytes(const QByteArray& Bytes, QString& Text);
// Reads the file (ordinary or packed) and shows the packed variant's
// messages itself; false when it stops.
bool LoadRozliczenieFileText(const QString& FileName, QString& Text, IDocumentServices& Services);

// Opens a settlement file with its checks and messages in order: missing
// file, reading, structure, digest (the user may go on), extension and
// year (not when importing), then the settlement is made. Importing: the
// import report follows. nullptr when the opening stops.
std::unique_ptr<TRozliczenie> OpenRozliczenie(const QString& FileName, bool Import,
                                              std::shared_ptr<IDocumentServices> Services = nullptr);
