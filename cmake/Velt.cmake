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

# velt_add_library(NAME [LIBS libs...] [SOURCES extra...])
# A static library of every .cpp/.h in the current folder (not below it). Includes are rooted at src/.
function(velt_add_library name)
    cmake_parse_arguments(ARG "" "" "LIBS;SOURCES" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    add_library(${name} STATIC ${sources} ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/generated)
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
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
    add_dependencies(velt_program_folder ${stem})
endfunction()

# velt_add_tests(NAME [GUI] [LIBS libs...])
# One GoogleTest program of every .cpp in the current folder; each test case becomes one ctest test.
# GUI tests get a QApplication (offscreen), the others a QCoreApplication.
function(velt_add_tests name)
    cmake_parse_arguments(ARG "GUI" "" "LIBS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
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
    # Tests of suites named "...Gallery" draw windows into build/gallery and carry the label "gallery".
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 TEST_FILTER "-*Gallery.*")
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 TEST_FILTER "*Gallery.*"
                         PROPERTIES LABELS gallery)
endfunction()
