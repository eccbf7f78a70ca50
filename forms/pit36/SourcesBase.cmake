# Losses, contributions and deductions from income, the amounts increasing
# the base, the tax base and the scale tax (tree children 22-28).
list(APPEND PIT36_SOURCES
  TPIT36_ZmiennaFormularza.cpp TPIT36_ZmiennaFormularza.h
  TPIT36_StratyZLatUbieglychOpis.cpp TPIT36_StratyZLatUbieglychOpis.h
  TPIT36_StratyZLatUbieglych.cpp
  TOdliczeniaOdDochoduStratMalzonkow.cpp TOdliczeniaOdDochoduStratMalzonkow.h
  SkladkiZagraniczne.cpp SkladkiZagraniczne.h
  TOdliczeniaOdDochodu.cpp TOdliczeniaOdDochodu.h
  TOdliczeniaOdDochoduMalzonkow.cpp TOdliczeniaOdDochoduMalzonkow.h
  TKwotyZwiekszajacePodstaweOpodatkowaniaMalzonkow.cpp TKwotyZwiekszajacePodstaweOpodatkowaniaMalzonkow.h
  TKwotyZwiekszajacePodstaweOpodatkowaniaMalzonkow_Reguly.cpp
  TObliczeniePodatku.cpp TObliczeniePodatku.h
  TObliczeniePodatkuMalzonkow.cpp TObliczeniePodatkuMalzonkow.h
  TObliczeniePodatkuMalzonkow_Proporcjon.cpp
  TObliczeniePodatkuMalzonkow_Progres.cpp
  ZagranicaWybory.h)
list(APPEND PIT36_TESTS
  tests/Base_BadaniaRozwojowe_test.cpp
  tests/Base_ObliczeniePodatku_test.cpp
  tests/Base_OdliczeniaOdDochodu_test.cpp
  tests/Base_StratyZLatUbieglych_test.cpp
  tests/Base_Mieszkaniowe_test.cpp
  tests/Base_GeneratorPITD_test.cpp
  tests/Base_GeneratorLimity_test.cpp
  tests/Base_Struktura_test.cpp
  tests/Base_KwotyZwiekszajace_test.cpp
  tests/Base_Proporcjon_test.cpp
  tests/Base_Progres_test.cpp
  tests/Base_ProporcjonZrodla_test.cpp)
