/*
 * Builds the about box in code and answers the clicks on its labels. The constructor fills in
 * version and tax year from the running core where the caller gave none, then lays out the labels,
 * the OK row and a hidden text panel above them. Link labels are plain labels watched by the
 * dialog's event filter, which turns a left-button release into a call of OpenPage with an address
 * from Links. The maker's line is handled apart, as its right part unfolds the panel instead of
 * opening a page. While the panel is up, OK closes the panel and not the dialog.
 */
#include "shell/uAbautForm.h"

#include "platform/ui/ProgramResourceImages.h"
#include "shell/core/uCalcModule.h"
#include "shell/uCore.h"
#include "shell/uDialogStyle.h"
#include "shell/uShellUtils.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Clicks with x above this value on the maker's line open the panel; 235 itself still opens the
// page.
constexpr int kPsalmSplit = 235;

const QString kLinkStyle = QStringLiteral("color: #006400; text-decoration: underline; font-size: 14pt;");

// Without a core the version is empty and the line reads just "wersja ".
QString RunningVersion() {
  return Core ? Core->FileVersion() : QString();
}

// The fixed year is used only when there is no core or it has no calculation module.
QString CoreTaxYear() {
  if (Core && Core->CalcModule()) return QString::number(Core->CalcModule()->GetRokPodatkowy());
  return QStringLiteral("2017");
}

}  // namespace

// Rectangle1 must exist already, as it becomes the label's parent. What is stored is a pointer to
// the member of TAboutLinks, not the address, so a change to Links after construction still counts
// at the click. A null address leaves the label out of FLinkOf; its clicks need handling of their
// own in eventFilter.
QLabel* TAbaut_Form::Link(const QString& text, QString TAboutLinks::*address) {
  auto* l = new QLabel(text, Rectangle1);
  l->setStyleSheet(kLinkStyle);
  l->setCursor(Qt::PointingHandCursor);
  l->setAlignment(Qt::AlignHCenter);
  l->installEventFilter(this);
  if (address) FLinkOf.insert(l, address);
  return l;
}

