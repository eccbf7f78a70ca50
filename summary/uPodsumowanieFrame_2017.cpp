/*
 * Builds the summary's table comparing ways to settle the tax: one row per kind the open
 * settlement can be converted to, each with its total, its report and a tick box. The container
 * takes the settlement's text on the main thread and gives it to one worker, which converts and
 * reports the kinds in row order. The results come back through queued signals, matched to rows by
 * index. When the worker ends with every row computed, rows better than the ticked one are marked
 * by an animated indicator, and ticking a row replaces the host's settlement by that row's
 * converted text. Interface and control locks taken for a run are held until the worker is
 * finished or cancelled, except that a table of one row gives the controls back with its result.
 */
#include "summary/uPodsumowanieFrame_2017.h"

#include "document/DocumentServices.h"
#include "document/UFormul.h"
#include "document/URozliczenie.h"
#include "document/forms/UPITFormuls.h"
#include "formview/uAnimatedFloat.h"
#include "formview/uComponents.h"
#include "help/uLegalTextPages.h"
#include "platform/Currency.h"
#include "platform/FormatSettings.h"
#include "platform/ui/ProgramResourceImages.h"
#include "platform/ProgramResources.h"
#include "platform/TextFormat.h"
#include "transfer/UDataTransferPITIntf.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPaintEvent>
#include <QResizeEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtMath>

#include <exception>

namespace {

// The colours are written as 0xAARRGGBB, so the leading FF makes them opaque; 0xFF00AEDB, for
// example, is red 0, green 174, blue 219.
const QColor kLineColor = QColor::fromRgba(0xFF00AEDBu);
const QColor kEllipseColor = QColor::fromRgba(0xFF006400u);
const QColor kNoteColor = QColor::fromRgba(0xFFFF0000u);
const QColor kBestColor = QColor::fromRgba(0xFF1A5F2Du);
constexpr int kRowHeight = 25;
constexpr int kLineLeft = 22;
constexpr int kArrowWidth = 75;
constexpr int kArrowHeight = 20;

// This order is the order of the rows in the table, and through it the order in which the worker
// computes the kinds.
const TDataTransfer_RodzajRozliczenia kRowKinds[] = {rrPodatnika, rrOsobySamotnieWychowujacejDziecko,
                                                      rrMalzonkowRazem, rrMalzonkowOsobno};

// Gives a null image when the resource does not exist or cannot be loaded. Callers test isNull and
// fall back to a drawn arrow, a text or no icon, so a missing picture does not stop the page from
// being built.
QImage ResourcePicture(const char* name) {
  try {
    const QString n = QLatin1String(name);
    if (ResourceExists(n)) return LoadResourceBitmap(n);
  } catch (...) {
  }
  return {};
}

// The size is in pixels, not points, so the text keeps its proportion to the fixed pixel heights
// of the rows.
QFont SizedFont(const QWidget* w, int size, bool bold = false) {
  QFont f = w->font();
  f.setPixelSize(size);
  f.setBold(bold);
  return f;
}

// The spouse's person switch, false without a spouse record.
bool SpouseSwitch(TRozliczenie& r, bool deceased) {
  // A missing data set, a missing spouse or a missing item all read as a switch that is off. The
  // flag selects the item: true reads the spouse-deceased switch, false the one for no joint
  // property.
  if (!r.DataTransferSet()) return false;
  TIntf<IPodatnik> p = r.DataTransferSet()->GetPodatnik(kogo_malzonka);
  if (!p) return false;
  TIntf<IDataTransferBool> b = deceased ? p->GetMalzonekZmarl() : p->GetBrakWspolnMajatkow();
  return b && b->GetAsBool();
}

// Reads one logical item of the collection's first form. The exists flag says only that the
// collection has a form; it is set before the form's data is looked at, so a form without the item
// gives false with exists true.
bool FirstFormulBool(TFormulCollection* c, const QString& analytic, bool& exists) {
  exists = c && c->Count() > 0;
  if (!exists) return false;
  TPITFormul* f = c->GetFormul(0);
  if (!f || !f->DataTransferForm()) return false;
  TIntf<IDataTransferItem> item = f->DataTransferForm()->FindItemByAnalytic(analytic);
  return item && item->GetAsBool();
}

// The scale return is filed as a return, not as a correction.
bool SkalaZlozenieZeznania(TRozliczenie& r) {
  bool exists = false;
  // PIT-36 decides whenever there is one, even when its answer is false; PIT-37 is asked only when
  // the settlement has no PIT-36.
  const bool pit36 = FirstFormulBool(r.PIT36Collection(),
                                     QStringLiteral("PIT36.PIT36PIT37.CelZlozenia.ZlozenieZeznania.Logiczny"), exists);
  if (exists) return pit36;
  return FirstFormulBool(r.PIT37Collection(), QStringLiteral("PIT37.PIT36PIT37.CelZlozenia.ZlozenieZeznania.Logiczny"),
                         exists);
}

// Formats with the Polish settings and falls back to the plain conversion when formatting fails,
// so the amount always has some text.
QString CurrencyText(Currency value) {
  QString out;
  if (TryFormat(QStringLiteral("%m"), {value}, out, PolishFormatSettings())) return out;
  return CurrToStr(value);
}

// The arrow from the indicator label to a marked row, turned about the
// middle of its right edge.
class TArrowImage : public QWidget {
 public:
  explicit TArrowImage(QWidget* parent) : QWidget(parent), FPicture(ResourcePicture("LongGreenDrawArrow_PNG")) {
    // The arrow is laid over the container, so mouse events have to pass through it to what lies
    // beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(kArrowWidth, kArrowHeight);
  }
  // Degrees as QPainter counts them, positive being clockwise on screen. ShowBestMark sets it
  // before the arrow is shown.
  double Angle = 0;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The origin moves to the middle of the right edge, so that end stays fixed while the tip,
    // drawn at negative x, swings. A positive angle lifts the tip towards a row above the middle.
    p.translate(width(), height() / 2.0);
    p.rotate(Angle);
    const QRectF target(-width(), -kArrowHeight / 2.0, width(), kArrowHeight);
    if (!FPicture.isNull()) {
      p.drawImage(target, FPicture);
    } else {
      // Without the picture a plain arrow of the same length is drawn, its head at the left end.
      p.setPen(QPen(kBestColor, 2));
      p.drawLine(QPointF(-width() + 2, 0), QPointF(0, 0));
      p.drawLine(QPointF(-width() + 2, 0), QPointF(-width() + 10, -5));
      p.drawLine(QPointF(-width() + 2, 0), QPointF(-width() + 10, 5));
    }
  }

 private:
  QImage FPicture;
};

// A click on the cover: a flat, transparent button over the box.
class TCoverBox : public QWidget {
 public:
  // Lies over the whole table while shown, so the rows beneath cannot be reached with the mouse.
  explicit TCoverBox(QWidget* parent) : QWidget(parent) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    QColor white(Qt::white);
    // White at 80 per cent leaves the old amounts faintly readable under the cover.
    white.setAlphaF(0.8);
    p.fillRect(rect(), white);
  }
};

