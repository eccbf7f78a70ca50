/*
 * Shows organisations as a scrolling list of cards and hands back the one whose button was
 * clicked. The form asks the module from TooltipServices for items, and BuildCards turns the
 * fitting ones into cards; typing reaches it through a short timer, the random button directly.
 * Cards hold no logic of their own: their callbacks go back to the form's Choose and OpenLink.
 * Cards and callbacks keep plain pointers to the module's items, so those items must stay alive
 * while the cards exist. ShowOPPListTooltip runs the window modally, or takes the answer from an
 * active script without opening one.
 */
#include "formview/tooltip/uFormulTooltipOPPList.h"

#include "formview/uComponents.h"
#include "shell/messagebox/uMessageBoxForm.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// A missing icon gives a null pixmap, which leaves the label or button without a picture. The
// aspect ratio is kept, so a non-square icon is smaller than size in one direction.
QPixmap IconPixmap(const QString& name, int size) {
  const QImage image = FormViewIcon(name);
  return image.isNull() ? QPixmap()
                        : QPixmap::fromImage(image.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// Both the number and the name must be equal, compared exactly; a record that differs in one of
// them does not count as the chosen one.
bool SameAsChosen(const TOPPItem& item, const TOPPResultRecord& chosen) {
  return item.KRS == chosen.KRS && item.Nazwa == chosen.Nazwa;
}

// A blue bold label that opens its address when clicked.
class TLinkLabel : public QLabel {
 public:
  TLinkLabel(const QString& text, std::function<void()> click, QWidget* parent)
      : QLabel(text, parent), FClick(std::move(click)) {
    QFont f = font();
    f.setBold(true);
    setFont(f);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, QColor::fromRgba(0xFF0000FF));
    setPalette(p);
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    QLabel::mouseReleaseEvent(event);
    if (FClick) FClick();
  }
  void enterEvent(QEnterEvent* event) override {
    QLabel::enterEvent(event);
    Underline(true);
  }
  void leaveEvent(QEvent* event) override {
    QLabel::leaveEvent(event);
    Underline(false);
  }

 private:
  // Starts from the label's present font, so the bold set in the constructor survives the change.
  void Underline(bool on) {
    QFont f = font();
    f.setUnderline(on);
    setFont(f);
  }
  std::function<void()> FClick;
};

}  // namespace

// Looks at one field at a time, so a text that would run from one field into the next, such as
// street and then town, finds nothing. A trailing blank counts too: "Jan " needs a blank after
// "Jan" inside the field.
bool OPPItemMatches(const TOPPItem& i, const QString& search) {
  if (search.trimmed().isEmpty()) return true;
  for (const QString* field : {&i.KRS, &i.Nazwa, &i.Ulica, &i.KodPocztowy, &i.Poczta, &i.Telefon, &i.Email, &i.WWW,
                               &i.Text, &i.fax, &i.nip, &i.celWplat, &i.BazaOPP_URL})
    if (field->contains(search, Qt::CaseSensitive)) return true;
  return false;
}

QString OPPWebPageText(const QString& www) {
  return www.startsWith(QLatin1String("HTTP://"), Qt::CaseInsensitive) ? www.mid(7) : www;
}

QString OPPLinkTarget(const QString& address) {
  const QString a = address.trimmed();
  if (a.isEmpty()) return {};
  static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
  if (scheme.match(a).hasMatch()) return a;
  return QStringLiteral("http://") + a;
}

// --- a card ------------------------------------------------------------------------------------------

