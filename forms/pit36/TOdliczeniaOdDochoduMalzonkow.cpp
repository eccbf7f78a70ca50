#include "forms/pit36/TOdliczeniaOdDochoduMalzonkow.h"

#include "engine/TError.h"
#include "engine/TFormularz.h"
#include "engine/TFormulDataList.h"
#include "engine/TPFNumeryczne.h"
#include "forms/pit36/TOdliczeniaOdDochodu.h"
#include "forms/pit36/TOdliczeniaOdDochoduStratMalzonkow.h"
#include "forms/pit36/TPITSkala.h"
#include "taxyear/Tq2017_Kwoty.h"
#include "forms/pit36/TPITSkala_Pomocnicze.h"
#include "taxyear/TPITGlobalSettings.h"
#include "taxyear/Tq2017_KlasyFormularzy.h"

namespace Klasa = Tq2017::Klasa;

using namespace PITSkala;
using namespace Tq2017;

namespace {

TOdliczeniaOdDochoduOsoby* Kolumna(const TFormNode* pNode) {
  return pNode->GetContextClass<TOdliczeniaOdDochoduOsoby>();
}

QString Osoba(const TFormulKogoData* pKolumna) { return pKolumna->PodatnikCaption(dekDopKogoCzego); }

// The person's income after deductions (the other section of the pair).
TPFKwotowe* DochodPoOdliczeniach(TPITSkala* pit, TKogoDane k) {
  return pit->OdliczeniaOdDochoduStratMalzonkow->DochodyOsoby(k)->PIT36PIT37_DochodPoOdliczeniach;
}

// " (w części przypadającej na ...)" under joint taxation, else nothing.
QString PrzyrostekWspolny(TPITSkala* pit, const TFormulKogoData* pKolumna) {
  if (!pit->OpodatkowanieWspolne()) return QString();
  return QString::fromUtf8(" (w części przypadającej na ") + Osoba(pKolumna) + QStringLiteral(")");
}

TUserMsg Msg(const QString& pText) { return TUserMsg{pText, QString()}; }

}  // namespace

// ---------------------------------------------------------------- PIT/O

std::optional<Currency> RazemOdliczeniaOdDochoduPITO(TFormNode* pPITO, TKogoDane pKogo) {
  TFormNode* para = pPITO ? pPITO->FindMember(QStringLiteral("PITO_OdliczeniaOdDochoduMalzonkow")) : nullptr;
  if (!para) return std::nullopt;
  // The column of the person, else the second column.
  TFormNode* kolumna = nullptr;
  int kolumny = 0;
  for (int i = 0; i < para->ChildCount(); ++i) {
    TFormNode* dziecko = para->GetChilds(i);
    auto* osoba = dynamic_cast<IKogoDane*>(dziecko);
    if (!osoba) continue;
    ++kolumny;
    if (osoba->GetKogoDane() == pKogo && kolumny == 1) {
      kolumna = dziecko;
      break;
    }
    if (kolumny == 2) {
      kolumna = dziecko;
      break;
    }
  }
  if (!kolumna) return std::nullopt;
  return Kwota(dynamic_cast<TPFKwotowe*>(kolumna->FindMember(QStringLiteral("PITO_RazemOdliczeniaOdDochodu"))));
}

// ---------------------------------------------------------------- rule O: deductions from PIT/O

void TPIT36PIT37_OdliczeniaOdDochodu::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  TPITSkala* pit = PITSkalaZKontekstu(this);
  TOdliczeniaOdDochoduOsoby* kolumna = Kolumna(this);
  if (!pit || !kolumna) return;
  TFormulDataList* lista = pit->AnnexList(Klasa::PITO);
  if (!lista || lista->Count() == 0) {
    UstawKwote(this, std::nullopt);
    return;
  }
  TFormularz* pito = pit->PierwszyPITONr1();
  if (!pito) return;  // only later annexes: the box keeps its value
  const TKogoDane k = kolumna->GetKogoDane();
  const KwotaPola r = RazemOdliczeniaOdDochoduPITO(pito, k);
  if (!r) {
    UstawKwote(this, std::nullopt);
    return;
  }
  TPFKwotowe* dochodPole = DochodPoOdliczeniach(pit, k);
  const Currency dochod = Wartosc(Kwota(dochodPole));
  if (dochod < *r) {
    UstawKwote(this, dochod);
    AddInfo(Msg(QString::fromUtf8("Skorygowano kwotę w poz. %s do wysokości kwoty z poz. %s.")),
            {NumerPola(), dochodPole->NumerPola()});
  } else {
    UstawKwote(this, r);
  }
}