// The services the worker's settlements use: what reads the program's
// state (form-view settings, the chosen organisation, the program's name) is
// taken on the main thread when the worker is made, a message box is never
// shown from the worker, and the rest (sets, conversion, report, box
// numbers) is the program's own.
class TWorkerDocumentServices : public IDocumentServices {
 public:
  // Must be made on the main thread with a non-null base, because the initialisers ask the base
  // for the program's state at once. After that the worker reads the stored copies.
  explicit TWorkerDocumentServices(std::shared_ptr<IDocumentServices> Base)
      : FBase(std::move(Base)),
        FSettings(FBase->FormulSettings()),
        FOPP(FBase->OPPRecord()),
        FName(FBase->ApplicationName()) {}
  ICalcModuleServices& CalcModule() override { return FBase->CalcModule(); }
  TFormulViewSettings FormulSettings() override { return FSettings; }
  TOPPResultRecord OPPRecord() override { return FOPP; }
  QString PodsumowanieRaportXML(const TIntf<IDataTransferSet>& pSet) override {
    return FBase->PodsumowanieRaportXML(pSet);
  }
  QString ConvertAnalyticToFieldNumber(const QString& pAnalytic) override {
    return FBase->ConvertAnalyticToFieldNumber(pAnalytic);
  }
  // Takes no action and answers with an empty string, so code on the worker that asks a question
  // goes on without waiting for a user.
  QString ShowMessage(const QString&, const QString&, TMessageIcon, const QStringList&) override { return {}; }
  QString ApplicationName() override { return FName; }

 private:
  // Has to stay declared before the other fields: members are initialised in declaration order,
  // and the three below are read through it.
  std::shared_ptr<IDocumentServices> FBase;
  TFormulViewSettings FSettings;
  TOPPResultRecord FOPP;
  QString FName;
};

}  // namespace

// A kind outside the four offered by the table gives an empty caption.
QString GetRodzajRozliczeniaCaption(TDataTransfer_RodzajRozliczenia Kind) {
  switch (Kind) {
    case rrPodatnika:
      return QStringLiteral("Rozliczenie indywidualne");
    case rrOsobySamotnieWychowujacejDziecko:
      return QStringLiteral("Rozliczenie osoby samotnie wychowującej dziecko");
    case rrMalzonkowRazem:
      return QStringLiteral("Rozliczenie małżonków razem");
    case rrMalzonkowOsobno:
      return QStringLiteral("Rozliczenie małżonków osobno");
    default:
      return QString();
  }
}

// ---- the worker ------------------------------------------------------------------------------

TPodsumowanieConverterThread::TPodsumowanieConverterThread(std::vector<TDataTransfer_RodzajRozliczenia> Kinds,
                                                           TDataTransfer_RodzajRozliczenia CurrentRodzajRozliczenia,
                                                           QString CurrentXML,
                                                           std::shared_ptr<IDocumentServices> Services)
    : FRodzajRozliczeniaArray(std::move(Kinds)),
      FCurrentRodzajRozliczenia(CurrentRodzajRozliczenia),
      FCurrentXML(std::move(CurrentXML)),
      FServices(Services ? std::make_shared<TWorkerDocumentServices>(std::move(Services)) : nullptr),
      FResultsStore(new TResult[FRodzajRozliczeniaArray.size() + 1]),
      FResults(FResultsStore.get()) {}

// Blocks until run has returned, because the worker uses this object's fields to its end. The stop
// request comes first so that the wait lasts no longer than the step in progress.
TPodsumowanieConverterThread::~TPodsumowanieConverterThread() {
  RequestStop();
  wait();
  // Pairs with the worker's last store: its accesses come before ours.
  (void)FDone.load(std::memory_order_acquire);
}

// State 1 means a finished result and 2 a failed one. The acquire load pairs with the release
// store in run, so once this returns true the texts written before that store can be read from the
// main thread.
bool TPodsumowanieConverterThread::Ready(int Index) const {
  return Index >= 0 && Index < int(FRodzajRozliczeniaArray.size()) &&
         FResults[Index].State.load(std::memory_order_acquire) == 1;
}

bool TPodsumowanieConverterThread::HasFailed(int Index) const {
  return Index >= 0 && Index < int(FRodzajRozliczeniaArray.size()) &&
         FResults[Index].State.load(std::memory_order_acquire) == 2;
}

// Fills the converted text and the report of one kind. It returns false only because a stop was
// requested; a failure leaves as an exception, which run catches. Stop is tested between the long
// steps, since a step under way is not interrupted.
bool TPodsumowanieConverterThread::CalculateRodzaj(TRozliczenie& Rozliczenie, TDataTransfer_RodzajRozliczenia Kind,
                                                   QString& ConvertedXML, QString& RaportXML) {
  if (Kind == FCurrentRodzajRozliczenia) {
    // The settlement's own kind needs no conversion: the text it was read from serves as its
    // converted text, and the report is made from the source itself.
    ConvertedXML = FCurrentXML;
  } else {
    // Converted into a settlement of its own; the one read from the text
    // stays as it is for the next kind.
    std::unique_ptr<TRozliczenie> r = Rozliczenie.KopiaWRodzaju(Kind);
    if (StopRequested()) return false;
    ConvertedXML = r->GetKopiaXML();
    if (StopRequested()) return false;
    RaportXML = r->PodsumowanieRaport();
    return !StopRequested();
  }
  if (StopRequested()) return false;
  RaportXML = Rozliczenie.PodsumowanieRaport();
  return !StopRequested();
}

// Runs on the worker thread and works through the kinds in order, ending at the first failure or
// stop. With four kinds and a failure at index 1, result 0 is ready, 1 is failed, and 2 and 3 keep
// their initial state. A stop emits neither signal for the kind in progress.
void TPodsumowanieConverterThread::run() {
  const int count = int(FRodzajRozliczeniaArray.size());
  // The settlement the kinds are converted from: read once from the text
  // taken on the main thread, and freed here, on this thread.
  std::unique_ptr<TRozliczenie> source;
  for (int i = 0; i < count && !StopRequested(); ++i) {
    TResult& result = FResults[i];
    bool done = false;
    try {
      // The source is read inside the try block, so a text that cannot be read is reported as the
      // failure of the first kind instead of leaving the thread as an exception.
      if (!source) {
        source = TRozliczenie::Recreate(FCurrentXML, false, nullptr, FServices);
        if (!source) throw std::runtime_error("Nieprawidłowe dane rozliczenia.");
        source->SetCheckAllErrors(true);
      }
      if (!StopRequested())
        done = CalculateRodzaj(*source, FRodzajRozliczeniaArray[std::size_t(i)], result.ConvertedXML,
                               result.RaportXML);
    } catch (const std::exception& e) {
      result.Error = QString::fromUtf8(e.what());
    } catch (...) {
      result.Error = QStringLiteral("nieznany błąd");
    }
    // Tested before the result is published, so a kind cut short by a stop is not announced as
    // failed.
    if (StopRequested()) break;
    if (!done) {
      // The state is stored after the error text and before the signal: the receiver checks the
      // state first and then reads the text.
      result.State.store(2, std::memory_order_release);
      Q_EMIT Failed(i);
      break;
    }
    result.State.store(1, std::memory_order_release);
    Q_EMIT ResultReady(i);
  }
  // Freed before the done flag is stored, so the flag also means that the worker no longer holds
  // the settlement.
  source.reset();
  FDone.store(true, std::memory_order_release);
}

