#pragma once

// Queries of the contributions topic over the model and the forms: does a
// person already have income sources or contribution amounts under a form
// of taxation. They change nothing and keep nothing but the references
// given at creation; every answer is computed afresh.

#include "engine/TKogoDane.h"

#include <QString>

#include <memory>

class THZestaw;
class TFormularz;
class TPITSkala;
class TPoleFormularza;
namespace uZwkSystem {
class TZeznawik;
}

// The form of taxation of a person's income.
enum TFormaOpodatkowania {
  foSkala,     // tax scale: PIT-36/PIT-37
  foLiniowka,  // flat rate: PIT-36L
  foRyczalt    // lump sum: PIT-28
};

// The model side: the root's topic collections.
class TZeznawikStateCheck {
 public:
  explicit TZeznawikStateCheck(uZwkSystem::TZeznawik* pZeznawik) : FZeznawik(pZeznawik) {}
  virtual ~TZeznawikStateCheck() = default;
  uZwkSystem::TZeznawik* Zeznawik() const { return FZeznawik; }

 private:
  uZwkSystem::TZeznawik* FZeznawik;
};

class TZeznawikStateCheck_SkladkiZus : public TZeznawikStateCheck {
 public:
  using TZeznawikStateCheck::TZeznawikStateCheck;
  // Some income topic of the form of taxation has data of the person.
  bool IstniejaObiektyZrodelPrzychodow(TKogoDane pKogo, TFormaOpodatkowania pFormaOpodatkowania) const;
};

// The form side: the contribution boxes of the person's returns, found
// without creating any.
class TFormsStateCheck {
 public:
  explicit TFormsStateCheck(THZestaw* pHolder) : FZestawHolder(pHolder) {}
  bool IstniejaKwotySkladekSpolecznych(TKogoDane pOsoba, TFormaOpodatkowania pForma) const;
  bool IstniejaKwotySkladekZdrowotnych(TKogoDane pOsoba, TFormaOpodatkowania pForma) const;

 private:
  bool Niepuste(TKogoDane pOsoba, TFormaOpodatkowania pForma, bool pZdrowotne) const;
  THZestaw* FZestawHolder;
};

// Both sides together, as the contributions topic asks them.
class TStateCheck {
 public:
  explicit TStateCheck(uZwkSystem::TZeznawik* pZeznawik);
  ~TStateCheck();
  TStateCheck(const TStateCheck&) = delete;
  TStateCheck& operator=(const TStateCheck&) = delete;

  bool IstniejaObiektyZrodelPrzychodow(TKogoDane pKogo, TFormaOpodatkowania pForma) const;
  bool IstniejaObiektyZrodelPrzychodowLubKwotySkladek(TKogoDane pKogo, TFormaOpodatkowania pForma) const;
  bool IstniejaObiektyZrodelPrzychodowLubKwotySkladekSpolNaFormSkalaLiniaRyczalt(TKogoDane pKogo) const;
  bool IstniejaObiektyZrodelPrzychodowNaFormSkalaLiniaRyczalt(TKogoDane pKogo) const;
  // A PIT-11 of the person with a social or health contribution, or a
  // PIT-40A/11A with a health contribution.
  bool IstniejaSkladkiNaFormularzachWejsciowych(TKogoDane pKogo) const;

  const TFormsStateCheck& Formularze() const { return *FFormsStateCheck; }
  const TZeznawikStateCheck_SkladkiZus& Model() const { return *FZeznawikStateCheck; }

 private:
  uZwkSystem::TZeznawik* FZeznawik;
  std::unique_ptr<TFormsStateCheck> FFormsStateCheck;
  std::unique_ptr<TZeznawikStateCheck_SkladkiZus> FZeznawikStateCheck;
};

namespace zwk {
// The box at a member path of a form (its first segment, when it is not a
// direct member, found below the form); nullptr when missing.
TPoleFormularza* PoleFormy(TFormularz* pForm, const QString& pPath);
// The four contribution answers in the order of their boxes.
enum TRodzajSkladki { rsSpoleczne, rsSpoleczneZagranica, rsZdrowotne, rsZdrowotneZagranica };
// The box of a contribution of person k on a return of the form of
// taxation: for foSkala in the person's row of the PIT-36/PIT-37, else on
// the person's PIT-36L or PIT-28. With pPomocnicze the auxiliary box the
// questionnaire writes ("pp"), else the printed box above it. nullptr
// when the return or the box is missing.
TPoleFormularza* PoleSkladki(TFormularz* pZeznanie, TKogoDane k, TFormaOpodatkowania pForma, TRodzajSkladki pRodzaj,
                             bool pPomocnicze);
// The member path of that box (below the person's row for foSkala).
QString SciezkaSkladki(TFormaOpodatkowania pForma, TRodzajSkladki pRodzaj, bool pPomocnicze);
// The member name of the person's row pair of the scale return that holds
// the contribution.
QString ParaSkladki(TRodzajSkladki pRodzaj);
}  // namespace zwk
