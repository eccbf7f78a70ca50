// The live parts of the main window that are neither the settlement nor its
// forms: the start page's suggested organisation, its footer with the links
// and the logo strip, the tiles' recent-files buttons; the hint arrows over a
// new settlement's tabs; the closing page's help buttons, donations and
// album with its hover zoom; the kind list's legal help; the text scale.

#include "shell/uMainForm.h"

#include "formview/tooltip/uFormulTooltipOPPList.h"
#include "formview/tooltip/uFormulTooltipWebBrowser.h"
#include "formview/uComponents.h"
#include "formview/uFormView.h"
#include "platform/ui/ProgramResourceImages.h"
#include "shell/uAlbumFundacji.h"
#include "shell/uDictionaryModules.h"
#include "shell/uHelpCore.h"
#include "shell/uMainTextFrame.h"
#include "shell/uShellUtils.h"
#include "shell/uSplashScreen.h"
#include "shell/uWebLinks.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <exception>

namespace {

// The album window's link codes.
enum TLinkSymbol { ls_WWWFundacja = 0, ls_WWWSklepFundacji = 1, ls_WWWAllegroFundacji = 2, ls_WWWAlbumFundacji = 3 };

// Size and top edges of the hint arrows and their texts within rRozliczenie. Their horizontal
// places depend on the tabs and are worked out in UpdateArrowsPosition.
constexpr int kArrowWidth = 161, kArrowHeight = 40, kArrowTop = 65, kArrowTextTop = 144;
// Scale of the album picture under the mouse: at rest 100 x 63, zoomed 190 x 120 after rounding.
constexpr double kAlbumZoom = 1.9;
constexpr int kAlbumZoomMs = 500;
// In a series of 196 frames the closing part begins at frame 170; ZoomAlbumOut converts this for
// shorter series.
constexpr int kAlbumOutFrame = 170, kAlbumFrames = 196;

// A label that reports clicks and the mouse entering and leaving it.
class TStartLinkFilter : public QObject {
 public:
  // Each use below makes the filter a child of the widget it watches, so the two are destroyed
  // together and the callbacks may hold a plain pointer to that widget.
  TStartLinkFilter(QObject* parent, std::function<void()> click, std::function<void(bool)> hover = {})
      : QObject(parent), FClick(std::move(click)), FHover(std::move(hover)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    switch (e->type()) {
      case QEvent::MouseButtonPress:
        // Consuming the left press keeps it from travelling on to the parent widget; other buttons
        // pass through.
        return static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton;
      case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton && FClick) {
          FClick();
          return true;
        }
        break;
      case QEvent::Enter:
      case QEvent::Leave:
        // Entering and leaving are reported but not consumed, so the widget still handles them
        // itself.
        if (FHover) FHover(e->type() == QEvent::Enter);
        break;
      default:
        break;
    }
    return QObject::eventFilter(watched, e);
  }

 private:
  std::function<void()> FClick;
  std::function<void(bool)> FHover;
};

// Runs the logo strip, looping, while the start page is shown.
class TStartPageShownFilter : public QObject {
 public:
  TStartPageShownFilter(QObject* parent, TSplashScreen* splash) : QObject(parent), FSplash(splash) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    // The test for a stopped strip keeps a repeated show event from throwing a running sequence
    // back to its beginning. After a hide the sequence begins anew rather than resuming.
    if (e->type() == QEvent::Show && FSplash->Stopped()) {
      FSplash->SetLoop(true);
      FSplash->Start();
    } else if (e->type() == QEvent::Hide) {
      FSplash->Stop();
    }
    return QObject::eventFilter(watched, e);
  }

 private:
  TSplashScreen* FSplash;
};

// Underline on while the mouse is over the label; the other style bits stay.
void SetUnderline(QWidget* w, bool on) {
  QFont f = w->font();
  f.setUnderline(on);
  w->setFont(f);
}

QLabel* StartLabel(QWidget* parent, const QString& text, int pt, const char* name = nullptr) {
  auto* l = new QLabel(text, parent);
  if (name) l->setObjectName(QLatin1String(name));
  QFont f = l->font();
  f.setPointSize(pt);
  l->setFont(f);
  return l;
}

// A picture that cannot be read gives a null pixmap, which leaves its label empty instead of
// breaking off the set-up of the whole page.
QPixmap StartPicture(const char* resource) {
  try {
    return QPixmap::fromImage(LoadResourceBitmap(QLatin1String(resource)));
  } catch (const std::exception&) {
    return {};
  }
}

QImage StartIcon(const char* name) {
  if (!Core || !Core->IconsModule()) return {};
  return Core->IconsModule()->ImageByName(QLatin1String(name));
}

}  // namespace

// ---- set-up ----------------------------------------------------------------------------------

