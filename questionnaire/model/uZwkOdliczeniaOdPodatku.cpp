/*
 * Moves each person's answers on other deductions from tax and on the art. 27g relief between
 * questionnaire items and form boxes. The collections override a set of hooks (Dany, Zapisz,
 * MaDane, Czytaj, Wyczysc) that receive an item, a purpose such as coSkala or coRyczalt, and a
 * PIT/O column. The purpose picks the answers inside the item, and the column picks the boxes. The
 * coLiniowka group uses PIT-36L boxes instead. Writing, reading, clearing and the path lists at
 * the end share the constants below, so changing a path affects all of them.
 */
#include "questionnaire/model/uZwkOdliczeniaOdPodatku.h"

#include "engine/TFormularz.h"
#include "engine/TPoleFormularza.h"
#include "forms/pito/TPITO_Pola.h"
#include "questionnaire/model/THolder.h"
#include "questionnaire/model/uZwkStateCheck.h"

namespace {

const QString kWyszkol = QStringLiteral("PITO_UlgaZaWyszkolenieUczniow.PITO_pp1UlgaZaWyszkolenieUczniow");
const QString kAktywiz = QStringLiteral("PITO_SkladkiZUSAktywiz.PITO_pp1SkladkiZUSAktywiz");
const QString kInne = QStringLiteral("PITO_InneUlgiOdPodatku.PITO_pp1InneUlgiOdPodatku");
// Looked up from the PIT/O itself and not from a column, so both persons and both purposes share
// this one description box.
const QString kInneOpis = QStringLiteral("PITO_OdliczeniaOdPodatku.PITO_InneUlgiOdPodatku_opis");
const QString kUlga = QStringLiteral("PITO_UlgaArt27g.PITO_pp1UlgaArt27g");
const QString kUlgaSkladki = QStringLiteral("PITO_UlgaArt27g.PITO_ppSkladkSpolecznDotUlgArt27g");
const QString kSposob = QStringLiteral("PITO_ppSposobObliczeniaUlgaArt27g");
const QString kProgram = QStringLiteral("UlgaArt27gObliczanaPrzezProgram");
const QString kSamodzielnie = QStringLiteral("UlgaArt27gObliczanaSamodzielnie");
// The other k36L box paths start with this section, which lets ClearForms empty them all through
// one node.
const QString k36LSekcja = QStringLiteral("PIT36L_UlgaArt27g");
const QString k36LSposob = QStringLiteral("PIT36L_UlgaArt27g.PIT36L_pp1UlgaArt27g");
const QString k36LProgram = QStringLiteral("UlgaAbolicyjnaObliczonaPrzezProgram");
const QString k36LSamodzielnie = QStringLiteral("UlgaAbolicyjnaObliczonaSamodzielnie");
const QString k36LSkladki = QStringLiteral("PIT36L_UlgaArt27g.PIT36L_ppSkladkSpolecznDotUlgArt27g");
const QString k36LUlga = QStringLiteral("PIT36L_UlgaArt27g.PIT36L_ppUlgaArt27g");

// A null field counts as not answered.
bool Dany(TZezField* f) { return f && !f->DeepEmpty(); }
void WyczyscGleboko(TFormNode* n) {
  if (n) n->SetDeepEmpty(true);
}
TFormNode* Wezel(TFormNode* pNode, const QString& pPath) { return pNode ? pNode->FindMember(pPath) : nullptr; }
// Column 2 takes the _mal element and any other number the _pod one, so c = 2 gives
// "PITO_ppSposobObliczeniaUlgaArt27g.PITO_ppSposobObliczeniaUlgaArt27g_mal".
QString ElementSposobu(int c) {
  return kSposob + u'.' + kSposob + (c == 2 ? QStringLiteral("_mal") : QStringLiteral("_pod"));
}

// The way answers into their element: the program way, else the own way,
// else the element emptied; then both bound to their items.
void ZapiszSposob(TFormNode* pElement, const QString& pProgram, const QString& pSamodzielnie, TZezBoolean* pPrzezProgram,
                  TZezBoolean* pSam) {
  if (!pElement) return;
  TPoleFormularza* program = zwk::Pole(pElement, pProgram);
  TPoleFormularza* sam = zwk::Pole(pElement, pSamodzielnie);
  // When both answers are true the program way wins, and the other one is not written.
  if (pPrzezProgram->Value()) {
    zwk::Zapisz(pPrzezProgram, program);
  } else if (pSam->Value()) {
    zwk::Zapisz(pSam, sam);
  } else {
    pElement->SetEmpty(true);
  }
  // Binding happens whichever branch ran, so an unset answer is tied to its item too. Only a
  // missing element skips it.
  pPrzezProgram->BindCalcField(program);
  pSam->BindCalcField(sam);
}

}  // namespace

