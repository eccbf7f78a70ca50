/*
 * Turns a fixed table of questionnaire topics into the captions, limits, identifiers and spouse
 * questions that topic collections and their items work with. Registration stores a factory under
 * a class name. When the factory runs, it looks up the row for home or abroad, and the new
 * collection keeps a pointer to that row and the person it is for. The collection then takes its
 * texts from the row, and its items learn their person through the collection that owns them.
 * Small builders for labels, edits, check boxes and rows of widgets serve the topic frames.
 */
#include "questionnaire/ui/topics/uZeznawikTopic.h"

#include "questionnaire/ui/uZeznawik.h"
#include "questionnaire/ui/uZeznawikDialogs.h"
#include "questionnaire/ui/uZeznawikEditors.h"
#include "questionnaire/ui/uZeznawikHelp.h"

#include "formview/uColorUtils.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace {

// One row per topic collection and variant, in the order of the topics.
struct TRow {
  // Lookup key together with Variant. It has to equal the name given to RegisterZeznawikTopic, or
  // the factory finds no row and creates no collection.
  const char* ClassName;
  // A class has either a single tvJeden row or a pair, tvPolska and tvZagranica. FindZeznawikTopic
  // relies on this, because a tvJeden row matches whatever the Domestic argument says.
  TZeznawikTopicVariant Variant;
  // Title of the whole collection, worded for the taxpayer and then for the spouse. It is shown as
  // it stands, with no name added.
  const char* CaptionPodatnik;
  const char* CaptionMalzonek;
  // Title of a single item, kept apart from the collection's because the two can differ: the child
  // relief has "Ulgi na dzieci" for the collection and "Ulga na dzieci" for the item.
  const char* ItemCaptionPodatnik;
  const char* ItemCaptionMalzonek;
  // Asks GetItemCaption to append the person's name. In the table it is true exactly where
  // PerPerson is true, as a topic shared by the couple has no one person to name.
  bool NameSuffix;
  const char* TreeCaptionPodatnik;
  const char* TreeCaptionMalzonek;
  // True only in tvZagranica rows, but not in all of them: the three foreign "ryczałt" topics
  // leave it false. GetTreeItemCaption does not apply it, so a caption from there carries no
  // country.
  bool TreeCaptionCountry;
  // Holds 1 or -1. The employment rows show the difference: 1 for the single domestic item, -1 for
  // the foreign ones, which may be any number.
  int MaxCount;
  // Nonzero numbers do not repeat in the table, so a new row needs one of its own. The value 0 is
  // shared by the identity data, the single child and the tax paid abroad.
  int MenuID;
  // The double quotes inside many of these strings are part of the value and hold a name with
  // spaces together. The child relief, child and donation rows have no path.
  const char* MenuPath;
  TZeznawikCollectionType CollectionType;
  // False in one row only, the tax paid abroad.
  bool ShowInMenu;
  // Pure ASCII hex digits. A topic shared by the couple repeats the same value in both columns, so
  // the identifier does not depend on the person.
  const char* GUIDPodatnik;
  const char* GUIDMalzonek;
  // Makes CreateNewItem put an extra question before adding an item for the spouse. It has no
  // effect for the taxpayer.
  bool SeparateSpouseReturn;
  // False means one collection for the couple: ForPerson then returns the first text of each pair
  // and ignores the person, even an undefined one.
  bool PerPerson;
};

