/*
 * Switches the sections and boxes of a tax-scale return on or off according to its kind, PIT-36 or
 * PIT-37. A constant table says which kind a section or box belongs to, and its names are turned
 * into texts once and kept. Writing the kind stores the value first and then runs the update; the
 * update node also runs it in its own calculation. The update asks the form for its kind, finds
 * the table's members and enables those whose flag matches. A separate listing walks the same
 * table to report members that the form lacks.
 */
#include "forms/pit36/TPITSkala_CzymJestem.h"

#include "forms/pit36/TPITSkala.h"
#include "forms/pit36/TPITSkala_Pomocnicze.h"

#include <QString>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <vector>

namespace {

// One row of the availability table: the form's member (a section or a
// box) and, when given, the boxes of that name below it (in both columns).
struct TDostepnosc {
  // Name of a direct look-up on the form, made with FindMember.
  const char* Sekcja;
  const char* Pole;  // nullptr: the section itself
  // A false flag does not mean disabled: the row is then enabled on a PIT-37 and disabled on a
  // PIT-36.
  bool PIT36;        // enabled on a PIT-36 (true) or on a PIT-37 (false)
};

// Rows of boxes of one section should stay next to each other, since each unbroken run costs one
// search of the section. A run may mix both kinds, as ObliczenieZobowiazaniaPodatkowego does with
// three PIT-36 rows followed by two PIT-37 rows. Members valid on both kinds have no row, and the
// update leaves them alone.
constexpr TDostepnosc kDostepnosc[] = {
    {"DodatkoweInformacje", nullptr, true},
    {"DochodyStosunekPracy", "PIT36_ppPrzychSPZagr", true},
    {"DochodyStosunekPracy", "PIT36_ppPrzychSP50ProcKosztyZagr", true},
    {"DochodyStosunekPracy", "PIT36_ppKosztySPAutorskieZagr", true},
    {"DochodyStosunekPracy", "PIT36PIT37_ppKosztySPZagrBilety", true},
    {"DochodyStosunekPracy", "PIT36_ppKosztySPKwZagr", true},
    {"DochodyStosunekPracy", "PIT36_ppKosztySP50ProcZagr", true},
    {"DochodyDG", nullptr, true},
    {"DochodyDSPR", nullptr, true},
    {"DochodyDzialOsob", "PIT36_ppZagrPrzychDzialOsob", true},
    {"DochodyDzialOsob", "PIT36_ppKosztyDzialOsob_Art13Pkt5KwZagr", true},
    {"DochodyDzialOsob", "PIT36_ppKosztyDzialOsob_Art13Pkt7KwZagr", true},
    {"DochodyDzialOsob", "PIT36_ppKosztyDzialOsob_Art13Pkt9KwZagr", true},
    {"DochodyDzialOsob", "PIT36_ppKosztyDzialOsob_Art13Pkt2i4i6i8KwZagr", true},
    {"DochodyNajem", nullptr, true},
    {"DochodyPrawa", "PIT36_ppZagrPrzychPrawa50ProcKoszty", true},
    {"DochodyPrawa", "PIT36_ppZagrPrzychPrawa", true},
    {"DochodyPrawa", "PIT36_ppZagrKosztyPrawa50Proc", true},
    {"DochodyPrawa", "PIT36_ppZagrKosztyPrawa", true},
    {"DochodyInneZrodla", "PIT36_ppE1PrzychInneZrodla", true},
    {"DochodyInneZrodla", "PIT36_ppE2PrzychInneZrodla", true},
    {"DochodyInneZrodla", "PIT36_ppZagrPrzychInneZrodla", true},
    {"DochodyInneZrodla", "PIT36_ppZagrKosztyInneZrodla", true},
    {"DochodyInneZrodla", "PIT36_DochodPozostaleInneZrodla", true},
    {"DochodMaloletnichDzieciMalzonkow", nullptr, true},
    {"PIT36_StratyZLatUbieglychOpis", nullptr, true},
    {"OdliczeniaOdDochoduStratMalzonkow", "PIT36_DochodZwolnionyOdPodatkuArt21Ust1pkt63a", true},
    {"OdliczeniaOdDochoduStratMalzonkow", "PIT36_StratyZLatUbieglych", true},
    {"OdliczeniaOdDochodu", "PIT37_DochodPoOdliczeniach", false},
    {"OdliczeniaOdDochoduMalzonkow", "PIT36_DodatkowaObnizkaDochod", true},
    {"OdliczeniaOdDochoduMalzonkow", "PIT36_DochodZwolnionyOdPodatku", true},
    {"OdliczeniaOdDochoduMalzonkow", "PIT36_ppOdsetkiOdKredytu", true},
    {"OdliczeniaOdDochoduMalzonkow", "PIT36_ppWydatkiMieszkDoOdliczOdDochodu", true},
    {"KwotyZwiekszajacePodstaweOpodatkowaniaMalzonkow", nullptr, true},
    {"ObliczeniePodatku", "PIT36_DochodDoOpodatkowania", true},
    {"ObliczeniePodatkuMalzonkow", "PIT36_DochodyOsiagnieteZaGranica", true},
    {"ObliczeniePodatkuMalzonkow", "PIT36_PodatekZaplaconyZaGranica", true},
    {"OdliczeniaOdPodatku", "PIT37_PodatekPoOdliczeniach", false},
    {"ObliczenieZobowiazaniaPodatkowego", "PIT36_PodatekPoOdliczeniach", true},
    {"ObliczenieZobowiazaniaPodatkowego", "PIT36_RoznicaPomPodatkiemASumaZalNal", true},
    {"ObliczenieZobowiazaniaPodatkowego", "PIT36_RoznicaPomSumaZalNalAPodatkiem", true},
    {"ObliczenieZobowiazaniaPodatkowego", "PIT37_KwotaDoZaplaty", false},
    {"ObliczenieZobowiazaniaPodatkowego", "PIT37_Nadplata", false},
    {"KwDoZaplaty", "PIT36_SumaWplaconychZaliczek", true},
    {"KwDoZaplaty", "PIT36_KwotaDoZaplaty", true},
    {"KwDoZaplaty", "PIT36_KwDoZaplatyPomnOPrzyslugKwRoznicy", true},
    {"KwDoZaplaty", "PIT36_Nadplata", true},
    {"KwotaDoZaplatyMalzonkow", nullptr, true},
    {"ZryczPodDochArt44Ust1bMalzonkow", nullptr, true},
    {"OdsetkiArt22eUst1Pkt4IUst2Malzonkow", nullptr, true},
    {"NalezneZalArt44Ust1Malzonkow", nullptr, true},
    {"NalezneZalArt44Ust1a1cI7UstawyMalzonkow", nullptr, true},
    {"PIT36_IloscPITB", nullptr, true},
    {"PIT36_IloscPITM", nullptr, true},
    {"PIT36_IloscPITZG", nullptr, true},
    {"PIT36_IloscPITZ", nullptr, true},
    {"PIT36_IloscSSER", nullptr, true},
    {"PIT36_IloscSprOUstalaniuCeny", nullptr, true},
};

// The table's names as texts, made once: the update runs in every value
// pass, and the remembered look-ups compare a key made from the same text
// without comparing its characters. Pola[i] is empty for a row of a section
// itself.
struct TNazwyDostepnosci {
  // Sekcje and Pola run parallel to kDostepnosc: index i means the same row in all three.
  std::vector<QString> Sekcje;
  std::vector<QString> Pola;
  std::size_t NajdluzszaGrupa = 0;  // the most rows of boxes of one section in a run
};

// The static local is filled at the first call and then shared, so the returned reference stays
// valid for later passes.
const TNazwyDostepnosci& NazwyDostepnosci() {
  static const TNazwyDostepnosci nazwy = [] {
    TNazwyDostepnosci v;
    v.Sekcje.reserve(std::size(kDostepnosc));
    v.Pola.reserve(std::size(kDostepnosc));
    std::size_t grupa = 0;
    for (std::size_t i = 0; i < std::size(kDostepnosc); ++i) {
      const TDostepnosc& row = kDostepnosc[i];
      v.Sekcje.push_back(QLatin1String(row.Sekcja));
      v.Pola.push_back(row.Pole ? QString(QLatin1String(row.Pole)) : QString());
      // A run goes on only when this row and the one before both name a box and share the section;
      // a row for a section itself breaks it.
      const bool dalej = i > 0 && row.Pole && kDostepnosc[i - 1].Pole && v.Sekcje[i] == v.Sekcje[i - 1];
      // Counts the position within the current run. The six rows of DochodyStosunekPracy give 1 to
      // 6, the next row has no box and gives 0, so the longest run comes out as 6.
      grupa = row.Pole ? (dalej ? grupa + 1 : 1) : 0;
      v.NajdluzszaGrupa = std::max(v.NajdluzszaGrupa, grupa);
    }
    return v;
  }();
  return nazwy;
}

}  // namespace

