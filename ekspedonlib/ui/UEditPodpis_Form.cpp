/*
 * Builds a fixed-size dialog with two ways to send a return and records the chosen one in
 * bezPodpisu before accepting. The signature button accepts at once, while WyslijBezPodpisu first
 * requires a usable amount. The Kwota field holds the amount: typing reaches it through
 * KwotaChanged, and Szukaj fills it from FKwotaPop and then copies its text to the edit.
 * SetKwotaPop has to come before the dialog is shown, because showEvent decides whether the search
 * button appears.
 */
#include "ekspedonlib/ui/UEditPodpis_Form.h"

#include "ekspedonlib/interface/EkspedonLib_Intf.h"
#include "ekspedonlib/ui/UMRVHTLabel.h"
#include "ekspedonlib/ui/model/UMRVFields.h"
#include "ekspedonlib/ui/model/UEditPodpisText.h"
#include "vosk2lib/ui/UMRVClasses2.h"
#include "vosk2lib/ui/UVosk2LibUtils.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace ekspedon {

namespace {
const QString kUpl1 = QStringLiteral(
    "<font color=\"#A00000\">Wysyłane jest <b>wspólne zeznanie małżonków</b>. Pełnomocnictwo UPL-1 do podpisania "
    "zeznania musi być złożone w urzędzie skarbowym co najmniej dzień wcześniej (chyba że zostało złożone "
    "wcześniej i nadal obowiązuje).</font>");
constexpr int kRowHeight = 26;
}  // namespace

