/*
 * Shows a web service's pages in a dialog and picks a tax declaration out of their HTML.
 * OpenFormAndReadXML builds the window, SetURL starts the navigation, and each finished load goes
 * through DocumentComplete, which asks the browser for the HTML and hands it to FindDeclaration.
 * That decodes the escaped XML into FHTMLXML, which reaches the caller only when the dialog is
 * accepted. The browser comes from a replaceable factory that must be set before the window is
 * constructed. Its replies can arrive late, so they check that the window still exists, and
 * FBrowserFailed stops all further reading once set.
 */
#include "summary/uPFRForm.h"

#include "shell/messagebox/uMessageBoxForm.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>
#include <QVBoxLayout>

// When set, it supplies the date from which the instructions work out their year, in place of the
// system date.
std::function<QDate()> TPFRForm::TodayOverride;
// When set, it is called once per window, from the event loop after the window's first show.
std::function<void(TPFRForm*)> TPFRForm::OnShown;

namespace {

// A static inside a function is made at first use, so the factory can be set at any point of the
// program's start. It is empty until SetPFRBrowserFactory is called.
TPFRBrowserFactory& Factory() {
  static TPFRBrowserFactory factory;
  return factory;
}

// Height of the strip kept free below the browser for the "Zakończ" button once a declaration is
// found.
constexpr int kZakonczMargin = 50;

// The format is fixed to plain text before the text is set, so characters such as "<" are shown as
// they are. The default colour is invalid, which leaves the palette's own colour in place.
QLabel* Line(QWidget* parent, const QString& text, bool bold = false, const QColor& colour = QColor()) {
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);
  label->setText(text);
  QFont font = label->font();
  font.setBold(bold);
  label->setFont(font);
  if (colour.isValid()) {
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
  }
  return label;
}

// The service's first question as the user will see it: a small question
// window with its two answers, the first to be chosen.
QPixmap QuestionPicture() {
  QPixmap picture(420, 110);
  picture.fill(Qt::white);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QColor(0x80, 0x80, 0x80));
  // The outline drawn by drawRect reaches one pixel beyond the rectangle's width and height, so
  // the rectangle is made one smaller to keep the right and bottom edges inside the picture.
  p.drawRect(picture.rect().adjusted(0, 0, -1, -1));
  p.fillRect(QRect(1, 1, picture.width() - 2, 24), QColor(0x1F, 0x4E, 0x8C));
  p.setPen(Qt::white);
  p.drawText(QRect(10, 1, 400, 24), Qt::AlignVCenter, QStringLiteral("Kreator PFR"));
  p.setPen(Qt::black);
  p.drawText(QRect(10, 30, 400, 36), Qt::AlignVCenter | Qt::TextWordWrap,
             QStringLiteral("Czy chcesz, aby zeznanie zostało przygotowane przez usługę PFR?"));
  const QRect yes(110, 74, 90, 26), no(220, 74, 90, 26);
  p.fillRect(yes, QColor(0x2E, 0x7D, 0x32));
  p.fillRect(no, QColor(0xE0, 0xE0, 0xE0));
  p.setPen(Qt::white);
  p.drawText(yes, Qt::AlignCenter, QStringLiteral("TAK"));
  p.setPen(Qt::black);
  p.drawText(no, Qt::AlignCenter, QStringLiteral("NIE"));
  p.setPen(QPen(QColor(0xD0, 0x20, 0x20), 3));
  // The red ring marks the answer to choose. It spans 102 to 208 across and 68 to 106 down, so it
  // stays within the picture's height of 110.
  p.drawEllipse(yes.adjusted(-8, -6, 8, 6));
  return picture;
}

// The panels lie over the browser. A plain child widget does not fill its background by itself, so
// without the auto fill the page would show through.
QWidget* Panel(QWidget* parent, const QString& name) {
  auto* panel = new QWidget(parent);
  panel->setObjectName(name);
  panel->setAutoFillBackground(true);
  QPalette p = panel->palette();
  p.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xE0));  // light yellow
  panel->setPalette(p);
  return panel;
}