// --- the kind ---------------------------------------------------------------------

void TPITSkala_CzymJestem::InitializeChilds() {
  TPFEnum::InitializeChilds();
  // PIT-37 is added before PIT-36 to match the option numbers 0 and 1; keep this order.
  JestemPIT37 = AddEnum<TPITSkala_JestemPIT37>();
  JestemPIT37->SetMemberName(QStringLiteral("JestemPIT37"));
  JestemPIT37->SetCaption(QStringLiteral("PIT-37"));
  JestemPIT36 = AddEnum<TPITSkala_JestemPIT36>();
  JestemPIT36->SetMemberName(QStringLiteral("JestemPIT36"));
  JestemPIT36->SetCaption(QStringLiteral("PIT-36"));
}

void TPITSkala_CzymJestem::SetValue(std::uint8_t v) {
  // The value must be stored before the update, which reads the kind back from the form. The form
  // or its update node may not be there yet, and then only the value is written.
  TPFEnum::SetValue(v);
  if (TPITSkala* form = PITSkalaZKontekstu(this)) {
    if (form->PITSkala_AktualizacjaPolPIT36PIT37) form->PITSkala_AktualizacjaPolPIT36PIT37->AktualizacjaPolPIT36PIT37();
  }
}

// --- the availability update ------------------------------------------------------

