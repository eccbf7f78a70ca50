/*
 * Builds the fixed-size album dialog and turns mouse events on its parts into hover fades and link
 * codes. An event filter on the texts, buttons and spots passes Enter and Leave to the hover
 * methods, which restart an animation from the opacity now shown. The animation's event then
 * writes each new value into the opacity effects. Clicks end in Link, which calls FOnLink when it
 * is set. Qt's parent tree owns the widgets and effects, while the form itself owns the
 * animations.
 */
#include "shell/uAlbumFundacji.h"

#include "platform/ui/ProgramResourceImages.h"
#include "shell/uWebLinks.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <exception>
#include <iterator>

namespace {

// Each pair is the opacity without and with the mouse over the part; the picture's own opacity is
// derived from the text pair.
constexpr double kTextRest = 0.8, kTextLit = 1.0;
constexpr double kSpotRest = 0.2, kSpotLit = 0.7;
constexpr double kButtonRest = 0.8, kButtonLit = 1.0;

// The picture's designed size; the window's client area is 4 units less.
constexpr int kViewerWidth = 785, kViewerHeight = 483;

// The widget owns the effect, so the returned pointer stays valid only as long as the widget lives
// and gets no other graphics effect.
QGraphicsOpacityEffect* Opacity(QWidget* w, double value) {
  auto* e = new QGraphicsOpacityEffect(w);
  e->setOpacity(value);
  w->setGraphicsEffect(e);
  return e;
}

// The hot spots: the two lines of the first group (code 0), then the three
// of the second (code 3), as (left, top, width) in the window.
struct TAlbumHotSpot {
  // Code is the value handed to Link when the spot is clicked.
  int Left, Top, Width, Code;
};
// The position in this table is also the index into FHotSpots, FHotSpotOpacity and
// FHotSpotAnimations, and eventFilter reads Code by it, so the constructor must fill those lists
// in this order.
constexpr TAlbumHotSpot kAlbumHotSpots[] = {
    {40, 418, 150, 0}, {40, 432, 110, 0}, {318, 92, 300, 3}, {318, 148, 330, 3}, {318, 204, 440, 3},
};

}  // namespace

