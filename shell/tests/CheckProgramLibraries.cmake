# cmake -DPROGRAM=<koltar2017> -DMODULE=<libkoltar2017pfr.so> -P CheckProgramLibraries.cmake
# Fails when the program is linked with a library that only the pre-filled
# return window needs (Qt WebEngine, Qt Quick, QML, Qt OpenGL), or when the
# window's library calls a function that neither it, its own libraries nor
# the program's exports have (it would then not load into the program).

find_program(LDD ldd REQUIRED)
find_program(NM nm REQUIRED)

execute_process(COMMAND ${LDD} ${PROGRAM} OUTPUT_VARIABLE libraries RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "ldd ${PROGRAM} failed")
endif()
string(REGEX MATCHALL "libQt6(WebEngine|Quick|Qml|OpenGL)[A-Za-z]*\\.so[.0-9]*" heavy "${libraries}")
if(heavy)
  list(REMOVE_DUPLICATES heavy)
  message(FATAL_ERROR "the program is linked with ${heavy}")
endif()

# "undefined symbol: NAME (module)" for each function the module's own
# libraries do not resolve.
execute_process(COMMAND ${LDD} -r ${MODULE} OUTPUT_VARIABLE report ERROR_VARIABLE report_errors)
string(REGEX MATCHALL "undefined symbol: [^ \t\n(]+" undefined "${report}${report_errors}")
execute_process(COMMAND ${NM} -D --defined-only ${PROGRAM} OUTPUT_VARIABLE exported RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "nm -D ${PROGRAM} failed")
endif()
set(missing)
foreach(line IN LISTS undefined)
  string(REPLACE "undefined symbol: " "" name "${line}")
  string(FIND "${exported}" " ${name}\n" at)
  if(at LESS 0)
    list(APPEND missing ${name})
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "the window's library needs functions the program does not export: ${missing}")
endif()
list(LENGTH undefined count)
message(STATUS "no heavy library linked; ${count} function(s) of the window's library found among the program's exports")
