#pragma once

// The library's label for short HTML texts: bold, colours, line breaks and
// links; web ("://") and mail ("mailto:") links open in the user's program,
// and every clicked link is reported through OnHyperLinkClick.

#include <QLabel>

#include <functional>

namespace ekspedon {

class TMRVHTLabel : public QLabel {
  Q_OBJECT
 public:
  explicit TMRVHTLabel(QWidget* parent = nullptr);

  // What a click on the link does: the shell hand-off for "://" and
  // "mailto:" targets, then OnHyperLinkClick.
  void ClickLink(const QString& link);
  // Whether a link target is opened by the shell.
  static bool OpensInShell(const QString& link);

  std::function<void(TMRVHTLabel* Sender, const QString& LinkText)> OnHyperLinkClick;
  // The shell hand-off (ShellOpen); tests replace it.
  std::function<bool(const QString&)> ShellOpenLink;
};

}  // namespace ekspedon
