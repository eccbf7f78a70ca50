/*
 * Loads the address and tax-office lists on a background thread and hands them out once they are
 * ready. The constructor fills the fixed lists and starts Execute, which reads from the given
 * dictionary interface or, without one, from fallback resources. Every loaded table has an atomic
 * flag that falls after its vector is filled; the getters wait for that flag and return a
 * reference to the vector. Execute clears all flags at its end, whatever happened, so no getter
 * waits forever. Places are not loaded in advance but fetched for each filtered request.
 */
#include "dictionaries/DictionaryModule.h"

#include "dictionaries/Mapuk_Intf.h"
#include "engine/CheckCRC.h"
#include "engine/uDictionaryModuleCalc.h"
#include "platform/ProgramResources.h"
#include "platform/TextFormat.h"

#include <chrono>
#include <stdexcept>
#include <unordered_map>

namespace {

// A row names no parent: it belongs to the nearest row above it with a lower Level, so the order
// of the table carries its structure. An empty Numer marks a heading without a number of its own.
struct TDSPRRow {
  int Level;
  const char* Numer;
  const char* Nazwa;
};

// The agricultural choices of PIT/DS: section headings (0), entries or
// subheadings (1) and entries under a subheading (2).
const TDSPRRow kDSPR[] = {
    {0, "", "01-12 Uprawy w szklarniach, tunelach foliowych ogrzewanych, uprawy grzybów, roślin in vitro, hodowla entomofagów"},
    {1, "", "Szklarnie ogrzewane"},
    {2, "01", "Rośliny ozdobne"},
    {2, "02", "Rośliny pozostałe"},
    {1, "03", "Szklarnie nieogrzewane"},
    {1, "", "Tunele foliowe ogrzewane"},
    {2, "04", "Rośliny ozdobne"},
    {2, "05", "Rośliny pozostałe"},
    {1, "06", "Uprawa grzybów i ich grzybni (powierzchnia uprawowa)"},
    {1, "07", "Uprawy roślin in vitro (powierzchnia półek)"},
    {1, "08", "Hodowla entomofagów (powierzchnia upraw roślin żywicielskich)"},
    {0, "", "01-21 Chów i hodowla bydła rzeźnego i mlecznego poza gospodarstwem rolnym"},
    {1, "21", "Krowy"},
    {1, "22", "Cielęta"},
    {1, "23", "Pozostałe bydło rzeźne, z wyjątkiem opasów"},
    {0, "", "01-22 Chów i hodowla owiec i koni poza gospodarstwem rolnym"},
    {1, "31", "Owce - chów i hodowla"},
    {1, "32", "Owce - tucz"},
    {1, "33", "Konie rzeźne"},
    {1, "34", "Konie hodowlane"},
    {0, "", "01-23 Chów i hodowla trzody chlewnej poza gospodarstwem rolnym"},
    {1, "41", "Tuczniki"},
    {1, "42", "Prosięta i warchlaki"},
    {0, "", "01-24 Chów i hodowla drobiu"},
    {1, "", "Drób rzeźny"},
    {2, "51", "Kurczęta"},
    {2, "52", "Gęsi"},
    {2, "53", "Kaczki"},
    {2, "54", "Indyki"},
    {1, "", "Drób nieśny (stado reprodukcyjne)"},
    {2, "55", "Kury nieśne"},
    {2, "56", "Kury mięsne"},
    {2, "57", "Gęsi"},
    {2, "58", "Kaczki"},
    {2, "59", "Indyki"},
    {1, "60", "Drób nieśny - kury (produkcja jaj konsumpcyjnych)"},
    {1, "", "Wylęgarnie drobiu"},
    {2, "61", "Kurczęta"},
    {2, "62", "Gęsi"},
    {2, "63", "Kaczki"},
    {2, "64", "Indyki"},
    {0, "", "01-25 Pozostały chów i hodowla zwierząt"},
    {1, "", "Zwierzęta futerkowe"},
    {2, "71", "Lisy"},
    {2, "72", "Jenoty"},
    {2, "73", "Norki"},
    {2, "74", "Tchórze"},
    {2, "75", "Szynszyle"},
    {2, "76", "Nutrie"},
    {2, "77", "Króliki"},
    {1, "", "Zwierzęta laboratoryjne"},
    {2, "78", "Szczury białe"},
    {2, "79", "Myszy białe"},
    {1, "80", "Jedwabniki (produkcja kokonów)"},
    {1, "81", "Pasieki"},
    {1, "82", "Hodowla dżdżownic (powierzchnia łoża hodowlanego)"},
    {1, "", "Pozostała hodowla poza gospodarstwem rolnym"},
    {2, "83", "Ryby akwariowe"},
    {2, "84", "Psy rasowe"},
    {2, "85", "Koty rasowe"},
};

// The position gives the code: FillFixedLists numbers the entries from "01", so "Krakowski Park
// Technologiczny" is "04". A new entry anywhere but at the end would change the codes of those
// after it.
const char* const kSSE[] = {
    "Kamiennogórska Specjalna Strefa Ekonomiczna Małej Przedsiębiorczości",
    "Katowicka Specjalna Strefa Ekonomiczna",
    "Kostrzyńsko-Słubicka Specjalna Strefa Ekonomiczna",
    "Krakowski Park Technologiczny",
    "Legnicka Specjalna Strefa Ekonomiczna",
    "Łódzka Specjalna Strefa Ekonomiczna",
    "Pomorska Specjalna Strefa Ekonomiczna",
    "Specjalna Strefa Ekonomiczna Euro-Park Mielec",
    "Słupska Specjalna Strefa Ekonomiczna",
    "Specjalna Strefa Ekonomiczna \"Starachowice\"",
    "Suwalska Specjalna Strefa Ekonomiczna",
    "Tarnobrzeska Specjalna Strefa Ekonomiczna EURO-PARK WISŁOSAN",
    "Wałbrzyska Specjalna Strefa Ekonomiczna INVEST-PARK",
    "Warmińsko-Mazurska Specjalna Strefa Ekonomiczna",
};

// Neighbouring literals join into one item and only a comma ends it, so a lost comma would merge
// two items and renumber the rest. The codes are the positions from 1, here "1" to "4".
const char* const kSSEKoszty[] = {
    "Zakup albo wytworzenie we własnym zakresie środków trwałych lub ich spłata określona w umowie leasingu lub "
    "innej umowie o podobnym charakterze, z wyłączeniem środków transportu nabywanych przez przedsiębiorcę "
    "prowadzącego działalność gospodarczą w sektorze transportu, pod warunkiem zaliczenia ich - zgodnie z "
    "odrębnymi przepisami - do składników majątku podatnika",
    "Rozbudowa lub modernizacja istniejących środków trwałych, zaliczonych do wartości początkowej tych środków "
    "trwałych zgodnie z przepisami o podatku dochodowym",
    "Wytworzenie lub zakup wartości niematerialnych i prawnych związanych z uzyskaniem patentów, licencji "
    "operacyjnych bądź opatentowanych licencji typu know-how",
    "Wkłady niepieniężne wniesione do przedsiębiorstwa przed dniem 01.05.2004 r., spełniające kryteria kosztów "
    "kwalifikujących się do objęcia pomocą - zgodnie z odrębnymi przepisami",
};

const char* const kTypId[][2] = {{"N", "NIP"},           {"R", "REGON"},    {"P", "PESEL"},
                                 {"1", "dowód osobisty"}, {"2", "paszport"}, {"3", "inny dokument potwierdzający tożsamość"}};

// One long string split at spaces by KrajePITTPCodes. Each line but the last must end in a space,
// or its last code would run into the first code of the next line. The order here is the order of
// the finished list.
const char kPITTPCodes[] =
    "AF AX AL DZ AD AO AI AQ AG AN SA AR AM AW AU AT AZ BS BH BD BB BE BZ BJ BM BT BY BO BA BW BR BN IO BG BF BI XC "
    "CL CN HR CY TD ME DK DM DO DJ EG EC ER EE ET FK FJ PH FI FR TF GA GM GH GI GR GD GL GE GU GG GY GF GP GT GN GQ "
    "GW HT ES HN HK IN ID IQ IR IE IS IL JM JP YE JE JO KY KH CM CA QA KZ KE KG KI CO KM CG CD KP XK CR CU KW LA LS "
    "LB LR LY LI LT LV LU MK MG YT MO MW MV MY ML MT MP MA MQ MR MU MX XL FM UM MD MC MN MS MZ MM NA NR NP NL DE NE "
    "NG NI NU NF NO NC NZ PS OM PK PW PA PG PY PE PN PF PL GS PT PR CF CZ KR ZA RE RU RO RW EH BL KN LC MF VC SV WS "
    "AS SM SN RS SC SL SG SK SI SO LK PM US SZ SD SR SJ SH SY CH SE TJ TH TW TZ TG TK TO TT TN TR TM TV UG UA UY UZ "
    "VU WF VA HU VE GB VN IT TL CI BV CX IM CK VI VG HM CC MH FO SB ST TC ZM CV ZW AE SX BQ SS CW";

// The PIT/TP names that differ from the country list's (or that it lacks).
const char* const kPITTPNames[][2] = {
    {"AF", "AFGANISTAN"},  {"AX", "ALAND ISLANDS"}, {"DZ", "ALGIERIA"},      {"AN", "ANTYLE HOLENDERSKIE"},
    {"XC", "CEUTA"},       {"XK", "KOSOWO"},        {"XL", "MELILLA"},       {"PL", "POLSKA"},
    {"GB", "WIELKA BRYTANIA"}, {"SX", "WYSPA SINT MAARTEN (CZĘŚĆ HOLENDERSKA WYSPY)"},
    {"BQ", "BONAIRE, SINT EUSTATIUS I SABA"}, {"SS", "SUDAN POŁUDNIOWY"}, {"CW", "CURAÇAO"},
};

// The items of a fallback line; a line short of `count` items is an error.
QStringList AtrItems(const QString& name, const QString& line, int count) {
  QStringList items = FromCommaText(line);
  if (items.size() < count)
    throw std::runtime_error(QString(name + QStringLiteral(": niepełny wiersz")).toStdString());
  return items;
}

}  // namespace

