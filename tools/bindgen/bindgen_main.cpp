// bindgen <generated.cpp> <manifest.txt> <table file>...
// Reads the binding tables and writes the generated binding source and the
// member manifest; an unreadable row stops it with its file and line. Files
// are rewritten only when their text changes, so a rerun touches nothing.

#include "tools/bindgen/BindingTables.h"

#include <fstream>
#include <iostream>
#include <sstream>

namespace {

bool Czytaj(const std::string& pPlik, std::string& pTekst) {
  std::ifstream in(pPlik, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  pTekst = s.str();
  return true;
}

bool Zapisz(const std::string& pPlik, const std::string& pTekst) {
  std::string stary;
  if (Czytaj(pPlik, stary) && stary == pTekst) return true;
  std::ofstream out(pPlik, std::ios::binary | std::ios::trunc);
  out << pTekst;
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: bindgen <generated.cpp> <manifest.txt> <table file>...\n";
    return 2;
  }
  std::vector<bindgen::TForma> formy;
  try {
    for (int i = 3; i < argc; ++i) {
      std::string tekst;
      if (!Czytaj(argv[i], tekst)) {
        std::cerr << argv[i] << ": cannot be read\n";
        return 1;
      }
      formy.push_back(bindgen::CzytajTabele(argv[i], tekst));
    }
  } catch (const bindgen::TBladTabeli& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  formy = bindgen::ZBlizniakami(formy);
  const std::vector<std::string> bledy = bindgen::SprawdzTabeleAnalityczna(formy);
  for (const std::string& b : bledy) std::cerr << "bindgen: " << b << "\n";
  if (!bledy.empty()) return 1;
  if (!Zapisz(argv[1], bindgen::PiszZrodlo(formy)) || !Zapisz(argv[2], bindgen::PiszManifest(formy))) {
    std::cerr << "bindgen: the output cannot be written\n";
    return 1;
  }
  return 0;
}
