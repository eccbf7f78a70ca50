# The version records of the two deliverables, generated from the project
# version into a header that only the version-information unit includes.
set(KOLTAR_VERSION_MAJOR ${PROJECT_VERSION_MAJOR})
set(KOLTAR_VERSION_MINOR ${PROJECT_VERSION_MINOR})
set(KOLTAR_VERSION_RELEASE ${PROJECT_VERSION_PATCH})
if(PROJECT_VERSION_TWEAK STREQUAL "")
  set(KOLTAR_VERSION_BUILD 0)
else()
  set(KOLTAR_VERSION_BUILD ${PROJECT_VERSION_TWEAK})
endif()
set(KOLTAR_COMPANY_NAME "Morvik")
set(KOLTAR_LEGAL_COPYRIGHT "Copyright © Morvik")
configure_file(${CMAKE_CURRENT_LIST_DIR}/Vosk2VersionData.h.in
  ${CMAKE_CURRENT_BINARY_DIR}/generated/vosk2lib/Vosk2VersionData.h @ONLY)
target_include_directories(koltar_vosk2lib PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/generated)
target_link_libraries(koltar_vosk2lib PRIVATE ${CMAKE_DL_LIBS})