QImage StandardIcon(QStyle::StandardPixmap which) {
  return QApplication::style()->standardIcon(which).pixmap(32, 32).toImage();
}

}  // namespace

void SetPFRBrowserFactory(TPFRBrowserFactory factory) { Factory() = std::move(factory); }
// Read when a window is constructed; replacing the factory later does not change the browser of a
// window already open.
const TPFRBrowserFactory& PFRBrowserFactory() { return Factory(); }

namespace {

// The decoding runs as three stages, each a scan from left to right that
// never goes back: the named escapes, the hexadecimal references, the named
// escapes once more. Each stage hands its characters on as it makes them,
// so the text is read once and the result written once, whatever it holds.

// First stage, over the text itself: "&nbsp;", "&amp;", "&quot;", "&lt;" and
// "&gt;". The "&" that "&amp;" leaves makes "&quot;", "&lt;" or "&gt;" with
// what follows it (so "&amp;lt;" is "<"), but never a second "&amp;" or a
// "&nbsp;" at this stage.
class TNamedEscapes {
 public:
  // Only a view is kept, so the text must outlive this object and all stages built on it.
  explicit TNamedEscapes(QStringView text) : FText(text) {}
  // Gives the next decoded character in `c`, or answers false at the end and leaves `c` untouched.
  bool Next(QChar& c) {
    if (FAt >= FText.size()) return false;
    const QStringView rest = FText.sliced(FAt);
    if (rest.front() == u'&') {
      if (Take(rest, u"&nbsp;", u' ', c)) return true;
      if (rest.startsWith(u"&amp;")) {
        const QStringView after = rest.sliced(5);
        // The lengths cover both escapes at once: "&amp;quot;" has 10 characters, "&amp;lt;" and
        // "&amp;gt;" have 8.
        if (after.startsWith(u"quot;")) return Took(10, u'"', c);
        if (after.startsWith(u"lt;")) return Took(8, u'<', c);
        if (after.startsWith(u"gt;")) return Took(8, u'>', c);
        // Only the "&" is handed on and the scan moves behind it, so "&amp;amp;lt;" comes out as
        // "&amp;lt;" and is not reduced further at this stage.
        return Took(5, u'&', c);
      }
      if (Take(rest, u"&quot;", u'"', c) || Take(rest, u"&lt;", u'<', c) || Take(rest, u"&gt;", u'>', c))
        return true;
    }
    // Everything else goes through unchanged, one character at a time, including a "&" that starts
    // no known escape.
    return Took(1, rest.front(), c);
  }

 private:
  bool Take(QStringView rest, QStringView escape, QChar to, QChar& c) {
    // The position moves only when the escape matches, so a failed attempt leaves the text ready
    // for the next one.
    return rest.startsWith(escape) && Took(escape.size(), to, c);
  }
  bool Took(qsizetype length, QChar to, QChar& c) {
    FAt += length;
    c = to;
    return true;
  }
  QStringView FText;
  qsizetype FAt = 0;
};

// The next few characters of a stage, for the stage after it.
template <class TSource>
class TAhead {
 public:
  explicit TAhead(QStringView text) : FSource(text) {}
  // Whether a character stands at `k` (0: the next one).
  bool Has(int k) {
    // Characters are drawn from the source only as far as the question needs. `k` must stay below
    // kSize, or the ring would overwrite characters not yet used. FEnded keeps a finished source
    // from being asked again.
    while (FCount <= k && !FEnded) {
      QChar c;
      if (FSource.Next(c)) FBuffer[(FHead + FCount++) % kSize] = c;
      else FEnded = true;
    }
    return FCount > k;
  }
  // Valid only after Has(k) answered true; it does not fetch anything itself.
  QChar At(int k) const { return FBuffer[(FHead + k) % kSize]; }
  bool StartsWith(QLatin1StringView s) {
    // A rest shorter than `s` cannot match, and asking for the last position first also fills the
    // buffer for the comparison.
    if (!Has(int(s.size()) - 1)) return false;
    for (int k = 0; k < int(s.size()); ++k)
      if (At(k) != s[k]) return false;
    return true;
  }
  // `n` must not exceed the characters already confirmed by Has or StartsWith, otherwise FCount
  // would go negative.
  void Drop(int n) {
    FHead = (FHead + n) % kSize;
    FCount -= n;
  }

