/*
 * Children's data and rehabilitation expenses are written item by item into a calculation set, and
 * computed amounts are read back after a recalculation. TWZZestaw creates the set, its PITSkala
 * and its annexes on first use, and binds each child's entry to one numbered section of one annex.
 * An entry also keeps its values in fields, so they can move to another section or into a set of
 * another kind. Inserting or deleting a child shifts values between entries that stay in place,
 * while a thread-local flag suspends recalculation.
 */
#include "opwz/UWZZestaw.h"

#include "transfer/UDataTransferExports.h"

#include <algorithm>

namespace {

// True while entries move. The entries are used on the thread that owns
// the request window only; each thread has its own flag.
thread_local bool gEntriesMoving = false;


// A child path is prefix + section number + suffix: the prefix opens the bracket and the suffix
// closes it. Section 2 with kPeselSuffix gives
// "PITO.PITO_DaneIdentyfikacyjneDziecka[2].PITO_PESELDziecka.Tekst".
const QString kDzieckoPrefix = QStringLiteral("PITO.PITO_DaneIdentyfikacyjneDziecka[");
const QString kDzieckoPodPrefix = QStringLiteral("PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[");
const QString kDzieckoMalPrefix = QStringLiteral("PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[");
const QString kPeselSuffix = QStringLiteral("].PITO_PESELDziecka.Tekst");
const QString kImieSuffix = QStringLiteral("].PITO_ImieDziecka.Tekst");
const QString kNazwiskoSuffix = QStringLiteral("].PITO_NazwiskoDziecka.Tekst");
const QString kDataUrSuffix = QStringLiteral("].PITO_DataUrDziecka.Data");
const QString kCalyRokSuffix =
    QStringLiteral("].PITO_OdliczeniePITOsobaFizyczna.PITO_OdliczenieCalyRok.Logiczny");
const QString kMiesiacSuffix = QStringLiteral("].PITO_OdliczeniePITOsobaFizyczna.PITO_OdliczenieMiesiac.");
const QString kKwotaSuffix =
    QStringLiteral("].PITO_OdliczeniePITOsobaFizyczna.PITO_PrzyslugOdliczenieZTytUlgiNaDzieci.Kwota");

// The "%s" stays in these templates until TRehabilitacja::Item replaces it with the person. This
// constant must stand above those built from it, because they are initialised in order of
// definition.
const QString kRehPrefix = QStringLiteral("PITO.%s.PITO_Rehabilitacyjne.PITO_pp1Rehabilitacyjne");
const QString kRehNieObliczaj = kRehPrefix + QStringLiteral(".PITO_ppRehabNieObliczajAutomatem.Logiczny");
const QString kRehPies = kRehPrefix + QStringLiteral(".PITO_PiesAsystujacy.Kwota");
const QString kRehSamochod = kRehPrefix + QStringLiteral(".PITO_SamochodOsobowy.Kwota");
const QString kRehPrzewodnik = kRehPrefix + QStringLiteral(".PITO_Przewodnik.Kwota");
const QString kRehBezLimitu = kRehPrefix + QStringLiteral(".PITO_OdliczeniaRehabilitacyjneBezLimitu.Kwota");
const QString kRehRazem = kRehPrefix + QStringLiteral(".Kwota");

// The month is padded to two digits: month 3 gives "PITO_ppLeki03.Kwota", or
// "PITO_ppLeki03DoOdliczenia.Kwota" for the deductible amount.
QString LekiPath(int m, bool doOdliczenia) {
  return kRehPrefix + QStringLiteral(".PITO_ppLeki") + QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')) +
         (doOdliczenia ? QStringLiteral("DoOdliczenia.Kwota") : QStringLiteral(".Kwota"));
}

// A box the form's model lacks is not written.
void WriteText(const TIntf<IDataTransferItem>& item, const QString& value) {
  if (!item) return;
  if (value.isEmpty()) item->SetIsEmpty(true);
  else item->SetAsString(value);
}

void WriteCurr(const TIntf<IDataTransferItem>& item, Currency value) {
  if (!item) return;
  // Zero and "no amount" are the same to the item: both leave it empty.
  if (value.IsZero()) item->SetIsEmpty(true);
  else item->SetAsCurr(value);
}

}  // namespace

TDataTransfer_RodzajRozliczenia WZRodzajDoRodzajuZestawu(TWZRodzajRozliczenia value) {
  switch (value) {
    case wzrr_podatnika: return rrPodatnika;
    case wzrr_maloznkow:
    case wzrr_maloznkowZmarl: return rrMalzonkowRazem;
    case wzrr_osobySamotnieWychDziecko: return rrOsobySamotnieWychowujacejDziecko;
    case wzrr_nieOkreslono: break;
  }
  // Reached for wzrr_nieOkreslono and for a value outside the enum.
  return rrUndefined;
}

