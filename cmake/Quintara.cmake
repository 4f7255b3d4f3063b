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

# quintara_build_speed(): the build-time properties of every target the tree
# defines, set in one place once all folders are added. A target of several
# sources is a unity build: its sources are compiled in batches of
# QUINTARA_UNITY_BATCH as one unit, so the Qt and standard headers they share
# are read once a batch. The targets in QUINTARA_NO_UNITY, whose sources do not
# compile together, precompile cmake/Precompiled.h instead when they have
# several sources (a precompiled header costs about what four sources cost, so
# it pays only there). Off with -DQUINTARA_FAST_BUILD=OFF.
option(QUINTARA_FAST_BUILD "Unity builds and precompiled headers" ON)
set(QUINTARA_UNITY_BATCH 8 CACHE STRING "Sources per unity unit")
# Their sources have helpers or constants of one name in anonymous namespaces.
set(QUINTARA_NO_UNITY quintara_db quintara_module_loading_manifest
    CACHE STRING "Targets built one source at a time")

function(quintara_targets_of dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    quintara_targets_of(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(quintara_build_speed)
  if(NOT QUINTARA_FAST_BUILD)
    return()
  endif()
  quintara_targets_of(${PROJECT_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    list(LENGTH sources count)
    if(count LESS 2)
      continue()
    endif()
    if(NOT target IN_LIST QUINTARA_NO_UNITY)
      set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${QUINTARA_UNITY_BATCH})
    elseif(count GREATER 3)
      target_precompile_headers(${target} PRIVATE
        "$<$<COMPILE_LANGUAGE:CXX>:${PROJECT_SOURCE_DIR}/cmake/Precompiled.h>")
    endif()
  endforeach()
endfunction()