std::unique_ptr<TError> TPIT36PIT37_OdliczeniaOdDochodu::ValueNotEqualMessage() {
  TPITSkala* pit = PITSkalaZKontekstu(this);
  TFormulDataList* lista = pit ? pit->AnnexList(Klasa::PITO) : nullptr;
  if (!lista || lista->Count() == 0) {
    return std::make_unique<TError>(
        errHigh,
        Msg(QString::fromUtf8("Nie załączono załącznika(-ów) PIT/O. Do poz. %s zostanie przeniesiona kwota z "
                              "załącznika PIT/O - proszę załączyć PIT/O i wypełnić na nim odpowiednie pozycje.")),
        std::initializer_list<TFormatArg>{NumerPola()});
  }
  return std::make_unique<TError>(
      errHigh,
      Msg(QString::fromUtf8("Do poz. %s zostanie przeniesiona kwota odliczeń z załącznika PIT/O. Proszę wypełnić "
                            "odpowiednie pozycje w załączniku(-ach) PIT/O.")),
      std::initializer_list<TFormatArg>{NumerPola()});
}

void TPIT36PIT37_OdliczeniaOdDochodu::DoCheck() {
  TKwota2Nieujemna::DoCheck();
  TPITSkala* pit = PITSkalaZKontekstu(this);
  TOdliczeniaOdDochoduOsoby* kolumna = Kolumna(this);
  if (!pit || !kolumna || !ToRecalculate() || Empty()) return;
  // The user's value stands against the computed one: compare it with the
  // income it is deducted from.
  TPFKwotowe* dochodPole = DochodPoOdliczeniach(pit, kolumna->GetKogoDane());
  const Currency dochod = Wartosc(Kwota(dochodPole));
  const Currency wartosc = GetValue();
  if (wartosc > dochod) {
    AddErr(errMid,
           Msg(QString::fromUtf8("Kwota odliczeń %s z poz. %s jest większa od kwoty dochodu z poz. %s o %f zł! W poz. "
                                 "%s należy skorygować kwotę odliczeń %s.")),
           {Osoba(kolumna), NumerPola(), dochodPole->NumerPola(), (wartosc - dochod).ToExtended(), NumerPola(),
            Osoba(kolumna)});
  }
}

// ---------------------------------------------------------------- rule D: additional reduction

void TPIT36_ppDodatkowaObnizkaDochod::DoCalculate() {
  TPIT36_ZmiennaFormularza::DoCalculate();
  if (!GlobalSettings()->Calculation()) return;
  TPITSkala* pit = PITSkalaZKontekstu(this);
  TOdliczeniaOdDochoduOsoby* kolumna = Kolumna(this);
  if (!pit || !kolumna || !pit->JestPIT36()) return;
  if (!Kwota(kolumna->PIT36_DodatkowaObnizkaDochod)) {
    UstawKwote(this, std::nullopt);
    return;
  }
  KwotaPola limit = Kwota(DochodPoOdliczeniach(pit, kolumna->GetKogoDane()));
  limit = Roznica(limit, Kwota(kolumna->PIT36PIT37_OdliczeniaOdDochodu));
  limit = Roznica(limit, Kwota(kolumna->PIT36_OdliczZTytKosztKwalifikWRokuPodatk));
  limit = Roznica(limit, Kwota(kolumna->PIT36_ppOdsetkiOdKredytu));
  if (limit && limit->Raw() < 0) limit = Currency();
  UstawKwote(this, limit);
}

void TPIT36_DodatkowaObnizkaDochod::DoCheck() {
  TKwota2Nieujemna::DoCheck();
  TPITSkala* pit = PITSkalaZKontekstu(this);
  TOdliczeniaOdDochoduOsoby* kolumna = Kolumna(this);
  if (!pit || !kolumna || !KolumnaOtwarta(kolumna) || !pit->JestPIT36()) return;
  const KwotaPola obnizka = Kwota(this);
  if (!obnizka) return;
  const Currency limit = Wartosc(Kwota(PIT36_ppDodatkowaObnizkaDochod));
  if (*obnizka > limit) {
    AddErr(errMid,
           Msg(QString::fromUtf8("Kwota obniżki z poz. %s jest większa od kwoty dochodu z poz. %s po odliczeniu sumy "
                                 "kwot z poz. %s, %s i %s. Należy pomniejszyć obniżkę do kwoty %m!")),
           {NumerPola(), DochodPoOdliczeniach(pit, kolumna->GetKogoDane())->NumerPola(),
            kolumna->PIT36PIT37_OdliczeniaOdDochodu->NumerPola(),
            kolumna->PIT36_OdliczZTytKosztKwalifikWRokuPodatk->NumerPola(),
            QString(kolumna->PIT36_ppOdsetkiOdKredytu->NumerPola() + PrzyrostekWspolny(pit, kolumna)), limit});
  }
}

