// The personal activity topic.
//
// Form pass: domestic items of the taxpayer, then of the spouse, then the
// foreign items of each (uZwkZrodlaSkala.h). A domestic item writes revenue,
// the costs of points 2-4-6-8, then for points 5, 7 and 9 the costs and the
// number of relationships, then income and loss; the advance is only read
// (the scale-advances topic writes it). A foreign item reuses the first
// PIT/ZG of its person and country whose part for its method holds no user
// data, else it appends one.

#include "questionnaire/model/uZwkDzialalnoscOsobista.h"

#include "engine/TFormularz.h"
#include "engine/TPoleFormularza.h"
#include "forms/pit36/TPITSkala.h"
#include "questionnaire/model/THolder.h"
#include "questionnaire/model/uZwkSystem.h"

#include <QStringList>

#include <array>

namespace {

using zwk::Czytaj;
using zwk::Pole;
using zwk::Zapisz;

// The paths below are relative to one person's block in this row, not to the whole form. Several
// are concatenated from earlier ones (kKoszty2 from kGrupa2, kGrupa2 from kKoszty), and constants
// in one source file are initialised from top to bottom, so each has to stay below those it is
// built from.
const QString kWiersz = QStringLiteral("DochodyDzialOsob");
const QString kPrzychod = QStringLiteral("PIT36PIT37_PrzychDzialOsob.PIT36PIT37_ppKrajPrzychDzialOsob");
const QString kKoszty = QStringLiteral("PIT36PIT37_KosztyDzialOsob");
const QString kGrupa2 = kKoszty + QStringLiteral(".PIT36PIT37_ppKosztyDzialOsob_Art13Pkt2i4i6i8");
const QString kKoszty2 = kGrupa2 + QStringLiteral(".PIT36PIT37_ppKosztyDzialOsob_Art13Pkt2i4i6i8KwKraj");
const QString kDochod = QStringLiteral("PIT36PIT37_DochodDzialOsob");
const QString kStrata = QStringLiteral("PIT36PIT37_StrataDzialOsob");
const QString kZaliczka = QStringLiteral("PIT36PIT37_ZalDzialOsob");
// These suffixes are appended to the path of a relationship choice to reach one of its two
// options. The same pair serves the PIT-36/PIT-37 block and both parts of the PIT/ZG.
const QString kJeden = QStringLiteral(".ZJednegoStosunkuPrawnego");
const QString kWiele = QStringLiteral(".ZKilkuStosunkowPrawnych");
// The order here sets the index shared by Punkty() and the arrays of TCzesc: index 1 means point 7
// in all three. Reordering one of them alone would send costs to the box of another point.
const int kPunkty[3] = {5, 7, 9};

// The group of point n (5, 7 or 9) below a block.
QString Grupa(int n) { return kKoszty + QStringLiteral(".PIT36_ppKosztyDzialOsob_Art13Pkt%1").arg(n); }
// For n = 7 the path runs from kKoszty through the group ending in Art13Pkt7 to the box ending in
// Art13Pkt7KwKraj. The group carries the prefix PIT36_, the box inside it PIT36PIT37_.
QString KosztyPunktu(int n) {
  return Grupa(n) + QStringLiteral(".PIT36PIT37_ppKosztyDzialOsob_Art13Pkt%1KwKraj").arg(n);
}
// This is the choice itself. Callers add kJeden or kWiele to reach an option, and ZapiszIlosc uses
// the bare path to empty the choice.
QString IloscPunktu(int n) {
  return Grupa(n) + QStringLiteral(".PIT36PIT37_ppKosztyDzialOsob_Art13Pkt%1IloscPodm").arg(n);
}

// Below a PIT/ZG: the personal-activity section of the part PIT-36 reads.
const QString kPanstwo = QStringLiteral("Panstwo");
const QString kSekcja = QStringLiteral("PIT36.DzialOsob");
// The tax box hangs directly below the section, outside both parts, so it has no place in TCzesc.
// It is read and written together with part B only.
const QString kPodatek = kSekcja + QStringLiteral(".PITZG_BPodatekDzialOsob");

// Member paths of one part of a PIT/ZG. Dochod is the parent of all the others, so asking that one
// node about user data answers for the whole part.
struct TCzesc {
  QString Dochod, Przychod, Koszty2;
  std::array<QString, 3> Koszty, Ilosc;  // points 5, 7, 9
};

// Builds the paths of part A or B by putting the letter into otherwise equal names. For 'A', the
// costs of point 5 end in PITZG_ADochodDzialOsob.PITZG_ppAKosztyDzialOsob_Art13Pkt5Kw.
TCzesc Czesc(QChar c) {
  const QString d = kSekcja + QStringLiteral(".PITZG_%1DochodDzialOsob").arg(c);
  const QString pp = d + QStringLiteral(".PITZG_pp%1KosztyDzialOsob_Art13Pkt").arg(c);
  TCzesc out{d, d + QStringLiteral(".PITZG_pp%1PrzychDzialOsob").arg(c), pp + QStringLiteral("2i4i6i8Kw"), {}, {}};
  for (int i = 0; i < 3; ++i) {
    out.Koszty[i] = pp + QString::number(kPunkty[i]) + QStringLiteral("Kw");
    out.Ilosc[i] = pp + QString::number(kPunkty[i]) + QStringLiteral("IloscPodm");
  }
  return out;
}
// Part A takes items with progression, part B proportional ones. Each is built once, on first use,
// and keeps its address afterwards; Rebuild tells the parts apart by that address, so these must
// go on returning references and not copies.
const TCzesc& CzescA() {
  static const TCzesc c = Czesc(u'A');
  return c;
}
const TCzesc& CzescB() {
  static const TCzesc c = Czesc(u'B');
  return c;
}

// A null box is skipped, so the result of Pole can be passed on without a check.
void Wyczysc(TPoleFormularza* pBox) {
  if (pBox) pBox->SetEmpty(true);
}

// The amounts and the relationship answers of an item, point by point.
struct TPunkt {
  TZezCurrency* Koszty;
  TZezBoolean* Jeden;
  TZezBoolean* Wiele;
};
// Groups the fields of an item in the order of kPunkty. The pointers are borrowed from the item
// and are null until its CreateChilds has run.
std::array<TPunkt, 3> Punkty(TDzialalnoscOsobista* p) {
  return {TPunkt{p->KosztyArt5, p->KosztyArt5IloscStosunkowJeden, p->KosztyArt5IloscStosunkowWiele},
          TPunkt{p->KosztyArt7, p->KosztyArt7IloscStosunkowJeden, p->KosztyArt7IloscStosunkowWiele},
          TPunkt{p->KosztyArt9, p->KosztyArt9IloscStosunkowJeden, p->KosztyArt9IloscStosunkowWiele}};
}

// The relationship choice of a point: the first true answer is written into
// its option; with neither true the choice is emptied when pEmpty says so;
// both answers are then bound to their options.
void ZapiszIlosc(TFormNode* pNode, const QString& pChoice, const TPunkt& p, bool pEmpty) {
  TPoleFormularza* jeden = Pole(pNode, pChoice + kJeden);
  TPoleFormularza* wiele = Pole(pNode, pChoice + kWiele);
  // When both answers are true the single relationship wins, because the second one is not looked
  // at.
  if (p.Jeden->Value()) {
    Zapisz(p.Jeden, jeden);
  } else if (p.Wiele->Value()) {
    Zapisz(p.Wiele, wiele);
  } else if (pEmpty) {
    Wyczysc(Pole(pNode, pChoice));
  }
  // The binding does not depend on the answers: it is also made when nothing was written or the
  // choice has just been emptied.
  p.Jeden->BindCalcField(jeden);
  p.Wiele->BindCalcField(wiele);
}

}  // namespace

