// The author's rights topic.
//
// Form pass: domestic items of the taxpayer, then of the spouse, then the
// foreign items of each (uZwkZrodlaSkala.h). A foreign item with no answer
// is left out, and one with no method only while it names a country. With
// the whole income qualifying for the abolition relief the form computes
// the five shares: the answers are then only bound to their boxes.

#include "questionnaire/model/uZwkPrawaAutorskie.h"

#include "engine/TFormularz.h"
#include "engine/TPoleFormularza.h"
#include "forms/pit36/TPITSkala.h"
#include "questionnaire/model/THolder.h"
#include "questionnaire/model/uZwkSystem.h"

#include <QStringList>

namespace {

using zwk::Czytaj;
using zwk::Pole;
using zwk::Zapisz;

// The paths from here to kZaliczka are relative to one person's block of the row kWiersz, with a
// dot stepping down from a group node to the box inside it. The foreign paths further down start
// at the PIT/ZG form itself.
const QString kWiersz = QStringLiteral("DochodyPrawa");
const QString kPrzychod = QStringLiteral("PIT36PIT37_PrzychPrawa.PIT36PIT37_ppKrajPrzychPrawa");
const QString kPrzychod50 = QStringLiteral("PIT36PIT37_PrzychPrawa50ProcKoszty.PIT36PIT37_ppKrajPrzychPrawa50ProcKoszty");
const QString kKoszty = QStringLiteral("PIT36PIT37_KosztyPrawa.PIT36PIT37_ppKrajKosztyPrawa");
const QString kKoszty50 = QStringLiteral("PIT36PIT37_KosztyPrawa50Proc.PIT36PIT37_ppKrajKosztyPrawa50Proc");
const QString kDochod = QStringLiteral("PIT36PIT37_DochodPrawa");
const QString kStrata = QStringLiteral("PIT36PIT37_StrataPrawa");
const QString kZaliczka = QStringLiteral("PIT36PIT37_ZalPrawa");

// Below a PIT/ZG: the rights section of the part PIT-36 reads.
const QString kPanstwo = QStringLiteral("Panstwo");
// The constants below are built by concatenating kSekcja, and kB and kUlgaWybor are extended in
// turn. Dynamic initialisation within one source file runs from top to bottom, so each prefix has
// to stay above the constants that use it.
const QString kSekcja = QStringLiteral("PIT36.Prawa");
// Spells the same node as CzescB().Dochod, which Czesc builds from the letter; the two must stay
// equal, because the relief boxes hang below this one and the amounts of part B below the other.
const QString kB = kSekcja + QStringLiteral(".PITZG_BDochodPrawa");
const QString kPodatek = kSekcja + QStringLiteral(".PITZG_BPodatekPrawa");
// This node, like kPodatek, is a sibling of kB and not a child, so an empty kB says nothing about
// it. That is why WriteZagranica tests all three before it uses part B.
const QString kUlgaWybor = kSekcja + QStringLiteral(".PITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn");
const QString kUlga = kUlgaWybor + QStringLiteral(".PITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn_dochod");
const QString kUlgaPrzychod = kB + QStringLiteral(".PITZG_ppBPrzychPrawa.PITZG_ppBPrzychPrawaWTymDoUlgiAbolicyjn");
const QString kUlgaPrzychod50 =
    kB + QStringLiteral(".PITZG_ppBPrzychPrawa50ProcKoszty.PITZG_ppBPrzychPrawa50ProcKosztyWTymDoUlgiAbolicyjn");
const QString kUlgaKoszty = kB + QStringLiteral(".PITZG_ppBKosztyPrawa.PITZG_ppBKosztyPrawaWTymDoUlgiAbolicyjn");
const QString kUlgaKoszty50 =
    kB + QStringLiteral(".PITZG_ppBKosztyPrawa50Proc.PITZG_ppBKosztyPrawa50ProcWTymDoUlgiAbolicyjn");
const QString kUlgaPodatek = kPodatek + QStringLiteral(".PITZG_BPodatekPrawaWTymDoUlgiAbolicyjn");

// The four amounts of part A or B: revenue, 50% revenue, costs, 50% costs.
struct TCzesc {
  QString Dochod, Przychod, Przychod50, Koszty, Koszty50;
};
// Puts the part letter into both the group name and the box names. For 'A' the revenue path
// becomes PIT36.Prawa.PITZG_ADochodPrawa.PITZG_ppAPrzychPrawa. Dochod is the group node that holds
// the other four, so testing it covers them all.
TCzesc Czesc(QChar c) {
  const QString d = kSekcja + QStringLiteral(".PITZG_%1DochodPrawa").arg(c);
  return {d, d + QStringLiteral(".PITZG_pp%1PrzychPrawa").arg(c), d + QStringLiteral(".PITZG_pp%1PrzychPrawa50ProcKoszty").arg(c),
          d + QStringLiteral(".PITZG_pp%1KosztyPrawa").arg(c), d + QStringLiteral(".PITZG_pp%1KosztyPrawa50Proc").arg(c)};
}
// Built on the first call and kept for the life of the program, so the references and the pointers
// taken in SciezkiPITZG stay valid.
const TCzesc& CzescA() {
  static const TCzesc c = Czesc(u'A');
  return c;
}
const TCzesc& CzescB() {
  static const TCzesc c = Czesc(u'B');
  return c;
}

// A node the form does not have counts as free, so its absence alone does not rule out an
// attachment in WriteZagranica.
bool Wolny(TFormNode* pNode) { return !pNode || pNode->BrakDanychUzytkownika(); }

// The four base answers in the order of the boxes of a part.
void ZapiszCzesc(TPrawaAutorskie* p, TFormNode* f, const TCzesc& c) {
  Zapisz(p->Przychod, Pole(f, c.Przychod));
  Zapisz(p->Przychod50Proc, Pole(f, c.Przychod50));
  Zapisz(p->Koszty, Pole(f, c.Koszty));
  Zapisz(p->Koszty50Proc, Pole(f, c.Koszty50));
}
void CzytajCzesc(TPrawaAutorskie* p, TFormNode* f, const TCzesc& c) {
  Czytaj(p->Przychod, Pole(f, c.Przychod));
  Czytaj(p->Przychod50Proc, Pole(f, c.Przychod50));
  Czytaj(p->Koszty, Pole(f, c.Koszty));
  Czytaj(p->Koszty50Proc, Pole(f, c.Koszty50));
}

// The relief shares with their boxes.
std::vector<std::pair<TZezCurrency*, QString>> Udzialy(TPrawaAutorskieZagranica* p) {
  // One table pairs each share with its box for clearing, reading and writing. The pointers are
  // the item's own children, so CreateChilds must have run. Rebuild's test for data and
  // SciezkiPITZG name the same boxes separately, and a new share has to be added there too.
  return {{p->UlgaAbolPrzychod, kUlgaPrzychod},
          {p->UlgaAbolPrzychod50Proc, kUlgaPrzychod50},
          {p->UlgaAbolKoszty, kUlgaKoszty},
          {p->UlgaAbolKoszty50Proc, kUlgaKoszty50},
          {p->UlgaAbolPodatek, kUlgaPodatek}};
}

}  // namespace