namespace zwk {
TFormNode* KolumnaOdliczenOdPodatku(TFormularz* pPITO, int c) {
  // The cast gives nullptr both for a missing member and for one of another type, and a column
  // number other than 1 or 2 also ends in nullptr. Callers have to expect a null column.
  auto* para = pPITO ? dynamic_cast<UPITO::TOdliczeniaOdPodatkuMalzonkow*>(
                           pPITO->FindMember(QStringLiteral("PITO_OdliczeniaOdPodatkuMalzonkow")))
                     : nullptr;
  return para && (c == 1 || c == 2) ? para->GetOdliczeniaOdPodatku(c) : nullptr;
}
}  // namespace zwk

QString TWyszkolUczniowCol::Sciezka() const { return kWyszkol; }
QString TSkladkiSpolGospCol::Sciezka() const { return kAktywiz; }

// --- other deductions from tax -----------------------------------------------------------------------

void TInneOdliczeniaOdPodatku::CreateChilds() {
  TOdliczenieOsoby::CreateChilds();
  KwotaSkala = Odpowiedz<TZezCurrency>();
  OpisSkala = Odpowiedz<TZezText>();
  KwotaRyczalt = Odpowiedz<TZezCurrency>();
  OpisRyczalt = Odpowiedz<TZezText>();
}

void TInneOdliczeniaOdPodatku::CheckErrors() {
  TOdliczenieOsoby::CheckErrors();
  // Only the lump-sum pair goes through this check; the scale pair does not. The flag is true for
  // amounts and false for other answers, as in TUlgaAbolicyjna::CheckErrors.
  SprawdzZmarlego(KwotaRyczalt, true);
  SprawdzZmarlego(OpisRyczalt, false);
}

TZezNode* TInneOdliczeniaOdPodatkuCol::AddKogo(TKogoDane pKogo) {
  // While a change notification is being processed no item is added, so callers must accept a null
  // result.
  if (ChangeNotificationProcessing()) return nullptr;
  return TOdliczeniaOsobColIntf::AddKogo(pKogo);
}

TOdliczenieOsoby* TInneOdliczeniaOdPodatkuCol::NowyElement() {
  return TSysInterfaced::Make<TInneOdliczeniaOdPodatku>(this, QString());
}

bool TInneOdliczeniaOdPodatkuCol::Dany(TOdliczenieOsoby* pItem, TCelOdliczenia pCel) {
  auto* i = static_cast<TInneOdliczeniaOdPodatku*>(pItem);
  // A description without an amount is enough to count as given. The leading :: is needed because
  // this member hides the file-level Dany.
  return pCel == coRyczalt ? ::Dany(i->KwotaRyczalt) || ::Dany(i->OpisRyczalt)
                           : ::Dany(i->KwotaSkala) || ::Dany(i->OpisSkala);
}

void TInneOdliczeniaOdPodatkuCol::Zapisz(TOdliczenieOsoby* pItem, TCelOdliczenia pCel, TFormularz* pPITO,
                                         TFormNode* pKolumna) {
  auto* i = static_cast<TInneOdliczeniaOdPodatku*>(pItem);
  const bool r = pCel == coRyczalt;
  // The amount is passed on even when unanswered. The description is not, because its box is
  // shared: an unanswered one must not be sent over text written for the other purpose or the
  // other person.
  zwk::Zapisz(r ? i->KwotaRyczalt : i->KwotaSkala, zwk::Pole(pKolumna, kInne));
  TZezText* opis = r ? i->OpisRyczalt : i->OpisSkala;
  if (::Dany(opis)) zwk::Zapisz(opis, zwk::PoleFormy(pPITO, kInneOpis));
}

bool TInneOdliczeniaOdPodatkuCol::MaDane(TFormularz*, TFormNode* pKolumna) {
  TFormNode* n = Wezel(pKolumna, kInne);
  // Only the amount box decides; a description alone does not make a column count as filled.
  return n && !n->DeepNull();
}

