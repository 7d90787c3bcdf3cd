# Writes OUTPUT with the date of the build (SOURCE_DATE_EPOCH when set, for reproducible builds),
# touching the file only when the date changed, so that a build on the same day rebuilds nothing.
string(TIMESTAMP today "%Y-%m-%d" UTC)
set(text "#pragma once\n#define FERNBROOK_BUILD_DATE \"${today}\"\n")
if(EXISTS "${OUTPUT}")
    file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL text)
    file(WRITE "${OUTPUT}" "${text}")
endif()
