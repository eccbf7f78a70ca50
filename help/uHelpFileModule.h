#pragma once

// The program's built-in help written out of its resources for the browser
// windows: a form's brochure (an index page with two frames, the contents
// and the main page opened at a box's section through the form's field
// map), help sites packed as ZIP archives (unpacked at their index page),
// and single help pages; the Help menu's legal topics through the legal-text
// pages. Every file goes into the core's private temporary folder.
//
// The archives are unpacked with care: an entry whose path is absolute,
// climbs out with "..", or is a symbolic link refuses the whole archive, as
// does one whose entries or unpacked size pass the caps; nothing is then
// written. An archive that fails while it is unpacked (a damaged entry)
// leaves none of its files behind.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

struct THTMLPage {
  QString Name;  // the file name the page is written under
  QString HTML;
  static THTMLPage Create(const QString& name, const QString& html) { return {name, html}; }
};

// What the module asks of the windows and the legal-text module; the
// defaults show nothing and find nothing.
struct THelpFileHooks {
  // The form view's tag expansion of a help text (default: the brackets
  // unescaped and the tax year filled in).
  std::function<QString(const QString&)> ExpandHelpTextTags;
  // Shows a written file / a page text under a title.
  std::function<void(const QString& path, const QString& title)> ShowWebBrowserTooltipFile;
  std::function<void(const QString& title, const QString& page)> ShowWebBrowserTooltip;
  // The legal-text look-ups: GetPlikiPomocy (help files) or GetPodstawaPrawna,
  // by element id or by GUID list, without a context.
  std::function<QString(const QString& elemId, const QString& guids)> PlikiPomocy;
  std::function<QString(const QString& elemId, const QString& guids)> PodstawaPrawna;
  std::function<void()> BeginWaitCursor, EndWaitCursor;
};

class THelpFileModule {
 public:
  // The caps on an archive, far above any shipped one (the largest holds a
  // few MiB in a few hundred entries): its unpacked bytes and its entries.
  // An archive past either is refused before anything is written.
  static constexpr std::uint64_t kMaxUnpackedBytes = 64ull * 1024 * 1024;
  static constexpr std::int64_t kMaxEntries = 10000;

  THelpFileModule();
  explicit THelpFileModule(THelpFileHooks hooks);

  THelpFileHooks& Hooks() { return FHooks; }

  // --- brochures, by the form document's symbol ----------------------------
  // The three page resources symbol + "_HTM", "i_HTM", "s_HTM" exist.
  static bool IsFormulResourceExists(const QString& symbol);
  // The anchor of the box in the field map symbol + "_HMF"; "" for none.
  static QString GetMapField(const QString& symbol, const QString& fieldNr);
  void LoadFromResources(const QString& symbol);
  // The index page written (at the box's section when it maps), or "" when
  // the form has no brochure or the box no section.
  QString CreateHelpFiles(const QString& symbol, const QString& nrPola);
  // The help resource written as <temp>/<name>.HTML; a resource the program
  // does not hold raises EResourceNotFound.
  QString CreateHelpFilesByName(const QString& resourceName);
  void SavePagesToFiles(const QString& pathFile);
  void DeleteHelpFiles();
  const std::vector<THTMLPage>& Pages() const { return FHTMLPages; }

  // --- archives -----------------------------------------------------------------
  static QString GetFileNameFromResourceName(const QString& resourceName);
  // The extracted top folder (temp + the name without "_ZIP"), or "" on any
  // failure or refusal.
  static QString ExtractToTemp(const QString& resourceName);
  // The archive file `zipPath` unpacked into `folder`; false (no file of it
  // left) on a refused, unreadable or damaged archive.
  static bool ExtractArchive(const QString& zipPath, const QString& folder,
                             std::uint64_t maxBytes = kMaxUnpackedBytes);

  // --- the Help menu -------------------------------------------------------------
  void ShowHelpMenuHtml(const QString& title, const QString& archive, const QString& htmlIndexFileName);
  void ShowHelpMenuPodstawaPrawna(const QString& title, const QString& analytic);

  static QString ReplaceProgramName(QString text);
  // Fills the page list from an HTA bundle (no flow of the program uses it).
  void LoadFromHTA(const QString& fileName);

 private:
  std::vector<THTMLPage> FHTMLPages;
  THelpFileHooks FHooks;
};