// ---- a row -----------------------------------------------------------------------------------

bool TPodsumowanieRow::CanCreateRow(IPodsumowaniePageHost& Host, TDataTransfer_RodzajRozliczenia Kind) {
  // Decides whether a kind gets a row. The settlement's present kind always does, whatever the
  // switches say, so the table has a row to tick; the other kinds must pass the tests below and
  // then the settlement's own conversion check.
  TRozliczenie* r = Host.PodsumowanieRozliczenie();
  if (!r) return false;
  if (Kind == r->RodzajRozliczenia()) return true;
  switch (Kind) {
    case rrOsobySamotnieWychowujacejDziecko: {
      // The single-parent kind is turned away when there is neither a PIT-36 nor a PIT-37 and some
      // form belongs to the spouse. Either scale return is enough to let it through to the
      // conversion check.
      const bool skala = (r->PIT36Collection() && r->PIT36Collection()->Count() > 0) ||
                         (r->PIT37Collection() && r->PIT37Collection()->Count() > 0);
      bool spouse = false;
      for (TPITFormul* f : r->ALLPITFormulList())
        if (f->Kogo() == kogo_malzonka) spouse = true;
      if (!skala && spouse) return false;
      break;
    }
    case rrMalzonkowRazem:
      // A joint settlement needs a spouse and joint property, so the no-joint-property switch
      // rules it out.
      if (r->GetPodatnikBezMalzonka() || SpouseSwitch(*r, false)) return false;
      break;
    case rrMalzonkowOsobno:
      // Separate settlement of spouses is ruled out without a spouse or when the spouse is marked
      // as deceased.
      if (r->GetPodatnikBezMalzonka() || SpouseSwitch(*r, true)) return false;
      break;
    default:
      break;
  }
  QString message;
  try {
    return r->CheckConvertRodzajRozliczenia(Kind, message);
  } catch (...) {
    // A conversion check that throws counts as a refusal, and the kind simply gets no row.
    return false;
  }
}

// Returns nullptr when the kind cannot be offered. A row that is made adds itself to the
// container's layout and list, so the caller need not keep the pointer.
TPodsumowanieRow* TPodsumowanieRow::CreateRow(TPodsumowanieRowContainer* Container,
                                             TDataTransfer_RodzajRozliczenia Kind) {
  if (!CanCreateRow(Container->Host(), Kind)) return nullptr;
  return new TPodsumowanieRow(Container, Kind);
}

TPodsumowanieRow::TPodsumowanieRow(TPodsumowanieRowContainer* Container, TDataTransfer_RodzajRozliczenia Kind)
    : QWidget(Container->FContainer), FPodsumowanieRowContainer(Container), FRodzajRozliczenia(Kind) {
  setObjectName(QStringLiteral("PodsumowanieRow%1").arg(int(Kind)));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  auto* line = new QWidget(this);
  line->setFixedHeight(kRowHeight);
  auto* h = new QHBoxLayout(line);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(0);

  TRozliczenie* r = Container->Host().PodsumowanieRozliczenie();
  FcbRodzaj = new QCheckBox(line);
  FcbRodzaj->setObjectName(QStringLiteral("cbRodzaj"));
  FcbRodzaj->setFont(SizedFont(this, TPodsumowanieRowContainer::kFontSize));
  // The tick is set before toggled is connected below, so building the table does not start a
  // change of settlement.
  FcbRodzaj->setChecked(r && r->RodzajRozliczenia() == Kind);
  FcbRodzaj->setFixedWidth(22 + 5);
  h->addWidget(FcbRodzaj);
  FLabel = new QLabel(GetRodzajRozliczeniaCaption(Kind), line);
  FLabel->setTextFormat(Qt::PlainText);
  FLabel->setFont(SizedFont(this, TPodsumowanieRowContainer::kFontSize));
  FLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  h->addWidget(FLabel);
  FDetailsButton = new QToolButton(line);
  FDetailsButton->setObjectName(QStringLiteral("DetailsButton"));
  FDetailsButton->setAutoRaise(true);
  FDetailsButton->setToolTip(QStringLiteral("Pokaż szczegóły"));
  FDetailsButton->setFixedSize(kRowHeight, kRowHeight);
  const QImage eye = ResourcePicture("PodsumowanieEye_PNG");
  if (!eye.isNull()) FDetailsButton->setIcon(QIcon(QPixmap::fromImage(eye)));
  else FDetailsButton->setText(QStringLiteral("…"));
  h->addWidget(FDetailsButton);
  h->addStretch(1);
  FConvertingGif = new TImage(line);
  FConvertingGif->setObjectName(QStringLiteral("ConvertingGif"));
  FConvertingGif->setFixedSize(kRowHeight - 4, kRowHeight - 4);
  FConvertingGif->setScaledContents(true);
  FConvertingGif->SetGifResName(QStringLiteral("Converting%s_GIF"));
  FConvertingGif->hide();
  h->addWidget(FConvertingGif);
  FLoadingLabel = new QLabel(QStringLiteral("Trwa obliczanie kwot"), line);
  FLoadingLabel->setFont(SizedFont(this, TPodsumowanieRowContainer::kFontSize));
  // Disabled only to be drawn greyed.
  FLoadingLabel->setEnabled(false);
  FLoadingLabel->hide();
  h->addWidget(FLoadingLabel);
  FCurrencyLabel = new QLabel(line);
  FCurrencyLabel->setObjectName(QStringLiteral("CurrencyLabel"));
  FCurrencyLabel->setTextFormat(Qt::PlainText);
  FCurrencyLabel->setFont(SizedFont(this, TPodsumowanieRowContainer::kFontSize, true));
  FCurrencyLabel->setWordWrap(false);
  FCurrencyLabel->setContentsMargins(8, 0, 4, 0);
  h->addWidget(FCurrencyLabel);
  outer->addWidget(line);
  FNotesLayout = new QVBoxLayout;
  FNotesLayout->setContentsMargins(kLineLeft, 0, 0, 0);
  outer->addLayout(FNotesLayout);

  // The arrow's parent is the container, not the row, because it is drawn in the margin to the
  // right of the rows. The row still owns it and deletes it in its destructor.
  FArrowImage = new TArrowImage(Container);
  FArrowImage->setObjectName(QStringLiteral("ArrowImage"));
  FArrowImage->hide();

  connect(FcbRodzaj, &QCheckBox::toggled, this, [this] { cbRodzajChange(); });
  connect(FDetailsButton, &QToolButton::clicked, this, [this] { DetailsButtonClick(); });

  setFixedHeight(kRowHeight);
  Container->FRowsLayout->addWidget(this);
  Container->FPodsumowanieRowList.append(this);
  // Comes last, since a note needs the notes layout and has to loosen the fixed height set above.
  AddNotes();
}