TAbaut_Form::TAbaut_Form(QWidget* parent, QString version, QString taxYear) : QDialog(parent) {
  setObjectName(QStringLiteral("Abaut_Form"));
  setWindowTitle(QStringLiteral("O programie"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(366, 408);
  if (version.isEmpty()) version = RunningVersion();
  if (taxYear.isEmpty()) taxYear = CoreTaxYear();
  // Set as a replaceable function, so a caller can catch the address instead of opening a page.
  OpenPage = [](const QString& address) { ShellOpen(address); };

  Rectangle1 = new QWidget(this);
  Rectangle1->setObjectName(QStringLiteral("Rectangle1"));
  Rectangle1->setAttribute(Qt::WA_StyledBackground);
  Rectangle1->setStyleSheet(LightBackgroundStyleSheet(QStringLiteral("Rectangle1")));
  Rectangle1->setGeometry(rect());
  auto* v = new QVBoxLayout(Rectangle1);
  v->setSpacing(4);

  auto plain = [this](const QString& text, const char* name) {
    auto* l = new QLabel(text, Rectangle1);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(Qt::AlignHCenter);
    return l;
  };
  Label1 = plain(QStringLiteral("Zeznawik PIT %s").replace(QStringLiteral("%s"), taxYear), "Label1");
  QFont title = Label1->font();
  title.setPointSizeF(title.pointSizeF() * 1.6);
  title.setBold(true);
  Label1->setFont(title);
  ImageControl1 = plain(QString(), "ImageControl1");
  try {
    const QImage picture = LoadResourceBitmap(QStringLiteral("PROGRAM_PNG"));
    // The picture fits within 96 by 96 and keeps its proportions: 200 by 100 would become 96 by
    // 48.
    ImageControl1->setPixmap(QPixmap::fromImage(picture.scaled(96, 96, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
  } catch (const std::exception&) {
    // Without the picture the line stays empty.
  }
  lVersion = plain(QStringLiteral("wersja %s").replace(QStringLiteral("%s"), version), "lVersion");
  Label2 = plain(QStringLiteral("Wydawca i autor:"), "Label2");
  Label3 = Link(KoltarWebLinks::NazwaFundacji() + QStringLiteral(", KRS 0000000000"), &TAboutLinks::Publisher);
  Label3->setObjectName(QStringLiteral("Label3"));
  Label4 = plain(QStringLiteral("we współpracy z:"), "Label4");
  Label5 = Link(KoltarWebLinks::NazwaProducenta() + QStringLiteral("  \u2766"), nullptr);
  Label5->setObjectName(QStringLiteral("Label5"));
  // The minimum width of 275 keeps at least 40 units to the right of the split, however short the
  // text, so the panel can be reached.
  Label5->setMinimumWidth(kPsalmSplit + 40);
  Label6 = Link(KoltarWebLinks::NazwaSzkoly(), &TAboutLinks::Partner);
  Label6->setObjectName(QStringLiteral("Label6"));
  Label8 = Link(QStringLiteral("Strona programu"), &TAboutLinks::Program);
  Label8->setObjectName(QStringLiteral("Label8"));
  Label9 = Link(QStringLiteral("Forum"), &TAboutLinks::Forum);
  Label9->setObjectName(QStringLiteral("Label9"));
  for (QLabel* l : {Label1, ImageControl1, lVersion, Label2, Label3, Label4})
    v->addWidget(l, 0, Qt::AlignHCenter);
  v->addWidget(Label5, 0, Qt::AlignHCenter);
  for (QLabel* l : {Label6, Label8, Label9}) v->addWidget(l, 0, Qt::AlignHCenter);
  v->addStretch(1);

  LayoutOK = new QWidget(Rectangle1);
  LayoutOK->setObjectName(QStringLiteral("LayoutOK"));
  auto* ok = new QHBoxLayout(LayoutOK);
  ok->setContentsMargins(0, 0, 0, 0);
  sbOK = new QPushButton(QStringLiteral("OK"), LayoutOK);
  sbOK->setObjectName(QStringLiteral("sbOK"));
  sbOK->setStyleSheet(GradientButtonStyleSheet());
  sbOK->setDefault(true);
  ok->addStretch(1);
  ok->addWidget(sbOK);
  ok->addStretch(1);
  v->addWidget(LayoutOK);

  // The panel is a child of the dialog, not of Rectangle1, so it lies over the labels and takes no
  // part in their layout. Its geometry leaves the lowest 48 of 408 units free, which keeps OK
  // within reach.
  Psalm = new QTextEdit(this);
  Psalm->setObjectName(QStringLiteral("Psalm"));
  Psalm->setReadOnly(true);
  Psalm->setPlainText(QStringLiteral(
      "Kto liczy uważnie, ten liczy spokojnie;\n"
      "kto sprawdza dwa razy, ten śpi bez troski.\n\n"
      "Niech każda rubryka będzie na swoim miejscu,\n"
      "a każda kwota – policzona do grosza."));
  Psalm->setAlignment(Qt::AlignCenter);
  Psalm->setGeometry(rect().adjusted(0, 0, 0, -48));
  // A text edit gets its mouse events on the viewport, so a filter on Psalm itself would miss the
  // clicks.
  Psalm->viewport()->installEventFilter(this);
  Psalm->hide();

  connect(sbOK, &QPushButton::clicked, this, [this] { sbOKClick(); });
}

// The action comes on release of the left button, and a handled release is consumed by returning
// true. Everything else goes on to QDialog.
bool TAbaut_Form::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    auto* me = static_cast<QMouseEvent*>(event);
    if (me->button() == Qt::LeftButton) {
      if (watched == Psalm->viewport()) {
        sbOKClick();
        return true;
      }
      if (watched == Label5) {
        Label5Click(int(me->position().x()));
        return true;
      }
      if (const auto it = FLinkOf.constFind(watched); it != FLinkOf.constEnd()) {
        if (OpenPage) OpenPage(Links.*(it.value()));
        return true;
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TAbaut_Form::Label5Click(int x) {
  if (x > kPsalmSplit) {
    Psalm->raise();
    LayoutOK->raise();
    // The panel unfolds downwards from a tenth of its height.
    const QRect full = rect().adjusted(0, 0, 0, -48);
    auto* unfold = new QPropertyAnimation(Psalm, "geometry", Psalm);
    unfold->setDuration(200);
    // With a panel height of 360 the start is 36 units high. Both rectangles share the top-left
    // corner and the width, so only the lower edge moves.
    unfold->setStartValue(QRect(full.topLeft(), QSize(full.width(), full.height() / 10)));
    unfold->setEndValue(full);
    Psalm->show();
    unfold->start(QAbstractAnimation::DeleteWhenStopped);
    return;
  }
  if (OpenPage) OpenPage(Links.Maker);
}

// Serves both OK and a click on the panel. The first call with the panel shown only hides it; the
// next accepts the dialog.
void TAbaut_Form::sbOKClick() {
  if (Psalm->isVisible()) {
    Psalm->hide();
    return;
  }
  accept();
}

// The form lives on the stack, which is sound because exec returns only after the dialog has
// closed.
void ShowAboutForm() {
  TAbaut_Form form;
  CentreOverMainWindow(&form);
  form.exec();
}
