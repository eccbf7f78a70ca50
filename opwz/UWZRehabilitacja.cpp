/*
 * Keeps 28 amount edits of one person's expenses in step with that person's entry in the request
 * and turns them into one total. A changed field only starts a short timer; its tick runs
 * Calculate, which writes the edits into the entry, lets the engine work out the total and reads
 * the monthly deductible amounts back. ShowModal frames a run: it takes a text snapshot first,
 * holds the entry while the dialog is up and puts the total into the caller's edit at the end. The
 * snapshot decides whether closing asks a question, and dropping the changes restores it.
 */
#include "opwz/UWZRehabilitacja.h"

#include "opwz/UDataLoader.h"
#include "taxyear/Tq2017_Limity.h"

#include <QRegularExpression>
#include <QTimer>

namespace {

// Plain ASCII without Polish letters, because the names are read as Latin-1 and become parts of
// the data keys; a changed spelling changes the key an amount is written and read under.
const char* const kMiesiace[12] = {"Styczen", "Luty",     "Marzec",   "Kwiecien",     "Maj",      "Czerwiec",
                                   "Lipiec",  "Sierpien", "Wrzesien", "Pazdziernik", "Listopad", "Grudzien"};

}  // namespace

// Position is the only link between a key and its edit: key i belongs to entry i of Fields(), so
// both must be changed together. Index 0 is rehStyczen, 12 is rehStyczen2 and 24 is rehPies.
const QStringList& TWZRehabilitacja_Form::DataKeys() {
  static const QStringList keys = [] {
    QStringList k;
    for (const char* m : kMiesiace) k << QStringLiteral("reh") + QString::fromLatin1(m);
    for (const char* m : kMiesiace) k << QStringLiteral("reh") + QString::fromLatin1(m) + QStringLiteral("2");
    k << QStringLiteral("rehPies") << QStringLiteral("rehSamochod") << QStringLiteral("rehPrzewodnik")
      << QStringLiteral("rehOdliczeniaNielimitowane");
    return k;
  }();
  return keys;
}

TWZRehabilitacja_Form::TWZRehabilitacja_Form(TWZZestaw* WZZestaw, TKogoDanePIT Kogo, IOPWZServices* services)
    : FWZZestaw(WZZestaw),
      FKogo(Kogo),
      FServices(services),
      FTempData(std::make_unique<TDataLoader>()),
      FSendTimer(std::make_unique<QTimer>()) {
  // One shot after 1 ms: the recalculation runs from the event loop, once the current change has
  // been handled.
  FSendTimer->setSingleShot(true);
  FSendTimer->setInterval(1);
  QObject::connect(FSendTimer.get(), &QTimer::timeout, [this] { SendTimerTick(); });
  for (TEditModel* e : Fields()) {
    e->SetEditStyle(es_curr);
    e->SetFilterChar(QStringLiteral("0123456789,. "));
  }
  for (TEditModel* e : {&ePies, &eSamochod, &ePrzewodnik, &eOdliczeniaNielimitowane}) e->SetIsSumatorEnabled(true);
  for (TEditModel& e : eWydane) e.SetIsSumatorEnabled(true);
  // The total is not one of Fields(), so the loop above did not give it the amount style.
  eKwotaOgolem.SetEditStyle(es_curr);
  FCaptionLine = Kogo == kogo_malzonka ? QStringLiteral("Wydatki odliczane przez małżonka")
                                       : QStringLiteral("Wydatki odliczane przez podatnika");
}

TWZRehabilitacja_Form::~TWZRehabilitacja_Form() = default;

// Slots 0-11 are spent, 12-23 deductible and 24-27 the yearly amounts; November's deductible
// amount, for example, is slot 12 + 10 = 22.
std::array<TEditModel*, 28> TWZRehabilitacja_Form::Fields() {
  std::array<TEditModel*, 28> f{};
  for (std::size_t i = 0; i < 12; ++i) {
    f[i] = &eWydane[i];
    f[12 + i] = &eDoOdliczenia[i];
  }
  f[24] = &ePies;
  f[25] = &eSamochod;
  f[26] = &ePrzewodnik;
  f[27] = &eOdliczeniaNielimitowane;
  return f;
}

