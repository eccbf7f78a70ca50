# Shared target wrappers: every folder declares its library, tests and
# benchmarks through these, so flags and rules stay the same everywhere.

set(KOLTAR_WARNINGS -Wall -Wextra)

set(KOLTAR_GUI_QT_MODULES Gui Widgets PrintSupport Pdf PdfWidgets)

# Sanitizer build: -DKOLTAR_SANITIZE=ON compiles and links everything with
# AddressSanitizer and UndefinedBehaviorSanitizer (best in its own build
# folder, since no object is shared with the normal build).
option(KOLTAR_SANITIZE "Build with address and undefined-behaviour sanitizers" OFF)
if(KOLTAR_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  # Test environment of a sanitizer build: system libraries' own leaks left out.
  set(KOLTAR_SANITIZER_TEST_ENV "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_LIST_DIR}/lsan.supp")
  # Qt WebEngine (its Chromium code, every frame of the report inside
  # libQt6WebEngineCore) frees one of its own objects through a type of
  # another size when a page goes. The sized-delete check has no suppression
  # by library, so the test programs that show a web page leave out that one
  # check (koltar_test_hosts_web_engine); every other report stays.
  set(KOLTAR_SANITIZER_WEB_ENGINE_ENV "ASAN_OPTIONS=new_delete_type_mismatch=0")
else()
  set(KOLTAR_SANITIZER_TEST_ENV "")
  set(KOLTAR_SANITIZER_WEB_ENGINE_ENV "")
endif()

# koltar_test_hosts_web_engine(<test> ...)
# Tests whose program shows a web page: in a sanitizer build they run
# without the check the web engine fails on its own (see above).
function(koltar_test_hosts_web_engine)
  if(NOT KOLTAR_SANITIZER_WEB_ENGINE_ENV)
    return()
  endif()
  foreach(test IN LISTS ARGN)
    if(TEST ${test})
      set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT "${KOLTAR_SANITIZER_WEB_ENGINE_ENV}")
    endif()
  endforeach()
endfunction()

# The process allocator. A settlement is tens of thousands of small nodes,
# made and freed together (a whole-settlement copy per relief computation, a
# tree per opened file), and glibc's allocator spent about a third of that
# time; mimalloc, linked into every executable, serves malloc and operator
# new for the whole process, loaded libraries included. The sanitizers bring
# their own allocator, so a sanitizer build keeps that one.
option(KOLTAR_MIMALLOC "Link the executables with mimalloc" ON)
if(KOLTAR_MIMALLOC AND NOT KOLTAR_SANITIZE)
  find_package(mimalloc 2.0 REQUIRED CONFIG)
  set(KOLTAR_USE_MIMALLOC TRUE)
else()
  set(KOLTAR_USE_MIMALLOC FALSE)
endif()

# koltar_use_allocator(<executable>)
# Kept as a direct dependency even where the linker drops unused ones: the
# executable calls none of its functions, it only takes over malloc.
function(koltar_use_allocator target)
  if(KOLTAR_USE_MIMALLOC)
    target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:KOLTAR_NO_AS_NEEDED,mimalloc>")
  endif()
endfunction()
set(CMAKE_LINK_LIBRARY_USING_KOLTAR_NO_AS_NEEDED "LINKER:--push-state,--no-as-needed" "<LINK_ITEM>" "LINKER:--pop-state")
set(CMAKE_LINK_LIBRARY_USING_KOLTAR_NO_AS_NEEDED_SUPPORTED TRUE)

