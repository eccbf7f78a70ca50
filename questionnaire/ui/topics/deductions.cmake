# The deduction topics: rehabilitation, the six single-amount deductions,
# the abolition relief and the other deductions from income and from tax.

target_sources(koltar_questionnaire_topics PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/uZeznawikRehabilitacjaFrame.cpp ${CMAKE_CURRENT_LIST_DIR}/uZeznawikRehabilitacjaFrame.h
  ${CMAKE_CURRENT_LIST_DIR}/uZeznawikOdliczeniaJednejKwotyFrame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/uZeznawikOdliczeniaJednejKwotyFrame.h
  ${CMAKE_CURRENT_LIST_DIR}/uZeznawikUlgaAbolicyjnaFrame.cpp ${CMAKE_CURRENT_LIST_DIR}/uZeznawikUlgaAbolicyjnaFrame.h
  ${CMAKE_CURRENT_LIST_DIR}/uZeznawikInneOdliczeniaFrame.cpp ${CMAKE_CURRENT_LIST_DIR}/uZeznawikInneOdliczeniaFrame.h)

koltar_add_test(questionnaire_topics_deductions_test GUI
  SOURCES
    tests/uZeznawikRehabilitacjaFrame_test.cpp
    tests/uZeznawikOdliczeniaJednejKwotyFrame_test.cpp
    tests/uZeznawikUlgaAbolicyjnaFrame_test.cpp
  DEPS koltar_questionnaire_topics koltar_shell_messagebox Qt6::Test)