// ---- TWZUlgaNaDziecko ---------------------------------------------------------------------

TWZUlgaNaDziecko::TWZUlgaNaDziecko(TIntf<IDataTransferSet> zestaw, TIntf<IDataTransferPITO> pito,
                                   TIntf<IDataTransferPITSkala> pitSkala, int nrSekcjiUlgi)
    : FPITO(std::move(pito)),
      FNrSekcjiUlgi(QString::number(nrSekcjiUlgi)),
      FPITSkala(std::move(pitSkala)),
      FZestaw(std::move(zestaw)) {}

int TWZUlgaNaDziecko::NrSekcjiUlgi() const {
  bool ok = false;
  const int n = FNrSekcjiUlgi.toInt(&ok);
  return ok ? n : 0;
}

TIntf<IDataTransferItem> TWZUlgaNaDziecko::Item(const QString& prefix, const QString& suffix) const {
  // Without an annex the answer is a null item; the setters then keep the value in their field
  // only.
  if (!FPITO) return {};
  return FPITO->FindItemByAnalytic(prefix + FNrSekcjiUlgi + suffix);
}

TIntf<IDataTransferItem> TWZUlgaNaDziecko::PersonItem(bool mal, const QString& suffix) const {
  return Item(mal ? kDzieckoMalPrefix : kDzieckoPodPrefix, suffix);
}

// The field is set even when no item is found, since CopyDataTo reads the fields and not the
// items.
void TWZUlgaNaDziecko::SetPesel(const QString& value) {
  FPesel = value;
  WriteText(Item(kDzieckoPrefix, kPeselSuffix), value);
}

void TWZUlgaNaDziecko::SetImie(const QString& value) {
  FImie = value;
  WriteText(Item(kDzieckoPrefix, kImieSuffix), value);
}

void TWZUlgaNaDziecko::SetNazwisko(const QString& value) {
  FNazwisko = value;
  WriteText(Item(kDzieckoPrefix, kNazwiskoSuffix), value);
}

void TWZUlgaNaDziecko::SetDataUr(double value) {
  FDataUr = value;
  TIntf<IDataTransferItem> item = Item(kDzieckoPrefix, kDataUrSuffix);
  if (!item) return;
  // A date of 0 stands for no date.
  if (value == 0) item->SetIsEmpty(true);
  else item->SetAsDate(value);
}

void TWZUlgaNaDziecko::SetCalyRok(bool mal, bool value) {
  FCalyRok[mal] = value;
  TIntf<IDataTransferItem> item = PersonItem(mal, kCalyRokSuffix);
  if (!item) return;
  // An unticked box is written as empty, not as an explicit false.
  if (value) item->SetAsBool(true);
  else item->SetIsEmpty(true);
}

void TWZUlgaNaDziecko::SetMiesiace(bool mal, const TMiesiace& value) {
  FMiesiace[mal] = value;
  for (int m = 1; m <= 12; ++m) {
    TIntf<IDataTransferItem> item = PersonItem(mal, kMiesiacSuffix + QString::number(m) + QStringLiteral(".Logiczny"));
    if (!item) continue;
    // With no month chosen all twelve items are emptied. Otherwise the unchosen months get an
    // explicit false: for a set holding only month 3, item 3 is true and the other eleven are
    // false.
    if (value.none()) item->SetIsEmpty(true);
    else item->SetAsBool(value.test(std::size_t(m)));
  }
}

Currency TWZUlgaNaDziecko::GetKwota(bool mal) {
  // Each read outside a move recalculates the whole set first, so the amount reflects all writes
  // made so far. During a move the sections are half shifted, so the amount last stored is
  // returned instead.
  if (!gEntriesMoving) {
    if (FZestaw) FZestaw->Calculate();
    TIntf<IDataTransferItem> item = PersonItem(mal, kKwotaSuffix);
    FKwota[mal] = item ? item->GetAsCurr() : Currency();
  }
  return FKwota[mal];
}

void TWZUlgaNaDziecko::SetKwota(bool mal, Currency value) {
  // The stored amount lasts only until the next GetKwota outside a move, which replaces it with
  // what the item holds after recalculation.
  FKwota[mal] = value;
  WriteCurr(PersonItem(mal, kKwotaSuffix), value);
}

