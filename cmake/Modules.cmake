# One static library per source folder, its sources found by glob, so that adding a file needs no edit here
# and a broken file in one folder does not stop the others from building.

set(ORV_SRC ${PROJECT_SOURCE_DIR}/src)

# orv_module(<target> <folder> [DEPS targets...])
function(orv_module target folder)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.h ${folder}/*.qrc)
  list(FILTER srcs INCLUDE REGEX "\\.(cpp|qrc)$")
  if(NOT srcs)
    set(placeholder ${CMAKE_CURRENT_BINARY_DIR}/${target}_empty.cpp)
    # Written once: a file rewritten at every configure would be compiled, and everything relinked, each build.
    if(NOT EXISTS ${placeholder})
      file(WRITE ${placeholder} "// no sources yet\n")
    endif()
    set(srcs ${placeholder})
  endif()
  file(GLOB_RECURSE hdrs CONFIGURE_DEPENDS ${folder}/*.h)
  add_library(${target} STATIC ${srcs} ${hdrs})
  target_include_directories(${target} PUBLIC ${ORV_SRC})
  target_link_libraries(${target} PUBLIC ${M_DEPS})
endfunction()

# orv_test(<name> <folder> DEPS targets... [SOUND filter] [HEAVY filter]): one test program per test folder,
# every test discovered by CTest. The tests that SOUND names (a gtest filter) play on the run's one sound server
# and listen to what it mixed: they run one at a time, beside the others, so that none hears or delays another's
# streams. The tests that HEAVY names walk a whole long project with several threads of their own: each counts
# for several of the run's slots and gets a longer limit, so that a run on every core does not starve them.
function(orv_test name folder)
  cmake_parse_arguments(M "" "SOUND;HEAVY" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${folder}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${M_DEPS} orv_test_support GTest::gtest GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  # A limit that tells a hang, not a busy machine: the tests that start and kill the program take some 20 s
  # alone and over 2 min beside four times the cores' work. A sanitized build runs several times slower: its
  # tests get the time the asan target gives (a test's own TIMEOUT overrides ctest's --timeout).
  if(ORV_SANITIZE)
    set(limite 600)
  else()
    set(limite 300)
  endif()
  set(others "")
  if(M_SOUND)
    gtest_discover_tests(${name}
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 60
      TEST_FILTER "${M_SOUND}"
      TEST_LIST ${name}_SOUND_TESTS
      PROPERTIES TIMEOUT ${limite} ENVIRONMENT "QT_QPA_PLATFORM=offscreen" RESOURCE_LOCK sound_server)
    set(others "${M_SOUND}")
  endif()
  if(M_HEAVY)
    # A limit that tells a hang, not a busy machine: a walk of 1,000 pages takes some 45 s alone and over 8 min
    # beside four times the cores' work; sanitized, a walk of 300 pages some 4 min.
    if(ORV_SANITIZE)
      set(long 2400)
    else()
      set(long 1200)
    endif()
    gtest_discover_tests(${name}
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 60
      TEST_FILTER "${M_HEAVY}"
      TEST_LIST ${name}_HEAVY_TESTS
      PROPERTIES TIMEOUT ${long} PROCESSORS 4 ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    if(others)
      set(others "${others}:${M_HEAVY}")
    else()
      set(others "${M_HEAVY}")
    endif()
  endif()
  if(others)
    set(others "-${others}")
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    TEST_FILTER "${others}"
    PROPERTIES TIMEOUT ${limite} ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
