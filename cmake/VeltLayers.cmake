# The layer rule: the core libraries (what the jobs and the tools build on) never reach a window. At
# configure time every core library's whole link closure is written to layers.txt beside the list of
# window libraries; the LayerCheck test (cmake/CheckLayers.cmake) fails when a closure holds Qt Widgets or
# one of those libraries.

set(VELT_CORE_LIBRARIES
    velt_platform velt_foundation velt_items velt_itemlist velt_readers velt_slideshow velt_profiles
    velt_online velt_commands_base velt_commands_ffmpeg velt_commands_kocore velt_jobs)
# The folders whose libraries are windows or controls.
set(VELT_WINDOW_FOLDERS src/ui src/controls src/foundation/widgets)

# Appends to `closure_var` every library `target` links, directly or through others.
function(velt_link_closure target closure_var)
    set(closure ${${closure_var}})
    set(pending ${target})
    while(pending)
        list(POP_FRONT pending current)
        if(NOT TARGET ${current})
            continue()
        endif()
        get_target_property(aliased ${current} ALIASED_TARGET)
        if(aliased)
            set(current ${aliased})
        endif()
        get_target_property(direct ${current} LINK_LIBRARIES)
        get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
        foreach(dependency IN LISTS direct interface)
            # A static library's private links reach its users as $<LINK_ONLY:...>.
            if(dependency MATCHES "^\\$<LINK_ONLY:(.+)>$")
                set(dependency ${CMAKE_MATCH_1})
            endif()
            if(dependency AND NOT dependency MATCHES "NOTFOUND$" AND NOT dependency MATCHES "^\\$<"
               AND NOT dependency IN_LIST closure)
                list(APPEND closure ${dependency})
                list(APPEND pending ${dependency})
            endif()
        endforeach()
    endwhile()
    set(${closure_var} ${closure} PARENT_SCOPE)
endfunction()

# Called once every folder is added: writes layers.txt and adds the test that reads it, and a test that
# the check itself fails on a closure that breaks the rule.
function(velt_check_layers)
    set(window_libraries "")
    get_property(targets DIRECTORY ${PROJECT_SOURCE_DIR} PROPERTY VELT_LIBRARIES)
    foreach(library IN LISTS targets)
        get_target_property(folder ${library} SOURCE_DIR)
        file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${folder})
        foreach(window_folder IN LISTS VELT_WINDOW_FOLDERS)
            if(relative STREQUAL window_folder OR relative MATCHES "^${window_folder}/")
                list(APPEND window_libraries ${library})
            endif()
        endforeach()
    endforeach()
    list(JOIN window_libraries " " window_text)
    set(text "window: ${window_text}\n")
    foreach(core IN LISTS VELT_CORE_LIBRARIES)
        if(NOT TARGET ${core})
            message(FATAL_ERROR "The layer rule names ${core}, which is no library")
        endif()
        set(closure "")
        velt_link_closure(${core} closure)
        list(JOIN closure " " closure_text)
        string(APPEND text "${core}: ${closure_text}\n")
    endforeach()
    file(WRITE ${CMAKE_BINARY_DIR}/layers.txt "${text}")
    add_test(NAME LayerCheck COMMAND ${CMAKE_COMMAND} -DLAYERS=${CMAKE_BINARY_DIR}/layers.txt
        -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake)
    add_test(NAME LayerCheck.FailsOnACoreLibraryThatReachesAWindow
        COMMAND ${CMAKE_COMMAND} -DLAYERS=${PROJECT_SOURCE_DIR}/tests/layers/broken-layers.txt
        -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake)
    set_tests_properties(LayerCheck.FailsOnACoreLibraryThatReachesAWindow PROPERTIES
        PASS_REGULAR_EXPRESSION "velt_jobs links velt_ui_dialogs[\n ]+velt_online links Qt6::Widgets")
endfunction()
