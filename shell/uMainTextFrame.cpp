/*
 * Draws a check box's mark as a picture of its own and builds the address of the donation page.
 * Polishing or a style change leads to ApplyStyleLookup, which makes the picture anew, while each
 * toggle passes through DoChange. Both set the picture's visibility before the caller's handler
 * runs, so a handler sees box and mark in agreement. The frame part only composes the address and
 * passes it to ShellOpen.
 */
#include "shell/uMainTextFrame.h"

#include "shell/uShellUtils.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionButton>
#include <QUrlQuery>
#include <QUrl>

namespace {

// All points and the pen scale with the size: 12 gives a pen 2 pixels wide.
QPixmap CheckMark(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0x1E, 0x5A, 0xA8), size / 6.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPolyline(QPolygonF({QPointF(size * 0.2, size * 0.55), QPointF(size * 0.42, size * 0.78),
                            QPointF(size * 0.82, size * 0.25)}));
  return pixmap;
}

}  // namespace

TCheckBox::TCheckBox(QWidget* AOwner) : QCheckBox(AOwner) {
  // toggled also fires when code changes the state with setChecked, so OnChange is not limited to
  // mouse clicks.
  connect(this, &QCheckBox::toggled, this, &TCheckBox::DoChange);
}

TCheckBox::TCheckBox(const QString& Text, QWidget* AOwner) : TCheckBox(AOwner) { setText(Text); }

QObject* TCheckBox::FindStyleResource(const QString& Name) const {
  if (!FStyle) return nullptr;
  // findChild looks only below its object, so the root is compared first; here the root itself is
  // the mark.
  if (FStyle->objectName() == Name) return FStyle;
  return FStyle->findChild<QObject*>(Name);
}

void TCheckBox::ApplyStyleLookup() {
  delete FStyle;
  // The style: the mark drawn over the box's indicator.
  QStyleOptionButton option;
  initStyleOption(&option);
  const QRect indicator = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
  auto* image = new QLabel(this);
  image->setObjectName(QStringLiteral("CheckedImage"));
  image->setAttribute(Qt::WA_TransparentForMouseEvents);
  const int size = std::max(8, std::min(indicator.width(), indicator.height()));
  image->setPixmap(CheckMark(size));
  image->setGeometry(indicator.isValid() ? indicator : QRect(0, 0, size, size));
  FStyle = image;
  UpdateCheckedImage();
  if (OnApplyStyleLookup) OnApplyStyleLookup(this);
}

bool TCheckBox::event(QEvent* e) {
  const bool result = QCheckBox::event(e);
  // A style change counts only once a mark exists; before that, the first Polish builds it.
  if (e->type() == QEvent::Polish || (e->type() == QEvent::StyleChange && FStyle)) ApplyStyleLookup();
  return result;
}

void TCheckBox::UpdateCheckedImage() {
  if (auto* image = qobject_cast<QLabel*>(FindStyleResource(QStringLiteral("CheckedImage"))))
    image->setVisible(isChecked());
}

void TCheckBox::DoChange() {
  UpdateCheckedImage();
  if (OnChange) OnChange(this);
}

TMainTextFrame::TMainTextFrame(QWidget* AOwner) : QFrame(AOwner) { setObjectName(QStringLiteral("MainTextFrame")); }

QString TMainTextFrame::PayUAddress(const QString& Kwota) {
  QUrl url(QString::fromLatin1(kPayUAddress));
  if (!Kwota.isEmpty()) {
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("kwota"), Kwota);
    url.setQuery(query);
  }
  return url.toString(QUrl::FullyEncoded);
}

void TMainTextFrame::OpenPayU(const QString& Kwota) { ShellOpen(PayUAddress(Kwota)); }
