/*
 * Holds the constant tables that drive the conversion of returns between kinds of settlement:
 * which getter fetches a form, which annex lists hang under it, and which member paths are handled
 * in which way. Apart from two small getter adapters there is no logic here; the code that walks
 * the tables decides what is done with an entry. Form descriptions are objects used directly,
 * while the other tables are private arrays handed out as read-only spans. The spans point at
 * static data, so they may be kept, and entries come out in the order written. Paths are dotted
 * text that the compiler cannot check against the form classes.
 */
#include "conversion/KonwersjaSciezki.h"

#include "taxyear/Tq2017_KlasyFormularzy.h"

namespace Konwersja {

using L = QLatin1StringView;
namespace Klasa = Tq2017::Klasa;

namespace {

// Turns a getter that takes no index into a plain function with the signature TOpisFormy::Pobierz
// expects. The index is accepted and ignored, so any index leads to the same call: through kPIT28,
// indexes 0 and 5 both end in GetPIT28(k, c).
template <class I, TIntf<I> (IDataTransferSet::*Getter)(TKogoDanePIT, bool)>
TIntf<IDataTransferForm> Jeden(IDataTransferSet& s, TKogoDanePIT k, int, bool c) {
  // The getter returns a handle to its own interface; rewrapping it as IDataTransferForm gives all
  // the descriptions one result type.
  return TIntf<IDataTransferForm>((s.*Getter)(k, c));
}
// The counterpart of Jeden for getters that take an index, which is passed on unchanged. Choosing
// the wrong adapter for a getter does not compile, because the member pointer types differ.
template <class I, TIntf<I> (IDataTransferSet::*Getter)(TKogoDanePIT, int, bool)>
TIntf<IDataTransferForm> Kolejny(IDataTransferSet& s, TKogoDanePIT k, int i, bool c) {
  return TIntf<IDataTransferForm>((s.*Getter)(k, i, c));
}

// Pairs the path of an annex list, seen from the form that holds it, with the kind of annex in it.
const TAneksFormy kAneksyPIT11[] = {{L("PityR"), PITR}};
// Shared by kPIT16A and kPIT19A, so an entry added here reaches both.
const TAneksFormy kAneksyORDZU[] = {{L("ORDZUy"), ORDZU}};
// Most list names carry the form's prefix, but ORDZUy and USPWy are named alike in every return
// that has them. The path therefore cannot be put together from the form and annex names and is
// written out.
const TAneksFormy kAneksyPIT28[] = {{L("PIT28_PITy28A"), PIT28A}, {L("PIT28_PITy28B"), PIT28B},
                                    {L("PIT28_PITyD"), PITD},     {L("PIT28_PITy2K"), PIT2K},
                                    {L("PIT28_PITyO"), PITO},     {L("PIT28_SPRMTy"), SPRMT},
                                    {L("ORDZUy"), ORDZU},         {L("USPWy"), USPW}};
// The SPRMT, ORDZU and USPW entries recur from PIT-28, the first under this form's own prefix.
const TAneksFormy kAneksyPIT36L[] = {{L("PIT36L_PITyB"), PITB},   {L("PIT36L_PITyZ"), PITZ},
                                     {L("PIT36L_PITyDS"), PITDS}, {L("PIT36L_PITyBR"), PITBR},
                                     {L("PIT36L_PITyZG"), PITZG}, {L("PIT36L_SPRMTy"), SPRMT},
                                     {L("ORDZUy"), ORDZU},        {L("USPWy"), USPW}};
// Here the PIT/ZG list lies one level down, inside InnePrzychody; in PIT-39 it is a direct,
// prefixed member.
const TAneksFormy kAneksyPIT38[] = {{L("InnePrzychody.PITyZG"), PITZG}, {L("ORDZUy"), ORDZU}, {L("USPWy"), USPW}};
const TAneksFormy kAneksyPIT39[] = {{L("PIT39_PITyZG"), PITZG}, {L("ORDZUy"), ORDZU}, {L("USPWy"), USPW}};
const TAneksFormy kAneksyPITCFC[] = {{L("ORDZUy"), ORDZU}, {L("USPWy"), USPW}};
// The annexes of an annex: SSER is itself listed under the tax-scale return. It has no TOpisFormy
// in this table set, so the list is handed out by AneksySSER().
const TAneksFormy kAneksySSER[] = {{L("SSEAy"), SSEA}, {L("SSERAy"), SSERA}};

}  // namespace

// Members left out of a description keep their defaults, so this one has no annex entries.
// Designated initialisers must follow the order in which TOpisFormy declares its members. The
// interface and the getter are named together, and a mismatched pair does not compile.
const TOpisFormy kPIT8C{.Klasa = Klasa::PIT8C,
                        .Pobierz = &Kolejny<IDataTransferPIT8C, &IDataTransferSet::GetPIT8C>,
                        .Liczony = true};
// Fetched by index, with its PIT/R lists as the only annexes.
const TOpisFormy kPIT11{.Klasa = Klasa::PIT11,
                        .Pobierz = &Kolejny<IDataTransferPIT11, &IDataTransferSet::GetPIT11>,
                        .Liczony = true,
                        .Aneksy = kAneksyPIT11};
// Fetched without an index, so Liczony stays at its default; the same shape serves PIT-19A.
const TOpisFormy kPIT16A{.Klasa = Klasa::PIT16A,
                         .Pobierz = &Jeden<IDataTransferPIT16A, &IDataTransferSet::GetPIT16A>,
                         .Pokwitowania = true,
                         .Aneksy = kAneksyORDZU};
const TOpisFormy kPIT19A{.Klasa = Klasa::PIT19A,
                         .Pobierz = &Jeden<IDataTransferPIT19A, &IDataTransferSet::GetPIT19A>,
                         .Pokwitowania = true,
                         .Aneksy = kAneksyORDZU};
const TOpisFormy kPIT28{.Klasa = Klasa::PIT28,
                        .Pobierz = &Jeden<IDataTransferPIT28, &IDataTransferSet::GetPIT28>,
                        .Pokwitowania = true,
                        .Aneksy = kAneksyPIT28};
// The one description that sets the PIT36L flag, so code that must treat this return apart can
// test the flag and need not compare class names.
const TOpisFormy kPIT36L{.Klasa = Klasa::PIT36L,
                         .Pobierz = &Jeden<IDataTransferPIT36L, &IDataTransferSet::GetPIT36L>,
                         .Pokwitowania = true,
                         .Aneksy = kAneksyPIT36L,
                         .PIT36L = true};
const TOpisFormy kPIT38{.Klasa = Klasa::PIT38,
                        .Pobierz = &Jeden<IDataTransferPIT38, &IDataTransferSet::GetPIT38>,
                        .Pokwitowania = true,
                        .Aneksy = kAneksyPIT38};
const TOpisFormy kPIT39{.Klasa = Klasa::PIT39,
                        .Pobierz = &Jeden<IDataTransferPIT39, &IDataTransferSet::GetPIT39>,
                        .Pokwitowania = true,
                        .Aneksy = kAneksyPIT39};
const TOpisFormy kPIT40A11A{.Klasa = Klasa::PIT40A11A,
                            .Pobierz = &Kolejny<IDataTransferPIT40A11A, &IDataTransferSet::GetPIT40A11A>,
                            .Liczony = true};
// The only description with ZrodloPoN set, and the only one that is both Liczony and Pokwitowania.
// Either flag alone therefore does not rule the other out.
const TOpisFormy kPITCFC{.Klasa = Klasa::PITCFC,
                         .Pobierz = &Kolejny<IDataTransferPITCFC, &IDataTransferSet::GetPITCFC>,
                         .Liczony = true,
                         .ZrodloPoN = true,
                         .Pokwitowania = true,
                         .Aneksy = kAneksyPITCFC};
// Fetched by index and yet not marked Liczony, so the flag cannot be worked out from the adapter
// in use.
const TOpisFormy kPITOP{.Klasa = Klasa::PITOP,
                        .Pobierz = &Kolejny<IDataTransferPITOP, &IDataTransferSet::GetPITOP>,
                        .Pokwitowania = true};
// PIT/R described as a form in its own right. The same kind also appears in kAneksyPIT11 as an
// annex, where it is reached through the list path PityR.
const TOpisFormy kPITR{.Klasa = Klasa::PITR,
                       .Pobierz = &Kolejny<IDataTransferPITR, &IDataTransferSet::GetPITR>,
                       .Liczony = true};
// Has no annex entries and takes no index.
const TOpisFormy kZAP3{.Klasa = Klasa::ZAP3,
                       .Pobierz = &Jeden<IDataTransferZAP3, &IDataTransferSet::GetZAP3>,
                       .Pokwitowania = true};

// --- the tax-scale return ---------------------------------------------------------------------

namespace {

// Each annex of the tax-scale return is described once, with its kind, list name and place, and
// the ordered tables below are put together from these constants. A changed list name is thus
// corrected here for all of them, though tables of bare list names such as kListyPIT36 repeat the
// text.
constexpr TAneksPITSkala B{PITB, L("PITyB"), TMiejsceAneksu::NaOsobe};
constexpr TAneksPITSkala Z{PITZ, L("PITyZ"), TMiejsceAneksu::NaOsobe};
constexpr TAneksPITSkala BR{PITBR, L("PITyBR"), TMiejsceAneksu::NaOsobe};
constexpr TAneksPITSkala DS{PITDS, L("PITyDS"), TMiejsceAneksu::NaOsobe};
// D, K2 and O are the three marked Oznaczone; ORD and USP are Wspolne and the other nine are
// NaOsobe.
constexpr TAneksPITSkala D{PITD, L("PITyD"), TMiejsceAneksu::Oznaczone};
constexpr TAneksPITSkala K2{PIT2K, L("PITy2K"), TMiejsceAneksu::Oznaczone};
constexpr TAneksPITSkala M{PITM, L("PITyM"), TMiejsceAneksu::NaOsobe};
constexpr TAneksPITSkala O{PITO, L("PITyO"), TMiejsceAneksu::Oznaczone};
constexpr TAneksPITSkala ZG{PITZG, L("PITyZG"), TMiejsceAneksu::NaOsobe};
constexpr TAneksPITSkala SPR{SPRMT, L("SPRMTy"), TMiejsceAneksu::NaOsobe};
// The constant is called SSE, but its kind is SSER and its list SSERy; SSEA and SSERA belong one
// level lower, in kAneksySSER.
constexpr TAneksPITSkala SSE{SSER, L("SSERy"), TMiejsceAneksu::NaOsobe};
constexpr TAneksPITSkala ORD{ORDZU, L("ORDZUy"), TMiejsceAneksu::Wspolne};
constexpr TAneksPITSkala USP{USPW, L("USPWy"), TMiejsceAneksu::Wspolne};
constexpr TAneksPITSkala TP{PITTP, L("PITyTP"), TMiejsceAneksu::NaOsobe};

// This table and the next two hold the same 14 annexes and differ only in order. A new annex has
// to be added to each of them, and sorting them alike would change the sequence in which annexes
// are handled.
constexpr TAneksPITSkala kPodatnikNaSamotny[] = {B, Z, BR, D, K2, DS, M, O, ZG, SPR, SSE, ORD, USP, TP};
// DS comes ninth and TP tenth here, whereas the table above has them sixth and last.
constexpr TAneksPITSkala kPodatnikNaRazem[] = {B, Z, BR, D, K2, M, O, ZG, DS, TP, SPR, SSE, ORD, USP};
// DS stands fourth, ahead of D and K2; from M onwards the order equals that of kPodatnikNaSamotny.
constexpr TAneksPITSkala kZwykle[] = {B, Z, BR, DS, D, K2, M, O, ZG, SPR, SSE, ORD, USP, TP};

// Named because steps that take two paths need it twice, once for each side.
constexpr L kWsposob{"PIT36PIT37_WsposobPrzewidzianyArt29ust4ustawy"};

// The steps for the tax-scale return, each giving a way of handling and a path. Order matters
// where paths overlap: DoRazem names a field inside DodatkowyZwrotZTytuluUlgiNaDzieci, and the
// step before it copies that whole section, so swapping the two would let the copy overwrite the
// field. Sections that exist both jointly and per spouse, such as ObliczeniePodatku and
// ObliczeniePodatkuMalzonkow, need two entries, Kopia and KopiaKolumny. Only WartoscKolumny fills
// in a second path.
constexpr TKrok kSekcje[] = {
    {TSposob::KopiaKolumny, L("DaneIdentyfikacyjneOsobyFizycznej")},
    {TSposob::Rok, L("Rok")},
    {TSposob::Wartosc, L("PIT36PIT37_SposOpodatkowania")},
    {TSposob::WartoscKolumny, kWsposob, kWsposob},
    {TSposob::Wartosc, L("UrzadSkarbowy")},
    {TSposob::Kopia, L("CelZlozenia")},
    {TSposob::KopiaKolumny, L("DodatkoweInformacje")},
    {TSposob::KopiaKolumny, L("DochodyStosunekPracy")},
    {TSposob::KopiaKolumny, L("DochodyEmerytura")},
    {TSposob::KopiaKolumny, L("DochodyDG")},
    {TSposob::KopiaKolumny, L("DochodyDSPR")},
    {TSposob::KopiaKolumny, L("DochodyDzialOsob")},
    {TSposob::KopiaKolumny, L("DochodyNajem")},
    {TSposob::KopiaKolumny, L("DochodyPrawa")},
    {TSposob::KopiaKolumny, L("DochodyOdplatZbycInnychRzeczy")},
    {TSposob::KopiaKolumny, L("DochodyInneZrodla")},
    {TSposob::KopiaKolumny, L("DochodMaloletnichDzieciMalzonkow")},
    {TSposob::KopiaKolumny, L("OdliczeniaOdDochoduStratMalzonkow")},
    {TSposob::KopiaKolumny, L("PIT36_StratyZLatUbieglychOpis.PIT36_StratyZLatUbieglychOpisMalzonkow")},
    {TSposob::Kopia, L("OdliczeniaOdDochodu")},
    {TSposob::KopiaKolumny, L("OdliczeniaOdDochoduMalzonkow")},
    {TSposob::KopiaKolumny, L("KwotyZwiekszajacePodstaweOpodatkowaniaMalzonkow")},
    {TSposob::Kopia, L("ObliczeniePodatku")},
    {TSposob::KopiaKolumny, L("ObliczeniePodatkuMalzonkow")},
    {TSposob::Kopia, L("OdliczeniaOdPodatku")},
    {TSposob::KopiaKolumny, L("OdliczeniaOdPodatkuMalzonkow")},
    {TSposob::Kopia, L("ObliczenieZobowiazaniaPodatkowego")},
    {TSposob::Kopia, L("DodatkowyZwrotZTytuluUlgiNaDzieci")},
    {TSposob::DoRazem, L("DodatkowyZwrotZTytuluUlgiNaDzieci.PIT36PIT37_PrzyslugKwRoznicy.PIT36PIT37_ppPrzyslugKwRoznicy")},
    {TSposob::Zaliczki, L("KwDoZaplaty.PIT36_SumaWplaconychZaliczek")},
    {TSposob::KopiaKolumny, L("KwotaDoZaplatyMalzonkow")},
    {TSposob::KopiaKolumny, L("ZryczPodDochArt44Ust1bMalzonkow")},
    {TSposob::KopiaKolumny, L("OdsetkiArt22eUst1Pkt4IUst2Malzonkow")},
    {TSposob::KopiaKolumny, L("NalezneZalArt44Ust1Malzonkow")},
    {TSposob::KopiaKolumny, L("NalezneZalArt44Ust1a1cI7UstawyMalzonkow")},
    {TSposob::Wartosc, L("PIT36PIT37_DochPrzychWykazNaPodstArt45Ust3c")},
    {TSposob::Kopia, L("PITSkala_OPP")},
    {TSposob::Wartosc, L("PIT36_IloscPITB")},
    {TSposob::Wartosc, L("PIT36PIT37_IloscPITD")},
    {TSposob::Wartosc, L("PIT36PIT37_IloscPIT2K")},
    {TSposob::Wartosc, L("PIT36_IloscPITM")},
    {TSposob::Wartosc, L("PIT36PIT37_IloscPITO")},
    {TSposob::Wartosc, L("PIT36_IloscPITZG")},
    {TSposob::Wartosc, L("PIT36_IloscPITZ")},
    {TSposob::Wartosc, L("PIT36_IloscSSER")},
    {TSposob::Wartosc, L("PIT36_IloscSprOUstalaniuCeny")},
    {TSposob::Wartosc, L("PIT36PIT37_CertyfikatRezydencji")},
    {TSposob::Wartosc, L("PIT36PIT37_ZalacznikPITDDolacza")},
    {TSposob::Wartosc, L("PIT36PIT37_KodFormularzaDlaPITD")},
    {TSposob::Kopia, L("PIT36PIT37_InforOZalacznikachDaneMalzonka")},
};

// The first three paths go through NrIdent, the rest are direct members; all start from one
// person's identification section, not from the form.
constexpr L kDaneMalzonkaPITO[] = {L("NrIdent.NumerIdentyfikacyjnyOsobyFizycznej"),
                                   L("NrIdent.SkreslenieNIP"),
                                   L("NrIdent.SkresleniePESEL"),
                                   L("DataUrodzenia"),
                                   L("Nazwisko"),
                                   L("PierwszeImie")};

// Paths are relative to the section that kDanePIT36 pairs with this table, DochodyStosunekPracy.
// Each ends in a PIT36_ member, even where its parents are PIT36PIT37_ ones, so the boxes common
// to both returns are not listed.
constexpr L kPolaStosunekPracy[] = {
    L("PIT36PIT37_PrzychSP.PIT36_ppPrzychSPZagr"), L("PIT36PIT37_PrzychSP50ProcKoszty.PIT36_ppPrzychSP50ProcKosztyZagr"),
    L("PIT36PIT37_KosztySP.PIT36PIT37_ppKosztySPKw.PIT36_ppKosztySPKwZagr"),
    L("PIT36PIT37_KosztySP.PIT36PIT37_ppKosztySPAutorskie.PIT36_ppKosztySPAutorskieZagr"),
    L("PIT36PIT37_KosztySP50Proc.PIT36_ppKosztySP50ProcZagr")};
// For Pkt5, Pkt7 and Pkt9 both the node and its KwZagr child are listed. For Pkt2i4i6i8 the node
// is a PIT36PIT37_ one, so only its PIT36_ child is. That last path is written as two adjacent
// literals which the compiler joins; the dot closing the first one is needed.
constexpr L kPolaDzialOsob[] = {
    L("PIT36PIT37_PrzychDzialOsob.PIT36_ppZagrPrzychDzialOsob"),
    L("PIT36PIT37_KosztyDzialOsob.PIT36_ppKosztyDzialOsob_Art13Pkt5"),
    L("PIT36PIT37_KosztyDzialOsob.PIT36_ppKosztyDzialOsob_Art13Pkt5.PIT36_ppKosztyDzialOsob_Art13Pkt5KwZagr"),
    L("PIT36PIT37_KosztyDzialOsob.PIT36_ppKosztyDzialOsob_Art13Pkt7"),
    L("PIT36PIT37_KosztyDzialOsob.PIT36_ppKosztyDzialOsob_Art13Pkt7.PIT36_ppKosztyDzialOsob_Art13Pkt7KwZagr"),
    L("PIT36PIT37_KosztyDzialOsob.PIT36_ppKosztyDzialOsob_Art13Pkt9"),
    L("PIT36PIT37_KosztyDzialOsob.PIT36_ppKosztyDzialOsob_Art13Pkt9.PIT36_ppKosztyDzialOsob_Art13Pkt9KwZagr"),
    L("PIT36PIT37_KosztyDzialOsob.PIT36PIT37_ppKosztyDzialOsob_Art13Pkt2i4i6i8."
      "PIT36_ppKosztyDzialOsob_Art13Pkt2i4i6i8KwZagr")};
constexpr L kPolaPrawa[] = {L("PIT36PIT37_PrzychPrawa50ProcKoszty.PIT36_ppZagrPrzychPrawa50ProcKoszty"),
                            L("PIT36PIT37_PrzychPrawa.PIT36_ppZagrPrzychPrawa"),
                            L("PIT36PIT37_KosztyPrawa50Proc.PIT36_ppZagrKosztyPrawa50Proc"),
                            L("PIT36PIT37_KosztyPrawa.PIT36_ppZagrKosztyPrawa")};
// The last entry is an income, not a revenue or cost as the four before it.
constexpr L kPolaInneZrodla[] = {L("PIT36PIT37_PrzychInneZrodla.PIT36_ppE1PrzychInneZrodla"),
                                 L("PIT36PIT37_PrzychInneZrodla.PIT36_ppE2PrzychInneZrodla"),
                                 L("PIT36PIT37_PrzychInneZrodla.PIT36_ppZagrPrzychInneZrodla"),
                                 L("PIT36PIT37_KosztyInneZrodla.PIT36_ppZagrKosztyInneZrodla"),
                                 L("PIT36PIT37_DochodInneZrodla.PIT36_DochodPozostaleInneZrodla")};
// Kept apart from kPolaStrat although both belong to OdliczeniaOdDochoduStratMalzonkow, because
// kDanePIT36 visits that section twice with another section in between.
constexpr L kPolaStrat63a[] = {L("PIT36_DochodZwolnionyOdPodatkuArt21Ust1pkt63a")};
constexpr L kPolaOpisuStrat[] = {L("PIT36_ppStratyZLatUbieglychOpis")};
constexpr L kPolaStrat[] = {L("PIT36_StratyZLatUbieglych")};
constexpr L kPolaOdliczen[] = {L("PIT36_DodatkowaObnizkaDochod"), L("PIT36_DochodZwolnionyOdPodatku"),
                               L("PIT36_ppOdsetkiOdKredytu"), L("PIT36_ppWydatkiMieszkDoOdliczOdDochodu")};

// Names the places to look at for PIT-36 data. An entry with a second member narrows the section
// to those fields; one without it leaves the field list empty, so only the section path is given.
// DochodyDG stands whole, for example, while DochodyPrawa is limited to four fields. The tables of
// fields must be defined above, as the entries refer to them.
constexpr TMiejsceDanych kDanePIT36[] = {
    {L("DodatkoweInformacje")},
    {L("DochodyStosunekPracy"), kPolaStosunekPracy},
    {L("DochodyDG")},
    {L("DochodyDSPR")},
    {L("DochodyDzialOsob"), kPolaDzialOsob},
    {L("DochodyNajem")},
    {L("DochodyPrawa"), kPolaPrawa},
    {L("DochodyInneZrodla"), kPolaInneZrodla},
    {L("DochodMaloletnichDzieciMalzonkow")},
    {L("OdliczeniaOdDochoduStratMalzonkow"), kPolaStrat63a},
    {L("PIT36_StratyZLatUbieglychOpis.PIT36_StratyZLatUbieglychOpisMalzonkow"), kPolaOpisuStrat},
    {L("OdliczeniaOdDochoduStratMalzonkow"), kPolaStrat},
    {L("OdliczeniaOdDochoduMalzonkow"), kPolaOdliczen},
    {L("KwotyZwiekszajacePodstaweOpodatkowaniaMalzonkow")},
    {L("KwotaDoZaplatyMalzonkow")},
    {L("ZryczPodDochArt44Ust1bMalzonkow")},
    {L("OdsetkiArt22eUst1Pkt4IUst2Malzonkow")},
    {L("NalezneZalArt44Ust1Malzonkow")},
    {L("NalezneZalArt44Ust1a1cI7UstawyMalzonkow")},
};
// Bare list names, without kind or place. PITyBR, PITyD, PITy2K and PITyO are not among them.
constexpr L kListyPIT36[] = {L("PITyB"), L("PITyM"), L("PITyZG"), L("SPRMTy"),
                             L("PITyZ"), L("SSERy"), L("PITyDS"), L("PITyTP")};
// Unlike kDanePIT36 it names whole sections only, with no narrowing to fields. The first path
// repeats the text of kWsposob, so a renamed member must be changed in both places.
constexpr L kDaneOsoby[] = {L("PIT36PIT37_WsposobPrzewidzianyArt29ust4ustawy"),
                            L("DochodyStosunekPracy"),
                            L("DochodyEmerytura"),
                            L("DochodyDzialOsob"),
                            L("DochodyPrawa"),
                            L("DochodyInneZrodla"),
                            L("OdliczeniaOdDochoduStratMalzonkow"),
                            L("OdliczeniaOdDochoduMalzonkow"),
                            L("OdliczeniaOdPodatkuMalzonkow"),
                            L("DodatkowyZwrotZTytuluUlgiNaDzieci.PITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciMalzonkow")};
// The lists of kListyPIT36 in the same order, less PITyDS.
constexpr L kListyOsoby[] = {L("PITyB"), L("PITyM"), L("PITyZG"), L("SPRMTy"), L("PITyZ"), L("SSERy"), L("PITyTP")};

// The entry for 85art17 is given by its two children, DGPolska and DGZagranica, while the other
// rates are given by a single node. A test or a sum over the table therefore does not count that
// rate twice.
constexpr L kPrzychodyPIT28A[] = {
    L("PIT28A_PrzychDG30"),
    L("PIT28A_PrzychDG55"),
    L("PIT28A_PrzychDG85"),
    L("PIT28A_PrzychDG100"),
    L("PIT28A_PrzychDG170"),
    L("PIT28A_PrzychDG200"),
    L("PIT28A_PrzychSprzedProdRosliZwierz20"),
    L("PIT28A_Przych20art17"),
    L("PIT28A_Przych30art17"),
    L("PIT28A_Przych55art17"),
    L("PIT28A_Przych85art17.PIT28A_ppPrzych85art17DGPolska"),
    L("PIT28A_Przych85art17.PIT28A_ppPrzych85art17DGZagranica"),
    L("PIT28A_Przych100art17"),
    L("PIT28A_Przych170art17"),
    L("PIT28A_Przych200art17"),
};
// The same eight lists as kListyPIT36, in a different order.
constexpr L kListyMalzonkaWspolnego[] = {L("PITyB"),  L("PITyZ"), L("PITyZG"), L("PITyM"),
                                         L("SPRMTy"), L("SSERy"), L("PITyTP"), L("PITyDS")};
constexpr L kPolaMalzonka[] = {L("DaneIdentyfikacyjne.MalzonekZmarl"),
                               L("DaneIdentyfikacyjne.AdresZamieszMalzonkTakiSamJakPodatn")};
// One part for each spouse, told apart by the endings _pod and _mal.
constexpr L kCzesciUlgi[] = {L("PITO_pp3UlgaNaDzieci_pod"), L("PITO_pp3UlgaNaDzieci_mal")};
constexpr L kOpcjeBezMalzonka[] = {L("DochodOsSamotnieWychowujacejDziecko"), L("DochodOsNiePozostajacejWZwiazku")};

}  // namespace

// Each function below returns a view of its array without copying. The span takes its length from
// the array type, so a new entry needs no change here.
std::span<const QLatin1StringView> PolaMalzonkaPrzezWartosc() { return kPolaMalzonka; }
std::span<const TAneksPITSkala> AneksyPodatnikNaSamotny() { return kPodatnikNaSamotny; }
std::span<const TAneksPITSkala> AneksyPodatnikNaRazem() { return kPodatnikNaRazem; }
std::span<const TAneksPITSkala> AneksyZwykle() { return kZwykle; }
std::span<const TAneksFormy> AneksySSER() { return kAneksySSER; }
// The caller gets the steps in the order of the table and has to keep to it.
std::span<const TKrok> SekcjePITSkala() { return kSekcje; }
std::span<const QLatin1StringView> DaneMalzonkaPITO() { return kDaneMalzonkaPITO; }
// The inner field lists are also views of static arrays, so copying an entry is cheap and leaves
// it valid.
std::span<const TMiejsceDanych> DanePIT36() { return kDanePIT36; }
std::span<const QLatin1StringView> ListyPIT36() { return kListyPIT36; }
std::span<const QLatin1StringView> DaneOsoby() { return kDaneOsoby; }
std::span<const QLatin1StringView> ListyOsoby() { return kListyOsoby; }
std::span<const QLatin1StringView> PrzychodyPIT28AInneNizNajem() { return kPrzychodyPIT28A; }
std::span<const QLatin1StringView> ListyMalzonkaWspolnego() { return kListyMalzonkaWspolnego; }
std::span<const QLatin1StringView> CzesciUlgiNaDzieci() { return kCzesciUlgi; }
std::span<const QLatin1StringView> OpcjeUlgiBezMalzonka() { return kOpcjeBezMalzonka; }

// --- the spouses' returns joined and split ------------------------------------------------------

namespace {

// Columns of the paired sections, one path for each, with a second path only for kWsposob.
// OdliczeniaOdDochoduStratMalzonkow stands here twice, the second time after the advance payment
// sections, so a walk over the table meets it again.
constexpr TKolumnaPary kKolumnyMalzonka[] = {
    {L("DaneIdentyfikacyjneOsobyFizycznej")},
    {kWsposob, kWsposob},
    {L("DodatkoweInformacje")},
    {L("DochodyStosunekPracy")},
    {L("DochodyEmerytura")},
    {L("DochodyDG")},
    {L("DochodyDSPR")},
    {L("DochodyDzialOsob")},
    {L("DochodyNajem")},
    {L("DochodyPrawa")},
    {L("DochodyOdplatZbycInnychRzeczy")},
    {L("DochodyInneZrodla")},
    {L("DochodMaloletnichDzieciMalzonkow")},
    {L("OdliczeniaOdDochoduStratMalzonkow")},
    {L("OdliczeniaOdDochoduMalzonkow")},
    {L("KwotyZwiekszajacePodstaweOpodatkowaniaMalzonkow")},
    {L("ObliczeniePodatkuMalzonkow")},
    {L("OdliczeniaOdPodatkuMalzonkow")},
    {kDodatkowyZwrotMalzonkow},
    {L("KwotaDoZaplatyMalzonkow")},
    {L("ZryczPodDochArt44Ust1bMalzonkow")},
    {L("OdsetkiArt22eUst1Pkt4IUst2Malzonkow")},
    {L("NalezneZalArt44Ust1Malzonkow")},
    {L("NalezneZalArt44Ust1a1cI7UstawyMalzonkow")},
    {L("OdliczeniaOdDochoduStratMalzonkow")},
    {L("PIT36_StratyZLatUbieglychOpis.PIT36_StratyZLatUbieglychOpisMalzonkow")},
};

// Joint fields with two optional flags. Where they are given, PIT36_ members have the first set
// and PIT37_ members the second. The prefix alone does not decide it: PIT37_DochodPoOdliczeniach
// and PIT36_DochodDoOpodatkowania carry no flags. Both flags are plain booleans given by position,
// so swapping them still compiles.
constexpr TPoleWspolne kPolaWspolne[] = {
    {L("OdliczeniaOdDochodu.PIT36PIT37_OdsetkiOdKredytu")},
    {L("OdliczeniaOdDochodu.PIT36PIT37_OdliczeniaMieszkanioweOdDochodu")},
    {L("OdliczeniaOdDochodu.PIT36PIT37_WydatkiMieszkDoOdliczOdDochodu")},
    {L("OdliczeniaOdDochodu.PIT36PIT37_WydatkiMieszkDoOdliczeniaWLatachNastepnych")},
    {L("OdliczeniaOdDochodu.PIT37_DochodPoOdliczeniach")},
    {L("ObliczeniePodatku.PIT36_DochodDoOpodatkowania")},
    {L("ObliczeniePodatku.PIT36PIT37_PodstawaObliczeniaPodatku")},
    {L("ObliczeniePodatku.PIT36PIT37_ObliczonyPodatek")},
    {kDoliczeniaDoPodatku},
    {L("ObliczeniePodatku.PIT36PIT37_Podatek")},
    {L("OdliczeniaOdPodatku.PIT37_PodatekPoOdliczeniach"), false, true},
    {L("OdliczeniaOdPodatku.PIT36PIT37_OdliczeniaMieszkanioweOdPodatku")},
    {L("OdliczeniaOdPodatku.PIT36PIT37_UlgiMieszkDoOdliczOdPodatkuWRokuPodat")},
    {L("OdliczeniaOdPodatku.PIT36PIT37_UlgiMieszkDoOdliczeniaOdPodatkuWLatachNastepnych")},
    {L("ObliczenieZobowiazaniaPodatkowego.PIT36_PodatekPoOdliczeniach"), true, false},
    {L("ObliczenieZobowiazaniaPodatkowego.PIT36PIT37_PodatekNalezny")},
    {L("ObliczenieZobowiazaniaPodatkowego.PIT36PIT37_SumaNaleznychZaliczek")},
    {L("ObliczenieZobowiazaniaPodatkowego.PIT36_RoznicaPomPodatkiemASumaZalNal"), true, false},
    {L("ObliczenieZobowiazaniaPodatkowego.PIT36_RoznicaPomSumaZalNalAPodatkiem"), true, false},
    {L("ObliczenieZobowiazaniaPodatkowego.PIT37_KwotaDoZaplaty"), false, true},
    {L("ObliczenieZobowiazaniaPodatkowego.PIT37_Nadplata"), false, true},
    {L("DodatkowyZwrotZTytuluUlgiNaDzieci.PIT36PIT37_PrzyslugKwRoznicy")},
    {kPrzyslugKwRoznicy},
    {L("DodatkowyZwrotZTytuluUlgiNaDzieci.PIT37_LacznaKwZwrotu"), false, true},
    {L("KwDoZaplaty.PIT36_SumaWplaconychZaliczek"), true, false},
    {L("KwDoZaplaty.PIT36_KwotaDoZaplaty"), true, false},
    {L("KwDoZaplaty.PIT36_KwDoZaplatyPomnOPrzyslugKwRoznicy"), true, false},
    {L("KwDoZaplaty.PIT36_Nadplata"), true, false},
    {L("KwDoZaplaty.PIT36_LacznaKwZwrotu"), true, false},
    {L("PIT36PIT37_DochPrzychWykazNaPodstArt45Ust3c")},
};

// The nine annexes marked NaOsobe. The table after it holds the same nine with DS and BR the other
// way round, so the two are not interchangeable where order counts.
constexpr TAneksPITSkala kOsobyDoWspolnego[] = {B, Z, DS, BR, ZG, M, SSE, SPR, TP};
constexpr TAneksPITSkala kMalzonkaDoWspolnego[] = {B, Z, BR, DS, ZG, M, SSE, SPR, TP};
// The opening part of a list that is completed by kOsobyKoniec: with it PIT-36 gets seven annexes,
// and PIT-37, which opens with B and Z alone, gets five. M and TP are in none of the three tables.
constexpr TAneksPITSkala kOsobyPIT36Poczatek[] = {B, Z, DS, BR};
constexpr TAneksPITSkala kOsobyPIT37Poczatek[] = {B, Z};
constexpr TAneksPITSkala kOsobyKoniec[] = {ZG, SPR, SSE};

// The same three paths that open kDaneMalzonkaPITO, kept separately so that the number and its two
// strike-out marks can be handled without the name.
constexpr L kIdentyfikatory[] = {L("NrIdent.NumerIdentyfikacyjnyOsobyFizycznej"), L("NrIdent.SkreslenieNIP"),
                                 L("NrIdent.SkresleniePESEL")};
// The address is listed field by field instead of as one AdresZamieszkania node, so a field added
// to the address has to be added here as well.
constexpr L kDaneOsobyIAdres[] = {L("Nazwisko"),
                                  L("PierwszeImie"),
                                  L("DataUrodzenia"),
                                  L("AdresZamieszkania.Kraj"),
                                  L("AdresZamieszkania.Wojewodztwo"),
                                  L("AdresZamieszkania.Powiat"),
                                  L("AdresZamieszkania.Gmina"),
                                  L("AdresZamieszkania.Ulica"),
                                  L("AdresZamieszkania.NrDomu"),
                                  L("AdresZamieszkania.NrLokalu"),
                                  L("AdresZamieszkania.Miejscowosc"),
                                  L("AdresZamieszkania.KodPocztowy"),
                                  L("AdresZamieszkania.Poczta")};
// Single fields of DodatkoweInformacje, where kKolumnyMalzonka names the section as a whole.
constexpr L kDodatkoweInformacje[] = {
    L("PIT36_InfDodat_PrzychWylacznieZEmerZagr"), L("PIT36_InfDodat_ObowiazekSporzadzDokumArt25aUst1"),
    L("PIT36_InfDodat_RokZwolnienieArt44Ust7a"),  L("PIT36_InfDodat_5LatZwolnienieArt44Ust7a"),
    L("PIT36_RokZwolnieniaArt44Ust7a"),           L("PIT36_InfDodatZwrotNiewykorzystOdliczArt26ea")};
// Together with kKolumnyOsobyPoSkladkach this covers the sections of kKolumnyMalzonka except its
// first three entries, the identification, kWsposob and DodatkoweInformacje. A new column section
// therefore belongs in one of these two tables and in that one.
constexpr L kKolumnyOsoby[] = {L("DochodyStosunekPracy"),
                               L("DochodyEmerytura"),
                               L("DochodyDG"),
                               L("DochodyDSPR"),
                               L("DochodyDzialOsob"),
                               L("DochodyNajem"),
                               L("DochodyPrawa"),
                               L("DochodyOdplatZbycInnychRzeczy"),
                               L("DochodyInneZrodla"),
                               L("PIT36_StratyZLatUbieglychOpis.PIT36_StratyZLatUbieglychOpisMalzonkow"),
                               L("DochodMaloletnichDzieciMalzonkow"),
                               L("OdliczeniaOdDochoduStratMalzonkow"),
                               L("OdliczeniaOdDochoduMalzonkow"),
                               L("KwotyZwiekszajacePodstaweOpodatkowaniaMalzonkow"),
                               L("ObliczeniePodatkuMalzonkow"),
                               L("OdliczeniaOdPodatkuMalzonkow"),
                               kDodatkowyZwrotMalzonkow};
// Separate so that the caller can do other work between the two groups.
// OdliczeniaOdDochoduStratMalzonkow is in both and so comes round again at the end.
constexpr L kKolumnyOsobyPoSkladkach[] = {L("KwotaDoZaplatyMalzonkow"),
                                          L("ZryczPodDochArt44Ust1bMalzonkow"),
                                          L("OdsetkiArt22eUst1Pkt4IUst2Malzonkow"),
                                          L("NalezneZalArt44Ust1Malzonkow"),
                                          L("NalezneZalArt44Ust1a1cI7UstawyMalzonkow"),
                                          L("OdliczeniaOdDochoduStratMalzonkow")};

// Five numbered nodes of the same make. The field names in kDaneObdarowanego carry no number, so
// one list of eight serves them all, which gives 40 fields.
constexpr L kDarowizny[] = {L("PITO_InformacjaOObdarowanymIDarowiznie1"), L("PITO_InformacjaOObdarowanymIDarowiznie2"),
                            L("PITO_InformacjaOObdarowanymIDarowiznie3"), L("PITO_InformacjaOObdarowanymIDarowiznie4"),
                            L("PITO_InformacjaOObdarowanymIDarowiznie5")};
// Six numbered nodes, used with the four names of kDaneDziecka in the same way: 24 fields.
constexpr L kDzieci[] = {L("PITO_DaneIdentyfikacyjneDziecka1"), L("PITO_DaneIdentyfikacyjneDziecka2"),
                         L("PITO_DaneIdentyfikacyjneDziecka3"), L("PITO_DaneIdentyfikacyjneDziecka4"),
                         L("PITO_DaneIdentyfikacyjneDziecka5"), L("PITO_DaneIdentyfikacyjneDziecka6")};
constexpr L kDaneObdarowanego[] = {L("PITO_NazwaObdarowanego"),   L("PITO_KrajObdarowanego"),
                                   L("PITO_MiejscObdarowanego"),  L("PITO_UlicaObdarowanego"),
                                   L("PITO_NrDomuObdarowanego"),  L("PITO_NrLokObdarowanego"),
                                   L("PITO_KodPocztObdarowanego"), L("PITO_PocztaObdarowanego")};
constexpr L kDaneDziecka[] = {L("PITO_NazwiskoDziecka"), L("PITO_PESELDziecka"), L("PITO_ImieDziecka"),
                              L("PITO_DataUrDziecka")};
// Only the last parts of the paths. The full path runs through PITO_ppSposobObliczeniaUlgaArt27g
// and the _pod or _mal member, since each column has its own choice.
constexpr L kOpcjeUlgiArt27g[] = {L("UlgaArt27gObliczanaPrzezProgram"), L("UlgaArt27gObliczanaSamodzielnie")};
// Three amounts, each in a PIT28 and a PIT36PIT37 variant, listed in pairs.
constexpr L kKwotyPITD[] = {L("PITD_KwotaOdliczOdDoch_Odsetki_PIT28"),     L("PITD_KwotaOdliczOdDoch_Odsetki_PIT36PIT37"),
                            L("PITD_KwotaOdliczOdDoch_PrawaNabyte_PIT28"), L("PITD_KwotaOdliczOdDoch_PrawaNabyte_PIT36PIT37"),
                            L("PITD_KwotaOdliczOdPod_PIT28"),              L("PITD_KwotaOdliczOdPod_PIT36PIT37")};

}  // namespace

// As with the accessors above, these return views of static arrays, and callers cannot alter the
// entries.
std::span<const TKolumnaPary> KolumnyMalzonka() { return kKolumnyMalzonka; }
std::span<const TPoleWspolne> PolaWspolne() { return kPolaWspolne; }
std::span<const TAneksPITSkala> AneksyOsobyDoWspolnego() { return kOsobyDoWspolnego; }
std::span<const TAneksPITSkala> AneksyMalzonkaDoWspolnego() { return kMalzonkaDoWspolnego; }
// Gives the opening for PIT-36; the annexes from AneksyOsobyKoniec() are not included and have to
// be taken separately.
std::span<const TAneksPITSkala> AneksyOsobyPIT36Poczatek() { return kOsobyPIT36Poczatek; }
std::span<const TAneksPITSkala> AneksyOsobyPIT37Poczatek() { return kOsobyPIT37Poczatek; }
std::span<const TAneksPITSkala> AneksyOsobyKoniec() { return kOsobyKoniec; }
std::span<const QLatin1StringView> IdentyfikatoryOsoby() { return kIdentyfikatory; }
std::span<const QLatin1StringView> DaneOsobyIAdres() { return kDaneOsobyIAdres; }
std::span<const QLatin1StringView> DodatkoweInformacjeOsoby() { return kDodatkoweInformacje; }
std::span<const QLatin1StringView> KolumnyOsoby() { return kKolumnyOsoby; }
// Meant to be walked after KolumnyOsoby(), whose columns it continues.
std::span<const QLatin1StringView> KolumnyOsobyPoSkladkach() { return kKolumnyOsobyPoSkladkach; }
std::span<const QLatin1StringView> DarowiznyPITO() { return kDarowizny; }
std::span<const QLatin1StringView> DzieciPITO() { return kDzieci; }
std::span<const QLatin1StringView> DaneObdarowanego() { return kDaneObdarowanego; }
std::span<const QLatin1StringView> DaneDziecka() { return kDaneDziecka; }
std::span<const QLatin1StringView> OpcjeUlgiArt27g() { return kOpcjeUlgiArt27g; }
std::span<const QLatin1StringView> KwotyPITD() { return kKwotyPITD; }

}  // namespace Konwersja