// clang-format off
const TRow kRows[] = {
    {"TZeznawikDzialalnoscOsobistaCollection", tvPolska, "Działalność osobista podatnika", "Działalność osobista małżonka", "Działalność osobista podatnika", "Działalność osobista małżonka", true, "Działalność osobista podatnika", "Działalność osobista małżonka", false, 1, 10, "\"Działalność osobista\"", actPrzychodyPolska, true, "8D3A9B2143E04A0A98D09EF91C5F8F9C", "483BA51E5EA3470486703C2240406068", false, true},
    {"TZeznawikDzialalnoscOsobistaCollection", tvZagranica, "Działalność osobista podatnika", "Działalność osobista małżonka", "Działalność osobista podatnika", "Działalność osobista małżonka", true, "Przychód", "Przychód", true, -1, 27, "\"Działalność osobista\"", actPrzychodyZagranica, true, "8D38873761AE46AB9E89BD9CEF080DCB", "AB5A0C620B0D451E80F93927128DC058", false, true},
    {"TZeznawikZaliczkiPIT36LCollection", tvJeden, "Zaliczki - PIT-36L podatnika", "Zaliczki - PIT-36L małżonka", "Zaliczki - PIT-36L podatnika", "Zaliczki - PIT-36L małżonka", true, "Zaliczki - PIT-36L podatnika", "Zaliczki - PIT-36L małżonka", false, 1, 50, "\"Zaliczki PIT-36L\"", actZaliczki, true, "38AEF2C9838744F880DEC4760F86B8E2", "5BA1A8EFD59B4AA5B04155EAC372CA31", true, true},
    {"TZeznawikDaneIdentyfikacyjneCollection", tvJeden, "Dane identyfikacyjne i adres - podatnika", "Dane identyfikacyjne i adres - małżonka", "Dane identyfikacyjne i adres - podatnika", "Dane identyfikacyjne i adres - małżonka", true, "podatnika", "małżonka", false, 1, 0, "\"Dane identyfikacyjne i adres\"", actDaneIdentyfikacyjne, true, "9E6D257F02EB4CD98E79EF34E6B5E9D4", "714D46B40B5B4FE9B6A459E93FF540A6", false, true},
    {"TDGZasadyOgolneZeznawikCollection", tvPolska, "Działalność gospodarcza podatnika", "Działalność gospodarcza małżonka", "Działalność gospodarcza podatnika", "Działalność gospodarcza małżonka", true, "Przychód", "Przychód", false, -1, 9, "\"Działalność gospodarcza\"", actPrzychodyPolska, true, "6CCB0D32255A4C419C5C5318CC600948", "51996E8C59EF40C9819BADAAF6CB2C38", false, true},
    {"TDGZasadyOgolneZeznawikCollection", tvZagranica, "Działalność gospodarcza podatnika", "Działalność gospodarcza małżonka", "Działalność gospodarcza podatnika", "Działalność gospodarcza małżonka", true, "Przychód", "Przychód", true, -1, 26, "\"Działalność gospodarcza\"", actPrzychodyZagranica, true, "4E8AA30C32E14636BA236DFDA7F4F504", "55B84C0B15024E76A039DCE0BCC7EA9D", false, true},
    {"TDGRyczaltZeznawikCollection", tvPolska, "Działalność gospodarcza ryczałt podatnika", "Działalność gospodarcza ryczałt małżonka", "Działalność gospodarcza ryczałt podatnika", "Działalność gospodarcza ryczałt małżonka", true, "Przychód", "Przychód", false, -1, 14, "\"Działalność gospodarcza ryczałt\"", actPrzychodyPolska, true, "DCAD78F0907C4D02A2021E91EC4FFEBB", "2EE4BF93C0A246B79E2F4605DB2130D5", true, true},
    {"TDGRyczaltZeznawikCollection", tvZagranica, "Działalność gospodarcza ryczałt podatnika", "Działalność gospodarcza ryczałt małżonka", "Działalność gospodarcza ryczałt podatnika", "Działalność gospodarcza ryczałt małżonka", true, "Przychód", "Przychód", false, -1, 29, "\"Działalność gospodarcza ryczałt\"", actPrzychodyZagranica, true, "C961A57967F949A8A94ADB3C8854B47D", "1E16C5E9FABA4E489E2DD0331DB0F860", true, true},
    {"TZeznawikZaliczkiPIT28Collection", tvJeden, "Zaliczki - PIT-28 podatnika", "Zaliczki - PIT-28 małżonka", "Zaliczki - PIT-28 podatnika", "Zaliczki - PIT-28 małżonka", true, "Zaliczki - PIT-28 podatnika", "Zaliczki - PIT-28 małżonka", false, 1, 53, "\"Zaliczki PIT-28\"", actZaliczki, true, "0BFF6E33F27147C4BEB7889E5D7C8259", "BDB8D290AF4F424F9362568F571D941D", true, true},
    {"TZeznawikEmeryturaCollection", tvPolska, "Emerytura podatnika", "Emerytura małżonka", "Emerytura podatnika", "Emerytura małżonka", true, "Emerytura podatnika", "Emerytura małżonka", false, 1, 2, "\"Emerytura\"", actPrzychodyPolska, true, "A0F3799B25E04E9287F094759E71DDFC", "B7B8E83657004AB89D612258069A58D8", false, true},
    {"TZeznawikEmeryturaCollection", tvZagranica, "Emerytura podatnika", "Emerytura małżonka", "Emerytura podatnika", "Emerytura małżonka", true, "Przychód", "Przychód", true, -1, 24, "\"Emerytura\"", actPrzychodyZagranica, true, "7E69C4D395044481AAE8F090AAD7AC6B", "4CDF44D1267741FD8F5C57BA0F63DD84", false, true},
    {"TZeznawikPrawaAutorskieCollection", tvPolska, "Prawa autorskie podatnika", "Prawa autorskie małżonka", "Prawa autorskie podatnika", "Prawa autorskie małżonka", true, "Prawa autorskie podatnika", "Prawa autorskie małżonka", false, 1, 4, "\"Prawa autorskie\"", actPrzychodyPolska, true, "4E565DC7676B478AB5FDB78D8FA44BAA", "35CCF7D928554140AA05BD633DD417A0", false, true},
    {"TZeznawikPrawaAutorskieCollection", tvZagranica, "Prawa autorskie podatnika", "Prawa autorskie małżonka", "Prawa autorskie podatnika", "Prawa autorskie małżonka", true, "Przychód", "Przychód", true, -1, 25, "\"Prawa autorskie\"", actPrzychodyZagranica, true, "C871B52DAE154F90B4CF8BCE33495989", "CCAB0C1A97864284A25E1E11093CC7BF", false, true},
    {"TZeznawikOdplatneZbycieRzeczyCollection", tvPolska, "Odpłatne zbycie rzeczy podatnika", "Odpłatne zbycie rzeczy małżonka", "Odpłatne zbycie rzeczy podatnika", "Odpłatne zbycie rzeczy małżonka", true, "Odpłatne zbycie rzeczy podatnika", "Odpłatne zbycie rzeczy małżonka", false, 1, 18, "\"Odpłatne zbycie rzeczy\"", actPrzychodyPolska, true, "4DFB5DF658774C36AD751D1902F13E30", "D3CE7FEC246F4528B1B99FE99279BD42", true, true},
    {"TZeznawikOdplatneZbycieRzeczyCollection", tvZagranica, "Odpłatne zbycie rzeczy podatnika", "Odpłatne zbycie rzeczy małżonka", "Odpłatne zbycie rzeczy podatnika", "Odpłatne zbycie rzeczy małżonka", true, "Przychód", "Przychód", true, -1, 32, "\"Odpłatne zbycie rzeczy\"", actPrzychodyZagranica, true, "A33D5B1F05B94737A6219DA1966F6B48", "F6B9C7B8E40A472CB2494847BD05FE45", true, true},
    {"TZeznawikInneZrodlaCollection", tvPolska, "Inne źródła podatnika", "Inne źródła małżonka", "Inne źródła podatnika", "Inne źródła małżonka", true, "Inne źródła podatnika", "Inne źródła małżonka", false, 1, 21, "\"Inne źródła\"", actPrzychodyPolska, true, "10EED515DA28484DB03D68B4E9B3FB6C", "F874FD1A72184FFD803075EC7D6C334C", false, true},
    {"TZeznawikInneZrodlaCollection", tvZagranica, "Inne źródła podatnika", "Inne źródła małżonka", "Inne źródła podatnika", "Inne źródła małżonka", true, "Przychód", "Przychód", true, -1, 35, "\"Inne źródła\"", actPrzychodyZagranica, true, "8D4CC7D34BD9404A9FDDBD3DD5D78D7D", "28273661BE2F4C558D26AEF355BBB60E", false, true},
    {"TZeznawikDzialySpecjalneProdukcjiRolnejCollection", tvJeden, "Działy specjalne produkcji rolnej z księgami podatnika", "Działy specjalne produkcji rolnej z księgami małżonka", "Działy specjalne produkcji rolnej z księgami podatnika", "Działy specjalne produkcji rolnej z księgami małżonka", true, "Przychód", "Przychód", false, -1, 13, "\"Działy specjalne produkcji rolnej z księgami \"", actPrzychodyPolska, true, "8E64E6BE8F5D44C6B350487A55B485AC", "D4035403DED540519A8CA439C4D1C426", false, true},
    {"TZeznawikDzialySpecjalneProdukcjiRolnejBezKsiagCollection", tvJeden, "Działy specjalne produkcji rolnej bez ksiąg skala podatkowa podatnika ", "Działy specjalne produkcji rolnej bez ksiąg skala podatkowa małżonka ", "Działy specjalne produkcji rolnej bez ksiąg skala podatkowa podatnika", "Działy specjalne produkcji rolnej bez ksiąg skala podatkowa małżonka", true, "Działy specjalne produkcji rolnej bez ksiąg skala podatkowa podatnika", "Działy specjalne produkcji rolnej bez ksiąg skala podatkowa małżonka", false, 1, 12, "\"Działy specjalne produkcji rolnej bez ksiąg skala podatkowa \"", actPrzychodyPolska, true, "DDC42F798CA246D7AB477A7B1D2ECBD3", "6A5E58BC7D7040698064A460C2C78E22", false, true},
    {"TZeznawikNajemSkalaCollection", tvPolska, "Najem skala podatkowa podatnika", "Najem skala podatkowa małżonka", "Najem skala podatkowa podatnika", "Najem skala podatkowa małżonka", true, "Najem skala podatkowa podatnika", "Najem skala podatkowa małżonka", false, 1, 11, "\"Najem skala podatkowa\"", actPrzychodyPolska, true, "04CC2DF825A54F0BA31F6547F6AFB783", "F396D1DD4A35484C80F43EDF13347AA7", false, true},
    {"TZeznawikNajemSkalaCollection", tvZagranica, "Najem skala podatkowa podatnika", "Najem skala podatkowa małżonka", "Najem skala podatkowa podatnika", "Najem skala podatkowa małżonka", true, "Przychód", "Przychód", true, -1, 28, "\"Najem skala podatkowa\"", actPrzychodyZagranica, true, "7D5A87B7DEAC4DC39D9EBB614B711712", "6028E568BA7F4DE6BA00F3AA17843E4E", false, true},
    {"TZeznawikNajemRyczaltCollection", tvPolska, "Najem ryczałt podatnika", "Najem ryczałt małżonka", "Najem ryczałt podatnika", "Najem ryczałt małżonka", true, "Przychód", "Przychód", false, -1, 15, "\"Najem ryczałt\"", actPrzychodyPolska, true, "42396C2D80674DE6803EA3F797D3E62E", "9E57D6F552BA4669AF01EC23205C97B0", true, true},
    {"TZeznawikNajemRyczaltCollection", tvZagranica, "Najem ryczałt podatnika", "Najem ryczałt małżonka", "Najem ryczałt podatnika", "Najem ryczałt małżonka", true, "Przychód", "Przychód", false, -1, 30, "\"Najem ryczałt\"", actPrzychodyZagranica, true, "A1ABEFB7BF5E4A1EA6686E056B2BEF0C", "BC2226AC8D0D4609842ED0172DBB5884", true, true},
    {"TZeznawikZaliczkiSkalaCollection", tvJeden, "Zaliczki - skala podatnika", "Zaliczki - skala małżonka", "Zaliczki - skala podatnika", "Zaliczki - skala małżonka", true, "Zaliczki - skala podatnika", "Zaliczki - skala małżonka", false, 1, 49, "\"Zaliczki skala\"", actZaliczki, true, "616BD91B6A59432A8ED11E9B08F7CF5E", "F5B044F0CABE455AAC1296484B00BE92", false, true},
    {"TZeznawikStosunekPracyCollection", tvPolska, "Stosunek pracy podatnika", "Stosunek pracy małżonka", "Stosunek pracy podatnika", "Stosunek pracy małżonka", true, "Stosunek pracy podatnika", "Stosunek pracy małżonka", false, 1, 1, "\"Stosunek pracy\"", actPrzychodyPolska, true, "DF7DC7D5A4D94DE1A7594D99A1FD310A", "3D2FA67665214F98ADB8731E3330F73E", false, true},
    {"TZeznawikStosunekPracyCollection", tvZagranica, "Stosunek pracy podatnika", "Stosunek pracy małżonka", "Stosunek pracy podatnika", "Stosunek pracy małżonka", true, "Przychód", "Przychód", true, -1, 23, "\"Stosunek pracy\"", actPrzychodyZagranica, true, "1B9688AC2C1F479AA334C046CB11179F", "57C878460F974393AA32A12BDB17B6B4", false, true},
    {"TUlgaNaDzieciZeznawikCollection", tvJeden, "Ulgi na dzieci", "Ulgi na dzieci", "Ulga na dzieci", "Ulga na dzieci", false, "Ulga na dzieci", "Ulga na dzieci", false, 1, 36, "", actOdliczenia, true, "9506DD7EEE2F4D66841BDAC797BBDDCF", "9506DD7EEE2F4D66841BDAC797BBDDCF", false, false},
    {"TUlgaNaDzieciDzieckoZeznawikCollection", tvJeden, "Dzieci", "Dzieci", "Dziecko", "Dziecko", false, "Dziecko", "Dziecko", false, -1, 0, "", actOdliczenia, true, "", "", false, false},
    {"TDarowiznaZeznawikCollection", tvJeden, "Darowizny", "Darowizny", "Darowizna", "Darowizna", false, "Darowizna", "Darowizna", false, -1, 37, "", actOdliczenia, true, "C2A554431D0A447489136AEBC31C146F", "C2A554431D0A447489136AEBC31C146F", false, false},
    {"TRehabilitacjaZeznawikCollection", tvJeden, "Rehabilitacje podatnika", "Rehabilitacje małżonka", "Rehabilitacja podatnika", "Rehabilitacja małżonka", true, "Rehabilitacja podatnika", "Rehabilitacja małżonka", false, 1, 38, "Rehabilitacja", actOdliczenia, true, "2D2C1DD6A28646ACADA14762E0DC6DCB", "7EF15BC5CDD94414B615D792C84D5F01", false, true},
    {"TInternetZeznawikCollection", tvJeden, "Internet podatnika", "Internet małżonka", "Internet podatnika", "Internet małżonka", true, "Internet podatnika", "Internet małżonka", false, 1, 39, "Internet", actOdliczenia, true, "960AA55F84F64BA292B8B3C3B5CBFE51", "77F19F8086DA4A67B1D41DC0148C3AF4", false, true},
    {"TNoweTechnologieZeznawikCollection", tvJeden, "Nowe technologie podatnika", "Nowe technologie małżonka", "Nowe technologie podatnika", "Nowe technologie małżonka", true, "Nowe technologie podatnika", "Nowe technologie małżonka", false, 1, 42, "\"Nowe technologie\"", actOdliczenia, true, "2257D4F69AED4B7B8F213C4605C3F9FE", "BC12A168A93546A8B708E3E8729F4ADE", false, true},
    {"TIKZEZeznawikCollection", tvJeden, "IKZE podatnika", "IKZE małżonka", "IKZE podatnika", "IKZE małżonka", true, "IKZE podatnika", "IKZE małżonka", false, 1, 43, "IKZE", actOdliczenia, true, "715EA63579EC4FC7BD5DBA88D9E4BB23", "9CD1B1E3DE7F45C898B9263220958A6C", false, true},
    {"TWyszkolenieUczniowZeznawikCollection", tvJeden, "Wyszkolenie uczniów podatnika", "Wyszkolenie uczniów małżonka", "Wyszkolenie uczniów podatnika", "Wyszkolenie uczniów małżonka", true, "Wyszkolenie uczniów podatnika", "Wyszkolenie uczniów małżonka", false, 1, 44, "\"Wyszkolenie uczniów\"", actOdliczenia, true, "A4904FAB4E964D8AA62C2CA5369D581C", "DC2547DD2795426D8FDDAAB1BFCB0DFC", false, true},
    {"TZwrotNienalezniePobranychSwiadczenZeznawikCollection", tvJeden, "Zwrot nienależnie pobranych świadczeń podatnika", "Zwrot nienależnie pobranych świadczeń małżonka", "Zwrot nienależnie pobranych świadczeń podatnika", "Zwrot nienależnie pobranych świadczeń małżonka", true, "Zwrot nienależnie pobranych świadczeń podatnika", "Zwrot nienależnie pobranych świadczeń małżonka", false, 1, 41, "\"Zwrot nienależnie pobranych świadczeń\"", actOdliczenia, true, "BF556869EFA04664B7C3F1B232B77B77", "97F2A2A28ECF4032BE9FA978D9F9A35F", false, true},
    {"TSkladkiSpolGospZeznawikCollection", tvJeden, "Składki dot. umowy aktywizacyjnej podatnika ", "Składki dot. umowy aktywizacyjnej małżonka ", "Składki dot. umowy aktywizacyjnej podatnika", "Składki dot. umowy aktywizacyjnej małżonka", true, "Składki dot. umowy aktywizacyjnej podatnika ", "Składki dot. umowy aktywizacyjnej małżonka ", false, 1, 45, "\"Składki dot. umowy aktywizacyjnej\"", actOdliczenia, true, "C06F7866AA874671B73E7D4167456CBF", "6C9A13EA1C9947809D5C149BAB5FDCB0", false, true},
    {"TUlgaAbolicyjnaZeznawikCollection", tvJeden, "Ulga abolicyjna podatnika", "Ulga abolicyjna małżonka", "Ulga abolicyjna podatnika", "Ulga abolicyjna małżonka", true, "Ulga abolicyjna podatnika", "Ulga abolicyjna małżonka", false, 1, 40, "\"Ulga abolicyjna\"", actOdliczenia, true, "45332B7C726B4E9EB00B57A762D5F86E", "E07B81971260437E968A5314A1D01CFF", false, true},
    {"TInneOdliczeniaOdDochoduZeznawikCollection", tvJeden, "Inne odliczenia od dochodu podatnika", "Inne odliczenia od dochodu małżonka", "Inne odliczenia od dochodu podatnika", "Inne odliczenia od dochodu małżonka", true, "Inne odliczenia od dochodu podatnika", "Inne odliczenia od dochodu małżonka", false, 1, 46, "\"Inne odliczenia od dochodu\"", actOdliczenia, true, "C1924B9D00664D7D8B6116BC971639AA", "9FF0CDB064B7433592A5797288E4AD71", false, true},
    {"TInneOdliczeniaOdPodatkuZeznawikCollection", tvJeden, "Inne odliczenia od podatku podatnika", "Inne odliczenia od podatku małżonka", "Inne odliczenia od podatku podatnika", "Inne odliczenia od podatku małżonka", true, "Inne odliczenia od podatku podatnika", "Inne odliczenia od podatku małżonka", false, 1, 47, "\"Inne odliczenia od podatku\"", actOdliczenia, true, "2F8385A4FB0D4EB2AE37CBD166627B0C", "B87405BC848D4C24B707F90C36DCDE21", false, true},
    {"TZeznawikZrodloPIT38Collection", tvPolska, "Kapitały pieniężne podatnika", "Kapitały pieniężne małżonka", "Kapitały pieniężne podatnika", "Kapitały pieniężne małżonka", true, "Kapitały pieniężne podatnika", "Kapitały pieniężne małżonka", false, 1, 20, "\"Kapitały pieniężne\"", actPrzychodyPolska, true, "CC1579E62FEB4AC1B1EFDB3BB4BA204B", "701C459B02D54573BEB0D2EC45A5E5B4", true, true},
    {"TZeznawikZrodloPIT38Collection", tvZagranica, "Kapitały pieniężne podatnika", "Kapitały pieniężne małżonka", "Kapitały pieniężne podatnika", "Kapitały pieniężne małżonka", true, "Przychód", "Przychód", true, -1, 34, "\"Kapitały pieniężne\"", actPrzychodyZagranica, true, "DED81A9CCB8F4972915DA1B304842E97", "0FDDC0F7DCC34F849B661E17AA9E11A9", true, true},
    {"TZeznawikZrodloPIT39Collection", tvPolska, "Odpłatne zbycie nieruchomości i praw majątkowych podatnika", "Odpłatne zbycie nieruchomości i praw majątkowych małżonka", "Odpłatne zbycie nieruchomości i praw majątkowych podatnika", "Odpłatne zbycie nieruchomości i praw majątkowych małżonka", true, "Odpłatne zbycie nieruchomości i praw majątkowych podatnika", "Odpłatne zbycie nieruchomości i praw majątkowych małżonka", false, 1, 19, "\"Odpłatne zbycie nieruchomości i praw majątkowych\"", actPrzychodyPolska, true, "F5FFA7EA0D8844AEB3B3D7CFE1569521", "54768C01251F44C4984CF49C003CB979", true, true},
    {"TZeznawikZrodloPIT39Collection", tvZagranica, "Odpłatne zbycie nieruchomości i praw majątkowych podatnika", "Odpłatne zbycie nieruchomości i praw majątkowych małżonka", "Odpłatne zbycie nieruchomości i praw majątkowych podatnika", "Odpłatne zbycie nieruchomości i praw majątkowych małżonka", true, "Przychód", "Przychód", true, -1, 33, "\"Odpłatne zbycie nieruchomości i praw majątkowych\"", actPrzychodyZagranica, true, "DF76297DF8F641D1A809617E7681918C", "A630F76FCD96400EAF60DB260239A09A", true, true},
    {"TZeznawikZaliczkiPIT38Collection", tvJeden, "Zaliczki - PIT-38 podatnika", "Zaliczki - PIT-38 małżonka", "Zaliczki - PIT-38 podatnika", "Zaliczki - PIT-38 małżonka", true, "Zaliczki - PIT-38 podatnika", "Zaliczki - PIT-38 małżonka", false, 1, 51, "\"Zaliczki PIT-38\"", actZaliczki, true, "202CD49647C548C1A732C0FA51945EC5", "D02A0D8CABFE492B830A9C69B6C3AB5D", true, true},
    {"TZeznawikZaliczkiPIT39Collection", tvJeden, "Zaliczki - PIT-39 podatnika", "Zaliczki - PIT-39 małżonka", "Zaliczki - PIT-39 podatnika", "Zaliczki - PIT-39 małżonka", true, "Zaliczki - PIT-39 podatnika", "Zaliczki - PIT-39 małżonka", false, 1, 52, "\"Zaliczki PIT-39\"", actZaliczki, true, "3249584BC0034639A385E52BF38DAFE6", "610422FA881846838E17EC98AFFA07DD", true, true},
    {"TZeznawikZeSprzedarzyPrzetworzonychProduktowRyczalCollection", tvPolska, "Sprzedaż przetworzonych produktów ryczałt podatnika", "Sprzedaż przetworzonych produktów ryczałt małżonka", "Sprzedaż przetworzonych produktów ryczałt podatnika", "Sprzedaż przetworzonych produktów ryczałt małżonka", true, "Przychód", "Przychód", false, -1, 16, "\"Sprzedaż przetworzonych produktów ryczałt \"", actPrzychodyPolska, true, "831F5175C0474AB993DF4EE9613CC8DE", "2B68EEF8F357489B9F0D43417DBE9111", true, true},
    {"TZeznawikZeSprzedarzyPrzetworzonychProduktowRyczalCollection", tvZagranica, "Sprzedaż przetworzonych produktów ryczałt podatnika", "Sprzedaż przetworzonych produktów ryczałt małżonka", "Sprzedaż przetworzonych produktów ryczałt podatnika", "Sprzedaż przetworzonych produktów ryczałt małżonka", true, "Przychód", "Przychód", false, -1, 31, "\"Sprzedaż przetworzonych produktów ryczałt \"", actPrzychodyZagranica, true, "A3C6DC3A206D41E8958AFA620FB70253", "39B635424AEF420A91677363DB812A37", true, true},
    {"TZeznawikZwolnienieRyczaltCollection", tvJeden, "Dodatkowe informacje ryczałt podatnika", "Dodatkowe informacje ryczałt małżonka", "Dodatkowe informacje ryczałt podatnika", "Dodatkowe informacje ryczałt małżonka", true, "Dodatkowe informacje ryczałt podatnika", "Dodatkowe informacje ryczałt małżonka", false, 1, 17, "\"Dodatkowe informacje ryczałt\"", actZaliczki, true, "7C3534E6369A4240979CB98825C55056", "99CEBC225E2B481CA97ACAEE2816733C", false, true},
    {"TZeznawikSkladkiZUSCollection", tvJeden, "Składki ZUS / KRUS", "Składki ZUS / KRUS", "Składki ZUS / KRUS", "Składki ZUS / KRUS", false, "Składki ZUS / KRUS", "Składki ZUS / KRUS", false, 1, 48, "\"Składki ZUS / KRUS\"", actZaliczki, true, "8D529EEE87524D759D1B7F5EC8C442BB", "8D529EEE87524D759D1B7F5EC8C442BB", false, false},
    {"TZeznawikPodatekZaplaconyZaGranicaCollection", tvJeden, "Podatek zapłacony za granicą", "Podatek zapłacony za granicą", "Podatek zapłacony za granicą - podatnika", "Podatek zapłacony za granicą - małżonka", true, "Podatek zapłacony za granicą - podatnika", "Podatek zapłacony za granicą - małżonka", false, 1, 0, "\"Podatek zapłacony za granicą\"", actZaliczki, false, "8178D0FE8926414994040C5D8DBD77B7", "B45A20B1B8CB4A2D848021092FFC89F3", false, true},
};
// clang-format on

}  // namespace