void TInneOdliczeniaOdPodatkuCol::Czytaj(TOdliczenieOsoby* pItem, TCelOdliczenia pCel, TFormularz* pPITO,
                                         TFormNode* pKolumna) {
  auto* i = static_cast<TInneOdliczeniaOdPodatku*>(pItem);
  const bool r = pCel == coRyczalt;
  zwk::Czytaj(r ? i->KwotaRyczalt : i->KwotaSkala, zwk::Pole(pKolumna, kInne));
  // The description does not depend on the column, so items read from column 1 and from column 2
  // of one PIT/O receive the same text.
  zwk::Czytaj(r ? i->OpisRyczalt : i->OpisSkala, zwk::PoleFormy(pPITO, kInneOpis));
}

// Clears the column's amount only. The shared description belongs to no column and is emptied by
// WyczyscPITO.
void TInneOdliczeniaOdPodatkuCol::Wyczysc(TFormularz*, TFormNode* pKolumna) { WyczyscGleboko(Wezel(pKolumna, kInne)); }

void TInneOdliczeniaOdPodatkuCol::WyczyscPITO(TFormularz* pPITO) { WyczyscGleboko(zwk::PoleFormy(pPITO, kInneOpis)); }

TEnumRodzajRozliczenia TInneOdliczeniaOdPodatkuCol::RequiredRodzajRozliczenia(TEnumRodzajRozliczenia pValue) {
  // Any non-null answer of the spouse asks for joint settlement, whatever pValue held; otherwise
  // pValue passes through unchanged.
  auto* m = Item(kdMal);
  return m && !m->DeepNull() ? rroMalzonkowRazem : pValue;
}

// --- the abolition relief ----------------------------------------------------------------------------

bool TUlgaAbolicyjna::TGrupa::Dana() const {
  return ::Dany(PrzezProgram) || ::Dany(Samodzielnie) || ::Dany(Skladki) || ::Dany(Kwota);
}

// Unlike Dana, this tests DeepNull and dereferences the four pointers unchecked, so CreateChilds
// must have run first.
bool TUlgaAbolicyjna::TGrupa::Null() const {
  return PrzezProgram->DeepNull() && Samodzielnie->DeepNull() && Skladki->DeepNull() && Kwota->DeepNull();
}

void TUlgaAbolicyjna::CreateChilds() {
  TOdliczenieOsoby::CreateChilds();
  // Every group gets all four nodes, even if the user never fills it, because Null, Update and
  // CheckErrors dereference them without a check.
  for (TGrupa* g : {&Skala, &Ryczalt, &Liniowka}) {
    g->PrzezProgram = Make<TZezBoolean>(this, QString());
    g->Samodzielnie = Make<TZezBoolean>(this, QString());
    g->Skladki = Make<TZezCurrency>(this, QString());
    g->Kwota = Make<TZezCurrency>(this, QString());
  }
}

void TUlgaAbolicyjna::Update() {
  TOdliczenieOsoby::Update();
  // All ways come before all contributions, and those before all amounts. Liniowka precedes
  // Ryczalt among the ways and amounts but follows it among the contributions, so a loop over the
  // groups would change the order.
  for (TZezField* f : std::initializer_list<TZezField*>{
           Skala.PrzezProgram, Skala.Samodzielnie, Liniowka.PrzezProgram, Liniowka.Samodzielnie, Ryczalt.PrzezProgram,
           Ryczalt.Samodzielnie, Skala.Skladki, Ryczalt.Skladki, Liniowka.Skladki, Skala.Kwota, Liniowka.Kwota,
           Ryczalt.Kwota}) {
    f->Update(nullptr, true);
  }
}

void TUlgaAbolicyjna::CheckErrors() {
  TOdliczenieOsoby::CheckErrors();
  for (const TGrupa* g : {&Ryczalt, &Liniowka}) {
    // The way answers are checked only when true, while the contributions and the amount are
    // always passed on. The Skala group is left out, as in the other topics.
    if (g->PrzezProgram->Value()) SprawdzZmarlego(g->PrzezProgram, false);
    if (g->Samodzielnie->Value()) SprawdzZmarlego(g->Samodzielnie, false);
    SprawdzZmarlego(g->Skladki, true);
    SprawdzZmarlego(g->Kwota, true);
  }
}

