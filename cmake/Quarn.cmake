# Shared build rules: warnings as errors, sanitizers, and the helpers that every
# folder's CMakeLists.txt uses to declare its library, tests, benchmarks and fuzzers.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)

add_library(quarn_options INTERFACE)
target_compile_options(quarn_options INTERFACE -Wall -Wextra -Werror)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  # GCC 12 reports -Wrestrict inside libstdc++'s string code at -O2 and above (a known false
  # positive of that release); it would stop every optimised build of code that appends strings.
  target_compile_options(quarn_options INTERFACE -Wno-restrict)
endif()
target_include_directories(quarn_options INTERFACE ${PROJECT_SOURCE_DIR})
target_link_libraries(quarn_options INTERFACE Threads::Threads)
if(QUARN_SANITIZE)
  target_compile_options(quarn_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                 -fno-sanitize-recover=undefined)
  target_link_options(quarn_options INTERFACE -fsanitize=address,undefined)
endif()
if(QUARN_TSAN)
  # The whole suite runs once more under ThreadSanitizer (make test-tsan), in a build of its own.
  # Asio fences its handler memory with atomic_thread_fence, which GCC warns TSan cannot model.
  # Every file reads protobuf's headers as the installed library was built (see the header).
  target_compile_options(quarn_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer -Wno-tsan
                                                 -include ${PROJECT_SOURCE_DIR}/cmake/ProtobufLibraryLayout.h)
  target_link_options(quarn_options INTERFACE -fsanitize=thread)
endif()
if(QUARN_FUZZ)
  # rapidjson's internal stack does pointer arithmetic that clang's pointer-overflow check flags
  # on every document; it is not a fault of ours, and it would stop every fuzzer that reads JSON.
  # The function check cannot be emitted for coroutine frames together with coverage counters.
  target_compile_options(quarn_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined
                                                 -fno-sanitize=pointer-overflow,function)
  target_link_options(quarn_options INTERFACE -fsanitize=address,undefined)
endif()

# quarn_library(<name> [LIBS ...]): a static library from every .cpp below the current folder.
function(quarn_library name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    set(srcs ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} STATIC ${srcs})
  target_link_libraries(${name} PUBLIC quarn_options ${ARG_LIBS})
endfunction()

# The test folders whose binaries may link the composition root (quarn_entry, entry_test_support):
# the root's own tests, the app's, and the script, UI and resource tests that reach the managers
# as scripts do, through CS.Quarn.GameEntry, whose binding is the root's. Every other folder's
# tests link their subsystem only; a test that needs the whole host goes to tests/src/entry.
set(QUARN_WHOLE_HOST_TEST_FOLDERS app src/entry src/script src/ui src/resources)

# quarn_tests(<name> [LIBS ...]): one GoogleTest executable from every .cpp in the current folder,
# registered with CTest case by case.
function(quarn_tests name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(RELATIVE_PATH _folder ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  if((quarn_entry IN_LIST ARG_LIBS OR entry_test_support IN_LIST ARG_LIBS)
     AND NOT _folder IN_LIST QUARN_WHOLE_HOST_TEST_FOLDERS)
    message(FATAL_ERROR "${name} (tests/${_folder}) links the composition root: link the subsystem it tests, "
                        "or move the test that needs the whole host to tests/src/entry")
  endif()
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    return()  # a test folder that has no cases yet
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE quarn_options test_support GTest::gtest GTest::gmock GTest::gtest_main ${ARG_LIBS})
  set(props ENVIRONMENT "QUARN_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  if(QUARN_TSAN)
    # A ThreadSanitizer report fails its test at once; the file lists the known false reports.
    list(APPEND props ENVIRONMENT_MODIFICATION
         "TSAN_OPTIONS=set:halt_on_error=1:suppressions=${PROJECT_SOURCE_DIR}/tests/tsan-suppressions.txt")
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES ${props})
endfunction()

# quarn_bench(<name> <source> [LIBS ...])
function(quarn_bench name source)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE quarn_options benchmark::benchmark benchmark::benchmark_main ${ARG_LIBS})
endfunction()

# quarn_fuzzer(<name> <source> [LIBS ...]): a libFuzzer target (clang, QUARN_FUZZ=ON).
function(quarn_fuzzer name source)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE quarn_options ${ARG_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  add_dependencies(fuzzers ${name})
endfunction()

# Adds every direct subfolder of the current folder that has a CMakeLists.txt.
macro(quarn_add_subfolders)
  file(GLOB _children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT _children)
  foreach(_child ${_children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${_child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_child}/CMakeLists.txt)
      add_subdirectory(${_child})
    endif()
  endforeach()
endmacro()