TAlbumFundacji_Form::TAlbumFundacji_Form(QWidget* owner, TAnimatedFloat::TClock clock) : QDialog(owner) {
  setObjectName(QStringLiteral("AlbumFundacji_Form"));
  setWindowTitle(QStringLiteral("Album"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  // Black is what shows through when the picture is dimmed during a text hover.
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::black);
  setPalette(pal);

  FImageViewer = new QLabel(this);
  FImageViewer->setObjectName(QStringLiteral("ImageViewer1"));
  FImageViewer->setAttribute(Qt::WA_TransparentForMouseEvents);
  // The label keeps the full 785 by 483 while the window is fixed at 781 by 479, so the last 4
  // columns and rows fall outside it.
  FImageViewer->setGeometry(0, 0, kViewerWidth, kViewerHeight);
  FImageViewer->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  try {
    FImageViewer->setPixmap(QPixmap::fromImage(LoadResourceBitmap(QStringLiteral("ALBUM_FUNDACJI_PNG"))));
  } catch (const std::exception&) {
    // Without its picture the window stays black behind the texts.
  }
  FPictureOpacity = Opacity(FImageViewer, 1);
  // The client area: the viewer's size less 4 units each way.
  setFixedSize(static_cast<int>(std::lround(kViewerWidth - 4.0)), static_cast<int>(std::lround(kViewerHeight - 4.0)));

  // Created after the picture, so it is stacked above it; the buttons and spots follow for the
  // same reason.
  FTextLayout = new QWidget(this);
  FTextLayout->setObjectName(QStringLiteral("TextLayout"));
  FTextLayout->setCursor(Qt::PointingHandCursor);
  FTextLayout->setGeometry(310, 24, 469, 300);
  auto* texts = new QVBoxLayout(FTextLayout);
  texts->setContentsMargins(8, 8, 2, 8);
  texts->setSpacing(6);
  const QString lines[] = {
      QStringLiteral("Album"),
      QStringLiteral("Zapraszamy:"),
      QStringLiteral("I Ty mo\u017cesz zosta\u0107 jednym z nich -"),
      QStringLiteral("obdarujesz i zostaniesz obdarowany."),
      QStringLiteral("jako podzi\u0119kowanie"),
      QStringLiteral("dla wolontariuszy, dobrodziej\u00f3w i darczy\u0144c\u00f3w."),
      KoltarWebLinks::NazwaFundacji(),
  };
  for (const QString& line : lines) {
    auto* l = new QLabel(line, FTextLayout);
    // The labels let the mouse through, so a click on a line reaches FTextLayout, the only widget
    // of the block that is filtered.
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    l->setStyleSheet(QStringLiteral("color: white; font-size: 14pt; background: transparent;"));
    texts->addWidget(l);
  }
  // Takes up the spare height, which keeps the lines together at the top.
  texts->addStretch(1);
  FTextOpacity = Opacity(FTextLayout, kTextRest);
  FTextLayout->installEventFilter(this);

  const auto button = [this](const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QLatin1String(name));
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral(
        "QPushButton { color: #FF8C00; font-size: 13pt; background: #202020; border: 1px solid #FF8C00;"
        " border-radius: 4px; padding: 4px 14px; }"
        "QPushButton:disabled { color: #806040; border-color: #806040; }"));
    b->installEventFilter(this);
    return b;
  };
  FAllegro = button("AllegroButton", QStringLiteral("allegro"));
  FAllegro->setGeometry(452, 400, 120, 36);
  FAllegro->setEnabled(false);
  FSklep = button("SklepButton", QStringLiteral("\"sklep\""));
  FSklep->setGeometry(590, 400, 120, 36);
  FAllegroOpacity = Opacity(FAllegro, kButtonRest);
  FSklepOpacity = Opacity(FSklep, kButtonRest);
  connect(FSklep, &QPushButton::clicked, this, [this] { Link(1); });
  connect(FAllegro, &QPushButton::clicked, this, [this] {
    if (FAllegro->isEnabled()) Link(2);
  });

  for (int i = 0; i < int(std::size(kAlbumHotSpots)); ++i) {
    const TAlbumHotSpot& spot = kAlbumHotSpots[i];
    auto* w = new QWidget(this);
    // Object names count from 1 while indexes count from 0: HotSpot1 is index 0.
    w->setObjectName(QStringLiteral("HotSpot%1").arg(i + 1));
    w->setCursor(Qt::PointingHandCursor);
    w->setAutoFillBackground(true);
    QPalette sp = w->palette();
    sp.setColor(QPalette::Window, Qt::white);
    w->setPalette(sp);
    // Every spot is a strip 3 units high, so the table holds no height.
    w->setGeometry(spot.Left, spot.Top, spot.Width, 3);
    w->installEventFilter(this);
    FHotSpots.push_back(w);
    FHotSpotOpacity.push_back(Opacity(w, kSpotRest));
    auto a = std::make_unique<TAnimatedFloat>(clock);
    a->Time = kHoverMs;
    // The index is captured by value because the loop variable is gone when the event fires;
    // `this` is sound because the form owns the animation.
    a->AnimatedFloatEvent = [this, i](TAnimatedFloat*, double, double, double v) { FHotSpotOpacity[i]->setOpacity(v); };
    FHotSpotAnimations.push_back(std::move(a));
  }

  FTextAnimation = std::make_unique<TAnimatedFloat>(clock);
  FTextAnimation->Time = kHoverMs;
  FTextAnimation->AnimatedFloatEvent = [this](TAnimatedFloat*, double, double, double v) {
    FTextOpacity->setOpacity(v);
    // The picture dims as the texts light up, three times as fast: at v = 0.8 it is 1, at 0.9 it
    // is 0.7 and at 1.0 it is 0.4.
    FPictureOpacity->setOpacity(1 - (v - kTextRest) * 3);
  };
  FButtonsAnimation = std::make_unique<TAnimatedFloat>(clock);
  FButtonsAnimation->Time = kHoverMs;
  // One animation serves both buttons. "sklep" follows every fade, "allegro" only while
  // FButtonsBoth is set.
  FButtonsAnimation->AnimatedFloatEvent = [this](TAnimatedFloat*, double, double, double v) {
    FSklepOpacity->setOpacity(v);
    if (FButtonsBoth) FAllegroOpacity->setOpacity(v);
  };

  if (owner) {
    // The owner may be a nested child, so its top-level window supplies the screen position to
    // centre on.
    const QRect o = owner->window()->frameGeometry();
    move(o.center() - QPoint(width() / 2, height() / 2));
  }
}

