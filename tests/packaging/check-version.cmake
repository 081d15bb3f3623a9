# The Debian changelog's newest entry carries the project's version.
# usage: cmake -DVERSION=1.2.3 -DCHANGELOG=path -P check-version.cmake
file(STRINGS "${CHANGELOG}" first LIMIT_COUNT 1)
if(NOT first MATCHES "^dentaku \\(([^)]+)\\)")
  message(FATAL_ERROR "not a changelog entry: ${first}")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
  message(FATAL_ERROR "debian/changelog is at ${CMAKE_MATCH_1}, the project at ${VERSION}")
endif()
message(STATUS "changelog and project at ${VERSION}")