// ---------------------------------------------------------------- rule Z: income exempt in a special zone

void TPIT36_DochodZwolnionyOdPodatku::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  TPITSkala* pit = PITSkalaZKontekstu(this);
  TOdliczeniaOdDochoduOsoby* kolumna = Kolumna(this);
  if (!pit || !kolumna || !KolumnaOtwarta(kolumna) || !pit->JestPIT36()) return;
  const TKogoDane k = kolumna->GetKogoDane();
  const KwotaPola zwolniony = Kwota(this);
  if (zwolniony) {
    TPFKwotowe* art63a = pit->OdliczeniaOdDochoduStratMalzonkow->DochodyOsoby(k)->PIT36_DochodZwolnionyOdPodatkuArt21Ust1pkt63a;
    if (Kwota(art63a)) {
      AddErr(errMid,
             Msg(QString::fromUtf8("Jednocześnie wpisano kwoty w poz. %s oraz %s. Nie można jednocześnie korzystać z "
                                   "odliczenia dwóch różnych dochodów zwolnionych od podatku.")),
             {NumerPola(), art63a->NumerPola()});
    }
    if (Kwota(kolumna->PIT36_DodatkowaObnizkaDochod)) {
      AddErr(errMid,
             Msg(QString::fromUtf8("Jednocześnie wpisano kwoty w poz. %s oraz %s. Nie można jednocześnie korzystać z "
                                   "odliczenia dochodu zwolnionego i dodatkowej obniżki.")),
             {NumerPola(), kolumna->PIT36_DodatkowaObnizkaDochod->NumerPola()});
    }
  }
  TPFKwotowe* dochodPole = DochodPoOdliczeniach(pit, k);
  KwotaPola limit = Kwota(dochodPole);
  limit = Roznica(limit, Kwota(kolumna->PIT36PIT37_OdliczeniaOdDochodu));
  limit = Roznica(limit, Kwota(kolumna->PIT36_ppOdsetkiOdKredytu));
  limit = Roznica(limit, Kwota(kolumna->PIT36_OdliczZTytKosztKwalifikWRokuPodatk));
  limit = Roznica(limit, Kwota(kolumna->PIT36_DodatkowaObnizkaDochod));
  limit = Roznica(limit, Kwota(kolumna->PIT36_ppWydatkiMieszkDoOdliczOdDochodu));
  if (limit && limit->Raw() < 0) limit = Currency();
  UstawKwote(PIT36_ppDochodZwolnionyOdPodatku, limit);
  if (zwolniony && *zwolniony > Wartosc(limit)) {
    AddErr(errMid,
           Msg(QString::fromUtf8("Kwota dochodu zwolnionego od podatku z poz. %s jest większa od kwoty dochodu z poz. "
                                 "%s po odliczeniu sumy kwot z poz. %s, %s, %s i %s. Należy pomniejszyć kwotę dochodu "
                                 "zwolnionego do kwoty %m!")),
           {NumerPola(), dochodPole->NumerPola(), kolumna->PIT36PIT37_OdliczeniaOdDochodu->NumerPola(),
            kolumna->PIT36_OdliczZTytKosztKwalifikWRokuPodatk->NumerPola(),
            pit->OdliczeniaOdDochodu->PIT36PIT37_OdsetkiOdKredytu->NumerPola(),
            QString(pit->OdliczeniaOdDochodu->PIT36PIT37_WydatkiMieszkDoOdliczOdDochodu->NumerPola() +
                    PrzyrostekWspolny(pit, kolumna)),
            Wartosc(limit)});
  }
}

// ---------------------------------------------------------------- structure

void TPIT36_OdliczZTytKosztKwalifikWRokuPodatk::InitializeChilds() {
  TKwota2Nieujemna::InitializeChilds();
  KOLTAR_MEMBER(PIT36_OdliczZTytKosztKwalifikWRokuPodatk_DodatkDzialan,
                TPIT36_OdliczZTytKosztKwalifikWRokuPodatk_DodatkDzialan, this, QString(), true);
}

void TPIT36_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8::InitializeChilds() {
  TKwota2Nieujemna::InitializeChilds();
  KOLTAR_MEMBER(PIT36_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8_DodatkDzialan,
                TPIT36_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8_DodatkDzialan, this, QString(), true);
}

