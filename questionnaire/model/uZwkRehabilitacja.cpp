/*
 * Moves one person's rehabilitation answers between the questionnaire and the rehabilitation block
 * of a PIT/O column. The collection holds an item per person, and each item has two sets of
 * answers of the same type, one for the scale and one for the lump sum. For every transfer the
 * collection receives the item, the target and the column; the target picks the set and Blok finds
 * the block below the column. The set then copies its fields to or from the boxes, and a missing
 * column or block turns the transfer into a no-op. The child fields must have been created before
 * any of this, as they are used without a null check.
 */
#include "questionnaire/model/uZwkRehabilitacja.h"

#include "engine/TFormularz.h"
#include "engine/TPoleFormularza.h"

namespace {

const QString kBlok = QStringLiteral("PITO_Rehabilitacyjne.PITO_pp1Rehabilitacyjne");
// The month is padded to two digits: 3 gives PITO_ppLeki03 and 12 gives PITO_ppLeki12. The
// deductible part is a box beside it with a longer name, PITO_ppLeki03DoOdliczenia, not a child of
// it.
QString Leki(int m) { return QStringLiteral("PITO_ppLeki%1").arg(m, 2, 10, QLatin1Char('0')); }
QString LekiDoOdliczenia(int m) { return Leki(m) + QStringLiteral("DoOdliczenia"); }
const QString kPies = QStringLiteral("PITO_PiesAsystujacy");
const QString kSamochod = QStringLiteral("PITO_SamochodOsobowy");
const QString kPrzewodnik = QStringLiteral("PITO_Przewodnik");
const QString kBezLimitu = QStringLiteral("PITO_OdliczeniaRehabilitacyjneBezLimitu");
const QString kNieObliczaj = QStringLiteral("PITO_ppRehabNieObliczajAutomatem");

// Passes a null column on as a null block, so the callers need only one test.
TFormNode* Blok(TFormNode* pKolumna) { return pKolumna ? pKolumna->FindMember(kBlok) : nullptr; }

}  // namespace

// --- one return kind ---------------------------------------------------------------------------------

void TRehabilitacja::CreateChilds() {
  TSubNode::CreateChilds();
  // Months run from 1 to 12 in ids and box names but from 0 to 11 in the arrays. Both fields of a
  // month get the same id, so the id alone does not tell the medicines from their deductible part.
  for (int m = 1; m <= 12; ++m) {
    const QString id = QStringLiteral("miesiac ") + QString::number(m);
    FLeki[m - 1] = Make<TZezCurrency>(this, id);
    FLekiDoOdlicz[m - 1] = Make<TZezCurrency>(this, id);
  }
  FPies = Make<TZezCurrency>(this, QStringLiteral("FPies: TZezCurrency"));
  FSamochod = Make<TZezCurrency>(this, QStringLiteral("FSamochod: TZezCurrency"));
  FPrzewodnik = Make<TZezCurrency>(this, QStringLiteral("FPrzewodnik: TZezCurrency"));
  FNielimitowane = Make<TZezCurrency>(this, QStringLiteral("FNielimitowane: TZezCurrency"));
  FRehabNieObliczajAutomatem = Make<TZezBoolean>(this, QStringLiteral("FRehabNieObliczajAutomatem: TZezBoolean"));
}

void TRehabilitacja::Update() {
  TSubNode::Update();
  for (int m = 0; m < 12; ++m) {
    FLeki[m]->Update(nullptr, true);
    FLekiDoOdlicz[m]->Update(nullptr, true);
  }
  for (TZezField* f : std::initializer_list<TZezField*>{FPies, FSamochod, FPrzewodnik, FNielimitowane,
                                                        FRehabNieObliczajAutomatem}) {
    f->Update(nullptr, true);
  }
}

void TRehabilitacja::Zapisz(TFormNode* pBlok) {
  if (!pBlok) return;
  // The zwk:: prefix is needed: inside the class the plain name finds the member Zapisz, which
  // hides the free function. The same holds for Czytaj below.
  zwk::Zapisz(FRehabNieObliczajAutomatem, zwk::Pole(pBlok, kNieObliczaj));
  for (int m = 1; m <= 12; ++m) zwk::Zapisz(FLeki[m - 1], zwk::Pole(pBlok, Leki(m)));
  for (int m = 1; m <= 12; ++m) zwk::Zapisz(FLekiDoOdlicz[m - 1], zwk::Pole(pBlok, LekiDoOdliczenia(m)));
  zwk::Zapisz(FPies, zwk::Pole(pBlok, kPies));
  zwk::Zapisz(FSamochod, zwk::Pole(pBlok, kSamochod));
  zwk::Zapisz(FPrzewodnik, zwk::Pole(pBlok, kPrzewodnik));
  zwk::Zapisz(FNielimitowane, zwk::Pole(pBlok, kBezLimitu));
}

void TRehabilitacja::Czytaj(TFormNode* pBlok) {
  if (!pBlok) return;
  for (int m = 1; m <= 12; ++m) zwk::Czytaj(FLeki[m - 1], zwk::Pole(pBlok, Leki(m)));
  for (int m = 1; m <= 12; ++m) zwk::Czytaj(FLekiDoOdlicz[m - 1], zwk::Pole(pBlok, LekiDoOdliczenia(m)));
  zwk::Czytaj(FPies, zwk::Pole(pBlok, kPies));
  zwk::Czytaj(FSamochod, zwk::Pole(pBlok, kSamochod));
  zwk::Czytaj(FPrzewodnik, zwk::Pole(pBlok, kPrzewodnik));
  zwk::Czytaj(FNielimitowane, zwk::Pole(pBlok, kBezLimitu));
  zwk::Czytaj(FRehabNieObliczajAutomatem, zwk::Pole(pBlok, kNieObliczaj));
}