// Copies the values as the interface gives them. Blank account numbers stay blank here;
// LoadFromInterface has them filled by CompleteTaxOfficeAccounts afterwards.
TUrzadSkarbowyRecord UrzadSkarbowyRecord(const IUrzadSkarbowy& us) {
  TUrzadSkarbowyRecord r;
  r.KodUS = us.GetKodUS();
  r.Nazwa = us.GetNazwaMF();
  r.Naczelnik = us.GetNazwaNaczelnik();
  // An office whose address the table does not hold (its full name is the
  // short name alone) is shown by its official name.
  const QString full = us.GetNazwaPelnaMRV().trimmed();
  // The names are compared trimmed, but the address is stored untrimmed, as it came.
  r.Adres = full.isEmpty() || full == us.GetNazwaMRV().trimmed() ? us.GetNazwaMF() : us.GetNazwaPelnaMRV();
  r.RachPit = us.GetRachPit();
  r.RachPitStd = us.GetRachPitStd();
  r.RachCit = us.GetRachCit();
  r.RachVat = us.GetRachVat();
  r.RachVatUe = us.GetRachVatUe();
  r.RachViuVin = us.GetRachViuVin();
  r.RachDoch1 = us.GetRachDoch1();
  r.RachInD = us.GetRachInD();
  r.RachDoch = us.GetRachDoch();
  return r;
}