// --- the items ---------------------------------------------------------------------------------------

void TPrawaAutorskie::CreateChilds() {
  TZwkZrodloItem::CreateChilds();
  Przychod = Make<TZezCurrency>(this, QStringLiteral("Przychod"));
  Przychod50Proc = Make<TZezCurrency>(this, QStringLiteral("Prz50"));
  Koszty = Make<TZezCurrency>(this, QStringLiteral("Ko"));
  Koszty50Proc = Make<TZezCurrency>(this, QStringLiteral("Ko50"));
}

void TPrawaAutorskie::Update() {
  TZwkZrodloItem::Update();
  for (TZezField* f : {Przychod, Przychod50Proc, Koszty, Koszty50Proc}) f->Update(nullptr, true);
}

void TPrawaAutorskiePolska::CreateChilds() {
  TPrawaAutorskie::CreateChilds();
  Dochod = Make<TZezCurrency>(this, QString());
  Strata = Make<TZezCurrency>(this, QString());
  Zaliczka = Make<TZezCurrency>(this, QString());
}

void TPrawaAutorskiePolska::Update() {
  TPrawaAutorskie::Update();
  for (TZezField* f : {Dochod, Strata, Zaliczka}) f->Update(nullptr, true);
}

void TPrawaAutorskieZagranica::CreateChilds() {
  TPrawaAutorskie::CreateChilds();
  Kraj = Make<TZezText>(this, QString());
  Proporcja = Make<TZezBoolean>(this, QString());
  Progresja = Make<TZezBoolean>(this, QString());
  UlgaAbolObliczanie = Make<TZezBoolean>(this, QString());
  UlgaAbolPrzychod = Make<TZezCurrency>(this, QString());
  UlgaAbolPrzychod50Proc = Make<TZezCurrency>(this, QString());
  UlgaAbolKoszty = Make<TZezCurrency>(this, QString());
  UlgaAbolKoszty50Proc = Make<TZezCurrency>(this, QString());
  Podatek = Make<TZezCurrency>(this, QString());
  UlgaAbolPodatek = Make<TZezCurrency>(this, QString());
  // A new item starts with the whole income qualifying, the state in which ChangeNotification
  // keeps the shares empty. It is set last, when the shares that method touches already exist.
  UlgaAbolObliczanie->SetDefaultValue(QVariant(true));
}