// --- the items ---------------------------------------------------------------------------------------

void TDzialalnoscOsobista::CreateChilds() {
  TZwkZrodloItem::CreateChilds();
  Przychod = Make<TZezCurrency>(this, QStringLiteral("Przychod"));
  KosztyArt2 = Make<TZezCurrency>(this, QStringLiteral("KosztyArt2"));
  KosztyArt5 = Make<TZezCurrency>(this, QStringLiteral("KosztyArt5"));
  KosztyArt5IloscStosunkowJeden = Make<TZezBoolean>(this, QStringLiteral("KosztyArt5IloscStosunkowJeden"));
  KosztyArt5IloscStosunkowWiele = Make<TZezBoolean>(this, QStringLiteral("KosztyArt5IloscStosunkowWiele"));
  KosztyArt7 = Make<TZezCurrency>(this, QStringLiteral("KosztyArt7"));
  KosztyArt7IloscStosunkowJeden = Make<TZezBoolean>(this, QStringLiteral("KosztyArt7IloscStosunkowJeden"));
  KosztyArt7IloscStosunkowWiele = Make<TZezBoolean>(this, QStringLiteral("KosztyArt7IloscStosunkowWiele"));
  KosztyArt9 = Make<TZezCurrency>(this, QStringLiteral("KosztyArt9"));
  KosztyArt9IloscStosunkowJeden = Make<TZezBoolean>(this, QStringLiteral("KosztyArt9IloscStosunkowJeden"));
  KosztyArt9IloscStosunkowWiele = Make<TZezBoolean>(this, QStringLiteral("KosztyArt9IloscStosunkowWiele"));
  // A single relationship is the preset answer for each of the three points; the opposite answers
  // get no default here.
  for (TZezBoolean* b : {KosztyArt5IloscStosunkowJeden, KosztyArt7IloscStosunkowJeden, KosztyArt9IloscStosunkowJeden}) {
    b->SetDefaultValue(QVariant(true));
  }
}

