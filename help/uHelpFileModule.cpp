#include "help/uHelpFileModule.h"

#include "help/uLegalTextPages.h"
#include "platform/CodePage.h"
#include "platform/ProgramResources.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <zip.h>

#include <memory>

namespace {

QString Temp() { return LegalTextPageServices().TempDirectory(); }

void WriteAnsi(const QString& path, const QString& text) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(UnicodeToCp1250(text)) < 0 || !file.commit())
    throw ELegalTextPageError(QStringLiteral("Nie można zapisać pliku %1.").arg(path));
}

// A text's lines ended by CR LF.
QString CrLfLines(const QString& text) {
  QString t = text;
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QStringList lines = t.split(QLatin1Char('\n'));
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  QString out;
  for (const QString& l : lines) out += l + QStringLiteral("\r\n");
  return out;
}

struct TWait {
  const THelpFileHooks& h;
  explicit TWait(const THelpFileHooks& hooks) : h(hooks) {
    if (h.BeginWaitCursor) h.BeginWaitCursor();
  }
  ~TWait() {
    if (h.EndWaitCursor) h.EndWaitCursor();
  }
};

// An entry name that stays inside the folder it is unpacked into.
bool SafeEntryName(const QString& name) {
  if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\')) ||
      name.contains(QLatin1Char('\\')) || (name.size() > 1 && name[1] == QLatin1Char(':')))
    return false;
  for (const QString& part : name.split(QLatin1Char('/')))
    if (part == QStringLiteral("..")) return false;
  return true;
}

}  // namespace

THelpFileModule::THelpFileModule() = default;
THelpFileModule::THelpFileModule(THelpFileHooks hooks) : FHooks(std::move(hooks)) {}

bool THelpFileModule::IsFormulResourceExists(const QString& symbol) {
  if (symbol.isEmpty()) return false;
  return ResourceExists(symbol + QStringLiteral("_HTM")) && ResourceExists(symbol + QStringLiteral("i_HTM")) &&
         ResourceExists(symbol + QStringLiteral("s_HTM"));
}

QString THelpFileModule::GetMapField(const QString& symbol, const QString& fieldNr) {
  if (fieldNr.isEmpty() || symbol.isEmpty() || !ResourceExists(symbol + QStringLiteral("_HMF"))) return {};
  const QString map = LoadResourceText(symbol + QStringLiteral("_HMF"));
  const QString eq = fieldNr + QLatin1Char('='), comma = fieldNr + QLatin1Char(',');
  for (const QString& line : map.split(QStringLiteral("\r\n"))) {
    if (line.startsWith(eq) || line.contains(QLatin1Char(',') + eq) || line.startsWith(comma) ||
        line.contains(QLatin1Char(',') + comma))
      return line.mid(line.indexOf(QLatin1Char('=')) + 1);
  }
  return {};
}

void THelpFileModule::LoadFromResources(const QString& symbol) {
  FHTMLPages.clear();
  FHTMLPages.push_back(THTMLPage::Create(symbol + QStringLiteral(".HTM"), LoadResourceText(symbol + QStringLiteral("_HTM"))));
  FHTMLPages.push_back(
      THTMLPage::Create(symbol + QStringLiteral("i.HTM"), LoadResourceText(symbol + QStringLiteral("i_HTM"))));
  FHTMLPages.push_back(
      THTMLPage::Create(symbol + QStringLiteral("s.HTM"), LoadResourceText(symbol + QStringLiteral("s_HTM"))));
}

QString THelpFileModule::CreateHelpFiles(const QString& symbol, const QString& nrPola) {
  const QString anchor = GetMapField(symbol, nrPola);
  if (!IsFormulResourceExists(symbol) || (!nrPola.isEmpty() && anchor.isEmpty())) return {};
  LoadFromResources(symbol);
  THTMLPage* index = nullptr;
  const THTMLPage* main = nullptr;
  for (THTMLPage& p : FHTMLPages) {
    if (!index && p.Name.contains(QStringLiteral("i.HTM"))) index = &p;
    if (!main && p.Name.contains(QStringLiteral(".HTM"))) main = &p;
  }
  if (!index || !main) return {};
  if (!anchor.isEmpty()) {
    const qsizetype at = index->HTML.toUpper().indexOf(main->Name.toUpper());
    if (at >= 0) index->HTML.insert(at + main->Name.size(), QLatin1Char('#') + anchor);
  }
  SavePagesToFiles(Temp());
  if (symbol == QStringLiteral("PZG_5C")) ExtractToTemp(QStringLiteral("UmowyOUnikaniu_ZIP"));
  return Temp() + index->Name;
}

QString THelpFileModule::CreateHelpFilesByName(const QString& resourceName) {
  const QString text = LoadResourceText(resourceName);  // raises EResourceNotFound
  const QString path = Temp() + resourceName + QStringLiteral(".HTML");
  WriteAnsi(path, text);
  return path;
}

