#pragma once

// The HTML label: a borderless viewer used as a rich caption, optionally
// showing named sections of an THTMLBank with a history of the sections
// left (and their scroll positions), and the one small help tool window.

#include "ekspedonlib/ui/model/UHTMLPages.h"
#include "vosk2lib/ui/UMRVClasses2.h"

#include <QTextBrowser>

namespace ekspedon {

inline constexpr char16_t kTextNiedostepny[] =
    u"<p><H4>Text jest niedostępny ! <br><br>Skontaktuj się z obsługą techniczną programu.</H2></p>";

class THtmlLabel : public QTextBrowser {
  Q_OBJECT
 public:
  explicit THtmlLabel(QWidget* parent = nullptr);
  ~THtmlLabel() override;

  QString Caption() const { return FCaption; }
  void SetCaption(const QString& html);
  THTMLBank* HTMLBank() const { return FBank; }
  void SetHTMLBank(THTMLBank* bank);
  QString SectionName() const { return FSectionName; }
  // A change records the old name in the history and shows the new section.
  void SetSectionName(const QString& name);
  void UpdateCaption();
  void GoBack();
  void AddToHistory(const QString& ASectionName);
  // A click on a link: "#:name", "help:name", "back"; true when handled.
  bool HandleLink(const QString& url);

  struct THistoryItem {
    QString Section;
    int ScrollPos = 0;
  };
  const QList<THistoryItem>& History() const { return FHistory; }
  int HistoryListIndex() const { return FHistoryIndex; }
  int ScrollPos() const;
  void SetScrollPos(int value);

 private:
  void ShowSection(const QString& name);
  QString FCaption;
  THTMLBank* FBank = nullptr;
  QString FSectionName;
  QList<THistoryItem> FHistory;
  int FHistoryIndex = -1;
};

class TForm_HTMLWindow : public TMRVForm {
  Q_OBJECT
 public:
  explicit TForm_HTMLWindow(QWidget* owner = nullptr);
  THtmlLabel* HTMLView = nullptr;
};

// Brings the process-wide help tool window to the front (created on first
// use), gives its label the bank and the section and shows it.
TForm_HTMLWindow* ShowHTMLWindow(THTMLBank* bank, const QString& section);
TForm_HTMLWindow* HTMLWindow();

}  // namespace ekspedon