// Converts the raw rows on the first call and returns the same vector from then on. Initialisation
// of a local static runs once even if several threads arrive together. The vector is const and
// lives as long as the program, so pointers to its elements stay valid; FindZeznawikTopic hands
// such pointers out and collections store them.
const std::vector<TZeznawikTopicInfo>& ZeznawikTopicTable() {
  static const std::vector<TZeznawikTopicInfo> table = [] {
    std::vector<TZeznawikTopicInfo> v;
    // The row count is known in advance, so one allocation is enough and no element has to be
    // moved while the table grows.
    v.reserve(std::size(kRows));
    // The copy goes field by field. A column added to TRow also needs its line here, otherwise the
    // topic keeps the default value and the table entry has no effect.
    for (const TRow& r : kRows) {
      TZeznawikTopicInfo t;
      // The captions contain Polish letters, which take more than one byte in UTF-8: "ł" is two
      // bytes and must become one character. A Latin-1 conversion would turn it into two wrong
      // ones, so the source has to stay saved as UTF-8.
      t.ClassName = QString::fromUtf8(r.ClassName);
      t.Variant = r.Variant;
      t.CaptionPodatnik = QString::fromUtf8(r.CaptionPodatnik);
      t.CaptionMalzonek = QString::fromUtf8(r.CaptionMalzonek);
      t.ItemCaptionPodatnik = QString::fromUtf8(r.ItemCaptionPodatnik);
      t.ItemCaptionMalzonek = QString::fromUtf8(r.ItemCaptionMalzonek);
      t.NameSuffix = r.NameSuffix;
      t.TreeCaptionPodatnik = QString::fromUtf8(r.TreeCaptionPodatnik);
      t.TreeCaptionMalzonek = QString::fromUtf8(r.TreeCaptionMalzonek);
      t.TreeCaptionCountry = r.TreeCaptionCountry;
      t.MaxCount = r.MaxCount;
      t.MenuID = r.MenuID;
      t.MenuPath = QString::fromUtf8(r.MenuPath);
      t.CollectionType = r.CollectionType;
      t.ShowInMenu = r.ShowInMenu;
      // Latin-1 is enough here because the identifiers hold only hex digits.
      t.GUIDPodatnik = QString::fromLatin1(r.GUIDPodatnik);
      t.GUIDMalzonek = QString::fromLatin1(r.GUIDMalzonek);
      t.SeparateSpouseReturn = r.SeparateSpouseReturn;
      t.PerPerson = r.PerPerson;
      // The local topic is built afresh for each row, so its strings can be moved out instead of
      // copied.
      v.push_back(std::move(t));
    }
    return v;
  }();
  return table;
}

