#include "forms/pit36/TPIT36_DGMalzonkow.h"

namespace {
QString Pole(const QString& pSlowo) { return DochodyDGCaption() + QStringLiteral("\r\n") + pSlowo; }
}  // namespace

QString DochodyDGCaption() { return QString::fromUtf8("Pozarolnicza działalność gospodarcza"); }

void TPIT36_PrzychDG::InitializeChilds() {
  TKwota2Nieujemna::InitializeChilds();
  auto* kolumna = GetContextClass<TFormulKogoData>();
  const QString p = dochody::SlowoOsoby(kolumna);
  KOLTAR_MEMBER(PIT36_pp1PrzychDG, TPIT36_pp1PrzychDG, this,
                QString::fromUtf8("Przychód z pozarolniczej działalności gospodarczej uzyskany na terytorium RP "
                                  "wykazany w informacji PIT/B"),
                true);
  KOLTAR_MEMBER(PIT36_pp2PrzychDG, TPIT36_pp2PrzychDG, this,
                QString::fromUtf8("Kwoty zwiększające przychód z tytułu utraty przez ") + p +
                    QString::fromUtf8(" prawa do ulg inwestycyjnych, w związku z art. 7 ust. 19 i 20 ustawy z dnia "
                                      "9 listopada 2000 r. (Dz. U. Nr 104, poz. 1104, z późn. zm.)"),
                true);
  KOLTAR_MEMBER(PIT36_pp3PrzychDG, TPIT36_pp3PrzychDG, this,
                QString::fromUtf8("Przychód z pozarolniczej działalności gospodarczej uzyskany z zagranicy (z metodą "
                                  "proporcjonalną) wykazany w informacji PIT/ZG (te same kwoty wykazane w PIT/B)"),
                true);
  KOLTAR_MEMBER(PIT36_DochodPITZArt44Ust7A, TPIT36_DochodPITZArt44Ust7A, this,
                QString::fromUtf8("Dochód wynikający z zeznania PIT/Z pomniejszony o różnicę przychodu z zagranicy i "
                                  "kosztów z zagranicy wykazanych na PIT/B"),
                true);
}

void TPIT36_KosztyDG::InitializeChilds() {
  TKwota2Nieujemna::InitializeChilds();
  KOLTAR_MEMBER(PIT36_pp1KosztyDG, TPIT36_pp1KosztyDG, this,
                QString::fromUtf8("Kwota kosztów uzyskania przychodu - poniesionych w celu osiągnięcia przychodów "
                                  "uzyskanych na terytorium RP wykazane w informacji PIT/B"),
                true);
  KOLTAR_MEMBER(PIT36_pp2KosztyDG, TPIT36_pp2KosztyDG, this,
                QString::fromUtf8("Kwota kosztów uzyskania przychodu - poniesionych w celu osiągnięcia przychodów "
                                  "uzyskanych z zagranicy wykazanych w informacji PIT/ZG (te same kwoty wykazane w "
                                  "PIT/B)"),
                true);
  KOLTAR_MEMBER(PIT36_StrataPITZArt44Ust7A, TPIT36_StrataPITZArt44Ust7A, this,
                QString::fromUtf8("Strata wynikająca z zeznania PIT/Z pomniejszona o różnicę przychodu z zagranicy i "
                                  "kosztów z zagranicy wykazanych na PIT/B"),
                true);
}

void TPIT36_ZalDG::InitializeChilds() {
  TKwotaCNieujemna::InitializeChilds();
  auto* kolumna = GetContextClass<TFormulKogoData>();
  const QString p = TFormulKogoData::PersonWord(kolumna && kolumna->PodatnikOnForm(), dekMianKtoCo);
  KOLTAR_MEMBER(PIT36_pp1ZalDG, TPIT36_pp1ZalDG, this,
                QString::fromUtf8("Suma należnych zaliczek\r\nUWAGA! Zaliczki z najmu i działalności gosp. należy "
                                  "wpisać jako jedną kwotę w poz. Suma należnych zaliczek lub poz. Najem lub "
                                  "dzierżawa-Należna zaliczka, w tym zaliczka pobrana przez płatnika - patrz "
                                  "objaśnienia.\r\n(wybierz właściwe podpole)"),
                true);
  KOLTAR_MEMBER(PIT36_pp2ZalDG, TPIT36_pp2ZalDG, this,
                QString::fromUtf8("Kwota zaliczek, jeśli ") + p +
                    QString::fromUtf8(" obliczał zaliczkę metodą uproszczoną lub korzystał w roku podatkowym ze "
                                      "zwolnienia (art. 44 ust. 7a ustawy)\r\n(wybierz właściwe podpole)"),
                true);
}

void TPIT36_DG::InitializeChilds() {
  TFormulKogoData::InitializeChilds();
  KOLTAR_MEMBER(PIT36_PrzychDG, TPIT36_PrzychDG, this, Pole(QString::fromUtf8("Przychód")), true);
  KOLTAR_MEMBER(PIT36_KosztyDG, TPIT36_KosztyDG, this, Pole(QString::fromUtf8("Koszty uzyskania przychodów")), true);
  KOLTAR_MEMBER(PIT36_DochodDG, TPIT36_DochodDG, this, Pole(QString::fromUtf8("Dochód")), true);
  KOLTAR_MEMBER(PIT36_DochodDGZwol, TPIT36_DochodDGZwol, this, Pole(QString::fromUtf8("Dochód")), true);
  KOLTAR_MEMBER(PIT36_StrataDG, TPIT36_StrataDG, this, Pole(QString::fromUtf8("Strata")), true);
  KOLTAR_MEMBER(PIT36_ZalDG, TPIT36_ZalDG, this,
                Pole(QString::fromUtf8("Należna zaliczka, w tym zaliczka pobrana przez płatnika")), true);
}
