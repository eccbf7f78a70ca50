# Employment and personal activity topics.
target_sources(koltar_questionnaire_topics PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/uZeznawikStosunekPracyFrame.cpp ${CMAKE_CURRENT_LIST_DIR}/uZeznawikStosunekPracyFrame.h
  ${CMAKE_CURRENT_LIST_DIR}/uZeznawikDzialalnoscOsobistaFrame.cpp ${CMAKE_CURRENT_LIST_DIR}/uZeznawikDzialalnoscOsobistaFrame.h)
# The work-cost guide's interface.
target_link_libraries(koltar_questionnaire_topics PRIVATE koltar_help)

koltar_add_test(questionnaire_topics_employment_test GUI
  SOURCES
    tests/uZeznawikStosunekPracyFrame_test.cpp
    tests/uZeznawikDzialalnoscOsobistaFrame_test.cpp
    tests/ZeznawikTopicTesting.h
  DEPS koltar_questionnaire_topics koltar_shell_messagebox koltar_help Qt6::Test
)

# A foreign employment frame on a real X server (the picture is kept in
# <build>/artifacts).
koltar_add_screenshot_test(questionnaire_topic_employment_screenshot_test PICTURE topic_employment_foreign.png
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/ZeznawikEmploymentScreenshot_test.cpp
  DEPS koltar_questionnaire_topics)
