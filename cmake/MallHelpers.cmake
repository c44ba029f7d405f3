# Every .cpp under the given folders (recursively) belongs to the target; new files need no
# edit of a CMakeLists.txt.
function(mall_sources out)
    set(all)
    foreach(dir IN LISTS ARGN)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS
             ${dir}/*.cpp ${dir}/*.h ${dir}/*.qrc)
        list(APPEND all ${found})
    endforeach()
    set(${out} ${all} PARENT_SCOPE)
endfunction()

# One test program per tests/<Folder>/tst_<Name>.cpp, registered with CTest and run offscreen.
# Extra libraries come after LIBS.
function(mall_add_tests folder)
    cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
    file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
    file(GLOB helpers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    # The folder's programs share one precompiled header, built once for a small host program
    # (Qt Test defines a per-folder macro, so one header for all folders would not be used).
    set(pch_host ${folder}_pch)
    add_executable(${pch_host} ${PROJECT_SOURCE_DIR}/tests/pch/TestPchHost.cpp)
    target_link_libraries(${pch_host} PRIVATE testsupport ${ARG_LIBS})
    target_precompile_headers(${pch_host} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/TestPch.h)
    foreach(src IN LISTS tests)
        get_filename_component(name ${src} NAME_WE)
        set(target ${folder}_${name})
        add_executable(${target} ${src} ${helpers})
        target_link_libraries(${target} PRIVATE testsupport ${ARG_LIBS})
        target_precompile_headers(${target} REUSE_FROM ${pch_host})
        add_test(NAME ${folder}.${name} COMMAND ${target})
        set_tests_properties(${folder}.${name} PROPERTIES
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;MALL_TEST_OUTPUT=${CMAKE_BINARY_DIR}/test-output;QTWEBENGINE_CHROMIUM_FLAGS=--no-sandbox --disable-gpu;QTWEBENGINE_DISABLE_SANDBOX=1"
            TIMEOUT 300)
    endforeach()
endfunction()