std::array<const TEditModel*, 28> TWZRehabilitacja_Form::Fields() const {
  std::array<const TEditModel*, 28> f{};
  // The cast only reuses the slot order of the other overload, which just takes addresses; the
  // caller gets them back as const.
  auto* self = const_cast<TWZRehabilitacja_Form*>(this);
  const auto m = self->Fields();
  for (std::size_t i = 0; i < 28; ++i) f[i] = m[i];
  return f;
}

// Goes by text, not by value: a field holding 0 counts as filled, one with only blanks does not.
// The deductible months count too, including those Calculate has filled in.
bool TWZRehabilitacja_Form::IsEmpty() const {
  for (const TEditModel* e : Fields())
    if (!e->Text().trimmed().isEmpty()) return false;
  return true;
}

QString TWZRehabilitacja_Form::DataText() {
  TDataLoader d;
  GetRehabilitacjaData(d);
  return d.Text();
}

bool TWZRehabilitacja_Form::IsModify() { return DataText() != FTempData->Text(); }

void TWZRehabilitacja_Form::GetRehabilitacjaData(TDataLoader& DataLoader) {
  const auto f = Fields();
  for (std::size_t i = 0; i < 28; ++i) DataLoader.Add(DataKeys()[int(i)], *f[i]);
}

void TWZRehabilitacja_Form::SetRehabilitacjaData(TDataLoader& DataLoader) {
  const auto f = Fields();
  for (std::size_t i = 0; i < 28; ++i) DataLoader.ReadCurr(DataKeys()[int(i)], *f[i]);
}

// Works once for each ShowModal, which sets the flag again; later activations change nothing.
void TWZRehabilitacja_Form::Activate() {
  if (!FSetFirstFieldFocus) return;
  FSetFirstFieldFocus = false;
  FJanuaryFocused = true;
}

bool TWZRehabilitacja_Form::ShowModal(TEditModel& Edit, const std::function<void(TWZRehabilitacja_Form&)>& run) {
  // Remembered before the dialog runs, so that an emptied dialog can later be told from one that
  // never held data.
  const bool wasEmpty = IsEmpty();
  FSetFirstFieldFocus = true;
  FJanuaryFocused = false;
  FCloseQueryLock = false;
  FClosed = false;
  FTempData = std::make_unique<TDataLoader>();
  // Must come before run can change a field, as IsModify and Porzuc both rely on this snapshot.
  GetRehabilitacjaData(*FTempData);
  FRehabilitacja = FWZZestaw ? &FWZZestaw->GetRehabilitacja(FKogo) : nullptr;
  FShowing = true;
  // The entry is given back however the dialog ends.
  auto giveBack = [this] {
    FRehabilitacja = nullptr;
    FShowing = false;
    // A recalculation still waiting is dropped; the final total is computed directly below, where
    // Calculate fetches the entry for itself.
    FSendTimer->stop();
  };
  try {
    if (run) run(*this);
  } catch (...) {
    giveBack();
    throw;
  }
  giveBack();
  // Data in the dialog decides the total, so the request's edit is set and reported read-only. If
  // the dialog was emptied, the edit is emptied as well; if it was empty before and after,
  // whatever the edit holds stays.
  const bool readOnly = !IsEmpty();
  if (readOnly)
    Edit.SetCurr(Calculate());
  else if (!wasEmpty)
    Edit.SetText(QString());
  return readOnly;
}

// Starting a running QTimer restarts it, so quick changes lead to one tick after the last of them.
void TWZRehabilitacja_Form::FieldChanged() { FSendTimer->start(); }

