# kx_add_library(NAME DEPENDS ... [UI_DEPENDS ...]): each library becomes two static libraries.
#   NAME     the computation: every source below NAME/ outside tests/, testsupport/, the ui/ folders and the window
#            sources of the platform layer; it links DEPENDS (Qt Core and Gui, the computation targets below it and
#            the libraries of outside formats), never Qt Widgets, so no computation can open a window.
#   NAME_ui  the user interface: the ui/ folders and the window sources of Kx_Base/platform; it links NAME, the
#            user-interface targets of the libraries in DEPENDS, Qt Widgets and PrintSupport and UI_DEPENDS.
# Both have the library root as include path and the same module name for their resources. Sources of NAME/tests/
# become one GoogleTest executable NAME_tests; it links NAME_ui when NAME has one.
#
# The four upper libraries call each other both ways; since all are static, a DEPENDS list may
# name a library that is declared later (CMake resolves static cycles at link time).

# The precompiled header of computation targets names no QtWidgets header; user-interface targets, programs and
# tests add the widget base.
set(KX_PCH_HEADERS <QtCore/QString> <QtCore/QStringList> <QtCore/QList> <QtCore/QHash> <QtCore/QMap>
    <QtCore/QFile> <QtCore/QDir> <QtCore/QVariant> <vector> <string> <memory>
    <algorithm> <functional> <cmath>)
set(KX_UI_PCH_HEADERS ${KX_PCH_HEADERS} <QtWidgets/QWidget>)
set(KX_TEST_PCH_HEADERS ${KX_UI_PCH_HEADERS} <gtest/gtest.h>)

# kx_precompile_headers(TARGET DONOR HEADERS...): TARGET's precompiled header of HEADERS, with GCC the one of DONOR
# (kx_pch_computation, kx_pch_ui, kx_pch_tests), so that each header list is compiled once: GCC takes a
# precompiled header into a compile that defines more (the module name, further Qt modules), as long as the headers
# do not use those definitions, and each donor defines only what all its takers define. Clang refuses a precompiled
# header made with other definitions.
set(KX_SHARE_PCH OFF)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT CMAKE_DISABLE_PRECOMPILE_HEADERS)
    set(KX_SHARE_PCH ON)
    set(kx_pch_source ${CMAKE_CURRENT_BINARY_DIR}/kx_pch_donor.cpp)
    file(CONFIGURE OUTPUT ${kx_pch_source} CONTENT "// The object of a target that only lends its precompiled header.\n")
    add_library(kx_pch_computation OBJECT EXCLUDE_FROM_ALL ${kx_pch_source})
    target_link_libraries(kx_pch_computation PRIVATE Qt6::Core Qt6::Gui)
    target_precompile_headers(kx_pch_computation PRIVATE ${KX_PCH_HEADERS})
    add_library(kx_pch_ui OBJECT EXCLUDE_FROM_ALL ${kx_pch_source})
    target_link_libraries(kx_pch_ui PRIVATE Qt6::Core Qt6::Gui Qt6::Widgets Qt6::PrintSupport)
    target_precompile_headers(kx_pch_ui PRIVATE ${KX_UI_PCH_HEADERS})
    if(KX_BUILD_TESTS)
        add_library(kx_pch_tests OBJECT EXCLUDE_FROM_ALL ${kx_pch_source})
        target_link_libraries(kx_pch_tests PRIVATE Qt6::Core Qt6::Gui Qt6::Widgets Qt6::PrintSupport GTest::gtest)
        target_precompile_headers(kx_pch_tests PRIVATE ${KX_TEST_PCH_HEADERS})
        target_compile_options(kx_pch_tests PRIVATE ${KX_TEST_OPTIONS})
    endif()
endif()

function(kx_precompile_headers target donor)
    if(KX_SHARE_PCH AND TARGET ${donor})
        target_precompile_headers(${target} REUSE_FROM ${donor})
    else()
        target_precompile_headers(${target} PRIVATE ${ARGN})
    endif()
endfunction()