TOdliczenieOsoby* TUlgaAbolicyjnaCol::NowyElement() {
  return TSysInterfaced::Make<TUlgaAbolicyjna>(this, QStringLiteral("TUlgaAbolicyjna"));
}

int TUlgaAbolicyjnaCol::NumerKolumny(TFormularz* pPITO, TFormNode* pKolumna) const {
  // The null test matters: if column 2 is missing, Kolumna returns nullptr, and a null pKolumna
  // would compare equal to it and yield 2. Everything that is not the second column counts as 1.
  return pKolumna && pKolumna == Kolumna(pPITO, 2) ? 2 : 1;
}

bool TUlgaAbolicyjnaCol::Dany(TOdliczenieOsoby* pItem, TCelOdliczenia pCel) {
  return static_cast<TUlgaAbolicyjna*>(pItem)->Grupa(pCel).Dana();
}

void TUlgaAbolicyjnaCol::Zapisz(TOdliczenieOsoby* pItem, TCelOdliczenia pCel, TFormularz* pPITO, TFormNode* pKolumna) {
  const TUlgaAbolicyjna::TGrupa& g = static_cast<TUlgaAbolicyjna*>(pItem)->Grupa(pCel);
  // For this purpose pPITO is searched for PIT-36L paths and pKolumna is ignored, so the caller
  // has to pass the PIT-36L form here.
  if (pCel == coLiniowka) {
    ZapiszSposob(pPITO->FindMember(k36LSposob), k36LProgram, k36LSamodzielnie, g.PrzezProgram, g.Samodzielnie);
    zwk::Zapisz(g.Skladki, zwk::PoleFormy(pPITO, k36LSkladki));
    zwk::Zapisz(g.Kwota, zwk::PoleFormy(pPITO, k36LUlga));
    return;
  }
  zwk::Zapisz(g.Kwota, zwk::Pole(pKolumna, kUlga));
  zwk::Zapisz(g.Skladki, zwk::Pole(pKolumna, kUlgaSkladki));
  // The way element sits on the form and not in the column, so the column pointer is first turned
  // into its number. For the second column that is 2, which leads to the _mal element.
  ZapiszSposob(pPITO->FindMember(ElementSposobu(NumerKolumny(pPITO, pKolumna))), kProgram, kSamodzielnie, g.PrzezProgram,
               g.Samodzielnie);
}

bool TUlgaAbolicyjnaCol::MaDane(TFormularz* pPITO, TFormNode* pKolumna) {
  TFormNode* ulga = Wezel(pKolumna, kUlga);
  TPoleFormularza* skladki = zwk::Pole(pKolumna, kUlgaSkladki);
  TFormNode* sposob = pPITO ? pPITO->FindMember(ElementSposobu(NumerKolumny(pPITO, pKolumna))) : nullptr;
  // Any one of the three is enough, so a PIT/O where only the way is marked still counts as having
  // data.
  return (ulga && !ulga->DeepNull()) || (skladki && !skladki->DeepNull()) || (sposob && !sposob->DeepNull());
}

void TUlgaAbolicyjnaCol::Czytaj(TOdliczenieOsoby* pItem, TCelOdliczenia pCel, TFormularz* pPITO, TFormNode* pKolumna) {
  const TUlgaAbolicyjna::TGrupa& g = static_cast<TUlgaAbolicyjna*>(pItem)->Grupa(pCel);
  // Reads PIT/O boxes whatever the purpose. The Liniowka group is filled by PoRekonstrukcji from
  // PIT-36L.
  zwk::Czytaj(g.Kwota, zwk::Pole(pKolumna, kUlga));
  zwk::Czytaj(g.Skladki, zwk::Pole(pKolumna, kUlgaSkladki));
  TFormNode* sposob = pPITO->FindMember(ElementSposobu(NumerKolumny(pPITO, pKolumna)));
  zwk::Czytaj(g.PrzezProgram, zwk::Pole(sposob, kProgram));
  zwk::Czytaj(g.Samodzielnie, zwk::Pole(sposob, kSamodzielnie));
}

void TUlgaAbolicyjnaCol::Wyczysc(TFormularz*, TFormNode* pKolumna) {
  // The way elements are outside the column, so WyczyscPITO empties them for both persons.
  WyczyscGleboko(Wezel(pKolumna, kUlga));
  WyczyscGleboko(Wezel(pKolumna, kUlgaSkladki));
}