void TPrawaAutorskieZagranica::ChangeNotification(TSysNode* Sender, TSysNode* Node, bool& Accept) {
  // The steps below change other answers of this same item, and those changes can come back here.
  // The guard marks the item as busy and this test ends the nested call.
  if (ChangeNotificationProcessing()) return;
  {
    zwk::TProcessingGuard guard(this);
    zwk::MetodaWylaczna(Node, Proporcja, Progresja);
    // With the flag on, a share of 500 typed into UlgaAbolKoszty is reset to empty and Accept
    // becomes false. When the flag itself has just been switched on, shares of 100 and 50 entered
    // earlier are cleared, but Accept stays as it was, since Node is then the flag and not a
    // share.
    if (UlgaAbolObliczanie->Value()) {
      for (const auto& [answer, path] : Udzialy(this)) {
        if (!answer->Empty()) answer->SetDefaultValue(QVariant());
        // A share typed meanwhile is refused rather than written back
        // empty: its box stays the form's computed share.
        if (Node == answer) Accept = false;
      }
    }
  }
  // Runs after the guard's scope has closed, so the item is no longer marked busy, and it receives
  // Accept with any refusal made above.
  TPrawaAutorskie::ChangeNotification(Sender, Node, Accept);
}

void TPrawaAutorskieZagranica::Update() {
  TPrawaAutorskie::Update();
  // The element type is spelled out because the list mixes text, boolean and currency fields, and
  // a bare braced list of different pointer types would not compile.
  for (TZezField* f : std::initializer_list<TZezField*>{Kraj, Proporcja, Progresja, UlgaAbolObliczanie, UlgaAbolPrzychod,
                                                        UlgaAbolPrzychod50Proc, UlgaAbolKoszty, UlgaAbolKoszty50Proc,
                                                        Podatek, UlgaAbolPodatek}) {
    f->Update(nullptr, true);
  }
}

void TPrawaAutorskieZagranica::CheckErrors() {
  TPrawaAutorskie::CheckErrors();
  zwk::SprawdzZagraniczny(this, Kraj, Proporcja, Progresja);
}

// --- the collection ----------------------------------------------------------------------------------

TIntf<IPrawaAutorskiePolska> TPrawaAutorskieCol::AddPolska(TKogoDane pKogo) {
  // Looking for the existing item first is what keeps a person at one domestic item; Rebuild does
  // the same before it makes one.
  if (TPrawaAutorskiePolska* existing = PolskaOf(pKogo)) return TIntf<IPrawaAutorskiePolska>(existing);
  return TIntf<IPrawaAutorskiePolska>(MakePolska(pKogo));
}

TIntf<IPrawaAutorskieZagranica> TPrawaAutorskieCol::AddZagranica(TKogoDane pKogo) {
  // No search here: every call makes another item, so one person can have several foreign ones,
  // even for the same country.
  return TIntf<IPrawaAutorskieZagranica>(MakeZagranica(pKogo));
}