 private:
  static constexpr int kSize = 8;  // the longest look: "&nbsp;" and "&#xHH;"
  TSource FSource;
  QChar FBuffer[kSize];
  // FHead is the ring position of the next character and FCount the number of characters waiting
  // from there on.
  int FHead = 0, FCount = 0;
  bool FEnded = false;
};

// Answers 0 to 15 for a digit in either letter case and -1 for any other character.
int HexDigit(QChar c) {
  const char16_t u = c.unicode();
  if (u >= u'0' && u <= u'9') return u - u'0';
  if (u >= u'a' && u <= u'f') return u - u'a' + 10;
  if (u >= u'A' && u <= u'F') return u - u'A' + 10;
  return -1;
}

// Second stage: "&#x" + two hexadecimal digits + ";" becomes the character
// of that code. The scan goes on after the reference, so a reference that
// decodes to "&" does not start another one with what follows.
class THexReferences {
 public:
  explicit THexReferences(QStringView text) : FIn(text) {}
  bool Next(QChar& c) {
    if (!FIn.Has(0)) return false;
    // Position 5 must be the semicolon, so only references with exactly two digits qualify; others
    // pass through unchanged.
    if (FIn.StartsWith(QLatin1StringView("&#x")) && FIn.Has(5) && FIn.At(5) == u';') {
      const int high = HexDigit(FIn.At(3)), low = HexDigit(FIn.At(4));
      if (high >= 0 && low >= 0) {
        // "&#x3C;" gives 3 * 16 + 12 = 60, which is "<". Two digits reach at most 255.
        c = QChar(char16_t(high * 16 + low));
        FIn.Drop(6);
        return true;
      }
    }
    c = FIn.At(0);
    FIn.Drop(1);
    return true;
  }

 private:
  TAhead<TNamedEscapes> FIn;
};

// Third stage: "&nbsp;", "&lt;" and "&gt;" once more, also those that the
// earlier stages put together.
class TNamedEscapesAgain {
 public:
  explicit TNamedEscapesAgain(QStringView text) : FIn(text) {}
  // "&#x26;lt;" shows why this stage is needed: the second stage turns the reference into "&", and
  // only here do "&" and "lt;" meet and become "<". In the same way "&amp;nbsp;" ends as a space.
  bool Next(QChar& c) {
    if (!FIn.Has(0)) return false;
    if (FIn.At(0) == u'&') {
      if (Take(QLatin1StringView("&nbsp;"), u' ', c) || Take(QLatin1StringView("&lt;"), u'<', c) ||
          Take(QLatin1StringView("&gt;"), u'>', c))
        return true;
    }
    c = FIn.At(0);
    FIn.Drop(1);
    return true;
  }

 private:
  bool Take(QLatin1StringView escape, QChar to, QChar& c) {
    if (!FIn.StartsWith(escape)) return false;
    FIn.Drop(int(escape.size()));
    c = to;
    return true;
  }
  TAhead<THexReferences> FIn;
};

}  // namespace

QString UnescapeHTMLEntities(const QString& text) {
  QString decoded;
  decoded.reserve(text.size());  // no stage makes the text longer
  // Only the last stage is driven here. Each request for a character pulls what it needs through
  // the two stages before it, so no intermediate text is stored.
  TNamedEscapesAgain last(text);
  for (QChar c; last.Next(c);) decoded.append(c);
  return decoded;
}

