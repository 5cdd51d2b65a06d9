# The program's version as res/version.h defines it, read here for CMake, for
# tools/package.sh and for the packages' tests. Included, it sets MORVICK_VERSION
# ("MAJOR.MINOR"); run with cmake -P, it prints it.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/../res/version.h version_lines
     REGEX "^#define MORVICK_VERSION_(MAJOR|MINOR) [0-9]+$")
string(REGEX REPLACE ".*MAJOR ([0-9]+).*MINOR ([0-9]+).*" "\\1.\\2" MORVICK_VERSION
       "${version_lines}")
if(NOT MORVICK_VERSION MATCHES "^[0-9]+\\.[0-9]+$")
    message(FATAL_ERROR "res/version.h holds no version.")
endif()
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${MORVICK_VERSION}")
endif()