# The link items of a dependency list that name a GUI module of Qt or a UI
# library of ours (a target declared with the UI flag); generator
# expressions are looked into for the target they wrap.
function(_koltar_gui_items out)
  set(found)
  foreach(item IN LISTS ARGN)
    set(name "${item}")
    if(name MATCHES "^\\$<LINK_LIBRARY:[^,]+,([^>]+)>$")
      set(name "${CMAKE_MATCH_1}")
    endif()
    if(name MATCHES "^Qt6?::(.+)$")
      if(CMAKE_MATCH_1 IN_LIST KOLTAR_GUI_QT_MODULES)
        list(APPEND found "${name}")
      endif()
    elseif(TARGET "${name}")
      get_target_property(ui "${name}" KOLTAR_UI)
      if(ui)
        list(APPEND found "${name}")
      endif()
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# Run once every folder is read: a model library may not reach Qt Gui or
# Widgets through its dependencies either (a UI library of ours, or a Qt GUI
# module named directly).
function(_koltar_check_model_deps target)
  get_target_property(deps ${target} LINK_LIBRARIES)
  get_target_property(ideps ${target} INTERFACE_LINK_LIBRARIES)
  set(all)
  foreach(list_ IN ITEMS deps ideps)
    if(${list_})
      list(APPEND all ${${list_}})
    endif()
  endforeach()
  _koltar_gui_items(gui ${all})
  if(gui)
    message(FATAL_ERROR "${target}: model code may not depend on ${gui}; declare the target UI")
  endif()
endfunction()

# The compile settings every library of ours shares (koltar_add_library and
# the precompiled-header targets below, whose flags must be the same).
function(_koltar_library_flags target)
  target_compile_options(${target} PRIVATE ${KOLTAR_WARNINGS})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  foreach(mod IN LISTS ARGN)
    find_package(Qt6 REQUIRED COMPONENTS ${mod})
    target_link_libraries(${target} PUBLIC Qt6::${mod})
  endforeach()
  target_compile_definitions(${target} PUBLIC QT_NO_KEYWORDS QT_USE_QSTRINGBUILDER)
endfunction()

# Precompiled headers. Most of a translation unit's compile time went into
# parsing the same Qt and standard headers again (two thirds of a typical
# library source, a fifth of a test unit), so each kind of target reuses one
# precompiled set: the model libraries (Qt Core), the UI libraries (Qt
# Widgets), the test programs (GoogleTest and Qt Core) and the GUI test
# programs (GoogleTest and Qt Widgets). Each set is compiled once, by a small
# target of its own with exactly the flags of its kind (GCC refuses a
# precompiled header made with other flags and then parses the headers as
# text, which is correct, only slower: -Winvalid-pch says so). Only system
# headers go in, so a change to our own headers rebuilds what it did before.
# -DKOLTAR_PCH=OFF compiles without them.
option(KOLTAR_PCH "Precompiled headers for the libraries and test programs" ON)
# Every unit is compiled with -pthread: the libraries that use threads pass it
# on to whatever links them, and the _REENTRANT it defines must be the same in
# a precompiled header and in the units that read it.
if(KOLTAR_PCH)
  add_compile_options(-pthread)
endif()
set(KOLTAR_PCH_CORE_HEADERS
  <algorithm> <array> <atomic> <cmath> <cstdint> <cstring> <functional> <map> <memory> <mutex>
  <optional> <set> <stdexcept> <string> <string_view> <unordered_map> <utility> <variant> <vector>
  <QByteArray> <QCoreApplication> <QDate> <QDateTime> <QDebug> <QDir> <QFile> <QFileInfo> <QHash>
  <QList> <QMap> <QObject> <QPointer> <QRegularExpression> <QSet> <QString> <QStringList>
  <QTextStream> <QTimer> <QVariant>)
set(KOLTAR_PCH_WIDGETS_HEADERS ${KOLTAR_PCH_CORE_HEADERS}
  <QAction> <QApplication> <QCheckBox> <QComboBox> <QDialog> <QFrame> <QGridLayout> <QHBoxLayout>
  <QKeyEvent> <QLabel> <QLineEdit> <QMenu> <QPainter> <QPushButton> <QScrollArea> <QVBoxLayout>
  <QWidget>)
# The printers come first, as their force-include did: every instantiation
# of GoogleTest's printers sees the same overloads.
set(KOLTAR_PCH_TEST_PREFIX ${PROJECT_SOURCE_DIR}/testing/QtPrinters.h <gtest/gtest.h> <gmock/gmock.h>)

