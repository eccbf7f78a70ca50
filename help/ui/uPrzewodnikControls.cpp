/*
 * Paints a two-state button by hand and keeps a tick label beside it while it is on. The button's
 * toggled signal drives the label, which is made on the way to on and deleted on the way to off,
 * so the label's existence mirrors the checked state. Painting reads the checked state directly
 * and leaves a square at the right end free for the tick.
 */
#include "help/ui/uPrzewodnikControls.h"

#include "help/ui/uPrzewodnikDataModule.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>

TSwitch::TSwitch(QWidget* parent) : QAbstractButton(parent) {
  setCheckable(true);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  resize(sizeHint());
  // Every change of the state, by the user or the program, and only a change.
  connect(this, &QAbstractButton::toggled, this, [this] { UpdateGlyph(); });
}

QSize TSwitch::sizeHint() const { return {96, 24}; }

void TSwitch::UpdateGlyph() {
  if (isChecked() && !FGlyph) {
    FGlyph = new QLabel(this);
    FGlyph->setObjectName(QStringLiteral("Glyph"));
    FGlyph->setAttribute(Qt::WA_TransparentForMouseEvents);
    FGlyph->setAlignment(Qt::AlignCenter);
    const QImage tick = PrzewodnikImage(TPrzewodnikDataModule::kTick);
    if (!tick.isNull())
      FGlyph->setPixmap(QPixmap::fromImage(tick).scaled(height(), height(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // The tick takes a square as wide as the switch is high: at the default 96 x 24 it starts at x
    // = 72.
    FGlyph->setGeometry(width() - height(), 0, height(), height());
    FGlyph->show();
  } else if (!isChecked() && FGlyph) {
    delete FGlyph;
    // Clearing the pointer lets the next change to on build a new label and keeps resizeEvent off
    // the deleted one.
    FGlyph = nullptr;
  }
}

void TSwitch::resizeEvent(QResizeEvent* event) {
  QAbstractButton::resizeEvent(event);
  if (FGlyph) FGlyph->setGeometry(width() - height(), 0, height(), height());
}

void TSwitch::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The track (the width less the tick's place), "nie" on the left, "tak" on
  // the right, and the thumb over the word that does not hold.
  const qreal h = height();
  // The half-pixel offset centres the 1-pixel outline on whole pixels; at 96 x 24 the track runs
  // from 0.5 to 71.5 across.
  const QRectF track(0.5, 0.5, width() - h - 1, h - 1);
  const bool on = isChecked();
  p.setPen(QPen(QColor(0x90, 0x90, 0x90), 1));
  p.setBrush(on ? QColor(0x3C, 0xA0, 0x50) : QColor(0xE4, 0xE4, 0xE4));
  p.drawRoundedRect(track, 4, 4);
  QFont f = font();
  f.setPixelSize(int(h * 0.5));
  p.setFont(f);
  const QRectF left(track.left(), track.top(), track.width() / 2, track.height());
  const QRectF right(track.left() + track.width() / 2, track.top(), track.width() / 2, track.height());
  p.setPen(on ? Qt::white : QColor(0x40, 0x40, 0x40));
  p.drawText(on ? right : left, Qt::AlignCenter, on ? QStringLiteral("tak") : QStringLiteral("nie"));
  p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
  p.setBrush(Qt::white);
  p.drawRoundedRect((on ? left : right).adjusted(2, 2, -2, -2), 3, 3);
  if (hasFocus()) {
    p.setPen(QPen(QColor(0x1E, 0x6F, 0xC8), 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(track.adjusted(1, 1, -1, -1), 3, 3);
  }
}
