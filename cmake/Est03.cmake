# Build helpers shared by every folder: warnings, sanitizers, libraries and tests.

add_library(est03_options INTERFACE)
target_compile_options(est03_options INTERFACE -Wall -Wextra -Wpedantic -Wno-unused-parameter)
if(EST03_WERROR)
  target_compile_options(est03_options INTERFACE -Werror)
endif()
if(EST03_SANITIZE)
  target_compile_options(est03_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(est03_options INTERFACE -fsanitize=address,undefined)
endif()
# Fuzzing builds give every library the fuzzer's coverage, so that libFuzzer
# sees the code under test and not only its harness.
if(EST03_FUZZ)
  target_compile_options(est03_options INTERFACE -fsanitize=fuzzer-no-link)
endif()

# est03_add_library(<target> [RECURSIVE] [DEPS <targets>...])
# A static (position-independent) library made of every source, form and
# resource file of the calling folder; with RECURSIVE, of its sub-folders
# too. A sub-folder that is a library of its own is added by the folder's
# CMakeLists.txt with add_subdirectory.
function(est03_add_library target)
  cmake_parse_arguments(ARG "RECURSIVE" "" "DEPS" ${ARGN})
  set(patterns *.cpp *.h *.ui *.qrc)
  list(TRANSFORM patterns PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  if(ARG_RECURSIVE)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${patterns})
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC est03_options ${ARG_DEPS})
endfunction()

# est03_add_test(<name> SOURCES <files>... LIBS <targets>...)
# One QtTest program registered with CTest, run on the offscreen platform
# with LeakSanitizer on (system libraries' own leaks suppressed by
# tests/lsan.supp, each with its reason).
function(est03_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE est03_options Qt6::Test ${ARG_LIBS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=1;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp;QTEST_FUNCTION_TIMEOUT=900000"
    TIMEOUT 1800)
endfunction()
