# Read by ctest before it runs (see kx_add_gtest_suites in KxTargets.cmake): lists the tests of one GoogleTest
# program and adds ctest entries that each run whole test suites in one process: a suite with enough tests alone
# (<program>.<suite>, --gtest_filter=<suite>.*), neighbouring small suites together (<program>.<suite>+<suite>+...,
# so that `ctest -R <suite>` still finds each one), a large value-parameterized suite as one entry per parameter
# value (<program>.<suite>/<value>), so that the rows of a large table run side by side. A failing entry names its
# failing tests in its output; a hanging one times out on its own. An entry whose tests all skip (the child halves
# of tests that start the program again) counts as skipped: the test main then exits with 77; a failing test never
# does, and nothing the tests print decides it.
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

# Suites that run together in one entry: until they hold this many tests or this many suites. Each process costs a
# start of its own (the program, Qt, fonts), which small suites would mostly spend on starting.
set(KX_SUITES_GROUP_TESTS 80)
set(KX_SUITES_GROUP_SUITES 20)
# A parameterized suite of this many tests or more runs as one entry per parameter value.
set(KX_SUITES_SPLIT_TESTS 40)

# Ends the group of suites being gathered: one entry named after its suites, joined by "+".
macro(kx_end_suite_group)
    if(NOT "${group}" STREQUAL "")
        list(JOIN group "+" name)
        list(JOIN group ".*:" filter)
        list(APPEND names "${name}")
        list(APPEND filters "${filter}.*")
        list(APPEND costs ${group_tests})
    endif()
    set(group "")
    set(group_tests 0)
endmacro()

# The entries of the program's listing, with their gtest filters and costs: small suites in groups, a larger one
# alone, a large parameterized one as one entry per parameter value ("<suite>/<value>"). The cost, by which ctest
# starts the larger entries first (ctest keeps a cost that is set; its measurements never replace it), is the number
# of tests; the entries of a parameterized suite cost what the whole suite does, since it is split for being large.
function(kx_suite_entries listing out_names out_filters out_costs)
    string(REGEX REPLACE "  #[^\n]*" "" listing "${listing}")
    string(REGEX REPLACE "[;\\[\\]]" "" listing "${listing}")
    string(REPLACE "\n" ";" lines "${listing}")
    set(suites "")
    set(suite "")
    foreach(line IN LISTS lines)
        if(line MATCHES "^([A-Za-z0-9_/]+)\\.$")
            set(suite ${CMAKE_MATCH_1})
            list(APPEND suites ${suite})
            set(tests_${suite} 0)
            set(values_${suite} "")
        elseif(suite AND line MATCHES "^  [A-Za-z0-9_]+(/[A-Za-z0-9_]+)?$")
            math(EXPR tests_${suite} "${tests_${suite}} + 1")
            if(NOT "${CMAKE_MATCH_1}" STREQUAL "")
                string(SUBSTRING "${CMAKE_MATCH_1}" 1 -1 value)
                list(APPEND values_${suite} ${value})
            endif()
        endif()
    endforeach()
    set(names "")
    set(filters "")
    set(costs "")
    kx_end_suite_group()
    foreach(suite IN LISTS suites)
        if(NOT "${values_${suite}}" STREQUAL "" AND tests_${suite} GREATER_EQUAL KX_SUITES_SPLIT_TESTS)
            kx_end_suite_group()
            list(REMOVE_DUPLICATES values_${suite})
            foreach(value IN LISTS values_${suite})
                list(APPEND names "${suite}/${value}")
                list(APPEND filters "${suite}.*/${value}")
                list(APPEND costs ${tests_${suite}})
            endforeach()
            continue()
        endif()
        list(APPEND group ${suite})
        math(EXPR group_tests "${group_tests} + ${tests_${suite}}")
        list(LENGTH group group_suites)
        if(group_tests GREATER_EQUAL KX_SUITES_GROUP_TESTS OR group_suites GREATER_EQUAL KX_SUITES_GROUP_SUITES)
            kx_end_suite_group()
        endif()
    endforeach()
    kx_end_suite_group()
    set(${out_names} ${names} PARENT_SCOPE)
    set(${out_filters} ${filters} PARENT_SCOPE)
    set(${out_costs} ${costs} PARENT_SCOPE)
endfunction()

function(kx_write_suite_entries)
    execute_process(COMMAND "${KX_SUITES_PROGRAM}" --gtest_list_tests
                    OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result TIMEOUT 60)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${KX_SUITES_PROGRAM} --gtest_list_tests failed (${result}):\n${listing}\n${errors}")
    endif()
    kx_suite_entries("${listing}" names filters costs)
    set(script "")
    set(entries "")
    foreach(name filter cost IN ZIP_LISTS names filters costs)
        set(entry "${KX_SUITES_NAME}.${name}")
        list(APPEND entries "${entry}")
        string(APPEND script
            "add_test([==[${entry}]==] [==[${KX_SUITES_PROGRAM}]==] [==[--gtest_filter=${filter}]==])\n"
            "set_tests_properties([==[${entry}]==] PROPERTIES LABELS [==[${KX_SUITES_LABELS}]==]"
            " COST ${cost} TIMEOUT ${KX_SUITES_TIMEOUT} ENVIRONMENT [==[${KX_SUITES_ENVIRONMENT}]==]"
            " SKIP_RETURN_CODE 77)\n")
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
