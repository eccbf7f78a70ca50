#pragma once

// The note of a box, edited in a window of its own ("Usuń notatkę" empties
// it), and the picture help of a box: its pages stacked, each as wide as
// the window.

#include "formview/tooltip/uTooltipCommon.h"

#include <QImage>
#include <QList>

class QLabel;
class QPlainTextEdit;
class QScrollArea;
class QFrame;

// The note, replaced when accepted.
bool ShowNoteTooltip(const QString& userSymbol, QString& note);
// Shows the pages; a page without its resource raises the resource error
// before any window shows. No guard.
void ShowPDFHelpFileTooltip(const TIMGRecord& record);

class TFormulTooltipNoteForm : public TFormulTooltipForm {
 public:
  TFormulTooltipNoteForm(const QString& userSymbol, const QString& note);
  QPlainTextEdit* Memo() const { return FMemo; }
  TTooltipButton* DeleteButton() const { return FDeleteButton; }
  TTooltipButton* SaveButton() const { return FSaveButton; }
  TTooltipButton* CancelButton() const { return FCancelButton; }

 private:
  QPlainTextEdit* FMemo = nullptr;
  TTooltipButton* FDeleteButton = nullptr;
  TTooltipButton* FSaveButton = nullptr;
  TTooltipButton* FCancelButton = nullptr;
};

class TFormulTooltipPDFHelpFileForm : public TFormulTooltipForm {
 public:
  TFormulTooltipPDFHelpFileForm(const QString& title, const QList<QImage>& pages);
  QFrame* TitleBar() const { return FTitleBar; }
  QLabel* TitleLabel() const { return FTitleLabel; }
  QScrollArea* ScrollBox() const { return FScrollBox; }
  const QList<QLabel*>& Pages() const { return FPages; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void FitPages();
  QFrame* FTitleBar = nullptr;
  QLabel* FTitleLabel = nullptr;
  QScrollArea* FScrollBox = nullptr;
  QList<QLabel*> FPages;
  QList<QImage> FImages;
};