// Setting one answer of a pair may change its partner, which notifies again. Such nested calls
// leave at the first line with Accept untouched. The inner braces end the guard before the parent
// is called, so only the pair rules run under it.
void TDzialalnoscOsobista::ChangeNotification(TSysNode* Sender, TSysNode* Node, bool& Accept) {
  if (ChangeNotificationProcessing()) return;
  {
    zwk::TProcessingGuard guard(this);
    if (!ApplyOwnPair(Node)) {
      for (const TPunkt& p : Punkty(this)) {
        // A node belongs to one pair at most, so the search stops at the pair that reacted.
        if (zwk::ParaWylaczna(Node, p.Jeden, p.Wiele)) break;
      }
    }
  }
  TZwkZrodloItem::ChangeNotification(Sender, Node, Accept);
}

void TDzialalnoscOsobista::Update() {
  TZwkZrodloItem::Update();
  Przychod->Update(nullptr, true);
  KosztyArt2->Update(nullptr, true);
  for (const TPunkt& p : Punkty(this)) {
    p.Koszty->Update(nullptr, true);
    p.Jeden->Update(nullptr, true);
    p.Wiele->Update(nullptr, true);
  }
}

void TDzialalnoscOsobistaPolska::CreateChilds() {
  TDzialalnoscOsobista::CreateChilds();
  Dochod = Make<TZezCurrency>(this, QStringLiteral("Dochod"));
  Strata = Make<TZezCurrency>(this, QStringLiteral("Strata"));
  Zaliczka = Make<TZezCurrency>(this, QStringLiteral("Zaliczka"));
}

void TDzialalnoscOsobistaPolska::Update() {
  TDzialalnoscOsobista::Update();
  for (TZezField* f : {Dochod, Strata, Zaliczka}) f->Update(nullptr, true);
}

void TDzialalnoscOsobistaZagranica::CreateChilds() {
  TDzialalnoscOsobista::CreateChilds();
  Kraj = Make<TZezText>(this, QStringLiteral("Kraj"));
  Proporcja = Make<TZezBoolean>(this, QStringLiteral("Proporcja"));
  Progresja = Make<TZezBoolean>(this, QStringLiteral("Progresja"));
  Podatek = Make<TZezCurrency>(this, QStringLiteral("Podatek"));
}

// A true result tells the base class that the change was a method change, and the relationship
// pairs are then not tried.
bool TDzialalnoscOsobistaZagranica::ApplyOwnPair(TSysNode* Node) {
  return zwk::MetodaWylaczna(Node, Proporcja, Progresja);
}

void TDzialalnoscOsobistaZagranica::Update() {
  TDzialalnoscOsobista::Update();
  for (TZezField* f : std::initializer_list<TZezField*>{Kraj, Proporcja, Progresja, Podatek}) f->Update(nullptr, true);
}

