/*
 * Lets the user pick tax documents in a tree, builds their XML through FDataXSDXML, sends it to
 * the e-Deklaracje system and keeps the resulting rows. Wyslij leads either to TworzXML, which
 * sends document by document, or to TworzXMLe, which builds the whole list first and sends it in
 * one call. Both store a row for each sent document and then read its status through
 * OdczytajStatus. FSelected and FRows are shared state: the methods that add, save or refresh rows
 * work on the selected form, so FSelected must be set and its rows loaded before they run.
 */
#include "ekspedonlib/wizard/UWyborZeznaniaDoWysylki_Form.h"

#include "ekspedonlib/engine/XSDGeneration.h"
#include "ekspedonlib/engine/XSDVariant.h"
#include "ekspedonlib/mailbox/UEDeklaracje.h"
#include "ekspedonlib/mailbox/Uform_info.h"
#include "ekspedonlib/ui/HTMLRaport_Form.h"
#include "ekspedonlib/ui/UEditPodpis_Form.h"
#include "ekspedonlib/ui/UFrame_HTML.h"
#include "ekspedonlib/ui/UniversalListBox_Form.h"
#include "ekspedonlib/ui/model/UMRVFields.h"
#include "ekspedonlib/ui/model/uXmlXsltTransform.h"
#include "platform/GatewayReceipt.h"
#include "vosk2lib/ekspedon/UVosk2LIBUtils.h"
#include "vosk2lib/ui/UDialogSeam.h"
#include "vosk2lib/ui/UVosk2LibUtils.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QDirIterator>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <set>

namespace ekspedon {

// Replaceable wait between repeated status reads in OdczytajStatus. The default blocks the calling
// thread for the given number of milliseconds.
std::function<void(int)> TSelectFormulToSend_Form::StatusPause = [](int ms) { QThread::msleep(ulong(ms)); };
// Replaceable clock. It stamps new rows and the report heading, decides whether today is the
// filing deadline, and gives the year passed on when stored entries are decoded.
std::function<QDateTime()> TSelectFormulToSend_Form::Now = [] { return QDateTime::currentDateTime(); };

namespace {

const QString kUwaga = QStringLiteral("UWAGA!");
const QString kUwagaSpacja = QStringLiteral("UWAGA !");
// Both endings close the b and u tags that the report lines in TworzXML open, so a line built with
// them must start with those two tags in that order.
const QString kEndTest = QStringLiteral(" do <font color=\"Red\">TESTOWEGO</font> systemu e-Deklaracje.</u></b>");
const QString kEndProd = QStringLiteral(" do systemu e-Deklaracje.</u></b>");
const QString kPrzerwaneUzytkownik =
    QStringLiteral("<b><font color=\"Red\">Wysłanie danych zostało przerwane przez użytkownika!</font></b>");

// Exported values as text.
QString ExportText(TDataXSDXML& data, const QString& key) {
  // A key that is not among the exported values gives an empty text instead of an error, and the
  // callers rely on that to build items with an empty value.
  TVariantList& v = data.ExportValues();
  if (!v.IsKey(key)) return QString();
  return VarToStr(v.GetVariantByName(key));
}

// Turns the raw amount, which counts ten-thousandths, into text with two decimals and a dot.
// Rounding goes half away from zero: raw 12345678 plus 50, divided by 100, is 123457, which gives
// 1234.57. Raw -50 becomes -1 and gives -0.01, while raw -49 becomes 0 and gives 0.00 without a
// sign. ParseAmount can read the result back.
QString AmountText(Currency amount) {
  const std::int64_t raw = amount.Raw();
  const std::int64_t grosze = (raw >= 0 ? raw + 50 : raw - 50) / 100;
  const std::int64_t a = grosze < 0 ? -grosze : grosze;
  return (grosze < 0 ? QStringLiteral("-") : QString()) + QString::number(a / 100) + QLatin1Char('.') +
         QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
}

// Reads the number in the C locale, so 1234.56 is accepted and 1234,56 is not. On failure amount
// keeps its old value and the caller must look at the result. The product is rounded because a
// double rarely holds a decimal fraction exactly.
bool ParseAmount(const QString& text, Currency& amount) {
  bool ok = false;
  const double d = text.trimmed().toDouble(&ok);
  if (!ok) return false;
  amount = Currency::FromRaw(std::llround(d * 10000.0));
  return true;
}

// Splits at CRLF pairs only; a lone line feed stays inside its line. An empty text gives a list
// with one empty line, not an empty list.
QStringList SplitCRLF(const QString& text) { return text.split(QStringLiteral("\r\n")); }

}  // namespace

// ---- Creation -------------------------------------------------------------------------

TSelectFormulToSend_Form::TSelectFormulToSend_Form(QWidget* owner)
    : TMRVForm(owner), FDataXSDXML(std::make_unique<TDataXSDXML>()) {
  setWindowTitle(QStringLiteral("Wysyłanie zeznania do systemu e-Deklaracje"));
  resize(790, 470);
  setMinimumSize(772, 508);

  // The handlers below capture this window. The data object is a member owned by the window, so
  // they are not called after the window is gone.
  TDataXSDXML& d = *FDataXSDXML;
  d.SetProgramFolder(QCoreApplication::applicationDirPath());
  d.OnAddRaport = [this](const QString& line) { Raport(line); };
  d.OnListboxSelectItem = [this](const QString& c, const QStringList& l, QString& t, int i) {
    return ListboxSelectItem(c, l, t, i);
  };
  // The outcome of the dialog is not looked at: value starts as the default and is returned as the
  // dialog leaves it.
  d.OnInputBox = [this](const QString& caption, const QString& label, const QString& def) {
    QString value = def;
    DialogInputBox(this, caption, label, value);
    return value;
  };
  d.OnMessageBox = [this](void* s, const QString& t, const QString& c, TMessageBoxType ty, TMessageBoxButtons b) {
    return MessageBoxEvent(s, t, c, ty, b);
  };
  // Handling events here lets a click on the STOP button arrive while GenerateXML is still on the
  // stack. Because of that the same slots can be entered again during a build, and the sending
  // methods check for a running build first.
  d.OnProcessMessages = [] { QCoreApplication::processEvents(); };
  // Edits the lines in a small modal dialog. The caller's list is replaced only after Akceptuj;
  // otherwise it stays untouched and the result is false. A memo left empty comes back as one
  // empty line.
  d.OnEditMemo = [this](const QString& caption, QStringList& lines) {
    QDialog dlg(this);
    dlg.setWindowTitle(caption);
    auto* memo = new QPlainTextEdit(&dlg);
    memo->setPlainText(lines.join(QLatin1Char('\n')));
    auto* ok = new QPushButton(QStringLiteral("Akceptuj"), &dlg);
    auto* cancel = new QPushButton(QStringLiteral("Anuluj"), &dlg);
    auto* lay = new QVBoxLayout(&dlg);
    lay->addWidget(memo);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    lay->addLayout(row);
    connect(ok, &QPushButton::clicked, &dlg, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, &dlg, &QDialog::reject);
    if (DialogExec(&dlg) != QDialog::Accepted) return false;
    lines = memo->toPlainText().split(QLatin1Char('\n'));
    return true;
  };
  d.OnGetNextForm = [this](TDataXSDXML* s, TFormulData*& f) { return NextFormEvent(s, f); };

  // ---- Controls ----
  MainMenu = new QMenuBar(this);
  QMenu* menu = MainMenu->addMenu(QStringLiteral("Menu"));
  mm_Wyslij = menu->addAction(QStringLiteral("Wyślij wybrane dane do e-Deklaracji"));
  mm_WyslijScalaj = menu->addAction(QStringLiteral("Wyślij wszystkie osobno i zbiorczo jeśli to możliwe"));
  mm_WyslijOsobno = menu->addAction(QStringLiteral("Wyślij wszystkie osobno"));
  menu->addSeparator();
  mm_TrybTestowy = menu->addAction(QStringLiteral("Tryb testowy"));
  // The tick only mirrors the checkbox cb_TrybTestowy, which holds the mode. UpdateMenu copies the
  // state here, so code that needs the mode must ask TestMode and not this action.
  mm_TrybTestowy->setCheckable(true);
  mm_PokazXML = menu->addAction(QStringLiteral("Tylko pokaż dane XML"));
  mm_Status = menu->addAction(QStringLiteral("Ponownie sprawdź status"));
  mm_Wiecej = menu->addAction(QStringLiteral("Pokaż więcej informacji o wysłanym zeznaniu"));
  mm_Usun = menu->addAction(QStringLiteral("Usuń"));
  menu->addSeparator();
  mm_WlasnyUPO = menu->addAction(QStringLiteral("Wydruk własny UPO"));
  mm_KopiujIOtworz = menu->addAction(QStringLiteral("Skopiuj identyfikator i otwórz stronę z \"UPO\""));
  mm_TylkoKopiuj = menu->addAction(QStringLiteral("Tylko skopiuj identyfikator do \"schowka\"."));
  mm_Podglad = menu->addAction(QStringLiteral("Podgląd wysłanych danych w formularzu"));
  menu->addSeparator();
  QAction* mm_Historia = menu->addAction(QStringLiteral("Historia aktualizacji / pobranie najnowszej wersji modułu"));
  mm_Spis = menu->addAction(QStringLiteral("Spis dostępnych definicji formularzy"));
  QAction* mm_Pomoc = menu->addAction(QStringLiteral("Pomoc"));
  QAction* mm_OProgramie = menu->addAction(QStringLiteral("O programie"));
  QAction* mm_Zamknij = menu->addAction(QStringLiteral("Zamknij"));

  auto* top = new QLabel(QStringLiteral("Lista dokumentów:"), this);
  TreeView = new QTreeWidget(this);
  TreeView->setHeaderHidden(true);
  TreeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  l_Wspolne = new QLabel(this);
  l_Wspolne->setWordWrap(true);
  l_Wspolne->setText(QStringLiteral(
      "<b>Wysyłane jest wspólne zeznanie małżonków.</b> Pełnomocnictwo UPL-1 musi zostać złożone w urzędzie "
      "skarbowym co najmniej dzień wcześniej (chyba że złożono je wcześniej i nadal obowiązuje)."));
  l_Uzasadnienie = new QLabel(QStringLiteral("  Wyjaśnienie przyczyny korekty deklaracji:"), this);
  m_Uzasadnienie = new QPlainTextEdit(this);
  l_Wspolne->setVisible(false);

  b_Wyslij = new QPushButton(QStringLiteral("&Wyślij >>"), this);
  b_WyslijMenu = new QPushButton(QStringLiteral("▾"), this);
  b_WyslijMenu->setFixedWidth(20);
  cb_TrybTestowy = new QCheckBox(QStringLiteral("Tryb testowy - przetestowanie tworzenia danych i jakości wysyłki."), this);
  l_TestNote1 = new QLabel(QStringLiteral("Wysyła dane tylko na \"bramkę\" testową systemu e-Deklaracje."), this);
  l_TestNote2 = new QLabel(QStringLiteral("Dane wysłane w trybie testowym nie będą uznane za złożone !"), this);
  auto* gridLabel = new QLabel(QStringLiteral("Informacje o wysłanych &danych:"), this);
  Grid = new QTableWidget(0, 5, this);
  Grid->setHorizontalHeaderLabels({QStringLiteral("Stan"), QStringLiteral("Czas wysłania"),
                                   QStringLiteral("Identyfikator"), QStringLiteral("Status"),
                                   QStringLiteral("Opis statusu")});
  Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grid->setSelectionMode(QAbstractItemView::SingleSelection);
  Grid->verticalHeader()->setDefaultSectionSize(20);
  Grid->verticalHeader()->hide();
  gridLabel->setBuddy(Grid);
  b_WiecejInformacji = new QPushButton(QStringLiteral("Więcej &informacji >>"), this);
  b_Status = new QPushButton(QStringLiteral("Ponownie sprawdź &status >>"), this);
  b_UPO = new QPushButton(QStringLiteral("Wydrukuj \"&UPO\""), this);
  b_UPOMenu = new QPushButton(QStringLiteral("▾"), this);
  b_UPOMenu->setFixedWidth(20);
  b_Usun = new QPushButton(QStringLiteral("U&suń"), this);
  b_Zamknij = new QPushButton(QStringLiteral("Zamknij"), this);

  SendMenu = new QMenu(this);
  mi_Wyslij = SendMenu->addAction(QStringLiteral("Wyślij do e-Deklaracje"));
  mi_WyslijScalaj = SendMenu->addAction(QStringLiteral("Wyślij wszystkie i scalaj w dok. zbiorcze jeśli to możliwe"));
  mi_WyslijOsobno = SendMenu->addAction(QStringLiteral("Wyślij wszystkie osobno"));
  // The ticks show which kind of sending fits the present selection. UpdateMenu sets them again on
  // each refresh, so a tick changed by a click does not last.
  for (QAction* a : {mi_Wyslij, mi_WyslijScalaj, mi_WyslijOsobno}) a->setCheckable(true);
  SendMenu->addSeparator();
  mi_PokazXML = SendMenu->addAction(QStringLiteral("Tylko pokaż dane XML"));
  mi_PokazXMLWFormularzach = SendMenu->addAction(QStringLiteral("Tylko pokaż dane XML w formularzach"));
  QAction* mi_Pomoc = SendMenu->addAction(QStringLiteral("Pomoc"));
  UPOMenu = new QMenu(this);
  mi_WlasnyUPO = UPOMenu->addAction(QStringLiteral("Wydruk własny \"UPO\""));
  mi_KopiujIOtworz = UPOMenu->addAction(QStringLiteral("Skopiuj identyfikator i otwórz stronę z \"UPO\""));
  mi_TylkoKopiuj = UPOMenu->addAction(QStringLiteral("Tylko skopiuj identyfikator do \"schowka\"."));
  mi_Podglad = UPOMenu->addAction(QStringLiteral("Podgląd wysłanych danych w formularzu"));
  // Here the ticks are the setting itself: UpdateMenu leaves them alone and DrukujUPO reads them
  // to choose what the plain UPO button does. The actions are not in an exclusive group, so
  // several can be ticked at once and the order of the tests in DrukujUPO decides.
  for (QAction* a : {mi_WlasnyUPO, mi_KopiujIOtworz, mi_TylkoKopiuj}) a->setCheckable(true);

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(MainMenu);
  auto* upper = new QGridLayout;
  upper->addWidget(top, 0, 0);
  upper->addWidget(TreeView, 1, 0, 3, 1);
  upper->addWidget(l_Wspolne, 1, 1);
  upper->addWidget(l_Uzasadnienie, 2, 1);
  upper->addWidget(m_Uzasadnienie, 3, 1);
  layout->addLayout(upper, 1);
  auto* sendRow = new QHBoxLayout;
  sendRow->addWidget(b_Wyslij);
  sendRow->addWidget(b_WyslijMenu);
  auto* notes = new QVBoxLayout;
  notes->addWidget(cb_TrybTestowy);
  notes->addWidget(l_TestNote1);
  notes->addWidget(l_TestNote2);
  sendRow->addLayout(notes, 1);
  layout->addLayout(sendRow);
  layout->addWidget(gridLabel);
  layout->addWidget(Grid, 1);
  auto* buttons = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{b_WiecejInformacji, b_Status, b_UPO, b_UPOMenu, b_Usun})
    buttons->addWidget(w);
  buttons->addStretch();
  buttons->addWidget(b_Zamknij);
  layout->addLayout(buttons);

