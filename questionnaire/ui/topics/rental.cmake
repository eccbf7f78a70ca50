# Rental on the scale and as a lump sum, capital income and property sale
# with their advances, processed farm products and the lump-sum exemption.

target_sources(koltar_questionnaire_topics PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/uZeznawikNajemSkalaFrame.cpp ${CMAKE_CURRENT_LIST_DIR}/uZeznawikNajemSkalaFrame.h
  ${CMAKE_CURRENT_LIST_DIR}/uZeznawikNajemRyczaltFrame.cpp ${CMAKE_CURRENT_LIST_DIR}/uZeznawikNajemRyczaltFrame.h
  ${CMAKE_CURRENT_LIST_DIR}/uZeznawikZrodloPIT38Frame.cpp ${CMAKE_CURRENT_LIST_DIR}/uZeznawikZrodloPIT38Frame.h
  ${CMAKE_CURRENT_LIST_DIR}/uZeznawikZrodloPIT39Frame.cpp ${CMAKE_CURRENT_LIST_DIR}/uZeznawikZrodloPIT39Frame.h
  ${CMAKE_CURRENT_LIST_DIR}/uZeznawikZaliczkiPIT38Frame.cpp ${CMAKE_CURRENT_LIST_DIR}/uZeznawikZaliczkiPIT38Frame.h
  ${CMAKE_CURRENT_LIST_DIR}/uZeznawikZaliczkiPIT39Frame.cpp ${CMAKE_CURRENT_LIST_DIR}/uZeznawikZaliczkiPIT39Frame.h
  ${CMAKE_CURRENT_LIST_DIR}/uZeznawikZeSprzedarzyPrzetworzonychProduktowRyczaltFrame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/uZeznawikZeSprzedarzyPrzetworzonychProduktowRyczaltFrame.h
  ${CMAKE_CURRENT_LIST_DIR}/uZeznawikZwolnienieRyczaltFrame.cpp ${CMAKE_CURRENT_LIST_DIR}/uZeznawikZwolnienieRyczaltFrame.h
)

koltar_add_test(questionnaire_topics_rental_test GUI
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/uZeznawikNajemIKapitalyFrames_test.cpp
  DEPS koltar_questionnaire_topics koltar_shell_messagebox Qt6::Test
)