TPFRForm::TPFRForm() : QDialog(nullptr) {
  setWindowTitle(QStringLiteral("Odczyt wstępnie wypełnionego zeznania podatkowego"));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                 Qt::WindowCloseButtonHint);
  setMinimumSize(600, 430);
  resize(1040, 750);

  // Without a factory FBrowser stays empty; this is reported further down, once the panels exist.
  if (const TPFRBrowserFactory& make = PFRBrowserFactory()) FBrowser = make(this);

  FZakoncz = new QPushButton(QStringLiteral("Zakończ"), this);
  FZakoncz->setObjectName(QStringLiteral("bZakoncz"));
  FZakoncz->setFixedSize(100, 28);
  // Hidden until FindDeclaration has something to hand over, since pressing it accepts the dialog.
  FZakoncz->hide();
  connect(FZakoncz, &QPushButton::clicked, this, &QDialog::accept);

  // The wait panel.
  FWait = Panel(this, QStringLiteral("pWait"));
  auto* waitLayout = new QVBoxLayout(FWait);
  waitLayout->addStretch(1);
  FWaitLabel = Line(FWait, QStringLiteral("Proszę czekać! Trwa otwieranie strony:"), true);
  FWaitLabel->setAlignment(Qt::AlignCenter);
  FWaitLabel->setWordWrap(true);
  waitLayout->addWidget(FWaitLabel);
  auto* waitPicture = new QLabel(FWait);
  waitPicture->setPixmap(QApplication::style()->standardIcon(QStyle::SP_BrowserReload).pixmap(48, 48));
  waitPicture->setAlignment(Qt::AlignCenter);
  waitLayout->addWidget(waitPicture);
  waitLayout->addStretch(1);

  // The instructions.
  FInfo = Panel(this, QStringLiteral("pInfo"));
  auto* info = new QVBoxLayout(FInfo);
  info->setContentsMargins(30, 20, 30, 20);
  info->addWidget(Line(FInfo, QStringLiteral("Program pobierze dane z systemu PFR. Pojawi się kreator PFR i pytanie jak niżej:")));
  auto* picture = new QLabel(FInfo);
  picture->setPixmap(QuestionPicture());
  info->addWidget(picture);
  info->addWidget(Line(FInfo, QStringLiteral("Na to pytanie należy odpowiedzieć \"TAK\"!"), true));
  info->addSpacing(10);
  info->addWidget(Line(FInfo, QStringLiteral("Następnie należy postępować według wymogów PFR, m.in.:")));
  info->addWidget(Line(FInfo, QStringLiteral("- w przypadku rozliczenia PIT-37 wybrać rodzaj rozliczenia - podatnika lub małżeńskie;")));
  info->addWidget(Line(FInfo, QStringLiteral("- zalogować podatnika (i małżonka) podając PESEL lub NIP, imię, nazwisko, datę urodzenia")));
  // The year named in the instructions is two before the current one: any day in 2024 gives 2022.
  const QDate today = TodayOverride ? TodayOverride() : QDate::currentDate();
  QString year = QStringLiteral("oraz kwotę  przychodu z %d roku;");
  year.replace(year.indexOf(QLatin1String("%d")), 2, QString::number(today.year() - 2));
  auto* yearLine = Line(FInfo, year);
  yearLine->setObjectName(QStringLiteral("YearLine"));
  info->addWidget(yearLine);
  info->addWidget(Line(FInfo, QStringLiteral("- wybrać właściwy urząd skarbowy.")));
  info->addSpacing(10);
  info->addWidget(Line(FInfo, QStringLiteral("Nie zalecamy wypełniania w PFR dodatkowych danych jak np. odliczenia."), true,
                       QColor(Qt::red)));
  info->addWidget(Line(FInfo, QStringLiteral("Wypełnienie tych danych ma sens w naszym programie,")));
  info->addWidget(Line(FInfo, QStringLiteral("a wypełnienie ich w PFR utrudni skorzystanie z pełnej funkcjonalności naszego programu.")));
  info->addStretch(1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  FDalej = new QPushButton(QStringLiteral("Dalej"), FInfo);
  FDalej->setObjectName(QStringLiteral("bDalej"));
  FDalej->setFixedSize(100, 28);
  buttons->addWidget(FDalej);
  info->addLayout(buttons);
  // Hiding the instructions uncovers the browser, which has been loading underneath.
  connect(FDalej, &QPushButton::clicked, this, [this] { FInfo->hide(); });

  FInfo->hide();
  FWait->show();

  // Checked only now because BrowserFailure works on both panels, the wait label and the button,
  // which must all exist by then.
  if (!FBrowser) {
    BrowserFailure(QStringLiteral("Przeglądarka stron nie jest dostępna w tej instalacji programu."));
  } else {
    FBrowser->Widget()->setParent(this);
    // Both handlers are in place before Start, so a report made while the browser is starting is
    // not lost.
    FBrowser->OnLoadFinished = [this](bool) { DocumentComplete(); };
    FBrowser->OnFailed = [this](const QString& reason) { BrowserFailure(reason); };
    QString error;
    if (!FBrowser->Start(error)) BrowserFailure(error);
  }
  LayoutPanels();
}

