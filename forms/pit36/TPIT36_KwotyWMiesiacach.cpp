/*
 * Builds and hands out the twelve month boxes of a person's column; derived columns supply the
 * captions and the name prefix through virtual methods.
 */
#include "forms/pit36/TPIT36_KwotyWMiesiacach.h"

#include "taxyear/Tq2017_TekstyMiesiecy.h"

TPIT36_KwotaWMiesiacu* TPIT36_KwotyWMiesiacachOsoby::GetKwotyWMiesiacach(int pMiesiac) const {
  // Must come before the indexing: slot 0 exists but stays null, and 13 lies past the end.
  Tq2017::SprawdzMiesiac(pMiesiac);
  return FKwotyWMiesiacach[static_cast<std::size_t>(pMiesiac)];
}

QString TPIT36_KwotyWMiesiacachOsoby::MiesiacRzymski(int pMiesiac) { return Tq2017::RzymskiNumerMiesiaca(pMiesiac); }

QString TPIT36_KwotyWMiesiacachOsoby::MiesiacKwartalny(int pMiesiac) {
  return Tq2017::RzymskiNumerMiesiacaZKwartalem(pMiesiac);
}

void TPIT36_KwotyWMiesiacachOsoby::InitializeChilds() {
  TFormulKogoData::InitializeChilds();
  for (int m = 1; m <= 12; ++m) {
    FKwotyWMiesiacach[static_cast<std::size_t>(m)] = TFormNode::CreateNamedObj<TPIT36_KwotaWMiesiacu>(
        PrzedrostekNazwy() + Tq2017::NumerMiesiacaDwucyfrowy(m), this, PodpisMiesiaca(m), true);
  }
}