if(KOLTAR_PCH)
  set(_koltar_pch_source ${CMAKE_CURRENT_LIST_DIR}/pch/PrecompiledHeaders.cpp)
  add_library(koltar_pch_core STATIC ${_koltar_pch_source})
  _koltar_library_flags(koltar_pch_core Core)
  target_precompile_headers(koltar_pch_core PRIVATE ${KOLTAR_PCH_CORE_HEADERS})
  add_library(koltar_pch_widgets STATIC ${_koltar_pch_source})
  _koltar_library_flags(koltar_pch_widgets Core Gui Widgets)
  target_precompile_headers(koltar_pch_widgets PRIVATE ${KOLTAR_PCH_WIDGETS_HEADERS})
  set_target_properties(koltar_pch_core koltar_pch_widgets PROPERTIES AUTOMOC OFF)
endif()

# koltar_add_library(<target> [UI] SOURCES ... [QT Core Xml ...] [DEPS ...] [PUBLIC_DEPS ...])
# A model library (no UI flag) may link Qt Core only (plus non-GUI Qt modules),
# and may depend on no UI library; Gui, Widgets, PrintSupport and Pdf need the
# UI flag. Each library koltar_<name> is also known as koltar::<name>.
function(koltar_add_library target)
  cmake_parse_arguments(ARG "UI;SHARED" "" "SOURCES;QT;DEPS;PUBLIC_DEPS" ${ARGN})
  foreach(mod IN LISTS ARG_QT)
    if(mod IN_LIST KOLTAR_GUI_QT_MODULES AND NOT ARG_UI)
      message(FATAL_ERROR "${target}: model code may not link Qt ${mod}; declare the target UI")
    endif()
  endforeach()
  if(ARG_SHARED)
    add_library(${target} SHARED ${ARG_SOURCES})
  else()
    add_library(${target} STATIC ${ARG_SOURCES})
  endif()
  if(target MATCHES "^koltar_(.+)$")
    add_library(koltar::${CMAKE_MATCH_1} ALIAS ${target})
  endif()
  set_target_properties(${target} PROPERTIES KOLTAR_UI "${ARG_UI}")
  if(NOT ARG_UI)
    # The target name is fixed now; the check itself runs at the end.
    cmake_language(EVAL CODE
      "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]] CALL _koltar_check_model_deps [[${target}]])")
  endif()
  if(NOT ARG_QT)
    set(ARG_QT Core)
  endif()
  list(REMOVE_DUPLICATES ARG_QT)
  _koltar_library_flags(${target} ${ARG_QT})
  target_link_libraries(${target} PUBLIC ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_DEPS})
  # A shared library is compiled with flags of its own (hidden symbols).
  if(KOLTAR_PCH AND NOT ARG_SHARED)
    if("Widgets" IN_LIST ARG_QT)
      target_precompile_headers(${target} REUSE_FROM koltar_pch_widgets)
    else()
      target_precompile_headers(${target} REUSE_FROM koltar_pch_core)
    endif()
  endif()
endfunction()

# Test programs are compiled as unity builds: a few test sources per
# translation unit, so the Qt, GoogleTest and library headers they share are
# parsed once per batch instead of once per file. A test source therefore
# keeps everything after its includes in a namespace named after the file
# (`namespace Foo_test { ... }`, tests included, so neither its helpers nor
# its using-directives reach the next source); a source that cannot share a
# unit is marked SKIP_UNITY_BUILD_INCLUSION in its folder.
option(KOLTAR_TEST_UNITY_BUILD "Compile test programs as unity builds" ON)
set(KOLTAR_UNITY_BATCH 8 CACHE STRING "Test sources per unity translation unit")

# The compile settings of every test program (koltar_add_test and the
# test programs' precompiled headers).
function(_koltar_test_flags target)
  # In a unity unit every source but the first counts as an included file,
  # so GCC's warning about types with internal linkage used in a header
  # would fire on every fixture kept in an anonymous namespace.
  target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  target_compile_options(${target} PRIVATE ${KOLTAR_WARNINGS})
  target_link_libraries(${target} PRIVATE koltar_testing GTest::gtest GTest::gmock)
  # Test sources are compiled without optimisation: their time goes into
  # parsing and instantiating test templates, and the code they check lives
  # in the optimised libraries. This cuts about a quarter of their compile
  # time, which a two-core machine feels most.
  target_compile_options(${target} PRIVATE -O0)