void TDzialalnoscOsobistaZagranica::CheckErrors() {
  TDzialalnoscOsobista::CheckErrors();
  zwk::SprawdzZagraniczny(this, Kraj, Proporcja, Progresja);
}

// --- the collection ----------------------------------------------------------------------------------

TIntf<IDzialalnoscOsobistaPolska> TDzialalnoscOsobistaCol::AddPolska(TKogoDane pKogo) {
  return TIntf<IDzialalnoscOsobistaPolska>(MakePolska(pKogo));
}

TIntf<IDzialalnoscOsobistaZagranica> TDzialalnoscOsobistaCol::AddZagranica(TKogoDane pKogo) {
  return TIntf<IDzialalnoscOsobistaZagranica>(MakeZagranica(pKogo));
}

// Reads a return back into items: at most one domestic item from block pNr, and up to two foreign
// items from each PIT/ZG, since both of its parts may be filled.
void TDzialalnoscOsobistaCol::Rebuild(TKogoDane k, THolder* pReturn, int pNr) {
  // Domestic: one item from the person's block when its revenue or a cost
  // holds something.
  if (TFormNode* blok = zwk::WierszNr(zwk::PITSkalaOf(pReturn), kWiersz, pNr)) {
    // Only revenue and costs decide. Income, loss or an advance standing alone in the block
    // creates no item.
    bool pusty = zwk::PustyDlaZeznawika(Pole(blok, kPrzychod)) && zwk::PustyDlaZeznawika(Pole(blok, kKoszty2));
    for (int n : kPunkty) pusty = pusty && zwk::PustyDlaZeznawika(Pole(blok, KosztyPunktu(n)));
    if (!pusty) {
      if (TDzialalnoscOsobistaPolska* item = MakePolska(k)) {
        Czytaj(item->Przychod, Pole(blok, kPrzychod));
        Czytaj(item->KosztyArt2, Pole(blok, kKoszty2));
        const auto punkty = Punkty(item);
        for (int i = 0; i < 3; ++i) {
          Czytaj(punkty[i].Koszty, Pole(blok, KosztyPunktu(kPunkty[i])));
          Czytaj(punkty[i].Jeden, Pole(blok, IloscPunktu(kPunkty[i]) + kJeden));
          Czytaj(punkty[i].Wiele, Pole(blok, IloscPunktu(kPunkty[i]) + kWiele));
        }
        Czytaj(item->Dochod, Pole(blok, kDochod));
        Czytaj(item->Strata, Pole(blok, kStrata));
        Czytaj(item->Zaliczka, Pole(blok, kZaliczka));
      }
    }
  }
  // Foreign: per annex one item for part A and one for part B with data.
  for (int i = 0;; ++i) {
    // Annexes are taken by rising index until there is none, so the loop needs no count.
    THolder* zg = pReturn->FHolder<THPITZG>(k, false, i, rp_Default);
    if (!zg) break;
    TFormularz* f = zg->Form();
    for (const TCzesc* c : {&CzescA(), &CzescB()}) {
      const bool b = c == &CzescB();
      // A part counts as filled when its revenue or any of its four cost boxes holds something; a
      // relationship answer alone is not enough.
      bool dane = !zwk::PustyDlaZeznawika(Pole(f, c->Przychod)) || !zwk::PustyDlaZeznawika(Pole(f, c->Koszty2));
      for (const QString& p : c->Koszty) dane = dane || !zwk::PustyDlaZeznawika(Pole(f, p));
      if (b) {
        TPoleFormularza* podatek = Pole(f, kPodatek);
        // For part B a filled tax box is sufficient, even with no revenue or costs. Part A ignores
        // that box, so a tax amount does not produce a progression item.
        dane = dane || (podatek && !podatek->Empty());
      }
      if (!dane) continue;
      TDzialalnoscOsobistaZagranica* item = MakeZagranica(k);
      if (!item) continue;
      (b ? item->Proporcja : item->Progresja)->SetValue(true);
      if (b) Czytaj(item->Kraj, Pole(f, kPanstwo));
      Czytaj(item->Przychod, Pole(f, c->Przychod));
      Czytaj(item->KosztyArt2, Pole(f, c->Koszty2));
      const auto punkty = Punkty(item);
      for (int j = 0; j < 3; ++j) {
        Czytaj(punkty[j].Koszty, Pole(f, c->Koszty[j]));
        Czytaj(punkty[j].Jeden, Pole(f, c->Ilosc[j] + kJeden));
        Czytaj(punkty[j].Wiele, Pole(f, c->Ilosc[j] + kWiele));
      }
      // The tax goes to the proportional item only. The country of a progression item is read
      // here, after its amounts, while that of a proportional item was read before them.
      if (b) {
        Czytaj(item->Podatek, Pole(f, kPodatek));
      } else {
        Czytaj(item->Kraj, Pole(f, kPanstwo));
      }
    }
  }
}