TPodsumowanieRow::~TPodsumowanieRow() {
  // The row takes itself off the container's list, so the container's list must still exist when a
  // row is destroyed.
  FPodsumowanieRowContainer->FPodsumowanieRowList.removeOne(this);
  delete FArrowImage;
}

QString TPodsumowanieRow::Caption() const { return FLabel->text(); }

Currency TPodsumowanieRow::RaportSuma() const { return Currency::FromRaw(FRaportSuma); }

// Adds the legal notes that explain why a kind is barred and disables the row where the choice is
// closed. It runs once, from the constructor, so a changed settlement shows its notes only after
// the rows are rebuilt.
void TPodsumowanieRow::AddNotes() {
  IPodsumowaniePageHost& host = FPodsumowanieRowContainer->Host();
  TRozliczenie* r = host.PodsumowanieRozliczenie();
  if (!r) return;
  const bool own = r->RodzajRozliczenia() == FRodzajRozliczenia;
  const QDate deadline = host.DataZlozeniaZeznSkalaMax();
  // The comparison is strict: with a deadline of 30 April nothing is said on 30 April, and the
  // note appears from 1 May. It concerns returns filed for the first time, not corrections.
  if ((FRodzajRozliczenia == rrMalzonkowRazem || FRodzajRozliczenia == rrOsobySamotnieWychowujacejDziecko) &&
      deadline.isValid() && deadline < host.PodsumowanieToday() && SkalaZlozenieZeznania(*r)) {
    QString text = FRodzajRozliczenia == rrMalzonkowRazem
                       ? QStringLiteral("Wybór i zmiana na rozliczenie małżonków razem na PIT-36 / PIT-37 nie jest "
                                        "możliwe po dniu <data>DataZlozeniaZeznSkalaMax</data> r. (art. 6 ust. 10 "
                                        "ustawy o PDoF).")
                       : QStringLiteral("Wybór i zmiana na rozliczenie os. samotnie wychowującej dziecko na PIT-36 / "
                                        "PIT-37 nie jest możliwe po dniu <data>DataZlozeniaZeznSkalaMax</data> r. (art. "
                                        "6 ust. 10 ustawy o PDoF).");
    text.replace(QStringLiteral("<data>DataZlozeniaZeznSkalaMax</data>"),
                 DateToStr(deadline, host.PodsumowanieFormatSettings()));
    AddNote(text);
    // After the deadline a settlement already of this kind keeps its row enabled and only gets the
    // note; changing to the kind is what is closed.
    if (!own) FRowEnabled = false;
  }
  // CanCreateRow refuses a joint row with this switch on unless the settlement is already joint,
  // so this note is for a joint settlement whose switch was set. Here even the settlement's own
  // row is disabled, which also takes it out of the comparison.
  if (FRodzajRozliczenia == rrMalzonkowRazem && SpouseSwitch(*r, false)) {
    AddNote(ReplaceTaxYearTag(QStringLiteral(
        "Zaznaczono \"Między małżonkami NIE było wspólności majątkowej przez cały "
        "<rok>RokPodatkowyZaKtoryDokonywaneJestRozliczenie</rok> r.\" - w takim przypadku nie jest możliwe wspólne "
        "rozliczenie małżonków.")));
    FRowEnabled = false;
  }
  setEnabled(FRowEnabled);
}

void TPodsumowanieRow::AddNote(const QString& Text) {
  auto* note = new QLabel(Text, this);
  note->setObjectName(QStringLiteral("Note"));
  note->setTextFormat(Qt::PlainText);
  note->setWordWrap(true);
  QFont f = SizedFont(this, TPodsumowanieRowContainer::kFontSize, true);
  f.setItalic(true);
  note->setFont(f);
  QPalette pal = note->palette();
  pal.setColor(QPalette::WindowText, kNoteColor);
  // Set for the disabled state too, because notes often stand in a disabled row and would
  // otherwise turn grey.
  pal.setColor(QPalette::Disabled, QPalette::WindowText, kNoteColor);
  note->setPalette(pal);
  FNotesLayout->addWidget(note);
  FNotes.append(note);
  // Undoes the fixed single-line height so the note has room until RealignRows measures it. The
  // timer puts that off to the event loop, and several notes added together lead to one
  // realignment.
  setMinimumHeight(kRowHeight);
  setMaximumHeight(QWIDGETSIZE_MAX);
  FPodsumowanieRowContainer->FRealginTimer->start();
}

// Stores the report and takes the total from it, kept as the raw currency value. A report whose
// total cannot be read counts as 0, and the row is computed all the same. The widgets are switched
// by ShowCalculated, which the callers run afterwards.
void TPodsumowanieRow::SetRaport(const QString& RaportXML) {
  FRaportXML = RaportXML;
  try {
    FRaportSuma = GetSumaFromXML(RaportXML).Raw();
  } catch (...) {
    FRaportSuma = 0;
  }
  FCurrencyLabel->setText(CurrencyText(RaportSuma()));
  FComputed = true;
}

// Switches the row to its waiting look and locks its box. The computed flag is left as it was; a
// row the run does not reach loses it in ThreadFinished, through ShowFailed.
void TPodsumowanieRow::ShowCalculating() {
  HideBestMark();
  FComputing = true;
  FcbRodzaj->setEnabled(false);
  FDetailsButton->hide();
  FCurrencyLabel->hide();
  FLoadingLabel->show();
  FConvertingGif->show();
  FConvertingGif->GifStart();
}

void TPodsumowanieRow::ShowCalculated() {
  FComputing = false;
  FConvertingGif->GifStop();
  FConvertingGif->hide();
  FcbRodzaj->setEnabled(true);
  // The details button appears only with a report to open.
  FDetailsButton->setVisible(FComputed);
  FLoadingLabel->hide();
  FCurrencyLabel->show();
  update();
}

// Drops the result of any earlier run too, so an old amount or converted text cannot be compared
// or ticked after a failure.
void TPodsumowanieRow::ShowFailed() {
  FComputing = false;
  FComputed = false;
  FConvertedXML.clear();
  FRaportXML.clear();
  FRaportSuma = 0;
  FConvertingGif->GifStop();
  FConvertingGif->hide();
  FLoadingLabel->hide();
  FDetailsButton->hide();
  FCurrencyLabel->setText(QString());
  FCurrencyLabel->show();
  // The ticked row stays ticked; another cannot be ticked without a result.
  FcbRodzaj->setEnabled(FcbRodzaj->isChecked());
  update();
}

