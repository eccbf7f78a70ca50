#pragma once

// The collector boxes of the payers' information forms (PIT-11,
// PIT-40A/11A, PIT-8C, PIT-R). In every value pass a collector drops the
// components it added before and adds one calculated component per source,
// described by the source ("Dane z PIT-11", ...), in a fixed order; the
// user's components and a value typed before the first component stay. The
// person of a collector is the person of its column; the person's forms are
// read through the person's node by class name and member path.

#include "taxyear/Tq2017_Kwoty.h"

#include <QString>

#include <functional>
#include <initializer_list>
#include <vector>

class TCalcPodatnik;
class TFormNode;
class TPoleFormularza;
class TPIT36PIT37_ppKosztySPIloscSP;
class TPIT36PIT37_ppKosztySPInfoDojazd;
class TPIT36PIT37_ppKosztySPDodatekZaRozlake;

namespace kolektory {

// The descriptions of the components.
QString OpisPIT11();
QString OpisPIT11A();
QString OpisPIT40A();
QString OpisPIT8C();
QString OpisPIT11LubPITR();

// The person node of the collector's column when the column gate holds (the
// column is the return owner's, or the spouses settle jointly) and, with
// pZasila, the person's payers' forms feed the return (Check1, and the
// person has a PIT-36 or a PIT-37); nullptr otherwise.
TCalcPodatnik* Osoba(const TFormNode* pPole, bool pZasila = true);

// All the person's PIT-11 forms when one of them is of the domestic scope;
// none otherwise.
std::vector<TFormNode*> PIT11ZKrajowym(const TCalcPodatnik* pOsoba);
// The person's PIT-40A/11A forms used as PIT-40A (pJakoPIT40A) or as PIT-11A.
std::vector<TFormNode*> PIT40A11A(const TCalcPodatnik* pOsoba, bool pJakoPIT40A);

// The boxes at the member paths summed over the forms that pWarunek accepts
// (all without it); empty when no such box is filled.
KwotaPola Suma(const std::vector<TFormNode*>& pFormy, std::initializer_list<const char*> pSciezki,
               const std::function<bool(TFormNode*)>& pWarunek = {});

struct TSkladnik {
  QString Opis;
  KwotaPola Kwota;
};
// Value pass only: drops the components pPole added before and adds the
// non-empty ones in their order.
void Zbierz(TPoleFormularza* pPole, const std::vector<TSkladnik>& pSkladniki);

// The common PIT-11 row: under the column gate, with the forms feeding the
// return and a domestic PIT-11, the boxes at pSciezki summed over all the
// person's PIT-11 forms (pWarunek choosing among them), "Dane z PIT-11".
TSkladnik ZPIT11(const TFormNode* pPole, std::initializer_list<const char*> pSciezki,
                 const std::function<bool(TFormNode*)>& pWarunek = {});

// The employment-cost choices preselected from the person's PIT-11 forms
// with employment data (value pass, from the choice's own calculation; the
// choice keeps its result flag), and the count checked against them (check
// pass).
void WybierzIloscSP(TPIT36PIT37_ppKosztySPIloscSP* pIlosc);
void WybierzDojazd(TPIT36PIT37_ppKosztySPInfoDojazd* pDojazd);
void WybierzDodatek(TPIT36PIT37_ppKosztySPDodatekZaRozlake* pDodatek);
void SprawdzIloscSP(TPIT36PIT37_ppKosztySPIloscSP* pIlosc);

}  // namespace kolektory

// A box of the return that collects the payers' forms; its calculation is
// given with the collectors.
#define PIT36_KOLEKTOR(Name, Base) \
  class Name : public Base {       \
   public:                         \
    using Base::Base;              \
                                   \
   protected:                      \
    void DoCalculate() override;   \
  };
// A collector that also checks itself against the payers' forms.
#define PIT36_KOLEKTOR_SPRAWDZANY(Name, Base) \
  class Name : public Base {                  \
   public:                                    \
    using Base::Base;                         \
                                              \
   protected:                                 \
    void DoCalculate() override;              \
    void DoCheck() override;                  \
  };