// Income and loss are written as the item holds them; nothing is calculated here. Without a block
// for the person the item leaves no trace on the form.
void TDzialalnoscOsobistaCol::WritePolska(TDzialalnoscOsobistaPolska* pItem) {
  TFormNode* blok = zwk::BlokKrajowy(GetHolder(), GetZeznawik(), pItem->Kogo(), kWiersz, rp_PIT37);
  if (!blok) return;
  Zapisz(pItem->Przychod, Pole(blok, kPrzychod));
  Zapisz(pItem->KosztyArt2, Pole(blok, kKoszty2));
  const auto punkty = Punkty(pItem);
  for (int i = 0; i < 3; ++i) {
    Zapisz(punkty[i].Koszty, Pole(blok, KosztyPunktu(kPunkty[i])));
    // With neither answer true, the choice is emptied only for an initialised item; otherwise what
    // stands on the form is kept.
    ZapiszIlosc(blok, IloscPunktu(kPunkty[i]), punkty[i], pItem->Initialized());
  }
  Zapisz(pItem->Dochod, Pole(blok, kDochod));
  Zapisz(pItem->Strata, Pole(blok, kStrata));
}

void TDzialalnoscOsobistaCol::WriteZagranica(TDzialalnoscOsobistaZagranica* pItem) {
  THolder* ret = zwk::ZeznanieZagraniczne(GetHolder(), GetZeznawik(), pItem->Kogo());
  if (!ret) return;
  const bool progresja = pItem->Progresja->Value();
  const bool proporcja = pItem->Proporcja->Value();
  // Progression is tested first and would win if both methods were ticked. With neither, czesc
  // stays null and no part can be filled yet.
  const TCzesc* czesc = progresja ? &CzescA() : proporcja ? &CzescB() : nullptr;
  // An existing annex is accepted only if the part for this method exists and has no user data. An
  // annex with part A filled can therefore still take a proportional item in part B. Without a
  // method the test refuses every annex.
  THolder* zg = zwk::ZalacznikZG(ret, pItem->Kogo(), zwk::Tekst(pItem->Kraj->AsVariant()), [czesc](TFormularz* f) {
    TFormNode* sekcja = czesc ? f->FindMember(czesc->Dochod) : nullptr;
    return sekcja && sekcja->BrakDanychUzytkownika();
  });
  if (!zg) return;
  TFormularz* f = zg->Form();
  // The country is written before the method is checked, so an item without a method still puts
  // its country on the annex, and nothing more.
  Zapisz(pItem->Kraj, Pole(f, kPanstwo));
  if (!czesc) return;
  Zapisz(pItem->Przychod, Pole(f, czesc->Przychod));
  Zapisz(pItem->KosztyArt2, Pole(f, czesc->Koszty2));
  const auto punkty = Punkty(pItem);
  for (int i = 0; i < 3; ++i) {
    Zapisz(punkty[i].Koszty, Pole(f, czesc->Koszty[i]));
    // Here the emptying depends on the second answer being initialised, not on the whole item as
    // in WritePolska.
    ZapiszIlosc(f, czesc->Ilosc[i], punkty[i], punkty[i].Wiele->Initialized());
  }
  // czesc is not null at this point, so an item without progression is a proportional one.
  if (!progresja) Zapisz(pItem->Podatek, Pole(f, kPodatek));
}

