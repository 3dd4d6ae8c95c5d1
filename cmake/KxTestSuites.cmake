# Read by ctest before it runs (see kx_add_gtest_suites in KxTargets.cmake): lists the tests of one GoogleTest
# program and adds ctest entries that each run whole test suites in one process: a suite with enough tests alone
# (<program>.<suite>, --gtest_filter=<suite>.*), neighbouring small suites together (<program>.<suite>+<suite>+...,
# so that `ctest -R <suite>` still finds each one), a large value-parameterized suite as one entry per parameter
# value (<program>.<suite>/<value>), so that the rows of a large table run side by side, or per few values where each
# value has only a few tests (<program>.<suite>/<value>+<value>+...). A failing entry names its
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
#   KX_SUITES_COST_DATA   the times ctest measured in the runs before (Testing/Temporary/CTestCostData.txt)

cmake_policy(VERSION 3.25)

if(NOT EXISTS "${KX_SUITES_PROGRAM}")
    add_test(${KX_SUITES_NAME}_NOT_BUILT ${KX_SUITES_NAME}_NOT_BUILT)
    return()
endif()

# Suites that run together in one entry: until they hold this many tests or this many suites. Each process costs a
# start of its own (the program, Qt, fonts; under the sanitizers 0.1 to 0.3 s), which small suites would mostly
# spend on starting. Groups twice as large saved those starts but lost more: the later tests of a larger process ran
# slower (the windows programs' most).
set(KX_SUITES_GROUP_TESTS 80)
set(KX_SUITES_GROUP_SUITES 20)
# A parameterized suite of this many tests or more runs as one entry per parameter value, or per neighbouring values
# until they hold the second number of tests: the fuzz corpus replay has one test per value and was 142 processes
# that did little more than start.
set(KX_SUITES_SPLIT_TESTS 40)
set(KX_SUITES_VALUE_TESTS 20)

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

# Ends the group of values of the parameterized suite being split: one entry "<suite>/<value>+<value>+...".
macro(kx_end_value_group)
    if(NOT "${value_group}" STREQUAL "")
        list(JOIN value_group "+" name)
        list(TRANSFORM value_group PREPEND "${suite}.*/" OUTPUT_VARIABLE value_filters)
        list(JOIN value_filters ":" filter)
        list(APPEND names "${suite}/${name}")
        list(APPEND filters "${filter}")
        list(APPEND costs ${tests_${suite}})
    endif()
    set(value_group "")
    set(value_group_tests 0)
endmacro()

# The entries of the program's listing, with their gtest filters and costs: small suites in groups, a larger one
# alone, a large parameterized one as one entry per parameter value ("<suite>/<value>") or per few values. The cost,
# by which ctest starts the larger entries first until it has measured them (kx_take_measured_costs), is the number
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
                if(NOT DEFINED value_tests_${suite}_${value})
                    set(value_tests_${suite}_${value} 0)
                endif()
                math(EXPR value_tests_${suite}_${value} "${value_tests_${suite}_${value}} + 1")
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
            kx_end_value_group()
            foreach(value IN LISTS values_${suite})
                list(APPEND value_group ${value})
                math(EXPR value_group_tests "${value_group_tests} + ${value_tests_${suite}_${value}}")
                if(value_group_tests GREATER_EQUAL KX_SUITES_VALUE_TESTS)
                    kx_end_value_group()
                endif()
            endforeach()
            kx_end_value_group()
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

# An entry that ran before costs the time ctest measured for it (its average over the runs, in the cost data): ctest
# keeps a cost that is set and never replaces it by its measurements, so without this the entries would start in the
# order of their number of tests, and one of few long tests (the terrain walk's group, over a minute under the
# sanitizers) would start among the last and leave one core idle at the end.
function(kx_take_measured_costs)
    if("${KX_SUITES_COST_DATA}" STREQUAL "" OR NOT EXISTS "${KX_SUITES_COST_DATA}")
        return()
    endif()
    file(STRINGS "${KX_SUITES_COST_DATA}" lines REGEX "^${KX_SUITES_NAME}\\.[^ ]+ [0-9]+ [0-9.eE+-]+$")
    foreach(line IN LISTS lines)
        string(REGEX MATCH "^([^ ]+) [0-9]+ ([0-9.eE+-]+)$" parts "${line}")
        list(FIND ${KX_SUITES_NAME}_TESTS "${CMAKE_MATCH_1}" known)
        if(known GREATER_EQUAL 0 AND CMAKE_MATCH_2 GREATER 0)
            set_tests_properties("${CMAKE_MATCH_1}" PROPERTIES COST ${CMAKE_MATCH_2})
        endif()
    endforeach()
endfunction()

if(NOT EXISTS "${KX_SUITES_FILE}" OR NOT "${KX_SUITES_FILE}" IS_NEWER_THAN "${KX_SUITES_PROGRAM}"
   OR NOT "${KX_SUITES_FILE}" IS_NEWER_THAN "${KX_SUITES_SETTINGS}"
   OR NOT "${KX_SUITES_FILE}" IS_NEWER_THAN "${CMAKE_CURRENT_LIST_FILE}")
    kx_write_suite_entries()
endif()
include("${KX_SUITES_FILE}")
kx_take_measured_costs()