// Turns the arrow from its fixed place towards this row's first line. With four rows without notes
// the table is 125 high and the arrow's centre is at 75; the first row's centre is at 25 + 12.5 =
// 37.5, so the angle is atan(37.5 / 75), about 26.6 degrees. The arrows must already have been
// placed by PlaceOverlays.
void TPodsumowanieRow::ShowBestMark() {
  auto* arrow = static_cast<TArrowImage*>(FArrowImage);
  const QPoint top = mapTo(FPodsumowanieRowContainer, QPoint(0, 0));
  const double rowCentre = top.y() + 12.5;
  const double arrowCentre = arrow->y() + arrow->height() / 2.0;
  arrow->Angle = qRadiansToDegrees(std::atan((arrowCentre - rowCentre) / arrow->width()));
  arrow->update();
  FElipse = true;
  arrow->show();
  arrow->raise();
  update();
}

void TPodsumowanieRow::HideBestMark() {
  FElipse = false;
  FArrowImage->hide();
  update();
}

// Tests isHidden rather than isVisible, so the answer does not depend on whether the window itself
// is on screen.
bool TPodsumowanieRow::BestMarkVisible() const { return FElipse && !FArrowImage->isHidden(); }

void TPodsumowanieRow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setPen(QPen(kLineColor, 1));
  p.drawLine(kLineLeft, height() - 1, width(), height() - 1);
  if (FElipse && FCurrencyLabel->isVisible()) {
    const QRect c(FCurrencyLabel->mapTo(this, QPoint(0, 0)), FCurrencyLabel->size());
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kEllipseColor, 2));
    p.setBrush(Qt::NoBrush);
    // The ellipse is a little larger than the label, with more room on the left: a label from x
    // 200 to 280 gets an ellipse from 194 to 282.
    p.drawEllipse(QRectF(c).adjusted(-6, -1, 2, 1));
  }
}

void TPodsumowanieRow::cbRodzajChange() {
  // Ticks set by the program also raise toggled; the flag keeps them from being taken for a user's
  // click. The guard object below clears it on every way out, exceptions included.
  if (FInChange) return;
  FInChange = true;
  struct TReset {
    bool& f;
    ~TReset() { f = false; }
  } reset{FInChange};
  if (!FcbRodzaj->isChecked()) {
    // A row cannot be unticked.
    FcbRodzaj->setChecked(true);
    return;
  }
  FPodsumowanieRowContainer->RowTicked(this);
}

void TPodsumowanieRow::DetailsButtonClick() {
  // A click does nothing until the row has a report.
  if (FRaportXML.isEmpty()) return;
  IPodsumowaniePageHost& host = FPodsumowanieRowContainer->Host();
  host.ShowPodsumowanieRaport(FRaportXML);
  host.TrimWorkingSet();
}

// ---- the table -------------------------------------------------------------------------------

TPodsumowanieRowContainer::TPodsumowanieRowContainer(QWidget* AOwner, IPodsumowaniePageHost* Host)
    : QWidget(AOwner), FHost(Host) {
  setObjectName(QStringLiteral("PodsumowanieRowContainer"));
  FContainer = new QWidget(this);
  FContainer->setObjectName(QStringLiteral("FContainer"));
  FRowsLayout = new QVBoxLayout(FContainer);
  FRowsLayout->setContentsMargins(0, 0, 0, 0);
  FRowsLayout->setSpacing(0);
  FRowsLayout->setAlignment(Qt::AlignTop);
  auto* strip = new QWidget(FContainer);
  strip->setFixedHeight(kRowHeight);
  auto* sl = new QHBoxLayout(strip);
  sl->setContentsMargins(kLineLeft, 0, 0, 0);
  FHeading = new QLabel(QStringLiteral("Łączna kwota do zapłaty (-) / do zwrotu"), strip);
  FHeading->setFont(SizedFont(this, kFontSize));
  FHeading->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  sl->addWidget(FHeading);
  auto* line = new QFrame(strip);
  Q_UNUSED(line);
  line->hide();
  FRowsLayout->addWidget(strip);

  FBestCurrencyLabel = new QLabel(QStringLiteral("Korzystniejsze rozliczenie"), this);
  FBestCurrencyLabel->setObjectName(QStringLiteral("FBestCurrencyLabel"));
  FBestCurrencyLabel->setAlignment(Qt::AlignCenter);
  FBestCurrencyLabel->setFont(SizedFont(this, kFontSize));
  QPalette pal = FBestCurrencyLabel->palette();
  pal.setColor(QPalette::WindowText, kBestColor);
  FBestCurrencyLabel->setPalette(pal);
  FBestCurrencyLabel->hide();

  // All three timers fire once, about a millisecond after the last start, so repeated requests
  // within one pass of the event loop collapse into one call.
  const auto oneShot = [this](const char* name) {
    auto* t = new QTimer(this);
    t->setObjectName(QLatin1String(name));
    t->setSingleShot(true);
    t->setInterval(1);
    return t;
  };
  FRealginTimer = oneShot("FRealginTimer");
  connect(FRealginTimer, &QTimer::timeout, this, [this] { RealignRows(); });
  FStartAnimationTimer = oneShot("FStartAnimationTimer");
  // The animation is created further down; this is in order because the timer can fire only from
  // the event loop, after the constructor has returned.
  connect(FStartAnimationTimer, &QTimer::timeout, this, [this] { FUpdateBestCurrencyAnimation->Start(); });
  FUpdateTimer = oneShot("FUpdateTimer");
  connect(FUpdateTimer, &QTimer::timeout, this, [this] { Update(); });

  FUpdateBestCurrencyAnimation = std::make_unique<TAnimatedFloat>();
  FUpdateBestCurrencyAnimation->AnimatedFloatType = TAnimatedFloatType::aftTangensH;
  FUpdateBestCurrencyAnimation->Time = 1000;
  FUpdateBestCurrencyAnimation->StartValue = 0;
  FUpdateBestCurrencyAnimation->StopValue = kIndicatorWidth;
  FUpdateBestCurrencyAnimation->AnimatedFloatEvent = [this](TAnimatedFloat*, double, double, double value) {
    AnimationStep(value);
  };
  // Must come last: the rows use the layout and the realign timer, and placing the overlays uses
  // the label.
  CreateRows();
}

// The worker goes first, so nothing computes for a table that is being taken apart; then the host
// gets back the locks still held. The rows are freed here and not left to the base class, because
// their destructors use the row list, which no longer exists when QWidget deletes its children.
TPodsumowanieRowContainer::~TPodsumowanieRowContainer() {
  FUpdateBestCurrencyAnimation->Stop();
  if (FPodsumowanieConverterThread) {
    delete FPodsumowanieConverterThread;  // stops the worker and waits for it
    FPodsumowanieConverterThread = nullptr;
  }
  ReleaseLocks();
  FreeRows();
}

TPodsumowanieRow* TPodsumowanieRowContainer::Row(TDataTransfer_RodzajRozliczenia Kind) const {
  for (TPodsumowanieRow* r : FPodsumowanieRowList)
    if (r->RodzajRozliczenia() == Kind) return r;
  return nullptr;
}

void TPodsumowanieRowContainer::CreateRows() {
  for (TDataTransfer_RodzajRozliczenia k : kRowKinds) TPodsumowanieRow::CreateRow(this, k);
  RealignRows();
}

