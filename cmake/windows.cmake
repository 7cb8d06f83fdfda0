# The Windows platform (MinGW-w64): included by CMakeLists.txt where it is chosen.
# The icon, the version information and the application manifest, in the
# program itself (packaging/windows/); the version is this file's.
enable_language(RC)
set(HANDVIEW_ICON ${CMAKE_CURRENT_SOURCE_DIR}/packaging/windows/handview.ico)
set(HANDVIEW_MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/handview.manifest)
if(PROJECT_VERSION_MINOR STREQUAL "")
    set(HANDVIEW_VERSION_MINOR 0)
else()
    set(HANDVIEW_VERSION_MINOR ${PROJECT_VERSION_MINOR})
endif()
set(HANDVIEW_FILE_VERSION ${PROJECT_VERSION_MAJOR}.${HANDVIEW_VERSION_MINOR}.0.0)
file(STRINGS LICENSE HANDVIEW_COPYRIGHT REGEX "^Copyright" LIMIT_COUNT 1)
configure_file(packaging/windows/handview.manifest handview.manifest @ONLY)
configure_file(packaging/windows/handview.rc.in handview.rc @ONLY)
target_sources(handview PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/handview.rc)
set_property(SOURCE ${CMAKE_CURRENT_BINARY_DIR}/handview.rc APPEND PROPERTY OBJECT_DEPENDS
    ${HANDVIEW_ICON} ${HANDVIEW_MANIFEST})

# Windows: one folder, the program beside its README and licence.
install(TARGETS handview RUNTIME DESTINATION .)
install(FILES README.md LICENSE DESTINATION .)
install(FILES ${readme_docs} DESTINATION docs)

# cpack -G ZIP: a portable zip; cpack -G NSIS: a 64-bit installer with a
# licence page, a Start-menu shortcut, an Add/Remove Programs entry and an
# uninstaller. CPack's own NSIS script is used with one line added, which
# makes makensis build a 64-bit installer (the default one is 32-bit).
set(CPACK_VERBATIM_VARIABLES ON)  # the values below reach the NSIS script as they are written
set(CPACK_PACKAGE_NAME handview)
set(CPACK_PACKAGE_VENDOR "The handview developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "interactive viewer of a jointed mechanical hand")
set(CPACK_PACKAGE_FILE_NAME handview-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY handview)
set(CPACK_PACKAGE_EXECUTABLES handview handview)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE)
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_DISPLAY_NAME handview)
set(CPACK_NSIS_PACKAGE_NAME handview)
set(CPACK_NSIS_INSTALLED_ICON_NAME handview.exe)
set(CPACK_NSIS_MUI_ICON ${HANDVIEW_ICON})
set(CPACK_NSIS_MUI_UNIICON ${HANDVIEW_ICON})
set(CPACK_NSIS_MODIFY_PATH OFF)
# CPack's uninstaller removes the program's key under the vendor's key
# but leaves that one behind, empty: it is handview's alone, and goes too.
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS "DeleteRegKey SHCTX \"Software\\${CPACK_PACKAGE_VENDOR}\"")
set(CPACK_GENERATOR ZIP NSIS)
# The installer records the time of each file it packs: the program's own
# files are packed with the commit's (cmake/cpack_file_times.cmake), and
# what CPack writes itself and NSIS's plugins with none, so that the same
# commit gives the same installer.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/cmake/cpack_file_times.cmake)
file(READ ${CMAKE_ROOT}/Modules/Internal/CPack/NSIS.template.in nsis_template)
string(FIND "${nsis_template}" "\n" first_line_end)
string(SUBSTRING "${nsis_template}" 0 ${first_line_end} nsis_first_line)
string(SUBSTRING "${nsis_template}" ${first_line_end} -1 nsis_rest)
set(nsis_anchor "  @CPACK_NSIS_FULL_INSTALL@\n")
string(FIND "${nsis_rest}" "${nsis_anchor}" nsis_anchor_at)
if(nsis_anchor_at EQUAL -1)
    message(FATAL_ERROR "CPack's NSIS template (${CMAKE_ROOT}/Modules/Internal/CPack/NSIS.template.in) has no line "
        "'@CPACK_NSIS_FULL_INSTALL@' to date the program's own files by: the installer would not rebuild to the same bytes")
endif()
string(REPLACE "${nsis_anchor}" "  SetDateSave on\n${nsis_anchor}  SetDateSave off\n" nsis_rest "${nsis_rest}")
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/nsis/NSIS.template.in
    "${nsis_first_line}\nTarget amd64-unicode\nSetDateSave off${nsis_rest}")
list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_BINARY_DIR}/nsis)
include(CPack)
