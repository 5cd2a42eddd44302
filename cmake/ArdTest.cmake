include(GoogleTest)
find_package(GTest REQUIRED)

# ard_test(<name> SOURCES <files...> LIBS <targets...>): one GoogleTest executable,
# registered with CTest test by test, run headless, with the default start hook.
function(ard_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT TARGET ardteststart)
    add_library(ardteststart OBJECT ${PROJECT_SOURCE_DIR}/tests/support/starthook.cpp)
    target_include_directories(ardteststart PRIVATE ${PROJECT_SOURCE_DIR})
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ardteststart ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(${name} PRIVATE
    ARD_SOURCE_DIR="${PROJECT_SOURCE_DIR}" ARD_STAGE_DIR="${ARD_STAGE_DIR}")
  gtest_discover_tests(${name}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
endfunction()

# ard_test_folder(<prefix> LIBS <targets...>): one executable per *_test.cpp of the
# current folder, named <prefix>_<file>.
function(ard_test_folder prefix)
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  foreach(src ${tests})
    get_filename_component(stem ${src} NAME_WE)
    ard_test(${prefix}_${stem} SOURCES ${src} LIBS ${T_LIBS})
  endforeach()
endfunction()
