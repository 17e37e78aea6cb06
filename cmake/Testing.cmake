# GoogleTest from Debian's googletest source package, built for whichever
# target this tree is configured for.
set(GOOGLETEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
add_subdirectory(${GOOGLETEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)

enable_testing()

# kestrane_test(NAME [OWN_MAIN] [WRAPPER command...] SOURCES... LIBS libs... [ARGS args...] [LABELS labels...])
# One test program is one CTest test; on Windows CTest runs it through Wine.
# LABELS window: the test uses the display, one such test at a time.
# OWN_MAIN: the program brings its own main() (to take arguments).
# WRAPPER: a script (with its own arguments) that CTest runs with the
# program's command line (Wine included) after them, to provide a service
# beside it.
function(kestrane_test name)
  cmake_parse_arguments(ARG "OWN_MAIN" "" "WRAPPER;SOURCES;LIBS;ARGS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_OWN_MAIN)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gmock)
  else()
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gmock_main)
  endif()
  if(ARG_WRAPPER)
    add_test(NAME ${name} COMMAND ${ARG_WRAPPER} ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:${name}>
                                  --gtest_brief=1 ${ARG_ARGS})
  else()
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1 ${ARG_ARGS})
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT 300 LABELS "${ARG_LABELS}")
  # Window tests share the display's pointer, focus and foreground window:
  # they take turns.
  if("window" IN_LIST ARG_LABELS)
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK display)
  endif()
endfunction()