void TPrawaAutorskieCol::Rebuild(TKogoDane k, THolder* pReturn, int pNr) {
  if (TFormNode* blok = zwk::WierszNr(zwk::PITSkalaOf(pReturn), kWiersz, pNr)) {
    // The four base amounts decide whether the row gives an item. Income, loss and advance are
    // read along with them but do not bring an item into being by themselves.
    if (!zwk::PustyDlaZeznawika(Pole(blok, kPrzychod)) || !zwk::PustyDlaZeznawika(Pole(blok, kPrzychod50)) || !zwk::PustyDlaZeznawika(Pole(blok, kKoszty)) ||
        !zwk::PustyDlaZeznawika(Pole(blok, kKoszty50))) {
      TPrawaAutorskiePolska* item = PolskaOf(k);
      if (!item) item = MakePolska(k);
      if (item) {
        Czytaj(item->Przychod, Pole(blok, kPrzychod));
        Czytaj(item->Przychod50Proc, Pole(blok, kPrzychod50));
        Czytaj(item->Koszty, Pole(blok, kKoszty));
        Czytaj(item->Koszty50Proc, Pole(blok, kKoszty50));
        Czytaj(item->Dochod, Pole(blok, kDochod));
        Czytaj(item->Strata, Pole(blok, kStrata));
        Czytaj(item->Zaliczka, Pole(blok, kZaliczka));
      }
    }
  }
  // The attachments are taken by index until the first one that is not there, so the loop needs no
  // count.
  for (int i = 0;; ++i) {
    THolder* zg = pReturn->FHolder<THPITZG>(k, false, i, rp_Default);
    if (!zg) break;
    TFormularz* f = zg->Form();
    auto dane = [f](const TCzesc& c) {
      return !zwk::PustyDlaZeznawika(Pole(f, c.Przychod)) || !zwk::PustyDlaZeznawika(Pole(f, c.Przychod50)) || !zwk::PustyDlaZeznawika(Pole(f, c.Koszty)) ||
             !zwk::PustyDlaZeznawika(Pole(f, c.Koszty50));
    };
    // Parts A and B are tested separately, because an item carries only one method. An attachment
    // with revenue of 1000 in part A and 400 in part B becomes two items of the same country, the
    // first with Progresja and the second with Proporcja.
    if (dane(CzescA())) {
      if (TPrawaAutorskieZagranica* item = MakeZagranica(k)) {
        item->Progresja->SetValue(true);
        CzytajCzesc(item, f, CzescA());
        Czytaj(item->Kraj, Pole(f, kPanstwo));
      }
    }
    // Part B also counts as filled when only the foreign tax or one of the relief boxes holds
    // something, since these lie outside the four amounts that dane looks at.
    bool b = dane(CzescB()) || !zwk::PustyDlaZeznawika(Pole(f, kPodatek));
    for (const QString& p : {kUlgaPrzychod, kUlgaPrzychod50, kUlgaKoszty, kUlgaKoszty50, kUlgaPodatek}) {
      b = b || !zwk::PustyDlaZeznawika(Pole(f, p));
    }
    // Goes on to the next attachment instead of stopping, as a later one may still have a filled
    // part B.
    if (!b) continue;
    if (TPrawaAutorskieZagranica* item = MakeZagranica(k)) {
      item->Proporcja->SetValue(true);
      Czytaj(item->Kraj, Pole(f, kPanstwo));
      CzytajCzesc(item, f, CzescB());
      // The flag has to be read before the shares: it is on by default, and while it is on
      // ChangeNotification clears the shares and refuses new ones.
      Czytaj(item->UlgaAbolObliczanie, Pole(f, kUlga));
      for (const auto& [answer, path] : Udzialy(item)) {
        // The tax share is held back here and read last, after the tax it is a part of.
        if (answer != item->UlgaAbolPodatek) Czytaj(answer, Pole(f, path));
      }
      Czytaj(item->Podatek, Pole(f, kPodatek));
      Czytaj(item->UlgaAbolPodatek, Pole(f, kUlgaPodatek));
    }
  }
}

void TPrawaAutorskieCol::WritePolska(TPrawaAutorskiePolska* pItem) {
  // The helper picks the person's block; without one the item is not written at all.
  TFormNode* blok = zwk::BlokKrajowy(GetHolder(), GetZeznawik(), pItem->Kogo(), kWiersz, rp_PIT37);
  if (!blok) return;
  Zapisz(pItem->Przychod, Pole(blok, kPrzychod));
  Zapisz(pItem->Przychod50Proc, Pole(blok, kPrzychod50));
  Zapisz(pItem->Koszty, Pole(blok, kKoszty));
  Zapisz(pItem->Koszty50Proc, Pole(blok, kKoszty50));
  Zapisz(pItem->Dochod, Pole(blok, kDochod));
  Zapisz(pItem->Strata, Pole(blok, kStrata));
  Zapisz(pItem->Zaliczka, Pole(blok, kZaliczka));
}

