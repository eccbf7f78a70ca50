#pragma once

// What the income sections read of the person's annexes (PIT/B, PIT/Z,
// PIT/ZG, PIT/DS): the annex list of the person of a box's column, its first
// annex, boxes by member path, sums over every annex of a kind, the
// art. 44 ust. 7a flags of the person and the value-differs messages that
// name the annex. Boxes are read by the member names the annexes give them.

#include "engine/TError.h"
#include "taxyear/Tq2017_Kwoty.h"

#include <QString>

#include <memory>

class TFormNode;
class TFormulDataList;
class TFormulKogoData;
class TPoleFormularza;

namespace zalaczniki {

// The return's annex list of class pKlasa for the person of the column
// above pPole; nullptr outside a return or a column.
TFormulDataList* Lista(const TFormNode* pPole, const QString& pKlasa);
// The number of annexes in that list (0 without a list).
int Liczba(const TFormNode* pPole, const QString& pKlasa);
// The first annex of the list, nullptr when there is none.
TFormNode* Pierwszy(const TFormNode* pPole, const QString& pKlasa);
// The amount box at the member path of the annex; nothing without the annex,
// the box, or when the box is empty.
KwotaPola Kwota(const TFormNode* pZalacznik, const QString& pSciezka);
// The first box with the member name below the node (depth first), read as
// an amount; nothing when there is none.
KwotaPola KwotaPod(const TFormNode* pWezel, const QString& pCzlon);
// The box at the path summed over every annex of the person's list (empty
// when the person has none or all are empty).
KwotaPola Suma(const TFormNode* pPole, const QString& pKlasa, const QString& pSciezka);

// The person's art. 44 ust. 7a flags of the additional information: the
// exemption used in this year, and the five years after it.
struct FlagiArt44Ust7a {
  bool Rok = false;
  bool PiecLat = false;
  bool Jakakolwiek() const { return Rok || PiecLat; }
};
FlagiArt44Ust7a Flagi(const TFormNode* pPole);

// The value-differs message of a box carried from an annex: with no annex of
// the class pKlasa for the person, pBrak with (P, box, P, P), else pJest with
// (box, P, P); P the person word of the column. None on a PIT-37, and none
// in the spouse's column while spouse data may not be entered unless
// pKazdaKolumna.
std::unique_ptr<TError> KomunikatZalacznika(TPoleFormularza* pPole, const QString& pKlasa, const QString& pBrak,
                                            const QString& pJest, bool pKazdaKolumna = false);
// The "annex missing" text of a symbol ("PIT/B", "PIT/ZG", ...): with
// pMnoga the plural "załącznika(-ów)" form.
QString TekstBrakuZalacznika(const char* pSymbol, bool pMnoga);

// The "annex present" texts of a revenue and of a cost box carried from the
// annexes of the symbol (plural forms with pMnoga).
QString TekstPrzychoduZZalacznika(const char* pSymbol, bool pMnoga);
QString TekstKosztowZZalacznika(const char* pSymbol, bool pMnoga);

}  // namespace zalaczniki

// A box of the income sections with its own calculation and check, and the
// value-differs message of a box carried from an annex. With pZmienna36 the
// box is a working variable of the form while the return is not a PIT-37.
#define DOCHODY_POLE_REGULY(Name, Base, pZmienna36)                                           \
  class Name : public Base {                                                                 \
   public:                                                                                   \
    using Base::Base;                                                                        \
    bool ZmiennaFormularza() override { return (pZmienna36) && !PITSkala::JestPIT37(this); } \
    std::unique_ptr<TError> ValueNotEqualMessage() override;                                 \
                                                                                             \
   protected:                                                                                \
    void DoCalculate() override;                                                             \
    void DoCheck() override;                                                                 \
  };