// Returns the first row with this class name that fits the side asked for. For
// TZeznawikStosunekPracyCollection, Domestic true gives the tvPolska row with menu number 1 and
// one item at most, while false gives the tvZagranica row with menu number 23 and -1. For
// TIKZEZeznawikCollection both values give the same tvJeden row. The comparison is case sensitive,
// and the result points into the static table, so the caller must not delete it.
const TZeznawikTopicInfo* FindZeznawikTopic(const QString& ClassName, bool Domestic) {
  for (const TZeznawikTopicInfo& t : ZeznawikTopicTable())
    if (t.ClassName == ClassName && (t.Variant == tvJeden || t.Domestic() == Domestic)) return &t;
  // With the present rows only an unknown class name ends here, since each class has a tvJeden row
  // or both of the others. A domestic row added without its foreign partner would also give null
  // for the foreign side.
  return nullptr;
}

namespace {
// Chooses between the taxpayer's and the spouse's text for the four functions below. The PerPerson
// test comes first, so a shared topic has a text even for kdUndef. In a per-person topic anyone
// other than kdPod or kdMal gets an empty string, which GetItemCaption recognises.
QString ForPerson(const TZeznawikTopicInfo& t, TKogoDane Kogo, const QString& Pod, const QString& Mal) {
  if (!t.PerPerson) return Pod;
  if (Kogo == kdPod) return Pod;
  if (Kogo == kdMal) return Mal;
  return {};
}
}  // namespace

