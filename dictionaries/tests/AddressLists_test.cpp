// The address choice lists over the program's official register, called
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
  const QStringList lines = Lines(text);
  // Every county of the voivodeship: 26 counties and 4 cities with county rights.
  ASSERT_EQ(lines.size(), 30);
  EXPECT_EQ(lines.mid(0, 2),
            (QStringList{QStringLiteral("bolesławiecki=GetTabPow:\"kra=Polska\",\"kkra=PL\",\"pow=bolesławiecki\",\"kpow=0201\""),
                         QStringLiteral("dzierżoniowski=GetTabPow:\"kra=Polska\",\"kkra=PL\",\"pow=dzierżoniowski\",\"kpow=0202\"")}));
  EXPECT_TRUE(lines.contains(QStringLiteral("M.Legnica=GetTabPow:\"kra=Polska\",\"kkra=PL\",\"pow=M.Legnica\",\"kpow=0262\"")));
  EXPECT_EQ(Call("GetTabKodPow", QStringLiteral("woj=Dolnośląskie")), text);
  EXPECT_EQ(Call("GetTabPow", QStringLiteral("kwoj=99")), QString());
}

TEST(AddressListsTest, EveryCountyUnderItsVoivodeshipForEmptyParameters) {
  const QStringList lines = Lines(Call("GetTabPow", {}));
  ASSERT_EQ(lines.size(), 16 + 380);  // every voivodeship and below it every county
  EXPECT_EQ(lines[0], QStringLiteral("dolnośląskie="));
  EXPECT_EQ(lines[1], QStringLiteral(" bolesławiecki=GetTabPow:\"kra=Polska\",\"kkra=PL\",\"woj=dolnośląskie\","
                                     "\"kwoj=02\",\"pow=bolesławiecki\",\"kpow=0201\""));
  EXPECT_EQ(lines[31], QStringLiteral("kujawsko-pomorskie="));
  EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^[^ ].*=$"))).size(), 16);
}

TEST(AddressListsTest, CommunesFlatWithinOneCountyAndATreeAcrossTwoVoivodeships) {
  const QStringList flat = Lines(Call("GetTabGmi", QStringLiteral("kpow=0201")));
  ASSERT_EQ(flat.size(), 6);
  EXPECT_EQ(flat.mid(0, 3),
            (QStringList{
                QStringLiteral("Bolesławiec - miejska=GetTabGmi:\"kra=Polska\",\"kkra=PL\",\"gmi=Bolesławiec - miejska\",\"kgmi=0201011\""),
                QStringLiteral("Bolesławiec - wiejska=GetTabGmi:\"kra=Polska\",\"kkra=PL\",\"gmi=Bolesławiec - wiejska\",\"kgmi=0201022\""),
                QStringLiteral("Gromadka=GetTabGmi:\"kra=Polska\",\"kkra=PL\",\"gmi=Gromadka\",\"kgmi=0201032\"")}));
  // Two counties named "średzki", in two voivodeships: a tree of the
  // Ministry's communes (the urban-rural commune once, without its parts).
  const QString tree = Call("GetTabGmi", QStringLiteral("pow=średzki"));
  const QStringList lines = Lines(tree);
  ASSERT_EQ(lines.size(), 2 + 2 + 5 + 5);
  EXPECT_EQ(lines.mid(0, 3),
            (QStringList{QStringLiteral("dolnośląskie="), QStringLiteral(" średzki="),
                         QStringLiteral("  Kostomłoty=GetTabGmi:\"kra=Polska\",\"kkra=PL\",\"woj=dolnośląskie\",\"kwoj=02\","
                                        "\"pow=średzki\",\"kpow=0218\",\"gmi=Kostomłoty\",\"kgmi=0218012\"")}));
  EXPECT_EQ(lines[7], QStringLiteral("wielkopolskie="));
  EXPECT_EQ(lines[8], QStringLiteral(" średzki="));
  EXPECT_TRUE(lines.contains(QStringLiteral("  Środa Wielkopolska=GetTabGmi:\"kra=Polska\",\"kkra=PL\",\"woj=wielkopolskie\","
                                            "\"kwoj=30\",\"pow=średzki\",\"kpow=3025\",\"gmi=Środa Wielkopolska\",\"kgmi=3025043\"")))
      << tree.toStdString();
  EXPECT_EQ(Call("GetTabKodGmi", QStringLiteral("pow=średzki")), tree);
}

TEST(AddressListsTest, TheWholeTreeDownToTheCommunes) {
  const QString text = Call("GetTabGmi", {});
  const QStringList lines = Lines(text);
  // 16 voivodeships, 380 counties, the Ministry's 2,478 communes.
  ASSERT_EQ(lines.size(), 16 + 380 + 2478);
  EXPECT_EQ(lines[0], QStringLiteral("dolnośląskie="));
  EXPECT_EQ(lines[1], QStringLiteral(" bolesławiecki="));
  EXPECT_TRUE(lines[2].startsWith(QStringLiteral("  Bolesławiec - miejska=GetTabGmi:\"kra=Polska\",\"kkra=PL\",\"woj=dolnośląskie\"")))
      << lines[2].toStdString();
  EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^  [^ ]"))).size(), 2478);
  EXPECT_EQ(Call("GetTabKodGmi", {}), text);
  // The statistical office's variant has every unit: the towns and rural
  // areas of the urban-rural communes, the capital's districts, the delegations.
  EXPECT_EQ(Lines(Call("GetTabGmi", QStringLiteral("GUS"))).filter(QRegularExpression(QStringLiteral("^  [^ ]"))).size(), 3771);
}

}  // namespace

