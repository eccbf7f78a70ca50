# The child relief with its children and the additional refund, and the
# donations.
target_sources(koltar_questionnaire_topics PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/uZeznawikUlgaNaDzieciFrame.cpp ${CMAKE_CURRENT_LIST_DIR}/uZeznawikUlgaNaDzieciFrame.h
  ${CMAKE_CURRENT_LIST_DIR}/uZeznawikUlgaNaDzieciDzieckoFrame.cpp ${CMAKE_CURRENT_LIST_DIR}/uZeznawikUlgaNaDzieciDzieckoFrame.h
  ${CMAKE_CURRENT_LIST_DIR}/uZeznawikUlgaNaDzieciDodatkowyZwrotFrame.cpp ${CMAKE_CURRENT_LIST_DIR}/uZeznawikUlgaNaDzieciDodatkowyZwrotFrame.h
  ${CMAKE_CURRENT_LIST_DIR}/uZeznawikDarowiznaFrame.cpp ${CMAKE_CURRENT_LIST_DIR}/uZeznawikDarowiznaFrame.h)

koltar_add_test(questionnaire_topics_children_test GUI
  SOURCES
    tests/uZeznawikUlgaNaDzieciFrame_test.cpp
    tests/uZeznawikDarowiznaFrame_test.cpp
  DEPS koltar_questionnaire_topics koltar_shell_messagebox Qt6::Test)

# The child relief with three children and a donation on a real X server
# (the pictures are kept in <build>/artifacts).
koltar_add_screenshot_test(questionnaire_topic_children_screenshot_test PICTURE topic_child_relief.png
  SOURCES tests/ZeznawikChildrenScreenshot_test.cpp
  DEPS koltar_questionnaire_topics)