bool TWZRehabilitacja_Form::CalculatePending() const { return FSendTimer->isActive(); }

void TWZRehabilitacja_Form::SendTimerTick() {
  // Matters when the method is called directly while the timer is still waiting; otherwise the
  // same work would run twice.
  FSendTimer->stop();
  const Currency total = Calculate();
  if (total.IsZero())
    eKwotaOgolem.SetText(QString());
  else
    eKwotaOgolem.SetCurr(total);
}

// Works inside and outside a dialog run: without a held entry it fetches one from the request and
// lets it go at the end. Without a request the result is zero and no edit changes.
Currency TWZRehabilitacja_Form::Calculate() {
  const bool borrowed = !FRehabilitacja;
  if (borrowed) {
    if (!FWZZestaw) return Currency();
    FRehabilitacja = &FWZZestaw->GetRehabilitacja(FKogo);
  }
  TRehabilitacja& r = *FRehabilitacja;
  // The option goes first: the engine's switch to typed amounts would
  // otherwise drop the deductible amounts written just before it.
  r.SetNieObliczajAutomatycznie(cbNieObliczajAutomatycznie);
  // The entry counts months from 1, the arrays from 0: March is m = 3 and eWydane[2].
  for (int m = 1; m <= 12; ++m) {
    r.SetKwotaLekiMiesiac(m, eWydane[std::size_t(m - 1)].Curr());
    r.SetKwotaLekiMiesiac2(m, opwz::TCurrencyRecord::Create(eDoOdliczenia[std::size_t(m - 1)].Curr(), false));
  }
  r.SetPies(ePies.Curr());
  r.SetSamochod(eSamochod.Curr());
  r.SetPrzewodnik(ePrzewodnik.Curr());
  r.SetOdliczeniaNielimitowane(eOdliczeniaNielimitowane.Curr());
  // Deductible amounts are open for typing only while the option is on; otherwise they just show
  // what the engine returns.
  eDoOdliczeniaEnabled.fill(cbNieObliczajAutomatycznie);
  const Currency total = r.Calculate();
  r.UpdateKwotaLekiMiesiac2();
  for (int m = 1; m <= 12; ++m) {
    const opwz::TCurrencyRecord rec = r.GetKwotaLekiMiesiac2(m);
    TEditModel& e = eDoOdliczenia[std::size_t(m - 1)];
    // An empty record and a zero amount differ here: the first blanks the edit, the second is
    // shown as an amount.
    if (rec.IsEmpty)
      e.SetText(QString());
    else
      e.SetCurr(rec.Kwota);
  }
  if (borrowed) FRehabilitacja = nullptr;
  return total;
}

// Stopping the timer keeps a late tick from writing into the entry after the dialog has closed.
void TWZRehabilitacja_Form::Finish() {
  FSendTimer->stop();
  FClosed = true;
}

// The lock makes a following Close() skip its question. Nothing is copied here, since ShowModal
// calculates from the edits once run has returned.
void TWZRehabilitacja_Form::Zatwierdz() {
  FCloseQueryLock = true;
  Finish();
}

// Puts the snapshot's amounts back into the edits, and ShowModal then takes its result from those.
void TWZRehabilitacja_Form::Porzuc() {
  FCloseQueryLock = true;
  SetRehabilitacjaData(*FTempData);
  Finish();
}

// Leaves the dialog open and the snapshot untouched, so dropping the changes still brings the
// amounts back. The total is blanked at once; the entry follows with the delayed recalculation.
void TWZRehabilitacja_Form::Wyczysc() {
  for (TEditModel* e : Fields()) e->SetText(QString());
  eKwotaOgolem.SetText(QString());
  FieldChanged();
}