namespace {

const char kDodatkowaObnizka[] =
    "Dodatkowa obniżka - na podstawie rozporządzenia Rady Ministrów z dnia 24 stycznia 1995 r. (Dz. U. Nr 14, poz. "
    "63, z późn. zm.) - zgodnie z art. 5 ust. 2 ustawy z dnia 21 listopada 1996 r. (Dz. U. Nr 137, poz. 638, z późn. "
    "zm.) - ";
const char kDochodZwolniony[] =
    "Dochód zwolniony od podatku - na podstawie przepisów wykonawczych do ustawy z dnia 20 października 1994 r. o "
    "specjalnych strefach ekonomicznych (Dz. U. z 2017 r. poz. 1010)";

}  // namespace

void TPIT36_DodatkowaObnizkaDochod::InitializeChilds() {
  TKwota2Nieujemna::InitializeChilds();
  KOLTAR_MEMBER(PIT36_ppDodatkowaObnizkaDochod, TPIT36_ppDodatkowaObnizkaDochod, this,
                QString::fromUtf8(kDodatkowaObnizka) + OsobaKolumny(this), true);
}

void TPIT36_DochodZwolnionyOdPodatku::InitializeChilds() {
  TKwota2Nieujemna::InitializeChilds();
  KOLTAR_MEMBER(PIT36_ppDochodZwolnionyOdPodatku, TPIT36_ppDochodZwolnionyOdPodatku, this,
                QString::fromUtf8(kDochodZwolniony) + QStringLiteral(" ") + OsobaKolumny(this), true);
}

void TOdliczeniaOdDochoduOsoby::InitializeChilds() {
  TFormulKogoData::InitializeChilds();
  const QString p = Osoba(this);
  KOLTAR_MEMBER(PIT36PIT37_OdliczeniaOdDochodu, TPIT36PIT37_OdliczeniaOdDochodu, this,
                QString::fromUtf8("Odliczenia od dochodu - wykazane w części: odliczenia od dochodu (przychodu) "
                                  "załącznika PIT/O"),
                true);
  KOLTAR_MEMBER(PIT36_KwKosztKwalifikWykazNaPITBR, TPIT36_KwKosztKwalifikWykazNaPITBR, this, QString(), true);
  KOLTAR_MEMBER(PIT36_OdliczZTytKosztKwalifikWRokuPodatk, TPIT36_OdliczZTytKosztKwalifikWRokuPodatk, this,
                QString::fromUtf8("Odliczenie z tytułu kosztów kwalifikowanych w roku podatkowym"), true);
  KOLTAR_MEMBER(PIT36_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8,
                TPIT36_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8, this,
                QString::fromUtf8("Kwota kosztów kwalifikowanych do odliczenia w latach następnych zgodnie z art. 26e "
                                  "ust. 8 ustawy"),
                true);
  KOLTAR_MEMBER(PIT36_DodatkowaObnizkaDochod, TPIT36_DodatkowaObnizkaDochod, this,
                QString::fromUtf8(kDodatkowaObnizka) + p +
                    QString::fromUtf8(" - w wysokości nieprzekraczającej limitu"),
                true);
  KOLTAR_MEMBER(PIT36_DochodZwolnionyOdPodatku, TPIT36_DochodZwolnionyOdPodatku, this,
                QString::fromUtf8(kDochodZwolniony) + QStringLiteral(" - ") + p +
                    QString::fromUtf8(" - w wysokości nieprzekraczającej limitu"),
                true);
  KOLTAR_MEMBER(PIT36_ppOdsetkiOdKredytu, TPIT36_ppOdsetkiOdKredytu, this,
                QString::fromUtf8("Odsetki od kredytu (pożyczki) mieszkaniowego przypadające na ") + p, true);
  KOLTAR_MEMBER(PIT36_ppWydatkiMieszkDoOdliczOdDochodu, TPIT36_ppWydatkiMieszkDoOdliczOdDochodu, this,
                QString::fromUtf8("Wydatki mieszkaniowe przypadające na ") + p +
                    QString::fromUtf8(" do odliczenia w roku podatkowym"),
                true);
}

void TOdliczeniaOdDochoduOsoby::DoCalculate() {
  TFormulKogoData::DoCalculate();
  PIT36_KwKosztKwalifikWykazNaPITBR->SetCaption(
      QString::fromUtf8("Kwota kosztów kwalifikowanych wykazana w poz. ") +
      ConvertAnalyticToFieldNumber(this, QStringLiteral("PITBR.PITBR_KwKosztKwalifikPodlegOdliczOgraniczDoKwDochDG.Kwota")) +
      QString::fromUtf8(" załącznika PIT/BR"));
}

