#pragma once

// What the HTML viewer frame and the help window serve and how their links
// go: the serving order of a page request, the E3K unwrapping, the
// "<ConvertGUID" links, the frame's and the help window's link rules, and
// the bank of named HTML sections behind the HTML labels.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace ekspedon {

class tHTAFile;

// A provider asked before the frame's own sources: true when it handled the
// request; `failed` set when it handled it but could not read it. The
// library registers none.
using THtmlPageProvider = std::function<bool(const QString& name, QByteArray& content, bool& failed)>;
void RegisterHtmlPageProvider(THtmlPageProvider provider);
void ClearHtmlPageProviders();

// A "cmd:" command (the text after "?" is its argument). The library
// registers none.
using THtmlCommand = std::function<void(const QString& params)>;
void RegisterHtmlCommand(const QString& name, THtmlCommand command);
void ClearHtmlCommands();
// Runs "cmd:name?params" when the command is registered; false otherwise.
bool RunHtmlCommand(const QString& url);

struct THtmlPageSources {
  QString StringList;               // served for every request when not empty
  const tHTAFile* Archive = nullptr;  // an open archive
  QString Path;                     // the folder of files
  QString ResourceFolder;           // the library's resources when empty
};

// The content of one request: providers, then the frame's string list, the
// archive (a missing entry raises EHTAError "Nie odnaleziono danych %s."),
// the in-memory file, the file Path + name (only inside Path), the resource
// named like the name with "." made "_"; E3K content unwrapped and
// "<ConvertGUID" made a link. Empty when nothing has the name.
QByteArray ServeHtmlPage(const THtmlPageSources& sources, const QString& name);
// The first block of an E3K container; other content unchanged.
QByteArray UnwrapE3K(const QByteArray& content);
// Page bytes as text: UTF-8 with a byte-order mark or a UTF-8 meta charset,
// else the library's 8-bit code page.
QString DecodeHtmlBytes(const QByteArray& content);
// "<ConvertGUID" becomes "<a" and "</ConvertGUID" "</a", the rest byte for byte.
QByteArray ConvertGuidLinks(const QByteArray& content);

enum class TFrameLinkAction { Shell, Command, Viewer };
// "mailto", "http:", "https:", "ftp:" go to the shell; "cmd:" is a command;
// everything else is left to the viewer.
TFrameLinkAction FrameLinkAction(const QString& url);

// The name=value lines of "LinkTable.htm".
QHash<QString, QString> ParseLinkTable(const QByteArray& content);
// An address whose first path part (before "/", else "\") ends in ".HTA":
// the archive, the rest as page without anchor, and the anchor.
bool SplitArchiveLink(const QString& url, QString& archive, QString& page, QString& anchor);

// Named sections of HTML: a line "#NAME" starts a section (upper-cased
// name), a line "#END" ends one without starting another.
class THTMLBank {
 public:
  THTMLBank() = default;
  ~THTMLBank();
  THTMLBank(const THTMLBank&) = delete;
  THTMLBank& operator=(const THTMLBank&) = delete;

  const QStringList& Text() const { return FText; }
  // A different text rebuilds the index and tells the holders.
  void SetText(const QStringList& lines);
  // The lines after the section's line up to the next "#" line, joined with
  // line feeds; empty for an unknown section.
  QString Section(const QString& name) const;
  QStringList SectionNames() const;

  // Holders hear of changes (changed true) and of the bank going away
  // (changed false).
  using TChangeEvent = std::function<void(bool changed)>;
  void AddChangeEvent(const void* holder, TChangeEvent event);
  void RemoveChangeEvent(const void* holder);

 private:
  QStringList FText;
  QHash<QString, QPair<int, int>> FSections;  // name -> first line, line count
  QList<QPair<const void*, TChangeEvent>> FHolders;
};

}  // namespace ekspedon