// Going through the target's setters writes the values into the target's section as well as its
// fields.
void TWZUlgaNaDziecko::CopyDataTo(TWZUlgaNaDziecko& ulga) const {
  ulga.SetPesel(FPesel);
  ulga.SetImie(FImie);
  ulga.SetNazwisko(FNazwisko);
  ulga.SetDataUr(FDataUr);
  ulga.SetCalyRok(false, FCalyRok[0]);
  ulga.SetCalyRok(true, FCalyRok[1]);
  ulga.SetMiesiace(false, FMiesiace[0]);
  ulga.SetMiesiace(true, FMiesiace[1]);
}

// Not const, because GetKwota may recalculate and store a new amount. The data goes first, then
// the two amounts, which would otherwise be missing from the target.
void TWZUlgaNaDziecko::CopyTo(TWZUlgaNaDziecko& ulga) {
  CopyDataTo(ulga);
  ulga.SetKwota(false, GetKwota(false));
  ulga.SetKwota(true, GetKwota(true));
}

void TWZUlgaNaDziecko::SetEmpty() {
  SetPesel(QString());
  SetImie(QString());
  SetNazwisko(QString());
  SetDataUr(0);
  SetCalyRok(false, false);
  SetCalyRok(true, false);
  SetMiesiace(false, TMiesiace());
  SetMiesiace(true, TMiesiace());
  SetKwota(false, Currency());
  SetKwota(true, Currency());
}

// ---- TRehabilitacja -----------------------------------------------------------------------------

TRehabilitacja::TRehabilitacja(TIntf<IDataTransferSet> Zestaw, TIntf<IDataTransferPITO> PITO, TKogoDanePIT Kogo)
    : FZestaw(std::move(Zestaw)), FPITO(std::move(PITO)), FKogo(Kogo) {}

TIntf<IDataTransferItem> TRehabilitacja::Item(const QString& szablon) const {
  if (!FPITO) return {};
  QString path = szablon;
  // Any value other than kogo_malzonka selects the taxpayer.
  path.replace(QStringLiteral("%s"), FKogo == kogo_malzonka ? QStringLiteral("Malzonek") : QStringLiteral("Podatnik"));
  return FPITO->FindItemByAnalytic(path);
}

// The leading :: is needed: inside the class the plain name finds this member, which hides the
// helper above.
void TRehabilitacja::WriteCurr(const QString& szablon, Currency value) { ::WriteCurr(Item(szablon), value); }

void TRehabilitacja::SetPies(Currency value) {
  FPies = value;
  WriteCurr(kRehPies, value);
}

void TRehabilitacja::SetSamochod(Currency value) {
  FSamochod = value;
  WriteCurr(kRehSamochod, value);
}

void TRehabilitacja::SetPrzewodnik(Currency value) {
  FPrzewodnik = value;
  WriteCurr(kRehPrzewodnik, value);
}

void TRehabilitacja::SetOdliczeniaNielimitowane(Currency value) {
  FOdliczeniaNielimitowane = value;
  WriteCurr(kRehBezLimitu, value);
}

void TRehabilitacja::SetNieObliczajAutomatycznie(bool value) {
  FNieObliczajAutomatycznie = value;
  // Unlike the amounts, false is written as a value here and does not empty the item.
  if (TIntf<IDataTransferItem> item = Item(kRehNieObliczaj)) item->SetAsBool(value);
}

// Index is the month, 1 to 12, and is not checked; the array counts from 0.
void TRehabilitacja::SetKwotaLekiMiesiac(int Index, Currency value) {
  FKwotaLekiMiesiac[Index - 1] = value;
  WriteCurr(LekiPath(Index, false), value);
}

void TRehabilitacja::SetKwotaLekiMiesiac2(int Index, const opwz::TCurrencyRecord& value) {
  FKwotaLekiMiesiac2[Index - 1] = value;
  // Only the amount reaches the item, so a zero empties it whatever IsEmpty says; the flag itself
  // stays in the field.
  WriteCurr(LekiPath(Index, true), value.Kwota);
}

Currency TRehabilitacja::Calculate() {
  if (FZestaw) FZestaw->Calculate();
  TIntf<IDataTransferItem> item = Item(kRehRazem);
  return item ? item->GetAsCurr() : Currency();
}

// Reads without recalculating, so call Calculate first when expenses have changed. A month whose
// item is not found becomes a zero amount marked empty.
void TRehabilitacja::UpdateKwotaLekiMiesiac2() {
  for (int m = 1; m <= 12; ++m) {
    TIntf<IDataTransferItem> item = Item(LekiPath(m, true));
    FKwotaLekiMiesiac2[m - 1] =
        item ? opwz::TCurrencyRecord::Create(item->GetAsCurr(), item->GetIsEmpty())
             : opwz::TCurrencyRecord::Create({}, true);
  }
}