void TMainForm::BuildStartPageContent() {
  // The outside actions are held in replaceable functions, and the click handlers test them before
  // the call. This set-up overwrites them, so a replacement must be assigned after it has run.
  OpenWebLink = [](const QString& address) { (void)ShellOpen(address); };
  ShowHelpText = [](const QString& title, const QString& text) { ShowWebBrowserTooltip(title, text); };
  ShowLegalHelp = [this](const QString& title, const QString& ids) { ShowHelpMenuPodstawaPrawna(title, ids); };
  ShowOPPList = [](bool onlyOneItem) { return ShowOPPListTooltip(onlyOneItem); };
  ShowAlbum = [this] {
    ShowAlbumForm(this, [this](QObject* sender, int code) { OnAlbumLink(sender, code); });
  };

  // The settlement kinds beside "Nowe rozliczenie": its arrow opens their
  // pop-up (the tile itself opens the questions of a new settlement).
  if (auto* nowe = MenuLayout2->findChild<QToolButton*>(QStringLiteral("NoweRozliczenieTile"))) {
    // The right part of the (fixed-size) tile.
    auto* arrow = new QPushButton(QStringLiteral("\u25be"), nowe);
    arrow->setObjectName(QStringLiteral("CornerButton2"));
    arrow->setToolTip(QStringLiteral("Rodzaj rozliczenia"));
    arrow->setFlat(true);
    arrow->setCursor(Qt::PointingHandCursor);
    // Reckoned once from the tile's present size, which must therefore be final by now. As a child
    // on top of the tile the arrow takes its own clicks, so the tile does not react to them as
    // well.
    arrow->setGeometry(nowe->width() - 30, 1, 29, nowe->height() - 2);
    arrow->setStyleSheet(QStringLiteral("QPushButton { border: none; border-left: 1px solid #D3D3D3; }"
                                        "QPushButton:hover { background: #FAFAD2; }"));
    connect(arrow, &QPushButton::clicked, this, Command(&TMainForm::CornerButton2Click));
  }

  // The recent files beside "Otwórz": an arrow and the button "Ostatnio otwierane".
  if (auto* otworz = MenuLayout2->findChild<QToolButton*>(QStringLiteral("OtworzTile"))) {
    // The cast relies on MenuLayout2 having a horizontal layout. The column goes in directly
    // behind the tile, and the tiles after it move one place on.
    auto* tiles = static_cast<QHBoxLayout*>(MenuLayout2->layout());
    auto* column = new QWidget(MenuLayout2);
    column->setObjectName(QStringLiteral("OstatnioOtwieraneLayout"));
    auto* v = new QVBoxLayout(column);
    v->setContentsMargins(0, 0, 0, 0);
    auto* arrow = new QPushButton(QStringLiteral("\u25be"), column);
    arrow->setObjectName(QStringLiteral("CornerButton6"));
    arrow->setToolTip(QStringLiteral("Ostatnio otwierane"));
    arrow->setFlat(true);
    arrow->setFixedWidth(28);
    auto* recent = new QPushButton(QStringLiteral("Ostatnio otwierane"), column);
    recent->setObjectName(QStringLiteral("btnLoadRozliczenie2ListRectangle"));
    recent->setCursor(Qt::PointingHandCursor);
    recent->setFlat(true);
    // This stretch and the one at the end keep the two buttons vertically centred beside the
    // taller tile.
    v->addStretch(1);
    v->addWidget(arrow, 0, Qt::AlignLeft);
    v->addWidget(recent);
    v->addStretch(1);
    tiles->insertWidget(tiles->indexOf(otworz) + 1, column);
    // Both buttons open the same menu; each passes itself along.
    connect(arrow, &QPushButton::clicked, this, Command([this, arrow] { ShowHistoryFilesMenu(arrow); }));
    connect(recent, &QPushButton::clicked, this, Command([this, recent] { ShowHistoryFilesMenu(recent); }));
  }

  // The suggested organisation.
  LayoutOPP->setMinimumHeight(73);
  LayoutOPP->setMaximumWidth(1034);
  // Qt refuses a second layout on a widget, so LayoutOPP must not have one yet and this set-up may
  // run just once per window.
  auto* opp = new QHBoxLayout(LayoutOPP);
  opp->setContentsMargins(24, 0, 24, 0);
  auto* picture = new QLabel(LayoutOPP);
  picture->setObjectName(QStringLiteral("OPPImage"));
  picture->setPixmap(StartPicture("PROGRAM_PNG").scaled(56, 56, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  opp->addWidget(picture);
  auto* texts = new QVBoxLayout;
  texts->addWidget(StartLabel(LayoutOPP, QStringLiteral("Proponuj\u0119 wsparcie dla:"), 13));
  Label82 = StartLabel(LayoutOPP, QString(), 14, "Label82");
  Label82->setCursor(Qt::PointingHandCursor);
  texts->addWidget(Label82);
  auto* row = new QHBoxLayout;
  Label83 = StartLabel(LayoutOPP, QStringLiteral("Spis wybranych Organizacji Po\u017cytki Publicznego >>"), 14, "Label83");
  Label83->setCursor(Qt::PointingHandCursor);
  row->addWidget(Label83);
  auto* hint = new TSpeedButton(LayoutOPP);
  hint->setObjectName(QStringLiteral("HelpButtonOPP"));
  hint->AssignBitmap(StartIcon("Info"));
  hint->setFixedSize(20, 20);
  hint->setAutoRaise(true);
  hint->SetHint(QStringLiteral("Organizację Pożytku Publicznego można zmienić w każdym momencie "
                               "wybierając z listy\r\nlub wpisując KRS bezpośrednio w zeznaniu w polu "
                               "\"numer KRS\""));
  hint->ShowHintOnClick = true;
  hint->LeaveHintOpen = true;
  row->addWidget(hint);
  row->addStretch(1);
  texts->addLayout(row);
  opp->addLayout(texts, 1);
  // Makes a hover callback for a given widget. The pointer is captured by value, since the
  // callback is used long after this function has returned.
  const auto hover = [](QWidget* w) { return [w](bool on) { SetUnderline(w, on); }; };
  Label82->installEventFilter(new TStartLinkFilter(Label82, Command(&TMainForm::Label82Click), hover(Label82)));
  Label83->installEventFilter(new TStartLinkFilter(Label83, Command(&TMainForm::Label83Click), hover(Label83)));

  // The footer: thanks with the sponsor's logo, the three link labels, the logo strip.
  Footer->setFixedHeight(86);
  auto* foot = new QHBoxLayout(Footer);
  foot->setContentsMargins(24, 0, 8, 0);
  foot->addWidget(StartLabel(Footer, QStringLiteral("Specjalne podzi\u0119kowania dla:"), 10));
  auto* sponsor = new QLabel(Footer);
  sponsor->setObjectName(QStringLiteral("Image6"));
  sponsor->setPixmap(StartPicture("SPONSOR_PNG"));
  sponsor->setCursor(Qt::PointingHandCursor);
  // No hover callback here, as underlining does nothing for a picture.
  sponsor->installEventFilter(new TStartLinkFilter(sponsor, Command(&TMainForm::Image6Click)));
  foot->addWidget(sponsor);
  foot->addStretch(1);
  auto* links = new QVBoxLayout;
  links->setSpacing(2);
  // Object name, text and handler of a link stand in one row, so a further link needs a row here
  // and its handler.
  const struct {
    const char* Name;
    QString Text;
    void (TMainForm::*Click)();
  } footerLinks[] = {
      {"Label18", QStringLiteral("@") + KoltarWebLinks::NazwaFundacji(), &TMainForm::Label18Click},
      {"Label21", QStringLiteral("@") + KoltarWebLinks::NazwaProducenta(), &TMainForm::Label21Click},
      {"Label22", QStringLiteral("@") + KoltarWebLinks::NazwaSzkoly(), &TMainForm::Label22Click},
  };
  for (const auto& link : footerLinks) {
    QLabel* l = StartLabel(Footer, link.Text, 10, link.Name);
    l->setCursor(Qt::PointingHandCursor);
    l->installEventFilter(new TStartLinkFilter(l, Command(link.Click), hover(l)));
    links->addWidget(l);
  }
  foot->addLayout(links);
  FSplashScreen = new TSplashScreen(Footer);
  FSplashScreen->setFixedSize(103, 86);  // the 515 x 433 strip at the footer's height
  foot->addWidget(FSplashScreen);
  // The filter watches the page, not the strip, and nothing starts here: the first fade begins
  // with the page's next show event.
  lStartLayout->installEventFilter(new TStartPageShownFilter(lStartLayout, FSplashScreen));

  // The order matters at the end: UpdateOPPLabel needs Label82 from above. BuildKindHelpButtons
  // needs the kind pop-up to exist already and otherwise adds nothing.
  BuildHintArrows();
  BuildCoDalejContent();
  BuildKindHelpButtons();
  UpdateOPPLabel();
}

// The "H" buttons beside the single-parent and joint kinds of the new
// settlement's kind list.
void TMainForm::BuildKindHelpButtons() {
  QFrame* popup = FNewRozliczenieCornerButtonPopup;
  auto* list = popup ? qobject_cast<QVBoxLayout*>(popup->layout()) : nullptr;
  if (!list) return;
  // The kinds are found by comparing captions exactly. When a caption of the pop-up changes, it
  // must change here too, or that kind is left without its help button and no error shows.
  const struct {
    QString Caption;
    const char* Name;
    void (TMainForm::*Click)();
  } kinds[] = {
      {QStringLiteral("osoby samotnie wychowuj\u0105cej dzieci"), "HelpButtonSamotnie", &TMainForm::HelpButtonSamotnieClick},
      {QStringLiteral("ma\u0142\u017conk\u00f3w razem"), "HelpButtonRazem", &TMainForm::HelpButtonRazemClick},
  };
  for (const auto& kind : kinds) {
    for (QPushButton* b : popup->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
      if (b->text() != kind.Caption) continue;
      const int at = list->indexOf(b);
      if (at < 0) break;
      // takeAt hands over the layout item, which must be deleted by the caller. The item only
      // wraps the button, so the button itself lives on as a child of the pop-up and can move into
      // the new row.
      delete list->takeAt(at);
      auto* row = new QHBoxLayout;
      row->setContentsMargins(0, 0, 0, 0);
      row->addWidget(b, 1);
      auto* help = new QToolButton(popup);
      help->setObjectName(QLatin1String(kind.Name));
      // The letter is what shows when the icon is missing: StartIcon then gives a null image, and
      // a tool button without an icon falls back to its text.
      help->setText(QStringLiteral("H"));
      help->setIcon(QIcon(QPixmap::fromImage(StartIcon("Info"))));
      help->setAutoRaise(true);
      connect(help, &QToolButton::clicked, this, Command(kind.Click));
      row->addWidget(help);
      // Put back at the button's old index, so the order of the kinds is unchanged.
      list->insertLayout(at, row);
      break;
    }
  }
}

namespace {
// A text of the hint arrows as tall as its wrapped lines at its width (the
// width its lines would want would leave a wrapped line out).
void FitArrowText(QWidget* t) {
  // The height is asked for at the widget's present width, so the width must be fixed first.
  // Without a layout that depends on the width, the height is left alone.
  if (QLayout* l = t->layout(); l && l->hasHeightForWidth()) t->setFixedHeight(l->totalHeightForWidth(t->width()));
}
}  // namespace

void TMainForm::BuildHintArrows() {
  FUpdateArrowsPositionTimer = new QTimer(this);
  FUpdateArrowsPositionTimer->setObjectName(QStringLiteral("FUpdateArrowsPositionTimer"));
  // The tick handler stops the timer at once, so each start leads to a single placement. It runs
  // from the event loop, after the code that asked for it has finished, and several requests in a
  // row end in one tick.
  FUpdateArrowsPositionTimer->setInterval(1);
  FUpdateArrowsPositionTimer->setSingleShot(false);
  connect(FUpdateArrowsPositionTimer, &QTimer::timeout, this, Command(&TMainForm::ArrowsTimerTick));
  const QPixmap arrow = StartPicture("ARROW_PNG");
  const char* const names[] = {"ArrowZeznawikLayout", "ArrowRozliczenieLayout", "ArrowPodsumowanieLayout",
                               "ArrowCoDalejLayout"};
  for (int i = 0; i < 4; ++i) {
    auto* a = new QLabel(rRozliczenie);
    // Indexes 1 and 3 get the picture mirrored, by a horizontal scale of -1. The x of 0 below is
    // provisional; the real one is set at the first tick.
    a->setObjectName(QLatin1String(names[i]));
    // The arrows at the forms and closing tabs point from their right.
    a->setPixmap(i % 2 ? arrow.transformed(QTransform().scale(-1, 1)) : arrow);
    a->setGeometry(0, kArrowTop, kArrowWidth, kArrowHeight);
    FArrows[i] = a;
  }
  const auto text = [this](const char* name, int width, const QStringList& lines) {
    auto* t = new QWidget(rRozliczenie);
    t->setObjectName(QLatin1String(name));
    auto* v = new QVBoxLayout(t);
    v->setContentsMargins(0, 0, 0, 0);
    for (const QString& line : lines) {
      QLabel* l = StartLabel(t, line, 15);
      l->setStyleSheet(QStringLiteral("color: #C04020;"));
      l->setAlignment(Qt::AlignHCenter);
      l->setWordWrap(true);
      v->addWidget(l);
    }
    // Width before height: FitArrowText measures how the lines wrap at the width set here.
    t->setFixedWidth(width);
    FitArrowText(t);
    t->move(0, kArrowTextTop);
    return t;
  };
  // In FArrows the indexes 0 to 3 hold the arrows and 4 and 5 the texts; UpdateArrowsPosition
  // relies on this order.
  FArrows[4] = text("ArrowText1", 329,
                    {QStringLiteral("Mo\u017cliwo\u015b\u0107 wype\u0142niania zezna\u0144 poprzez"),
                     QStringLiteral("zeznawika i na formularzach"), QStringLiteral("- w dowolnym momencie")});
  FArrows[5] = text("ArrowText2", 345,
                    {QStringLiteral("\u25cf Podatek do zap\u0142acenia mo\u017cna podejrze\u0107 w dowolnym momencie."),
                     QStringLiteral("\u25cf Po wys\u0142aniu PIT-\u00f3w warto do\u0142\u0105czy\u0107 \"UPO\".")});
  for (QWidget* w : FArrows) {
    // The hints lie over the settlement, so mouse events must pass through to whatever is beneath.
    // They stay hidden until a tick finds FArrowsVisible set.
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
    w->hide();
  }
}

void TMainForm::BuildCoDalejContent() {
  // The cast relies on rCoDalej having a vertical layout, into which the headings and the donation
  // area are placed.
  auto* page = static_cast<QVBoxLayout*>(rCoDalej->layout());
  // The two headings with their help buttons, above the table of sent forms.
  auto* heads = new QWidget(rCoDalej);
  heads->setObjectName(QStringLiteral("ZakonczenieHeadings"));
  auto* hv = new QVBoxLayout(heads);
  hv->setContentsMargins(0, 6, 0, 6);
  const struct {
    const char* Name;
    QString Text;
    void (TMainForm::*Click)();
  } headings[] = {
      {"ZakonczenieHelpButton1", QStringLiteral("Co po wydrukowaniu PIT-\u00f3w?"), &TMainForm::ZakonczenieHelpButton1Click},
      {"ZakonczenieHelpButton2", QStringLiteral("Co po wysy\u0142ce elektronicznej?"),
       &TMainForm::ZakonczenieHelpButton2Click},
  };
  for (const auto& h : headings) {
    auto* row = new QHBoxLayout;
    row->addWidget(StartLabel(heads, h.Text, 14));
    auto* b = new QToolButton(heads);
    b->setObjectName(QLatin1String(h.Name));
    b->setText(QStringLiteral("H"));
    b->setIcon(QIcon(QPixmap::fromImage(StartIcon("Info"))));
    b->setAutoRaise(true);
    connect(b, &QToolButton::clicked, this, Command(h.Click));
    row->addWidget(b);
    row->addStretch(1);
    hv->addLayout(row);
  }
  const int tableAt = page->indexOf(ZakonczenieTableLayout);
  // indexOf gives -1 when the table is not directly in this layout; the headings then go to the
  // end.
  page->insertWidget(tableAt < 0 ? page->count() : tableAt, heads);

  // The donation area at the bottom.
  auto* area = new QWidget(rCoDalej);
  area->setObjectName(QStringLiteral("DonationLayout"));
  auto* av = new QVBoxLayout(area);
  av->setContentsMargins(0, 6, 0, 6);
  QLabel* forum = StartLabel(area, QStringLiteral("Czy program spe\u0142ni\u0142 swoje zadanie? Podziel si\u0119 swoj\u0105 "
                                                  "opini\u0105 na forum programu"),
                             14, "Label26");
  forum->setCursor(Qt::PointingHandCursor);
  forum->installEventFilter(
      new TStartLinkFilter(forum, Command(&TMainForm::Label26Click), [forum](bool on) { SetUnderline(forum, on); }));
  av->addWidget(forum);
  for (const QString& line :
       {QStringLiteral("Fundacja do tworzenia programu nie wykorzystuje 1% podatku."),
        QStringLiteral("W ten spos\u00f3b ca\u0142y 1% trafia tam gdzie zosta\u0142 przeznaczony - na cele statutowe."),
        QStringLiteral("Aby program istnia\u0142 i by\u0142 rozwijany potrzebne jest wsparcie u\u017cytkownik\u00f3w."),
        QStringLiteral("Teraz mo\u017cesz pom\u00f3c wp\u0142acaj\u0105c dowoln\u0105 kwot\u0119 albo kupuj\u0105c "
                       "pi\u0119kny album."),
        QString(QStringLiteral("Dzi\u0119kujemy - ") + KoltarWebLinks::NazwaFundacji())})
    av->addWidget(StartLabel(area, line, 11));
  // Besides the payment buttons this row holds the album picture while it is zoomed. Qt clips a
  // child to its parent, and Layout19 with its width of 100 would cut the enlarged picture off.
  Layout10 = new QWidget(area);
  Layout10->setObjectName(QStringLiteral("Layout10"));
  auto* pay = new QHBoxLayout(Layout10);
  pay->setContentsMargins(0, 0, 0, 0);
  pay->addWidget(StartLabel(Layout10, QStringLiteral("- przelewem PayU "), 11));
  const char* const amounts[] = {"10", "20", "50", "100"};
  for (int i = 0; i < 4; ++i) {
    auto* b = new QToolButton(Layout10);
    // The amounts 10, 20, 50 and 100 get the names SpeedButton2 to SpeedButton5.
    b->setObjectName(QStringLiteral("SpeedButton%1").arg(i + 2));
    b->setText(QLatin1String(amounts[i]) + QStringLiteral(" z\u0142"));
    b->setFixedSize(44, 27);
    // Captured by value below, so each button keeps its own amount after the loop has moved on.
    const QString kwota = QLatin1String(amounts[i]);
    connect(b, &QToolButton::clicked, this, Command([this, kwota] { DonationClick(kwota); }));
    pay->addWidget(b);
    // Together with the label after the loop the row reads "10 zł 20 zł 50 zł lub 100 zł lub inna
    // kwota".
    if (i < 3) pay->addWidget(StartLabel(Layout10, i < 2 ? QStringLiteral(" ") : QStringLiteral(" lub "), 11));
  }
  pay->addWidget(StartLabel(Layout10, QStringLiteral(" lub"), 11));
  auto* other = new QToolButton(Layout10);
  other->setObjectName(QStringLiteral("SpeedButton6"));
  other->setText(QStringLiteral("inna kwota"));
  // An empty amount stands for a sum not fixed by the button.
  connect(other, &QToolButton::clicked, this, Command([this] { DonationClick(QString()); }));
  pay->addWidget(other);
  Layout19 = new QWidget(Layout10);
  Layout19->setObjectName(QStringLiteral("Layout19"));
  // 63 for the picture and 22 below it for the "Kup album" label. The zoom functions use the same
  // 22 to place the label.
  Layout19->setFixedSize(100, 63 + 22);
  Image13 = new TImage(Layout19);
  Image13->setObjectName(QStringLiteral("Image13"));
  Image13->setScaledContents(true);
  Image13->setGeometry(0, 0, 100, 63);
  Image13->setCursor(Qt::PointingHandCursor);
  Image13->GifLoop = true;
  Image13->SetGifResName(QStringLiteral("Album%s_GIF"));
  ShadowEffect4 = new TShadowEffect(Image13);
  ShadowEffect4->SetEnabled(false);
  // The picture takes ownership of the effect, so ShadowEffect4 is usable only while Image13
  // exists. AlbumZoomStep switches it on for every scale other than 1.
  Image13->setGraphicsEffect(ShadowEffect4);
  LabelBuyAlbum = StartLabel(Layout19, QStringLiteral("Kup album"), 10, "LabelBuyAlbum");
  LabelBuyAlbum->setCursor(Qt::PointingHandCursor);
  LabelBuyAlbum->move(20, 63);
  // Picture and label share the callbacks, so moving from one to the other arrives as a leave
  // followed by an enter. RunAlbumAnimation recognises that pair.
  for (QWidget* w : {static_cast<QWidget*>(Image13), static_cast<QWidget*>(LabelBuyAlbum)})
    w->installEventFilter(new TStartLinkFilter(w, Command(&TMainForm::Image13Click), [this](bool on) {
      if (on) RunAlbumAnimation();
      else StopAlbumAnimation();
    }));
  pay->addWidget(Layout19);
  pay->addStretch(1);
  av->addWidget(Layout10);
  auto* plain = new QHBoxLayout;
  plain->addWidget(StartLabel(area, QStringLiteral("-"), 11));
  auto* przelew = new QPushButton(QStringLiteral("przelewem zwyk\u0142ym"), area);
  przelew->setObjectName(QStringLiteral("SpeedButton7"));
  przelew->setFlat(true);
  przelew->setCursor(Qt::PointingHandCursor);
  connect(przelew, &QPushButton::clicked, this, Command(&TMainForm::SpeedButton7Click));
  FPrzelewZwyklyButton = przelew;
  plain->addWidget(przelew);
  plain->addStretch(1);
  av->addLayout(plain);
  page->addWidget(area);

  FAlbumAnimationTimer = new QTimer(this);
  FAlbumAnimationTimer->setObjectName(QStringLiteral("FAlbumAnimationTimer"));
  // The wait between a change of hover and the zoom. AlbumTimerTick stops the timer, so each start
  // gives one tick.
  FAlbumAnimationTimer->setInterval(100);
  connect(FAlbumAnimationTimer, &QTimer::timeout, this, Command(&TMainForm::AlbumTimerTick));
  FAlbumResizeAnimatedFloat = std::make_unique<TAnimatedFloat>();
  FAlbumResizeAnimatedFloat->AnimatedFloatType = TAnimatedFloatType::aftTangensH;
  FAlbumResizeAnimatedFloat->Time = kAlbumZoomMs;
  // ZoomAlbumIn and ZoomAlbumOut set the start and stop values before each run; the scale in
  // between is handed to AlbumZoomStep.
  FAlbumResizeAnimatedFloat->AnimatedFloatEvent = [this](TAnimatedFloat*, double, double, double x) {
    AlbumZoomStep(x);
  };
}

// ---- the suggested organisation -------------------------------------------------------------

void TMainForm::UpdateOPPLabel() {
  if (!Label82) return;
  TOPPModule* m = CoreOPPModule();
  if (!m) return;
  TOPPResultRecord r = m->OPPRecord();
  // The random pick is stored in the module and then read back, so later calls find it and show
  // the same organisation. If the record is still empty, the label is cleared.
  if (r.Empty) {
    m->SetRandomRecord();
    r = m->OPPRecord();
  }
  Label82->setText(r.Empty ? QString() : r.Nazwa + QStringLiteral(" >>"));
}

void TMainForm::Label82Click() {
  // The returned record is dropped, so this click leaves the suggestion as it is. Label83Click
  // passes false and keeps the choice.
  if (ShowOPPList) (void)ShowOPPList(true);
}

void TMainForm::Label83Click() {
  if (!ShowOPPList) return;
  const TOPPResultRecord r = ShowOPPList(false);
  // An empty record means that nothing was chosen; the earlier suggestion stays.
  if (r.Empty) return;
  // Stored before the label is refreshed, because UpdateOPPLabel reads the record back from the
  // module.
  if (TOPPModule* m = CoreOPPModule()) m->SetOPPRecord(r);
  UpdateOPPLabel();
}

// ---- web links and donations ------------------------------------------------------------------

void TMainForm::OpenLink(const QString& address) {
  // The footer links, the album's links and the donations all pass through here; with no function
  // assigned a click does nothing.
  if (OpenWebLink) OpenWebLink(address);
}

void TMainForm::Label18Click() { OpenLink(KoltarWebLinks::WWWFundacja()); }
void TMainForm::Label21Click() { OpenLink(KoltarWebLinks::WWWMRV()); }
void TMainForm::Label22Click() { OpenLink(KoltarWebLinks::WWWDrevania()); }
void TMainForm::Label26Click() { OpenLink(KoltarWebLinks::Forum()); }
void TMainForm::Image6Click() { OpenLink(KoltarWebLinks::Sponsor()); }
void TMainForm::SpeedButton7Click() { OpenLink(KoltarWebLinks::PrzelewZwykly()); }

void TMainForm::OnAlbumLink(QObject*, int LinkSymbol) {
  // The codes come from the album window and must agree with TLinkSymbol; an unknown one opens
  // nothing.
  switch (LinkSymbol) {
    case ls_WWWFundacja:
      OpenLink(KoltarWebLinks::WWWFundacja());
      break;
    case ls_WWWSklepFundacji:
      OpenLink(KoltarWebLinks::WWWSklepFundacji());
      break;
    case ls_WWWAllegroFundacji:
      OpenLink(KoltarWebLinks::WWWAllegroFundacji());
      break;
    case ls_WWWAlbumFundacji:
      OpenLink(KoltarWebLinks::WWWAlbumFundacji());
      break;
    default:
      break;
  }
}

void TMainForm::DonationClick(const QString& Kwota) { OpenLink(TMainTextFrame::PayUAddress(Kwota)); }

void TMainForm::Image13Click() {
  if (ShowAlbum) ShowAlbum();
}

// ---- the album's zoom -------------------------------------------------------------------------

void TMainForm::RunAlbumAnimation() {
  // Leaving began the wait for the zoom-out, and entering the other widget within that wait
  // cancels it. The flags may stay as they are, since the next leave sets them again. The running
  // picture series is required because a mouse that left before the zoom-in had begun still needs
  // the full start below.
  if (FStopAlbumAnimation && FAlbumAnimationTimer->isActive() && Image13->IsGifRunning()) {
    // Only moved between the picture and "Kup album": it stays zoomed.
    FAlbumAnimationTimer->stop();
    return;
  }
  // Restarting the wait replaces whatever was pending: the tick acts on the flags as last set, so
  // a quick leave after an enter leads to the zoom-out alone.
  FAlbumAnimationTimer->stop();
  FRunAlbumAnimation = true;
  FStopAlbumAnimation = false;
  FAlbumAnimationTimer->start();
}

void TMainForm::StopAlbumAnimation() {
  FAlbumAnimationTimer->stop();
  FRunAlbumAnimation = false;
  FStopAlbumAnimation = true;
  FAlbumAnimationTimer->start();
}

void TMainForm::AlbumTimerTick() {
  FAlbumAnimationTimer->stop();
  if (FRunAlbumAnimation) ZoomAlbumIn();
  else ZoomAlbumOut();
}

void TMainForm::ZoomAlbumIn() {
  Layout10->raise();
  // Out of its own layout and over its neighbours.
  if (Image13->parentWidget() != Layout10) {
    // setParent hides a widget, so it has to be shown again. Its position now counts from
    // Layout10.
    Image13->setParent(Layout10);
    Image13->show();
  }
  Image13->raise();
  // The picture rests at the origin of Layout19, so that widget's position is the resting place in
  // Layout10's coordinates. It is read at each zoom, as the layout may have moved it meanwhile.
  FAlbumGifPosX = float(Layout19->x());
  FAlbumGifPosY = float(Layout19->y());
  // The resting size is set at the first zoom-in. Until then AlbumZoomStep keeps the scale but
  // leaves the picture's geometry alone.
  if (FAlbumGifWidth <= 0) {
    FAlbumGifWidth = 100;
    FAlbumGifHeight = 63;
  }
  Image13->move(int(FAlbumGifPosX), int(FAlbumGifPosY));
  FAlbumResizeAnimatedFloat->Stop();
  // Starting from the scale last reached lets a zoom turn round midway: entering at 1.4 during a
  // zoom-out grows from 1.4 without a jump to 1.
  FAlbumResizeAnimatedFloat->StartValue = FAlbumGifCurrentScale;
  FAlbumResizeAnimatedFloat->StopValue = kAlbumZoom;
  FAlbumResizeAnimatedFloat->Start();
  Image13->GifLoop = true;
  Image13->SetGifCurrentFrameIndex(0);
  Image13->GifStart();
  // With a height of 85 the label moves from y = 63 down to 71; ZoomAlbumOut puts it back.
  LabelBuyAlbum->move(LabelBuyAlbum->x(), Layout19->height() - 22 + 8);
  SetUnderline(LabelBuyAlbum, true);
}

void TMainForm::ZoomAlbumOut() {
  FAlbumResizeAnimatedFloat->Stop();
  FAlbumResizeAnimatedFloat->StartValue = FAlbumGifCurrentScale;
  // Must be exactly 1, the value at which AlbumZoomStep removes the shadow and returns the picture
  // to Layout19.
  FAlbumResizeAnimatedFloat->StopValue = 1;
  FAlbumResizeAnimatedFloat->Start();
  // The closing frames of the series, played once (a shorter series than the
  // designed one closes with its own last part).
  const int frames = Image13->FrameCount();
  Image13->GifLoop = false;
  if (frames > 0) {
    // A series of 98 frames starts at 98 * 170 / 196 = 85. Multiplying first matters, since 170 /
    // 196 in whole numbers is 0.
    Image13->SetGifCurrentFrameIndex(frames >= kAlbumFrames ? kAlbumOutFrame : frames * kAlbumOutFrame / kAlbumFrames);
    Image13->GifStart();
  }
  LabelBuyAlbum->move(LabelBuyAlbum->x(), Layout19->height() - 22);
  SetUnderline(LabelBuyAlbum, false);
}

void TMainForm::AlbumZoomStep(double x) {
  // Remembered even when nothing is drawn, as the next zoom starts from it.
  FAlbumGifCurrentScale = x;
  ShadowEffect4->SetEnabled(x != 1);
  const double w = FAlbumGifWidth, h = FAlbumGifHeight;
  if (w <= 0 || h <= 0) return;
  // Keeps the centre in place by moving the corner back by half the growth. At 1.9 a picture of
  // 100 x 63 is 90 wider and 56.7 taller, so it moves 45 to the left and 28.35 up before rounding.
  Image13->setGeometry(int(std::lround(FAlbumGifPosX - (w * x - w) / 2)), int(std::lround(FAlbumGifPosY - (h * x - h) / 2)),
                       int(std::lround(w * x)), int(std::lround(h * x)));
  if (x == 1 && Image13->parentWidget() == Layout10) {
    // Back at rest: into its own layout again.
    Image13->setParent(Layout19);
    // The position counts from Layout19 again, hence the origin, and the picture must be shown
    // after the change of parent.
    Image13->setGeometry(0, 0, int(w), int(h));
    Image13->show();
  }
}

// ---- help buttons -----------------------------------------------------------------------------

void TMainForm::HelpButtonSamotnieClick() {
  if (ShowLegalHelp)
    ShowLegalHelp(QStringLiteral("O rozliczeniu jako osoba samotnie wychowuj\u0105ca dziecko"),
                  QStringLiteral("{EF8C8D50-A9DA-41dd-84F1-98295E01EE76}"));
}

void TMainForm::HelpButtonRazemClick() {
  if (ShowLegalHelp)
    ShowLegalHelp(QStringLiteral("O rozliczeniu wsp\u00f3lnie z ma\u0142\u017conkiem"),
                  QStringLiteral("{1127F509-03AA-46e7-8104-9A8DB1591ED4}"));
}

void TMainForm::ZakonczenieHelpButton1Click() {
  if (!ShowHelpText) return;
  ShowHelpText(QStringLiteral("Zeznawik"),
               QStringLiteral("Formularze w postaci papierowej mo\u017cna dostarczy\u0107 do urz\u0119du wysy\u0142aj\u0105c "
                              "listem poleconym.\r\nPotwierdzeniem z\u0142o\u017cenia zeznania w terminie jest dow\u00f3d "
                              "nadania ze stemplem poczty zawieraj\u0105cym dat\u0119 i godzin\u0119 nadania.\r\nJe\u015bli "
                              "chcesz zanie\u015b\u0107 formularze osobi\u015bcie do urz\u0119du, warto jest wydrukowa\u0107 "
                              "je w dw\u00f3ch egzemplarzach. Drugi egzemplarz z piecz\u0105tk\u0105 z\u0142o\u017cenia w US "
                              "b\u0119dzie potwierdzeniem z\u0142o\u017cenia zeznania."));
}

void TMainForm::ZakonczenieHelpButton2Click() {
  if (!ShowHelpText) return;
  // The address serves as both target and visible text of the link, since arg replaces both places
  // marked %1. It applies to the link's literal alone, not to the text joined before it.
  const QString address = KoltarWebLinks::StatusUPO();
  ShowHelpText(
      QStringLiteral("Zeznawik"),
      QStringLiteral(
          "Zeznania wys\u0142ane do e-Deklaracji otrzymuj\u0105 unikalny numer referencyjny oraz numer statusu, "
          "kt\u00f3ry okre\u015bla jaki jest ich stan. Zazwyczaj zaraz po wys\u0142aniu jest to numer 302, kt\u00f3ry "
          "oznacza, \u017ce dokument jest wst\u0119pnie przetworzony na serwerach e-Deklaracji.\r\n\r\nPo pewnym czasie, "
          "mo\u017ce to by\u0107 po kilku minutach albo te\u017c nast\u0119pnego dnia, nale\u017cy sprawdzi\u0107 status "
          "(w tabelce wys\u0142anych zezna\u0144 wybierz akcj\u0119 [sprawd\u017a status]  - gdy b\u0119dzie "
          "widoczna).\r\n\r\nStatus numer 200 oznacza, \u017ce zeznanie zosta\u0142o przyj\u0119te przez urz\u0105d "
          "skarbowy.\r\n\r\nFormularze UPO (Urz\u0119dowego Potwierdzenia Odbioru) do\u0142\u0105cz w programie do "
          "formularzy zaznaczaj\u0105c UPO w tabelce obok nazwy formularza.\r\nUPO zostanie wype\u0142nione danymi tylko "
          "dla dokument\u00f3w ze statusem 200.\r\n\r\nTak\u017ce na stronie e-Deklaracji mo\u017cna sprawdzi\u0107 "
          "status i pobra\u0107 UPO - ") +
          QStringLiteral("<a href=\"%1\">%1</a>").arg(address));
}

// ---- hint arrows ------------------------------------------------------------------------------

QWidget* TMainForm::HintArrow(int index) const { return index >= 0 && index < 6 ? FArrows[index] : nullptr; }

void TMainForm::SetArrowsVisible(bool value) {
  // BuildHintArrows creates the timer; before that there are no arrows to show or hide.
  if (!FUpdateArrowsPositionTimer) return;
  const TShownTab tab = ShownTab();
  // On these two tabs a request to show the arrows is turned into hiding them.
  if (tab == TShownTab::Zeznawik || tab == TShownTab::CoDalej) value = false;
  FArrowsVisible = value;
  if (value) {
    // Showing waits for the tick, which places the arrows first; hiding below takes effect at once
    // and also cancels a tick still pending.
    RestartArrowsTimer();
  } else {
    FUpdateArrowsPositionTimer->stop();
    for (QWidget* w : FArrows) w->hide();
  }
}

void TMainForm::RestartArrowsTimer() {
  FUpdateArrowsPositionTimer->stop();
  FUpdateArrowsPositionTimer->start();
}

void TMainForm::ArrowsTimerTick() {
  FUpdateArrowsPositionTimer->stop();
  // Placed before they are made visible, so they do not flash up at their old position.
  UpdateArrowsPosition();
  for (QWidget* w : FArrows) {
    w->setVisible(FArrowsVisible);
    // Brings the hints above sibling widgets that were created or raised later.
    if (FArrowsVisible) w->raise();
  }
  if (Core && Core->UserFontSizeAssigned() && !Core->UserFontSizeIsNormal()) rRozliczenie->update();
}

void TMainForm::UpdateArrowsPosition() {
  if (!FArrowsVisible) return;
  // Counts real placements; a call while the arrows are off returns before it.
  ++FArrowsPlacedCount;
  // The value of TShownTab is used as the tab's index, so the enumeration must follow the order of
  // the tab bar. The results serve directly as positions in rRozliczenie, which supposes that both
  // begin at the same left edge.
  const auto L = [this](TShownTab t) { return rTabControl->tabRect(static_cast<int>(t)).x(); };
  const auto W = [this](TShownTab t) { return rTabControl->tabRect(static_cast<int>(t)).width(); };
  const int A = FArrows[1]->width();
  QWidget *zeznawik = FArrows[0], *forms = FArrows[1], *summary = FArrows[2], *closing = FArrows[3];
  // The two unmirrored arrows begin 20 left of their tab's centre: with a first tab 120 wide, at
  // 60 - 20 = 40.
  zeznawik->move(W(TShownTab::Zeznawik) / 2 - 20, zeznawik->y());
  // The mirrored arrows end 30 right of their tab's centre: for a tab at 120 with a width of 140
  // the centre is 190, so an arrow 161 wide goes to 59 and ends at 220.
  forms->move(L(TShownTab::Rozliczenie) + W(TShownTab::Rozliczenie) / 2 - A + 30, forms->y());
  summary->move(L(TShownTab::Podsumowanie) + W(TShownTab::Podsumowanie) / 2 - 20, summary->y());
  closing->move(L(TShownTab::CoDalej) + W(TShownTab::CoDalej) / 2 - A + 30, closing->y());
  QWidget *text1 = FArrows[4], *text2 = FArrows[5];
  // The fonts may have grown since (the user's text size).
  FitArrowText(text1);
  FitArrowText(text2);
  // Centred between the left edge and the right end of the forms tab: with that end at 500, a text
  // 329 wide goes to 85.
  text1->move((L(TShownTab::Rozliczenie) + W(TShownTab::Rozliczenie) - text1->width()) / 2, text1->y());
  // Centred between the left end of the summary arrow and the right end of the closing one, so
  // both must have been moved already. With ends at 500 and 1000 a text 345 wide goes to 577.
  text2->move(summary->x() + (closing->x() + closing->width() - summary->x() - text2->width()) / 2, text2->y());
}

// ---- text scale -------------------------------------------------------------------------------

void TMainForm::ApplyUserFontSize() {
  // The widths below are multiplied by the scale, so a second run would enlarge them again.
  // Without Core the flag stays unset and a later call can still do the work; a normal text size
  // does set it.
  if (FUserFontSizeApplied || !Core) return;
  FUserFontSizeApplied = true;
  if (Core->UserFontSizeIsNormal()) return;
  const float s = Core->UserFontSize();
  ApplyUserFontSizeToFonts(Footer);
  if (rMessageBackground) {
    const int old = rMessageBackground->width();
    // Rounded up, so the larger text does not lose a fraction of a pixel: 300 at a scale of 1.25
    // becomes 375.
    const int wide = static_cast<int>(std::ceil(old * s));
    rMessageBackground->setMinimumWidth(wide);
    if (QWidget* z = findChild<QWidget*>(QStringLiteral("rZeznawikMessageBackground"))) z->setMinimumWidth(wide);
    // The errors panel grows by the same number of pixels, not by the same factor: when the
    // background goes from 300 to 375, a panel of 200 becomes 275.
    if (rMessageErrorsPanel) rMessageErrorsPanel->setMinimumWidth(rMessageErrorsPanel->width() + wide - old);
  }
  // This button stands on the closing page, outside the footer, so the call for the footer does
  // not reach it.
  if (FPrzelewZwyklyButton) ApplyUserFontSizeToFonts(FPrzelewZwyklyButton);
}