// This function and the three after it differ only in the pair of columns they pass on. For the
// pension topic kdPod gives "Emerytura podatnika" and kdMal gives "Emerytura małżonka".
QString ZeznawikTopicCaption(const TZeznawikTopicInfo& t, TKogoDane Kogo) {
  return ForPerson(t, Kogo, t.CaptionPodatnik, t.CaptionMalzonek);
}
QString ZeznawikTopicItemCaption(const TZeznawikTopicInfo& t, TKogoDane Kogo) {
  return ForPerson(t, Kogo, t.ItemCaptionPodatnik, t.ItemCaptionMalzonek);
}
// For topics that can hold many items the tree text is often just "Przychód" for both persons, so
// it does not tell the taxpayer's entries from the spouse's.
QString ZeznawikTopicTreeCaption(const TZeznawikTopicInfo& t, TKogoDane Kogo) {
  return ForPerson(t, Kogo, t.TreeCaptionPodatnik, t.TreeCaptionMalzonek);
}
// In a per-person topic the two persons have different identifiers, so passing the wrong Kogo
// yields the other person's collection identifier and not an error.
QString ZeznawikTopicGUID(const TZeznawikTopicInfo& t, TKogoDane Kogo) {
  return ForPerson(t, Kogo, t.GUIDPodatnik, t.GUIDMalzonek);
}