# The window, dialog, control, menu and printer sources of the platform layer: the header names that
# tools/check-layers keeps computation sources from including (one list for both).
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/../tools/check-layers kx_platform_ui_lines REGEX "^platform_ui\\+?='")
set(KX_PLATFORM_UI "")
foreach(line IN LISTS kx_platform_ui_lines)
    string(REGEX REPLACE "^platform_ui\\+?='\\|?([^']*)'$" "\\1" names "${line}")
    string(REPLACE "|" ";" names "${names}")
    list(APPEND KX_PLATFORM_UI ${names})
endforeach()
list(JOIN KX_PLATFORM_UI "|" kx_platform_ui_regex)
# The registration of all resources of a library (Kx<Short>RegisterResources) installs the dialogs of the
# decisions: it belongs to the user interface, the registration of the computations' strings does not.
set(KX_UI_SOURCE_REGEX "/ui/|/platform/(${kx_platform_ui_regex})\\.(cpp|h)$|/Kx[A-Za-z]*RegisterResources\\.(cpp|h)$")

function(kx_collect_sources out dir)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
        ${dir}/*.cpp ${dir}/*.h ${dir}/*.qrc)
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# The folders of the computation archives whose code the tests run most (measured under the sanitizers: names and
# strings, files and the editor's text, the point store, the triangulation core, the settings, the native and NAS
# files, profiles, terrain models, geoids, the adjustment, stake-out). With KX_HOT_COMPUTATION_OPTIONS (the
# sanitizer build) their sources form an archive NAME_hot of their own, compiled with those options.
set(KX_HOT_FOLDERS "utilities|files|editor|points|dtm|app|geometry|stdfile|nas|profile|model|geoid|adjust|axistasks")
function(kx_add_library name)
    cmake_parse_arguments(ARG "" "" "DEPENDS;UI_DEPENDS" ${ARGN})
    set(root ${CMAKE_CURRENT_SOURCE_DIR}/${name})
    kx_collect_sources(sources ${root})
    list(FILTER sources EXCLUDE REGEX "^${root}/(tests|testsupport)/")
    list(FILTER sources INCLUDE REGEX "\\.(cpp|h|qrc)$")
    set(ui_sources ${sources})
    list(FILTER sources EXCLUDE REGEX "${KX_UI_SOURCE_REGEX}")
    list(FILTER ui_sources INCLUDE REGEX "${KX_UI_SOURCE_REGEX}")
    set(ui_depends "")
    foreach(dependency IN LISTS ARG_DEPENDS)
        if(dependency MATCHES "^Kx_")
            list(APPEND ui_depends ${dependency}_ui)
        endif()
    endforeach()
    if(NOT sources MATCHES "\\.cpp")
        # Nothing to compile yet: the library only carries its include path and dependencies.
        add_library(${name} INTERFACE ${sources})
        target_include_directories(${name} INTERFACE ${root})
        target_link_libraries(${name} INTERFACE ${ARG_DEPENDS})
    else()
        set(hot_sources "")
        if(KX_HOT_COMPUTATION_OPTIONS)
            set(hot_sources ${sources})
            list(FILTER hot_sources INCLUDE REGEX "^${root}/(${KX_HOT_FOLDERS})/")
            list(FILTER sources EXCLUDE REGEX "^${root}/(${KX_HOT_FOLDERS})/")
        endif()
        add_library(${name} STATIC ${sources})
        target_include_directories(${name} PUBLIC ${root})
        target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
        kx_precompile_headers(${name} kx_pch_computation ${KX_PCH_HEADERS})
        target_compile_options(${name} PRIVATE ${KX_COVERAGE_OPTIONS})
        # The module name under which the library's resources register (KXW_REGISTER_RESOURCES, ResourceRegistry).
        target_compile_definitions(${name} PRIVATE KXW_MODULE_NAME="${name}")
        # The string table of the computations (NAME/strings.txt) as the Qt resource ":/NAME/strings.txt", read by
        # the library's registration of its computations' resources (kxw::StringTable::LoadModuleTable).
        if(EXISTS ${root}/strings.txt)
            qt_add_resources(${name} ${name}_strings PREFIX /${name} BASE ${root} FILES ${root}/strings.txt)
        endif()
        if(hot_sources MATCHES "\\.cpp")
            # Both archives link each other: the hot code calls the rest and the rest the hot code.
            add_library(${name}_hot STATIC ${hot_sources})
            target_include_directories(${name}_hot PUBLIC ${root})
            target_link_libraries(${name}_hot PUBLIC ${ARG_DEPENDS} ${name})
            target_compile_options(${name}_hot PRIVATE ${KX_COVERAGE_OPTIONS} ${KX_HOT_COMPUTATION_OPTIONS})
            target_compile_definitions(${name}_hot PRIVATE KXW_MODULE_NAME="${name}")
            target_link_libraries(${name} PUBLIC ${name}_hot)
        endif()
    endif()
    if(NOT ui_sources MATCHES "\\.cpp")
        add_library(${name}_ui INTERFACE ${ui_sources})
        target_link_libraries(${name}_ui INTERFACE ${name} ${ui_depends} Qt6::Widgets Qt6::PrintSupport ${ARG_UI_DEPENDS})
    else()
        add_library(${name}_ui STATIC ${ui_sources})
        target_link_libraries(${name}_ui PUBLIC ${name} ${ui_depends} Qt6::Widgets Qt6::PrintSupport ${ARG_UI_DEPENDS})
        kx_precompile_headers(${name}_ui kx_pch_ui ${KX_UI_PCH_HEADERS})
        # No coverage from the user interface: the fuzz host answers every dialog and box at once, so its code
        # guides no input, and its counters (a third of all) were cleared and scanned after every input.
        target_compile_definitions(${name}_ui PRIVATE KXW_MODULE_NAME="${name}")
    endif()
    string(REPLACE "_" "" short ${name})
    if(EXISTS ${root}/${short}ResourceList.h)
        kx_add_resource_list_check(${name} ${root}/${short}ResourceList.h)
    endif()
    kx_add_testsupport(${name} ${root}/testsupport)
    kx_add_tests(${name} ${root}/tests)
endfunction()

# The test doubles of a library (NAME/testsupport/) become the static library NAME_testsupport, linked by the
# library's tests and by the tests and benchmarks of the libraries above it, never by a program.
function(kx_add_testsupport name dir)
    file(GLOB_RECURSE support_sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
    if(NOT support_sources)
        return()
    endif()
    add_library(${name}_testsupport STATIC EXCLUDE_FROM_ALL ${support_sources})
    target_include_directories(${name}_testsupport PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/${name})
    target_link_libraries(${name}_testsupport PUBLIC ${name}_ui)
    kx_precompile_headers(${name}_testsupport kx_pch_ui ${KX_UI_PCH_HEADERS})
    set_property(GLOBAL APPEND PROPERTY KX_TESTSUPPORT_LIBRARIES ${name}_testsupport)
endfunction()

# kx_optimised_test_source(SOURCE...): test sources whose own reference models (a plain vector of records, the
# linear scan of every name) take most of their tests' time compile optimised, alone and without the precompiled
# header of their program (made at -O0).
function(kx_optimised_test_source)
    set_source_files_properties(${ARGN} PROPERTIES SKIP_PRECOMPILE_HEADERS ON SKIP_UNITY_BUILD_INCLUSION ON)
    set_property(SOURCE ${ARGN} APPEND PROPERTY COMPILE_OPTIONS ${KX_OPTIMISED_TEST_OPTIONS})
endfunction()

# kx_test_data_folder(TARGET FOLDER): kxtest::DataFolder() of the test executable answers FOLDER. The path lives in
# one generated source without includes, so that the test sources do not depend on where the checkout is (ccache
# shares them) and the source that names it compiles at once in every clone.
function(kx_test_data_folder target folder)
    set(source ${CMAKE_CURRENT_BINARY_DIR}/${target}_DataFolder.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT
         "namespace kxtest\n{\nextern const char kDataFolderPath[];\nconst char kDataFolderPath[] = \"${folder}\";\n}\n")
    target_sources(${target} PRIVATE ${source})
    set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# kx_test_resources(TARGET FUNCTION): kxtest::RegisterResources() of the test executable calls FUNCTION (declared in
# FUNCTION.h), the registration function of the library it tests; the shared test main calls it before the tests.
function(kx_test_resources target function)
    set(source ${CMAKE_CURRENT_BINARY_DIR}/${target}_RegisterResources.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT
         "#include \"KxTestEnv.h\"\n#include \"${function}.h\"\n\nvoid kxtest::RegisterResources()\n{\n    ${function}();\n}\n")
    target_sources(${target} PRIVATE ${source})
    set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# The check that a library's resource list (NAME/<Short>ResourceList.h) names exactly the sources that define
# KXW_REGISTER_RESOURCES, as a ctest test NAME_resource_list.
function(kx_add_resource_list_check name list)
    if(NOT KX_BUILD_TESTS)
        return()
    endif()
    add_test(NAME ${name}_resource_list
             COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_CURRENT_SOURCE_DIR}/${name} -DLIST=${list}
                     -P ${PROJECT_SOURCE_DIR}/cmake/KxCheckResourceList.cmake)
    set_tests_properties(${name}_resource_list PROPERTIES LABELS ${name}_tests)
endfunction()

# kx_add_gtest_suites(TARGET): the tests of GoogleTest program TARGET as ctest entries, found by ctest at test time
# (cmake/KxTestSuites.cmake): each entry runs whole suites in one process (at most 300 s, room for the sanitizer
# build) and is named after them, TARGET.<suite> or TARGET.<suite>+<suite>...; a large parameterized suite runs as
# one entry per parameter value. Every entry carries TARGET as label, so that `ctest -L` runs some programs only.
function(kx_add_gtest_suites target)
    set(base ${CMAKE_CURRENT_BINARY_DIR}/${target})
    set(settings ${base}_suites_include.cmake)
    string(CONCAT content
        "set(KX_SUITES_PROGRAM [==[$<TARGET_FILE:${target}>]==])\n"
        "set(KX_SUITES_NAME ${target})\n"
        "set(KX_SUITES_FILE [==[${base}_suites.cmake]==])\n"
        "set(KX_SUITES_SETTINGS [==[${settings}]==])\n"
        "set(KX_SUITES_LABELS ${target})\n"
        "set(KX_SUITES_TIMEOUT 300)\n"
        "set(KX_SUITES_ENVIRONMENT [==[QT_QPA_PLATFORM=offscreen]==])\n"
        "set(KX_SUITES_COST_DATA [==[${PROJECT_BINARY_DIR}/Testing/Temporary/CTestCostData.txt]==])\n"
        "include([==[${PROJECT_SOURCE_DIR}/cmake/KxTestSuites.cmake]==])\n")
    file(GENERATE OUTPUT ${settings} CONTENT "${content}")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${settings})
endfunction()

# One GoogleTest executable per library or program, its suites run by ctest (kx_add_gtest_suites).
function(kx_add_tests name testdir)
    if(NOT KX_BUILD_TESTS)
        return()
    endif()
    file(GLOB_RECURSE test_sources CONFIGURE_DEPENDS ${testdir}/*.cpp ${testdir}/*.h)
    if(NOT test_sources)
        return()
    endif()
    add_executable(${name}_tests ${test_sources})
    target_compile_options(${name}_tests PRIVATE ${KX_TEST_OPTIONS})
    # The test doubles of this library and of those added before it (the libraries below it).
    get_property(support GLOBAL PROPERTY KX_TESTSUPPORT_LIBRARIES)
    target_link_libraries(${name}_tests PRIVATE ${name}_ui kx_testmain Kx_Base_testsupport ${support})
    target_include_directories(${name}_tests PRIVATE ${testdir})
    kx_test_data_folder(${name}_tests ${testdir}/data)
    # The registration function of library Kx_Xyz is KxXyzRegisterResources (Kx_Xyz/KxXyzRegisterResources.h).
    string(REPLACE "_" "" short ${name})
    kx_test_resources(${name}_tests ${short}RegisterResources)
    kx_precompile_headers(${name}_tests kx_pch_tests ${KX_TEST_PCH_HEADERS})
    kx_add_gtest_suites(${name}_tests)
endfunction()