  // Saves made shortly after one another are handed over together: each save restarts the 10 ms,
  // and SaveTimerWork then empties the whole queue. The destructor and closeEvent run it by hand
  // when it is still pending.
  SaveTimer = new QTimer(this);
  SaveTimer->setSingleShot(true);
  SaveTimer->setInterval(10);
  connect(SaveTimer, &QTimer::timeout, this, [this] { SaveTimerWork(); });
  // Gathers several refresh requests into one UpdateMenu, run after control has returned to the
  // event loop.
  MenuTimer = new QTimer(this);
  MenuTimer->setSingleShot(true);
  MenuTimer->setInterval(1);
  connect(MenuTimer, &QTimer::timeout, this, [this] { UpdateMenu(); });

  connect(TreeView, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* i, int) { NodeClicked(i); });
  connect(TreeView, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* i, int) { NodeDoubleClicked(i); });
  // Row -1 comes when the grid loses its current cell and is ignored, so FCurrentRow keeps
  // pointing at an entry of FRows.
  connect(Grid, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
    if (row >= 0 && row < int(FRows.size())) FCurrentRow = row;
  });
  // Setting the text from code raises this signal as well. The loading flag keeps such a change
  // from counting as an edit by the user, which would later be written back to the form.
  connect(m_Uzasadnienie, &QPlainTextEdit::textChanged, this, [this] {
    if (!FLoadingUzasadnienie) FUzasadnienieEdited = true;
  });
  connect(b_Wyslij, &QPushButton::clicked, this, [this] { Wyslij(TSendItem::Button); });
  connect(b_WyslijMenu, &QPushButton::clicked, this,
          [this] { SendMenu->popup(b_WyslijMenu->mapToGlobal(QPoint(0, b_WyslijMenu->height()))); });
  connect(mi_Wyslij, &QAction::triggered, this, [this] { Wyslij(TSendItem::Single); });
  connect(mi_WyslijScalaj, &QAction::triggered, this, [this] { Wyslij(TSendItem::AllMerged); });
  connect(mi_WyslijOsobno, &QAction::triggered, this, [this] { Wyslij(TSendItem::AllSeparately); });
  connect(mm_Wyslij, &QAction::triggered, this, [this] { Wyslij(TSendItem::MainSingle); });
  connect(mm_WyslijScalaj, &QAction::triggered, this, [this] { Wyslij(TSendItem::MainAllMerged); });
  connect(mm_WyslijOsobno, &QAction::triggered, this, [this] { Wyslij(TSendItem::MainAllSeparately); });
  connect(mi_PokazXML, &QAction::triggered, this, [this] { TylkoPokazXML(); });
  connect(mm_PokazXML, &QAction::triggered, this, [this] { TylkoPokazXML(); });
  connect(mi_PokazXMLWFormularzach, &QAction::triggered, this, [this] { TylkoPokazXMLWFormularzach(); });
  connect(cb_TrybTestowy, &QCheckBox::toggled, this, [this] {
    ApplyTestLook();
    ScheduleMenuRefresh();
  });
  // The menu item flips the checkbox instead of keeping a mode of its own. The toggled signal of
  // the checkbox then updates the look and schedules the refresh that corrects the tick.
  connect(mm_TrybTestowy, &QAction::triggered, this, [this] {
    if (cb_TrybTestowy->isEnabled()) cb_TrybTestowy->setChecked(!cb_TrybTestowy->isChecked());
  });
  connect(b_Status, &QPushButton::clicked, this, [this] { SprawdzStatus(); });
  connect(mm_Status, &QAction::triggered, this, [this] { SprawdzStatus(); });
  connect(b_UPO, &QPushButton::clicked, this, [this] { DrukujUPO(); });
  connect(b_UPOMenu, &QPushButton::clicked, this,
          [this] { UPOMenu->popup(b_UPOMenu->mapToGlobal(QPoint(0, b_UPOMenu->height()))); });
  for (QAction* a : {mi_WlasnyUPO, mm_WlasnyUPO}) connect(a, &QAction::triggered, this, [this] { WlasnyWydrukUPO(); });
  for (QAction* a : {mi_KopiujIOtworz, mm_KopiujIOtworz})
    connect(a, &QAction::triggered, this, [this] { KopiujIOtworzUPO(false); });
  for (QAction* a : {mi_TylkoKopiuj, mm_TylkoKopiuj})
    connect(a, &QAction::triggered, this, [this] { TylkoKopiujIdentyfikator(); });
  for (QAction* a : {mi_Podglad, mm_Podglad})
    connect(a, &QAction::triggered, this, [this] { PodgladWyslanychDanych(); });
  connect(b_WiecejInformacji, &QPushButton::clicked, this, [this] { WiecejInformacji(); });
  connect(mm_Wiecej, &QAction::triggered, this, [this] { WiecejInformacji(); });
  connect(b_Usun, &QPushButton::clicked, this, [this] { Usun(); });
  connect(mm_Usun, &QAction::triggered, this, [this] { Usun(); });
  connect(mm_Spis, &QAction::triggered, this, [this] { SpisDefinicji(); });
  for (QAction* a : {mm_Pomoc, mi_Pomoc})
    connect(a, &QAction::triggered, this, [] {
      mrv::BeginWaitCursor();
      mrv::ShellOpen(QStringLiteral("Instrukcja Ekspedon.pdf"));
      mrv::EndWaitCursor();
    });
  connect(mm_OProgramie, &QAction::triggered, this, [this] {
    Tform_info box(QApplication::activeWindow() ? QApplication::activeWindow() : this);
    DialogExec(&box);
  });
  connect(mm_Historia, &QAction::triggered, this,
          [] { ShellOpen(Tform_info::WebAddress() + QStringLiteral("/ekspedon.htm")); });
  connect(mm_Zamknij, &QAction::triggered, this, [this] { close(); });
  // GenerateBegin leaves this button enabled, so during a build it works as a second way to stop
  // and the window stays open. The window closes only on a click when no build is running.
  connect(b_Zamknij, &QPushButton::clicked, this, [this] {
    if (FDataXSDXML->IsCreationXML()) {
      StopBuildIfRunning();
      return;
    }
    close();
  });
  ApplyTestLook();
  UpdateButtons();
}

// A save still waiting on the timer would be lost with the window, so it is delivered now. The
// mailbox clients were given this window as their control and are released while it still exists.
TSelectFormulToSend_Form::~TSelectFormulToSend_Form() {
  if (SaveTimer->isActive()) SaveTimerWork();
  FreeEDeklaracje();
}

// ---- Small helpers ------------------------------------------------------------------------

QString TSelectFormulToSend_Form::ModeTitle() const {
  // An existing client decides the title, because the checkbox may have been changed since it was
  // made. The test client is looked at first, and the checkbox counts only when there is no client
  // at all.
  const TEDeklaracje* client = FEDeklaracje[1] ? FEDeklaracje[1].get() : FEDeklaracje[0].get();
  const bool test = client ? client->test : TestMode();
  return test ? QStringLiteral("Wysyłanie danych do TESTOWEGO systemu e-Deklaracje")
              : QStringLiteral("Wysyłanie deklaracji do US...");
}

int TSelectFormulToSend_Form::Box(const QString& text, const QString& caption, unsigned flags) {
  return DialogMessageBox(this, text, caption, flags);
}

// A line is stored in either case. When neither this window is visible nor FShowRaport is set, the
// report window is hidden first and not redrawn, so work in the background does not bring it up.
void TSelectFormulToSend_Form::Raport(const QString& line) {
  if (!isVisible() && !FShowRaport) raport::HideRaport();
  raport::AddRaport(line);
  if (isVisible() || FShowRaport) raport::RefreshRaport();
}

// The line break separates this run from an earlier one and is left out when the report is still
// empty.
void TSelectFormulToSend_Form::ReportHeading() {
  if (!raport::Raport().Lines.isEmpty()) Raport(QStringLiteral("<br>"));
  Raport(QStringLiteral("<b><big>Raport modułu wysyłania danych do systemu e-Deklaracje.</big></b>"));
  Raport(QStringLiteral("Data i czas operacji: ") + Now().toString(QStringLiteral("dd-MM-yyyy hh:mm:ss")) +
         QStringLiteral("<br>"));
}

// Prefers the form's own short caption and falls back on the one set for the user. A null form
// gives an empty text, so callers may pass FSelected without a check.
QString TSelectFormulToSend_Form::ShortCaption(TFormulData* fd) const {
  if (!fd) return QString();
  return fd->ShortCaption().isEmpty() ? fd->UserShortCaption() : fd->ShortCaption();
}

bool TSelectFormulToSend_Form::TestMode() const { return cb_TrybTestowy->isChecked(); }

void TSelectFormulToSend_Form::SetTestMode(bool value) { cb_TrybTestowy->setChecked(value); }

void TSelectFormulToSend_Form::ApplyTestLook() {
  QFont f = l_TestNote2->font();
  f.setBold(TestMode());
  l_TestNote2->setFont(f);
  l_TestNote2->setStyleSheet(TestMode() ? QStringLiteral("color: red;") : QString());
}

// Starting a running single-shot timer begins its interval again, so many calls in a row still end
// in one refresh.
void TSelectFormulToSend_Form::ScheduleMenuRefresh() { MenuTimer->start(); }

// Without a valid current row the answer is false. SprawdzStatus therefore asks the ordinary
// system when the user types an identifier for a form that has no rows.
bool TSelectFormulToSend_Form::RowTest() const {
  return FCurrentRow >= 0 && FCurrentRow < int(FRows.size()) && FRows[size_t(FCurrentRow)].test;
}

// Replaces all three handlers together. Each may be empty, as the places that call them test for
// it: without a load handler a form has no stored entries, and without a save handler nothing is
// stored or queued.
void TSelectFormulToSend_Form::ConnectDataHandlers(TSaveDataEvent OnSaveData, TLoadDataEvent OnLoadData,
                                                   TCloseQueryEvent OnCloseQuery) {
  FOnSaveData = std::move(OnSaveData);
  FOnLoadData = std::move(OnLoadData);
  FOnCloseQuery = std::move(OnCloseQuery);
}

bool TSelectFormulToSend_Form::AddDigX(const QString& DigXId, const QString& DigXData) {
  return FDataXSDXML->AddDigX(DigXId, DigXData);
}

// UpdateMenu runs at once as well as through the timer, because the visibility of the own-printout
// items depends on whether this printer is present.
void TSelectFormulToSend_Form::SetUPOPrint(const std::shared_ptr<IEkspedonLibUPOPrint>& value) {
  FUPOPrint = value;
  ScheduleMenuRefresh();
  UpdateMenu();
}

void TSelectFormulToSend_Form::SetGetKwotaPop(const std::shared_ptr<IEkspedonLibGetKwotaPop>& value) {
  FGetKwotaPop = value;
  ScheduleMenuRefresh();
}

int TSelectFormulToSend_Form::GetCzyBezPodpisu(TFormulData* fd, QString& ACaption, bool Silent) {
  return FDataXSDXML->GetCzyBezPodpisu(fd, ACaption, Silent);
}

// ---- The document tree ---------------------------------------------------------------------

TFormulData* TSelectFormulToSend_Form::NodeFormul(QTreeWidgetItem* item) const {
  // The items carry bare pointers and do not own the forms. Whoever passes the list must keep the
  // forms alive for as long as the tree shows them.
  return item ? static_cast<TFormulData*>(item->data(0, Qt::UserRole).value<void*>()) : nullptr;
}

// Fills the tree in two passes, so the order of the list does not matter. The first pass adds the
// main forms, meaning those with no main data and an empty MDID; the second hangs each other form
// under the main form whose ID equals its MDID. For example, a form with MDID 7 that stands before
// the form with ID 7 still becomes its child.
void TSelectFormulToSend_Form::SetFormulList(const std::vector<std::pair<QString, TFormulData*>>& forms) {
  FFormulList = forms;
  TreeView->clear();
  // The selection must not point into the previous list. It stays null unless the new tree holds
  // exactly one item.
  FSelected = nullptr;
  int added = 0;
  QHash<QString, QTreeWidgetItem*> roots;
  for (const auto& [caption, fd] : forms) {
    if (!fd || fd->MainDataCount() > 0 || !fd->MDID().isEmpty()) continue;
    auto* item = new QTreeWidgetItem(TreeView, {caption});
    item->setData(0, Qt::UserRole, QVariant::fromValue<void*>(fd));
    // When two main forms have the same ID, the first one keeps its place here and receives the
    // dependent forms.
    if (!roots.contains(fd->ID())) roots.insert(fd->ID(), item);
    ++added;
  }
  for (const auto& [caption, fd] : forms) {
    if (!fd || (fd->MainDataCount() == 0 && fd->MDID().isEmpty())) continue;
    // Only main forms are in roots, so nesting stops at one level. A form whose main form is not
    // in the list gets null here and is placed at the top level, where it can be selected.
    QTreeWidgetItem* parent = roots.value(fd->MDID());
    auto* item = parent ? new QTreeWidgetItem(parent, {caption}) : new QTreeWidgetItem(TreeView, {caption});
    item->setData(0, Qt::UserRole, QVariant::fromValue<void*>(fd));
    // Only main forms can be chosen.
    if (parent) item->setFlags(item->flags() & ~Qt::ItemIsSelectable);
    ++added;
  }
  // A single document needs no choice by the user, so it is loaded as if it had been clicked. A
  // main form with one dependent form counts as two and is not selected here.
  if (added == 1 && TreeView->topLevelItemCount() == 1) {
    QTreeWidgetItem* only = TreeView->topLevelItem(0);
    TreeView->setCurrentItem(only);
    FSelected = NodeFormul(only);
    OdczytajDaneZPolaEDeklaracje(FSelected);
    OdczytajDaneDlaORDZU(FSelected);
    FDataXSDXML->SetMainFormulDataToXML(FSelected);
  }
  if (TreeView->topLevelItemCount() > 0) TreeView->topLevelItem(0)->setExpanded(true);
  UpdateButtons();
}

// Counts the items at the top level, which includes dependent forms whose main form was not found
// in the list.
int TSelectFormulToSend_Form::MainFormCount() const { return TreeView->topLevelItemCount(); }