void TPodsumowanieRowContainer::FreeRows() {
  // Works on a copy, since each row removes itself from the list while it is deleted.
  const QList<TPodsumowanieRow*> rows = FPodsumowanieRowList;
  for (TPodsumowanieRow* r : rows) delete r;
  FPodsumowanieRowList.clear();
}

// Gives each row one line plus the height of its wrapped notes, and the table the sum. Four rows
// of which one has a note 32 high need 25 + (25 + 32) + 3 * 25 = 157. The first 25 is the heading
// strip.
void TPodsumowanieRowContainer::RealignRows() {
  int h = kRowHeight;
  for (TPodsumowanieRow* r : FPodsumowanieRowList) {
    int rowHeight = kRowHeight;
    for (QLabel* n : r->Notes()) {
      // A row not yet laid out can be very narrow; the minimum of 50 keeps the measured height
      // within reason until the next resize measures again.
      const int w = std::max(50, r->width() - kLineLeft);
      rowHeight += n->heightForWidth(w) > 0 ? n->heightForWidth(w) : n->sizeHint().height();
    }
    r->setFixedHeight(rowHeight);
    h += rowHeight;
  }
  setFixedHeight(h);
  PlaceOverlays();
}

void TPodsumowanieRowContainer::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  PlaceOverlays();
  // Only a change of width can wrap the notes differently. Reacting to height as well would answer
  // the table's own setFixedHeight with another realignment.
  if (e->oldSize().width() != e->size().width()) FRealginTimer->start();
}

void TPodsumowanieRowContainer::PlaceOverlays() {
  // The rows give up the margin on the right, so during the animation the amounts slide left and
  // uncover the space for the label and arrows.
  FContainer->setGeometry(0, 0, std::max(0, width() - int(FIndicatorMargin)), height());
  FBestCurrencyLabel->setGeometry(width() - 175, kRowHeight, 175, std::max(0, height() - kRowHeight));
  // Centres the arrows in the area under the heading, level with the text of the label: for a
  // height of 125 this is (125 - 25 - 20) / 2 + 25 = 65.
  const int y = (height() - kRowHeight - kArrowHeight) / 2 + kRowHeight;
  for (TPodsumowanieRow* r : FPodsumowanieRowList) r->FArrowImage->move(width() - kIndicatorWidth, y);
  if (FRecalculateLayout) {
    FRecalculateLayout->setGeometry(rect());
    // Found by its object name, which must stay the same as the one given in
    // SetRecalculateLayoutVisible.
    if (QWidget* box = FRecalculateLayout->findChild<QWidget*>(QStringLiteral("RecalculateBox")))
      box->move((width() - box->width()) / 2, (height() - box->height()) / 2);
  }
}

void TPodsumowanieRowContainer::UpdateTimer() {
  // The controls stay locked until the computation asked for here is done;
  // the table holds that lock from now, so that freeing it before the start
  // gives the controls back as well.
  if (!FControlsLocked) {
    FControlsLocked = true;
    FHost->LockPodsumowanieControls();
  }
  // Each new request restarts the timer, so a burst of changes leads to one Update.
  FUpdateTimer->stop();
  FUpdateTimer->start();
}

// Starts a fresh comparison of the rows as they stand; it does not rebuild them. With a hidden
// panel nothing is computed and the locks are given back.
void TPodsumowanieRowContainer::Update() {
  // While a worker runs its results are coming: the table is only marked
  // stale, and the worker keeps the locks it holds.
  if (FPodsumowanieConverterThread) {
    SetRecalculateLayoutVisible(true);
    return;
  }
  SetRecalculateLayoutVisible(false);
  if (!FHost->PodsumowaniePanelVisible()) {
    ReleaseLocks();
    return;
  }
  FHost->DeactiveAllFormulResize();
  FBestCurrencyLabel->hide();
  for (TPodsumowanieRow* r : FPodsumowanieRowList) r->ShowCalculating();
  // An indicator left open by the previous run slides shut from where it stands, started by the
  // timer and not directly.
  if (FIndicatorMargin > 0) {
    FUpdateBestCurrencyAnimation->Stop();
    FUpdateBestCurrencyAnimation->StartValue = FIndicatorMargin;
    FUpdateBestCurrencyAnimation->StopValue = 0;
    FStartAnimationTimer->start();
  }
  // No worker is started here, so no finished signal will follow and the controls have to be given
  // back now.
  if (FPodsumowanieRowList.isEmpty() || !FHost->PodsumowanieRozliczenie()) {
    FControlsLocked = false;
    FHost->UnlockPodsumowanieControls();
    return;
  }
  StartThread();
}

// Expects a settlement and at least one row; Update has checked both. The kinds are taken from the
// row list in order, so a result's index is also the position of its row, and the list must not
// change while the worker runs.
void TPodsumowanieRowContainer::StartThread() {
  TRozliczenie* r = FHost->PodsumowanieRozliczenie();
  std::vector<TDataTransfer_RodzajRozliczenia> kinds;
  for (TPodsumowanieRow* row : FPodsumowanieRowList) kinds.push_back(row->RodzajRozliczenia());
  FThreadKinds = int(kinds.size());
  // The settlement's kind and its compact text are taken here, on the main
  // thread: the worker converts copies made from that text.
  FSourceXML = r->GetKopiaXML();
  auto* t = new TPodsumowanieConverterThread(std::move(kinds), r->RodzajRozliczenia(), FSourceXML,
                                             FHost->PodsumowanieDocumentServices());
  FPodsumowanieConverterThread = t;
  // The host counts its interface locks, so the flag makes sure that one is taken for a run and
  // one given back.
  if (!FInterfaceLocked) {
    FInterfaceLocked = true;
    FHost->PodsumowanieLockInterface(true);
  }
  FControlsLocked = true;
  FHost->LockPodsumowanieControls();
  connect(t, &TPodsumowanieConverterThread::ResultReady, this,
          [this, t](int i) {
            // A queued call can arrive after its worker was cancelled and deleted. The pointer is
            // therefore compared first and followed only if it is still the current worker.
            if (t != FPodsumowanieConverterThread || t->StopRequested() || !t->Ready(i)) return;
            SyncResult(i, t->Result(i).ConvertedXML, t->Result(i).RaportXML);
          },
          Qt::QueuedConnection);
  connect(t, &TPodsumowanieConverterThread::Failed, this,
          [this, t](int i) {
            if (t != FPodsumowanieConverterThread || t->StopRequested() || !t->HasFailed(i)) return;
            SyncFailed(i, t->Result(i).Error);
          },
          Qt::QueuedConnection);
  connect(t, &QThread::finished, this,
          [this, t] {
            if (t == FPodsumowanieConverterThread) ThreadFinished();
          },
          Qt::QueuedConnection);
  // Started after the connections are made, otherwise a quick result could be signalled to nobody.
  t->start();
}