TPFRForm::~TPFRForm() {
  // The browser's callbacks point here: they go first.
  if (FBrowser) {
    FBrowser->OnLoadFinished = nullptr;
    FBrowser->OnFailed = nullptr;
  }
  FBrowser.reset();
}

// Puts the window into its final failed state. Text read earlier is cleared so that it is not
// returned, and the reason is shown on the wait panel, raised above everything else.
void TPFRForm::BrowserFailure(const QString& reason) {
  FBrowserFailed = true;
  FHTMLXML.clear();
  FInfo->hide();
  FZakoncz->hide();
  FWaitLabel->setText(QStringLiteral("Nie można uruchomić przeglądarki stron, zeznania nie można odczytać.\n") + reason);
  FWait->show();
  FWait->raise();
}

void TPFRForm::SetURL(const QString& URL) {
  // Stored even when the browser has failed. It is the address that SameService measures every
  // later page against.
  FServiceUrl = QUrl(URL);
  if (FBrowser && !FBrowserFailed) FBrowser->Navigate(FServiceUrl);
}

// Compares scheme, host and port and ignores the path, so the service may move between its own
// pages. A missing port counts as 443 for https and 80 otherwise, so an https address with port
// 443 written out equals one without it. An invalid address on either side never matches.
bool TPFRForm::SameService(const QUrl& url) const {
  if (!FServiceUrl.isValid() || !url.isValid()) return false;
  const int defaultPort = url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443 : 80;
  return url.scheme().compare(FServiceUrl.scheme(), Qt::CaseInsensitive) == 0 &&
         url.host().compare(FServiceUrl.host(), Qt::CaseInsensitive) == 0 &&
         url.port(defaultPort) == FServiceUrl.port(defaultPort);
}

void TPFRForm::DocumentComplete() {
  if (FBrowserFailed) return;
  // Only the first finished load swaps the wait panel for the instructions; later loads must not
  // cover the page the user is working in.
  if (!FComplete) {
    FWait->hide();
    FInfo->show();
    FInfo->raise();
    FComplete = true;
  }
  // A declaration only from the service's own pages.
  const QUrl url = FBrowser->Url();
  if (!SameService(url)) return;
  QPointer<TPFRForm> self(this);
  // The HTML is delivered through a callback, possibly after the window has closed, the browser
  // has failed or another page has loaded. The reply therefore repeats these checks before it uses
  // the text.
  FBrowser->RootHtml([self, url](const QString& html) {
    if (!self || !self->FBrowser || self->FBrowserFailed) return;
    if (!self->SameService(self->FBrowser->Url())) return;  // the page went meanwhile
    self->FindDeclaration(html);
  });
}

