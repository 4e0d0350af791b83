# The Windows program's icon and version record, which Explorer, the Start
# menu and the list of installed programs show.
set(GRIVLO_WINDOWS_ICON ${CMAKE_BINARY_DIR}/packaging/windows/grivlo.ico)
find_program(GRIVLO_CONVERT convert REQUIRED)
add_custom_command(OUTPUT ${GRIVLO_WINDOWS_ICON}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging/windows
    COMMAND ${GRIVLO_CONVERT} ${PROJECT_SOURCE_DIR}/shell/resources/grivlo.png
            -define icon:auto-resize=256,64,48,32,24,16 ${GRIVLO_WINDOWS_ICON}
    DEPENDS ${PROJECT_SOURCE_DIR}/shell/resources/grivlo.png
    COMMENT "The Windows icon at its sizes")
add_custom_target(grivlo_windows_icon DEPENDS ${GRIVLO_WINDOWS_ICON})

string(REPLACE "." "," GRIVLO_VERSION_COMMAS ${PROJECT_VERSION})
configure_file(${CMAKE_CURRENT_LIST_DIR}/grivlo.rc.in ${CMAKE_BINARY_DIR}/packaging/windows/grivlo.rc @ONLY)

function(grivlo_windows_resources target)
    target_sources(${target} PRIVATE ${CMAKE_BINARY_DIR}/packaging/windows/grivlo.rc)
    add_dependencies(${target} grivlo_windows_icon)
    set_source_files_properties(${CMAKE_BINARY_DIR}/packaging/windows/grivlo.rc PROPERTIES
        OBJECT_DEPENDS ${GRIVLO_WINDOWS_ICON})
endfunction()
