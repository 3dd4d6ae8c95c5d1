# Compiler and linker settings shared by every target of the suite.

add_compile_options(-Wall -Wextra -ffp-contract=off)
# Source paths relative to the checkout in __FILE__ (test failure messages) and debug information, so that a
# fresh clone elsewhere compiles to the same objects and the compiler cache serves it.
add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}/=)

# Unity builds: the sources of a target compile in batches, so the headers and the precompiled header are read
# once per batch instead of once per source. File-scope names must therefore not repeat across the sources of a
# target. KX_UNITY=OFF builds source by source (to find a missing include, say).
option(KX_UNITY "Compile the sources of each target in unity batches" ON)
set(CMAKE_UNITY_BUILD ${KX_UNITY})
# Batches of 32: a library of the size of Kx_Geo costs GCC 30 % less than in batches of 8 (each batch reads the
# headers once), and clang's sanitizer build, which goes without precompiled headers, half.
set(CMAKE_UNITY_BUILD_BATCH_SIZE 32 CACHE STRING "Sources per unity batch")
if(KX_UNITY)
    # GCC takes a source included into a batch for a header and warns about every type that derives from one
    # in an anonymous namespace (a test fixture, say); in a .cpp that is what the anonymous namespace is for.
    # Clang has no such warning and would warn about the unknown option.
    add_compile_options($<$<AND:$<COMPILE_LANGUAGE:CXX>,$<CXX_COMPILER_ID:GNU>>:-Wno-subobject-linkage>)
endif()

# The test programs compile at -O0 in every build (KX_TEST_OPTIONS): most of their cost is compiling GoogleTest's
# macros, which -O0 takes GCC a third less time for, and their time runs in the libraries. The few test sources
# whose own reference models do the work compile optimised (kx_optimised_test_source).
set(KX_TEST_OPTIONS $<$<CONFIG:Check>:-O0>)
set(KX_OPTIMISED_TEST_OPTIONS $<$<CONFIG:Check>:-O1>)
set(KX_HOT_COMPUTATION_OPTIONS "")
if(KX_SANITIZE)
    # The sanitizer build of the Check type optimises only the folders of the computation archives where the tests
    # spend their time (KX_HOT_FOLDERS, kx_add_library): instrumented code costs clang three times as long at -O1
    # as at -O0, and runs at -O0 four times as slow. Optimising every computation folder made the tests under the
    # sanitizers a tenth faster for twice the compile time of the archives. The rest, the user interface, the
    # tests and the fuzz programs compile at -O0.
    # The fuzzing build (the libraries' coverage on: tools/fuzz) compiles everything at -O1, as fuzzers are usually
    # built: at -O0 twelve readers outside those folders ran 1.2 to 3.6 times fewer executions per second (the same
    # minutes, the same seed). Only tools/fuzz builds it; the sanitizer build of the tests and of CI keeps the
    # folders above.
    if(KX_COVERAGE_OPTIONS)
        add_compile_options($<$<CONFIG:Check>:-O1>)
    else()
        add_compile_options($<$<CONFIG:Check>:-O0>)
    endif()
    set(KX_HOT_COMPUTATION_OPTIONS $<$<CONFIG:Check>:-O1>)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

find_program(KX_MOLD mold)
find_program(KX_LLD ld.lld)
if(KX_MOLD)
    add_link_options(-fuse-ld=mold)
elseif(KX_LLD)
    add_link_options(-fuse-ld=lld)
endif()
