# Read by ctest before it runs (see kx_add_gtest_suites in KxTargets.cmake): lists the tests of one GoogleTest
# program and adds one ctest entry per test suite, named <program>.<suite>, which runs the suite's tests in one
# process (--gtest_filter=<suite>.*). A value-parameterized suite gets one entry per parameter value
# (<program>.<suite>/<value>), so that the rows of a large table run side by side. A failing entry names its
# failing tests in its output; a hanging one times out on its own. An entry whose tests all skip (the child
# halves of tests that start the program again) counts as skipped.
#
# Set by the generated file that includes this one:
#   KX_SUITES_PROGRAM     the test program
#   KX_SUITES_NAME        its target name: prefix of the entries, and <name>_TESTS lists the entries
#   KX_SUITES_FILE        the file of entries, written again when the program or the settings are newer
#   KX_SUITES_SETTINGS    the generated file that includes this one
#   KX_SUITES_LABELS      labels of every entry
#   KX_SUITES_TIMEOUT     time-out of each entry in seconds
#   KX_SUITES_ENVIRONMENT environment of each entry

cmake_policy(VERSION 3.25)

if(NOT EXISTS "${KX_SUITES_PROGRAM}")
    add_test(${KX_SUITES_NAME}_NOT_BUILT ${KX_SUITES_NAME}_NOT_BUILT)
    return()
endif()

# The entries of the program's listing: "<suite>" or "<suite>/<value>" for each, with its gtest filter.
function(kx_suite_entries listing out_names out_filters)
    string(REGEX REPLACE "  #[^\n]*" "" listing "${listing}")
    string(REGEX REPLACE "[;\\[\\]]" "" listing "${listing}")
    string(REPLACE "\n" ";" lines "${listing}")
    set(names "")
    set(filters "")
    set(suite "")
    foreach(line IN LISTS lines)
        if(line MATCHES "^([A-Za-z0-9_/]+)\\.$")
            set(suite ${CMAKE_MATCH_1})
            list(APPEND names ${suite})
            list(APPEND filters "${suite}.*")
        elseif(suite AND line MATCHES "^  [A-Za-z0-9_]+/([A-Za-z0-9_]+)$")
            # A parameterized test: its suite's entry gives way to one entry per parameter value.
            list(REMOVE_ITEM names ${suite})
            list(REMOVE_ITEM filters "${suite}.*")
            if(NOT "${suite}/${CMAKE_MATCH_1}" IN_LIST names)
                list(APPEND names "${suite}/${CMAKE_MATCH_1}")
                list(APPEND filters "${suite}.*/${CMAKE_MATCH_1}")
            endif()
        endif()
    endforeach()
    set(${out_names} ${names} PARENT_SCOPE)
    set(${out_filters} ${filters} PARENT_SCOPE)
endfunction()

function(kx_write_suite_entries)
    execute_process(COMMAND "${KX_SUITES_PROGRAM}" --gtest_list_tests
                    OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result TIMEOUT 60)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${KX_SUITES_PROGRAM} --gtest_list_tests failed (${result}):\n${listing}\n${errors}")
    endif()
    kx_suite_entries("${listing}" names filters)
    set(script "")
    set(entries "")
    foreach(name filter IN ZIP_LISTS names filters)
        set(entry "${KX_SUITES_NAME}.${name}")
        list(APPEND entries "${entry}")
        string(APPEND script
            "add_test([==[${entry}]==] [==[${KX_SUITES_PROGRAM}]==] [==[--gtest_filter=${filter}]==])\n"
            "set_tests_properties([==[${entry}]==] PROPERTIES LABELS [==[${KX_SUITES_LABELS}]==]"
            " TIMEOUT ${KX_SUITES_TIMEOUT} ENVIRONMENT [==[${KX_SUITES_ENVIRONMENT}]==]"
            " SKIP_REGULAR_EXPRESSION [==[\\[  PASSED  \\] 0 tests]==])\n")
    endforeach()
    string(APPEND script "set([==[${KX_SUITES_NAME}_TESTS]==] [==[${entries}]==])\n")
    file(WRITE "${KX_SUITES_FILE}" "${script}")
endfunction()

if(NOT EXISTS "${KX_SUITES_FILE}" OR NOT "${KX_SUITES_FILE}" IS_NEWER_THAN "${KX_SUITES_PROGRAM}"
   OR NOT "${KX_SUITES_FILE}" IS_NEWER_THAN "${KX_SUITES_SETTINGS}"
   OR NOT "${KX_SUITES_FILE}" IS_NEWER_THAN "${CMAKE_CURRENT_LIST_FILE}")
    kx_write_suite_entries()
endif()
include("${KX_SUITES_FILE}")
