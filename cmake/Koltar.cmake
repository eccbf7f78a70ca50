# Shared target wrappers: every folder declares its library, tests and
# benchmarks through these, so flags and rules stay the same everywhere.

set(KOLTAR_WARNINGS -Wall -Wextra)

# koltar_add_library(<target> [UI] SOURCES ... [QT Core Xml ...] [DEPS ...] [PUBLIC_DEPS ...])
# A model library (no UI flag) may link Qt Core only (plus non-GUI Qt modules);
# Gui, Widgets, PrintSupport and Pdf need the UI flag.
function(koltar_add_library target)
  cmake_parse_arguments(ARG "UI;SHARED" "" "SOURCES;QT;DEPS;PUBLIC_DEPS" ${ARGN})
  set(gui_modules Gui Widgets PrintSupport Pdf PdfWidgets OpenGL OpenGLWidgets)
  foreach(mod IN LISTS ARG_QT)
    if(mod IN_LIST gui_modules AND NOT ARG_UI)
      message(FATAL_ERROR "${target}: model code may not link Qt ${mod}; declare the target UI")
    endif()
  endforeach()
  if(ARG_SHARED)
    add_library(${target} SHARED ${ARG_SOURCES})
  else()
    add_library(${target} STATIC ${ARG_SOURCES})
  endif()
  target_compile_options(${target} PRIVATE ${KOLTAR_WARNINGS})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  if(NOT ARG_QT)
    set(ARG_QT Core)
  endif()
  list(REMOVE_DUPLICATES ARG_QT)
  foreach(mod IN LISTS ARG_QT)
    find_package(Qt6 REQUIRED COMPONENTS ${mod})
    target_link_libraries(${target} PUBLIC Qt6::${mod})
  endforeach()
  target_link_libraries(${target} PUBLIC ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_DEPS})
  target_compile_definitions(${target} PUBLIC QT_NO_KEYWORDS QT_USE_QSTRINGBUILDER)
endfunction()

# koltar_add_test(<target> SOURCES ... [DEPS ...] [GUI] [OWN_MAIN])
# One test program per folder. The shared main creates a QCoreApplication
# (QApplication with GUI, offscreen when there is no display).
function(koltar_add_test target)
  if(NOT KOLTAR_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "GUI;OWN_MAIN" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_compile_options(${target} PRIVATE ${KOLTAR_WARNINGS})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} koltar_testing GTest::gtest GTest::gmock)
  target_compile_options(${target} PRIVATE -include ${PROJECT_SOURCE_DIR}/testing/QtPrinters.h)
  if(NOT ARG_OWN_MAIN)
    if(ARG_GUI)
      target_link_libraries(${target} PRIVATE koltar_testing_main_gui)
    else()
      target_link_libraries(${target} PRIVATE koltar_testing_main)
    endif()
  endif()
  # One ctest entry per test program: starting a Qt process per test case
  # costs more than most cases take. GoogleTest prints each case's result.
  add_test(NAME ${target} COMMAND ${target} --gtest_brief=1)
  set_tests_properties(${target} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KOLTAR_TEST_DATA=${CMAKE_CURRENT_SOURCE_DIR}/tests/data"
    TIMEOUT 900)
endfunction()

# koltar_add_bench(<target> SOURCES ... [DEPS ...])
function(koltar_add_bench target)
  if(NOT KOLTAR_BUILD_BENCH)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_compile_options(${target} PRIVATE ${KOLTAR_WARNINGS})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()

# Libraries whose extern "C" functions the program exports by name. They are
# linked whole-archive into koltar2017, since nothing else references them.
function(koltar_export_from_program target)
  set_property(GLOBAL APPEND PROPERTY KOLTAR_EXPORT_LIBS ${target})
endfunction()
