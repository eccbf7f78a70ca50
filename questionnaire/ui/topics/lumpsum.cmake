# Lump-sum business with the PIT-28 lump sums, and special agricultural
# production with and without books.
target_sources(koltar_questionnaire_topics PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/uZeznawikDGRyczaltFrame.cpp ${CMAKE_CURRENT_LIST_DIR}/uZeznawikDGRyczaltFrame.h
  ${CMAKE_CURRENT_LIST_DIR}/uZeznawikZaliczkiPIT28Frame.cpp ${CMAKE_CURRENT_LIST_DIR}/uZeznawikZaliczkiPIT28Frame.h
  ${CMAKE_CURRENT_LIST_DIR}/uZeznawikDzialySpecjalneFrame.cpp ${CMAKE_CURRENT_LIST_DIR}/uZeznawikDzialySpecjalneFrame.h
)

koltar_add_test(questionnaire_topics_lumpsum_test GUI
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/ZeznawikTopicTesting.h
    ${CMAKE_CURRENT_LIST_DIR}/tests/uZeznawikDGRyczaltFrame_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/uZeznawikDzialySpecjalneFrame_test.cpp
  DEPS koltar_questionnaire_topics koltar_shell_messagebox Qt6::Test)

# The lump-sum business frame with two rate sections open on a real X
# server (the picture is kept in <build>/artifacts).
koltar_add_screenshot_test(questionnaire_topic_lump_sum_screenshot_test PICTURE topic_lump_sum.png
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/ZeznawikLumpSumScreenshot_test.cpp
  DEPS koltar_questionnaire_topics)