void TPFRForm::FindDeclaration(const QString& html) {
  // The declaration stands in the page as displayed text, so its tags are searched for in escaped
  // form, with "&lt;" for "<".
  const qsizetype open = html.indexOf(QLatin1String("&lt;Deklaracja "));
  const qsizetype close = html.indexOf(QLatin1String("&lt;/Deklaracja&gt;"));
  // A page without both markers changes nothing, so a declaration found on an earlier page is
  // kept.
  if (open < 0 || close < 0) return;
  // Measured from the start of the opening marker to the end of the closing one, so both tags are
  // part of the decoded XML.
  const qsizetype length = close + kClosingMarkerLength - open;
  if (length > kMaxDeclarationLength) return;  // no declaration is that long
  FHTMLXML = length > 0 ? UnescapeHTMLEntities(html.mid(open, length)) : QString();
  FZakoncz->show();
  FZakoncz->raise();
  // From here on the browser leaves room for the button, so that the page does not lie under it.
  FMarginsOn = true;
  LayoutPanels();
  if (FAsking) return;  // the question open now answers for this page too
  FAsking = true;
  QPointer<TPFRForm> self(this);
  const QString answer = TMessageBoxForm::Show(
      this, QStringLiteral("PFR"),
      QStringLiteral("W tym momencie mamy już potrzebne dane!\n\nCzy zakończyć działanie strony PFR?"),
      StandardIcon(QStyle::SP_MessageBoxInformation),
      {TMessageBoxButton::Create(QStringLiteral("Tak"), false, true, true),
       TMessageBoxButton::Create(QStringLiteral("Nie"), false, false, true)});
  // The window may have been destroyed while the question was open, so its members are touched
  // only after this check.
  if (!self) return;
  FAsking = false;
  // After any other answer the window stays open, and "Zakończ" can still accept the declaration
  // later.
  if (answer == u"Tak") accept();
}

// Both panels cover the whole window, while the browser gives up the bottom strip once FMarginsOn
// is set.
void TPFRForm::LayoutPanels() {
  const QRect whole = rect();
  const QRect view = FMarginsOn ? whole.adjusted(0, 0, 0, -kZakonczMargin) : whole;
  if (FBrowser) FBrowser->Widget()->setGeometry(view);
  FInfo->setGeometry(whole);
  FWait->setGeometry(whole);
  // In a window 750 high the browser ends at 700 and the button, 28 high, starts at 749 - 50 + 12
  // = 711, which keeps it inside the strip.
  FZakoncz->move(whole.right() - FZakoncz->width() - 12, whole.bottom() - kZakonczMargin + 12);
}

void TPFRForm::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // Qt holds back the resize event of a hidden widget until it is shown, so the resize in the
  // constructor does not lead here before the panels exist.
  LayoutPanels();
}

void TPFRForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A window gets a show event each time it appears again; OnShown must run for the first one
  // only.
  if (FShownOnce) return;
  FShownOnce = true;
  if (OnShown) {
    auto run = OnShown;
    QPointer<TPFRForm> self(this);
    // Queued, so the hook runs from the event loop after the showing is done, and may itself close
    // the window. It uses a copy, so changing OnShown meanwhile has no effect on it.
    QMetaObject::invokeMethod(
        this, [self, run] {
          if (self) run(self);
        },
        Qt::QueuedConnection);
  }
}

bool TPFRForm::OpenFormAndReadXML(quintptr ParentHandle, const QString& URL, QString& HTMLXML) {
  // Emptied first, so the caller finds no old text after any answer of false.
  HTMLXML.clear();
  // Widgets need a QApplication. Without one, or with a plain core application, the call answers
  // false before any window is built.
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
  TPFRForm form;
  form.SetURL(URL);
  if (ParentHandle != 0) {
    // An id that belongs to no widget of this program finds nothing, and the window then opens
    // without an owner.
    if (QWidget* owner = QWidget::find(WId(ParentHandle))) {
      // The flags are passed along because setParent alone would clear them and turn the dialog
      // into a child area inside the owner.
      form.setParent(owner->window(), form.windowFlags());
      const QRect o = owner->window()->geometry();
      // Centres the window on its owner: with the owner's centre at (800, 500) and a size of 1040
      // x 750 the corner goes to (280, 125).
      form.move(o.center() - QPoint(form.width() / 2, form.height() / 2));
    }
  }
  const bool ok = form.exec() == QDialog::Accepted;
  // Closing the window in any other way leaves the result empty, even if a declaration had been
  // found.
  if (ok) HTMLXML = form.FHTMLXML;
  return ok;
}