TOPPVisualItem::TOPPVisualItem(TFormulTooltipOPPListForm* form, const TOPPItem* item, bool withChooseButton,
                               const QString& chooseCaption, QWidget* parent)
    : QFrame(parent), FOPPItem(item) {
  // The style sheet selects by this name, so the white background and bottom line apply to the
  // card and not to the labels inside it.
  setObjectName(QStringLiteral("OPPCard"));
  setFixedHeight(200);
  setStyleSheet(QStringLiteral("#OPPCard { background: white; border: none; border-bottom: 1px solid #C0C0C0; }"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(10, 10, 10, 10);
  FImage = new QLabel(this);
  FImage->setAlignment(Qt::AlignCenter);
  // The decoded picture is kept at its full size so that each resize scales from the original and
  // quality is not lost step by step. Without banner bytes FBanner stays null and resizeEvent sets
  // no picture.
  if (!item->BannerBitmap.isEmpty()) FBanner = QImage::fromData(item->BannerBitmap);
  row->addWidget(FImage);
  auto* right = new QVBoxLayout;
  right->setContentsMargins(10, 0, 0, 0);
  FLabel = new QLabel(item->Nazwa, this);
  QFont bold = FLabel->font();
  bold.setBold(true);
  bold.setPointSize(15);
  FLabel->setFont(bold);
  FLabel->setWordWrap(true);
  right->addWidget(FLabel);
  right->addStretch(1);
  auto* tel = new QHBoxLayout;
  auto* prefix = new QLabel(QStringLiteral("tel:."), this);
  QFont b = prefix->font();
  b.setBold(true);
  prefix->setFont(b);
  FLabelTel = new QLabel(item->Telefon, this);
  tel->addWidget(prefix);
  tel->addWidget(FLabelTel, 1);
  right->addLayout(tel);
  // The label shows the shortened address, but the click passes the full item->WWW, so a scheme
  // given there is kept.
  FLabelWebPage = new TLinkLabel(OPPWebPageText(item->WWW), [form, item] { form->OpenLink(item->WWW); }, this);
  FLabelEmail = new TLinkLabel(item->Email,
                               [form, item] {
                                 // Checked here because OpenLink drops only an empty address; with
                                 // the "mailto:" prefix added, a blank e-mail would no longer be
                                 // empty and would be sent to the desktop.
                                 if (!item->Email.trimmed().isEmpty())
                                   form->OpenLink(QStringLiteral("mailto:") + item->Email.trimmed());
                               },
                               this);
  right->addWidget(FLabelWebPage);
  right->addWidget(FLabelEmail);
  right->addStretch(1);
  auto* strip = new QHBoxLayout;
  strip->setContentsMargins(15, 0, 0, 0);
  FSetButton = new TTooltipButton(chooseCaption.isEmpty() ? QStringLiteral("Wybierz do zeznania") : chooseCaption,
                                  QStringLiteral("Checked"), this);
  FSetButton->setFixedSize(200, 25);
  QFont bb = FSetButton->font();
  bb.setBold(true);
  FSetButton->setFont(bb);
  // The button is created in single-item mode too, just hidden, so SetButton() returns a real
  // button in both modes.
  FSetButton->setVisible(withChooseButton);
  QObject::connect(FSetButton, &QPushButton::clicked, this, [form, item] { form->Choose(item); });
  FInfoLabel = new TLinkLabel(QStringLiteral("Więcej informacji... "), [form, item] { form->OpenLink(item->BazaOPP_URL); },
                              this);
  strip->addWidget(FSetButton);
  strip->addStretch(1);
  strip->addWidget(FInfoLabel);
  right->addLayout(strip);
  row->addLayout(right, 1);
}

// Gives the banner two fifths of the card and fits the picture into it: a card 700 wide gets a 280
// wide label, and a height of 200 less the two 10-pixel margins leaves 180. The picture can be set
// only here, since the constructor does not yet know the width.
void TOPPVisualItem::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  const int w = int(width() / 2.5);
  FImage->setFixedWidth(w);
  if (!FBanner.isNull())
    FImage->setPixmap(QPixmap::fromImage(FBanner.scaled(w, height() - 20, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

// --- the window ---------------------------------------------------------------------------------

TFormulTooltipOPPListForm::TFormulTooltipOPPListForm(bool onlyOneItem, const QString& captionWybierz)
    : TFormulTooltipForm(nullptr, false), FOnlyOneItem(onlyOneItem), FCaptionWybierz(captionWybierz) {
  CloseOnEscape = false;
  setWindowTitle(QStringLiteral("Wybór OPP dla 1% podatku"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  FTopBar = new QWidget(this);
  auto* top = new QHBoxLayout(FTopBar);
  top->setContentsMargins(6, 4, 6, 4);
  top->addWidget(new QLabel(QStringLiteral("(Wpisz dowolne słowa)"), FTopBar));
  FSearchIcon = new QLabel(FTopBar);
  FSearchIcon->setFixedSize(22, 22);
  FSearchIcon->setPixmap(IconPixmap(QStringLiteral("SearchDefault"), 18));
  FSearchIcon->installEventFilter(this);
  FSearch = new QLineEdit(FTopBar);
  FSearch->setObjectName(QStringLiteral("SearchEdit"));
  FSearch->setPlaceholderText(QStringLiteral("Wyszukaj"));
  FClearButton = new QToolButton(FTopBar);
  FClearButton->setIcon(QIcon(IconPixmap(QStringLiteral("SearchClear"), 18)));
  FClearButton->setAutoRaise(true);
  FClearButton->hide();
  FRandomButton = new TTooltipButton(QStringLiteral("Wybierz losowo"), QString(), FTopBar);
  FRandomButton->setFixedSize(140, 24);
  top->addWidget(FSearchIcon);
  top->addWidget(FSearch, 1);
  top->addWidget(FClearButton);
  top->addWidget(FRandomButton);
  layout->addWidget(FTopBar);
  // Single-item mode has neither search nor random draw; the widgets are still created, so the
  // code below can connect them without checks.
  FTopBar->setVisible(!onlyOneItem);
  FScrollBox = new QScrollArea(this);
  FScrollBox->setWidgetResizable(true);
  FScrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* content = new QWidget;
  FCardsLayout = new QVBoxLayout(content);
  FCardsLayout->setContentsMargins(0, 0, 0, 0);
  FCardsLayout->setSpacing(0);
  // The stretch stays the last entry of the layout and pushes the cards to the top; BuildCards
  // relies on it being there.
  FCardsLayout->addStretch(1);
  FScrollBox->setWidget(content);
  layout->addWidget(FScrollBox, 1);

  FFilterTimer = new QTimer(this);
  FFilterTimer->setSingleShot(true);
  FFilterTimer->setInterval(kFilterDelayMs);
  connect(FFilterTimer, &QTimer::timeout, this, [this] {
    FFilterTimer->stop();
    // A search typed in random mode shows the matching list, so the mode is switched off for this
    // one build. It is then restored to keep in step with the button's caption: the next click
    // still means "Pokaż wszystkie".
    const bool random = FRandom;
    FRandom = false;
    BuildCards();
    FRandom = random;
  });
  connect(FSearch, &QLineEdit::textChanged, this, [this](const QString& text) {
    // Restarting on each change means the cards are rebuilt once, 300 ms after the last key, and
    // not for every letter.
    FFilterTimer->stop();
    FFilterTimer->start();
    FClearButton->setVisible(!text.isEmpty());
    FSearchIcon->setPixmap(
        IconPixmap(text.isEmpty() ? QStringLiteral("SearchDefault") : QStringLiteral("SearchActive"), 18));
  });
  // Clearing the text fires textChanged, so the icon, this button and the delayed rebuild follow
  // from there.
  connect(FClearButton, &QToolButton::clicked, this, [this] { FSearch->clear(); });
  connect(FRandomButton, &QPushButton::clicked, this, [this] { RandomClick(); });

  // 200 is the fixed height of one card, which is what single-item mode normally shows.
  setMinimumSize(640, onlyOneItem ? 200 : 480);
  resize(709, onlyOneItem ? 200 : 480);
  BuildCards();
  CentreOverMainWindow();
}

// Replaces all cards according to the mode. Single-item mode is tested first, then the random
// draw, which ignores the search text, and last the searched list.
void TFormulTooltipOPPListForm::BuildCards() {
  // The cards are deleted at once, not later, so this must not be called from within a card's own
  // click or event handler.
  qDeleteAll(FOPPVisualItems);
  FOPPVisualItems.clear();
  IOPPModule* module = TooltipServices().OPPModule();
  if (!module) return;
  const TOPPResultRecord chosen = module->OPPRecord();
  std::vector<const TOPPItem*> shown;
  if (FOnlyOneItem) {
    for (int i = 0; i < module->Count(); ++i)
      if (const TOPPItem* item = module->GetItem(i); item && SameAsChosen(*item, chosen)) shown.push_back(item);
  } else if (FRandom) {
    if (const TOPPItem* item = module->GetRandomRecord(FLastRandom)) {
      // The draw is remembered and passed to the next GetRandomRecord call, also after the list
      // has been shown in between.
      FLastRandom = item;
      shown.push_back(item);
    }
  } else {
    const QString search = FSearch->text();
    // The first pass takes the chosen organisation, the second the others in module order. With A,
    // B, C and B chosen the cards are B, A, C. The chosen one must match the search as well.
    for (int pass = 0; pass < 2; ++pass)
      for (int i = 0; i < module->Count(); ++i) {
        const TOPPItem* item = module->GetItem(i);
        if (!item || SameAsChosen(*item, chosen) != (pass == 0) || !OPPItemMatches(*item, search)) continue;
        shown.push_back(item);
      }
  }
  for (const TOPPItem* item : shown) {
    auto* card = new TOPPVisualItem(this, item, !FOnlyOneItem, FCaptionWybierz, FScrollBox->widget());
    // Inserts before the closing stretch: with the stretch alone count() is 1 and the card goes to
    // index 0, the next one to index 1, so the order of shown is kept.
    FCardsLayout->insertWidget(FCardsLayout->count() - 1, card);
    FOPPVisualItems << card;
  }
}

// The caption names what the next click will do, so it is the opposite of the mode just entered.
// Leaving random mode applies whatever text is still in the search box.
void TFormulTooltipOPPListForm::RandomClick() {
  FRandom = !FRandom;
  FRandomButton->setText(FRandom ? QStringLiteral("Pokaż wszystkie") : QStringLiteral("Wybierz losowo"));
  BuildCards();
}

// The result must be filled before AcceptClose, because ShowOPPListTooltip reads it as soon as the
// modal run ends.
void TFormulTooltipOPPListForm::Choose(const TOPPItem* item) {
  FOPPResultRecord.KRS = item->KRS;
  FOPPResultRecord.Nazwa = item->Nazwa;
  FOPPResultRecord.Empty = false;
  AcceptClose();
}

void TFormulTooltipOPPListForm::OpenLink(const QString& address) {
  const QString target = OPPLinkTarget(address);
  if (target.isEmpty()) return;
  if (TooltipServices().ShellOpen(target)) return;
  TMessageBoxForm::Show(this, TooltipServices().ApplicationName(),
                        QStringLiteral("Nie można otworzyć adresu: ") + address.trimmed(), FormViewIcon(QStringLiteral("Info")),
                        {TMessageBoxButton::Create(QStringLiteral("Ok"), false, true, true)});
}

// Escape, Return and Enter are accepted here and do not reach the base form; other keys go on to
// it.
void TFormulTooltipOPPListForm::keyPressEvent(QKeyEvent* event) {
  // No key closes the window.
  if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    event->accept();
    return;
  }
  TFormulTooltipForm::keyPressEvent(event);
}

TOPPResultRecord ShowOPPListTooltip(bool onlyOneItem, const QString& captionWybierz) {
  TOPPResultRecord result;
  result.Empty = true;
  // With a script active no window is built: the request carries the arguments, and a refused
  // request leaves the result marked Empty.
  if (TTooltipScript* script = TTooltipScript::Active()) {
    TTooltipRequest r;
    r.Kind = TTooltipKind::OPPList;
    r.OnlyOneItem = onlyOneItem;
    r.Caption = captionWybierz;
    if (script->Take(r)) result = r.OPP;
    return result;
  }
  TFormulTooltipOPPListForm form(onlyOneItem, captionWybierz);
  form.ShowModal();
  return form.Result();
}