// The events write into effects of child widgets, which the base class deletes only after this
// body, so the fades are stopped while their targets still exist.
TAlbumFundacji_Form::~TAlbumFundacji_Form() {
  FTextAnimation->Stop();
  FButtonsAnimation->Stop();
  for (auto& a : FHotSpotAnimations) a->Stop();
}

void TAlbumFundacji_Form::Link(int LinkSymbol) {
  if (FOnLink) FOnLink(this, LinkSymbol);
}

double TAlbumFundacji_Form::TextLayoutOpacity() const { return FTextOpacity->opacity(); }
double TAlbumFundacji_Form::PictureOpacity() const { return FPictureOpacity->opacity(); }
// An index outside the list gives 0 instead of reading past its end.
double TAlbumFundacji_Form::HotSpotOpacity(int index) const {
  return index >= 0 && index < int(FHotSpotOpacity.size()) ? FHotSpotOpacity[index]->opacity() : 0;
}
double TAlbumFundacji_Form::ButtonOpacity(bool allegro) const {
  return (allegro ? FAllegroOpacity : FSklepOpacity)->opacity();
}
TAnimatedFloat* TAlbumFundacji_Form::HotSpotAnimation(int index) const {
  return index >= 0 && index < int(FHotSpotAnimations.size()) ? FHotSpotAnimations[index].get() : nullptr;
}

// The animation is stopped before its range changes. Callers pass the opacity now shown as `from`,
// so a reversed hover does not jump: leaving the texts at 0.9 fades from 0.9 down to 0.8.
void TAlbumFundacji_Form::Fade(TAnimatedFloat& a, double from, double to) {
  a.Stop();
  a.StartValue = from;
  a.StopValue = to;
  a.Start();
}

void TAlbumFundacji_Form::TextHover(bool entered) {
  Fade(*FTextAnimation, FTextOpacity->opacity(), entered ? kTextLit : kTextRest);
}

void TAlbumFundacji_Form::HotSpotHover(int index, bool entered) {
  if (index < 0 || index >= int(FHotSpots.size())) return;
  Fade(*FHotSpotAnimations[index], FHotSpotOpacity[index]->opacity(), entered ? kSpotLit : kSpotRest);
}

void TAlbumFundacji_Form::ButtonHover(bool entered, bool allegro) {
  // Set on entering only, so the fade after leaving moves the same buttons that were lit.
  if (entered) FButtonsBoth = allegro;
  // "sklep" takes part in every fade, so its opacity is always the right starting value.
  Fade(*FButtonsAnimation, FSklepOpacity->opacity(), entered ? kButtonLit : kButtonRest);
  // Moving from "allegro" to "sklep" clears FButtonsBoth and can leave "allegro" part-way, say at
  // 0.9; it is put back to 0.8 here when "sklep" is left.
  if (!entered && !FButtonsBoth) FAllegroOpacity->setOpacity(kButtonRest);
}

// Returning true ends the handling of an event. Presses on the texts and spots are consumed for
// every mouse button, but only a left release reports a link. Enter and Leave are acted on and
// still passed to the base class.
bool TAlbumFundacji_Form::eventFilter(QObject* watched, QEvent* e) {
  const QEvent::Type t = e->type();
  const bool enter = t == QEvent::Enter, leave = t == QEvent::Leave;
  if (watched == FTextLayout) {
    if (enter || leave) TextHover(enter);
    if (t == QEvent::MouseButtonPress) return true;
    if (t == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
      Link(3);
      return true;
    }
  } else if (watched == FSklep || watched == FAllegro) {
    // Only the hover is handled here; clicks on the buttons arrive through their clicked signals.
    if (enter || leave) ButtonHover(enter, watched == FAllegro);
  } else {
    for (int i = 0; i < int(FHotSpots.size()); ++i) {
      if (watched != FHotSpots[i]) continue;
      if (enter || leave) HotSpotHover(i, enter);
      if (t == QEvent::MouseButtonPress) return true;
      if (t == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        Link(kAlbumHotSpots[i].Code);
        return true;
      }
    }
  }
  return QDialog::eventFilter(watched, e);
}

void TAlbumFundacji_Form::keyPressEvent(QKeyEvent* e) {
  QDialog::keyPressEvent(e);  // Escape rejects the dialog
}

void ShowAlbumForm(QWidget* owner, const TAlbumFundacji_Form::TOnLink& onLink) {
  auto form = std::make_unique<TAlbumFundacji_Form>(owner);
  // Set before exec, which returns only once the window has closed.
  form->FOnLink = onLink;
  form->exec();
}
