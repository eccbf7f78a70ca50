/*
 * Fills the fixtures that the picker tests run against. The dictionary tables are set once in a
 * constructor, with small rows chosen so that order, levels and missing counterparts can be
 * tested. The organisation module turns list text into records through TextLines and
 * ReadOPPListLine, and TFakeServices feeds it the text of SampleOPPList by default. Its random
 * pick is a plain circular walk, so a test can predict which record comes next and read back which
 * exclusions were asked.
 */
#include "formview/tooltip/tests/TooltipTesting.h"

#include "platform/TextFormat.h"

namespace tooltip_test {

namespace {

// Builds an office from the five fields given here; whatever else the record holds keeps its
// default.
TUrzadSkarbowyRecord Office(const QString& kod, const QString& nazwa, const QString& naczelnik, const QString& adres,
                            const QString& rachPit) {
  TUrzadSkarbowyRecord r;
  r.KodUS = kod;
  r.Nazwa = nazwa;
  r.Naczelnik = naczelnik;
  r.Adres = adres;
  r.RachPit = rachPit;
  return r;
}

}  // namespace

TFakeDictionaries::TFakeDictionaries() {
  // The two full offices come first, at indexes 0 and 1, so the generated ones below start at
  // index 2.
  US = {Office(QStringLiteral("0202"), QStringLiteral("URZĄD SKARBOWY W BOLESŁAWCU"),
                QStringLiteral("NACZELNIK URZĘDU SKARBOWEGO W BOLESŁAWCU"),
                QStringLiteral("Urząd Skarbowy 59-700 Bolesławiec ul. Garncarska 10"),
                QStringLiteral("11 1010 1010 0000 0022 2222 0000")),
        Office(QStringLiteral("1471"), QStringLiteral("PIERWSZY URZĄD SKARBOWY WARSZAWA-ŚRÓDMIEŚCIE"),
                QStringLiteral("NACZELNIK PIERWSZEGO URZĘDU SKARBOWEGO WARSZAWA-ŚRÓDMIEŚCIE"),
                QStringLiteral("Urząd Skarbowy 00-013 Warszawa ul. Jasna 2/4"),
                QStringLiteral("22 1010 1010 0000 0022 2222 0000"))};
  // Pads the number to two digits, so i = 7 gives code 9907 and i = 40 gives 9940. With the two
  // offices above the table has 42 rows, and these forty carry an empty account number.
  for (int i = 1; i <= 40; ++i)
    US.push_back(Office(QStringLiteral("99%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("URZĄD SKARBOWY NR %1").arg(i),
                        QStringLiteral("NACZELNIK URZĘDU NR %1").arg(i), QStringLiteral("Adres urzędu nr %1").arg(i),
                        QString()));
  Kraje_ = {{QStringLiteral("PL"), QStringLiteral("POLSKA")},
            {QStringLiteral("DE"), QStringLiteral("NIEMCY")},
            {QStringLiteral("CZ"), QStringLiteral("CZECHY")},
            {QStringLiteral("US"), QStringLiteral("STANY ZJEDNOCZONE AMERYKI")}};
  // AF is in this list but not in Kraje_, so a test can tell which of the two country lists was
  // read.
  KrajePITTP_ = {{QStringLiteral("AF"), QStringLiteral("AFGANISTAN")}, {QStringLiteral("PL"), QStringLiteral("POLSKA")}};
  Woj = {{QStringLiteral("14"), QStringLiteral("MAZOWIECKIE")},
         {QStringLiteral("10"), QStringLiteral("ŁÓDZKIE")},
         {QStringLiteral("30"), QStringLiteral("WIELKOPOLSKIE")}};
  // Each district names its voivodeship by text, spelled as in Woj. The voivodeships are
  // interleaved, so rows of one voivodeship are not adjacent.
  Pow = {{QStringLiteral("1465"), QStringLiteral("Warszawa"), QStringLiteral("MAZOWIECKIE")},
         {QStringLiteral("1432"), QStringLiteral("warszawski zachodni"), QStringLiteral("MAZOWIECKIE")},
         {QStringLiteral("1061"), QStringLiteral("Łódź"), QStringLiteral("ŁÓDZKIE")},
         {QStringLiteral("1010"), QStringLiteral("łowicki"), QStringLiteral("ŁÓDZKIE")},
         {QStringLiteral("3064"), QStringLiteral("Poznań"), QStringLiteral("WIELKOPOLSKIE")},
         {QStringLiteral("1434"), QStringLiteral("wołomiński"), QStringLiteral("MAZOWIECKIE")},
         {QStringLiteral("1001"), QStringLiteral("bełchatowski"), QStringLiteral("ŁÓDZKIE")}};
  // The first four digits are the district part of the code: 143204 belongs to 1432 in Pow. Zgierz
  // names the district zgierski, which has no row in Pow. Izabelin sits at index 1, the index the
  // commune menu test answers with.
  Gmi = {{QStringLiteral("143204"), QStringLiteral("Ożarów Mazowiecki"), QStringLiteral("warszawski zachodni"),
          QStringLiteral("MAZOWIECKIE")},
         {QStringLiteral("143201"), QStringLiteral("Izabelin"), QStringLiteral("warszawski zachodni"),
          QStringLiteral("MAZOWIECKIE")},
         {QStringLiteral("143409"), QStringLiteral("Radzymin"), QStringLiteral("wołomiński"), QStringLiteral("MAZOWIECKIE")},
         {QStringLiteral("102001"), QStringLiteral("Zgierz"), QStringLiteral("zgierski"), QStringLiteral("ŁÓDZKIE")},
         {QStringLiteral("101001"), QStringLiteral("Łowicz"), QStringLiteral("łowicki"), QStringLiteral("ŁÓDZKIE")}};
  SSE = {{QStringLiteral("01"), QStringLiteral("Kamiennogórska SSE")},
         {QStringLiteral("02"), QStringLiteral("Katowicka SSE")},
         {QStringLiteral("03"), QStringLiteral("Kostrzyńsko-Słubicka SSE")}};
  SSEKoszt = {{QStringLiteral("1"), QStringLiteral("koszty inwestycji")}, {QStringLiteral("2"), QStringLiteral("koszty pracy")}};
  TypId = {{QStringLiteral("1"), QStringLiteral("NIP")}, {QStringLiteral("2"), QStringLiteral("paszport")}};
  // The first number is the depth in the tree: 0 is a heading without a code, 1 an entry and 2 a
  // sub-entry. Row order carries the parentage, so "ogrzewanych" makes sense only below "Uprawy w
  // szklarniach".
  DSPR = {{0, QString(), QStringLiteral("Produkcja roślinna")},
          {1, QStringLiteral("1"), QStringLiteral("Uprawy w szklarniach")},
          {2, QStringLiteral("12"), QStringLiteral("ogrzewanych")},
          {2, QStringLiteral("13"), QStringLiteral("nieogrzewanych")},
          {1, QStringLiteral("2"), QStringLiteral("Uprawy grzybów")},
          {0, QString(), QStringLiteral("Produkcja zwierzęca")},
          {1, QStringLiteral("112"), QStringLiteral("Drób rzeźny")},
          {1, QStringLiteral("3"), QStringLiteral("Inne")}};
}

TFakeOPPModule::TFakeOPPModule(const QString& listText) {
  // Blank lines are skipped, so they add no record, and Items keeps the order of the remaining
  // lines.
  for (const QString& line : TextLines(listText))
    if (!line.trimmed().isEmpty()) Items.push_back(ReadOPPListLine(line));
}

// The returned pointer points into Items, so Items must not grow or shrink while a caller still
// holds it.
const TOPPItem* TFakeOPPModule::GetRandomRecord(const TOPPItem* exclude) {
  // Recorded before the search, so a null exclusion or a failed pick is logged too.
  Excluded << exclude;
  for (int n = 0; n < Count(); ++n) {
    // Starts at NextRandom and wraps round, looking at each item once. With four items, a start of
    // 0 and item 0 excluded, n = 1 gives item 1 if it has shares, and the next start becomes 2. An
    // empty list never reaches the modulo.
    const TOPPItem* item = &Items[std::size_t((NextRandom + n) % Count())];
    if (item != exclude && item->ileUdzialow > 0) {
      NextRandom = (NextRandom + n + 1) % Count();
      return item;
    }
  }
  // Reached when the list is empty or no item but the excluded one has shares; NextRandom then
  // stays as it was.
  return nullptr;
}

// The lines differ on purpose in what a reader must cope with: the second has a quoted mail field
// with commas inside, the third has an empty web address and a word where the others have a
// number, and the fourth has a zero there and a script in place of a web address.
QString SampleOPPList() {
  return QStringLiteral(
      "1,0000000001,\"Fundacja Pierwsza\",\"ul. Polna 1\",00-950,Warszawa,\"22 111 22 33\","
      "biuro@pierwsza.example.pl,HTTP://www.pierwsza.example.pl,OPP_OPIS1,,,,,,1110000001,3,,"
      "https://bazaopp.example.pl/1,FP1\r\n"
      "2,0000012345,\"Stowarzyszenie Druga Szansa\",\"ul. Leśna 2\",30-001,Kraków,\"12 345 67 89\","
      "\"kontakt@druga,example,pl\",www.druga.example.pl,OPP_OPIS2,,,,,,2220000002,1,,bazaopp.example.pl/2,SD2\r\n"
      "3,1234567890,\"Fundacja Trzecia\",\"ul. Zielona 3\",60-100,Poznań,\"61 0000 111\","
      "fundacja@trzecia.example.pl,,OPP_OPIS3,,,,,,3330000003,dużo,,,FT3\r\n"
      "4,9999999999,\"Towarzystwo Czwarte\",\"al. Długa 4\",80-200,Gdańsk,\"58 222 33 44\","
      "towarzystwo@czwarte.example.pl,javascript:alert(1),OPP_OPIS4,,,,,,4449999994,0,,,TC4\r\n");
}

}  // namespace tooltip_test
