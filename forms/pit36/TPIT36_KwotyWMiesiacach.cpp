#include "forms/pit36/TPIT36_KwotyWMiesiacach.h"

#include "taxyear/Tq2017_TekstyMiesiecy.h"

#include <stdexcept>

TPIT36_KwotaWMiesiacu* TPIT36_KwotyWMiesiacachOsoby::GetKwotyWMiesiacach(int pMiesiac) const {
  if (pMiesiac < 1 || pMiesiac > 12) throw std::out_of_range("GetKwotyWMiesiacach: month must be 1 to 12");
  return FKwotyWMiesiacach[static_cast<std::size_t>(pMiesiac)];
}

QString TPIT36_KwotyWMiesiacachOsoby::MiesiacRzymski(int pMiesiac) {
  if (pMiesiac < 1 || pMiesiac > 12) return QString();
  return Tq2017::RzymskiNumerMiesiaca(pMiesiac);
}

QString TPIT36_KwotyWMiesiacachOsoby::MiesiacKwartalny(int pMiesiac) {
  switch (pMiesiac) {
    case 3:
      return QStringLiteral("III / I kwartał");
    case 6:
      return QStringLiteral("VI / II kwartał");
    case 9:
      return QStringLiteral("IX / III kwartał");
    case 12:
      return QStringLiteral("XII / IV kwartał");
    default:
      return MiesiacRzymski(pMiesiac);
  }
}

void TPIT36_KwotyWMiesiacachOsoby::InitializeChilds() {
  TFormulKogoData::InitializeChilds();
  for (int m = 1; m <= 12; ++m) {
    FKwotyWMiesiacach[static_cast<std::size_t>(m)] = TFormNode::CreateNamedObj<TPIT36_KwotaWMiesiacu>(
        PrzedrostekNazwy() + Tq2017::NumerMiesiacaDwucyfrowy(m), this, PodpisMiesiaca(m), true);
  }
}
