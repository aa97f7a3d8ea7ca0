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

# orv_test(<name> <folder> DEPS targets...): one test program per test folder, every test discovered by CTest.
function(orv_test name folder)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${folder}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${M_DEPS} orv_test_support GTest::gtest GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 120 ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