endfunction()

# The test programs' precompiled headers (see KOLTAR_PCH above); the
# targets are executables, as the programs that reuse them are.
if(KOLTAR_PCH AND KOLTAR_BUILD_TESTS)
  set(_koltar_pch_main ${CMAKE_CURRENT_LIST_DIR}/pch/PrecompiledHeadersMain.cpp)
  add_executable(koltar_pch_test ${_koltar_pch_main})
  add_executable(koltar_pch_test_gui ${_koltar_pch_main})
  target_link_libraries(koltar_pch_test_gui PRIVATE Qt6::Widgets)
  foreach(pch_target koltar_pch_test koltar_pch_test_gui)
    _koltar_test_flags(${pch_target})
    set_target_properties(${pch_target} PROPERTIES AUTOMOC OFF)
  endforeach()
  target_precompile_headers(koltar_pch_test PRIVATE
    ${KOLTAR_PCH_TEST_PREFIX} ${KOLTAR_PCH_CORE_HEADERS})
  target_precompile_headers(koltar_pch_test_gui PRIVATE
    ${KOLTAR_PCH_TEST_PREFIX} ${KOLTAR_PCH_WIDGETS_HEADERS})
endif()

# koltar_add_test(<target> SOURCES ... [DEPS ...] [GUI] [OWN_MAIN] [SHARDS <n>]
#                 [APART <filter> ...])
# One test program per folder. The shared main creates a QCoreApplication
# (QApplication with GUI, offscreen when there is no display). SHARDS splits
# a slow program's run into n ctest entries <target>_<i>of<n> of the same
# executable, each running every n-th case (GoogleTest's GTEST_TOTAL_SHARDS
# and GTEST_SHARD_INDEX), so that parallel test jobs share its cases. APART
# runs the cases of each GoogleTest filter as an entry of their own (a case
# that takes most of the program's time) and every other case in a last
# entry, whose filter leaves out just those: no case is lost when names
# change.
function(koltar_add_test target)
  if(NOT KOLTAR_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "GUI;OWN_MAIN" "SHARDS" "SOURCES;DEPS;APART" ${ARGN})
  if(ARG_SHARDS AND ARG_APART)
    message(FATAL_ERROR "${target}: SHARDS or APART, not both")
  endif()
  if(ARG_SHARDS AND ARG_OWN_MAIN)
    # The shared main keeps a shard's settings from the programs its cases start.
    message(FATAL_ERROR "${target}: SHARDS needs the shared test main")
  endif()
  add_executable(${target} ${ARG_SOURCES})
  if(KOLTAR_TEST_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES
      UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${KOLTAR_UNITY_BATCH})
  endif()
  koltar_use_allocator(${target})
  _koltar_test_flags(${target})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS})
  if(KOLTAR_PCH)
    if(ARG_GUI)
      target_precompile_headers(${target} REUSE_FROM koltar_pch_test_gui)
    else()
      target_precompile_headers(${target} REUSE_FROM koltar_pch_test)
    endif()
  else()
    target_compile_options(${target} PRIVATE -include ${PROJECT_SOURCE_DIR}/testing/QtPrinters.h)
  endif()
  if(NOT ARG_OWN_MAIN)
    if(ARG_GUI)
      target_link_libraries(${target} PRIVATE koltar_testing_main_gui)
    else()
      target_link_libraries(${target} PRIVATE koltar_testing_main)
    endif()
  endif()
  # One ctest entry per test program (or per shard): starting a Qt process
  # per test case costs more than most cases take. GoogleTest prints each
  # case's result.
  set(env "QT_QPA_PLATFORM=offscreen;KOLTAR_TEST_DATA=${CMAKE_CURRENT_SOURCE_DIR}/tests/data;${KOLTAR_SANITIZER_TEST_ENV}")
  if(ARG_SHARDS GREATER 1)
    math(EXPR last "${ARG_SHARDS} - 1")
    foreach(index RANGE ${last})
      math(EXPR number "${index} + 1")
      set(name ${target}_${number}of${ARG_SHARDS})
      add_test(NAME ${name} COMMAND ${target} --gtest_brief=1)
      set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "${env};GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${index}"
        TIMEOUT 900)
    endforeach()
  elseif(ARG_APART)
    list(LENGTH ARG_APART count)
    math(EXPR count "${count} + 1")
    set(number 0)
    foreach(filter IN LISTS ARG_APART)
      math(EXPR number "${number} + 1")
      set(name ${target}_${number}of${count})
      add_test(NAME ${name} COMMAND ${target} --gtest_brief=1 --gtest_filter=${filter})
      set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 900)
    endforeach()
    list(JOIN ARG_APART ":" others)
    set(name ${target}_${count}of${count})
    add_test(NAME ${name} COMMAND ${target} --gtest_brief=1 --gtest_filter=-${others})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 900)
  else()
    add_test(NAME ${target} COMMAND ${target} --gtest_brief=1)
    set_tests_properties(${target} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 900)
  endif()
