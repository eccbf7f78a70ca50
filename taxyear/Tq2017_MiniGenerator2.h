#pragma once

// The rules of the set's second generator (Tq2017_MiniGenerator2.cpp), and
// what it computes that is worth a look on its own: the split of the
// abolition relief between the two columns of a PIT/O and the payer line of
// a payment order.

#include "platform/Currency.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"

#include <QString>

#include <memory>

namespace Tq2017 {

struct TPodzialUlgiAbolicyjnej {
  // The taxpayer column's share of the movements, to 0.0001.
  Currency Udzial;
  // The taxpayer column's relief before the box's rounding, to 0.0001 zł.
  Currency Ulga;
};

// The relief D split by the movements of the foreign figures of the two
// columns (pRuchPodatnika, pRuchMalzonka): the share of the taxpayer column
// rounded to the nearest 0.0001 and the relief share × D rounded to the
// nearest 0.0001 zł, ties to even both; a share of 0 when nothing moved.
TPodzialUlgiAbolicyjnej PodzielUlgeAbolicyjna(Currency pRuchPodatnika, Currency pRuchMalzonka, Currency pD);

// The payer line of a payment order from the payer's name and address
// (every return but the PIT-36L).
struct TDanePlatnika {
  QString Nazwisko, Imie, Kraj, Miejscowosc, Ulica, NrDomu, NrLokalu, KodPocztowy, Poczta;
  bool KrajWypelniony = false;
  bool PocztaWypelniona = false;
};
// The line, or a null text when the payer line stays empty.
QString LiniaPlatnika(const TDanePlatnika& p);

}  // namespace Tq2017

// The second generator as the set creates it: the whole-settlement rules,
// in both passes and in this order: the abolition relief of the PIT/O
// annexes computed on a copy of the settlement (value pass, never inside a
// copy), the payment orders of the returns, forms filled for a deceased
// spouse, PIT/28A revenues against the joint and single-parent settlement,
// and SSE-R together with the PIT/BR relief. It reads the forms by class
// name, annex list and member path.
class TMiniGenerator2Kroki : public TMiniGenerator2 {
 public:
  explicit TMiniGenerator2Kroki(TFormNode* AParent, const QString& ACaption = QString(), bool AEnabled = true);
  ~TMiniGenerator2Kroki() override;
  // What the last copies of the settlement gave (Tq2017_MiniGenerator2.cpp).
  struct TPamiec;

 protected:
  void DoCalculate() override;

 private:
  std::unique_ptr<TPamiec> FPamiec;
};