void TPITSkala_AktualizacjaPolPIT36PIT37::AfterConstruction() {
  TFormNode::AfterConstruction();
  SetSysObject(true);
}

void TPITSkala_AktualizacjaPolPIT36PIT37::DoCalculate() {
  TFormNode::DoCalculate();
  AktualizacjaPolPIT36PIT37();
}

void TPITSkala_AktualizacjaPolPIT36PIT37::AktualizacjaPolPIT36PIT37() {
  TPITSkala* form = PITSkalaZKontekstu(this);
  if (!form) return;
  const bool pit36 = form->JestPIT36();
  const TNazwyDostepnosci& nazwy = NazwyDostepnosci();
  // One list of boxes per row of a run, sized for the longest run. The lists are reused from
  // section to section, so the search has to leave in them just what the current run found.
  std::vector<std::vector<TFormNode*>> boxes(nazwy.NajdluzszaGrupa);
  const std::size_t n = std::size(kDostepnosc);
  for (std::size_t i = 0; i < n;) {
    const TDostepnosc& row = kDostepnosc[i];
    TFormNode* section = form->FindMember(nazwy.Sekcje[i]);
    if (!row.Pole) {
      // Equality of the two flags covers both directions: a PIT-36 row gives true on a PIT-36 and
      // false on a PIT-37, and a PIT-37 row the reverse.
      if (section) section->SetEnabled(row.PIT36 == pit36);
      ++i;
      continue;
    }
    // The rows of boxes of this section that follow each other are searched
    // by one walk; the boxes are set in the table's order.
    std::size_t koniec = i + 1;
    while (koniec < n && kDostepnosc[koniec].Pole && nazwy.Sekcje[koniec] == nazwy.Sekcje[i]) ++koniec;
    // A section the form lacks is passed over together with its whole run; BrakujacePola is the
    // way to learn of it.
    if (section) {
      PITSkala::ZnajdzPolaWielu(section, &nazwy.Pola[i], koniec - i, boxes.data());
      for (std::size_t j = i; j < koniec; ++j) {
        // The flag is read per row and not per run, because a run may hold rows of both kinds.
        const bool enabled = kDostepnosc[j].PIT36 == pit36;
        for (TFormNode* box : boxes[j - i]) box->SetEnabled(enabled);
      }
    }
    i = koniec;
  }
}

QStringList TPITSkala_AktualizacjaPolPIT36PIT37::BrakujacePola() const {
  QStringList missing;
  TPITSkala* form = PITSkalaZKontekstu(this);
  // An empty list also comes back when no form is found, so it proves a complete tree only for a
  // node inside a form.
  if (!form) return missing;
  for (const TDostepnosc& row : kDostepnosc) {
    TFormNode* section = form->FindMember(QLatin1String(row.Sekcja));
    if (!section) {
      // A missing section is named once, however many rows it has, and its boxes are not listed.
      // Without KwDoZaplaty the list gets one entry, not four; with the section there but one box
      // gone, the entry is like "KwDoZaplaty.PIT36_Nadplata".
      if (!missing.contains(QLatin1String(row.Sekcja))) missing << QLatin1String(row.Sekcja);
    } else if (row.Pole && !PITSkala::ZnajdzPole(section, QLatin1String(row.Pole))) {
      missing << QLatin1String(row.Sekcja) + QLatin1Char('.') + QLatin1String(row.Pole);
    }
  }
  return missing;
}
