# ard_test(<name> SOURCES <files...> LIBS <targets...>)
# One GoogleTest executable, registered with CTest test by test.
include(GoogleTest)
find_package(GTest REQUIRED)
function(ard_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  gtest_discover_tests(${name}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ARD_SOURCE_DIR=${PROJECT_SOURCE_DIR};ARD_STAGE_DIR=${ARD_STAGE_DIR}"
    DISCOVERY_TIMEOUT 60)
endfunction()