void TPrawaAutorskieCol::WriteZagranica(TPrawaAutorskieZagranica* pItem) {
  // Leaves before a return or an attachment is asked for, so an empty item has no effect on the
  // forms.
  if (pItem->DeepEmpty()) return;
  const bool progresja = pItem->Progresja->Value();
  const bool proporcja = pItem->Proporcja->Value();
  const QString kraj = zwk::Tekst(pItem->Kraj->AsVariant());
  if (!progresja && !proporcja && !kraj.isEmpty()) return;
  THolder* ret = zwk::ZeznanieZagraniczne(GetHolder(), GetZeznawik(), pItem->Kogo());
  if (!ret) return;
  // The predicate tells whether an attachment still has room for this item. A Progresja item needs
  // only part A free, so it can share a form with a Proporcja item of the same country, while a
  // second Progresja item finds part A taken. With neither method set it is false for every form.
  THolder* zg = zwk::ZalacznikZG(ret, pItem->Kogo(), kraj, [progresja, proporcja](TFormularz* f) {
    if (progresja) return Wolny(f->FindMember(CzescA().Dochod));
    return proporcja && Wolny(f->FindMember(CzescB().Dochod)) && Wolny(f->FindMember(kUlgaWybor)) &&
           Wolny(f->FindMember(kPodatek));
  });
  if (!zg) return;
  TFormularz* f = zg->Form();
  // Progresja is tested first here and in the predicate, and the two must agree, or the item would
  // be written into a part that was not checked. The foreign tax and the relief boxes are written
  // only with part B.
  if (progresja) {
    ZapiszCzesc(pItem, f, CzescA());
  } else if (proporcja) {
    ZapiszCzesc(pItem, f, CzescB());
    Zapisz(pItem->Podatek, Pole(f, kPodatek));
    Zapisz(pItem->UlgaAbolObliczanie, Pole(f, kUlga));
    const bool liczy = pItem->UlgaAbolObliczanie->Value();
    for (const auto& [answer, path] : Udzialy(pItem)) {
      if (liczy) {
        answer->BindCalcField(Pole(f, path));
      } else {
        Zapisz(answer, Pole(f, path));
      }
    }
  }
  // Stands outside the branches because the country belongs to the whole attachment, whichever
  // part was filled.
  Zapisz(pItem->Kraj, Pole(f, kPanstwo));
}

void TPrawaAutorskieCol::ClearForms() {
  TZwkKogoCollection::ClearForms();
  for (THolder* h : zwk::ZeznaniaSkala(GetHolder())) {
    if (TFormNode* para = zwk::PITSkalaOf(h)->FindMember(kWiersz)) para->SetDeepEmpty(true);
    // The children of a return can be attachments of other kinds, which the cast filters out. Only
    // the rights section is emptied: the country lies outside it and stays, as do the other
    // sections of the PIT/ZG.
    for (int j = 0; j < h->Count(); ++j) {
      THolder* zg = h->GetItem(j);
      if (!dynamic_cast<THPITZG*>(zg) || !zg->Form()) continue;
      if (TFormNode* s = zg->Form()->FindMember(kSekcja)) s->SetDeepEmpty(true);
    }
  }
}

QStringList TPrawaAutorskieCol::SciezkiPITSkala() {
  return {kPrzychod, kPrzychod50, kKoszty, kKoszty50, kDochod, kStrata, kZaliczka};
}

QStringList TPrawaAutorskieCol::SciezkiPITZG() {
  // kB is not named here since it arrives as the Dochod of part B. The result has 19 paths: these
  // nine and five for each part. A box added to the constants above has to be added by hand.
  QStringList out{kPanstwo, kPodatek, kUlgaWybor, kUlga, kUlgaPrzychod, kUlgaPrzychod50, kUlgaKoszty, kUlgaKoszty50,
                  kUlgaPodatek};
  for (const TCzesc* c : {&CzescA(), &CzescB()}) out << c->Dochod << c->Przychod << c->Przychod50 << c->Koszty << c->Koszty50;
  return out;
}