void THelpFileModule::SavePagesToFiles(const QString& pathFile) {
  if (FHTMLPages.empty()) return;
  struct TTop {
    TTop() { SetLinkTargetTop(true); }
    ~TTop() { SetLinkTargetTop(false); }
  } top;
  for (const THTMLPage& p : FHTMLPages)
    WriteAnsi(pathFile + p.Name, ResolveLegalTextLinks(ReplaceProgramName(CrLfLines(p.HTML))));
}

QString THelpFileModule::ReplaceProgramName(QString text) {
  const int year = 2017;
  const QString from = QStringLiteral("Koltar") + QLatin1Char(' ') + QString::number(year);
  const QString to = QStringLiteral("Zeznawik") + QLatin1Char(' ') + QStringLiteral("PIT") + QLatin1Char(' ') +
                     QString::number(year);
  return text.replace(from, to, Qt::CaseSensitive);
}

void THelpFileModule::DeleteHelpFiles() {
  for (const THTMLPage& p : FHTMLPages) {
    const QString path = Temp() + p.Name;
    if (QFile::exists(path)) QFile::remove(path);
  }
  DeleteTempHtmlFiles();
}

QString THelpFileModule::GetFileNameFromResourceName(const QString& resourceName) {
  QString name = resourceName;
  return Temp() + name.replace(QStringLiteral("_ZIP"), QStringLiteral(".zip"), Qt::CaseSensitive);
}

bool THelpFileModule::ExtractArchive(const QString& zipPath, const QString& folder, std::uint64_t maxBytes) {
  int error = 0;
  std::unique_ptr<zip_t, void (*)(zip_t*)> archive(zip_open(QFile::encodeName(zipPath).constData(), ZIP_RDONLY, &error),
                                                   [](zip_t* z) { zip_discard(z); });
  if (!archive) return false;
  const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  if (count < 0 || count > kMaxEntries) return false;
  // First the whole table is checked, so that a refused archive writes nothing.
  std::uint64_t total = 0;
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(archive.get(), static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
      return false;
    if (!SafeEntryName(QString::fromUtf8(st.name))) return false;
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive.get(), static_cast<zip_uint64_t>(i), 0, &opsys, &attributes) == 0 &&
        opsys == ZIP_OPSYS_UNIX && ((attributes >> 16) & 0170000) == 0120000)
      return false;  // a symbolic link
    if (st.valid & ZIP_STAT_SIZE) total += st.size;
    if (total > maxBytes) return false;
  }
  const QString root = QDir(folder).absolutePath() + QLatin1Char('/');
  std::uint64_t written = 0;
  // The files written so far, removed when a later entry fails.
  QStringList files;
  const auto fail = [&files] {
    for (const QString& file : files) QFile::remove(file);
    return false;
  };
  for (zip_int64_t i = 0; i < count; ++i) {
    const QString name = QString::fromUtf8(zip_get_name(archive.get(), static_cast<zip_uint64_t>(i), 0));
    const QString target = QDir::cleanPath(root + name);
    if (!QString(target + QLatin1Char('/')).startsWith(root)) return fail();
    if (name.endsWith(QLatin1Char('/'))) {
      if (!QDir().mkpath(target)) return fail();
      continue;
    }
    if (!QDir().mkpath(QFileInfo(target).absolutePath())) return fail();
    std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> in(zip_fopen_index(archive.get(), static_cast<zip_uint64_t>(i), 0),
                                                         zip_fclose);
    if (!in) return fail();
    QFile::remove(target);
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly)) return fail();
    files.append(target);
    char buffer[65536];
    zip_int64_t n;
    while ((n = zip_fread(in.get(), buffer, sizeof buffer)) > 0) {
      written += static_cast<std::uint64_t>(n);
      // The stored sizes may lie: the bytes themselves are counted too.
      if (written > maxBytes || out.write(buffer, n) != n) break;
    }
    out.close();
    // A damaged entry (its check sum or its length wrong) reads as an error.
    if (n != 0 || out.error() != QFileDevice::NoError) return fail();
  }
  return true;
}

QString THelpFileModule::ExtractToTemp(const QString& resourceName) {
  try {
    QByteArray bytes;
    if (!FindProgramResource(resourceName, bytes)) return {};
    const QString path = GetFileNameFromResourceName(resourceName);
    QFile::remove(path);
    {
      QFile file(path);
      if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return {};
    }
    if (!QFile::exists(path)) return {};
    const bool ok = ExtractArchive(path, Temp());
    QFile::remove(path);
    if (!ok) return {};
    QString folder = path;
    return folder.remove(QStringLiteral(".zip"));
  } catch (...) {
    return {};
  }
}

void THelpFileModule::ShowHelpMenuHtml(const QString& title, const QString& archive,
                                       const QString& htmlIndexFileName) {
  TWait wait(FHooks);
  const QString folder = ExtractToTemp(archive);
  if (folder.isEmpty()) return;
  const QString path = folder + QLatin1Char('/') + htmlIndexFileName;
  if (!QFileInfo(path).isFile()) return;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return;
  QString text = Cp1250ToUnicode(file.readAll());
  file.close();
  text = FHooks.ExpandHelpTextTags ? FHooks.ExpandHelpTextTags(text) : ReplaceTaxYearTag(UnescapeHtmlBrackets(text));
  WriteAnsi(path, ReplaceProgramName(text));
  if (FHooks.ShowWebBrowserTooltipFile) FHooks.ShowWebBrowserTooltipFile(path, title);
}

