#pragma once

// Legal-basis and help pages as files for the program's browser windows,
// and the small text utilities of help and summary texts.
//
// A page goes into the core's private temporary folder as
// "ZeznawikHtmlFile<n>.html" (Windows-1250, CR LF): bare web addresses
// become links, line breaks become break tags, and links to other legal
// passages, which the stored texts write with the passage's GUID, become
// links to further pages written on the spot. Every page written is listed
// until DeleteTempHtmlFiles, which the window that showed them calls when it
// closes. Main thread only: the list and the flag are unguarded.

#include "platform/Currency.h"
#include "platform/FormatSettings.h"

#include <QString>
#include <QStringList>

#include <bitset>
#include <functional>
#include <memory>
#include <stdexcept>

struct _xmlNode;

// A page that cannot be written, or a summary text that is not XML.
class ELegalTextPageError : public std::runtime_error {
 public:
  explicit ELegalTextPageError(const QString& message);
  const QString& Message() const { return FMessage; }

 private:
  QString FMessage;
};

// What the pages ask of the rest of the program. The core installs its own
// (its temporary folder, its legal-text module); the defaults work without
// a core: a private folder made for the process, no linked pages, the tax
// year of the tax-year model.
class ILegalTextPageServices {
 public:
  virtual ~ILegalTextPageServices() = default;
  // The folder the pages go to, with its trailing separator.
  virtual QString TempDirectory();
  // The legal-basis page of a linked passage's element id (the legal-text
  // module's GetPodstawaPrawna with no list and no context); "" for none.
  virtual QString PodstawaPrawna(const QString& /*elemId*/) { return {}; }
  virtual int TaxYear();
};

ILegalTextPageServices& LegalTextPageServices();
// Installs `services` (nullptr: the defaults again).
void SetLegalTextPageServices(std::shared_ptr<ILegalTextPageServices> services);

// The start of a page that has none: the document type and the code page.
extern const QString kShortPageHeader;

// --- pages ----------------------------------------------------------------------------------------
// Writes the text as a page (with the pages of the passages it links to)
// and answers its full path. Write errors raise ELegalTextPageError.
QString SaveLegalTextHtmlToTemp(const QString& text);
// Deletes every listed page, ignoring errors, and empties the list.
void DeleteTempHtmlFiles();
// The pages written since the last DeleteTempHtmlFiles, in order.
const QStringList& TempHtmlFiles();
// While set, every resolved link opens in the whole browser window
// (target="_top"); the help-page writer sets it around its work.
bool LinkTargetTop();
void SetLinkTargetTop(bool value);

// --- links and line breaks -----------------------------------------------------------------------
// Brackets unescaped, the stored "ConvertGUID" link elements made anchors,
// and every anchor whose text is a passage GUID replaced by a link to a
// page of that passage's legal basis (ResolveLegalTextLink).
QString ResolveLegalTextLinks(const QString& text);
// One anchor: web links, the program's own "OpenZeznawik"/"OpenFormul"
// links and GUIDs without a legal basis stay as they are.
QString ResolveLegalTextLink(const QString& anchor);
// Bare web addresses (https://, http://, www.) outside tags and anchors
// wrapped in links; a "www." address gets the href "HTTP://" + address.
QString LinkifyUrls(const QString& text);
// CR LF next to a "<BR>" dropped, every other CR LF made "<br>".
QString NormalizeLineBreaksToBR(QString text);

// --- text utilities ------------------------------------------------------------------------------
// "&lt;" to "<", then "&gt;" to ">".
QString UnescapeHtmlBrackets(QString text);
// Every "&quot;" removed.
QString RemoveQuotEntities(QString text);
// The tax-year tag (in any letter case) replaced by the tax year.
QString ReplaceTaxYearTag(QString text);
// Each span from an opening marker through the next closing marker replaced
// by the converter's result for its inner text (markers removed); the search
// goes on after the inserted text.
QString ReplaceTaggedSpans(QString text, const QString& opening, const QString& closing,
                           const std::function<QString(const QString&)>& convert);
// 36 characters in the pattern 8-4-4-4-12 of digits and letters A to Z
// (either case): a GUID without braces.
bool IsGUIDText(const QString& text);
// The text fits the mask: as long as it, every "#" met by a character of
// the set (codes up to 255), every other mask character by itself.
bool MatchesCharMask(const QString& text, const QString& mask, const std::bitset<256>& chars);

// --- XML ------------------------------------------------------------------------------------------
// The attribute's value, "" when the node has none.
QString GetXMLAttributeText(_xmlNode* node, const QString& name);
// The "SUMA" attribute of the root element of an XML text as an amount in
// the number format given (the program's): 0 for a blank text, a missing
// attribute or a value that does not convert; a text that is not XML raises
// ELegalTextPageError.
Currency GetSumaFromXML(const QString& text, const TFormatSettings& format = PolishFormatSettings());
