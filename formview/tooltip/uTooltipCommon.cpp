#include "formview/tooltip/uTooltipCommon.h"

#include "formview/uColorUtils.h"
#include "formview/uComponents.h"
#include "formview/uFormView.h"
#include "formview/uFormulSettings.h"
#include "help/uLegalTextPages.h"
#include "platform/TextFormat.h"

#include <QDesktopServices>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>
#include <QUrl>

namespace {

std::shared_ptr<ITooltipServices>& InstalledServices() {
  static std::shared_ptr<ITooltipServices> services;
  return services;
}

TTooltipScript* gScript = nullptr;

}  // namespace

bool ITooltipServices::ShellOpen(const QString& address) {
  const QUrl url(address, QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || (scheme != u"http" && scheme != u"https" && scheme != u"mailto")) return false;
  return QDesktopServices::openUrl(url);
}

QString ITooltipServices::ShortDateText(const QDate& date) {
  return DateToStr(date, FormViewServices().Settings().FormatSettings());
}

QString ITooltipServices::CreateHelpFiles(TPITFormul*, const QString&) { return {}; }
QString ITooltipServices::CreateHelpFilesByName(const QString&) { return {}; }
void ITooltipServices::DeleteHelpFiles() { DeleteTempHtmlFiles(); }

// A reference to an installed object lasts only while some shared_ptr holds it, so fetch it anew
// instead of keeping it across SetTooltipServices().
ITooltipServices& TooltipServices() {
  static ITooltipServices defaults;
  return InstalledServices() ? *InstalledServices() : defaults;
}

void SetTooltipServices(std::shared_ptr<ITooltipServices> services) { InstalledServices() = std::move(services); }

// --- the script ---------------------------------------------------------------------------------

TTooltipScript::TTooltipScript() { gScript = this; }
TTooltipScript::~TTooltipScript() {
  // A script built later may have taken the pointer over; it must stay active.
  if (gScript == this) gScript = nullptr;
}

TTooltipScript& TTooltipScript::Then(TTooltipStep step) {
  FSteps << std::move(step);
  return *this;
}

TTooltipScript& TTooltipScript::Cancel() {
  return Then([](TTooltipRequest&) { return false; });
}

TTooltipScript& TTooltipScript::Always(TTooltipStep step) {
  FAlways = std::move(step);
  return *this;
}

TTooltipScript* TTooltipScript::Active() { return gScript; }

bool TTooltipScript::Take(TTooltipRequest& request) {
  // Stored before the step runs, so Requests() keeps the arguments as they came in, without the
  // step's changes.
  FRequests << request;
  if (FSteps.isEmpty()) {
    if (FAlways) return FAlways(request);
    ++FUnanswered;
    return false;
  }
  // Removed before it runs, so a step that triggers another request gets the next step, not itself
  // again.
  const TTooltipStep step = FSteps.takeFirst();
  return step(request);
}

// --- the window base ------------------------------------------------------------------------------

std::function<void(TFormulTooltipForm*)> TFormulTooltipForm::OnShown;

TFormulTooltipForm::TFormulTooltipForm(QWidget* owner, bool registered) : TFormInternalOf<QDialog>(owner) {
  if (!registered) ProgramFormList().Remove(this);
  setModal(true);
}

TFormulTooltipForm::~TFormulTooltipForm() = default;

void TFormulTooltipForm::AcceptClose() {
  // Set before close() so that close handlers already see it. QDialog treats a plain close as a
  // rejection, so acceptance is read from PostClose(), not from the result of ShowModal().
  FPostClose = true;
  close();
}

void TFormulTooltipForm::CentreOverMainWindow() {
  QWidget* main = TooltipServices().MainWindow();
  if (!main || main == this) return;
  const QRect m = main->frameGeometry();
  // Uses the current size, so resize first. A 400 wide window over a main window at 100, 1000
  // wide, lands at 100 + 300 = 400.
  move(m.left() + (m.width() - width()) / 2, m.top() + (m.height() - height()) / 2);
}

int TFormulTooltipForm::ShowModal() { return exec(); }

void TFormulTooltipForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Showing a hidden window again sends another show event; the hook runs for the first only.
  if (FShownOnce) return;
  FShownOnce = true;
  if (OnShown) {
    // From the modal loop, once the window is up.
    QTimer::singleShot(0, this, [this] {
      // A copy: the hook may replace itself.
      const std::function<void(TFormulTooltipForm*)> hook = OnShown;
      if (hook) hook(this);
    });
  }
}

void TFormulTooltipForm::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Escape:
      if (CloseOnEscape) close();
      // Accepted even when closing is off, otherwise QDialog would reject on Escape itself.
      event->accept();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (AcceptOnEnter) AcceptClose();
      event->accept();
      return;
    default:
      QDialog::keyPressEvent(event);
  }
}

// --- the button ---------------------------------------------------------------------------------

TTooltipButton::TTooltipButton(const QString& caption, const QString& icon, QWidget* parent)
    : QPushButton(caption, parent), FIconName(icon) {
  // Without this, QDialog could make the button its default and Enter would click it instead of
  // reaching the form's keyPressEvent.
  setAutoDefault(false);
  setDefault(false);
  setCursor(Qt::PointingHandCursor);
}

void TTooltipButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The half-pixel inset centres the one-pixel outline on whole pixels, keeping it sharp under
  // antialiasing.
  const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  p.setPen(QPen(isEnabled() ? QColor(0xA0, 0xB4, 0xD0) : QColor(0xC8, 0xC8, 0xC8)));
  p.setBrush(isDown() ? QBrush(ToQColor(0xFFC8D8F0)) : SetDefaultGradient());
  p.drawRoundedRect(r, 3, 3);
  int left = 4;
  if (!FIconName.isEmpty()) {
    const QImage icon = FormViewIcon(FIconName);
    if (!icon.isNull()) {
      const QRect target(left, (height() - 18) / 2, 18, 18);
      p.setOpacity(isEnabled() ? 1.0 : 0.4);
      p.drawImage(target, icon);
      p.setOpacity(1.0);
    }
    // The room is kept even when the named icon fails to load, so the label area starts at 24
    // either way.
    left += 20;
  }
  p.setPen(isEnabled() ? palette().color(QPalette::ButtonText) : QColor(0x90, 0x90, 0x90));
  p.setFont(font());
  p.drawText(QRect(left, 0, width() - left - 4, height()), Qt::AlignCenter, text());
  if (hasFocus()) {
    p.setPen(QPen(QColor(0x60, 0x60, 0x60), 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect().adjusted(2, 2, -3, -3));
  }
}
