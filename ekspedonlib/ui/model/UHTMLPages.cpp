/*
 * Supplies the bytes of HTML pages from the first source that applies, sorts links by who handles
 * them, and splits a text into named sections. ServeHtmlPage asks the registered providers, then
 * the frame's own sources, and passes the latter's bytes through UnwrapE3K and ConvertGuidLinks.
 * Providers and commands sit in process-wide registries behind one mutex; they are copied under
 * the lock and called after it is released. THTMLBank stands apart: it indexes its lines and
 * notifies its holders of new text or of its own end.
 */
#include "ekspedonlib/ui/model/UHTMLPages.h"

#include "ekspedonlib/engine/UE3K.h"
#include "ekspedonlib/engine/UHTAFiles.h"
#include "ekspedonlib/engine/UResourceMan.h"
#include "vosk2lib/ekspedon/UMRVClasses2.h"
#include "vosk2lib/ekspedon/UVosk2LIBCodePage.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <mutex>

namespace ekspedon {

namespace {
// Guards both registries; Providers() and Commands() return bare references, so callers hold it
// while using them.
std::mutex gLock;
QList<THtmlPageProvider>& Providers() {
  static QList<THtmlPageProvider> list;
  return list;
}
QHash<QString, THtmlCommand>& Commands() {
  static QHash<QString, THtmlCommand> commands;
  return commands;
}

// A file inside the folder only: the request's name never leaves it.
QString FileInside(const QString& folder, const QString& name) {
  if (folder.isEmpty() || name.isEmpty()) return QString();
  const QString base = QFileInfo(folder).canonicalFilePath();
  if (base.isEmpty()) return QString();
  // An absolute name passes through filePath unchanged and ".." is resolved only by
  // canonicalFilePath, so the prefix test must come last. The added "/" keeps a folder "docs2"
  // from counting as inside "docs".
  const QString file = QFileInfo(QDir(base).filePath(QString(name).replace(QLatin1Char('\\'), QLatin1Char('/'))))
                           .canonicalFilePath();
  if (file.isEmpty() || !file.startsWith(base + QLatin1Char('/')) || !QFileInfo(file).isFile()) return QString();
  return file;
}
}  // namespace

void RegisterHtmlPageProvider(THtmlPageProvider provider) {
  const std::lock_guard<std::mutex> lock(gLock);
  Providers().append(std::move(provider));
}

void ClearHtmlPageProviders() {
  const std::lock_guard<std::mutex> lock(gLock);
  Providers().clear();
}

void RegisterHtmlCommand(const QString& name, THtmlCommand command) {
  const std::lock_guard<std::mutex> lock(gLock);
  // Stored in upper case to match RunHtmlCommand; a second registration under the same name
  // replaces the first.
  Commands().insert(name.toUpper(), std::move(command));
}

void ClearHtmlCommands() {
  const std::lock_guard<std::mutex> lock(gLock);
  Commands().clear();
}

bool RunHtmlCommand(const QString& url) {
  if (!url.startsWith(QStringLiteral("cmd:"), Qt::CaseInsensitive)) return false;
  const QString rest = url.mid(4);
  const qsizetype q = rest.indexOf(QLatin1Char('?'));
  // "cmd:Open?id=5" runs the command OPEN with "id=5"; without "?" the argument is empty.
  const QString name = (q < 0 ? rest : rest.left(q)).toUpper();
  THtmlCommand command;
  {
    const std::lock_guard<std::mutex> lock(gLock);
    // Copied so that it runs without the lock: std::mutex is not recursive, and a command that
    // registers another would otherwise block.
    command = Commands().value(name);
  }
  if (!command) return false;
  command(q < 0 ? QString() : rest.mid(q + 1));
  return true;
}

QByteArray UnwrapE3K(const QByteArray& content) {
  // The literal is split because "E3" would be read as more digits of the hex escape. Content
  // without this start is returned unchanged.
  if (!content.startsWith("\xFF\xFF\xFF" "E3K")) return content;
  TE3KFile container(&content, false);
  QByteArray block;
  container.LoadBlock(&block);
  return block;
}

QString DecodeHtmlBytes(const QByteArray& content) {
  if (content.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(content.mid(3));
  static const QRegularExpression utf8(QStringLiteral("<meta[^>]*charset\\s*=\\s*\"?utf-8"),
                                       QRegularExpression::CaseInsensitiveOption);
  // Only the first 1024 bytes are searched, read as Latin-1, which maps each byte to one character
  // and keeps the ASCII markup intact.
  const QString head = QString::fromLatin1(content.left(1024));
  if (utf8.match(head).hasMatch()) return QString::fromUtf8(content);
  return AnsiToString(content);
}

QByteArray ConvertGuidLinks(const QByteArray& content) {
  QByteArray out = content;
  // Only the tag name is replaced, so attributes stay. The closing form needs its own step, as its
  // slash keeps it from matching the opening one.
  out.replace("</ConvertGUID", "</a");
  out.replace("<ConvertGUID", "<a");
  return out;
}

QByteArray ServeHtmlPage(const THtmlPageSources& sources, const QString& name) {
  QList<THtmlPageProvider> providers;
  {
    const std::lock_guard<std::mutex> lock(gLock);
    providers = Providers();
  }
  for (const THtmlPageProvider& provider : providers) {
    QByteArray content;
    bool failed = false;
    // The first provider that returns true ends the request, and its bytes go out without the
    // unwrapping and link conversion below.
    if (provider(name, content, failed))
      return failed ? (QStringLiteral("Błąd odczytu: ") + name).toUtf8() : content;
  }
  QByteArray content;
  // The first source that applies is final: a text answers whatever name is asked, and a loaded
  // archive is not followed by a try at memory, disk or resources.
  if (!sources.StringList.isEmpty()) {
    content = StringToAnsi(sources.StringList);
  } else if (sources.Archive != nullptr && sources.Archive->IsLoaded()) {
    sources.Archive->CopyToStream(&content, name);
  } else if (const std::shared_ptr<QBuffer> memory = MemFileOpen(name)) {
    content = memory->data();
  } else if (const QString file = FileInside(sources.Path, name); !file.isEmpty()) {
    QFile f(file);
    if (f.open(QIODevice::ReadOnly)) content = f.readAll();
  } else {
    const QString folder =
        sources.ResourceFolder.isEmpty() ? QString::fromLatin1(kEkspedonResourceFolder) : sources.ResourceFolder;
    // Resource names carry "_" for ".", so "index.htm" is looked up as "index_htm".
    CopyRCDataToStream(QString(name).replace(QLatin1Char('.'), QLatin1Char('_')), &content, folder);
  }
  return ConvertGuidLinks(UnwrapE3K(content));
}

TFrameLinkAction FrameLinkAction(const QString& url) {
  // These match anywhere in the link, while "cmd:" must begin it.
  for (const char* kind : {"mailto", "http:", "https:", "ftp:"})
    if (url.contains(QLatin1String(kind), Qt::CaseInsensitive)) return TFrameLinkAction::Shell;
  if (url.startsWith(QStringLiteral("cmd:"), Qt::CaseInsensitive)) return TFrameLinkAction::Command;
  return TFrameLinkAction::Viewer;
}

QHash<QString, QString> ParseLinkTable(const QByteArray& content) {
  QHash<QString, QString> table;
  for (const QString& line : QString::fromUtf8(content).split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    // Lines without a name before "=" are skipped, and a later duplicate wins.
    if (eq > 0) table.insert(line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
  }
  return table;
}

// "Help.hta/a.htm#x" gives "Help.hta", "a.htm" and "x". Only the part before the first slash is
// tested, so "dir/Help.hta/a.htm" is refused; the outputs are then left untouched.
bool SplitArchiveLink(const QString& url, QString& archive, QString& page, QString& anchor) {
  qsizetype slash = url.indexOf(QLatin1Char('/'));
  if (slash < 0) slash = url.indexOf(QLatin1Char('\\'));
  if (slash < 0) return false;
  const QString first = url.left(slash);
  if (!first.endsWith(QStringLiteral(".HTA"), Qt::CaseInsensitive)) return false;
  archive = first;
  QString rest = url.mid(slash + 1);
  const qsizetype hash = rest.indexOf(QLatin1Char('#'));
  anchor = hash < 0 ? QString() : rest.mid(hash + 1);
  page = hash < 0 ? rest : rest.left(hash);
  return true;
}

THTMLBank::~THTMLBank() {
  // Iterates over a copy, so a callback may change the holder list; false tells holders to drop
  // their pointer.
  const auto holders = FHolders;
  for (const auto& h : holders) h.second(false);
}

void THTMLBank::SetText(const QStringList& lines) {
  // Equal text returns early, so holders are not made to redraw.
  if (lines == FText) return;
  FText = lines;
  FSections.clear();
  QString current;
  int start = 0;
  // Stores the open section as first line and line count; the first section of a name is kept over
  // later ones.
  const auto close = [&](int end) {
    if (!current.isEmpty() && !FSections.contains(current)) FSections.insert(current, {start, end - start});
  };
  for (int i = 0; i < FText.size(); ++i) {
    if (!FText[i].startsWith(QLatin1Char('#'))) continue;
    close(i);
    // For the lines #A, x, y, #END, z, #B, w, section A is {1, 2} and B is {6, 1}; z belongs to
    // none.
    const QString name = FText[i].mid(1).trimmed().toUpper();
    current = name == u"END" ? QString() : name;
    start = i + 1;
  }
  // The last section has no marker after it, so the end of the text closes it.
  close(int(FText.size()));
  const auto holders = FHolders;
  for (const auto& h : holders) h.second(true);
}

QString THTMLBank::Section(const QString& name) const {
  // Normalised as in SetText, so case and outer blanks do not matter. A missing section and an
  // empty one both give an empty string.
  const auto it = FSections.constFind(name.trimmed().toUpper());
  if (it == FSections.constEnd()) return QString();
  return FText.mid(it->first, it->second).join(QLatin1Char('\n'));
}

QStringList THTMLBank::SectionNames() const { return FSections.keys(); }

void THTMLBank::AddChangeEvent(const void* holder, TChangeEvent event) {
  // Leaves one callback per holder: adding again replaces the old one.
  RemoveChangeEvent(holder);
  FHolders.append({holder, std::move(event)});
}

void THTMLBank::RemoveChangeEvent(const void* holder) {
  // Runs backwards so that a removal does not shift entries still to be checked.
  for (qsizetype i = FHolders.size() - 1; i >= 0; --i)
    if (FHolders[i].first == holder) FHolders.removeAt(i);
}

}  // namespace ekspedon
