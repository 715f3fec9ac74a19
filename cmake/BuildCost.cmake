# What a clean build costs. Most of a compile here is spent parsing the Qt and GoogleTest headers and
# emitting the same inline code again for every source file, and CI builds everything from scratch on two
# cores; tools/bench/build-bench measures the effect of the settings below.

# Debug information roughly doubles the objects and the link work. Developers keep it; CI's build
# (tools/test with CI=true) switches it off. -g0 comes after the build type's -g, so it wins.
option(VELT_DEBUG_INFO "Emit debug information (-g) in RelWithDebInfo and Debug builds" ON)
if(NOT VELT_DEBUG_INFO)
    add_compile_options(-g0)
endif()

# -O0 saves 14-29 % of a batch's compile (GCC 12, against -O2, on the largest batches); CI's
# build runs each line of code a few times in the tests and never for speed (the benchmarks measure that),
# so it builds without (tools/test with CI=true). Developers' builds keep -O2 and with it the warnings that
# only the optimiser's flow analysis finds. -O0 comes after the build type's -O2, so it wins.
option(VELT_OPTIMIZE "Optimise the code as the build type says (off: -O0)" ON)
if(NOT VELT_OPTIMIZE)
    add_compile_options(-O0)
endif()

# Unity build: the sources of each target are compiled in batches, one compiler run per batch, so the
# headers are parsed and their inline code optimised once per batch instead of once per file. Names at
# file scope (anonymous namespaces, static functions) must therefore be unique within a target. Batches stay
# small so that an edit recompiles only a few neighbours. A build from scratch recompiles everything anyway:
# at -O0 parsing the headers is some three quarters of a batch's compile, so CI's build takes each target's
# sources in one batch (VELT_UNITY_BATCH_SIZE=0 in tools/ci-options), which also holds every target to the
# rule above whatever the order of its files.
option(VELT_UNITY_BUILD "Compile each target's sources in batches" ON)
set(VELT_UNITY_BATCH_SIZE 8 CACHE STRING "Sources a unity batch holds at most (0: all of a target's)")
set(CMAKE_UNITY_BUILD ${VELT_UNITY_BUILD})
set(CMAKE_UNITY_BUILD_BATCH_SIZE ${VELT_UNITY_BATCH_SIZE})
if(VELT_UNITY_BUILD)
    # GCC warns when a type of external linkage uses one of an anonymous namespace outside the main file, as
    # that would break the one-definition rule in a header. In a batch every source is outside the main file,
    # so a test fixture in an anonymous namespace, which the TEST_F classes derive from, would warn.
    add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>)
endif()
# No precompiled headers: GCC loads a precompiled Qt Widgets and GoogleTest header (some 190 MB) whole for
# every batch, which takes as long as parsing the headers did, and each distinct set of flags would need
# one of its own, at some 25 s of CPU time apiece.

# Linking: mold, else lld, is several times faster than the default linker on the test programs; a machine
# with neither (or a developer who sets VELT_LINKER to an empty value) keeps the compiler's default.
set(VELT_LINKER "mold;lld" CACHE STRING "Linkers to try in this order (-fuse-ld=NAME)")
include(CheckLinkerFlag)
foreach(linker IN LISTS VELT_LINKER)
    string(MAKE_C_IDENTIFIER "VELT_HAVE_LINKER_${linker}" have_linker)
    check_linker_flag(CXX -fuse-ld=${linker} ${have_linker})
    if(${have_linker})
        add_link_options(-fuse-ld=${linker})
        break()
    endif()
endforeach()