TFormulData* TSelectFormulToSend_Form::SelectedFormul() const { return FSelected; }

// Looks only among the top-level items and leaves the selection as it was when fd is not there.
// Setting the current item does not raise itemClicked, so NodeClicked is called by hand to load
// the data.
void TSelectFormulToSend_Form::SelectFormul(TFormulData* fd) {
  for (int i = 0; i < TreeView->topLevelItemCount(); ++i)
    if (NodeFormul(TreeView->topLevelItem(i)) == fd) {
      TreeView->setCurrentItem(TreeView->topLevelItem(i));
      NodeClicked(TreeView->topLevelItem(i));
      return;
    }
}

// Clicks on child items are ignored, because only top-level documents can be chosen.
void TSelectFormulToSend_Form::NodeClicked(QTreeWidgetItem* item) {
  if (!item || item->parent()) return;
  TFormulData* fd = NodeFormul(item);
  // There is one editor for the explanation and it still shows the text of the previous form. That
  // text must be stored before FSelected changes and before OdczytajDaneDlaORDZU overwrites the
  // editor.
  if (FSelected && FSelected != fd) ZapiszDaneDlaORDZU(FSelected);
  FSelected = fd;
  FDataXSDXML->SetMainFormulDataToXML(fd);
  OdczytajDaneZPolaEDeklaracje(fd);
  OdczytajDaneDlaORDZU(fd);
  ScheduleMenuRefresh();
}

void TSelectFormulToSend_Form::NodeDoubleClicked(QTreeWidgetItem* item) {
  if (!item || item->parent()) return;
  NodeClicked(item);
  // A double click starts sending only when the form has no stored rows. NodeClicked has to run
  // first, since otherwise FRows could still belong to another form.
  if (FRows.empty()) Wyslij(TSendItem::Button);
}

// Loads what the right-hand side shows for a form: the correction flag, the note on a joint return
// and the explanation text. With a null form only the correction flag is cleared.
void TSelectFormulToSend_Form::OdczytajDaneDlaORDZU(TFormulData* fd) {
  ToJestKorektaZeznania = false;
  if (!fd) return;
  bool korekta = false;
  // The host's answer wins when the handler is set and returns true. In the other cases the form's
  // own Korekta value is used.
  if (OnCzyToJestKorektaZaznania && OnCzyToJestKorektaZaznania(fd, korekta))
    ToJestKorektaZeznania = korekta;
  else
    ToJestKorektaZeznania = fd->Korekta();
  TSposobOpodatkowania s = so_indywidualnie;
  const bool wspolne = OnGetSposobOpodatkowania && OnGetSposobOpodatkowania(fd, s) && s == so_wspolneMalzonkow;
  l_Wspolne->setVisible(wspolne);
  // The flag stays up around setPlainText so that the textChanged handler does not take the loaded
  // text for an edit.
  FLoadingUzasadnienie = true;
  TFormulField* f = fd->GetField(QStringLiteral("ORDZU_P13"));
  m_Uzasadnienie->setPlainText(f ? f->AsString() : QString());
  FLoadingUzasadnienie = false;
  FUzasadnienieEdited = false;
}

// Writes only after a real edit, so merely looking at a form does not change it. It raises
// FBylaTransmisja too, which means that flag can be set although nothing was sent.
void TSelectFormulToSend_Form::ZapiszDaneDlaORDZU(TFormulData* fd) {
  if (!fd || !FUzasadnienieEdited) return;
  TFormulField* f = fd->GetField(QStringLiteral("ORDZU_P13"), QString(), true);
  if (f) f->SetAsString(m_Uzasadnienie->toPlainText());
  FBylaTransmisja = true;
  FUzasadnienieEdited = false;
}

// Without a handler, or when the handler gives no answer, the return counts as an individual one.
bool TSelectFormulToSend_Form::IsWspolne(TFormulData* fd) {
  TSposobOpodatkowania s = so_indywidualnie;
  return OnGetSposobOpodatkowania && OnGetSposobOpodatkowania(fd, s) && s == so_wspolneMalzonkow;
}

// ---- The grid ----------------------------------------------------------------------------

QString TSelectFormulToSend_Form::StanCell(int row) const {
  if (row < 0 || row >= int(FRows.size())) return QString();
  return StanText(FRows[size_t(row)]);
}

void TSelectFormulToSend_Form::SetCurrentRow(int row) {
  if (row >= 0 && row < int(FRows.size())) {
    FCurrentRow = row;
    Grid->setCurrentCell(row, 0);
  }
}

// Rebuilds the whole grid from FRows, which is the only source of its content. Code that changes
// FRows must call this afterwards to bring the cells and the buttons in line.
void TSelectFormulToSend_Form::RefreshGrid() {
  const int keep = FCurrentRow;
  // Changing the row count or the current cell would raise currentCellChanged and overwrite
  // FCurrentRow in the middle of the rebuild.
  Grid->blockSignals(true);
  Grid->setRowCount(int(FRows.size()));
  for (int r = 0; r < int(FRows.size()); ++r) {
    const TSendEntry& e = FRows[size_t(r)];
    auto* stan = new QTableWidgetItem(StanText(e));
    QFont bold = stan->font();
    bold.setBold(e.test || e.statusNo == 200);
    stan->setFont(bold);
    // Red marks test rows and each status other than 200 and 0. A row of the ordinary system whose
    // status is still 0, so not read yet, stays green like an accepted one.
    stan->setForeground(e.test || (e.statusNo != 200 && e.statusNo != 0) ? QColor(Qt::red) : QColor(Qt::darkGreen));
    Grid->setItem(r, 0, stan);
    Grid->setItem(r, 1, new QTableWidgetItem(e.czas.toString(QStringLiteral("dd-MM-yyyy hh:mm:ss"))));
    // An identifier that begins with a question mark is shown as a request to check the status.
    // The real text stays in FRows and is what later status reads use.
    Grid->setItem(r, 2, new QTableWidgetItem(e.idRef.startsWith(QLatin1Char('?')) ? QStringLiteral("sprawdź status")
                                                                                    : e.idRef));
    Grid->setItem(r, 3, new QTableWidgetItem(QString::number(e.statusNo)));
    Grid->setItem(r, 4, new QTableWidgetItem(e.statusTx));
  }
  // Keeps the same position where it still exists. With three rows an old index of 4 becomes 2,
  // and an old index of -1 becomes 0; an empty list gives -1.
  FCurrentRow = FRows.empty() ? -1 : std::clamp(keep, 0, int(FRows.size()) - 1);
  if (FCurrentRow >= 0) Grid->setCurrentCell(FCurrentRow, 0);
  Grid->blockSignals(false);
  Grid->setFocusPolicy(FRows.size() > 1 ? Qt::StrongFocus : Qt::NoFocus);
  UpdateButtons();
}

// The new row is made current before the rebuild, because RefreshGrid keeps whatever index it
// finds. Later steps rely on FCurrentRow being the row just added.
void TSelectFormulToSend_Form::AppendRow(const TSendEntry& row) {
  FRows.push_back(row);
  FCurrentRow = int(FRows.size()) - 1;
  RefreshGrid();
}

// Decodes what the host has stored for the form and not FRows, so it also works for forms that are
// not selected. With a null form or no load handler an empty text is decoded.
std::vector<TSendEntry> TSelectFormulToSend_Form::EntriesOf(TFormulData* fd) {
  QString data;
  if (fd && FOnLoadData) FOnLoadData(this, fd->ID(), data);
  // Entries without an identifier are kept: they are the warning rows of a
  // send that gave none.
  return DecodeSendEntryList(data, Now().date().year(), true);
}

// Replaces FRows with the stored entries of fd and makes the last one current. Entries whose
// identifier or status is still open are asked about on the way.
void TSelectFormulToSend_Form::OdczytajDaneZPolaEDeklaracje(TFormulData* fd) {
  FRows.clear();
  FCurrentRow = -1;
  if (!fd) {
    RefreshGrid();
    return;
  }
  bool changed = false;
  // The entry is taken by value because its identifier, status and receipt may be changed before
  // it goes into FRows.
  for (TSendEntry e : EntriesOf(fd)) {
    if (e.idRef.startsWith(QLatin1Char('?')) || (e.statusNo >= 300 && e.statusNo <= 399)) {
      // The slot is read directly and no client is created. Clicking through the tree therefore
      // causes no request unless a client for that system is already there, as it is during a
      // sending run.
      TEDeklaracje* client = FEDeklaracje[e.test ? 1 : 0].get();
      if (client && client->NewWizard(false)) {
        QString keyOut, opis, http, upo;
        int num = 0;
        if (client->GetStatus(e.idRef, keyOut, num, opis, http, upo, false)) {
          // The mailbox can answer with another identifier, for example a final one in place of
          // one that begins with a question mark. The old one is then replaced here and the change
          // is saved after the loop.
          if (!keyOut.isEmpty() && keyOut != e.idRef) {
            e.idRef = keyOut;
            changed = true;
          }
          // Number 0 counts as no answer and leaves the stored status alone. A receipt is taken
          // over only when it is not empty, so an older one is not wiped.
          if (num != 0 && num != e.statusNo) {
            e.statusNo = num;
            e.statusTx = opis;
            if (!upo.isEmpty()) e.UPO = upo;
          }
        }
      }
    }
    FRows.push_back(e);
  }
  FCurrentRow = FRows.empty() ? -1 : int(FRows.size()) - 1;
  RefreshGrid();
  // Saving writes the complete FRows, so it has to wait until each entry has been loaded. Done
  // inside the loop it would store a shortened list.
  if (changed) ZapiszDaneDoPolaEDeklaracje(fd);
}

// Stores all of FRows for the form, so FRows must belong to fd when this is called. The host's
// handler gets the data at once, while the external listener gets it later from the queue. Without
// a save handler or a form neither happens.
void TSelectFormulToSend_Form::ZapiszDaneDoPolaEDeklaracje(TFormulData* fd) {
  if (!FOnSaveData || !fd) return;
  QStringList entries, states, ids;
  for (const TSendEntry& r : FRows) {
    entries << EncodeSendEntry(r);
    // The states list hides the number of a test row: a test row with status 200 is written as
    // StateTest and an ordinary one as 200. With StatusTest set, the number is written for test
    // rows as well.
    states << (r.test && !StatusTest ? QString(ekspedon_keys::StateTest) : QString::number(r.statusNo));
    ids << r.idRef;
  }
  const QString list = EncodeStrictCommaList(entries);
  FOnSaveData(this, fd->TypeID(), fd->ID(), list, EncodeCommaList(states), EncodeCommaList(ids));
  FKoniecznyZapisDanych = true;
  FToSave.Add(fd->ID(), list);
  SaveTimer->start();
}

// Hands the queued data to the external listener. Until a sending, a status check or a deletion
// has raised the flag, it returns without touching the queue, and the entries wait for a later
// call. Without a listener the entries are taken out and dropped.
void TSelectFormulToSend_Form::SaveTimerWork() {
  SaveTimer->stop();
  if (!FBylaPoprawnaWysylkaLubSprawdzanieStatusu) return;
  TRToSave r;
  while (FToSave.GetR(r))
    if (FOnSaveDataExt) FOnSaveDataExt->OnSaveData(r.ID, r.Data);
}

// ---- Buttons and menus ------------------------------------------------------------------

void TSelectFormulToSend_Form::UpdateButtons() {
  ApplyTestLook();
  const bool rows = !FRows.empty();
  b_WiecejInformacji->setVisible(rows);
  // The row buttons need a row and also StanEnabled, which is false during a build. Without that
  // second condition a grid refresh in the middle of a build would enable them again.
  for (QPushButton* b : {b_Status, b_UPO, b_UPOMenu, b_Usun}) b->setEnabled(StanEnabled && rows);
  ScheduleMenuRefresh();
}

// Brings the menus in line with the buttons, the selection and the packs. The guard drops nested
// calls, since the question about packs below can reload rows and contact the mailbox.
void TSelectFormulToSend_Form::UpdateMenu() {
  if (FTrwaUpdateMenu) return;
  FTrwaUpdateMenu = true;
  const bool send = b_Wyslij->isEnabled();
  mm_Wyslij->setEnabled(send);
  mm_PokazXML->setEnabled(send);
  mi_PokazXML->setEnabled(send);
  mm_TrybTestowy->setEnabled(cb_TrybTestowy->isEnabled());
  mm_TrybTestowy->setChecked(TestMode());
  // A button in a window that is not shown reports itself as not visible, so the rows are checked
  // as well.
  mm_Wiecej->setEnabled(b_WiecejInformacji->isVisible() || !FRows.empty());
  mm_Status->setEnabled(b_Status->isEnabled());
  mm_KopiujIOtworz->setEnabled(b_UPO->isEnabled());
  mm_TylkoKopiuj->setEnabled(b_UPO->isEnabled());
  mm_Podglad->setEnabled(b_UPO->isEnabled());
  mm_WlasnyUPO->setEnabled(b_UPO->isEnabled());
  mm_Usun->setEnabled(b_Usun->isEnabled());
  const int n = MainFormCount();
  const bool p = CzySaPakietyZbiorcze();
  const bool selected = FSelected != nullptr;
  // The ticks show what suits the present state. With three main forms, none selected and no
  // packs, only the item for sending separately is ticked; with packs it is the merging one; with
  // a selected form it is the single one.
  mi_Wyslij->setChecked(selected || n < 2);
  mi_WyslijScalaj->setEnabled(p);
  mi_WyslijScalaj->setChecked(p && !selected);
  mi_WyslijOsobno->setEnabled(n > 1);
  mi_WyslijOsobno->setChecked(!selected && n > 1 && !p);
  mm_WyslijScalaj->setEnabled(mi_WyslijScalaj->isEnabled());
  mm_WyslijOsobno->setEnabled(mi_WyslijOsobno->isEnabled());
  const bool own = static_cast<bool>(FUPOPrint);
  mi_WlasnyUPO->setVisible(own);
  mm_WlasnyUPO->setVisible(own);
  FTrwaUpdateMenu = false;
}

// ---- Start check and sending --------------------------------------------------------------

