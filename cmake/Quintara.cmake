# quintara_test(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2 [QT])
# Builds a GoogleTest executable and registers its cases with CTest.
# With QT the test runs under a QApplication (offscreen platform).
function(quintara_test name)
  cmake_parse_arguments(T "QT" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  if(T_QT)
    target_link_libraries(${name} PRIVATE quintara_qt_gtest_main)
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock ${T_LIBS})
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tools/lsan.supp")
endfunction()

# quintara_build_speed(): the build-time properties of the tree's targets, set
# in one place once all folders are added.
#  - The targets in QUINTARA_UNITY_TARGETS are unity builds: their sources are
#    compiled in batches of QUINTARA_UNITY_BATCH as one unit, so the Qt and
#    standard headers they share are read once a batch. A target joins the list
#    once its sources compile together (no two with a helper of one name in an
#    anonymous namespace).
#  - The targets in QUINTARA_PRECOMPILED_TARGETS, of many sources that cannot be
#    batched, precompile cmake/Precompiled.h instead (a precompiled header costs
#    about what four sources cost, so it pays only there).
# Off with -DQUINTARA_FAST_BUILD=OFF.
option(QUINTARA_FAST_BUILD "Unity builds and precompiled headers" ON)
set(QUINTARA_UNITY_BATCH 8)
set(QUINTARA_UNITY_TARGETS
    quintara_rtl quintara_ui quintara_report quintara_matrix quintara_soap
    quintara_server_engine quintara_server_postgres quintara_server_schema
    quintara_basewindows quintara_module_forms quintara_module_frame quintara_module_mirror_invoice
    quintara_module_text quintara_module_ws ws_generator
    quintara_host_cli quintara_host_manifest quintara_host_window
    platform_rtl_tests platform_db_tests platform_ui_tests platform_report_test platform_report_ui_test matrix_tests
    server_front_end_test server_schema_tests server_session_test server_statements_test
)
set(QUINTARA_PRECOMPILED_TARGETS quintara_db)

function(quintara_build_speed)
  if(NOT QUINTARA_FAST_BUILD)
    return()
  endif()
  foreach(target IN LISTS QUINTARA_UNITY_TARGETS)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${QUINTARA_UNITY_BATCH})
  endforeach()
  foreach(target IN LISTS QUINTARA_PRECOMPILED_TARGETS)
    target_precompile_headers(${target} PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:${PROJECT_SOURCE_DIR}/cmake/Precompiled.h>")
  endforeach()
endfunction()