endfunction()

# koltar_add_screenshot_test(<target> PICTURE <name.png> SOURCES ... [DEPS ...])
# A test drawn on a real X server: run under xvfb-run when it is installed
# (the test skips without a display), its picture kept as
# <build>/artifacts/<name.png>.
function(koltar_add_screenshot_test target)
  if(NOT KOLTAR_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "PICTURE" "SOURCES;DEPS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  koltar_use_allocator(${target})
  # Compiled as the other test programs are, and so with their GUI
  # precompiled headers.
  _koltar_test_flags(${target})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} koltar_testing_main_screenshot Qt6::Test GTest::gtest)
  if(KOLTAR_PCH)
    target_precompile_headers(${target} REUSE_FROM koltar_pch_test_gui)
  endif()
  find_program(XVFB_RUN xvfb-run)
  if(XVFB_RUN)
    add_test(NAME ${target}
      COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x1024x24" $<TARGET_FILE:${target}> --gtest_brief=1)
  else()
    add_test(NAME ${target} COMMAND ${target} --gtest_brief=1)
  endif()
  set_tests_properties(${target} PROPERTIES
    ENVIRONMENT "KOLTAR_SCREENSHOT=${CMAKE_BINARY_DIR}/artifacts/${ARG_PICTURE};${KOLTAR_SANITIZER_TEST_ENV}"
    TIMEOUT 120)
endfunction()

# koltar_add_bench(<target> SOURCES ... [DEPS ...])
# Not part of the default build: the target `benchmarks` builds every one.
function(koltar_add_bench target)
  if(NOT KOLTAR_BUILD_BENCH)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${target} EXCLUDE_FROM_ALL ${ARG_SOURCES})
  add_dependencies(benchmarks ${target})
  koltar_use_allocator(${target})
  target_compile_options(${target} PRIVATE ${KOLTAR_WARNINGS})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()

# Libraries whose extern "C" functions the program exports by name. They are
# linked whole-archive into koltar2017, since nothing else references them.
function(koltar_export_from_program target)
  set_property(GLOBAL APPEND PROPERTY KOLTAR_EXPORT_LIBS ${target})
endfunction()

# koltar_add_rcdata(<target> <name> <file>)
# Files <file> (a source or a generated file) as the raw-data resource <name>
# of <target>: the Qt resource ":/koltar/rcdata/<NAME>" (the name upper-cased,
# as resource names are stored), which platform/ProgramResources finds by name.
# Each call makes its own small resource bundle, linked with the target.
function(koltar_add_rcdata target name file)
  string(TOUPPER "${name}" upper)
  get_filename_component(path "${file}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  string(MAKE_C_IDENTIFIER "koltar_rcdata_${target}_${upper}" bundle)
  set_source_files_properties("${path}" PROPERTIES QT_RESOURCE_ALIAS "${upper}")
  qt_add_resources(${target} ${bundle} PREFIX "/koltar/rcdata" FILES "${path}" OUTPUT_TARGETS made)
  if(made)
    # The bundle's object library holds generated code only.
    set_target_properties(${made} PROPERTIES AUTOMOC OFF AUTOUIC OFF)
  endif()
endfunction()