// --- collection ---------------------------------------------------------------------------------------

TZeznawikTopicCollection::TZeznawikTopicCollection(TZeznawikBaseClass* Owner,
                                                   const TIntf<IZezCollection>& Collection,
                                                   const TZeznawikTopicInfo& Topic, TKogoDane Kogo)
    : TZeznawikCollection(Owner, Collection), FTopic(&Topic), FKogo(Kogo) {}

// A null node or one that AcceptsCollection rejects is ignored without a message, and the
// collection keeps the model it had. The test has to come before the base call, which does the
// actual assignment.
void TZeznawikTopicCollection::AssignIntf(const TIntf<IZezNode>& Node) {
  if (!Node || !AcceptsCollection(Node)) return;
  TZeznawikCollection::AssignIntf(Node);
}

// Asks the spouse questions first and touches the model last, so a refusal leaves nothing behind
// to remove. Null means that the user declined or that no model item could be made; callers have
// to expect it.
TZeznawikItem* TZeznawikTopicCollection::CreateNewItem() {
  // Goes by MenuKogo() and not by the stored FKogo that the captions use. For anyone but the
  // spouse both dialogs are skipped.
  if (MenuKogo() == kdMal) {
    uZeznawik::TZeznawik* z = Zeznawik();
    // Runs only for topics flagged with SeparateSpouseReturn, and names the item in question.
    // Adding the spouse's PIT-28 advances can therefore show two dialogs, while the spouse's
    // employment shows only the next one. Declining here returns at once, so the second dialog
    // does not appear.
    if (FTopic->SeparateSpouseReturn && !uZeznawik::ShowDialogMantis0005927a(z, ItemCaption())) return nullptr;
    if (!uZeznawik::ShowDialogMantis0005674(z)) return nullptr;
  }
  // The model item exists from this point on. It is wrapped only if it was really created, so
  // WrapItem does not receive an empty interface from here.
  TIntf<IZezNode> node = NewModelItem();
  return node ? WrapItem(node) : nullptr;
}

