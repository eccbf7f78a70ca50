# Form, tree children 1-10 and 39-73, annex lists and counts.
list(APPEND PIT36_SOURCES
  TDaneIdentyfikacyjneMalzonkow.cpp TDaneIdentyfikacyjneMalzonkow.h
  TDodatkoweInformacjeMalzonkow.cpp TDodatkoweInformacjeMalzonkow.h
  TPIT36PIT37_Ilosc.cpp TPIT36PIT37_Ilosc.h
  InformacjeZagraniczne.cpp
  TPIT36PIT37_SposOpodatkowania.cpp TPIT36PIT37_SposOpodatkowania.h
  TPIT36PIT37_WsposobPrzewidzianyArt29ust4ustawy.cpp TPIT36PIT37_WsposobPrzewidzianyArt29ust4ustawy.h
  TPIT36_PITy.cpp TPIT36_PITy.h
  TPITSkala.cpp TPITSkala.h
  TPITSkalaPodatnik.cpp TPITSkalaPodatnik.h
  TPITSkalaUrzadSkarbowy.cpp TPITSkalaUrzadSkarbowy.h
  RejestracjaPITSkala.cpp RejestracjaPITSkala.h
  TPITSkala_CzymJestem.cpp TPITSkala_CzymJestem.h
  TPITSkala_Pola.cpp TPITSkala_Pola.h
  TPITSkala_Pomocnicze.cpp TPITSkala_Pomocnicze.h
  TPITSkala_ZalacznikPITD.cpp TPITSkala_ZalacznikPITD.h)
list(APPEND PIT36_TESTS
  tests/Form_Annexes_test.cpp
  tests/Form_Information_test.cpp
  tests/Form_SpouseData_test.cpp
  tests/Form_Tree_test.cpp)
list(APPEND PIT36_TESTS tests/Road_PIT37_test.cpp tests/Road_PIT36_test.cpp tests/RejestracjaPITSkala_test.cpp
  tests/Road_PelnePrzeliczenie_test.cpp)
