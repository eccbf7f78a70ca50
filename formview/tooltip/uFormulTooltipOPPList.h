#pragma once

// The suggested public-benefit organisations as cards (banner, name,
// telephone, web page, e-mail, a link to more information, a choose
// button), searched as typed, drawn at random, or in single-item mode only
// the organisation chosen now. Answers the chosen organisation.

#include "formview/tooltip/uTooltipCommon.h"

#include <QFrame>
#include <QList>

class QLabel;
class QLineEdit;
class QScrollArea;
class QTimer;
class QToolButton;
class QVBoxLayout;
class TFormulTooltipOPPListForm;

// The organisation chosen with a card's choose button; Empty when the
// window was closed otherwise. No guard.
TOPPResultRecord ShowOPPListTooltip(bool onlyOneItem, const QString& captionWybierz = QString());

// The search: a text blank after trimming matches all; otherwise the text
// as typed (case and blanks kept) in any of the organisation's fields.
bool OPPItemMatches(const TOPPItem& item, const QString& search);
// The web page as a card shows it: without a leading "HTTP://" in any case.
QString OPPWebPageText(const QString& www);
// The address a link opens: "" for an empty value; a value without a
// scheme gets "http://".
QString OPPLinkTarget(const QString& address);

class TOPPVisualItem : public QFrame {
 public:
  TOPPVisualItem(TFormulTooltipOPPListForm* form, const TOPPItem* item, bool withChooseButton,
                 const QString& chooseCaption, QWidget* parent);
  const TOPPItem* OPPItem() const { return FOPPItem; }
  QLabel* NameLabel() const { return FLabel; }
  QLabel* BannerImage() const { return FImage; }
  QLabel* TelLabel() const { return FLabelTel; }
  QLabel* WebPageLabel() const { return FLabelWebPage; }
  QLabel* EmailLabel() const { return FLabelEmail; }
  QLabel* InfoLabel() const { return FInfoLabel; }
  TTooltipButton* SetButton() const { return FSetButton; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  const TOPPItem* FOPPItem;
  QLabel* FImage = nullptr;
  QLabel* FLabel = nullptr;
  QLabel* FLabelTel = nullptr;
  QLabel* FLabelWebPage = nullptr;
  QLabel* FLabelEmail = nullptr;
  QLabel* FInfoLabel = nullptr;
  TTooltipButton* FSetButton = nullptr;
  QImage FBanner;
};

class TFormulTooltipOPPListForm : public TFormulTooltipForm {
 public:
  static constexpr int kFilterDelayMs = 300;

  TFormulTooltipOPPListForm(bool onlyOneItem, const QString& captionWybierz);

  const TOPPResultRecord& Result() const { return FOPPResultRecord; }
  const QList<TOPPVisualItem*>& Cards() const { return FOPPVisualItems; }
  QLineEdit* SearchEdit() const { return FSearch; }
  QTimer* FilterTimer() const { return FFilterTimer; }
  TTooltipButton* RandomButton() const { return FRandomButton; }
  QWidget* TopBar() const { return FTopBar; }
  bool RandomMode() const { return FRandom; }
  void BuildCards();
  void RandomClick();
  // A card's choose button.
  void Choose(const TOPPItem* item);
  // A link of a card: to the desktop, a notice when it is refused.
  void OpenLink(const QString& address);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QWidget* FTopBar = nullptr;
  QLineEdit* FSearch = nullptr;
  QToolButton* FClearButton = nullptr;
  QLabel* FSearchIcon = nullptr;
  TTooltipButton* FRandomButton = nullptr;
  QScrollArea* FScrollBox = nullptr;
  QVBoxLayout* FCardsLayout = nullptr;
  QTimer* FFilterTimer = nullptr;
  QList<TOPPVisualItem*> FOPPVisualItems;
  TOPPResultRecord FOPPResultRecord;
  bool FOnlyOneItem = false;
  bool FRandom = false;
  const TOPPItem* FLastRandom = nullptr;
  QString FCaptionWybierz;
};
