/*
 * Sends a clicked link to the shell when it looks like a web or mail address, then reports it to
 * the owner's handler whatever the shell returned.
 */
#include "ekspedonlib/ui/UMRVHTLabel.h"

#include "vosk2lib/ui/UMRVClasses2.h"

namespace ekspedon {

TMRVHTLabel::TMRVHTLabel(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::RichText);
  setWordWrap(true);
  // Otherwise QLabel would open links itself and not emit linkActivated.
  setOpenExternalLinks(false);
  setTextInteractionFlags(Qt::LinksAccessibleByMouse);
  ShellOpenLink = [](const QString& link) { return mrv::ShellOpen(link); };
  connect(this, &QLabel::linkActivated, this, &TMRVHTLabel::ClickLink);
}

bool TMRVHTLabel::OpensInShell(const QString& link) {
  return link.contains(QStringLiteral("://")) || link.toUpper().contains(QStringLiteral("MAILTO:"));
}

void TMRVHTLabel::ClickLink(const QString& link) {
  if (OpensInShell(link) && ShellOpenLink) ShellOpenLink(link);
  if (OnHyperLinkClick) OnHyperLinkClick(this, link);
}

}  // namespace ekspedon
