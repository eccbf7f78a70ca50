// The address choice lists over the program's own sample register, called
// through the program's exports as a form-filling host calls them.

#include "dictionaries/AddressListExports.h"
#include "dictionaries/AddressLists.h"
#include "platform/ExportedText.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <memory>
#include <thread>

namespace AddressLists_test {

namespace {

QString Call(const char* name, const QString& params) {
  const auto f = reinterpret_cast<TGetTabList>(dlsym(RTLD_DEFAULT, name));
  EXPECT_NE(f, nullptr) << name;
  if (!f) return {};
  char16_t* result = nullptr;
  f(&result, reinterpret_cast<const char16_t*>(params.utf16()));
  const QString text = FromExportedText(result);
  std::free(result);
  return text;
}

QStringList Lines(const QString& text) {
  EXPECT_TRUE(text.isEmpty() || text.endsWith(QStringLiteral("\r\n"))) << text.toStdString();
  QStringList lines = text.split(QStringLiteral("\r\n"));
  lines.removeLast();
  return lines;
}

struct ParamsCase {
  const char* Name;
  QString Text;
  bool Mf;
  const char* Key;
  QString Value;
};

class TabParamsTest : public ::testing::TestWithParam<ParamsCase> {};

TEST_P(TabParamsTest, Reads) {
  const ParamsCase& c = GetParam();
  const TTabParams p = ParseTabParams(c.Text);
  EXPECT_EQ(p.MfWorkMode, c.Mf);
  EXPECT_EQ(p.Value(QString::fromLatin1(c.Key)), c.Value);
}

INSTANTIATE_TEST_SUITE_P(
    Params, TabParamsTest,
    ::testing::Values(ParamsCase{"Nothing", {}, true, "woj", {}},
                      ParamsCase{"Gus", QStringLiteral("GUS,kwoj=02"), false, "kwoj", QStringLiteral("02")},
                      ParamsCase{"Mf", QStringLiteral("MF,kwoj=02"), true, "kwoj", QStringLiteral("02")},
                      ParamsCase{"LowerCaseMfIsAnOrdinaryItem", QStringLiteral("mf,gus"), true, "mf", {}},
                      ParamsCase{"GusOnlyFirst", QStringLiteral("kwoj=02,GUS"), true, "kwoj", QStringLiteral("02")},
                      ParamsCase{"KeyInAnyCaseNameUpperCasedTrimmed", QStringLiteral("GUS,Woj= dolnośląskie "), false,
                                 "woj", QStringLiteral("DOLNOŚLĄSKIE")},
                      ParamsCase{"TheFirstOfAKeyCounts", QStringLiteral("kpow=0201,KPOW=0262"), true, "kpow",
                                 QStringLiteral("0201")},
                      ParamsCase{"AQuotedItemHoldsCommas", QStringLiteral("\"pow=a, b\",kpow=1"), true, "pow",
                                 QStringLiteral("A, B")},
                      ParamsCase{"BlanksDoNotSeparate", QStringLiteral("kwoj=0 2"), true, "kwoj", QStringLiteral("0 2")}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(AddressListsTest, ACallTextWithAQuoteReadsBackWhole) {
  const QString name = QStringLiteral("Nowa \"Wola\", część");
  const QString item = TabItem(QStringLiteral("pow"), name);
  EXPECT_EQ(item, QStringLiteral("\"pow=Nowa \"\"Wola\"\", część\""));
  const TTabParams p = ParseTabParams(TabItem(QStringLiteral("kra"), QStringLiteral("Polska")) + QLatin1Char(',') + item +
                                      QStringLiteral(",\"kpow=0201\""));
  EXPECT_EQ(p.Value(QStringLiteral("pow")), QStringLiteral("NOWA \"WOLA\", CZĘŚĆ"));
  EXPECT_EQ(p.Value(QStringLiteral("kpow")), QStringLiteral("0201"));
}

TEST(AddressListsTest, Voivodeships) {
  const QStringList lines = Lines(Call("GetTabWoj", {}));
  ASSERT_EQ(lines.size(), 16);
  EXPECT_EQ(lines.front(), QStringLiteral("dolnośląskie=GetTabWoj:\"kra=Polska\",\"kkra=PL\",\"woj=dolnośląskie\",\"kwoj=02\""));
  EXPECT_EQ(Lines(Call("GetTabWoj", QStringLiteral("GUS"))), lines);
  EXPECT_EQ(Call("GetTabKodWoj", QStringLiteral("mf")), Call("GetTabWoj", {}));
}

TEST(AddressListsTest, TheCountiesOfOneVoivodeshipAreAFlatList) {
  const QString text = Call("GetTabPow", QStringLiteral("woj=Dolnośląskie"));
  EXPECT_EQ(Lines(text),
            (QStringList{QStringLiteral("bolesławiecki=GetTabPow:\"kra=Polska\",\"kkra=PL\",\"pow=bolesławiecki\",\"kpow=0201\""),
                         QStringLiteral("dzierżoniowski=GetTabPow:\"kra=Polska\",\"kkra=PL\",\"pow=dzierżoniowski\",\"kpow=0202\""),
                         QStringLiteral("M.Legnica=GetTabPow:\"kra=Polska\",\"kkra=PL\",\"pow=M.Legnica\",\"kpow=0262\"")}));
  EXPECT_EQ(Call("GetTabKodPow", QStringLiteral("woj=Dolnośląskie")), text);
  EXPECT_EQ(Call("GetTabPow", QStringLiteral("kwoj=99")), QString());
}

TEST(AddressListsTest, EveryCountyUnderItsVoivodeshipForEmptyParameters) {
  const QStringList lines = Lines(Call("GetTabPow", {}));
  ASSERT_EQ(lines.size(), 12);  // the sample's five voivodeships with counties, and its seven counties
  EXPECT_EQ(lines[0], QStringLiteral("dolnośląskie="));
  EXPECT_EQ(lines[1], QStringLiteral(" bolesławiecki=GetTabPow:\"kra=Polska\",\"kkra=PL\",\"woj=dolnośląskie\","
                                     "\"kwoj=02\",\"pow=bolesławiecki\",\"kpow=0201\""));
  EXPECT_EQ(lines[4], QStringLiteral("łódzkie="));
  EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^[^ ].*=$"))).size(), 5);
}

TEST(AddressListsTest, CommunesFlatWithinOneCountyAndATreeAcrossTwoVoivodeships) {
  EXPECT_EQ(Lines(Call("GetTabGmi", QStringLiteral("kpow=0201"))),
            (QStringList{
                QStringLiteral("Bolesławiec - miejska=GetTabGmi:\"kra=Polska\",\"kkra=PL\",\"gmi=Bolesławiec - miejska\",\"kgmi=0201011\""),
                QStringLiteral("Bolesławiec - wiejska=GetTabGmi:\"kra=Polska\",\"kkra=PL\",\"gmi=Bolesławiec - wiejska\",\"kgmi=0201022\""),
                QStringLiteral("Gromadka=GetTabGmi:\"kra=Polska\",\"kkra=PL\",\"gmi=Gromadka\",\"kgmi=0201032\"")}));
  const QString tree = Call("GetTabGmi", QStringLiteral("pow=Przykładowy"));
  EXPECT_EQ(Lines(tree),
            (QStringList{QStringLiteral("opolskie="), QStringLiteral(" Przykładowy="),
                         QStringLiteral("  Przykładowa Gmina=GetTabGmi:\"kra=Polska\",\"kkra=PL\",\"woj=opolskie\",\"kwoj=16\","
                                        "\"pow=Przykładowy\",\"kpow=1601\",\"gmi=Przykładowa Gmina\",\"kgmi=1601012\""),
                         QStringLiteral("pomorskie="), QStringLiteral(" Przykładowy="),
                         QStringLiteral("  Przykładowa Wola=GetTabGmi:\"kra=Polska\",\"kkra=PL\",\"woj=pomorskie\",\"kwoj=22\","
                                        "\"pow=Przykładowy\",\"kpow=2201\",\"gmi=Przykładowa Wola\",\"kgmi=2201013\"")}));
  EXPECT_EQ(Call("GetTabKodGmi", QStringLiteral("pow=Przykładowy")), tree);
}

TEST(AddressListsTest, TheWholeTreeDownToTheCommunes) {
  const QString text = Call("GetTabGmi", {});
  const QStringList lines = Lines(text);
  // 16 voivodeships, 7 counties, the Ministry's 10 communes.
  ASSERT_EQ(lines.size(), 33);
  EXPECT_EQ(lines[0], QStringLiteral("dolnośląskie="));
  EXPECT_EQ(lines[1], QStringLiteral(" bolesławiecki="));
  EXPECT_TRUE(lines[2].startsWith(QStringLiteral("  Bolesławiec - miejska=GetTabGmi:\"kra=Polska\",\"kkra=PL\",\"woj=dolnośląskie\"")))
      << lines[2].toStdString();
  EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^  [^ ]"))).size(), 10);
  EXPECT_EQ(Call("GetTabKodGmi", {}), text);
  // The statistical office's variant has every unit.
  EXPECT_EQ(Lines(Call("GetTabGmi", QStringLiteral("GUS"))).filter(QRegularExpression(QStringLiteral("^  [^ ]"))).size(), 15);
}

}  // namespace

// --- localities and streets ------------------------------------------------------------------------

namespace {

const QString kStreetMacro = QStringLiteral("=@EXTPROCIN:MAPUK2015.DLL@GetTabMie:");

}  // namespace

TEST(StreetListsTest, OneLinePerStreetNameWithEveryLocalitysGroup) {
  const QString text = Call("GetTabUli", {});
  EXPECT_EQ(Call("GetTabKodUli", QStringLiteral("MF")), text);
  const QStringList lines = Lines(text);
  // The sample has seven street names; "Przykładowa" lies in three localities.
  ASSERT_EQ(lines.size(), 7);
  EXPECT_EQ(lines.front(), QStringLiteral("Garncarska=Wskaż miejscowość z ulicą: \"Garncarska\"") + kStreetMacro +
                               QStringLiteral("\"kmie=0935708\",\"mie=Bolesławiec\",\"uli=Garncarska\",\"kuli=05512\""));
  EXPECT_EQ(lines[1], QStringLiteral("Przykładowa=Wskaż miejscowość z ulicą: \"Przykładowa\"") + kStreetMacro +
                          QStringLiteral("\"kmie=0935708\",\"mie=Bolesławiec\",\"uli=Przykładowa\",\"kuli=17001\","
                                         "\"kmie=0388000\",\"uli=Przykładowa\",\"kuli=17003\","
                                         "\"kmie=0388002\",\"uli=Przykładowa\",\"kuli=17003\""));
  // A name with quotes and a comma keeps them doubled in the call text.
  EXPECT_TRUE(lines[2].contains(QStringLiteral("\"uli=Osiedle \"\"Zacisze\"\", część I\""))) << lines[2].toStdString();

  EXPECT_EQ(Lines(Call("GetTabUli", QStringLiteral("kmie=0935708"))),
            (QStringList{QStringLiteral("Garncarska=Wybierz ulicę w miejscowości: \"Bolesławiec\"=\"uli=Garncarska\",\"kuli=05512\""),
                         QStringLiteral("Przykładowa=Wybierz ulicę w miejscowości: \"Bolesławiec\"=\"uli=Przykładowa\",\"kuli=17001\""),
                         QStringLiteral("Osiedle \"Zacisze\", część I=Wybierz ulicę w miejscowości: \"Bolesławiec\"="
                                        "\"uli=Osiedle \"\"Zacisze\"\", część I\",\"kuli=17002\"")}));
}

TEST(StreetListsTest, AStreetLineLeadsBackToItsLocalities) {
  const QStringList streets = Lines(Call("GetTabUli", {}));
  ASSERT_GE(streets.size(), 2);
  const QString params = streets[1].mid(streets[1].indexOf(kStreetMacro) + kStreetMacro.size());
  const QStringList lines = Lines(Call("GetTabMie", params));
  EXPECT_EQ(Call("GetTabKodMie", params), Call("GetTabMie", params));
  EXPECT_EQ(lines, (QStringList{
                       QStringLiteral("dolnośląskie="),
                       QStringLiteral(" bolesławiecki="),
                       QStringLiteral("  Bolesławiec="),
                       QStringLiteral("   Bolesławiec=GetTabMie:\"kra=Polska\",\"kkra=PL\",\"mie=Bolesławiec\","
                                      "\"kmie=0935708\",\"uli=Przykładowa\",\"kuli=17001\",\"woj=dolnośląskie\","
                                      "\"kwoj=02\",\"pow=bolesławiecki\",\"kpow=0201\",\"gmi=Bolesławiec\",\"kgmi=0201011\""),
                       QStringLiteral("mazowieckie="),
                       QStringLiteral(" M.ST.Warszawa="),
                       QStringLiteral("  Bemowo="),
                       QStringLiteral("   Bemowo=GetTabMie:\"kra=Polska\",\"kkra=PL\",\"mie=Bemowo\",\"kmie=0388000\","
                                      "\"uli=Przykładowa\",\"kuli=17003\",\"woj=mazowieckie\",\"kwoj=14\",\"pow=M.ST.Warszawa\","
                                      "\"kpow=1465\",\"gmi=Bemowo\",\"kgmi=1465028\""),
                       QStringLiteral("  Bielany="),
                       QStringLiteral("   Bielany=GetTabMie:\"kra=Polska\",\"kkra=PL\",\"mie=Bielany\",\"kmie=0388002\","
                                      "\"uli=Przykładowa\",\"kuli=17003\",\"woj=mazowieckie\",\"kwoj=14\",\"pow=M.ST.Warszawa\","
                                      "\"kpow=1465\",\"gmi=Bielany\",\"kgmi=1465048\"")}));
  // A locality nobody joined with a street is no group: the whole list.
  EXPECT_EQ(Call("GetTabMie", QStringLiteral("kmie=0935708")), Call("GetTabMie", {}));
  // The last group of a symbol counts.
  EXPECT_TRUE(Call("GetTabMie", QStringLiteral("kmie=0388000,uli=A,kmie=0388000,uli=B"))
                  .contains(QStringLiteral("\"kmie=0388000\",\"uli=B\",\"woj=")));
}

TEST(StreetListsTest, LocalitySearchesFlatOrAsATree) {
  EXPECT_EQ(Lines(Call("GetTabMie", QStringLiteral("kgmi=0202074"))),
            QStringList{QStringLiteral("Niemcza=GetTabMie:\"kra=Polska\",\"kkra=PL\",\"mie=Niemcza\",\"kmie=0862706\"")});
  EXPECT_EQ(Call("GetTabKodMie", QStringLiteral("kgmi=0202074")), Call("GetTabMie", QStringLiteral("kgmi=0202074")));
  // Several counties: the tree, its leaves' items woj … kmie.
  const QStringList spread = Lines(Call("GetTabMie", QStringLiteral("kwoj=02")));
  ASSERT_FALSE(spread.isEmpty());
  EXPECT_EQ(spread.front(), QStringLiteral("bolesławiecki="));
  // Communes the locality table names otherwise than the commune table
  // are there too.
  EXPECT_TRUE(spread.contains(QStringLiteral(" Bolesławiec - miejska="))) << spread.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(spread.contains(QStringLiteral("  Bielawa=GetTabMie:\"kra=Polska\",\"kkra=PL\",\"woj=dolnośląskie\","
                                             "\"kwoj=02\",\"pow=dzierżoniowski\",\"kpow=0202\",\"gmi=Bielawa\","
                                             "\"kgmi=0202011\",\"mie=Bielawa\",\"kmie=0863001\"")))
      << spread.join(QLatin1Char('\n')).toStdString();
  // The whole list: its leaves carry mie and kmie before woj.
  const QStringList all = Lines(Call("GetTabMie", {}));
  EXPECT_TRUE(all.contains(QStringLiteral("   Bielawa=GetTabMie:\"kra=Polska\",\"kkra=PL\",\"mie=Bielawa\",\"kmie=0863001\","
                                          "\"woj=dolnośląskie\",\"kwoj=02\",\"pow=dzierżoniowski\",\"kpow=0202\","
                                          "\"gmi=Bielawa\",\"kgmi=0202011\"")));
  EXPECT_EQ(all.front(), QStringLiteral("dolnośląskie="));
}

TEST(StreetListsTest, BackgroundListsAreKeptAndWaitedFor) {
  StartStreetListThreads();
  // A call made at once may meet the computation running: it waits for it
  // or computes the same list itself.
  const QString streets = Call("GetTabUli", {});
  const QString localities = Call("GetTabMie", {});
  for (int i = 0; i < 500 && (StreetListThreadRunning() || LocalityListThreadRunning()); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_FALSE(StreetListThreadRunning());
  ASSERT_FALSE(LocalityListThreadRunning());
  EXPECT_EQ(KeptStreetList(), streets);
  EXPECT_EQ(KeptLocalityList(), localities);
  EXPECT_FALSE(localities.isEmpty());
  EXPECT_EQ(Call("GetTabUli", {}), streets);
  StopStreetListThreads();
  EXPECT_TRUE(KeptStreetList().isEmpty());
  EXPECT_TRUE(KeptLocalityList().isEmpty());
}

// The background computation enters the street list while host calls are
// in progress (a locality's streets asked for again and again on another
// thread, and a whole-list call): it must not wait for itself, and the
// whole-list call gets the background's result, the list computed alone.
TEST(StreetListsTest, BackgroundComputationNeverWaitsForItself) {
  StopStreetListThreads();
  const QString alone = TabUli(QString());
  ASSERT_FALSE(alone.isEmpty());
  std::atomic<bool> stopBusy{false};
  std::atomic<int> busyCalls{0};
  std::thread busy([&] {
    while (!stopBusy.load()) {
      TabUli(QStringLiteral("kmie=0935708"));
      ++busyCalls;
    }
  });
  while (busyCalls.load() < 3) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  StartStreetListThreads();
  auto result = std::make_shared<std::promise<QString>>();
  std::future<QString> streets = result->get_future();
  std::thread([result] { result->set_value(TabUli(QString())); }).detach();
  const bool answered = streets.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
  stopBusy = true;
  busy.join();
  if (!answered) {
    // The waiting threads cannot be stopped any more: report and end here
    // rather than hang in the clean-up.
    ADD_FAILURE() << "the whole street list never came: the background computation waits for itself";
    std::fflush(stdout);
    std::_Exit(1);
  }
  for (int i = 0; i < 500 && (StreetListThreadRunning() || LocalityListThreadRunning()); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_FALSE(StreetListThreadRunning());
  EXPECT_EQ(streets.get(), alone);
  EXPECT_EQ(KeptStreetList(), alone);
  StopStreetListThreads();
}

}  // namespace AddressLists_test