// Wraps an existing model item without any dialog, unlike CreateNewItem. A null item, or one that
// BelongsHere rejects, gives null and no wrapper. The null test stands first so that BelongsHere
// is not asked about an empty interface.
TZeznawikItem* TZeznawikTopicCollection::LoadItem(const TIntf<IZezNode>& Item) {
  return Item && BelongsHere(Item) ? WrapItem(Item) : nullptr;
}

QString TZeznawikTopicCollection::GetCaption() { return ZeznawikTopicCaption(*FTopic, FKogo); }

// Builds the item title from the table text and, where the row asks for it, the person's name. For
// the taxpayer's pension the result is "Emerytura podatnika" followed directly by what
// ImieNazwisko0005710 returns. No separator is added here, so any space between the two has to
// come with that name.
QString TZeznawikTopicCollection::GetItemCaption() {
  QString s = ZeznawikTopicItemCaption(*FTopic, FKogo);
  // An empty text means that a per-person topic has no defined person; returning now avoids a
  // title made of the name alone. Topics without the suffix leave here with the plain table text.
  if (s.isEmpty() || !FTopic->NameSuffix) return s;
  // Without a questionnaire there is nowhere to take the name from, and the caption stays as the
  // table has it.
  if (uZeznawik::TZeznawik* z = Zeznawik()) s += z->ImieNazwisko0005710(FKogo, -1);
  return s;
}

// Returns the table text alone. Neither the name nor the country is joined on here, even when the
// row sets NameSuffix or TreeCaptionCountry.
QString TZeznawikTopicCollection::GetTreeItemCaption() { return ZeznawikTopicTreeCaption(*FTopic, FKogo); }

QString TZeznawikTopicCollection::GetGUID() { return ZeznawikTopicGUID(*FTopic, FKogo); }

// --- item ---------------------------------------------------------------------------------------------

TZeznawikTopicCollection* TZeznawikTopicItem::TopicCollection() const {
  // The checked cast gives null when the item has no owner or is owned by something other than a
  // topic collection. Callers must test the result, as Kogo and AssignIntf below do.
  return dynamic_cast<TZeznawikTopicCollection*>(Owner());
}

// The item stores no person of its own, so its answer cannot drift from the collection's. Outside
// a topic collection it is kdUndef, for which per-person captions come out empty.
TKogoDane TZeznawikTopicItem::Kogo() const {
  TZeznawikTopicCollection* c = TopicCollection();
  return c ? c->Kogo() : kdUndef;
}

