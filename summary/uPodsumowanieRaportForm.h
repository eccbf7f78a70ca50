#pragma once

// The window of one summary report (RAPORT): the settlement kind as title,
// the general messages, and per return a coloured header bar followed by
// its amounts, texts and messages. A click on an amount copies it, without
// sign and currency, to the clipboard.

#include "formview/uFormInternal.h"

#include <QDialog>
#include <QString>
#include <QWidget>

#include <functional>
#include <stdexcept>
#include <vector>

class QFrame;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class TPodsumowanieRaportForm;
class TRXmlNode;

// A report text that is not well-formed XML.
class EPodsumowanieRaportError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What the window asks of the program; tests replace the parts they drive.
struct TPodsumowanieRaportSeams {
  // The program's title: the window's caption and the notices' title.
  QString ProgramTitle = QStringLiteral("Zeznawik PIT 2017");
  // Copies the text and answers whether the clipboard holds it now. The
  // default goes through a hidden edit control, as a user's copy would.
  std::function<bool(const QString&)> CopyToClipboard;
};
TPodsumowanieRaportSeams& PodsumowanieRaportSeams();

// One line of the report window, made for one element of the report.
class TRecordLabel : public QWidget {
 public:
  TRecordLabel(TPodsumowanieRaportForm* pForm, const TRXmlNode& pNode);
  ~TRecordLabel() override;

  const QString& ElementName() const { return FElementName; }
  // The line's text (title, part name, message, text or description);
  // nullptr on an empty line.
  QLabel* TextLabel() const { return FTextLabel; }
  // The amount of a RECORDCURRENCY line, else nullptr.
  QLabel* AmountLabel() const { return FAmountLabel; }
  // The rule under the line or the part's header bar; nullptr when none.
  QFrame* BottomLine() const { return FBottomLine; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TPodsumowanieRaportForm* FPodsumowanieRaportForm;
  QString FElementName;
  QLabel* FTextLabel = nullptr;
  QLabel* FAmountLabel = nullptr;
  QFrame* FBottomLine = nullptr;
};

class TPodsumowanieRaportForm : public TFormInternalOf<QDialog> {
 public:
  // Raises EPodsumowanieRaportError when the text is not XML.
  explicit TPodsumowanieRaportForm(const QString& pRaportXML, QWidget* pParent = nullptr);
  ~TPodsumowanieRaportForm() override;

  // Shows the report modally; a blank text opens nothing. A text that is
  // not XML raises before any window is made.
  static void ShowRaport(const QString& pRaportXML, QWidget* pParent = nullptr);

  const QString& RaportXML() const { return FRaportXML; }
  const std::vector<TRecordLabel*>& RecordLabelList() const { return FRecordLabelList; }
  QWidget* RaportLabelContainer() const { return FContainer; }
  QPushButton* CloseButton() const { return FCloseButton; }
  QLabel* HintLabel() const { return FHintLabel; }

  // Copies the amount shown by the label and tells the user how it went.
  void CopyAmount(const QString& pAmountText);

 private:
  friend class TRecordLabel;
  void AddLine(const TRXmlNode& pNode);

  QString FRaportXML;
  std::vector<TRecordLabel*> FRecordLabelList;
  QScrollArea* FScroll = nullptr;
  QWidget* FContainer = nullptr;
  QVBoxLayout* FContainerLayout = nullptr;
  QPushButton* FCloseButton = nullptr;
  QLabel* FHintLabel = nullptr;
};
