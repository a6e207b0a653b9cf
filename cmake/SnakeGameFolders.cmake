# The games' test, fuzz and benchmark folders, one function per kind of folder,
# each called from that folder's CMakeLists.txt. <prog> is the game's program
# (ondrik): it prefixes every target the folder makes, so that names stay unique
# across the project, and <prog>_data is the target that fills its run folder.
# <run dir var> names the variable holding that run folder (ONDRIK_RUN).

# Unit tests: one executable per test_*.cpp, linked with the game's library and
# the shared helpers of the folder (every other .cpp there). They run in the
# game's run folder so the generated files load as they do for the player.
# <PROG>_RUN_DIR and <PROG>_SOURCE_DIR tell them where the game runs from and
# where its sources are; DEFINITIONS adds more.
#   snake_unit_tests(<prog> <library> <run dir var> [DEFINITIONS <definition>...])
function(snake_unit_tests prog library run_var)
  cmake_parse_arguments(PARSE_ARGV 3 ARG "" "" "DEFINITIONS")
  string(TOUPPER ${prog} PROG)
  file(GLOB support CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/test_*.cpp)
  if(tests)
    list(REMOVE_ITEM support ${tests})
  endif()
  set(definitions
    "${PROG}_RUN_DIR=\"${${run_var}}\""
    "${PROG}_SOURCE_DIR=\"${CMAKE_CURRENT_SOURCE_DIR}/..\""
    ${ARG_DEFINITIONS})
  add_library(${prog}_test_support INTERFACE)
  if(support)
    add_library(${prog}_test_helpers STATIC ${support})
    target_link_libraries(${prog}_test_helpers PUBLIC ${library} GTest::gtest)
    target_include_directories(${prog}_test_helpers PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_compile_definitions(${prog}_test_helpers PUBLIC ${definitions})
    target_link_libraries(${prog}_test_support INTERFACE ${prog}_test_helpers)
  endif()
  target_link_libraries(${prog}_test_support INTERFACE ${library} GTest::gtest)
  target_include_directories(${prog}_test_support INTERFACE ${CMAKE_CURRENT_SOURCE_DIR})
  target_compile_definitions(${prog}_test_support INTERFACE ${definitions})

  foreach(test_src ${tests})
    get_filename_component(test_name ${test_src} NAME_WE)
    set(target ${prog}_${test_name})
    add_executable(${target} ${test_src})
    target_link_libraries(${target} PRIVATE ${prog}_test_support GTest::gtest_main)
    add_dependencies(${target} ${prog}_data)
    gtest_discover_tests(${target}
      WORKING_DIRECTORY ${${run_var}}
      DISCOVERY_MODE PRE_TEST
      PROPERTIES LABELS unit)
  endforeach()
endfunction()

# End-to-end tests: one executable per e2e_*_test.cpp, each running the real
# program under its own virtual X server, one test at a time; e2e_tour_test is
# the session the sanitizer build also runs. The folder's other .cpp files and
# its headers serve them all through the interface target <prog>_e2e, which
# links the shared harness (and LIBRARIES) and defines <PROG>_RUN_DIR and
# DEFINITIONS. Each test waits for the program and for the DEPENDS targets.
#   snake_e2e_tests(<prog> <run dir var> [LIBRARIES <library>...]
#                   [DEFINITIONS <definition>...] [DEPENDS <target>...])
function(snake_e2e_tests prog run_var)
  cmake_parse_arguments(PARSE_ARGV 2 ARG "" "" "LIBRARIES;DEFINITIONS;DEPENDS")
  string(TOUPPER ${prog} PROG)
  file(GLOB support CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/e2e_*_test.cpp)
  if(tests)
    list(REMOVE_ITEM support ${tests})
  endif()
  add_library(${prog}_e2e INTERFACE)
  target_include_directories(${prog}_e2e INTERFACE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${prog}_e2e INTERFACE e2e_session ${ARG_LIBRARIES})
  target_compile_definitions(${prog}_e2e INTERFACE "${PROG}_RUN_DIR=\"${${run_var}}\"" ${ARG_DEFINITIONS})
  if(support)
    target_sources(${prog}_e2e INTERFACE ${support})
  endif()

  foreach(test_src ${tests})
    get_filename_component(test_name ${test_src} NAME_WE)
    set(target ${prog}_${test_name})
    add_executable(${target} ${test_src})
    target_link_libraries(${target} PRIVATE ${prog}_e2e GTest::gtest_main)
    if(ARG_DEPENDS)
      add_dependencies(${target} ${ARG_DEPENDS})
    endif()
    if(TARGET ${prog})
      add_dependencies(${target} ${prog})
    endif()
    set(labels e2e)
    if(test_name STREQUAL "e2e_tour_test")
      set(labels sanitizer)
    endif()
    gtest_discover_tests(${target}
      DISCOVERY_MODE PRE_TEST
      PROPERTIES LABELS ${labels} TIMEOUT 300 RESOURCE_LOCK virtual_x_server)
  endforeach()
endfunction()

# libFuzzer targets for the readers of outside files: fuzz_<name>.cpp, seeds in
# corpus_<name>/. The target is <prog>_fuzz_<name>; the executable keeps the
# plain name inside the folder, where scripts/run_fuzzers.sh looks for it.
#   snake_fuzz_targets(<prog> <library>)
function(snake_fuzz_targets prog library)
  file(GLOB fuzzers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_*.cpp)
  foreach(fuzz_src ${fuzzers})
    get_filename_component(fuzz_name ${fuzz_src} NAME_WE)
    set(target ${prog}_${fuzz_name})
    add_executable(${target} ${fuzz_src})
    target_link_libraries(${target} PRIVATE ${library})
    target_link_options(${target} PRIVATE -fsanitize=fuzzer)
    set_target_properties(${target} PROPERTIES OUTPUT_NAME ${fuzz_name})
  endforeach()
endfunction()

# The benchmark <prog>_bench from every .cpp of the folder, linked with the
# game's library, its end-to-end helpers (<prog>_e2e, which bring the shared
# harness and bench_table.h) and the further libraries given. Not a test:
# ./bench.sh builds and runs it.
#   snake_benchmark(<prog> <library> [<library>...])
function(snake_benchmark prog library)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${prog}_bench ${sources})
  target_link_libraries(${prog}_bench PRIVATE ${library} ${prog}_e2e ${ARGN})
  if(TARGET ${prog})
    add_dependencies(${prog}_bench ${prog})
  endif()
endfunction()