void THelpFileModule::ShowHelpMenuPodstawaPrawna(const QString& title, const QString& analytic) {
  TWait wait(FHooks);
  QString page;
  auto ask = [&page](const std::function<QString(const QString&, const QString&)>& f, bool asElem,
                     const QString& id) {
    if (page.isEmpty() && f) page = asElem ? f(id, QString()) : f(QString(), id);
  };
  ask(FHooks.PlikiPomocy, true, analytic);
  ask(FHooks.PlikiPomocy, false, analytic);
  ask(FHooks.PodstawaPrawna, true, analytic);
  ask(FHooks.PodstawaPrawna, false, analytic);
  if (!page.isEmpty() && FHooks.ShowWebBrowserTooltip) FHooks.ShowWebBrowserTooltip(title, page);
}

void THelpFileModule::LoadFromHTA(const QString& fileName) {
  FHTMLPages.clear();
  QFile file(fileName);
  if (!file.exists() || !file.open(QIODevice::ReadOnly)) return;
  QString all = Cp1250ToUnicode(file.readAll());
  all.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  QStringList lines = all.split(QLatin1Char('\n'));
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  const QString whole = lines.join(QStringLiteral("\r\n"));
  struct TIdx {
    QString name;
    int start, length;
  };
  std::vector<TIdx> index;
  for (qsizetype i = lines.size() - 1; i >= 0; --i) {
    const QString up = lines[i].toUpper();
    if (up.trimmed().contains(QStringLiteral("</HTML>"))) break;
    if (!up.contains(QLatin1Char('=')) || up.contains(QStringLiteral("TXT=")) || up.contains(QLatin1Char('(')))
      continue;
    const QString name = lines[i].section(QLatin1Char('='), 0, 0);
    const QString value = lines[i].section(QLatin1Char('='), 1);
    bool ok1 = false, ok2 = false;
    int start = value.section(QLatin1Char(','), 0, 0).trimmed().toInt(&ok1);
    int length = value.section(QLatin1Char(','), 1, 1).trimmed().toInt(&ok2);
    index.push_back({name, ok1 ? start : -1, ok2 ? length : -1});
  }
  for (const TIdx& e : index) {
    const QString html = e.start < 0 ? QString() : whole.mid(e.start, e.length < 0 ? 0 : e.length);
    FHTMLPages.push_back(THTMLPage::Create(e.name, html));
  }
  // Pages named otherwise than the bundle are renamed by their lengths.
  const QString base = QFileInfo(fileName).completeBaseName();
  struct TRename {
    QString from, to;
  };
  std::vector<TRename> renames;
  for (THTMLPage& p : FHTMLPages) {
    const QFileInfo fi(p.Name);
    const QString stem = fi.completeBaseName();
    if (!stem.compare(base, Qt::CaseInsensitive) || !stem.compare(base + QLatin1Char('i'), Qt::CaseInsensitive) ||
        !stem.compare(base + QLatin1Char('s'), Qt::CaseInsensitive))
      continue;
    int longer = 0, others = 0;
    for (const THTMLPage& q : FHTMLPages) {
      if (&q == &p) continue;
      ++others;
      if (p.HTML.size() > q.HTML.size()) ++longer;
    }
    const QString ext = fi.suffix().isEmpty() ? QString() : QString(QLatin1Char('.') + fi.suffix());
    const QString to = longer == others ? QString(base + ext)
                       : longer > 0     ? QString(base + QLatin1Char('s') + ext)
                                        : QString(base + QLatin1Char('i') + ext);
    renames.push_back({p.Name, to});
    p.Name = to;
  }
  if (!renames.empty()) {
    auto apply = [this](const TRename& r) {
      for (THTMLPage& p : FHTMLPages) p.HTML.replace(r.from, r.to, Qt::CaseSensitive);
    };
    for (const TRename& r : renames)
      if (r.to.toUpper().contains(QStringLiteral("I.HTM"))) apply(r);
    for (const TRename& r : renames)
      if (r.to.toUpper().contains(QStringLiteral("S.HTM"))) apply(r);
    for (const TRename& r : renames) apply(r);
  }
  struct TFix {
    const char* page;
    const char* from;
    const char* to;
  };
  static const TFix fixes[] = {{"USP1_3S1s.htm", "USPW_3.htm#", "USP1_3S1.htm#"},
                               {"USP4_2S1s.htm", "USPW5.htm#", "USP4_2S1.htm#"},
                               {"USP5_3S1s.htm", "USPW_3.htm#", "USP5_3S1.htm#"}};
  for (THTMLPage& p : FHTMLPages)
    for (const TFix& f : fixes)
      if (p.Name == QLatin1String(f.page)) p.HTML.replace(QLatin1String(f.from), QLatin1String(f.to));
}
