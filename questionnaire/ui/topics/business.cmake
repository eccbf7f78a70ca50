# The business activity under the general rules: its topic unit, tests and
# the picture of a frame with both forms of activity.

target_sources(koltar_questionnaire_topics PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/uZeznawikDGZasadyOgolneFrame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/uZeznawikDGZasadyOgolneFrame.h)

koltar_add_test(questionnaire_topics_business_test GUI
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/ZeznawikTopicTesting.h
    ${CMAKE_CURRENT_LIST_DIR}/tests/uZeznawikDGZasadyOgolneFrame_test.cpp
  DEPS koltar_questionnaire_topics koltar_shell_messagebox Qt6::Test
)

# A business frame with both forms of activity on a real X server (the
# picture is kept in <build>/artifacts).
koltar_add_screenshot_test(questionnaire_topic_business_screenshot_test PICTURE topic_business.png
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/ZeznawikBusinessScreenshot_test.cpp
  DEPS koltar_questionnaire_topics)
