# Journeys through the whole program: each group of journeys is one test
# program that starts the program as main() does and drives its windows.
# They run on a real X server under xvfb-run when it is installed (offscreen
# without it); the pictures of their main steps go to
# <build>/artifacts/journeys.

if(NOT KOLTAR_BUILD_TESTS)
  return()
endif()

set(KOLTAR_JOURNEY_DIR ${CMAKE_CURRENT_LIST_DIR})
find_package(Qt6 REQUIRED COMPONENTS Test)
find_program(XVFB_RUN xvfb-run)

# The journeys' fixture: folders, gateway, the program's start, pictures.
add_library(koltar_journey_testing STATIC
  ${KOLTAR_JOURNEY_DIR}/JourneyTesting.cpp ${KOLTAR_JOURNEY_DIR}/JourneyTesting.h)
target_compile_options(koltar_journey_testing PRIVATE ${KOLTAR_WARNINGS})
target_link_libraries(koltar_journey_testing PUBLIC koltar_shell koltar_testing koltar_testing_net GTest::gtest Qt6::Test)

# koltar_add_journey_test(<target> SOURCES ... [DEPS ...])
# Sources are named relative to shell/tests/journeys.
function(koltar_add_journey_test target)
  cmake_parse_arguments(ARG "NO_TEST" "" "SOURCES;DEPS" ${ARGN})
  set(sources)
  foreach(src IN LISTS ARG_SOURCES)
    list(APPEND sources ${KOLTAR_JOURNEY_DIR}/${src})
  endforeach()
  add_executable(${target} ${sources})
  if(KOLTAR_TEST_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES
      UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${KOLTAR_UNITY_BATCH})
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
  koltar_use_allocator(${target})
  target_compile_options(${target} PRIVATE ${KOLTAR_WARNINGS} -O0
    -include ${PROJECT_SOURCE_DIR}/testing/QtPrinters.h)
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} koltar_journey_testing koltar_testing_main_gui
    koltar_shell koltar_conversion koltar_testing_taxyear koltar_formpages_rcdata koltar_edekl_program_rcdata
    koltar_ekspedonlib_resource koltar_wendok_resource
    "$<LINK_LIBRARY:WHOLE_ARCHIVE,koltar_help_exports>"
    GTest::gtest GTest::gmock Qt6::Test)
  # The legal-text module binds the program's own look-ups with dlsym.
  set_target_properties(${target} PROPERTIES ENABLE_EXPORTS ON)
  # A program whose entries its caller adds (one per screen size).
  if(ARG_NO_TEST)
    return()
  endif()
  set(env "KOLTAR_SCREENSHOT_DIR=${CMAKE_BINARY_DIR}/artifacts/journeys;KOLTAR_TEST_DATA=${KOLTAR_JOURNEY_DIR}/data;${KOLTAR_SANITIZER_TEST_ENV}")
  if(XVFB_RUN)
    add_test(NAME ${target}
      COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x1024x24" $<TARGET_FILE:${target}> --gtest_brief=1)
  else()
    add_test(NAME ${target} COMMAND ${target} --gtest_brief=1)
    set(env "QT_QPA_PLATFORM=offscreen;${env}")
  endif()
  set_tests_properties(${target} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 300)
endfunction()

# An employee with two payers' forms and a child, from the first question to
# the receipt on the closing page after a restart.
koltar_add_journey_test(shell_journey_employee_test SOURCES Journey_Employee_test.cpp)

# The faults on the way: the gateway failing, a wrong key password, saves
# that cannot be written, damaged and foreign files, closing with changes,
# two instances at once; and the gateway as published: a PIT-37 sent to
# the strict stand-in, its receipt printed, the test address by the
# sending window's menu; the program's own preview of the documents it
# writes, box by box, and the mailbox's view of them.
koltar_add_journey_test(shell_journey_faults_test SOURCES Journey_Faults_test.cpp Journey_Gateway_test.cpp
  Journey_Preview_test.cpp)

# From the start page's first question through the questionnaire's person
# menus and topics: the spouses' joint return with a PIT/O of each through
# the change to separate returns and back, an entrepreneur's flat-rate
# PIT-36L with a PIT/B and monthly advances, an investor's PIT-38 from two
# PIT-8C with a loss of past years; and a PIT-OP statement sent on its own.
koltar_add_journey_test(shell_journey_households_test SOURCES Journey_Households_test.cpp)

# The employee's return typed in the form view by keyboard alone gives the
# same boxes as the questionnaire's journey.
koltar_add_journey_test(shell_journey_formview_test SOURCES Journey_FormView_test.cpp)

# The households' years with their own boxes typed in the form view by the
# keyboard alone give the same boxes as the households' journeys; the
# PIT-OP statement's window filled and sent by the keyboard.
koltar_add_journey_test(shell_journey_keyboard_test SOURCES Journey_Keyboard_test.cpp)

# The questionnaire as a taxpayer meets it on a laptop: the program on an X
# server of 1366x768 and of 1024x768, its window filling the screen, the
# pickers' lists, the section menus, the topics' frames and modal windows
# worked by the mouse and the keys (label "questionnaire_journey"); on a
# large screen the look only: the year alone, the identification, the
# callouts and a payer's form. Each entry has an X server of its own, so
# they run beside other tests.
koltar_add_journey_test(shell_journey_questionnaire_test SOURCES Journey_Questionnaire_test.cpp NO_TEST)
if(TARGET shell_journey_questionnaire_test)
  foreach(screen 1366x768 1024x768 1920x1080)
    set(name shell_journey_questionnaire_${screen}_test)
    set(filter "")
    if(screen STREQUAL "1920x1080")
      set(filter "--gtest_filter=*FromTheFirstQuestionToTheSummary/alone:*Identification*:*JourneyCalloutTest*:*FormsMenuFills*")
    endif()
    set(env "KOLTAR_SCREENSHOT_DIR=${CMAKE_BINARY_DIR}/artifacts/journeys;KOLTAR_TEST_DATA=${KOLTAR_JOURNEY_DIR}/data;${KOLTAR_SANITIZER_TEST_ENV}")
    if(XVFB_RUN)
      add_test(NAME ${name}
        COMMAND ${XVFB_RUN} -a -s "-screen 0 ${screen}x24" $<TARGET_FILE:shell_journey_questionnaire_test> --gtest_brief=1 ${filter})
      list(APPEND env "QT_QPA_PLATFORM=xcb")
    else()
      add_test(NAME ${name} COMMAND shell_journey_questionnaire_test --gtest_brief=1 ${filter})
      list(APPEND env "QT_QPA_PLATFORM=offscreen")
    endif()
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 300 LABELS questionnaire_journey)
  endforeach()
endif()
