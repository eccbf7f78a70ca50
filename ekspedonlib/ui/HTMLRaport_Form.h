#pragma once

// The library's one report: the progress and error lines (HTML fragments)
// of building and sending e-declarations, shown as they arrive in a window
// that saves, prints, copies and e-mails them.

#include "vosk2lib/ui/UMRVClasses2.h"

#include <QStringList>

class QMenu;
class QPushButton;
class QTextBrowser;
class QTimer;

namespace ekspedon::raport {

// The support mailbox "Wyślij raport" writes to: the value "AdresPomocy" of
// the section "Raport" under HKEY_CURRENT_USER "Software\Morvik", else
// kDefaultSupportAddress.
inline constexpr char16_t kDefaultSupportAddress[] = u"pomoc@morvik.pl";
QString SupportAddress();
// The library's application title.
inline constexpr char16_t kApplicationTitle[] = u"Ekspedon e-forms";

// The report lines and the hide mode (one process-wide instance).
struct TRaport {
  QStringList Lines;
  bool HideMode = false;
};
TRaport& Raport();

class Tform_Raport : public TMRVForm {
  Q_OBJECT
 public:
  explicit Tform_Raport(QWidget* owner = nullptr);
  ~Tform_Raport() override;

  // Appends a line to the shown text and restarts the reload timer.
  void AddLine(const QString& line);
  // Brings the viewer up to the text now and scrolls to the end: only the
  // lines added since the last load are rendered, so a refresh after every
  // line stays as cheap on a long report (many documents sent in one
  // session) as on a short one.
  void Reload();
  // The lines shown, each followed by "<br>".
  const QString& Memo() const { return memo1; }
  // The file "Zapisz" writes.
  QByteArray FileText() const;

  void Zapisz();
  void Kopiuj();
  void Drukuj();
  void WyslijRaport();

  QTextBrowser* HTMLViewer1 = nullptr;
  QPushButton* b_Zapisz = nullptr;
  QPushButton* b_Kopiuj = nullptr;
  QPushButton* b_Drukuj = nullptr;
  QPushButton* b_WyslijRaport = nullptr;
  QMenu* PopupMenu = nullptr;
  QTimer* Timer1 = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // The selection, or all text when nothing is selected.
  QString SelectedOrAllText() const;
  QString memo1;
  qsizetype FShown = 0;  // the leading part of memo1 the viewer holds
};

// The window, when it exists.
Tform_Raport* RaportWindow();

void AddRaport(const QString& line);
void RefreshRaport();
void ClearRaport();
void ResetRaport();
void HideRaport();
void UnhideRaport();
void ShowRaport();
void ShowRaportModal();
bool IsRaportShown();

}  // namespace ekspedon::raport
