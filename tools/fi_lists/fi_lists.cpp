// fi_lists: the program's own import lists, one resource per form symbol
// ("<symbol>_FI"), naming what an import may take over from an older
// settlement file: the identification data of the persons and children,
// addresses, the tax office and the descriptive statements of each form,
// never amounts. Made at build time from the binding tables.
//
//   fi_lists <output folder> <binding table>...

#include "tools/bindgen/BindingTables.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The form symbols of the lists and the identifier prefix of their boxes.
struct TLista {
  const char* Symbol;
  const char* Prefix;
};
const TLista kListy[] = {
    {"P16A_9", "PIT16A."},   {"P19A_8", "PIT19A."},  {"P28A_17", "PIT28A."}, {"P28B_14", "PIT28B."},
    {"P28_20", "PIT28."},    {"P36L_14", "PIT36L."}, {"P36_25", "PIT36."},   {"P37_24", "PIT37."},
    {"P38_12", "PIT38."},    {"P39_8", "PIT39."},    {"PBR_2", "PITBR."},    {"PB_15", "PITB."},
    {"PCFC_2", "PITCFC."},   {"PDS_2", "PITDS."},    {"PD_26A", "PITD."},    {"PM_7A", "PITM."},
    {"PO_22A", "PITO."},     {"PTP_1", "PITTP."},    {"PZG_5C", "PITZG."},   {"PZ_6A", "PITZ."},
    {"SEA_2", "SSEA."},      {"SERA_3", "SSERA."},   {"SPRMT_1", "SPRMT."},  {"SSE_5A", "SSER."},
};

// Parts of a member path that name identification data, addresses, the
// tax office or a descriptive statement.
const char* const kWybrane[] = {
    "DaneIdentyfikacyjne", "DaneIdent", "Adres", "UrzadSkarbowy", "UrzadAdresowania", "Urzad",
    "Dziec", "Pelnomocnik", "Nazwisko", "Imie", "PESEL", "NIP", "NumerID", "DataUr", "Opis", "Nazwa",
};
// Type words of values that are never taken over (amounts and figures).
const char* const kPominiete[] = {".Kwota", ".Procent", ".Liczba"};

bool EndsWith(const std::string& s, const std::string& e) {
  return s.size() >= e.size() && s.compare(s.size() - e.size(), e.size(), e) == 0;
}

bool Wybrany(const std::string& id) {
  for (const char* p : kPominiete) {
    if (EndsWith(id, p)) return false;
  }
  if (id.find("_parent") != std::string::npos) return false;
  for (const char* w : kWybrane) {
    if (id.find(w) != std::string::npos) return true;
  }
  return false;
}

void Zbierz(const bindgen::TForma& f, std::vector<std::string>& ids) {
  for (const bindgen::TWariant& w : f.Warianty) {
    for (const bindgen::TWywolanie& c : w.Wywolania) {
      if (!c.AnalyticID.empty()) ids.push_back(c.AnalyticID);
    }
  }
  for (const bindgen::TRekordAnalityczny& r : f.Wycinek) ids.push_back(r.AnalyticID);
  for (const bindgen::TForma& b : f.Blizniaki) Zbierz(b, ids);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: fi_lists <output folder> <binding table>...\n";
    return 2;
  }
  std::vector<std::string> ids;
  try {
    std::vector<bindgen::TForma> formy;
    for (int i = 2; i < argc; ++i) {
      std::ifstream in(argv[i], std::ios::binary);
      if (!in) {
        std::cerr << argv[i] << ": cannot be read\n";
        return 1;
      }
      std::stringstream text;
      text << in.rdbuf();
      formy.push_back(bindgen::CzytajTabele(argv[i], text.str()));
    }
    for (const bindgen::TForma& f : bindgen::ZBlizniakami(formy)) Zbierz(f, ids);
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  const std::string folder = argv[1];
  for (const TLista& l : kListy) {
    std::set<std::string> seen;
    std::vector<std::string> list;
    for (const std::string& id : ids) {
      if (id.rfind(l.Prefix, 0) != 0 || !Wybrany(id) || !seen.insert(id).second) continue;
      list.push_back(id);
    }
    const std::string path = folder + "/" + l.Symbol + "_FI";
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
      std::cerr << path << ": cannot be written\n";
      return 1;
    }
    // The label: no identifier, so no reader takes it for one.
    out << "# Koltar2017: the program's own import list of " << l.Symbol
        << ", generated from the binding tables\r\n";
    for (const std::string& id : list) out << "{" << id << "}\r\n";
    if (list.empty()) std::cerr << l.Symbol << ": no identifier selected\n";
  }
  return 0;
}
