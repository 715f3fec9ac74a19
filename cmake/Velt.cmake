# Build conventions shared by every folder: one static library per source folder, one test program
# per test folder, stand-in modules as shared objects in the program folder.

# Adds every direct subfolder of the current source folder that has a CMakeLists.txt.
function(velt_add_subdirs)
    file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
    list(SORT children)
    foreach(child IN LISTS children)
        if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
            add_subdirectory(${child})
        endif()
    endforeach()
endfunction()

# velt_moc_if_needed(TARGET sources...)
# Switches the meta-object compiler on for TARGET when one of its headers declares a meta-object class:
# on a target without any, it would only cost a scan and an empty compile. The headers are read when the
# build is configured, so a folder's first Q_OBJECT needs a new `cmake` run (tools/build does one).
function(velt_moc_if_needed target)
    foreach(file IN LISTS ARGN)
        if(file MATCHES "\\.h$")
            file(STRINGS ${file} meta_lines REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE" LIMIT_COUNT 1)
            if(meta_lines)
                set_target_properties(${target} PROPERTIES AUTOMOC ON)
                return()
            endif()
        endif()
    endforeach()
endfunction()

# velt_add_library(NAME [LIBS libs...] [SOURCES extra...] [EXCLUDE files...])
# A static library of every .cpp/.h in the current folder (not below it) but the EXCLUDE names (a program's
# main, say). Includes are rooted at src/.
function(velt_add_library name)
    cmake_parse_arguments(ARG "" "" "LIBS;SOURCES;EXCLUDE" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    foreach(excluded IN LISTS ARG_EXCLUDE)
        list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
    endforeach()
    add_library(${name} STATIC ${sources} ${ARG_SOURCES})
    velt_moc_if_needed(${name} ${sources} ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/generated)
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
    set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY VELT_LIBRARIES ${name})
endfunction()

# velt_add_module(STEM [LIBS libs...])
# A stand-in module of a closed library: STEM.so in the program folder, loaded at run time by full path.
function(velt_add_module stem)
    cmake_parse_arguments(ARG "" "" "LIBS;SOURCES" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c
         ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    add_library(${stem} MODULE ${sources} ${ARG_SOURCES})
    set_target_properties(${stem} PROPERTIES PREFIX "" SUFFIX ".so"
                          LIBRARY_OUTPUT_DIRECTORY ${VELT_PROGRAM_DIR}
                          CXX_VISIBILITY_PRESET hidden C_VISIBILITY_PRESET hidden)
    target_include_directories(${stem} PRIVATE ${PROJECT_SOURCE_DIR}/libraries ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${stem} PRIVATE ${ARG_LIBS})
    target_link_options(${stem} PRIVATE -Wl,--version-script=${PROJECT_SOURCE_DIR}/cmake/ModuleExports.map)
    set_property(TARGET ${stem} APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/ModuleExports.map)
    add_dependencies(velt_program_folder ${stem})
endfunction()

# velt_add_test_support(NAME SOURCES files... [LIBS libs...])
# Helpers of one test folder that test programs of other folders use too: compiled once into a static
# library that those programs link, instead of into each of them. Declared before the folder's own
# velt_add_tests, which then leaves these files out of its program and links the library instead.
function(velt_add_test_support name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    list(TRANSFORM ARG_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC velt_test_support ${ARG_LIBS})
    set_property(GLOBAL APPEND PROPERTY VELT_TEST_SUPPORT_SOURCES ${ARG_SOURCES})
endfunction()

# velt_add_tests(NAME [GUI] [LIBS libs...])
# One GoogleTest program of every .cpp in the current folder (but the shared helpers of
# velt_add_test_support); each test case becomes one ctest test. GUI tests get a QApplication (offscreen),
# the others a QCoreApplication.
function(velt_add_tests name)
    cmake_parse_arguments(ARG "GUI" "BACKSTOP" "LIBS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    get_property(shared_support GLOBAL PROPERTY VELT_TEST_SUPPORT_SOURCES)
    if(shared_support)
        list(REMOVE_ITEM sources ${shared_support})
    endif()
    add_executable(${name} ${sources} ${PROJECT_SOURCE_DIR}/tests/support/TestMain.cpp)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${VELT_TEST_BIN_DIR})
    # The test main gives every test program its own HOME and XDG folders and the offscreen platform, so
    # no test reads or writes the real user's files.
    target_compile_definitions(${name} PRIVATE
        VELT_TEST_HOME="${CMAKE_BINARY_DIR}/test-home/${name}"
        VELT_TEST_PROGRAM_DIR="${VELT_PROGRAM_DIR}"
        VELT_TEST_FIXTURE_DIR="${CMAKE_BINARY_DIR}/test-fixtures")
    if(ARG_GUI)
        target_compile_definitions(${name} PRIVATE VELT_TEST_GUI)
        target_link_libraries(${name} PRIVATE Qt6::Widgets velt_test_widgets)
    endif()
    target_link_libraries(${name} PRIVATE velt_test_support ${ARG_LIBS})
    # With the sanitizers' instrumentation GCC 12 takes the release of a shared array that a test
    # replaces for a use after free; AddressSanitizer checks the real thing at run time.
    if(VELT_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${name} PRIVATE -Wno-use-after-free)
    endif()
    add_dependencies(${name} velt_program_folder)
    # BACKSTOP: seconds after which ctest ends each test in place of the run's own "--timeout", for tests
    # whose waits end a stuck run themselves and wait for one that moves on however slowly.
    set(backstop)
    if(ARG_BACKSTOP)
        set(backstop TIMEOUT ${ARG_BACKSTOP})
    endif()
    # Tests of suites named "...Gallery" draw windows into build/gallery and carry the label "gallery".
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 TEST_FILTER "-*Gallery.*"
                         PROPERTIES ${backstop})
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 TEST_FILTER "*Gallery.*"
                         PROPERTIES LABELS gallery ${backstop})
endfunction()
