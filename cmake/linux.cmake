# The Linux desktop platform: included by CMakeLists.txt where it is chosen.
# Installed where a Linux desktop expects each part: the program, its manual
# page, its menu entry and icons, and its documents.
# The manual page carries the version of this file; compressed without a
# name or time stamp, so the same page gives the same bytes.
configure_file(docs/handview.1.in handview.1 @ONLY)
# The release notes (packaging/changelog) are the package's changelog. A
# package with a Debian revision (a release's: 1~deb12 on Debian 12) is
# not a native one: its changelog is changelog.Debian, whose latest entry
# names the package's whole version.
set(HANDVIEW_DEBIAN_REVISION "" CACHE STRING
    "The Debian package's revision, such as 1~deb12 (none: a native package, handview_VERSION_ARCH.deb)")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS packaging/changelog)
file(READ packaging/changelog notes)
string(CONFIGURE "${notes}" notes @ONLY)
if(HANDVIEW_DEBIAN_REVISION)
    set(changelog changelog.Debian)
    string(REGEX REPLACE "^handview \\(${PROJECT_VERSION}\\)" "handview (${PROJECT_VERSION}-${HANDVIEW_DEBIAN_REVISION})"
        notes "${notes}")
else()
    set(changelog changelog)
endif()
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${changelog} "${notes}")
set(changelog_source ${CMAKE_CURRENT_BINARY_DIR}/${changelog})
find_program(GZIP_EXECUTABLE gzip REQUIRED)
foreach(doc IN ITEMS ${CMAKE_CURRENT_BINARY_DIR}/handview.1 ${changelog_source})
    get_filename_component(name ${doc} NAME)
    add_custom_command(OUTPUT ${name}.gz
        COMMAND ${GZIP_EXECUTABLE} -9nc ${doc} > ${name}.gz
        DEPENDS ${doc} VERBATIM)
endforeach()
add_custom_target(handview_docs ALL DEPENDS handview.1.gz ${changelog}.gz)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/handview.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES data/handview.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size IN ITEMS 48 64 128 256)
    install(FILES data/icons/${size}/handview.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
# Debian's copyright file is the licence itself, under a line naming the program.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS LICENSE)
file(READ LICENSE license_text)
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/copyright
    "handview: an interactive viewer of a jointed mechanical hand.\n\n${license_text}")
install(FILES README.md ${CMAKE_CURRENT_BINARY_DIR}/copyright ${CMAKE_CURRENT_BINARY_DIR}/${changelog}.gz
    DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${readme_docs} DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)

# cpack -G DEB: a Debian package whose dependencies dpkg-shlibdeps reads off the binary.
set(CPACK_PACKAGE_NAME handview)
set(CPACK_PACKAGE_VENDOR "The handview developers")
set(CPACK_PACKAGE_CONTACT "${HANDVIEW_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "interactive viewer of a jointed mechanical hand")
# The extended description; cpack puts the summary line before it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A desktop program that shows a mechanical hand in one OpenGL window: a
pedestal, a ball wrist, a palm, a thumb and three fingers, each digit two
jointed segments, lit and seen through a perspective camera.
.
The eight joints are posed from the keyboard in steps of 5 degrees; dragging
with the left mouse button turns the camera around the hand and dragging with
the right one moves it nearer or farther. It reads no files, keeps no
settings and opens no network connection.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${HANDVIEW_DEBIAN_REVISION})
set(CPACK_GENERATOR DEB)
include(CPack)