// Asks only when the data differ from the snapshot and neither ending has been chosen yet. Without
// services nobody can be asked, and the changes are kept.
bool TWZRehabilitacja_Form::Close() {
  if (!FCloseQueryLock && IsModify()) {
    const QString answer =
        FServices ? FServices->MessageBox(QStringLiteral("Rehabilitacja"), QStringLiteral("Czy zatwierdzić zmiany?"),
                                          TMessagePicture::Question,
                                          {{QStringLiteral("Zapisz")}, {QStringLiteral("Nie zapisuj")},
                                           {QStringLiteral("Anuluj")}})
                  : QStringLiteral("Zapisz");
    // The answer is compared with the button captions, so these texts must match the ones above
    // exactly. Any other answer, Anuluj included, leaves the dialog open.
    if (answer == QStringLiteral("Zapisz")) {
      Zatwierdz();
      return true;
    }
    if (answer == QStringLiteral("Nie zapisuj")) {
      Porzuc();
      return true;
    }
    return false;
  }
  Finish();
  return true;
}

void TWZRehabilitacja_Form::KeyDown(int key) {
  if (key == Qt::Key_Escape) Close();
}

// The lazy match ends each limit tag at its nearest closing one; a greedy match would swallow two
// tags as a single name. The text between matches is copied starting at the end of the previous
// match, so a text without tags comes back unchanged.
QString TWZRehabilitacja_Form::ExpandLimits(const QString& text) {
  static const QRegularExpression re(QStringLiteral("<limit>(.*?)</limit>"));
  QString out;
  qsizetype from = 0;
  for (auto it = re.globalMatch(text); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    out += text.mid(from, m.capturedStart() - from);
    QString value;
    try {
      value = Tq2017::LimitPodatkowyAsText(m.captured(1), Tq2017::GetRokPodatkowy());
    } catch (const std::exception&) {
      // A limit that cannot be looked up does not cost the user the help text: its bare name
      // stands in place of the amount.
      value = m.captured(1);
    }
    out += value;
    from = m.capturedEnd();
  }
  return out + text.mid(from);
}