TEditPodpis_Form::TEditPodpis_Form(QWidget* owner)
    : TMRVForm(owner), FKwota(std::make_unique<fields::TMRVCurrencyField>(QStringLiteral("Kwota"))) {
  setWindowTitle(QStringLiteral("Wysyłanie zeznania"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setFixedSize(756, 493);

  Kwota().DisplayFormat = QStringLiteral("0.00");
  Kwota().SetDecimal(2);

  auto* zPodpisem = new QGroupBox(QStringLiteral(" Wyślij z podpisem kwalifikowanym "), this);
  b_ZPodpisem = new QPushButton(QStringLiteral("&Wyślij z podpisem >>"), zPodpisem);
  l_Upl1Podpis = new TMRVHTLabel(zPodpisem);
  l_Upl1Podpis->setText(kUpl1);
  auto* zLayout = new QVBoxLayout(zPodpisem);
  zLayout->addWidget(b_ZPodpisem, 0, Qt::AlignLeft);
  zLayout->addWidget(l_Upl1Podpis);

  auto* bez = new QGroupBox(QStringLiteral(" Wyślij bez podpisu "), this);
  b_BezPodpisu = new QPushButton(QStringLiteral("Wyślij &bez podpisu >>"), bez);
  l_Upl1BezPodpisu = new TMRVHTLabel(bez);
  l_Upl1BezPodpisu->setText(kUpl1);
  auto* daneRow = new QHBoxLayout;
  daneRow->addWidget(new QLabel(QStringLiteral("Dane autoryzujące:"), bez));
  l_Dane = new TMRVHTLabel(bez);
  l_Dane->setText(QStringLiteral("-"));
  daneRow->addWidget(l_Dane, 1);
  auto* kwotaRow = new QHBoxLayout;
  kwotaRow->addWidget(new QLabel(QStringLiteral("Kwota weryfikacyjna:"), bez));
  // The amount, the search button and the label placed by hand: the label
  // moves into the button's place when there is no search.
  auto* amount = new QWidget(bez);
  // This widget has no layout to size it, so the height is fixed by hand: 26 + 22 = 48, enough for
  // the label's 46.
  amount->setFixedHeight(kRowHeight + 22);
  e_Kwota = new QLineEdit(amount);
  e_Kwota->setGeometry(0, 0, 120, kRowHeight);
  b_Szukaj = new QPushButton(QStringLiteral("&Szukaj"), amount);
  b_Szukaj->setGeometry(130, 0, 80, kRowHeight);
  l_Kwota = new QLabel(QStringLiteral("Konieczne jest podanie <b>PRAWIDŁOWEJ</b> kwoty!<br>Poniżej opis:"), amount);
  l_Kwota->setTextFormat(Qt::RichText);
  l_Kwota->setGeometry(225, 0, 300, kRowHeight + 20);
  kwotaRow->addWidget(amount, 1);
  Opis = new QTextBrowser(bez);
  // Keeps a clicked link from replacing the description with its target.
  Opis->setOpenLinks(false);
  auto* bLayout = new QVBoxLayout(bez);
  bLayout->addWidget(b_BezPodpisu, 0, Qt::AlignLeft);
  bLayout->addWidget(l_Upl1BezPodpisu);
  bLayout->addLayout(daneRow);
  bLayout->addLayout(kwotaRow);
  bLayout->addWidget(Opis, 1);

  b_Anuluj = new QPushButton(QStringLiteral("Anuluj wysyłanie"), this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(zPodpisem);
  layout->addWidget(bez, 1);
  layout->addWidget(b_Anuluj, 0, Qt::AlignRight);

  // Otherwise QDialog would let Enter in the amount edit press one of these buttons.
  for (QPushButton* b : {b_ZPodpisem, b_BezPodpisu, b_Szukaj, b_Anuluj}) b->setAutoDefault(false);
  connect(b_ZPodpisem, &QPushButton::clicked, this, [this] {
    // Cleared explicitly in case an earlier run of the same dialog left it true. The amount is not
    // checked on this path.
    bezPodpisu = false;
    accept();
  });
  connect(b_BezPodpisu, &QPushButton::clicked, this, &TEditPodpis_Form::WyslijBezPodpisu);
  connect(b_Szukaj, &QPushButton::clicked, this, &TEditPodpis_Form::Szukaj);
  connect(b_Anuluj, &QPushButton::clicked, this, &QDialog::reject);
  // textChanged also fires on setText from code, which is why Szukaj and KwotaChanged block
  // signals around it.
  connect(e_Kwota, &QLineEdit::textChanged, this, &TEditPodpis_Form::KwotaChanged);
  // Links of the notices and the data line open in the user's program.
  for (TMRVHTLabel* label : {l_Upl1Podpis, l_Upl1BezPodpisu, l_Dane})
    label->ShellOpenLink = [](const QString& link) { return ShellOpen(link); };
  // The field is already false, but the call is still needed to hide the two notices, which would
  // otherwise show with the form.
  SetWspolneZeznanie(false);
}

// Defined here because the header only forward-declares TMRVCurrencyField, and unique_ptr needs
// the complete type to delete it.
TEditPodpis_Form::~TEditPodpis_Form() = default;

void TEditPodpis_Form::SetWspolneZeznanie(bool value) {
  FWspolneZeznanie = value;
  l_Upl1Podpis->setVisible(value);
  l_Upl1BezPodpisu->setVisible(value);
}

void TEditPodpis_Form::SetDaneAutoryzujace(const QString& value) {
  FDaneAutoryzujace = value;
  l_Dane->setText(DaneAutoryzujaceLabel(value));
}

void TEditPodpis_Form::SetOpis(const QString& html) { Opis->setHtml(html); }

void TEditPodpis_Form::showEvent(QShowEvent* event) {
  const bool search = FKwotaPop != nullptr;
  b_Szukaj->setVisible(search);
  // With search, right() is 130 + 80 - 1 = 209, so the label goes to 209 + 1 + 15 = 225. Without
  // search it takes the button's x, 130.
  l_Kwota->move(search ? b_Szukaj->geometry().right() + 1 + 15 : b_Szukaj->x(), l_Kwota->y());
  // Centred on the screen.
  if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
  TMRVForm::showEvent(event);
}

void TEditPodpis_Form::Szukaj() {
  if (!FKwotaPop) return;
  Currency amount;
  // A false result leaves both the field and the edit as they were.
  if (!FKwotaPop->GetKwotaPop(TEkspedonWindowHandle(winId()), amount)) return;
  // Raw() counts ten-thousandths, so 1234500 becomes 123.45.
  Kwota().SetAsFloat(static_cast<long double>(amount.Raw()) / 10000.0L);
  // Keeps KwotaChanged from parsing the display text back into the field just set.
  const QSignalBlocker blocker(e_Kwota);
  e_Kwota->setText(Kwota().DisplayText());
}

void TEditPodpis_Form::KwotaChanged(const QString& text) {
  const QString normal = NormalizeKwotaText(text);
  if (normal != text) {
    const QSignalBlocker blocker(e_Kwota);
    // Read before setText, which moves the cursor to the end. If one character was dropped and the
    // cursor stood at 5, it returns to 4; the max below stops it going under 0.
    const int cursor = e_Kwota->cursorPosition() - int(text.size() - normal.size());
    e_Kwota->setText(normal);
    e_Kwota->setCursorPosition(std::max(0, cursor));
  }
  // Runs on every change, normalized or not, so the field follows the edit while the user types.
  Kwota().SetAsString(normal);
}

void TEditPodpis_Form::WyslijBezPodpisu() {
  // A null amount keeps the dialog open and puts the focus on the edit.
  if (Kwota().IsNull()) {
    ActiveMessageBox(
        QStringLiteral(
            "Proszę o wpisanie kwoty z zeszłorocznego zeznania lub 0 jeśli zeznanie nie było składane."),
        QStringLiteral("UWAGA!"), MB_OK | MB_ICONERROR);
    e_Kwota->setFocus();
    return;
  }
  // A text that is no amount is not sent as 0.
  if (Kwota().Err() == fields::ffet_formula) {
    ActiveMessageBox(Kwota().ErrorText(), QStringLiteral("UWAGA!"), MB_OK | MB_ICONERROR);
    e_Kwota->setFocus();
    return;
  }
  // Set only after both checks, so a refused attempt leaves the flag unchanged.
  bezPodpisu = true;
  accept();
}

}  // namespace ekspedon