// --- localities and streets ------------------------------------------------------------------------

namespace {

const QString kStreetMacro = QStringLiteral("=@EXTPROCIN:MAPUK2015.DLL@GetTabMie:");

}  // namespace

// The street register is not carried: the street lists are empty, for a
// locality too, and no error.
TEST(StreetListsTest, WithoutTheStreetRegisterTheStreetListsAreEmpty) {
  EXPECT_EQ(Call("GetTabUli", {}), QString());
  EXPECT_EQ(Call("GetTabKodUli", QStringLiteral("MF")), QString());
  EXPECT_EQ(Call("GetTabUli", QStringLiteral("kmie=0935989")), QString());
  EXPECT_EQ(Call("GetTabUli", QStringLiteral("GUS,kmie=0935989")), QString());
}

// A street line's call macro names the localities with that street; the
// parameter text of such a macro (two localities of two counties).
TEST(StreetListsTest, AStreetMacrosGroupsLeadBackToTheirLocalities) {
  const QString params = QStringLiteral("\"kmie=0935989\",\"mie=Bolesławiec\",\"uli=Garncarska\",\"kuli=05512\","
                                        "\"kmie=0954047\",\"uli=Garncarska\",\"kuli=05512\"");
  const QStringList lines = Lines(Call("GetTabMie", params));
  EXPECT_EQ(Call("GetTabKodMie", params), Call("GetTabMie", params));
  EXPECT_EQ(lines, (QStringList{
                       QStringLiteral("dolnośląskie="),
                       QStringLiteral(" bolesławiecki="),
                       QStringLiteral("  Bolesławiec="),
                       QStringLiteral("   Bolesławiec=GetTabMie:\"kra=Polska\",\"kkra=PL\",\"mie=Bolesławiec\","
                                      "\"kmie=0935989\",\"uli=Garncarska\",\"kuli=05512\",\"woj=dolnośląskie\","
                                      "\"kwoj=02\",\"pow=bolesławiecki\",\"kpow=0201\",\"gmi=Bolesławiec\",\"kgmi=0201011\""),
                       QStringLiteral(" M.Legnica="),
                       QStringLiteral("  M.Legnica="),
                       QStringLiteral("   Legnica=GetTabMie:\"kra=Polska\",\"kkra=PL\",\"mie=Legnica\",\"kmie=0954047\","
                                      "\"uli=Garncarska\",\"kuli=05512\",\"woj=dolnośląskie\",\"kwoj=02\",\"pow=M.Legnica\","
                                      "\"kpow=0262\",\"gmi=M.Legnica\",\"kgmi=0262011\"")}));
  // A locality nobody joined with a street is no group: the whole list.
  EXPECT_EQ(Call("GetTabMie", QStringLiteral("kmie=0935989")), Call("GetTabMie", {}));
  // The last group of a symbol counts.
  EXPECT_TRUE(Call("GetTabMie", QStringLiteral("kmie=0954047,uli=A,kmie=0954047,uli=B"))
                  .contains(QStringLiteral("\"kmie=0954047\",\"uli=B\",\"woj=")));
}

TEST(StreetListsTest, LocalitySearchesFlatOrAsATree) {
  EXPECT_EQ(Lines(Call("GetTabMie", QStringLiteral("kgmi=0202074"))),
            QStringList{QStringLiteral("Niemcza=GetTabMie:\"kra=Polska\",\"kkra=PL\",\"mie=Niemcza\",\"kmie=0984232\"")});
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
                                             "\"kgmi=0202011\",\"mie=Bielawa\",\"kmie=0983818\"")))
      << spread.join(QLatin1Char('\n')).toStdString();
  // The whole list: its leaves carry mie and kmie before woj.
  const QStringList all = Lines(Call("GetTabMie", {}));
  EXPECT_TRUE(all.contains(QStringLiteral("   Bielawa=GetTabMie:\"kra=Polska\",\"kkra=PL\",\"mie=Bielawa\",\"kmie=0983818\","
                                          "\"woj=dolnośląskie\",\"kwoj=02\",\"pow=dzierżoniowski\",\"kpow=0202\","
                                          "\"gmi=Bielawa\",\"kgmi=0202011\"")));
  EXPECT_EQ(all.front(), QStringLiteral("dolnośląskie="));
  // Every locality of the address register is a leaf of the whole list.
  EXPECT_EQ(all.filter(QRegularExpression(QStringLiteral("^   [^ ]"))).size(), 96196);
  // Kraków: its four delegations, each with its locality "Kraków".
  const QStringList krakow = Lines(Call("GetTabMie", QStringLiteral("GUS,kpow=1261")));
  EXPECT_EQ(krakow.filter(QRegularExpression(QStringLiteral("^Kraków-[^=]*=$"))).size(), 4) << krakow.join(u'\n').toStdString();
  EXPECT_EQ(krakow.filter(QRegularExpression(QStringLiteral("^ Kraków=GetTabMie:"))).size(), 4) << krakow.join(u'\n').toStdString();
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
  EXPECT_TRUE(streets.isEmpty());  // no street register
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
  EXPECT_TRUE(alone.isEmpty());  // no street register: the computation still runs through
  std::atomic<bool> stopBusy{false};
  std::atomic<int> busyCalls{0};
  std::thread busy([&] {
    while (!stopBusy.load()) {
      TabUli(QStringLiteral("kmie=0935989"));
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