void TUlgaAbolicyjnaCol::WyczyscPITO(TFormularz* pPITO) {
  WyczyscGleboko(pPITO->FindMember(ElementSposobu(1)));
  WyczyscGleboko(pPITO->FindMember(ElementSposobu(2)));
}

void TUlgaAbolicyjnaCol::ClearForms() {
  TOdliczeniaOsobColIntf::ClearForms();
  // With no items the PIT-36L section stays as it is. Otherwise the whole section is emptied on
  // each return listed, covering way, contributions and amount together.
  if (ItemCount() == 0) return;
  for (THolder* h : zwk::Zeznania(GetHolder(), THolderClass::Of<THPIT36L>())) {
    WyczyscGleboko(h->Form()->FindMember(k36LSekcja));
  }
}

void TUlgaAbolicyjnaCol::PoRekonstrukcji(const std::function<TOdliczenieOsoby*(TKogoDane)>& pItem) {
  for (THolder* h : zwk::Zeznania(GetHolder(), THolderClass::Of<THPIT36L>())) {
    TFormNode* sekcja = h->Form()->FindMember(k36LSekcja);
    // Tested before pItem is called, so a section without user data never asks for an item.
    if (!sekcja || sekcja->BrakDanychUzytkownika()) continue;
    // Any person other than kdPod is treated as the spouse.
    auto* u = dynamic_cast<TUlgaAbolicyjna*>(pItem(h->Kogo() == kdPod ? kdPod : kdMal));
    if (!u) continue;
    TFormNode* sposob = h->Form()->FindMember(k36LSposob);
    zwk::Czytaj(u->Liniowka.PrzezProgram, zwk::Pole(sposob, k36LProgram));
    zwk::Czytaj(u->Liniowka.Samodzielnie, zwk::Pole(sposob, k36LSamodzielnie));
    zwk::Czytaj(u->Liniowka.Skladki, zwk::PoleFormy(h->Form(), k36LSkladki));
    zwk::Czytaj(u->Liniowka.Kwota, zwk::PoleFormy(h->Form(), k36LUlga));
  }
}

TEnumRodzajRozliczenia TUlgaAbolicyjnaCol::RequiredRodzajRozliczenia(TEnumRodzajRozliczenia v) {
  TUlgaAbolicyjna* pod = Item(kdPod);
  TUlgaAbolicyjna* mal = Item(kdMal);
  const bool a = pod && !pod->Liniowka.Null();
  const bool s = mal && !mal->Liniowka.Null();
  // Here a and s mean that the taxpayer or the spouse has PIT-36L answers, while b means the
  // spouse has any answer at all.
  const bool b = mal && !mal->DeepNull();
  const bool malzonkowie = v == rroMalzonkowRazem || v == rroMalzonkowOsobno;
  // Only the taxpayer answered and the current kind is not one of the spouses' kinds: the single
  // kind is enough.
  if (!malzonkowie && !b && a) return rroPodatnika;
  // The spouse answered and nobody uses PIT-36L, so joint settlement will do. Separate settlement,
  // if already chosen, is kept.
  if (v != rroMalzonkowOsobno && b && !a && !s) return rroMalzonkowRazem;
  // PIT-36L answers rule out the joint kind: rroMalzonkowRazem with a true fails both tests above
  // and becomes rroMalzonkowOsobno here.
  if (v != rroMalzonkowOsobno && (a || s)) return rroMalzonkowOsobno;
  return v;
}

QStringList SciezkiOdliczenOdPodatkuKolumny() { return {kWyszkol, kAktywiz, kInne, kUlga, kUlgaSkladki}; }

// Gives five paths: the shared description, then the two way boxes for each of the two columns.
QStringList SciezkiOdliczenOdPodatkuPITO() {
  QStringList out{kInneOpis};
  for (int c : {1, 2}) {
    out << ElementSposobu(c) + u'.' + kProgram << ElementSposobu(c) + u'.' + kSamodzielnie;
  }
  return out;
}

// The first two paths join the way element and its box, the same pair ZapiszSposob looks up in two
// steps.
QStringList SciezkiUlgiAbolicyjnejPIT36L() {
  return {k36LSposob + u'.' + k36LProgram, k36LSposob + u'.' + k36LSamodzielnie, k36LSkladki, k36LUlga};
}
