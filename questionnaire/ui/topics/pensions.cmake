# Pensions, authors' rights, sale of things and other sources: the four
# topic units, the part they share, and their tests.

target_sources(koltar_questionnaire_topics PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/uZeznawikZrodloFrame.cpp ${CMAKE_CURRENT_LIST_DIR}/uZeznawikZrodloFrame.h
  ${CMAKE_CURRENT_LIST_DIR}/uZeznawikEmeryturaFrame.cpp ${CMAKE_CURRENT_LIST_DIR}/uZeznawikEmeryturaFrame.h
  ${CMAKE_CURRENT_LIST_DIR}/uZeznawikPrawaAutorskieFrame.cpp ${CMAKE_CURRENT_LIST_DIR}/uZeznawikPrawaAutorskieFrame.h
  ${CMAKE_CURRENT_LIST_DIR}/uZeznawikOdplatneZbycieRzeczyFrame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/uZeznawikOdplatneZbycieRzeczyFrame.h
  ${CMAKE_CURRENT_LIST_DIR}/uZeznawikInneZrodlaFrame.cpp ${CMAKE_CURRENT_LIST_DIR}/uZeznawikInneZrodlaFrame.h
)

koltar_add_test(questionnaire_topics_pensions_test GUI
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/uZeznawikZrodloFrame_test.cpp
  DEPS koltar_questionnaire_topics koltar_shell_messagebox Qt6::Test
)
