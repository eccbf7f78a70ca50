# Income sections (tree children 11-21) and their totals.
list(APPEND PIT36_SOURCES
  DochodyWspolne.cpp DochodyWspolne.h
  DochodyZalacznikow.cpp DochodyZalacznikow.h
  PodpolaZagraniczne.cpp PodpolaZagraniczne.h
  TDochodyStosunekPracyMalzonkow.cpp TDochodyStosunekPracyMalzonkow.h
  TPIT36PIT37_EmerMalzonkow.cpp TPIT36PIT37_EmerMalzonkow.h
  TPIT36_DGMalzonkow.cpp TPIT36_DGMalzonkow.h
  TPIT36_DSPRMalzonkow.cpp TPIT36_DSPRMalzonkow.h
  TPIT36PIT37_DzialOsobMalzonkow.cpp TPIT36PIT37_DzialOsobMalzonkow.h
  TPIT36_NajemMalzonkow.cpp TPIT36_NajemMalzonkow.h
  TPIT36PIT37_PrawaMalzonkow.cpp TPIT36PIT37_PrawaMalzonkow.h
  TPIT36_OdplatZbycInnychRzeczyMalzonkow.cpp TPIT36_OdplatZbycInnychRzeczyMalzonkow.h
  TPIT36PIT37_InneZrodlaMalzonkow.cpp TPIT36PIT37_InneZrodlaMalzonkow.h
  TPIT36PIT37_RazemDochodyMalzonkow.cpp TPIT36PIT37_RazemDochodyMalzonkow.h
  TPIT36_DochodMaloletnichDzieciMalzonkow.cpp TPIT36_DochodMaloletnichDzieciMalzonkow.h
  TPITSkala_Kolektory.cpp TPITSkala_Kolektory.h)
list(APPEND PIT36_TESTS
  tests/Income_StosunekPracy_test.cpp
  tests/Income_Razem_test.cpp
  tests/Income_Emerytura_test.cpp
  tests/Income_Pola_test.cpp
  tests/Income_Maloletni_test.cpp
  tests/Income_Wybory_test.cpp
  tests/Income_Kolektory_test.cpp
  tests/Income_Osoba_test.cpp
  tests/Income_KolektoryKoszty_test.cpp
  tests/Income_DG_test.cpp
  tests/Income_ZrodlaOsobiste_test.cpp
  tests/Income_Zagranica_test.cpp)