// Gives 28 amounts: twelve months of medicines, their twelve deductible parts, then the four
// single expenses.
std::vector<TZezCurrency*> TRehabilitacja::Kwoty() const {
  std::vector<TZezCurrency*> out(FLeki.begin(), FLeki.end());
  out.insert(out.end(), FLekiDoOdlicz.begin(), FLekiDoOdlicz.end());
  out.insert(out.end(), {FPies, FSamochod, FPrzewodnik, FNielimitowane});
  return out;
}

TIntf<IZezCurrency> TRehabilitacja::GetLeki(TMonthsRange pMonth) {
  // TMonthsRange is a plain int, so the range has to be tested here. Month 1 reads FLeki[0], while
  // 0 and 13 would fall outside the array.
  return pMonth >= 1 && pMonth <= 12 ? TIntf<IZezCurrency>(FLeki[pMonth - 1]) : nullptr;
}

TIntf<IZezCurrency> TRehabilitacja::GetLekiDoOdliczenia(TMonthsRange pMonth) {
  return pMonth >= 1 && pMonth <= 12 ? TIntf<IZezCurrency>(FLekiDoOdlicz[pMonth - 1]) : nullptr;
}

QString TRehabilitacja::SciezkaBloku() { return kBlok; }

QStringList TRehabilitacja::SciezkiPol() {
  QStringList out;
  // Each month's two boxes stand next to each other here, while Kwoty lists all the medicines
  // first, so positions in the two lists do not match. With the flag there are 29 paths.
  for (int m = 1; m <= 12; ++m) out << Leki(m) << LekiDoOdliczenia(m);
  out << kPies << kSamochod << kPrzewodnik << kBezLimitu << kNieObliczaj;
  return out;
}

// --- a person ----------------------------------------------------------------------------------------

void TRehabilitacjaForma::CreateChilds() {
  TOdliczenieOsoby::CreateChilds();
  // Both sets are made for every item, whether used or not, so the collection can pick either one
  // without testing for null.
  Skala = Make<TRehabilitacja>(this, QString());
  Ryczalt = Make<TRehabilitacja>(this, QString());
}

void TRehabilitacjaForma::Update() {
  TOdliczenieOsoby::Update();
  Skala->Update();
  Ryczalt->Update();
}

void TRehabilitacjaForma::CheckErrors() {
  TOdliczenieOsoby::CheckErrors();
  // Only the lump-sum amounts go through this check here, in the order of Kwoty.
  for (TZezCurrency* f : Ryczalt->Kwoty()) SprawdzZmarlego(f, true);
}

// --- the collection ----------------------------------------------------------------------------------

TZezNode* TRehabilitacjaCol::AddKogo(TKogoDane pKogo) {
  if (TZezNode* item = GetItemByKogo(pKogo)) return item;
  return TOdliczeniaOsobColIntf::AddKogo(pKogo);
}

TOdliczenieOsoby* TRehabilitacjaCol::NowyElement() {
  return TSysInterfaced::Make<TRehabilitacjaForma>(this, QStringLiteral("TRehabilitacjaForma"));
}

bool TRehabilitacjaCol::Dany(TOdliczenieOsoby* pItem, TCelOdliczenia pCel) {
  auto* r = static_cast<TRehabilitacjaForma*>(pItem);
  // Every target other than coRyczalt means the scale set. Zapisz and Czytaj choose in the same
  // way, and the three must agree. The cast relies on NowyElement making nothing but
  // TRehabilitacjaForma.
  return !(pCel == coRyczalt ? r->Ryczalt : r->Skala)->DeepEmpty();
}

void TRehabilitacjaCol::Zapisz(TOdliczenieOsoby* pItem, TCelOdliczenia pCel, TFormularz*, TFormNode* pKolumna) {
  auto* r = static_cast<TRehabilitacjaForma*>(pItem);
  (pCel == coRyczalt ? r->Ryczalt : r->Skala)->Zapisz(Blok(pKolumna));
}

bool TRehabilitacjaCol::MaDane(TFormularz*, TFormNode* pKolumna) {
  TFormNode* b = Blok(pKolumna);
  // A column without the block counts as having no data.
  return b && !b->DeepNull();
}

void TRehabilitacjaCol::Czytaj(TOdliczenieOsoby* pItem, TCelOdliczenia pCel, TFormularz*, TFormNode* pKolumna) {
  auto* r = static_cast<TRehabilitacjaForma*>(pItem);
  (pCel == coRyczalt ? r->Ryczalt : r->Skala)->Czytaj(Blok(pKolumna));
}

void TRehabilitacjaCol::Wyczysc(TFormularz*, TFormNode* pKolumna) {
  // Empties the whole block, the flag included, and leaves the rest of the column alone.
  if (TFormNode* b = Blok(pKolumna)) b->SetDeepEmpty(true);
}

TEnumRodzajRozliczenia TRehabilitacjaCol::RequiredRodzajRozliczenia(TEnumRodzajRozliczenia pValue) {
  TRehabilitacjaForma* m = Item(kdMal);
  // Answers in either set of the kdMal item call for a settlement that includes both spouses. A
  // request for rroMalzonkowOsobno already does and is kept; any other value becomes
  // rroMalzonkowRazem. With no such item, or with both sets null, the request comes back
  // unchanged.
  if (m && (!m->Skala->DeepNull() || !m->Ryczalt->DeepNull()) && pValue != rroMalzonkowOsobno) return rroMalzonkowRazem;
  return pValue;
}