bool TSelectFormulToSend_Form::TestWarunkowPoczatkowych() {
  // Asks the questions one after another and stops at the first that is not answered with yes. No
  // is the default button, so pressing Enter without reading does not start a sending.
  for (const QString& q : StartCheckQuestions(FRows, ToJestKorektaZeznania, TestMode()))
    if (Box(q, kUwagaSpacja, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) return false;
  return true;
}

// The flag on the forms has the opposite sense: on as true clears BezPakietowZbiorczych and so
// allows packs. It is set for the whole list, not only for the selected form.
void TSelectFormulToSend_Form::SetPackages(bool on) {
  for (const auto& [caption, fd] : FFormulList)
    if (fd) fd->SetBezPakietowZbiorczych(!on);
}

// Common entry of all sending commands. It settles which documents are meant, asks the questions
// that can stop the sending, and then chooses the serial or the single path.
void TSelectFormulToSend_Form::Wyslij(TSendItem sender) {
  const bool allItem = sender == TSendItem::AllMerged || sender == TSendItem::AllSeparately ||
                       sender == TSendItem::MainAllMerged || sender == TSendItem::MainAllSeparately;
  if (sender == TSendItem::Button) {
    // During a build this button reads STOP, so a click means stopping and not a new sending.
    if (FDataXSDXML->IsCreationXML()) {
      StopBuildIfRunning();
      return;
    }
    const int n = MainFormCount();
    // The menu items are examined right below, so they must reflect the present state and cannot
    // wait for the timer.
    UpdateMenu();
    // With two or more main forms the plain button is ambiguous when none is selected or when some
    // could go out as a pack. The menu then opens, and the user's choice comes back here as
    // another TSendItem.
    if (n >= 2 && (!FSelected || CzySaPakietyZbiorcze())) {
      const int enabled = int(mi_Wyslij->isEnabled()) + int(mi_WyslijScalaj->isEnabled()) +
                          int(mi_WyslijOsobno->isEnabled());
      if (enabled <= 1 && !mi_WyslijScalaj->isEnabled()) {
        if (mi_Wyslij->isEnabled())
          sender = TSendItem::Single;
        else if (mi_WyslijOsobno->isEnabled())
          sender = TSendItem::AllSeparately;
        else
          return;
        Wyslij(sender);
        return;
      }
      SendMenu->popup(b_Wyslij->mapToGlobal(QPoint(b_Wyslij->width(), 0)));
      return;
    }
    // With one document there is nothing to choose, so it is selected for the user and the check
    // for a missing selection below passes.
    if (n == 1) SelectFormul(NodeFormul(TreeView->topLevelItem(0)));
  }
  if (!allItem && !FSelected) {
    Box(QStringLiteral("Proszę z listy wybrać dokument do wysłania!"), kUwaga, MB_OK | MB_ICONWARNING);
    return;
  }
  if (!TestWarunkowPoczatkowych()) return;
  QDate termin;
  // The warning comes only on the very day of the deadline, and only for a selected form that is
  // not a correction and for which the host gives a valid date.
  if (FSelected && !ToJestKorektaZeznania && OnGetTerminRozliczenia && OnGetTerminRozliczenia(FSelected, termin) &&
      termin.isValid() && termin == Now().date()) {
    const QString text =
        QStringLiteral("Dzisiaj (") + FormatLongDate(Now().date()) +
        QStringLiteral(") mija termin składania dokumentu! W systemie e-Deklaracje za datę złożenia zeznania uważa "
                       "się datę wydania Urzędowego Potwierdzenia Odbioru.\n") +
        QStringLiteral("Na wydanie \"UPO\" system e-Deklaracje ma 24 godziny. Może okazać się, że nie zostanie "
                       "wydane w terminie!\n") +
        QStringLiteral("Proszę rozwazyć wysłanie Pocztą Polską papierowej wersji zeznania.\n\n") +
        QStringLiteral("Czy wysłać dane do systemu e-Deklaracje?");
    if (Box(text, kUwaga, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  }
  const bool separately = sender == TSendItem::AllSeparately || sender == TSendItem::MainAllSeparately;
  // Packs are turned off on the forms for this run only. The call after the run turns them on
  // again and does so for the other kinds of sending too.
  if (separately) SetPackages(false);
  if (allItem)
    TworzXMLe(true, false);
  else
    TworzXML(true, false);
  SetPackages(true);
}

// Only asks the build to end; GenerateXML returns later on its own. Both sending buttons are
// switched off in the meantime, and GenerateEnd enables them again. The result true tells the
// caller to give up its own action.
bool TSelectFormulToSend_Form::StopBuildIfRunning() {
  if (!FDataXSDXML->IsCreationXML()) return false;
  FDataXSDXML->Terminate();
  b_Wyslij->setEnabled(false);
  b_WyslijMenu->setEnabled(false);
  return true;
}

// Locks the window for the time of a build. A local build disables the window as a whole;
// otherwise only single controls are disabled, so that the sending button can serve as STOP.
void TSelectFormulToSend_Form::GenerateBegin(bool isLocal) {
  FMemCaption = b_Wyslij->text();
  StanEnabled = false;
  FDisabledByBuild.clear();
  if (isLocal) {
    setEnabled(false);
    return;
  }
  b_Wyslij->setText(QStringLiteral("STOP"));
  for (QWidget* w : findChildren<QWidget*>()) {
    // Controls that are already disabled are left out of the list, so GenerateEnd does not enable
    // something that was off before the build. The STOP and Zamknij buttons stay usable because
    // both can end the build.
    if (w == b_Wyslij || w == b_Zamknij || !w->isEnabled() || w->isWindow()) continue;
    if (qobject_cast<QPushButton*>(w) || qobject_cast<QTreeWidget*>(w) || qobject_cast<QTableWidget*>(w) ||
        qobject_cast<QCheckBox*>(w) || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QMenuBar*>(w)) {
      w->setEnabled(false);
      FDisabledByBuild << w;
    }
  }
}

// Reverses GenerateBegin and also the switched-off state left by StopBuildIfRunning, so it has to
// run after a stopped build too.
void TSelectFormulToSend_Form::GenerateEnd(bool isLocal) {
  b_Wyslij->setText(FMemCaption.isEmpty() ? QStringLiteral("&Wyślij >>") : FMemCaption);
  b_Wyslij->setEnabled(true);
  b_WyslijMenu->setEnabled(true);
  if (isLocal) setEnabled(true);
  for (QWidget* w : FDisabledByBuild) w->setEnabled(true);
  FDisabledByBuild.clear();
  // This must come before UpdateButtons, which reads it. That call then disables the row buttons
  // again when the form has no rows.
  StanEnabled = true;
  UpdateButtons();
}

// Makes fd the main form of the data object and builds its XML. The two callbacks lock and unlock
// the window and are called by the data object, not here.
bool TSelectFormulToSend_Form::BuildDocument(TFormulData* fd, bool batch, bool silent, QString& xml, QString& forUser,
                                             bool& userBreak) {
  FDataXSDXML->SetMainFormulDataToXML(fd);
  BeginWaitCursor();
  bool ok = false;
  try {
    ok = FDataXSDXML->GenerateXML(
        batch, silent, xml, forUser, userBreak, [this](bool l) { GenerateBegin(l); }, [this](bool l) { GenerateEnd(l); });
  } catch (...) {
    // The wait cursor is a begin and end pair, so it has to be ended before the exception goes on
    // to the caller.
    EndWaitCursor();
    throw;
  }
  EndWaitCursor();
  return ok;
}

// Writes the errors of the last build to the report, so it must run before ListaBledowXML is
// cleared. The single path can show a message box as well; the serial path leaves it at the
// report.
void TSelectFormulToSend_Form::ReportBuildErrors(TFormulData* fd, bool wysylanie, bool serial) {
  if (serial)
    Raport(wysylanie ? QStringLiteral("<b><font color=\"Red\">Wystąpiły błędy podczas tworzenia pliku XML. Dokument "
                                      "nie został wysłany.</font></b>")
                     : QStringLiteral("<b><font color=\"Red\">Wystąpiły błędy podczas tworzenia pliku XML.</font></b>"));
  else
    Raport(wysylanie ? QStringLiteral("<b><font color=\"Red\">Wystąpiły błędy podczas tworzenia pliku XML. Wysyłanie "
                                      "danych nie może być kontynuowane.</font></b>")
                     : QStringLiteral("<b><font color=\"Red\">Wystąpiły błędy podczas tworzenia pliku XML.</font></b>"));
  Raport(QString());
  for (const QString& line : FDataXSDXML->ListaBledowXML()) Raport(line);
  if (!serial && FShowRaport) {
    const QString base = QStringLiteral("Wystąpiły błędy podczas tworzenia pliku XML z zeznaniem ") + ShortCaption(fd);
    Box(wysylanie ? base + QStringLiteral("\n") + QStringLiteral(". Wysyłanie danych nie może być kontynuowane.") : base,
        ModeTitle(), MB_OK | MB_ICONERROR);
  }
}

// The line pointing to the errors above depends on ListaBledowXML, so callers print the XML first
// and clear the list afterwards.
void TSelectFormulToSend_Form::ReportXMLData(const QString& userXml) {
  Raport(QString());
  Raport(QStringLiteral("<b>Dane XML:</b>"));
  Raport(HtmlPreText(userXml));
  Raport(QStringLiteral("<b>Koniec danych XML.</b>"));
  if (!FDataXSDXML->ListaBledowXML().isEmpty())
    Raport(QStringLiteral("<b>!!! Spis błędów znajduje się powyżej danych XML. !!!</b>"));
  Raport(QString());
}

// ---- Authorization data -------------------------------------------------------------------

QStringList TSelectFormulToSend_Form::AuthorizationItems(TFormulData* fd, bool flatten) {
  using namespace ekspedon_keys;
  TDataXSDXML& d = *FDataXSDXML;
  // The host's data for this form comes first, and the steps below only fill its gaps from the
  // exported values of the document.
  QStringList a = AuthenticationDataFor(FExtAuthenticationData, fd ? fd->ID() : QString());
  // NIP and PESEL are filled only when both are missing. If the host gave just a PESEL, adding the
  // NIP from the document could mix two different identities.
  if (!HasListName(a, NIP) && !HasListName(a, PESEL)) {
    a << QStringLiteral("NIP=") + ExportText(d, QStringLiteral("NIP"));
    a << QStringLiteral("PESEL=") + ExportText(d, QStringLiteral("PESEL"));
  }
  if (!HasListName(a, NAZWISKO)) a << QStringLiteral("NAZWISKO=") + ExportText(d, QStringLiteral("NAZWISKO"));
  // The first name is exported under one of two keys, so IMIE is tried when IMIE1 is empty.
  if (!HasListName(a, IMIE1)) {
    QString imie = ExportText(d, QStringLiteral("IMIE1"));
    if (imie.isEmpty()) imie = ExportText(d, QStringLiteral("IMIE"));
    a << QStringLiteral("IMIE1=") + imie;
  }
  if (!HasListName(a, DATAUR)) {
    // An invalid date is written as an empty value. AppendAuthorization refuses to build a block
    // from such a value.
    const QDate born = d.EsportValuesRec().DATAUR();
    a << QStringLiteral("DATAUR=") + (born.isValid() ? born.toString(QStringLiteral("yyyy-MM-dd")) : QString());
  }
  // These two items are set without asking whether the host gave them, unlike the personal data
  // above.
  SetListValue(a, QStringLiteral("OPIS"), ExportText(d, QStringLiteral("OPISBEZPODPISU")));
  SetListValue(a, QStringLiteral("CZYWSPOLNEZEZNANIE"), IsWspolne(fd) ? QStringLiteral("-1") : QStringLiteral("0"));
  // Comes last so that it covers the host's items as well as those added here.
  CleanAuthorizationItems(a, flatten);
  return a;
}

// Builds the authorization block from the items in a value list of its own, so the exported values
// of the document are not changed. A bad date or amount throws before xml or podpis is touched.
void TSelectFormulToSend_Form::AppendAuthorization(const QStringList& items, QStringList& xml, QStringList& podpis) {
  using namespace ekspedon_keys;
  TVariantList values;
  TExportValuesRec rec(values);
  rec.SetText("IMIE", ListValue(items, IMIE1).trimmed());
  rec.SetText("NAZWISKO", ListValue(items, NAZWISKO).trimmed());
  const QString born = ListValue(items, DATAUR).trimmed();
  // Only the form year, month, day with hyphens is accepted: 1970-05-31 passes, while 31.05.1970
  // and an empty text do not.
  const QDate date = QDate::fromString(born, QStringLiteral("yyyy-MM-dd"));
  if (!date.isValid()) throw std::runtime_error("'" + born.toStdString() + "' is not a valid date");
  rec.SetDATAUR(date);
  rec.SetText("NIP", ListValue(items, NIP).trimmed());
  rec.SetText("PESEL", ListValue(items, PESEL).trimmed());
  Currency amount;
  // Expects the amount as text with a dot, which is the form AmountText produces.
  if (!ParseAmount(ListValue(items, KWOTAPOP), amount)) throw std::runtime_error("not a valid amount");
  rec.SetKwotaPOP(amount);
  TDataXSDXML::AppendPodpis(&rec, xml, podpis);
}

// Shows the authorization dialog and returns false when it is not accepted. In that case amount
// and bezPodpisu keep the values the caller gave them.
bool TSelectFormulToSend_Form::RunAuthorizationDialog(TFormulData* fd, const QStringList& items, Currency& amount,
                                                      bool& bezPodpisu) {
  TEditPodpis_Form dlg(this);
  dlg.SetKwotaPop(FGetKwotaPop);
  dlg.SetOpis(ExportText(*FDataXSDXML, QStringLiteral("OPISBEZPODPISU")));
  dlg.SetWspolneZeznanie(IsWspolne(fd));
  dlg.SetDaneAutoryzujace(items.join(QStringLiteral("\r\n")));
  const int r = DialogExec(&dlg);
  if (r != QDialog::Accepted) return false;
  bezPodpisu = dlg.bezPodpisu;
  amount = dlg.Kwota().AsCurrency();
  return true;
}

// Settles how a document of the single path is signed. Without the JESTBEZPODPISU value there is
// nothing to ask and the qualified signature is used; an amount given by the host is used
// directly; only otherwise does the dialog open.
TSelectFormulToSend_Form::TPodpis TSelectFormulToSend_Form::DecideSignatureSingle(TFormulData* fd, QStringList& xml,
                                                                                   QStringList& podpis) {
  TDataXSDXML& d = *FDataXSDXML;
  if (!d.ExportValues().IsKey(QStringLiteral("JESTBEZPODPISU"))) return TPodpis::Qualified;
  QStringList a = AuthorizationItems(fd, true);
  if (HasListName(a, ekspedon_keys::KWOTAPOP)) {
    AppendAuthorization(a, xml, podpis);
    return TPodpis::Authorization;
  }
  QString amount;
  return AskAuthorization(fd, a, xml, podpis, amount);
}

// Asks the user and reports one of three results: refused when the dialog is not accepted,
// qualified when the user prefers a signature, and authorization when the block has been appended
// to xml. The amount text is filled only in the last case.
TSelectFormulToSend_Form::TPodpis TSelectFormulToSend_Form::AskAuthorization(TFormulData* fd, QStringList& items,
                                                                             QStringList& xml, QStringList& podpis,
                                                                             QString& amountText) {
  Currency amount;
  bool bez = false;
  if (!RunAuthorizationDialog(fd, items, amount, bez)) {
    Raport(kPrzerwaneUzytkownik);
    Box(QStringLiteral("Wysłanie zeznania \"%1\" zostało przerwane przez użytkownika!").arg(ShortCaption(fd)),
        ModeTitle(), MB_OK | MB_ICONERROR);
    return TPodpis::Refused;
  }
  if (!bez) return TPodpis::Qualified;
  amountText = AmountText(amount);
  // The amount goes into the exported values of the document as well as into the items, from which
  // the block is built two lines below.
  FDataXSDXML->EsportValuesRec().SetKwotaPOP(amount);
  SetListValue(items, QStringLiteral("KWOTAPOP"), amountText);
  AppendAuthorization(items, xml, podpis);
  return TPodpis::Authorization;
}

// ---- The single path ----------------------------------------------------------------------

void TSelectFormulToSend_Form::TworzXML(bool wysylanie, bool Silent) {
  // When a build is running this call only stops it. Without a selection the list stays empty, and
  // the method that takes the list then asks the user to choose a form.
  if (StopBuildIfRunning()) return;
  QList<TFormulData*> list;
  if (FSelected) list << FSelected;
  QStringList xmls;
  TworzXML(wysylanie, list, xmls, Silent);
}

// Gives back the XML of one form without the authorization block, or an empty text when the run
// ended before a document was kept.
QString TSelectFormulToSend_Form::TworzXML(bool wysylanie, TFormulData* AFormulData, bool Silent) {
  QStringList xmls;
  TworzXML(wysylanie, QList<TFormulData*>{AFormulData}, xmls, Silent);
  return xmls.isEmpty() ? QString() : xmls.first();
}

// Handles the documents one by one: build, decide on the signature, send, store the row, read the
// status. With wysylanie false it stops after the build and prints the XML in the report. XMLs
// receives the documents without the authorization block.
void TSelectFormulToSend_Form::TworzXML(bool wysylanie, const QList<TFormulData*>& FormulDataList, QStringList& XMLs,
                                        bool Silent) {
  XMLs.clear();
  TDataXSDXML& d = *FDataXSDXML;
  d.SetIsOrgValue(true);
  if (StopBuildIfRunning()) return;
  QList<TFormulData*> list;
  for (TFormulData* fd : FormulDataList)
    if (fd) list << fd;
  // The text still in the editor has to be in the form before the build reads the form.
  for (TFormulData* fd : list) ZapiszDaneDlaORDZU(fd);
  if (list.isEmpty()) {
    Box(QStringLiteral("Proszę wybrać zeznanie do wysłania"), kUwagaSpacja, MB_OK | MB_ICONERROR);
    return;
  }
  // Each run starts with a new client made for the mode the checkbox shows now, and the call at
  // the end of the run releases it.
  FreeEDeklaracje();
  TEDeklaracje* client = DajEDeklaracje(TestMode());
  if (!client) return;
  d.ListaBledowXML().clear();
  d.ListaInfoXML().clear();
  // A pack goes out once. The first form with a given PackID is handled, and further forms with
  // the same PackID are passed over.
  std::set<QString> packs;
  QString lastUser;
  const QString end = client->test ? kEndTest : kEndProd;
  for (int i = 0; i < list.size(); ++i) {
    TFormulData* fd = list[i];
    const bool last = i == list.size() - 1;
    d.SetMainFormulDataToXML(fd);
    const QString pack = fd->PackID();
    if (!pack.isEmpty()) {
      if (packs.count(pack)) continue;
      packs.insert(pack);
    }
    ReportHeading();
    Raport(QStringLiteral("<b><u>Zainicjowano tworzenie danych zeznania: ") + HtmlText(ShortCaption(fd)) + end);
    QString xml, forUser;
    bool userBreak = false;
    if (!BuildDocument(fd, false, Silent, xml, forUser, userBreak)) {
      // A build can fail without listing errors. The text is then handed back as it is and no
      // error is reported, but the remaining documents are not handled either way.
      if (d.ListaBledowXML().isEmpty()) {
        XMLs << xml;
      } else {
        ReportBuildErrors(fd, wysylanie, false);
        raport::ShowRaport();
      }
      break;
    }
    QStringList xmlList = SplitCRLF(xml);
    QStringList userList = SplitCRLF(forUser);
    for (QString& line : userList) line = DecodeUserEntities(line);
    // The first line is cut from both texts, so what is sent and stored begins with the second
    // one: lines a, b, c become b, c. A text without any CRLF is a single line and ends up empty.
    if (!xmlList.isEmpty()) xmlList.removeFirst();
    if (!userList.isEmpty()) userList.removeFirst();
    const QString userText = userList.join(QStringLiteral("\r\n"));
    lastUser = userText;
    if (!d.ListaInfoXML().isEmpty()) {
      Raport(QStringLiteral("<b><font color=\"Blue\">Są dodatkowe informacje</font></b>"));
      Raport(QString());
      for (const QString& line : d.ListaInfoXML()) Raport(line);
    }
    // Errors can be listed even though the build reported success. They end the run in the same
    // way, before anything is sent.
    if (!d.ListaBledowXML().isEmpty()) {
      ReportBuildErrors(fd, wysylanie, false);
      raport::ShowRaport();
      break;
    }
    // The document without the authorization block: what the host gets back.
    const QString document = xmlList.join(QStringLiteral("\r\n"));
    if (!wysylanie) {
      XMLs << QString::fromUtf8(document.toUtf8());
      continue;
    }
    Raport(QStringLiteral("Trwa podpisywanie danych i wysyłanie."));
    QStringList podpis;
    if (FUseAuthenticationData) {
      // A refusal ends the whole run, so the documents after this one are not sent.
      if (DecideSignatureSingle(fd, xmlList, podpis) == TPodpis::Refused) break;
    }
    QString ref, statusTx, odpowiedz;
    // The xml list may hold the authorization block by now, whereas document was joined before and
    // stays without it. A filled podpis list tells the client that the block is there.
    bool ok = client->WizardExecute(QString::fromUtf8(xmlList.join(QStringLiteral("\r\n")).toUtf8()), userText,
                                    fd->UserShortCaption(), !podpis.isEmpty(), ref, statusTx, odpowiedz);
    podpis.clear();
    // A sending reported as failed still counts as done when it brought a real identifier, one
    // that is neither empty nor begins with a question mark, and the client can be opened again.
    // The row is then kept, so the status can be asked for.
    if (!ok && !ref.isEmpty() && !ref.startsWith(QLatin1Char('?')) && client->NewWizard(false)) ok = true;
    XMLs << QString::fromUtf8(document.toUtf8());
    if (ok) {
      FBylaPoprawnaWysylkaLubSprawdzanieStatusu = true;
      TSendEntry row;
      row.czas = Now();
      row.test = client->test;
      row.idRef = ref;
      row.statusTx = statusTx;
      row.XML = userText;
      // AppendRow adds to FRows, which belongs to the selected form. Without this switch the row
      // would be added to the entries of another form and saved under the wrong ID.
      if (FSelected != fd) {
        FSelected = fd;
        OdczytajDaneZPolaEDeklaracje(fd);
      }
      // The row is stored before the status is read. If that read fails, the identifier is already
      // saved and can be checked again later.
      AppendRow(row);
      ZapiszDaneDoPolaEDeklaracje(fd);
      if (!ref.isEmpty()) {
        int no = 0;
        QString tx, http;
        if (!OdczytajStatus(client, ref, no, tx, http)) {
          Raport(QStringLiteral(
              "<b><font color=\"Red\">Wystąpił nieznany błąd w czasie odczytywania numeru statusu !</font></b>"));
          Box(QStringLiteral("Wystapił nieznany błąd w czasie odczytywania numeru statusu !"), ModeTitle(),
              MB_OK | MB_ICONINFORMATION);
        }
      } else {
        Raport(QStringLiteral("Wystąpił nieznany problem z wysyłką danych. Brak identyfikatora danych.<br>"
                              "Prawdopodobnie należy powtórzyć wysłanie danych"));
        Raport(QStringLiteral("Status po wysłaniu dokumentu: \"%1\"").arg(HtmlText(statusTx)));
        Raport(QStringLiteral("Pełna odpowiedź z serwera e-Deklaracje: \"%1\"").arg(HtmlText(DecodeCharRefs(odpowiedz))));
        Box(QStringLiteral("Wystąpił nieznany problem z wysyłką danych. Brak identyfikatora danych.\n\nPrawdopodobnie "
                           "należy powtórzyć wysłanie danych."),
            ModeTitle(), MB_OK | MB_ICONERROR);
      }
      FBylaTransmisja = true;
    } else if (ref.isEmpty() && statusTx.isEmpty()) {
      Raport(QStringLiteral("<b><font color=\"Red\">Wysłanie danych zostało przerwane!</font></b>"));
      Box(QStringLiteral("Wysłanie zeznania \"%1\" zostało przerwane!").arg(ShortCaption(fd)), ModeTitle(),
          MB_OK | MB_ICONERROR);
      break;
    } else {
      Raport(QStringLiteral("<b><font color=\"Red\">Wysłanie danych zeznania nie powiodło się !</font></b>"));
      if (!last) {
        if (Box(QStringLiteral("Wysłanie zeznania \"%1\" nie powiodło się !\n\nCzy kontynuować wysłanie kolejnych "
                               "zeznań ?")
                    .arg(ShortCaption(fd)),
                ModeTitle(), MB_YESNO | MB_ICONERROR) != IDYES)
          break;
      } else {
        Box(QStringLiteral("Wysłanie zeznania \"%1\" nie powiodło się !").arg(ShortCaption(fd)), ModeTitle(),
            MB_OK | MB_ICONERROR);
      }
    }
    Raport(QStringLiteral("<b><u>KONIEC wysyłania danych zeznania: ") + HtmlText(ShortCaption(fd)) + end);
  }
  // Shows the user text of the document built last, not of the whole list.
  if (!wysylanie) ReportXMLData(lastUser);
  // The ways out of the loop lead through these lines, so the next run starts with empty lists and
  // without an open client.
  d.ListaBledowXML().clear();
  d.ListaInfoXML().clear();
  FreeEDeklaracje();
  if (FFormulInPackList) FFormulInPackList->Clear();
  FListaPominietych.clear();
  // The selection may have moved to another form in the loop, so the explanation and the flags are
  // loaded again for the present one.
  OdczytajDaneDlaORDZU(FSelected);
}

// ---- The mailbox client -------------------------------------------------------------------

TEDeklaracje* TSelectFormulToSend_Form::DajEDeklaracje(bool ATest) {
  // Slot 1 is for the test system and slot 0 for the ordinary one. The client is created on first
  // use and stays owned by its slot, so the returned pointer is valid only until that slot is
  // reset.
  std::unique_ptr<TEDeklaracje>& slot = FEDeklaracje[ATest ? 1 : 0];
  if (slot) return slot.get();
  auto client = std::make_unique<TEDeklaracje>();
  client->SetWinControl(this);
  client->test = ATest;
  client->NoWaitForStatus = StatusTest;
  // A client without its module is not put in the slot, so the next call tries again. The user has
  // already been told, and callers simply give up on null.
  if (!client->Exists()) {
    Box(QStringLiteral("Program nie odnalazł na dysku zainstalowanego modułu do wysyłania danych do systemu "
                       "e-Deklaracje. Proszę ponownie zainstalować program."),
        ModeTitle(), MB_OK | MB_ICONQUESTION);
    return nullptr;
  }
  slot = std::move(client);
  return slot.get();
}

// Pointers handed out by DajEDeklaracje are dangling after this call.
void TSelectFormulToSend_Form::FreeEDeklaracje() {
  FEDeklaracje[0].reset();
  FEDeklaracje[1].reset();
}

// ---- Status reading ------------------------------------------------------------------------

bool TSelectFormulToSend_Form::OdczytajStatus(TEDeklaracje* EDeklaracje, const QString& resId, int& StatusNo,
                                              QString& StatusTx, QString& httpResult) {
  // Reads the status of resId, puts it into the matching row and saves the rows. It works on
  // FSelected and FRows, so both must already belong to the document that was sent. The outputs
  // are cleared first and have defined values even when the result is false.
  StatusNo = 0;
  StatusTx.clear();
  httpResult.clear();
  if (!EDeklaracje) return false;
  const bool test = EDeklaracje->test;
  TFormulData* fd = FSelected;
  const QString id = HtmlText(resId);
  // In the serial path the heading and the summary of each read are left out, which keeps the
  // report of a long list short.
  if (!TrybSeryjny) {
    if (fd)
      Raport((test ? QStringLiteral("<b><u>Zainicjowano odczytywanie statusu dokumentu %1 z <font "
                                    "color=\"Red\">TESTOWEGO</font> systemu e-Deklaracje danych dokumentu: ")
                   : QStringLiteral("<b><u>Zainicjowano odczytywanie statusu dokumentu %1 z systemu e-Deklaracje "
                                    "danych dokumentu: "))
                 .arg(id) +
             HtmlText(ShortCaption(fd)) + QStringLiteral("</u></b>"));
    else
      Raport((test ? QStringLiteral("<b><u>Zainicjowano odczytywanie statusu dokumentu %1 z <font "
                                    "color=\"Red\">TESTOWEGO</font> systemu e-Deklaracje.</u></b>")
                   : QStringLiteral("<b><u>Zainicjowano odczytywanie statusu dokumentu %1 z systemu "
                                    "e-Deklaracje.</u></b>"))
                 .arg(id));
  }
  QString upo;
  bool ok = false;
  BeginWaitCursor();
  // A read that brings nothing (an error page, a fault, no connection)
  // leaves the outputs of the last read that did.
  const int tries = StatusTest ? 1 : 5;
  // Reads up to five times with 250 ms between the reads, so the pauses add up to at most one
  // second. The loop ends early on a failed read or on a status that need not be repeated. If the
  // first read succeeds and the second fails, the result is still true with the values of the
  // first.
  for (int i = 0; i < tries; ++i) {
    if (i > 0) StatusPause(250);
    int no = 0;
    QString tx, http, receipt;
    const bool read = EDeklaracje->GetStatus(resId, no, tx, http, receipt);
    // Taken from failed reads as well, since the caller quotes it in the error message.
    httpResult = http;
    if (!read) break;
    ok = true;
    StatusNo = no;
    StatusTx = tx;
    upo = receipt;
    if (!IsRepeatStatus(StatusNo)) break;
  }
  EndWaitCursor();
  FBylaPoprawnaWysylkaLubSprawdzanieStatusu = true;
  int rowIndex = -1;
  // When several rows have the same identifier, the last one is updated.
  for (int r = 0; r < int(FRows.size()); ++r)
    if (FRows[size_t(r)].idRef == resId) rowIndex = r;
  if (ok) {
    // A row may be missing, for instance after the user typed an identifier by hand. A new one is
    // then created, and its time is the moment of this read, not of the sending.
    if (rowIndex < 0) {
      TSendEntry row;
      row.czas = Now();
      row.test = test;
      FRows.push_back(row);
      rowIndex = int(FRows.size()) - 1;
    }
    TSendEntry& row = FRows[size_t(rowIndex)];
    row.idRef = resId;
    row.statusTx = StatusTx;
    // The receipt of an accepted row is kept when a read brings none.
    if (!upo.isEmpty() || row.statusNo != 200) row.UPO = upo;
    // The number must be set after the receipt test above, which needs the old one. A row at 200
    // keeps its receipt when the read brings none; a row at 300 has it replaced by the empty text.
    row.statusNo = StatusNo;
    FCurrentRow = rowIndex;
    RefreshGrid();
    ZapiszDaneDoPolaEDeklaracje(fd);
    const TStatusInterpretation s = InterpretStatus(test, StatusNo, StatusTx, ShortCaption(fd),
                                                    fd ? fd->UserShortCaption() : QString(), resId, TrybSeryjny);
    if (s.MarkPrinted && fd) fd->SetPrinted(true);
    if (!s.ReportLine.isEmpty()) Raport(s.ReportLine);
    // A message box would halt a serial run at each document, so that path uses the report window
    // instead.
    if (FShowRaport && !TrybSeryjny)
      Box(s.Message, ModeTitle(), MB_OK | (s.ErrorIcon ? MB_ICONERROR : MB_ICONINFORMATION));
    else if (s.Window)
      raport::ShowRaport();
  }
  if (!TrybSeryjny) {
    // After a failed read the summary still appears when the row is known and then shows the
    // values stored earlier.
    if (ok || rowIndex >= 0) {
      const TSendEntry& row = FRows[size_t(rowIndex >= 0 ? rowIndex : 0)];
      Raport(QStringLiteral("<br>Odczytany status danych: "));
      Raport(QStringLiteral("Data i czas wysłania danych: <b>") +
             row.czas.toString(QStringLiteral("dd-MM-yyyy hh:mm:ss")) + QStringLiteral("</b>"));
      Raport((test ? QStringLiteral("Identyfikator danych TESTOWYCH: <b>") : QStringLiteral("Identyfikator danych: <b>")) +
             HtmlText(row.idRef) + QStringLiteral("</b>"));
      Raport(QStringLiteral("Numer statusu: <b>") + QString::number(row.statusNo) + QStringLiteral("</b>"));
      Raport(QStringLiteral("Opis statusu: <b>") + HtmlText(row.statusTx) + QStringLiteral("</b><br>"));
    }
    if (fd)
      Raport((test ? QStringLiteral("<b><u>KONIEC odczytywania statusu z TESTOWEGO systemu e-Deklaracje danych "
                                    "zeznania: ")
                   : QStringLiteral("<b><u>KONIEC odczytywania statusu z systemu e-Deklaracje danych zeznania: ")) +
             HtmlText(ShortCaption(fd)) + QStringLiteral("</u></b>"));
    else
      Raport(test ? QStringLiteral("<b><u>KONIEC odczytywania statusu z TESTOWEGO systemu e-Deklaracje</u></b>")
                  : QStringLiteral("<b><u>KONIEC odczytywania statusu z systemu e-Deklaracje</u></b>"));
  }
  return ok;
}

void TSelectFormulToSend_Form::ReportStatusReadError(const QString& result) {
  // Never an empty pair of quotes: a client that gave no reason says so.
  const QString httpResult = result.trimmed().isEmpty() ? QStringLiteral("nieznany") : result;
  // The report is HTML, so the reason has to be escaped here, while the message box gets it as it
  // is.
  Raport(QStringLiteral("<b><font color=\"Red\">Wystąpił błąd \"%1\" przy odczytywaniu numeru statusu !</font></b>")
             .arg(HtmlText(httpResult)));
  Box(QStringLiteral("Wystąpił błąd \"%1\" w czasie odczytywania numeru statusu !").arg(httpResult), ModeTitle(),
      MB_OK | MB_ICONINFORMATION);
}

void TSelectFormulToSend_Form::SprawdzStatus() {
  if (!FSelected) {
    Box(QStringLiteral("Proszę wybrać zeznanie do sprawdzenia statusu."), kUwaga, MB_OK | MB_ICONERROR);
    return;
  }
  // The system is chosen by the row and not by the checkbox, because an identifier has to be
  // looked up where the document was sent.
  TEDeklaracje* client = DajEDeklaracje(RowTest());
  if (!client) return;
  TFormulData* fd = FSelected;
  FDataXSDXML->SetMainFormulDataToXML(fd);
  QString id = FCurrentRow >= 0 ? FRows[size_t(FCurrentRow)].idRef : QString();
  // A row without an identifier, or no row at all, lets the user type one. A cancelled or empty
  // input ends without a request.
  if (id.isEmpty()) {
    QString typed;
    if (DialogInputBox(this, QStringLiteral("Odczytywanie statusu danych zeznania"),
                       QStringLiteral("Identyfikator danych"), typed))
      id = typed.trimmed();
  }
  if (!id.isEmpty()) {
    ReportHeading();
    int no = 0;
    QString tx, http;
    if (OdczytajStatus(client, id, no, tx, http)) {
      FBylaTransmisja = true;
    } else {
      ReportStatusReadError(http);
    }
  }
  // The mode is copied before the reset, which deletes the client that holds it.
  const bool test = client->test;
  FEDeklaracje[test ? 1 : 0].reset();
}

// ---- Receipts ------------------------------------------------------------------------------

namespace {
const QString kTestRefusal = QStringLiteral(
    "Wskazane dane zostały wysłane do TESTOWEGO systemu e-Deklaracje.\nUrzędowe Potwierdznie Odbioru można "
    "wydrukować wyłącznie dla danych wysłanych do zwykłego systemu e-Deklaracje.");
}

// Chooses one of three ways to get the receipt. The host's own printout wins when it is offered;
// otherwise the ticks in the menu decide, and copying the identifier and opening the page is the
// fallback.
void TSelectFormulToSend_Form::DrukujUPO() {
  if (FCurrentRow < 0) return;
  if (RowTest()) {
    Box(kTestRefusal, QStringLiteral("Drukowanie \"UPO\""), MB_OK | MB_ICONINFORMATION);
    return;
  }
  // The visibility and the enabled state tested below come from the menu refresh, which may still
  // be waiting for its timer.
  UpdateMenu();
  if ((mi_WlasnyUPO->isEnabled() && mi_WlasnyUPO->isVisible()) ||
      (mi_WlasnyUPO->isChecked() && !mi_KopiujIOtworz->isChecked() && !mi_TylkoKopiuj->isChecked())) {
    WlasnyWydrukUPO();
    return;
  }
  if (mi_TylkoKopiuj->isChecked()) {
    TylkoKopiujIdentyfikator();
    return;
  }
  KopiujIOtworzUPO(true);
}

void TSelectFormulToSend_Form::KopiujIOtworzUPO(bool fromButton) {
  if (FCurrentRow < 0) return;
  if (RowTest()) {
    Box(kTestRefusal, QStringLiteral("Drukowanie \"UPO\""), MB_OK | MB_ICONINFORMATION);
    return;
  }
  QGuiApplication::clipboard()->setText(FRows[size_t(FCurrentRow)].idRef);
  // The hint on pasting appears only for the plain button. The menu items name the copying
  // themselves, so from there the page opens without a message.
  if (fromButton)
    Box(QStringLiteral("Program skopiował identyfikator do schowka Windows.\nPo otwarciu dokumentu \"UPO\" możesz "
                       "wpisać identyfikator używając klawiszy kopiowania (CTRL + V)"),
        QStringLiteral("Drukowanie UPO"), MB_OK | MB_ICONINFORMATION);
  // A client of its own is used just to open the page. The clients in the slots are not touched,
  // and the test mode plays no part.
  TEDeklaracje client;
  client.SetWinControl(this);
  client.OpenUPO();
}

void TSelectFormulToSend_Form::TylkoKopiujIdentyfikator() {
  if (FCurrentRow < 0) return;
  if (RowTest()) {
    Box(kTestRefusal, QStringLiteral("Drukowanie \"UPO\""), MB_OK | MB_ICONINFORMATION);
    return;
  }
  QGuiApplication::clipboard()->setText(FRows[size_t(FCurrentRow)].idRef);
  Box(QStringLiteral("Program skopiował identyfikator do schowka Windows.\nTeraz możesz otworzyć dokument \"UPO\" na "
                     "stronie ") +
          QStringLiteral("https://www.e-deklaracje.gov.pl") +
          QStringLiteral(" i wpisać identyfikator używając klawiszy kopiowania (CTRL + V)"),
      QStringLiteral("UPO"), MB_OK | MB_ICONINFORMATION);
}

void TSelectFormulToSend_Form::WlasnyWydrukUPO() {
  if (!FUPOPrint || FCurrentRow < 0) return;
  if (RowTest()) {
    Box(kTestRefusal, QStringLiteral("Drukowanie \"UPO\""), MB_OK | MB_ICONINFORMATION);
    return;
  }
  const TSendEntry& row = FRows[size_t(FCurrentRow)];
  bool passes = false;
  // Message and permission are separate results: a row can bring a message and still be printed,
  // so the message is shown before passes is looked at.
  const QString message = RowCheckMessage(row, passes);
  if (!message.isEmpty()) Box(message, kUwaga, MB_OK | MB_ICONINFORMATION);
  if (!passes) return;
  FUPOPrint->UPOPrint(TEkspedonWindowHandle(winId()), QString::number(row.statusNo), row.XML, row.UPO);
}

// ---- More information and previews ---------------------------------------------------------

void TSelectFormulToSend_Form::WiecejInformacji() {
  if (FCurrentRow < 0) return;
  const TSendEntry& row = FRows[size_t(FCurrentRow)];
  QString html = QStringLiteral("<h2>Informacje o wysłanym zeznaniu:</h2><ul>");
  // The helper puts its text into the HTML unchanged. Texts that came from outside have to be
  // escaped by the caller, as is done for the identifier and the descriptions.
  const auto li = [&html](const QString& s) { html += QStringLiteral("<li>") + s + QStringLiteral("</li>"); };
  if (row.test) li(QStringLiteral("<b>Tryb: </b>TESTOWY"));
  li(QStringLiteral("<b>Data wysłania: </b>") + row.czas.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")));
  li(QStringLiteral("<b>Identyfikator: </b>") + HtmlText(row.idRef));
  li(QStringLiteral("<b>Status: </b>") + QString::number(row.statusNo));
  li(QStringLiteral("<b>Opis statusu: </b>") + HtmlText(row.statusTx));
  // The value 1 means a correction and -1 means that the purpose was not stored. For 0 nothing is
  // said.
  if (row.CzyKorekta == 1) {
    li(QStringLiteral("<b>Korekta zeznania: </b>TAK"));
    li(QStringLiteral("<b>Wyjaśnienie korekty: </b>") + HtmlText(row.Uzasadnienie));
  } else if (row.CzyKorekta == -1) {
    li(QStringLiteral("<b>Korekta zeznania: </b>Cel złożenia nie został zapamiętany w starszej wersji programu."));
  }
  if (!row.XML.isEmpty())
    html += QStringLiteral("<li><b>Wysłane dane: </b></li><br><p>") + HtmlPreText(FormatXMLText(row.XML)) +
            QStringLiteral("</p>");
  else
    li(QStringLiteral("<b>Wysłane dane: </b>Nie zapamiętane w starszej wersji programu."));
  // The steps run from the inside out: take the receipt from the stored answer, decode its
  // character references, format it, and escape it last. Escaping earlier would make the decoding
  // undo it.
  if (!row.UPO.isEmpty())
    html += QStringLiteral("<li><b>Odebrane dane: </b></li><br><p>") +
            HtmlPreText(FormatXMLText(DecodeCharRefs(ReceiptOfStoredAnswer(row.UPO)))) + QStringLiteral("</p>");
  html += QStringLiteral("</ul><h2>KONIEC</h2>");
  Raport(html);
  raport::ShowRaport();
}

void TSelectFormulToSend_Form::TylkoPokazXML() {
  if (StopBuildIfRunning()) return;
  QList<TFormulData*> list;
  if (FSelected) list << FSelected;
  QStringList xmls;
  // Runs the single path with sending off, so no signature is asked for and nothing leaves the
  // computer. The build is silent.
  TworzXML(false, list, xmls, true);
  raport::ShowRaport();
}

void TSelectFormulToSend_Form::TylkoPokazXMLWFormularzach() {
  QList<TFormulData*> list;
  if (FSelected) list << FSelected;
  QStringList xmls;
  TworzXML(false, list, xmls, false);
  // Only the first document is previewed. An empty result, as after a stopped build, opens no
  // window.
  if (!xmls.isEmpty() && !xmls.first().isEmpty()) GraphicalPreview(FSelected ? FSelected->ID() : QString(), xmls.first());
}

void TSelectFormulToSend_Form::PodgladWyslanychDanych() {
  if (FCurrentRow < 0) return;
  const TSendEntry& row = FRows[size_t(FCurrentRow)];
  bool passes = false;
  const QString message = RowCheckMessage(row, passes);
  if (!message.isEmpty()) Box(message, kUwaga, MB_OK | MB_ICONINFORMATION);
  // The check only informs here. The preview needs nothing but the stored XML, so it opens even
  // when passes is false.
  if (!row.XML.isEmpty()) GraphicalPreview(row.idRef, row.XML);
}

// Shows a document as HTML in a separate window. The waiting text comes first, and the result
// arrives later through OnEndTransform. Exceptions end here and become a message in that window.
void TSelectFormulToSend_Form::GraphicalPreview(const QString& identifier, const QString& xml) {
  try {
    if (!FHTMLForm) {
      FHTMLForm = new TForm_HTML(nullptr);
      // The window deletes itself on closing, which the user can do while the transformation still
      // runs. That is why the end handler tests the pointer before using it.
      FHTMLForm->setAttribute(Qt::WA_DeleteOnClose);
      FHTMLForm->setWindowTitle(QStringLiteral("Pomoc"));
    }
    FHTMLForm->Frame->OpenHTMLString(QStringLiteral("Proszę czekać. Trwa tworzenie widoku dla ") +
                                     HtmlText(identifier) + QStringLiteral("."));
    FHTMLForm->show();
    // The transformer and its handler are made once and used again for later previews.
    if (!FXMLToHTML) {
      FXMLToHTML = std::make_unique<TXMLToHTML>();
      FXMLToHTML->ValidateInData = true;
      FXMLToHTML->OnEndTransform = [this](QObject*, const QByteArray& out, const QString& err, int errCount) {
        if (!FHTMLForm) return;
        // With errors counted, the error text takes the place of the page.
        FLastHTML = errCount > 0 ? err : CutPreviewHtml(QString::fromUtf8(out));
        FHTMLForm->Frame->OpenHTMLString(FLastHTML);
      };
    }
    // A transformation left from an earlier preview is cancelled before the new document is set.
    FXMLToHTML->Cancel();
    QString document = xml, block;
    TEDeklaracje* client = DajEDeklaracje(false);
    if (client) {
      QString part;
      // The preview should show the return without the authorization data. When the client finds
      // none or gives back an empty part, the whole XML is used.
      if (client->ExtractDaneAutoryzujace(xml, part, block) != 0 && !part.isEmpty()) document = part;
    }
    block.clear();
    FXMLToHTML->SetXML(document.toUtf8());
    FXMLToHTML->RunTransform();
  } catch (...) {
    if (FHTMLForm) FHTMLForm->Frame->OpenHTMLString(QStringLiteral("Wystąpił nieprzewidziany błąd"));
  }
}

// ---- Delete, definitions --------------------------------------------------------------------

void TSelectFormulToSend_Form::Usun() {
  if (FRows.empty() || FCurrentRow < 0) return;
  if (Box(QStringLiteral("Czy usunąć wybrany status ?\n\nUwaga! Usunięcie jest nieodwracalne."), kUwagaSpacja,
          MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
    return;
  FRows.erase(FRows.begin() + FCurrentRow);
  // The selection stays at the same position and moves up only when the last row was deleted: with
  // three rows, deleting index 2 gives 1 and deleting index 0 gives 0. Deleting the only row gives
  // -1.
  FCurrentRow = FRows.empty() ? -1 : std::min(FCurrentRow, int(FRows.size()) - 1);
  RefreshGrid();
  if (FSelected) {
    // SaveTimerWork passes data on only when this flag is set. Raising it lets a deletion reach
    // the external listener even if nothing was sent in this session.
    FBylaPoprawnaWysylkaLubSprawdzanieStatusu = true;
    ZapiszDaneDoPolaEDeklaracje(FSelected);
  }
}

// Collects the definition names from the program folder, its DigX subfolder and the resources
// built into the program, and writes them to the report.
void TSelectFormulToSend_Form::SpisDefinicji() {
  QStringList names;
  const QString program = FDataXSDXML->ProgramFolder();
  for (const QString& folder : {program, QDir(program).filePath(QStringLiteral("DigX"))}) {
    QDir dir(folder);
    // QDir takes an empty path as the current directory, so such a folder is skipped and unrelated
    // files are not listed.
    if (folder.isEmpty() || !dir.exists()) continue;
    for (const QFileInfo& fi : dir.entryInfoList(QDir::Files))
      if (fi.suffix().compare(QLatin1String("digx"), Qt::CaseInsensitive) == 0) names << fi.completeBaseName();
  }
  QDirIterator it(QStringLiteral(":/"), QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString name = QFileInfo(it.next()).fileName().toUpper();
    // The last five characters are replaced by the usual suffix, so ABC_DIGX becomes ABC.DIGX. The
    // length test leaves out a resource that consists of the ending alone.
    if (name.endsWith(QLatin1String("_DIGX")) && name.size() > 5)
      names << name.left(name.size() - 5) + QStringLiteral(".DIGX");
  }
  // Sorting has to come before unique, which drops only neighbouring duplicates, and both must
  // compare without regard to case.
  std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) < 0;
  });
  names.erase(std::unique(names.begin(), names.end(),
                          [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }),
              names.end());
  Raport(QStringLiteral("<b>Lista dostępnych definicji formularzy:</b>"));
  for (const QString& n : names) Raport(HtmlText(n));
  Raport(QStringLiteral("<b>Koniec listy</b>"));
}

// ---- Handlers of the schema-bound data -------------------------------------------------------

int TSelectFormulToSend_Form::ListboxSelectItem(const QString& caption, const QStringList& lista, QString& selectedText,
                                                int defaultIndex) {
  return ShowUniversalListBox(focusWidget(), caption, lista, defaultIndex, selectedText);
}

// Translates between the data object's message types and the flags and results of Box. Each type
// other than an error gets the information icon, and each result that is not yes, no or cancel
// counts as OK.
TMessageBoxResult TSelectFormulToSend_Form::MessageBoxEvent(void*, const QString& Text, const QString& Caption,
                                                            TMessageBoxType MessageType,
                                                            TMessageBoxButtons MessageButtons) {
  unsigned flags = MB_OK;
  switch (MessageButtons) {
    case TMessageBoxButtons::mbb_OK: flags = MB_OK; break;
    case TMessageBoxButtons::mbb_YesNo: flags = MB_YESNO; break;
    case TMessageBoxButtons::mbb_YesNoCancel: flags = MB_YESNOCANCEL; break;
    case TMessageBoxButtons::mbb_OKCancel: flags = MB_OKCANCEL; break;
  }
  flags |= MessageType == TMessageBoxType::mbb_Error ? MB_ICONERROR : MB_ICONINFORMATION;
  switch (Box(Text, Caption, flags)) {
    case IDYES: return TMessageBoxResult::mbr_Yes;
    case IDNO: return TMessageBoxResult::mbr_No;
    case IDCANCEL: return TMessageBoxResult::mbr_Cancel;
    default: return TMessageBoxResult::mbr_OK;
  }
}


// ---- The serial path ------------------------------------------------------------------------

TFormulData* TSelectFormulToSend_Form::FormulOfIdentifier(const QString& id) {
  // Stored entries without an identifier are kept in the lists, so an empty id would match one of
  // them and name the wrong form.
  if (id.isEmpty()) return nullptr;
  for (int i = 0; i < TreeView->topLevelItemCount(); ++i) {
    TFormulData* fd = NodeFormul(TreeView->topLevelItem(i));
    for (const TSendEntry& e : EntriesOf(fd))
      if (e.idRef == id) return fd;
  }
  return nullptr;
}

// The answer carries the status of an earlier sending, or nothing. Callers test whether a value is
// present and not the number, so a stored status of 0 still counts as sent.
std::optional<int> TSelectFormulToSend_Form::SentBefore(TFormulData* fd) { return SentBeforeStatus(EntriesOf(fd)); }

bool TSelectFormulToSend_Form::CzySaPakietyZbiorcze() {
  // The stored answer has three states: 0 is not known yet, 1 is no and 2 is yes. An empty tree
  // gives false without storing it, so the question is asked again once forms are there.
  if (FCzySaPakietyZbiorcze != 0) return FCzySaPakietyZbiorcze == 2;
  if (TreeView->topLevelItemCount() == 0) return false;
  bool answer = false;
  std::set<QString> seen;
  for (int i = 0; i < TreeView->topLevelItemCount() && !answer; ++i) {
    TFormulData* fd = NodeFormul(TreeView->topLevelItem(i));
    // Packs make sense when two unsent forms at the top level share a PackID. With PackIDs A, B, A
    // the third form finds A in seen and ends the search; if the first had been sent already, the
    // answer would be no.
    if (!fd || fd->PackID().isEmpty() || SentBefore(fd)) continue;
    if (seen.count(fd->PackID())) answer = true;
    seen.insert(fd->PackID());
  }
  // The answer is stored before the rows are reloaded below. That reload schedules another
  // UpdateMenu, which asks here again and must find the answer ready.
  FCzySaPakietyZbiorcze = answer ? 2 : 1;
  FDataXSDXML->SetMainFormulDataToXML(FSelected);
  OdczytajDaneZPolaEDeklaracje(FSelected);
  return answer;
}

TGetNextFormResult TSelectFormulToSend_Form::NextFormEvent(TDataXSDXML*, TFormulData*& form) {
  // The index starts at -1 for each document in TworzXMLe, so the first call has index 0 and
  // registers the given form. Each later call looks for the member of the pack at the next
  // position.
  ++FFormulIndexInPack;
  const bool first = FFormulIndexInPack == 0;
  if (first) {
    if (!FFormulInPackList) FFormulInPackList = std::make_unique<TFormulInPackList>();
    FFormulInPackList->AddFirst(form);
  }
  if (first || !FFormulDataList || !FFormulInPackList) {
    if (form) {
      const QString caption = form->UserShortCaption();
      Raport(QStringLiteral("Dodanie do \"paczki\" pierwszego formularza: %1.").arg(HtmlText(caption)));
      // The prefix is written into the form's caption, so texts built from that caption after the
      // build show that the document is a pack.
      form->SetUserShortCaption(QStringLiteral("Paczka formularzy. Pierwszy w \"paczce\": ") + caption);
    }
    return first ? gnfr_AddFirst : gnfr_none;
  }
  const QString pack = form ? form->PackID() : QString();
  if (pack.isEmpty()) return gnfr_none;
  int count = 0;
  for (TFormulData* f : *FFormulDataList) {
    // Take A, B, C in one pack. The second call has index 1, passes A as number 0 and returns B;
    // the third returns C; the fourth finds nothing and ends the pack.
    if (!f || f->PackID() != pack) continue;
    if (const std::optional<int> sent = SentBefore(f)) {
      // A sent form that was already reported is passed over without counting. If B was sent, the
      // call that finds it returns a skip and the next one, again with index 1, counts A and
      // returns C.
      if (FListaPominietych.contains(f)) continue;
      Raport(QStringLiteral("Pominięcie wcześniej wysłanego (status:%1) formularza: %2.")
                 .arg(*sent)
                 .arg(HtmlText(f->UserShortCaption())));
      FListaPominietych << f;
      // The next call looks for the same position again.
      --FFormulIndexInPack;
      return gnfr_Skip;
    }
    if (count == FFormulIndexInPack) {
      FFormulInPackList->AddNext(f);
      const QString caption = f->UserShortCaption();
      Raport(QStringLiteral("Dodanie do \"paczki\" kolejnego formularza: %1.").arg(HtmlText(caption)));
      f->SetUserShortCaption(QStringLiteral("Kolejny w \"paczce\": ") + caption);
      form = f;
      return gnfr_AddNext;
    }
    ++count;
  }
  return gnfr_none;
}

// Decides on the signature in a serial run and remembers the amounts, so that the same person is
// not asked again for each document. An amount given by the host is used first, then a remembered
// one, and only then does the dialog open.
TSelectFormulToSend_Form::TPodpis TSelectFormulToSend_Form::DecideSignatureSerial(TFormulData* fd, QStringList& xml,
                                                                                   QStringList& podpis) {
  using namespace ekspedon_keys;
  TDataXSDXML& d = *FDataXSDXML;
  if (!d.ExportValues().IsKey(QStringLiteral("JESTBEZPODPISU"))) return TPodpis::Qualified;
  QStringList a = AuthorizationItems(fd, false);
  const QString nip = ListValue(a, NIP);
  const QString pesel = ListValue(a, PESEL);
  // Stored under both numbers, so a later document that carries just one of them still finds the
  // entry.
  const auto remember = [&](const QString& value) {
    if (!nip.isEmpty()) FAmountMemory.insert(QStringLiteral("NIP:") + nip, value);
    if (!pesel.isEmpty()) FAmountMemory.insert(QStringLiteral("PESEL:") + pesel, value);
  };
  if (HasListName(a, KWOTAPOP)) {
    AppendAuthorization(a, xml, podpis);
    remember(ListValue(a, KWOTAPOP));
    return TPodpis::Authorization;
  }
  // The NIP entry is tried first, and the PESEL entry is used only when the first gives nothing.
  QString known = nip.isEmpty() ? QString() : FAmountMemory.value(QStringLiteral("NIP:") + nip);
  if (known.isEmpty() && !pesel.isEmpty()) known = FAmountMemory.value(QStringLiteral("PESEL:") + pesel);
  // PODPISKW marks the choice of a qualified signature. It is not an amount and must not get into
  // the authorization block.
  if (!known.isEmpty() && known != QLatin1String("PODPISKW")) {
    SetListValue(a, KWOTAPOP, known);
    AppendAuthorization(a, xml, podpis);
    return TPodpis::Authorization;
  }
  QString amount;
  const TPodpis chosen = AskAuthorization(fd, a, xml, podpis, amount);
  if (chosen == TPodpis::Qualified) {
    remember(QStringLiteral("PODPISKW"));
    // TworzXMLe reads this flag and asks no more questions about signatures for the rest of the
    // run.
    FQualifiedChosen = true;
  } else if (chosen == TPodpis::Authorization) {
    remember(amount);
  }
  return chosen;
}

void TSelectFormulToSend_Form::TworzXMLe(bool wysylanie, bool Silent) {
  if (StopBuildIfRunning()) return;
  QList<TFormulData*> list;
  // Each main form is followed by its dependent forms. The list also serves NextFormEvent, which
  // searches it for the other members of a pack in this order.
  for (int i = 0; i < TreeView->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = TreeView->topLevelItem(i);
    list << NodeFormul(item);
    for (int c = 0; c < item->childCount(); ++c) list << NodeFormul(item->child(c));
  }
  if (list.isEmpty()) return;
  QList<QByteArray> xmls;
  TworzXMLe(wysylanie, list, xmls, nullptr, Silent);
}

// Works in two phases: it first builds all the documents and then sends them with one call. If a
// build fails, is stopped or a signature is refused, none of the documents is sent. After the
// sending, each form gets its row and its status.
void TSelectFormulToSend_Form::TworzXMLe(bool wysylanie, const QList<TFormulData*>& FormulDataList,
                                         QList<QByteArray>& XMLs, IProgressbarEvent* Progressbar, bool) {
  XMLs.clear();
  TDataXSDXML& d = *FDataXSDXML;
  // Silences the report and the message boxes of OdczytajStatus. The return just below clears it
  // by hand, and the later ones do so through cleanup.
  TrybSeryjny = true;
  FQualifiedChosen = false;
  d.SetIsOrgValue(true);
  FreeEDeklaracje();
  TEDeklaracje* client = DajEDeklaracje(TestMode());
  if (!client) {
    TrybSeryjny = false;
    return;
  }
  d.ListaBledowXML().clear();
  d.ListaInfoXML().clear();
  struct TResult {
    QString send;      // as sent, with an authorization block when there is one
    QString document;  // without it: what the caller gets back
    QString user;
    QString caption;
    TFormulData* fd = nullptr;
  };
  std::vector<TResult> results;
  bool withAuthorization = false;
  std::set<QString> packs;
  FAmountMemory.clear();
  // Points at the caller's list for NextFormEvent and is valid only during this call, so cleanup
  // sets it back to null.
  FFormulDataList = &FormulDataList;
  if (!FFormulInPackList)
    FFormulInPackList = std::make_unique<TFormulInPackList>();
  else
    FFormulInPackList->Clear();
  // The selection moves from form to form while the results are stored, and the user's choice is
  // put back at the end.
  TFormulData* const selectedBefore = FSelected;
  const bool test = client->test;
  ReportHeading();
  bool sendNow = wysylanie;
  QString lastUser;
  const int count = int(FormulDataList.size());
  // Has to be the last step of a run, because it releases the client and turns the collected
  // results into the output. XMLs and FLastRunForms are filled side by side, so equal positions
  // belong to the same document.
  const auto cleanup = [&] {
    FFormulDataList = nullptr;
    d.ListaBledowXML().clear();
    d.ListaInfoXML().clear();
    TrybSeryjny = false;
    FListaPominietych.clear();
    FAmountMemory.clear();
    FreeEDeklaracje();
    FLastRunForms.clear();
    for (const TResult& r : results) {
      XMLs << r.document.toUtf8();
      FLastRunForms << r.fd;
    }
  };
  for (int i = 0; i < count; ++i) {
    TFormulData* fd = FormulDataList[i];
    if (Progressbar) {
      bool cancel = false;
      Progressbar->OnProgress(0, count - 1, i, cancel, 0);
      if (cancel) {
        Raport(QStringLiteral("Tworzenie danych zostało przerwane przez użytkownika."));
        // Nothing has been sent at this point, so a cancel during the building drops the whole
        // sending.
        sendNow = false;
        wysylanie = false;
        break;
      }
    }
    // Dependent forms are in the list but are not built as documents of their own.
    if (!fd || fd->MainDataCount() > 0 || !fd->MDID().isEmpty()) continue;
    // Documents sent earlier are not sent twice. They are remembered in FListaPominietych and come
    // back in the second phase, where an open status is read again.
    if (const std::optional<int> sent = SentBefore(fd)) {
      if (!FListaPominietych.contains(fd)) {
        Raport(QStringLiteral("Pominięcie wcześniej wysłanego (status:%1) formularza: %2.")
                   .arg(*sent)
                   .arg(HtmlText(ShortCaption(fd))));
        FListaPominietych << fd;
      }
      continue;
    }
    // NextFormEvent raises the index before using it, so -1 makes its first call register this
    // form as the start of a pack.
    FFormulIndexInPack = -1;
    d.SetMainFormulDataToXML(fd);
    FFormulInPackList->AddFirst(fd);
    const QString pack = fd->PackID();
    if (!pack.isEmpty()) {
      // The first member has already drawn the others into its document, so they are not built
      // again.
      if (packs.count(pack)) continue;
      packs.insert(pack);
    }
    Raport(test ? QStringLiteral("Tworzenie danych: \"%1\" do <font color=\"Red\"><b>TESTOWEGO</b></font> systemu "
                                 "e-Deklaracje.")
                      .arg(HtmlText(ShortCaption(fd)))
                : QStringLiteral("Tworzenie danych: \"%1\" do systemu e-Deklaracje.").arg(HtmlText(ShortCaption(fd))));
    QString xml, forUser;
    bool userBreak = false;
    const bool built = BuildDocument(fd, true, true, xml, forUser, userBreak);
    QStringList xmlList = SplitCRLF(xml);
    QStringList userList = SplitCRLF(forUser);
    for (QString& line : userList) line = DecodeUserEntities(line);
    if (!xmlList.isEmpty()) xmlList.removeFirst();
    if (!userList.isEmpty()) userList.removeFirst();
    TResult result;
    // Joined before the signature is decided, so the caller gets the document without the
    // authorization block. The text to send is joined afterwards from the same list.
    result.document = xmlList.join(QStringLiteral("\r\n"));
    result.user = userList.join(QStringLiteral("\r\n"));
    result.caption = fd->UserShortCaption();
    result.fd = fd;
    lastUser = result.user;
    if (!built) {
      if (userBreak) {
        Raport(kPrzerwaneUzytkownik);
        Box(QStringLiteral("Wysłanie zeznania \"%1\" zostało przerwane przez użytkownika!").arg(ShortCaption(fd)),
            ModeTitle(), MB_OK | MB_ICONERROR);
        raport::ShowRaport();
      } else if (!d.ListaBledowXML().isEmpty()) {
        ReportBuildErrors(fd, wysylanie, true);
        raport::ShowRaport();
      }
      // A document that failed still goes into the results, so the caller can see how far the run
      // came. Nothing is sent.
      results.push_back(result);
      sendNow = false;
      break;
    }
    if (!d.ListaInfoXML().isEmpty()) {
      Raport(QStringLiteral("<b><font color=\"Blue\">Są dodatkowe informacje</font></b>"));
      Raport(QString());
      for (const QString& line : d.ListaInfoXML()) Raport(line);
    }
    if (!d.ListaBledowXML().isEmpty()) {
      ReportBuildErrors(fd, wysylanie, true);
      raport::ShowRaport();
      results.push_back(result);
      sendNow = false;
      break;
    }
    if (wysylanie && FUseAuthenticationData && !FQualifiedChosen) {
      QStringList podpis;
      // This changes xmlList when an authorization is chosen, which is why result.send is set only
      // after it.
      const TPodpis p = DecideSignatureSerial(fd, xmlList, podpis);
      if (p == TPodpis::Refused) {
        results.push_back(result);
        sendNow = false;
        break;
      }
      if (FQualifiedChosen) withAuthorization = false;
      if (!podpis.isEmpty()) withAuthorization = true;
    }
    result.send = xmlList.join(QStringLiteral("\r\n"));
    results.push_back(result);
  }
  // One reason not to send is enough to end the run here for all documents.
  if (!sendNow) {
    if (!wysylanie) ReportXMLData(lastUser);
    cleanup();
    return;
  }
  Raport(QStringLiteral("Trwa wysyłanie."));
  const qsizetype n = qsizetype(results.size());
  QStringList xmls, users, captions;
  for (const TResult& r : results) {
    xmls << QString::fromUtf8(r.send.toUtf8());
    users << r.user;
    captions << r.caption;
  }
  // The lists run parallel to results: position k in each of them belongs to the same document.
  // They have their full length before the call, so the loop below can index all of them.
  QList<bool> oks(n, false);
  QStringList refs(n), txts(n), errors(n);
  bool success = true;
  if (n > 0) {
    // An exception from the client ends the run after a message. No rows are stored in that case.
    try {
      client->WizardExecute(xmls, users, captions, oks, refs, txts, errors);
    } catch (const EEDeklaracjeError& e) {
      Box(e.Text(), kUwaga, MB_OK | MB_ICONERROR);
      Raport(QStringLiteral("<b><font color=Red>%1<br><br>Wysyłanie zostało przerwane.</font></b>").arg(HtmlText(e.Text())));
      cleanup();
      return;
    } catch (const std::exception& e) {
      const QString text = QString::fromUtf8(e.what());
      Box(text, kUwaga, MB_OK | MB_ICONERROR);
      Raport(QStringLiteral("<b><font color=Red>%1<br><br>Wysyłanie zostało przerwane.</font></b>").arg(HtmlText(text)));
      cleanup();
      return;
    }
    // One accepted document is enough to go on. With nothing to send, success keeps its initial
    // true, so a run in which all forms were sent earlier still refreshes their statuses.
    success = oks.contains(true);
  }
  xmls.clear();
  (void)withAuthorization;
  if (success) {
    FBylaPoprawnaWysylkaLubSprawdzanieStatusu = true;
  } else {
    Box(QStringLiteral("Wysyłanie zostało przerwane!"), kUwaga, MB_OK | MB_ICONERROR);
    Raport(QStringLiteral("<b><font color=Red>Wysyłanie zostało przerwane.</font></b>"));
  }
  if (Progressbar) {
    bool cancel = false;
    Progressbar->OnProgress(0, count - 1, count, cancel, 0);
  }
  const bool newWizard = client->NewWizard(false);
  struct TOutcome {
    TFormulData* fd;
    bool ok;
    QString ref, txt, user, caption;
    bool skipped;
  };
  std::vector<TOutcome> walk;
  // Sent and skipped documents are put into one list, the skipped ones last and marked as ok, so
  // one loop can store and refresh both kinds.
  for (qsizetype k = 0; k < n; ++k)
    walk.push_back({results[size_t(k)].fd, oks[k], refs[k], txts[k], results[size_t(k)].user,
                    results[size_t(k)].caption, false});
  const QList<TFormulData*> skipped = FListaPominietych;
  for (TFormulData* fd : skipped) walk.push_back({fd, true, QString(), QString(), QString(), ShortCaption(fd), true});
  const QString unknownStatus =
      QStringLiteral("<b><font color=\"Red\">Wystąpił nieznany błąd w czasie odczytywania numeru statusu dokumentu "
                     "\"%1\"!</font></b>");
  for (const TOutcome& o : walk) {
    // The same rule as in the single path: a document reported as failed is still done when it has
    // a real identifier and the client could be opened.
    const bool done = o.skipped || o.ok || (newWizard && !o.ref.isEmpty() && !o.ref.startsWith(QLatin1Char('?')));
    if (!done) {
      // Without identifier and text the sending was broken off at this document, so the entries
      // behind it, the skipped ones included, are not handled.
      if (o.ref.isEmpty() && o.txt.isEmpty()) {
        Raport(QStringLiteral("<b><font color=\"Red\">Wysłanie danych zostało przerwane!</font></b>"));
        break;
      }
      Raport(QStringLiteral("<b><font color=\"Red\">Wysłanie danych dokumentu \"%1\" nie powiodło się !</font></b>")
                 .arg(HtmlText(o.caption)));
      continue;
    }
    TFormulData* fd = o.fd;
    // AppendRow, saving and OdczytajStatus all work on the selected form and its rows, so both are
    // switched to this document first.
    FSelected = fd;
    d.SetMainFormulDataToXML(fd);
    OdczytajDaneZPolaEDeklaracje(fd);
    const QDateTime time = Now();
    // These three values describe the outcome of this document and are copied below to the other
    // members of its pack.
    QString packRef = o.ref;
    int lastStatus = 0;
    QString lastText = o.txt;
    if (!o.skipped) {
      TSendEntry row;
      row.czas = time;
      row.test = test;
      row.idRef = o.ref;
      row.statusTx = o.txt;
      row.XML = o.user;
      AppendRow(row);
      ZapiszDaneDoPolaEDeklaracje(fd);
      if (!o.ref.isEmpty()) {
        int no = 0;
        QString tx, http;
        if (OdczytajStatus(client, o.ref, no, tx, http)) {
          lastStatus = no;
          lastText = tx;
        } else {
          Raport(unknownStatus.arg(HtmlText(o.caption)));
          raport::ShowRaport();
        }
      } else {
        Raport(QStringLiteral("Wystąpił nieznany problem z wysyłką danych. Brak identyfikatora dokumentu \"%1\".<br>"
                              "Prawdopodobnie należy powtórzyć wysłanie danych")
                   .arg(HtmlText(o.caption)));
        Raport(QStringLiteral("Status po wysłaniu dokumentu: \"%1\"").arg(HtmlText(o.txt)));
        raport::ShowRaport();
      }
    } else if (FCurrentRow >= 0) {
      // A copy and not a reference, because OdczytajStatus may add to FRows and so move its
      // elements.
      const TSendEntry current = FRows[size_t(FCurrentRow)];
      packRef = current.idRef;
      lastStatus = current.statusNo;
      lastText = current.statusTx;
      // Only an open status is asked for again: 301 is, while 200 and 403 are taken as final.
      if (current.statusNo != 200 && current.statusNo <= 399) {
        // The stored row may come from the other system than the one of this run, and it must be
        // asked there.
        TEDeklaracje* rowClient = current.test == test ? client : DajEDeklaracje(current.test);
        int no = 0;
        QString tx, http;
        if (rowClient && OdczytajStatus(rowClient, current.idRef, no, tx, http)) {
          lastStatus = no;
          lastText = tx;
        } else {
          Raport(unknownStatus.arg(HtmlText(o.caption)));
          raport::ShowRaport();
        }
      }
    }
    // One document stood for the whole pack, so its other members get a row with the same
    // identifier, time and status. In place of the XML and the receipt they hold a note naming the
    // form that keeps the data.
    if (FFormulInPackList->PackOf(fd)) {
      const QString firstId = fd->ID();
      const QString firstCaption = fd->UserShortCaption();
      TFormulData* next = nullptr;
      while (FFormulInPackList->Next(next)) {
        if (!next || next == fd) continue;
        FSelected = next;
        OdczytajDaneZPolaEDeklaracje(next);
        if (o.skipped || FRows.empty()) {
          AppendRow(TSendEntry());
        }
        TSendEntry& row = FRows[size_t(FCurrentRow)];
        row.czas = time;
        row.test = test;
        row.idRef = packRef;
        row.statusNo = lastStatus;
        row.statusTx = lastText;
        row.XML = QStringLiteral("Dane XML są zapamiętane w formularzu: ") + firstId + QStringLiteral(" - ") +
                  firstCaption;
        row.UPO = QStringLiteral("Dane UPO są zapamiętane w formularzu: ") + firstId + QStringLiteral(" - ") +
                  firstCaption;
        RefreshGrid();
        ZapiszDaneDoPolaEDeklaracje(next);
      }
    }
    // The loop over the pack moved the selection to its members, so it is set back to the document
    // itself.
    FSelected = fd;
    d.SetMainFormulDataToXML(fd);
    FBylaTransmisja = true;
  }
  // Puts back the selection from before the run and loads its rows again, since FRows now belongs
  // to the form handled last.
  FSelected = selectedBefore;
  OdczytajDaneZPolaEDeklaracje(FSelected);
  const QString caption = HtmlText(FSelected ? ShortCaption(FSelected) : QString());
  Raport(test ? QStringLiteral("<b><u>KONIEC wysyłania danych: %1 do <font color=\"Red\">TESTOWEGO</font> systemu "
                               "e-Deklaracje.</u></b>")
                    .arg(caption)
              : QStringLiteral("<b><u>KONIEC wysyłania danych: %1 do systemu e-Deklaracje.</u></b>").arg(caption));
  raport::ShowRaport();
  cleanup();
}

// ---- Window ---------------------------------------------------------------------------------

int TSelectFormulToSend_Form::ShowModal() {
  // The flags are cleared before the window opens, so after it closes they tell what happened in
  // this session.
  FBylaTransmisja = false;
  FKoniecznyZapisDanych = false;
  raport::ClearRaport();
  return DialogExec(this);
}

void TSelectFormulToSend_Form::closeEvent(QCloseEvent* event) {
  if (FDataXSDXML->IsCreationXML()) {
    // A close request during a build only stops the build. The window has to stay, because
    // GenerateXML is still running and will return into it.
    StopBuildIfRunning();
    event->ignore();
    return;
  }
  // The waiting data is delivered before the host is asked, so the external listener already has
  // it when the host's handler runs.
  if (SaveTimer->isActive()) SaveTimerWork();
  bool canClose = true;
  if (FOnCloseQuery) FOnCloseQuery(this, canClose);
  // The text in the editor is otherwise stored only on a change of form or at the start of a
  // sending, so a last edit has to be kept here.
  ZapiszDaneDlaORDZU(FSelected);
  TMRVForm::closeEvent(event);
}

}  // namespace ekspedon