// Fills the row at the worker's index. When there is one kind, its result is all there is to wait
// for, so the controls are given back here; the interface lock stays until ThreadFinished.
void TPodsumowanieRowContainer::SyncResult(int Index, const QString& ConvertedXML, const QString& RaportXML) {
  if (Index < 0 || Index >= FPodsumowanieRowList.size()) return;
  TPodsumowanieRow* row = FPodsumowanieRowList[Index];
  row->SetRaport(RaportXML);
  row->SetConvertedXML(ConvertedXML);
  row->ShowCalculated();
  if (FThreadKinds == 1 && FControlsLocked) {
    FControlsLocked = false;
    FHost->UnlockPodsumowanieControls();
  }
}

void TPodsumowanieRowContainer::SyncFailed(int Index, const QString& Error) {
  qWarning("Porównanie rodzajów rozliczenia: %s: %s",
           qPrintable(Index >= 0 && Index < FPodsumowanieRowList.size()
                          ? FPodsumowanieRowList[Index]->Caption()
                          : QString::number(Index)),
           qPrintable(Error));
  // The worker ends at its first failure, so rows still waiting will get nothing and are marked as
  // failed too. Rows with a result keep it: after a failure at index 1 of four, row 0 still shows
  // its amount.
  for (TPodsumowanieRow* r : FPodsumowanieRowList)
    if (r->Computing()) r->ShowFailed();
  SetRecalculateLayoutVisible(true);
}

void TPodsumowanieRowContainer::ThreadFinished() {
  TPodsumowanieConverterThread* t = FPodsumowanieConverterThread;
  // Cleared before the deletion, so queued calls of this worker that come later no longer match
  // and are dropped.
  FPodsumowanieConverterThread = nullptr;
  if (t) delete t;  // waits for the worker's end
  // Rows the worker never reached (a stop) leave the computing state.
  bool complete = true;
  for (TPodsumowanieRow* r : FPodsumowanieRowList) {
    if (r->Computing()) r->ShowFailed();
    if (!r->Computed()) complete = false;
  }
  if (complete) {
    // Hiding first removes marks that no longer apply; the second call then opens the indicator if
    // another kind is better than the ticked one.
    HideBestIndicator();
    ShowBestIndicator();
  } else {
    // The kinds reached are no comparison of all of them: the indicator
    // waits for a whole run.
    SetRecalculateLayoutVisible(true);
    HideBestIndicatorNow();
  }
  ReleaseLocks();
}

// May be called at any time and more than once: only locks the table holds are given back, and
// each flag is cleared before the host is called.
void TPodsumowanieRowContainer::ReleaseLocks() {
  if (FInterfaceLocked) {
    FInterfaceLocked = false;
    FHost->PodsumowanieLockInterface(false);
  }
  if (FControlsLocked) {
    FControlsLocked = false;
    FHost->UnlockPodsumowanieControls();
  }
}

// Blocks the main thread until the worker reaches its next stop check. A kind already computed but
// not yet shown counts as not reached, so its row is marked as failed and the recalculate cover
// comes up.
void TPodsumowanieRowContainer::CancelComparison() {
  TPodsumowanieConverterThread* t = FPodsumowanieConverterThread;
  if (!t) return;
  t->RequestStop();
  t->wait();
  // The queued calls still on their way are dropped (the thread is no
  // longer the container's); the finished call is made here.
  ThreadFinished();
}

// With one row the amount is refreshed at once, without a worker. With more, computing every kind
// takes long, so the table is only covered and the user asks for the new comparison.
void TPodsumowanieRowContainer::UpdateDilay() {
  if (FPodsumowanieRowList.size() < 2) UpdateFirstRow();
  else SetRecalculateLayoutVisible(true);
}

// Makes the report directly on the main thread, and only when the single row is of the
// settlement's own kind. The converted text is cleared because none was made; RowTicked does not
// accept an empty one.
void TPodsumowanieRowContainer::UpdateFirstRow() {
  if (FPodsumowanieRowList.size() != 1) return;
  TRozliczenie* r = FHost->PodsumowanieRozliczenie();
  TPodsumowanieRow* row = FPodsumowanieRowList.first();
  if (!r || row->RodzajRozliczenia() != r->RodzajRozliczenia()) return;
  row->SetRaport(r->PodsumowanieRaport());
  row->SetConvertedXML(QString());
  row->ShowCalculated();
}

void TPodsumowanieRowContainer::UpdateCheckBoxes() {
  TRozliczenie* r = FHost->PodsumowanieRozliczenie();
  for (TPodsumowanieRow* row : FPodsumowanieRowList) {
    // The flag is set around the change so that following the settlement's kind is not handled as
    // a choice by the user.
    row->FInChange = true;
    row->FcbRodzaj->setChecked(r && row->RodzajRozliczenia() == r->RodzajRozliczenia());
    row->FInChange = false;
  }
  HideBestIndicator();
  ShowBestIndicator();
}

// Finds the highest total among the enabled rows with a result and returns every row that reaches
// it. Refunds are positive and payments negative, so higher is better: of -500, 1200 and 1200 both
// rows with 1200 are returned, and of -300 and -100 the one with -100.
QList<TPodsumowanieRow*> TPodsumowanieRowContainer::GetBestRows() const {
  QList<TPodsumowanieRow*> best;
  if (FPodsumowanieRowList.isEmpty()) return best;
  // A row without a result (computing or failed) is never a candidate, nor
  // is a disabled one, the first row included.
  const auto eligible = [](TPodsumowanieRow* r) { return r->RowEnabled() && r->Computed(); };
  TPodsumowanieRow* candidate = nullptr;
  for (TPodsumowanieRow* r : FPodsumowanieRowList)
    if (eligible(r) && (!candidate || r->RaportSuma() > candidate->RaportSuma())) candidate = r;
  if (!candidate) return best;
  for (TPodsumowanieRow* r : FPodsumowanieRowList)
    if (eligible(r) && r->RaportSuma() == candidate->RaportSuma()) best.append(r);
  return best;
}

Currency TPodsumowanieRowContainer::GetCheckedRowSuma() const {
  for (TPodsumowanieRow* r : FPodsumowanieRowList)
    if (r->FcbRodzaj->isChecked()) return r->RaportSuma();
  // With no row ticked the sum is the default currency value, which callers compare like any
  // other.
  return Currency();
}

// Moves the margin from wherever it stands to the given width, so a change of direction halfway
// does not jump. The pending start timer is stopped first, as it would start the animation a
// second time.
void TPodsumowanieRowContainer::AnimateIndicator(double StopValue) {
  FStartAnimationTimer->stop();
  FUpdateBestCurrencyAnimation->Stop();
  FUpdateBestCurrencyAnimation->StartValue = FIndicatorMargin;
  FUpdateBestCurrencyAnimation->StopValue = StopValue;
  // Already there: one step is made by hand, so that the marks are still drawn when the margin is
  // fully open.
  if (FIndicatorMargin == StopValue) {
    AnimationStep(StopValue);
    return;
  }
  FUpdateBestCurrencyAnimation->Start();
}

