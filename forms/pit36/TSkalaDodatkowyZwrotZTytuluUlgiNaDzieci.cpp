/*
 * Builds the section for the additional refund of the child relief: its boxes, their captions and
 * which of them are enabled; no amount is computed here. Each person's column holds the
 * contributions box and the difference box with the choice of mode, and the amount due and the
 * total follow for both persons together. Creating a child also builds what lies below it, and the
 * code relies on that when it reaches for grandchildren right away. Captions that quote box
 * numbers from several places are set last, by the section itself, once all those boxes exist.
 */
#include "forms/pit36/TSkalaDodatkowyZwrotZTytuluUlgiNaDzieci.h"

// The box is an amount and also the parent of nine sub-boxes: a question whether the program
// should fill them, then eight amounts by source, three of social and five of health
// contributions.
void TPIT36PIT37_SkladNaUbezpSpoleczIZdrow::InitializeChilds() {
  TKwota2Nieujemna::InitializeChilds();
  // The number is read while the box is still being built and becomes fixed text, so it must be
  // known by now; a later change would not reach the caption.
  KOLTAR_MEMBER(PIT36PIT37_ppSkladNaUbezpSpoleczIZdrow, TPIT36PIT37_ppSkladNaUbezpSpoleczIZdrow, this,
                QStringLiteral("Czy program ma obliczyć wartości w podpolach poz. ") + NumerPola() + QStringLiteral(" (na podstawie utworzonych formularzy w tym rozliczeniu)?"),
                true);
  KOLTAR_MEMBER(PIT36PIT37_ppSkladNaUbezpSpoleczPIT28, TPIT36PIT37_ppSkladNaUbezpSpoleczPIT28, this,
                QStringLiteral("Składki na ubezpieczenia społeczne wykazane w zeznaniu PIT-28 pomniejszone o składki "
                               "odliczone"),
                true);
  // By the captions, the PIT-36 / PIT-37 amounts, here and among the health contributions, are
  // those shown in the return, while the PIT-28 and PIT-36L ones are reduced by what was deducted.
  // Keep that difference when rewording, as it tells the user which figure to enter.
  KOLTAR_MEMBER(PIT36PIT37_ppSkladNaUbezpSpoleczPIT36PIT37, TPIT36PIT37_ppSkladNaUbezpSpoleczPIT36PIT37, this,
                QStringLiteral("Składki na ubezpieczenia społeczne wykazane w zeznaniu PIT-36 / PIT-37"), true);
  KOLTAR_MEMBER(PIT36PIT37_ppSkladNaUbezpSpoleczPIT36L, TPIT36PIT37_ppSkladNaUbezpSpoleczPIT36L, this,
                QStringLiteral("Składki na ubezpieczenia społeczne wykazane w zeznaniu PIT-36L pomniejszone o "
                               "składki odliczone"),
                true);
  KOLTAR_MEMBER(PIT36PIT37_ppSkladNaUbezpZdrowPIT16A, TPIT36PIT37_ppSkladNaUbezpZdrowPIT16A, this,
                QStringLiteral("Składki na ubezpieczenie zdrowotne wykazane w zeznaniu PIT-16A pomniejszone o "
                               "składki wykazane jako odliczone"),
                true);
  KOLTAR_MEMBER(PIT36PIT37_ppSkladNaUbezpZdrowPIT19A, TPIT36PIT37_ppSkladNaUbezpZdrowPIT19A, this,
                QStringLiteral("Składki na ubezpieczenie zdrowotne (dot. PIT-19A) zapłacone a nieodliczone od "
                               "ryczałtu"),
                true);
  KOLTAR_MEMBER(PIT36PIT37_ppSkladNaUbezpZdrowPIT28, TPIT36PIT37_ppSkladNaUbezpZdrowPIT28, this,
                QStringLiteral("Składki na ubezpieczenie zdrowotne wykazane w zeznaniu PIT-28 pomniejszone o "
                               "składki odliczone"),
                true);
  KOLTAR_MEMBER(PIT36PIT37_ppSkladNaUbezpZdrowPIT36PIT37, TPIT36PIT37_ppSkladNaUbezpZdrowPIT36PIT37, this,
                QStringLiteral("Składki na ubezpieczenie zdrowotne wykazane w zeznaniu PIT-36 / PIT-37"), true);
  KOLTAR_MEMBER(PIT36PIT37_ppSkladNaUbezpZdrowPIT36L, TPIT36PIT37_ppSkladNaUbezpZdrowPIT36L, this,
                QStringLiteral("Składki na ubezpieczenie zdrowotne wykazane w zeznaniu PIT-36L pomniejszone o "
                               "składki odliczone"),
                true);
}

// The two options get no caption here, because their texts quote boxes that lie outside this
// choice. TSkalaDodatkowyZwrotZTytuluUlgiNaDzieci::InitializeChilds supplies them.
void TPIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieci::InitializeChilds() {
  TPFEnum::InitializeChilds();
  KwDodatkZwrotUlgaNaDzieciObliczPrzezProgram = AddEnum<TKwDodatkZwrotUlgaNaDzieciObliczPrzezProgram>();
  KwDodatkZwrotUlgaNaDzieciObliczSamodzielnie = AddEnum<TKwDodatkZwrotUlgaNaDzieciObliczSamodzielnie>();
}

// The choice of mode hangs below the difference box, so each person's column gets its own copy;
// the column decides whether it is enabled.
void TPIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod::InitializeChilds() {
  TKwota2Nieujemna::InitializeChilds();
  KOLTAR_MEMBER(PIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieci, TPIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieci, this,
                QString(), true);
}

void TPITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciOsoby::InitializeChilds() {
  TFormulKogoData::InitializeChilds();
  KOLTAR_MEMBER(PIT36PIT37_SkladNaUbezpSpoleczIZdrow, TPIT36PIT37_SkladNaUbezpSpoleczIZdrow, this,
                QStringLiteral("Składki na ubezpieczenia społeczne i zdrowotne"), true);
  KOLTAR_MEMBER(PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod, TPIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod,
                this,
                QStringLiteral("Różnica między kwotą przysługującego odliczenia a kwotą odliczoną w zeznaniu "
                               "podatkowym"),
                true);
  // Only the owner's column chooses the mode of the refund.
  if (!PodatnikOnForm()) {
    // Must stay after the creation of the difference box, which brings the choice with it. The
    // choice is only disabled and remains in the tree, so the section can still reach it in column
    // 2 to set its captions.
    PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod->PIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieci->SetEnabled(false);
  }
}

// The sub-box starts with an empty caption; the section writes it later, since the text names the
// choice box of the first column.
void TPIT36PIT37_PrzyslugKwRoznicy::InitializeChilds() {
  TKwota2Nieujemna::InitializeChilds();
  KOLTAR_MEMBER(PIT36PIT37_ppPrzyslugKwRoznicy, TPIT36PIT37_ppPrzyslugKwRoznicy, this, QString(), true);
}

void TSkalaDodatkowyZwrotZTytuluUlgiNaDzieci::InitializeChilds() {
  TFormNode::InitializeChilds();
  // The pair and the amount due must both exist before the captions below are put together,
  // because their box numbers are read from them.
  KOLTAR_MEMBER(PITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciMalzonkow, TPITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciMalzonkow,
                this, QString(), true);
  KOLTAR_MEMBER(PIT36PIT37_PrzyslugKwRoznicy, TPIT36PIT37_PrzyslugKwRoznicy, this,
                QStringLiteral("Przysługująca kwota różnicy"), true);
  KOLTAR_MEMBER(PIT37_LacznaKwZwrotu, TPIT37_LacznaKwZwrotu, this, QStringLiteral("Łączna kwota zwrotu"), true);

  // The captions that quote the boxes of the refund.
  TPITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciOsoby* kolumna1 =
      PITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciMalzonkow->GetDodatkowyZwrotZTytuluUlgiNaDzieci(1);
  // d1 opens the quoted range and p closes it. Were they 10 and 12, both options would begin
  // "Kwoty w poz. 10 - 12". The first column's number serves both columns, so their texts are
  // equal.
  const QString d1 = kolumna1->PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod->NumerPola();
  const QString p = PIT36PIT37_PrzyslugKwRoznicy->NumerPola();
  // The text of the automatic mode also states when it applies: both spouses were parents or
  // guardians of all children listed in part E of PIT/O for the whole year and were married
  // throughout it, or one of them died during the year.
  const QString program =
      QStringLiteral("Kwoty w poz. ") + d1 + QStringLiteral(" - ") + p +
      QStringLiteral(" będą obliczone automatycznie na podstawie danych z dołączonego(-ych) ") +
      QStringLiteral("załącznika(-ów) - dotyczy sytuacji gdy oboje małżonkowie byli rodzicami, opiekunami prawnymi, "
                     "rodzicami zastępczymi ") +
      QStringLiteral("wszystkich dzieci wymienionych w części E na PIT/O przez cały rok podatkowy i pozostawali w "
                     "związku małżeńskim przez ") +
      QStringLiteral("cały rok podatkowy (także w sytuacji gdy podatnik zawarł związek małżeński przed rozpoczęciem "
                     "roku podatkowego a jego ") +
      QStringLiteral("małżonek zmarł w trakcie roku podatkowego)");
  // Covers the remaining situations with the same range of boxes, so the two options differ only
  // in who works out the amounts.
  const QString samodzielnie = QStringLiteral("Kwoty w poz. ") + d1 + QStringLiteral(" - ") + p +
                               QStringLiteral(" będą obliczone samodzielnie - dotyczy pozostałych sytuacji");
  // Column 2 is included although its choice is disabled; without this its options would keep
  // whatever caption they were created with. Kolumna accepts positions 1 and 2 only, so the loop
  // bounds must stay as they are.
  for (int k = 1; k <= 2; ++k) {
    TPIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieci* tryb =
        PITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciMalzonkow->GetDodatkowyZwrotZTytuluUlgiNaDzieci(k)
            ->PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod->PIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieci;
    tryb->KwDodatkZwrotUlgaNaDzieciObliczPrzezProgram->SetCaption(program);
    tryb->KwDodatkZwrotUlgaNaDzieciObliczSamodzielnie->SetCaption(samodzielnie);
  }
  // Quotes the opening words of the automatic option, cut off after "na podstawie danych". They
  // are typed here a second time and not taken from the variable above, so a change of that
  // option's wording has to be made in both places. The choice box quoted is that of the first
  // column, the one left enabled.
  PIT36PIT37_PrzyslugKwRoznicy->PIT36PIT37_ppPrzyslugKwRoznicy->SetCaption(
      QStringLiteral("Przysługująca kwota różnicy z odrębnego PIT-36 / PIT-37 małżonka (dotyczy przypadku gdy w "
                     "poz. ") +
      kolumna1->PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod->PIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieci
          ->NumerPola() +
      QStringLiteral(" wybrano \"Kwoty w poz. ") + d1 + QStringLiteral(" - ") + p +
      QStringLiteral(" będą obliczone automatycznie na podstawie danych ...\")"));
}