// Derives the missing CIT, VAT, PIT and IND accounts from RachDoch. An account that is already
// given is never replaced, and without RachDoch nothing changes. The other accounts of the record
// are not touched.
void CompleteTaxOfficeAccounts(TUrzadSkarbowyRecord& r) {
  const QString base = r.RachDoch.trimmed();
  if (base.isEmpty()) return;
  // Pointers to the members of r, so that the loop writes straight into the caller's record.
  const std::pair<QString*, const char*> accounts[] = {
      {&r.RachCit, "CIT"}, {&r.RachVat, "VAT"}, {&r.RachPit, "PIT"}, {&r.RachInD, "IND"}};
  for (const auto& [account, kind] : accounts)
    if (account->trimmed().isEmpty()) *account = MikrorachunekPodatkowy(base, QLatin1String(kind), true);
}

const std::vector<QString>& KrajePITTPCodes() {
  // Split once on the first call and then shared. The loader thread uses this list too, and the
  // initialization of a static local is safe between threads.
  static const std::vector<QString> codes = [] {
    std::vector<QString> v;
    for (const QString& c : QString::fromLatin1(kPITTPCodes).split(QLatin1Char(' '), Qt::SkipEmptyParts)) v.push_back(c);
    return v;
  }();
  return codes;
}

