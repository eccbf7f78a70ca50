// The suggested organisations: the list's lines read lazily, the weighted
// pick with its excluded item, and the chosen organisation.

#include "dictionaries/OPPModule.h"
#include "platform/CodePage.h"
#include "platform/ProgramResources.h"
#include "vosk2lib/UVosk2ZLib.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace OPPModule_test {

namespace {

// Each line, the last one too, ends in CR LF and is turned into code page 1250 before compression,
// so the Polish letters reach the module as single bytes.
QByteArray Packed(const QStringList& lines) {
  QByteArray text;
  for (const QString& line : lines) text += UnicodeToCp1250(line) + "\r\n";
  return ZLibCompress(text);
}

// Twenty items: Id, KRS, name, ..., the share count 17th.
QString Line(int id, const QString& shares, const QString& email = QStringLiteral("biuro@org,pl"),
             const QString& banner = QString()) {
  // The first arg puts the id in all three %1 places; the second fills %2 to %5 in one go. Id 1
  // gives KRS "0000000001", padded to ten digits, the name Fundacja "Nr 1" and the last item H1.
  // Doubled quotes inside a quoted item stand for one quote.
  return QStringLiteral("%1,%2,\"Fundacja \"\"Nr %1\"\"\",\"ul. Długa 1\",00-001,Warszawa,123,\"%3\",www.org.pl,"
                        "OPP_OPIS1,%4,10,20,,,,%5,,https://opp,H%1")
      .arg(id)
      .arg(QStringLiteral("%1").arg(id, 10, 10, QLatin1Char('0')), email, banner, shares);
}

// Returns numbers from 0 to bound - 1, so bound must be at least 1. The generator is held by a
// shared pointer, so copies of the function go on with one sequence instead of each repeating it.
TOPPModule::TRandom Seeded(std::uint64_t seed) {
  auto generator = std::make_shared<std::mt19937_64>(seed);
  return [generator](std::uint64_t bound) {
    return std::uniform_int_distribution<std::uint64_t>(0, bound - 1)(*generator);
  };
}

}  // namespace

TEST(OPPModule, ItemsAreReadOnceWithTheirOddItems) {
  auto module = TOPPModule::FromPacked(Packed({Line(1, "5"), Line(2, "x"), Line(3, ""), QStringLiteral("4,0000000004")}));
  ASSERT_EQ(module->Count(), 4);
  const TOPPItem* first = module->GetItem(0);
  ASSERT_NE(first, nullptr);
  // The same pointer comes back the second time: the item is made once and kept.
  EXPECT_EQ(first, module->GetItem(0));
  EXPECT_EQ(first->KRS, "0000000001");
  EXPECT_EQ(first->Nazwa, "Fundacja \"Nr 1\"");
  EXPECT_EQ(first->Ulica, QString::fromUtf8("ul. Długa 1"));
  // The line holds "biuro@org,pl"; the comma in the address is read as a dot.
  EXPECT_EQ(first->Email, "biuro@org.pl");
  EXPECT_EQ(first->ileUdzialow, 5);
  EXPECT_EQ(first->HTA, "H1");
  EXPECT_TRUE(first->BannerBitmap.isEmpty());
  // A share count that is no number, or is missing, counts as one share. A written "0" stays zero,
  // as the draws below rely on.
  EXPECT_EQ(module->GetItem(1)->ileUdzialow, 1);
  EXPECT_EQ(module->GetItem(2)->ileUdzialow, 1);
  // A short line reads the missing items empty.
  EXPECT_EQ(module->GetItem(3)->KRS, "0000000004");
  EXPECT_TRUE(module->GetItem(3)->HTA.isEmpty());
  EXPECT_EQ(module->GetItem(4), nullptr);
  EXPECT_EQ(module->GetItem(-1), nullptr);
}

TEST(OPPModule, AMissingBannerFailsWhenItsItemIsMade) {
  auto module = TOPPModule::FromPacked(Packed({Line(1, "1"), Line(2, "1", {}, QStringLiteral("NO_SUCH_BANNER"))}));
  // The list opens although its second line names an unknown banner, because a banner is looked up
  // only when its own item is made.
  EXPECT_NE(module->GetItem(0), nullptr);
  EXPECT_THROW(module->GetItem(1), EResourceNotFound);
  EXPECT_THROW(TOPPModule::FromPacked(QByteArray("not a zlib stream")), std::runtime_error);
}

TEST(OPPModule, DrawsFollowTheShares) {
  // The shares add up to 10, so the items should come up in 10, 0, 30 and 60 percent of the draws.
  // The fixed seed repeats the same draws on each run.
  auto module = TOPPModule::FromPacked(Packed({Line(1, "1"), Line(2, "0"), Line(3, "3"), Line(4, "6")}), Seeded(17));
  std::map<const TOPPItem*, int> drawn;
  const int draws = 10000;
  for (int i = 0; i < draws; ++i) ++drawn[module->GetRandomRecord(nullptr)];
  // Uses count, since operator[] would add the item to the map with a zero.
  EXPECT_EQ(drawn.count(module->GetItem(1)), 0u);
  EXPECT_EQ(drawn.count(nullptr), 0u);
  const double shares[] = {0.1, 0.0, 0.3, 0.6};
  // Over 10000 draws the widest spread, for 0.6, has a standard deviation of about 0.005, so 0.02
  // leaves roughly four of them.
  for (int i : {0, 2, 3}) EXPECT_NEAR(drawn[module->GetItem(i)] / double(draws), shares[i], 0.02) << i;
}

TEST(OPPModule, ExcludedNeverDrawnAndNoneWithoutShares) {
  auto module = TOPPModule::FromPacked(Packed({Line(1, "2"), Line(2, "1"), Line(3, "0")}), Seeded(3));
  const TOPPItem* last = nullptr;
  for (int i = 0; i < 1000; ++i) {
    // The first round excludes nothing. After that, with shares 2, 1 and 0, excluding the last
    // pick leaves one item to draw, so the picks alternate between the first two.
    const TOPPItem* next = module->GetRandomRecord(last);
    ASSERT_NE(next, nullptr);
    ASSERT_NE(next, last);
    last = next;
  }
  // Only the item with shares left is excluded: nothing to draw.
  auto single = TOPPModule::FromPacked(Packed({Line(1, "4"), Line(2, "0")}));
  EXPECT_EQ(single->GetRandomRecord(single->GetItem(0)), nullptr);
  EXPECT_EQ(TOPPModule::FromPacked(Packed({Line(1, "0")}))->GetRandomRecord(nullptr), nullptr);
}

TEST(OPPModule, TheChosenOrganisationIsACopy) {
  auto module = TOPPModule::FromPacked(Packed({Line(1, "0"), Line(2, "1")}));
  EXPECT_TRUE(module->OPPRecord().Empty);
  // Only the second item has a share, so the pick is certain and needs no seed.
  module->SetRandomRecord();
  const TOPPResultRecord chosen = module->OPPRecord();
  EXPECT_FALSE(chosen.Empty);
  EXPECT_EQ(chosen.KRS, "0000000002");
  module->SetOPPRecord({QStringLiteral("0000000009"), QStringLiteral("Inna"), false});
  EXPECT_EQ(chosen.KRS, "0000000002");
  EXPECT_EQ(module->OPPRecord().KRS, "0000000009");
}

}  // namespace OPPModule_test