// Leaves an open indicator alone while the ticked row is still worse than the best one, which
// avoids closing and reopening it.
void TPodsumowanieRowContainer::HideBestIndicator() {
  const QList<TPodsumowanieRow*> best = GetBestRows();
  if (!best.isEmpty() && GetCheckedRowSuma() != best.first()->RaportSuma()) return;
  HideBestIndicatorNow();
}

void TPodsumowanieRowContainer::HideBestIndicatorNow() {
  FStartAnimationTimer->stop();
  FBestCurrencyLabel->hide();
  for (TPodsumowanieRow* r : FPodsumowanieRowList) r->HideBestMark();
  AnimateIndicator(0);
}

void TPodsumowanieRowContainer::ShowBestIndicator() {
  // Only a comparison of every row's kind names the more favourable one.
  for (TPodsumowanieRow* r : FPodsumowanieRowList)
    if (!r->Computed()) return;
  const QList<TPodsumowanieRow*> best = GetBestRows();
  // Totals are compared, not rows: a ticked row that ties with the best has nothing better to
  // point to. Ticked at -500 against 1200 the indicator opens; ticked at 1200 against another 1200
  // it does not.
  if (best.isEmpty() || GetCheckedRowSuma() == best.first()->RaportSuma()) return;
  AnimateIndicator(kIndicatorWidth);
}

// Called for each value of the animation. The overlays are placed before the marks are shown,
// because the arrows' angles are worked out from their positions.
void TPodsumowanieRowContainer::AnimationStep(double Value) {
  FIndicatorMargin = Value;
  PlaceOverlays();
  const double stop = FUpdateBestCurrencyAnimation->StopValue;
  if (Value == stop) FUpdateBestCurrencyAnimation->Stop();
  // The marks appear within 2 pixels of the open position, without waiting for the exact end.
  // Closing has a stop of 0 and does not show them.
  if (stop > 0 && std::abs(Value - stop) <= 2) ShowBestRows();
}

void TPodsumowanieRowContainer::ShowBestRows() {
  // The last steps of one animation can come here more than once, so old marks are cleared before
  // the best rows are marked again.
  for (TPodsumowanieRow* r : FPodsumowanieRowList) r->HideBestMark();
  FBestCurrencyLabel->show();
  FBestCurrencyLabel->raise();
  for (TPodsumowanieRow* r : GetBestRows()) r->ShowBestMark();
}

// Makes the ticked row's kind the settlement's own. Without a usable result, or with a settlement
// whose text has changed since the run began, the tick is taken back, and if there is a settlement
// a new computation is asked for.
void TPodsumowanieRowContainer::RowTicked(TPodsumowanieRow* Row) {
  TRozliczenie* r = FHost->PodsumowanieRozliczenie();
  TPodsumowanieRow* former = nullptr;
  for (TPodsumowanieRow* other : FPodsumowanieRowList)
    if (other != Row && other->FcbRodzaj->isChecked()) former = other;
  const auto untick = [&] {
    Row->FInChange = true;
    Row->FcbRodzaj->setChecked(false);
    Row->FInChange = false;
  };
  // The row's text was converted from the settlement as it stood when the
  // worker started; a settlement edited since would lose those edits.
  if (!r || !Row->Computed() || Row->ConvertedXML().isEmpty() || (!FSourceXML.isEmpty() && r->GetKopiaXML() != FSourceXML)) {
    untick();
    if (r) {
      SetRecalculateLayoutVisible(true);
      UpdateTimer();
    }
    return;
  }
  Q_UNUSED(former);
  for (TPodsumowanieRow* other : FPodsumowanieRowList) {
    // The former choice is unticked by the program; without its change flag the row would tick
    // itself again, since a user cannot untick a row.
    if (other == Row) continue;
    other->FInChange = true;
    other->FcbRodzaj->setChecked(false);
    other->FInChange = false;
  }
  // Copied before the host is called, because the following steps free the summary sections and
  // replace the settlement. The sections go first, while the settlement they were built for still
  // exists.
  const QString xml = Row->ConvertedXML();
  FHost->FreePodsumowanieFrames();
  FHost->AssignRozliczenie(xml);
  FHost->UpdatePodsumowaniePodzialKwotFrame();
  FHost->RefreshMessagesFromAllForm();
  HideBestIndicator();
  ShowBestIndicator();
}

bool TPodsumowanieRowContainer::IsRecalculateLayoutVisible() const {
  return FRecalculateLayout && !FRecalculateLayout->isHidden();
}

// The cover is built on first use, then kept and only hidden or shown. Showing it places it again,
// since the table may have changed size in the meantime.
void TPodsumowanieRowContainer::SetRecalculateLayoutVisible(bool Value) {
  if (!Value) {
    if (FRecalculateLayout) FRecalculateLayout->hide();
    return;
  }
  if (!FRecalculateLayout) {
    FRecalculateLayout = new TCoverBox(this);
    FRecalculateLayout->setObjectName(QStringLiteral("FRecalculateLayout"));
    auto* box = new QWidget(FRecalculateLayout);
    box->setObjectName(QStringLiteral("RecalculateBox"));
    box->resize(150, kRowHeight);
    auto* l = new QHBoxLayout(box);
    l->setContentsMargins(0, 0, 0, 0);
    auto* icon = new QLabel(box);
    icon->setFixedWidth(24);
    icon->setContentsMargins(3, 3, 3, 3);
    const QImage refresh = ResourcePicture("PodsumowanieRefresh_PNG");
    if (!refresh.isNull()) icon->setPixmap(QPixmap::fromImage(refresh).scaled(18, 18, Qt::KeepAspectRatio));
    l->addWidget(icon);
    auto* label = new QLabel(QStringLiteral("Zaktualizuj dane"), box);
    QFont f = SizedFont(this, kFontSize, true);
    f.setUnderline(true);
    label->setFont(f);
    label->setAlignment(Qt::AlignCenter);
    l->addWidget(label, 1);
    FRecalculateButton = new QToolButton(box);
    FRecalculateButton->setObjectName(QStringLiteral("RecalculateButton"));
    FRecalculateButton->setAutoRaise(true);
    FRecalculateButton->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
    // The button is outside the layout and spans the whole box of 150 by 25, so a click on the
    // icon or the text reaches it. It is raised above them at the end of this method.
    FRecalculateButton->setGeometry(0, 0, 150, kRowHeight);
    FRecalculateButton->setCursor(Qt::PointingHandCursor);
    connect(FRecalculateButton, &QToolButton::clicked, this, [this] { RecalculateClick(); });
  }
  PlaceOverlays();
  FRecalculateLayout->show();
  FRecalculateLayout->raise();
  if (FRecalculateButton) FRecalculateButton->raise();
}

// The worker must be stopped before the rows go, since its end still touches them. The rows are
// built anew because an edited settlement may allow other kinds or need other notes.
void TPodsumowanieRowContainer::RecalculateClick() {
  CancelComparison();
  FreeRows();
  CreateRows();
  Update();
  // Cancelling may have brought the cover back. It is hidden, not deleted, as its own button's
  // click is still being handled.
  SetRecalculateLayoutVisible(false);
}