TDictionaryModule::TDictionaryModule(std::shared_ptr<IAdrDictIntf> intf) : FAdrDictIntf(std::move(intf)) {
  // The fixed lists are there before anyone can ask for them.
  FillFixedLists();
  // Started last, in the body and not in the initializer list, because Execute works on the
  // members and needs all of them constructed.
  FThread = std::thread([this] { Execute(); });
}

TDictionaryModule::~TDictionaryModule() {
  // The loops in LoadFromInterface look at Terminated() between rows, so the flag shortens the
  // wait in join. The thread uses this object's members and must be over before they are
  // destroyed; a std::thread destroyed while still joinable would also end the program.
  FTerminated = true;
  if (FThread.joinable()) FThread.join();
}

void TDictionaryModule::FillFixedLists() {
  // The number is padded to two digits with a zero, which gives "01" to "14".
  for (int i = 0; i < int(std::size(kSSE)); ++i)
    FSSEY.push_back({QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')), QString::fromUtf8(kSSE[i])});
  for (int i = 0; i < int(std::size(kSSEKoszty)); ++i)
    FSSERodzajKosztuRecords.push_back({QString::number(i + 1), QString::fromUtf8(kSSEKoszty[i])});
  for (const auto& t : kTypId) FTypIdentyfikatoraOsoby.push_back({QString::fromUtf8(t[0]), QString::fromUtf8(t[1])});
  // Keeps the table's order, since the level of a row makes sense only together with the rows
  // above it.
  for (const TDSPRRow& row : kDSPR)
    FNumerWyboruDSPRRecords.push_back({row.Level, QString::fromUtf8(row.Numer), QString::fromUtf8(row.Nazwa)});
}

// The body of the loader thread. An exception leaving it would end the program, so everything is
// caught here, including failures inside the interface.
void TDictionaryModule::Execute() {
  try {
    if (FAdrDictIntf)
      LoadFromInterface();
    else
      LoadFromATRResources();
  } catch (...) {
    // A missing or short fallback list ends the loading; what is not
    // filled stays empty.
  }
  // Must run after a failure as well: the step that threw and those after it may have left flags
  // set, and a getter waiting on one of them would never return. FFinished follows, so whoever
  // sees it true finds the flags already cleared.
  ClearFlags();
  FFinished = true;
}

// Clears the flags of all six tables. Places have no loading step of their own, so this is where
// their flag falls and GetMiejscowosci may go on.
void TDictionaryModule::ClearFlags() {
  for (std::atomic<bool>* f : {&FKrajeLoading, &FWojewodztwaLoading, &FPowiatyLoading, &FGminyLoading,
                               &FUrzedySkarboweLoading, &FMiejscowosciLoading})
    *f = false;
}

// The tables are requested one after another, each in a block of its own, so a request that
// returns false leaves only its own list empty. An exception, however, skips the steps that
// follow.
void TDictionaryModule::LoadFromInterface() {
  IAdrDictIntf& dict = *FAdrDictIntf;
  // Each step clears its flag also when its request fails.
  struct TClear {
    // The destructor runs at the end of the block, after the vector has been written, also when
    // the request fails or throws. That order matters: a reader that sees the flag false may read
    // the vector without a lock.
    std::atomic<bool>& Flag;
    ~TClear() { Flag = false; }
  };
  if (!Terminated()) {
    TClear clear{FWojewodztwaLoading};
    std::shared_ptr<IDictWojewodztwa> t;
    if (dict.Wojewodztwa(true, t) && t) {
      // A negative count becomes 0, since cast to size_t it would ask for a gigantic vector. The
      // vector gets its full size at once and the rows are then assigned in place.
      FWojewodztwa.resize(std::size_t(std::max(0, t->GetCount())));
      std::size_t i = 0;
      // The bound on i protects the vector if the cursor yields more rows than GetCount said. If
      // it yields fewer, or the loading is stopped, the remaining entries stay default records.
      for (t->First(); !t->GetEOF() && !Terminated() && i < FWojewodztwa.size(); t->Next(), ++i)
        FWojewodztwa[i] = {t->GetKodWojewodztwa(), t->GetNazwaWojewodztwa()};
    }
  }
  if (!Terminated()) {
    TClear clear{FGminyLoading};
    std::shared_ptr<IDictGminy> t;
    if (dict.Gminy(true, QString(), QString(), QString(), t) && t) {
      FGminy.resize(std::size_t(std::max(0, t->GetCount())));
      std::size_t i = 0;
      // Only the first six characters of the code are kept, so 1465011 becomes 146501. Entries
      // that differ only after the sixth character stay separate records with the same code.
      for (t->First(); !t->GetEOF() && !Terminated() && i < FGminy.size(); t->Next(), ++i)
        FGminy[i] = {t->GetKodGminy().left(6), t->GetNazwaGminy(), t->GetNazwaPowiatu(), t->GetNazwaWojewodztwa()};
    }
  }
  if (!Terminated()) {
    TClear clear{FUrzedySkarboweLoading};
    std::shared_ptr<const IDictUrzadySkarbowe> t;
    if (dict.UrzedySkarbowe(true, QString(), QString(), QString(), t) && t) {
      const int count = std::max(0, t->GetCount());
      FUrzedySkarbowe.resize(std::size_t(count));
      // Offices are fetched by index, not with a cursor as the other tables are.
      for (int i = 0; i < count && !Terminated(); ++i) {
        const std::shared_ptr<const IUrzadSkarbowy> us = t->Get_Item(i);
        // A missing office leaves a default record in its place, so the positions still match
        // those of the source.
        if (!us) continue;
        TUrzadSkarbowyRecord& r = FUrzedySkarbowe[std::size_t(i)];
        r = UrzadSkarbowyRecord(*us);
        // Runs on the finished copy, as it needs RachDoch and has to see which accounts came in
        // blank.
        CompleteTaxOfficeAccounts(r);
      }
    }
  }
  if (!Terminated()) {
    TClear clear{FPowiatyLoading};
    std::shared_ptr<IDictPowiaty> t;
    if (dict.Powiaty(true, QString(), QString(), t) && t) {
      FPowiaty.resize(std::size_t(std::max(0, t->GetCount())));
      std::size_t i = 0;
      for (t->First(); !t->GetEOF() && !Terminated() && i < FPowiaty.size(); t->Next(), ++i)
        FPowiaty[i] = {t->GetKodPowiatu(), t->GetNazwaPowiatu(), t->GetNazwaWojewodztwa()};
    }
  }
  if (!Terminated()) {
    // This flag covers two lists, FKraje and FKrajePITTP. Both are filled inside the block,
    // because KrajePITTP() waits on the same flag.
    TClear clear{FKrajeLoading};
    std::shared_ptr<IDictKrajeMf> t;
    const bool found = dict.KrajeMf(true, QString(), QString(), t) && t;
    // Only the country list depends on the request. The PIT/TP list below is built in either case;
    // without countries it has just the names from kPITTPNames.
    if (found) {
      FKraje.resize(std::size_t(std::max(0, t->GetCount())));
      std::size_t i = 0;
      for (t->First(); !t->GetEOF() && !Terminated() && i < FKraje.size(); t->Next(), ++i)
        FKraje[i] = {t->GetKodKraju(), t->GetNazwaKraju()};
    }
    // The PIT/TP list: the country list's names in capitals, its own where
    // the form names a country otherwise.
    std::unordered_map<QString, QString> names;
    // emplace keeps the first name when a code occurs twice.
    for (const TKrajRecord& k : FKraje) names.emplace(k.KodKraju, k.NazwaKraju.toUpper());
    // Runs second and assigns, so these names replace those of the country list: "GB" ends as
    // "WIELKA BRYTANIA" whatever that list calls it.
    for (const auto& n : kPITTPNames) names[QString::fromLatin1(n[0])] = QString::fromUtf8(n[1]);
    for (const QString& code : KrajePITTPCodes()) {
      const auto it = names.find(code);
      // A code without any name still gets its entry, with an empty name, so the list has as many
      // entries as KrajePITTPCodes().
      FKrajePITTP.push_back({code, it == names.end() ? QString() : it->second});
    }
  }
}

// Reads one resource per table, a record on each line. Each flag falls as soon as its list is
// complete, so a getter need not wait for the tables after it. If a line is too short, the flags
// still set are cleared by Execute.
void TDictionaryModule::LoadFromATRResources() {
  auto lines = [](const QString& name) {
    // Empty lines at the end are taken off, because each remaining line has to pass the item count
    // in AtrItems.
    QStringList v = TextLines(LoadResourceText(name));
    while (!v.isEmpty() && v.last().isEmpty()) v.removeLast();
    return v;
  };
  {
    const QString name = QStringLiteral("KRAJE_ATR");
    for (const QString& line : lines(name)) {
      const QStringList i = AtrItems(name, line, 2);
      FKraje.push_back({i[0], i[1]});
    }
    FKrajeLoading = false;
  }
  {
    const QString name = QStringLiteral("WOJEWODZTWA_ATR");
    for (const QString& line : lines(name)) {
      const QStringList i = AtrItems(name, line, 2);
      FWojewodztwa.push_back({i[0], i[1]});
    }
    FWojewodztwaLoading = false;
  }
  {
    const QString name = QStringLiteral("POWIATY_ATR");
    for (const QString& line : lines(name)) {
      const QStringList i = AtrItems(name, line, 3);
      FPowiaty.push_back({i[0], i[1], i[2]});
    }
    FPowiatyLoading = false;
  }
  {
    const QString name = QStringLiteral("GMINY_ATR");
    for (const QString& line : lines(name)) {
      const QStringList i = AtrItems(name, line, 4);
      FGminy.push_back({i[0], i[1], i[2], i[3]});
    }
    FGminyLoading = false;
  }
  {
    const QString name = QStringLiteral("URZEDYSKARBOWE_ATR");
    for (const QString& line : lines(name)) {
      const QStringList i = AtrItems(name, line, 13);
      // The thirteen items fill the record by position, so the order in the resource has to follow
      // the order of the record's members.
      FUrzedySkarbowe.push_back({i[0], i[1], i[2], i[3], i[4], i[5], i[6], i[7], i[8], i[9], i[10], i[11], i[12]});
    }
    FUrzedySkarboweLoading = false;
  }
}

// Looks at the flag every 10 ms and returns at once when it is already clear. It blocks the
// calling thread and has no time limit. The loader thread must not come here for a table it has
// yet to finish, as it would wait for itself.
void TDictionaryModule::WaitWhileLoading(const std::atomic<bool>& flag) {
  while (flag.load()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

// Answers without waiting, so a caller can avoid blocking in a getter. True means that loading is
// over, not that it succeeded: a failed table also reports true and is empty or partly filled.
bool TDictionaryModule::IsLoaded(TDictionaryTable table) const {
  switch (table) {
    case TDictionaryTable::Kraje: return !FKrajeLoading;
    case TDictionaryTable::Wojewodztwa: return !FWojewodztwaLoading;
    case TDictionaryTable::Powiaty: return !FPowiatyLoading;
    case TDictionaryTable::Gminy: return !FGminyLoading;
    case TDictionaryTable::UrzedySkarbowe: return !FUrzedySkarboweLoading;
    case TDictionaryTable::Miejscowosci: return !FMiejscowosciLoading;
  }
  // Reached only for a value outside the enumerators.
  return true;
}

// The reference leads to the member itself and is valid as long as the module lives. The loader
// does not touch the vector again once the flag is down, so readers need no lock. The next five
// getters work in the same way.
const std::vector<TUrzadSkarbowyRecord>& TDictionaryModule::UrzedySkarbowe() const {
  WaitWhileLoading(FUrzedySkarboweLoading);
  return FUrzedySkarbowe;
}
const std::vector<TKrajRecord>& TDictionaryModule::Kraje() const {
  WaitWhileLoading(FKrajeLoading);
  return FKraje;
}
const std::vector<TKrajRecord>& TDictionaryModule::KrajePITTP() const {
  // Waits on the flag of the country list, as both lists are made in the same loading step.
  WaitWhileLoading(FKrajeLoading);
  return FKrajePITTP;
}
const std::vector<TWojewodztwoRecord>& TDictionaryModule::Wojewodztwa() const {
  WaitWhileLoading(FWojewodztwaLoading);
  return FWojewodztwa;
}
const std::vector<TPowiatRecord>& TDictionaryModule::Powiaty() const {
  WaitWhileLoading(FPowiatyLoading);
  return FPowiaty;
}
const std::vector<TGminaRecord>& TDictionaryModule::Gminy() const {
  WaitWhileLoading(FGminyLoading);
  return FGminy;
}

// Returns what the last filtered request left behind; before the first one the list is empty.
const std::vector<TMiejscowoscRecord>& TDictionaryModule::GetMiejscowosci() const {
  WaitWhileLoading(FMiejscowosciLoading);
  return FMiejscowosci;
}

// Fetches the places anew on each call, in the calling thread, and replaces the list. Both
// overloads return the same vector, so a result obtained earlier changes with the next call; a
// caller that wants to keep it must copy it.
const std::vector<TMiejscowoscRecord>& TDictionaryModule::GetMiejscowosci(const QString& woj, const QString& powiat,
                                                                          const QString& gmina) {
  WaitWhileLoading(FMiejscowosciLoading);
  // Cleared before the request, so that a failed one, or a module without an interface, gives an
  // empty list and not the places of the previous request.
  FMiejscowosci.clear();
  std::shared_ptr<IDictMiejscowosci> t;
  if (FAdrDictIntf && FAdrDictIntf->Miejscowosci(true, QString(), QString(), woj, powiat, gmina, t) && t)
    for (t->First(); !t->GetEOF() && !Terminated(); t->Next())
      FMiejscowosci.push_back(
          {t->GetNazwaMiejscowosci(), QString(), t->GetNazwaGminy(), t->GetNazwaPowiatu(), t->GetNazwaWojewodztwa()});
  return FMiejscowosci;
}