// Points the item at another model node and rebuilds its fields. A null node, or one the owning
// collection does not count as its own, is ignored and the present fields survive. An item outside
// a topic collection has nothing to check against and takes any node that is not null.
void TZeznawikTopicItem::AssignIntf(const TIntf<IZezNode>& Node) {
  TZeznawikTopicCollection* c = TopicCollection();
  if (!Node || (c && !c->BelongsHere(Node))) return;
  TZeznawikItem::AssignIntf(Node);
  // The old fields go before new ones are made, so that two sets do not stand side by side. Both
  // steps follow the base assignment, so CreateFields already works with the new node. Pointers to
  // the earlier fields must not be kept across this call.
  DestroyFields();
  CreateFields();
}

// --- registration -------------------------------------------------------------------------------------

void RegisterZeznawikTopic(const QString& ClassName, TZeznawikTopicMaker Make) {
  // One registration serves both home and abroad, because the row is chosen when the factory runs
  // and not now. The lambda captures the class name and the maker by value, since it is kept after
  // this function has returned.
  uZeznawik::RegisterZeznawikCollectionClass(
      ClassName, [ClassName, Make](uZeznawik::TZeznawik* Owner, const TIntf<IZezCollection>& Col, TKogoDane Kogo,
                                   bool Domestic) -> TZeznawikCollection* {
        // The maker receives a reference into the static table, which is why the collection may
        // hold on to its address. If no row fits, the maker is not called and the factory returns
        // null.
        const TZeznawikTopicInfo* t = FindZeznawikTopic(ClassName, Domestic);
        return t ? Make(Owner, Col, *t, Kogo) : nullptr;
      });
}

// Undoes RegisterZeznawikTopic for the same class name. The item class is optional: registering a
// topic does not add one, so a name is passed only for a topic whose temporary item class was
// registered separately.
void UnregisterZeznawikTopic(const QString& ClassName, const QString& ItemClassName) {
  uZeznawik::UnregisterZeznawikCollectionClass(ClassName);
  if (!ItemClassName.isEmpty()) uZeznawik::UnregisterZeznawikTemporaryItemClass(ItemClassName);
}

// --- controls -----------------------------------------------------------------------------------------

QLabel* ZeznawikPlainLabel(const QString& Text, QWidget* Parent, bool Bold, bool WordWrap) {
  // The parent widget owns the label and deletes it. With a null parent the caller has to place it
  // in a widget or delete it.
  auto* l = new QLabel(Text, Parent);
  // By default QLabel guesses the format from the content, so a text containing something like a
  // tag would be rendered as rich text. With plain text the characters appear exactly as given.
  l->setTextFormat(Qt::PlainText);
  if (WordWrap) l->setWordWrap(true);
  if (Bold) {
    // Works on a copy of the label's current font, so family and size are kept and only the weight
    // changes.
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
  }
  return l;
}

QLabel* ZeznawikNamedLabel(const QString& Text, QWidget* Parent, const QString& Name) {
  QLabel* l = ZeznawikPlainLabel(Text, Parent);
  // The object name lets style sheets and findChild reach this particular label. An empty argument
  // leaves the name unset.
  if (!Name.isEmpty()) l->setObjectName(Name);
  return l;
}

uZeznawikControls::TLabel* ZeznawikLinkLabel(const QString& Text, QWidget* Parent) {
  // Uses the questionnaire's own TLabel and not a QLabel, because ZeznawikLegalLink needs its
  // AddHelpMenu.
  auto* l = new uZeznawikControls::TLabel(Parent);
  l->setText(Text);
  return l;
}

uZeznawikControls::TLabel* ZeznawikLegalLink(const QString& Text, const QString& ElementId, QWidget* Parent) {
  uZeznawikControls::TLabel* l = ZeznawikLinkLabel(Text, Parent);
  // Adds one help entry of the legal-basis kind, titled "Podstawa prawna" and tied to ElementId.
  // The identifier is passed on unchecked, so a mistyped one is not noticed here.
  l->AddHelpMenu(uZeznawikControls::htPodstawaPrawna, QStringLiteral("Podstawa prawna"), ElementId);
  return l;
}

uZeznawikControls::TEdit* ZeznawikAmountEdit(QWidget* Parent, int Tag) {
  auto* e = new uZeznawikControls::TEdit(Parent);
  // The same fixed width for all amount fields keeps them in one column when their rows are
  // stacked. It does not follow the font or the window size.
  e->setFixedWidth(150);
  // The number is kept as a property under the text key "Tag". Readers must use exactly this
  // spelling, as property names are case sensitive and an unknown one yields an invalid QVariant,
  // which converts to 0.
  e->setProperty("Tag", Tag);
  return e;
}

uZeznawikControls::TCheckBox* ZeznawikCheckBox(const QString& Text, QWidget* Parent, int Tag) {
  auto* c = new uZeznawikControls::TCheckBox(Parent);
  c->setText(Text);
  // Same key as for the amount edits, so code that goes through the controls can read the number
  // from either kind in one way.
  c->setProperty("Tag", Tag);
  return c;
}

// Lays the widgets out in the order of the list. The layout is returned without a parent: the
// caller must set it on a widget or add it to another layout, which then takes ownership and gives
// the widgets their parent.
QHBoxLayout* ZeznawikLine(std::initializer_list<QWidget*> Widgets) {
  auto* h = new QHBoxLayout;
  h->setSpacing(3);
  for (QWidget* w : Widgets) h->addWidget(w);
  // The stretch at the end takes up the spare width. Without it the space would be shared among
  // the widgets and they would drift apart.
  h->addStretch(1);
  return h;
}

// Fills the whole panel with the default gradient. The base handler is not called, so nothing else
// is drawn for the panel itself; Qt paints child widgets afterwards, on top of the gradient.
void TZeznawikGradientPanel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // Uses the full rectangle and not just the area to be repainted, so the fill is described the
  // same way on each call and a partial update matches what is already on screen.
  p.fillRect(rect(), SetDefaultGradient());
}
