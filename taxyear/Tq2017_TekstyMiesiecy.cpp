/*
 * Serves month texts from tables of twelve that are built on the first call and then handed out by
 * reference. Every lookup goes through Indeks, which rejects a month outside the year before
 * turning it into a position. The quarter caption and the medicines box names are composed from
 * the simpler texts.
 */
#include "taxyear/Tq2017_TekstyMiesiecy.h"

#include "engine/ECalcEngineError.h"

#include <array>
#include <cstddef>

namespace Tq2017 {

void SprawdzMiesiac(int pMiesiac) {
  if (!MiesiacWRoku(pMiesiac)) {
    throw ECalcEngineError(QStringLiteral("Miesi\u0105c %1 spoza zakresu 1..12").arg(pMiesiac));
  }
}

namespace {

using TTeksty = std::array<QString, 12>;

// The check has to precede the conversion: month 0 would give -1, which becomes a huge unsigned
// index.
std::size_t Indeks(int pMiesiac) {
  SprawdzMiesiac(pMiesiac);
  return static_cast<std::size_t>(pMiesiac - 1);
}

}  // namespace

const QString& NumerMiesiaca(int pMiesiac) {
  static const TTeksty t = {QStringLiteral("1"), QStringLiteral("2"),  QStringLiteral("3"),  QStringLiteral("4"),
                            QStringLiteral("5"), QStringLiteral("6"),  QStringLiteral("7"),  QStringLiteral("8"),
                            QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12")};
  return t[Indeks(pMiesiac)];
}

const QString& NumerMiesiacaDwucyfrowy(int pMiesiac) {
  static const TTeksty t = {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("04"),
                            QStringLiteral("05"), QStringLiteral("06"), QStringLiteral("07"), QStringLiteral("08"),
                            QStringLiteral("09"), QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12")};
  return t[Indeks(pMiesiac)];
}

const QString& PodpisMiesiacaPITO(int pMiesiac) {
  static const TTeksty t = {QStringLiteral("Miesiac 1"),  QStringLiteral("Miesiac 2"),  QStringLiteral("Miesiac 3"),
                            QStringLiteral("Miesiac 4"),  QStringLiteral("Miesiac 5"),  QStringLiteral("Miesiac 6"),
                            QStringLiteral("Miesiac 7"),  QStringLiteral("Miesiac 8"),  QStringLiteral("Miesiac 9"),
                            QStringLiteral("Miesiac 10"), QStringLiteral("Miesiac 11"), QStringLiteral("Miesiac 12")};
  return t[Indeks(pMiesiac)];
}

const QString& RzymskiNumerMiesiaca(int pMiesiac) {
  static const TTeksty t = {QStringLiteral("I"),   QStringLiteral("II"),   QStringLiteral("III"), QStringLiteral("IV"),
                            QStringLiteral("V"),   QStringLiteral("VI"),   QStringLiteral("VII"), QStringLiteral("VIII"),
                            QStringLiteral("IX"),  QStringLiteral("X"),    QStringLiteral("XI"),  QStringLiteral("XII")};
  return t[Indeks(pMiesiac)];
}

QString RzymskiNumerMiesiacaZKwartalem(int pMiesiac) {
  // Looking the month up first also rejects a bad number such as 0, which would otherwise pass the
  // divisibility test below.
  const QString& m = RzymskiNumerMiesiaca(pMiesiac);
  // Month 9 is divisible by 3 and 9 / 3 = 3, giving "IX / III kwartał"; month 10 is returned as
  // plain "X".
  if (pMiesiac % 3 != 0) return m;
  return m + QStringLiteral(" / ") + RzymskiNumerMiesiaca(pMiesiac / 3) + QStringLiteral(" kwarta\u0142");
}

const QString& NazwaPolaLekow(int pMiesiac, bool pDoOdliczenia) {
  // Both name tables are filled together at first use: m = 3 puts "PITO_ppLeki03" in n[0][2] and
  // "PITO_ppLeki03DoOdliczenia" in n[1][2].
  static const std::array<TTeksty, 2> t = [] {
    std::array<TTeksty, 2> n;
    for (int m = 1; m <= 12; ++m) {
      const QString nazwa = QStringLiteral("PITO_ppLeki") + NumerMiesiacaDwucyfrowy(m);
      n[0][Indeks(m)] = nazwa;
      n[1][Indeks(m)] = nazwa + QStringLiteral("DoOdliczenia");
    }
    return n;
  }();
  return t[pDoOdliczenia ? 1 : 0][Indeks(pMiesiac)];
}

}  // namespace Tq2017