// NieObliczajAutomatycznie is not touched and keeps its setting.
void TRehabilitacja::Clear() {
  for (int m = 1; m <= 12; ++m) {
    SetKwotaLekiMiesiac(m, Currency());
    SetKwotaLekiMiesiac2(m, opwz::TCurrencyRecord::Create(Currency(), false));
  }
  SetPies(Currency());
  SetSamochod(Currency());
  SetPrzewodnik(Currency());
  SetOdliczeniaNielimitowane(Currency());
}

// ---- TWZZestaw ------------------------------------------------------------------------------------

TWZZestaw::TWZZestaw(TWZSetFactory factory) : FFactory(std::move(factory)) {
  if (!FFactory) FFactory = [](TDataTransfer_RodzajRozliczenia k) { return CreateDataTransferSet(k); };
}

TWZZestaw::~TWZZestaw() {
  // The rehabilitation entries, annexes and PITSkala are let go before the set they were obtained
  // from. Written out, this order does not depend on how the members are declared.
  for (auto& r : FRehabilitacje) r.reset();
  FPITYO.clear();
  FPITSkala = {};
  FZestaw = {};
  FUlgaNaDziecko.clear();
}

bool TWZZestaw::EntriesMoving() { return gEntriesMoving; }

// The previous state is saved so that guards can nest: when an inner one ends, the flag stays true
// until the outer one ends too.
TWZEntriesMoving::TWZEntriesMoving() : FPrevious(gEntriesMoving) { gEntriesMoving = true; }
TWZEntriesMoving::~TWZEntriesMoving() { gEntriesMoving = FPrevious; }

const TIntf<IDataTransferSet>& TWZZestaw::Zestaw() {
  // The kind is read at the moment of creation, so a later change of kind has to drop the set to
  // take effect.
  if (!FZestaw) FZestaw = FFactory(WZRodzajDoRodzajuZestawu(FRodzajRozliczenia));
  return FZestaw;
}

const TIntf<IDataTransferPITSkala>& TWZZestaw::PITSkala() {
  // The call to Zestaw() in the condition creates the set, which is why FZestaw can be used
  // directly afterwards.
  if (!FPITSkala && Zestaw()) FPITSkala = FZestaw->GetPITSkala(kogo_podatnika, true, rp_Default);
  return FPITSkala;
}

const TIntf<IDataTransferPITO>& TWZZestaw::PITOAnnex(int index) {
  // Annexes are added in order up to the index, so a position in the list equals the annex number.
  // Without a PITSkala a null handle fills the place. The returned reference points into the
  // vector and may dangle once the list grows.
  while (int(FPITYO.size()) <= index) {
    const int i = int(FPITYO.size());
    FPITYO.push_back(PITSkala() ? FPITSkala->GetDataTransferPITO(i, true) : TIntf<IDataTransferPITO>());
  }
  return FPITYO[std::size_t(index)];
}

int TWZZestaw::MaxSekcji() {
  // Sections are counted by looking up the PESEL item of section 1, 2 and so on until one is not
  // found. Zero also means "not counted yet", so a model without sections is probed again on each
  // call. A count above zero is kept, also across a change of kind.
  if (FMaxSekcjiUlgaNaDzieciNaPITO == 0) {
    const TIntf<IDataTransferPITO>& pito = PITOAnnex(0);
    int k = 0;
    while (pito && pito->FindItemByAnalytic(kDzieckoPrefix + QString::number(k + 1) + kPeselSuffix)) ++k;
    FMaxSekcjiUlgaNaDzieciNaPITO = k;
  }
  // A model without child sections places every child on the first annex,
  // where no box of it is found and nothing is written.
  return FMaxSekcjiUlgaNaDzieciNaPITO > 0 ? FMaxSekcjiUlgaNaDzieciNaPITO : 1;
}

const TIntf<IDataTransferPITO>& TWZZestaw::PITODziecka(int nrDziecka) {
  // MaxSekcji() must run first, because it fills the field tested on the next line. With 2
  // sections per annex, child 3 falls on annex (3 - 1) / 2 = 1, the second one.
  const int max = MaxSekcji();
  return PITOAnnex(FMaxSekcjiUlgaNaDzieciNaPITO > 0 ? (nrDziecka - 1) / max : 0);
}

std::shared_ptr<IWZUlgaNaDziecko> TWZZestaw::NewEntry(int nrDziecka) {
  const TIntf<IDataTransferPITO>& pito = PITODziecka(nrDziecka);
  // The section is the child's place within its annex: with 2 sections, child 3 gets (3 - 1) % 2 +
  // 1 = 1. The calls here add no annex, so the reference to pito stays valid.
  return std::make_shared<TWZUlgaNaDziecko>(Zestaw(), pito, PITSkala(), (nrDziecka - 1) % MaxSekcji() + 1);
}