// Empties the boxes of this topic in both persons' blocks of each scale return and in its PIT/ZG
// annexes, after the base class has done its own clearing.
void TDzialalnoscOsobistaCol::ClearForms() {
  TZwkKogoCollection::ClearForms();
  for (THolder* h : zwk::ZeznaniaSkala(GetHolder())) {
    TPITSkala* pit = zwk::PITSkalaOf(h);
    for (int nr : {0, 1}) {
      TFormNode* blok = zwk::WierszNr(pit, kWiersz, nr);
      if (!blok) continue;
      if (TFormNode* p = blok->FindMember(QStringLiteral("PIT36PIT37_PrzychDzialOsob"))) p->SetDeepEmpty(true);
      Wyczysc(Pole(blok, kKoszty));
      for (const QString& pkt : {QStringLiteral("5"), QStringLiteral("7"), QStringLiteral("9"), QStringLiteral("2i4i6i8")}) {
        // The joint group of points 2, 4, 6 and 8 has no single number, so its path comes from
        // kGrupa2; toInt() would turn its key into 0.
        const QString grupa = pkt == QStringLiteral("2i4i6i8") ? kGrupa2 : Grupa(pkt.toInt());
        for (const QString& pole : {QStringLiteral(".PIT36PIT37_ppKosztyDzialOsob_Art13Pkt%1KwKraj"),
                                    QStringLiteral(".PIT36_ppKosztyDzialOsob_Art13Pkt%1KwZagr"),
                                    QStringLiteral(".PIT36PIT37_ppiiKosztyDzialOsob_Art13Pkt%1Kw")}) {
          // The key is put into the box name before the group is prefixed. For point 7 this clears
          // the boxes ending in Pkt7KwKraj, Pkt7KwZagr and Pkt7Kw.
          Wyczysc(Pole(blok, grupa + pole.arg(pkt)));
        }
      }
      Wyczysc(Pole(blok, kZaliczka));
    }
    for (int j = 0; j < h->Count(); ++j) {
      THolder* zg = h->GetItem(j);
      // The cast gives null for attachments of other kinds, which are skipped along with annexes
      // that have no form.
      if (!dynamic_cast<THPITZG*>(zg) || !zg->Form()) continue;
      // The country box belongs to the annex as a whole, while the next line empties only the
      // personal-activity section; other sections are not touched here.
      Wyczysc(Pole(zg->Form(), kPanstwo));
      if (TFormNode* s = zg->Form()->FindMember(kSekcja)) s->SetDeepEmpty(true);
    }
  }
}

// Lists 23 paths: six single boxes, three for each of points 5, 7 and 9, and two for each of the
// four cost groups. Some are never filled by WritePolska: the advance is only read, and the total
// costs, the foreign costs and the boxes ending in Kw are only cleared.
QStringList TDzialalnoscOsobistaCol::SciezkiPITSkala() {
  QStringList out{kPrzychod, kKoszty2, kDochod, kStrata, kZaliczka, kKoszty};
  for (int n : kPunkty) out << KosztyPunktu(n) << IloscPunktu(n) + kJeden << IloscPunktu(n) + kWiele;
  for (const QString& pkt : {QStringLiteral("5"), QStringLiteral("7"), QStringLiteral("9"), QStringLiteral("2i4i6i8")}) {
    const QString grupa = pkt == QStringLiteral("2i4i6i8") ? kGrupa2 : Grupa(pkt.toInt());
    out << grupa + QStringLiteral(".PIT36_ppKosztyDzialOsob_Art13Pkt%1KwZagr").arg(pkt)
        << grupa + QStringLiteral(".PIT36PIT37_ppiiKosztyDzialOsob_Art13Pkt%1Kw").arg(pkt);
  }
  return out;
}

// Lists 26 paths: the country and the tax, then twelve for each part, made of three single ones
// and three for each of points 5, 7 and 9.
QStringList TDzialalnoscOsobistaCol::SciezkiPITZG() {
  QStringList out{kPanstwo, kPodatek};
  for (const TCzesc* c : {&CzescA(), &CzescB()}) {
    out << c->Dochod << c->Przychod << c->Koszty2;
    for (int i = 0; i < 3; ++i) out << c->Koszty[i] << c->Ilosc[i] + kJeden << c->Ilosc[i] + kWiele;
  }
  return out;
}
