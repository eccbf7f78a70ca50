# Deductions from tax, tax liability, amounts payable and overpaid, the
# monthly tables of a PIT-36 and the additional child-relief refund.
list(APPEND PIT36_SOURCES
  TPIT36_OdliczeniaOdPodatku.cpp TPIT36_OdliczeniaOdPodatku.h
  TPIT36_OdliczeniaOdPodatkuMalzonkow.cpp TPIT36_OdliczeniaOdPodatkuMalzonkow.h
  TPIT36_OdliczeniaOdPodatkuObliczenia.h
  TPIT36_ObliczenieZobowiazaniaPodatkowego.cpp TPIT36_ObliczenieZobowiazaniaPodatkowego.h
  TSkalaDodatkowyZwrotZTytuluUlgiNaDzieci.cpp TSkalaDodatkowyZwrotZTytuluUlgiNaDzieci.h
  TSkalaDodatkowyZwrotZTytuluUlgiNaDzieci_Reguly.cpp
  TPIT36_KwDoZaplaty.cpp TPIT36_KwDoZaplaty.h
  TPIT36_KwotaDoZaplatyMalzonkow.cpp TPIT36_KwotaDoZaplatyMalzonkow.h
  TPIT36_KwotaDoZaplatyMalzonkow_Reguly.cpp
  TPIT36_KwotyWMiesiacach.cpp TPIT36_KwotyWMiesiacach.h
  TPIT36_ZryczPodDochArt44Ust1bMalzonkow.cpp TPIT36_ZryczPodDochArt44Ust1bMalzonkow.h
  TPIT36_OdsetkiArt22eUst1Pkt4IUst2Malzonkow.cpp TPIT36_OdsetkiArt22eUst1Pkt4IUst2Malzonkow.h
  TPIT36_NalezneZalArt44Ust1Malzonkow.cpp TPIT36_NalezneZalArt44Ust1Malzonkow.h
  TPIT36_NalezneZalArt44Ust1a1cI7UstawyMalzonkow.cpp TPIT36_NalezneZalArt44Ust1a1cI7UstawyMalzonkow.h)
list(APPEND PIT36_TESTS
  tests/Due_OdliczeniaOdPodatku_test.cpp
  tests/Due_Zobowiazanie_test.cpp
  tests/Due_Struktura_test.cpp
  tests/Due_DodatkowyZwrot_test.cpp)