TWZUlgaNaDziecko& TWZZestaw::GetUlgaNaDziecko(int nrDziecka) {
  while (int(FUlgaNaDziecko.size()) < nrDziecka) FUlgaNaDziecko.emplace_back();
  // Numbers start at 1; a lower one would index outside the vector. Slots skipped on the way stay
  // null until asked for. The entry lives behind a shared pointer, so the returned reference
  // survives growth of the vector.
  auto& slot = FUlgaNaDziecko[std::size_t(nrDziecka - 1)];
  if (!slot) slot = NewEntry(nrDziecka);
  return *slot->GetObject();
}

TRehabilitacja& TWZZestaw::GetRehabilitacja(TKogoDanePIT Kogo) {
  auto& r = FRehabilitacje[Kogo == kogo_malzonka ? 1 : 0];
  if (!r) {
    const TIntf<IDataTransferPITO>& pito = PITOAnnex(0);
    r = std::make_unique<TRehabilitacja>(Zestaw(), pito, Kogo);
  }
  return *r;
}

void TWZZestaw::SetRodzajRozliczenia(TWZRodzajRozliczenia Value) {
  // Choosing the same kind again keeps the set and everything entered in it.
  if (Value == FRodzajRozliczenia) return;
  for (auto& r : FRehabilitacje) r.reset();
  FPITYO.clear();
  FPITSkala = {};
  FZestaw = {};
  // Must be set before the entries are created again below, since Zestaw() picks the new set's
  // kind from it.
  FRodzajRozliczenia = Value;
  // The children entered so far move into a set of the new kind, so that
  // their amounts are computed for it.
  std::vector<std::shared_ptr<IWZUlgaNaDziecko>> stare;
  // The swap leaves null slots behind, so GetUlgaNaDziecko builds new entries in the new set while
  // the old objects stay alive as the source. A slot that was null before stays null.
  stare.swap(FUlgaNaDziecko);
  FUlgaNaDziecko.resize(stare.size());
  for (std::size_t i = 0; i < stare.size(); ++i) {
    if (stare[i]) stare[i]->GetObject()->CopyDataTo(GetUlgaNaDziecko(int(i) + 1));
  }
}

void TWZZestaw::InsertDziecko(int nrDziecka) {
  // Without this guard every CopyTo below would recalculate the set and read amounts from sections
  // already partly shifted.
  TWZEntriesMoving moving;
  const int count = UlgaNaDzieciCount();
  // A number past the end appends: with 3 children, 7 becomes 4. Anything below 1 inserts at the
  // front.
  if (nrDziecka > count) nrDziecka = count + 1;
  if (nrDziecka < 1) nrDziecka = 1;
  FUlgaNaDziecko.emplace_back();
  // Runs from the back so that no entry is overwritten before it is copied. Inserting at 2 among 3
  // children copies 3 to 4, then 2 to 3, and entry 2 is emptied afterwards.
  for (int k = UlgaNaDzieciCount(); k >= nrDziecka + 1; --k) {
    GetUlgaNaDziecko(k - 1).CopyTo(GetUlgaNaDziecko(k));
  }
  GetUlgaNaDziecko(nrDziecka).SetEmpty();
}

void TWZZestaw::DeleteUlgaNaDziecko(int nrDziecka) {
  TWZEntriesMoving moving;
  const int count = UlgaNaDzieciCount();
  if (nrDziecka >= 1 && nrDziecka <= count) {
    // Runs forward, the reverse of insertion: deleting 2 of 4 copies 3 to 2, then 4 to 3.
    for (int k = nrDziecka; k <= count - 1; ++k) GetUlgaNaDziecko(k + 1).CopyTo(GetUlgaNaDziecko(k));
    // The last section is emptied before its entry goes, because the section remains in the set
    // and its old values would still be there at the next calculation.
    GetUlgaNaDziecko(count).SetEmpty();
    FUlgaNaDziecko.pop_back();
  }
  // The annexes no child needs leave the list (they stay in the set with
  // their sections emptied); a shorter list is not padded.
  const std::size_t positions = std::size_t(std::max((UlgaNaDzieciCount() - 1) / MaxSekcji() + 1, 1));
  // With 2 sections per annex, 3 children keep (3 - 1) / 2 + 1 = 2 annexes and 2 children keep 1.
  // With no children one annex still stays. PITOAnnex asks for a dropped annex again when a child
  // needs it.
  if (FPITYO.size() > positions) FPITYO.resize(positions);
}