QString TWZRehabilitacja_Form::HelpText(THelpLink link) const {
  const bool mal = FKogo == kogo_malzonka;
  // Polish needs two cases here: P is the genitive and N the nominative, so a new text must take
  // the form its sentence calls for.
  const QString P = mal ? QStringLiteral("małżonka") : QStringLiteral("podatnika");
  const QString N = mal ? QStringLiteral("małżonek") : QStringLiteral("podatnik");
  QString t;
  switch (link) {
    case hlKwotaOgolem:
      t = QStringLiteral("Kwota wydatków ogółem ") + P +
          QStringLiteral(" na cele rehabilitacyjne oraz wydatki związane z ułatwieniem wykonywania czynności życiowych");
      break;
    case hlLeki:
      t = QStringLiteral("Dolny limit odliczeń w miesiącu wynosi <limit>LimitMiesiecznyWydatekNaLeki</limit> zł.\n"
                         "Program - na podstawie wpisanej kwoty wydanej na leki - obliczy kwotę możliwą do odliczenia "
                         "za dany miesiąc (tj. kwota wpisana za dany miesiąc minus "
                         "<limit>LimitMiesiecznyWydatekNaLeki</limit> zł).\n"
                         "Jeśli program ma nie obliczać kwoty, wybierz \"Nie obliczaj automatycznie\" - dotyczy "
                         "przypadków gdy ") +
          N +
          QStringLiteral(" odlicza wydatki na leki za przynajmniej jeden dany miesiąc na kilku PIT/O (tj. załączonych "
                         "do PIT-28 i PIT-37/PIT-36).");
      break;
    case hlNielimitowane:
      t = QStringLiteral("Kwota ") + P + QStringLiteral(" wydana na:") +
          QStringLiteral(
              "\n- adaptację i wyposażenie mieszkań oraz budynków mieszkalnych stosownie do potrzeb wynikających z "
              "niepełnosprawności;"
              "\n- przystosowanie pojazdów mechanicznych do potrzeb wynikających z niepełnosprawności;"
              "\n- zakup i naprawę indywidualnego sprzętu, urządzeń i narzędzi technicznych niezbędnych w "
              "rehabilitacji oraz ułatwiających wykonywanie czynności życiowych, stosownie do potrzeb wynikających "
              "z niepełnosprawności, z wyjątkiem sprzętu gospodarstwa domowego;"
              "\n- zakup wydawnictw i materiałów (pomocy) szkoleniowych, stosownie do potrzeb wynikających z "
              "niepełnosprawności;"
              "\n- odpłatność za pobyt na turnusie rehabilitacyjnym;"
              "\n- odpłatność za pobyt na leczeniu w zakładzie lecznictwa uzdrowiskowego, za pobyt w zakładzie "
              "rehabilitacji leczniczej, zakładach opiekuńczo-leczniczych i pielęgnacyjno-opiekuńczych oraz "
              "odpłatność za zabiegi rehabilitacyjne;"
              "\n- opiekę pielęgniarską w domu nad osobą niepełnosprawną w okresie przewlekłej choroby "
              "uniemożliwiającej poruszanie się oraz usługi opiekuńcze świadczone dla osób niepełnosprawnych "
              "zaliczonych do I grupy inwalidztwa;"
              "\n- opłacenie tłumacza języka migowego;"
              "\n- kolonie i obozy dla dzieci i młodzieży niepełnosprawnej oraz dzieci osób niepełnosprawnych, "
              "które nie ukończyły 25 roku życia;"
              "\n- odpłatny, konieczny przewóz na niezbędne zabiegi leczniczo-rehabilitacyjne osoby "
              "niepełnosprawnej – karetką transportu sanitarnego lub osoby niepełnosprawnej, zaliczonej do I lub "
              "II grupy inwalidztwa, oraz dzieci niepełnosprawnych do lat 16 – również innymi środkami transportu "
              "niż karetka transportu sanitarnego;"
              "\n- odpłatne przejazdy środkami transportu publicznego związane z pobytem: na turnusie "
              "rehabilitacyjnym, w zakładzie lecznictwa uzdrowiskowego, w zakładzie rehabilitacji leczniczej, "
              "zakładach opiekuńczo-leczniczych i pielęgnacyjno-opiekuńczych, na koloniach i obozach dla dzieci i "
              "młodzieży niepełnosprawnej oraz dzieci osób niepełnosprawnych, które nie ukończyły 25 roku życia.");
      break;
    case hlPrzewodnik:
      t = QStringLiteral("Kwota ") + P +
          QStringLiteral(" wydana na opłacenie przewodników osób niewidomych I lub II grupy inwalidztwa oraz osób z "
                         "niepełnosprawnością narządu ruchu zaliczonych do I grupy inwalidztwa (można odliczyć "
                         "maksymalnie <limit>LimitRocznyOplaceniePrzewodnikow</limit> zł)");
      break;
    case hlSamochod:
      t = QStringLiteral("Kwota ") + P +
          QStringLiteral(" wydana na używanie samochodu osobowego, stanowiącego własność (współwłasność) osoby "
                         "niepełnosprawnej lub ") +
          P +
          QStringLiteral(" mającego na utrzymaniu osobę niepełnosprawną albo dziecko niepełnosprawne, które nie "
                         "ukończyło 16 roku życia (można odliczyć maksymalnie "
                         "<limit>LimitRocznyWydatekNaSamochodOsobowy</limit> zł)");
      break;
    case hlPies:
      t = QStringLiteral("Kwota ") + P +
          QStringLiteral(" wydana na utrzymanie psa asystującego, o którym mowa w ustawie o rehabilitacji "
                         "zawodowej (można odliczyć maksymalnie <limit>LimitRocznyUtrzymaniePsaPrzewodnika</limit> "
                         "zł)");
      break;
  }
  // Limits are filled in after the pieces are joined, so a tag may stand in any piece.
  return ExpandLimits(t);
}
