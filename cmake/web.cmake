# The web platform (emscripten): included by CMakeLists.txt where it is chosen.
# The page: handview.js and handview.wasm with the page's own files (its
# manifest and service worker among them) and its icons; `cmake --install`
# puts these, and nothing else, in the prefix.
# The toolkit (GLUT on the browser), the GL path, and the bridge that tells
# the page what it knows of the viewer.
add_executable(handview src/main.cpp src/web/toolkit/glut_web.cpp src/web/gl/fixed_function.cpp
    src/web/bridge/bridge.cpp)
target_include_directories(handview PRIVATE src/web)
target_link_libraries(handview PRIVATE handview_core handview_warnings)
set(web_toolkit ${CMAKE_CURRENT_SOURCE_DIR}/src/web/toolkit/glut_web.js)
set(web_bridge ${CMAKE_CURRENT_SOURCE_DIR}/src/web/bridge/bridge.js)
target_link_options(handview PRIVATE -lGL -sENVIRONMENT=web "SHELL:--js-library ${web_toolkit}"
    "SHELL:--post-js ${web_bridge}")
set_property(TARGET handview APPEND PROPERTY LINK_DEPENDS ${web_toolkit} ${web_bridge})
set(page_files ${CMAKE_CURRENT_BINARY_DIR}/handview.js ${CMAKE_CURRENT_BINARY_DIR}/handview.wasm)
foreach(file IN ITEMS index.html page.js controls.js layout.js status.js address.js location.js link.js camera.js keyhelp.js announce.js words.js page.css
        handview.webmanifest)
    configure_file(src/web/page/${file} ${file} COPYONLY)
    list(APPEND page_files ${CMAKE_CURRENT_BINARY_DIR}/${file})
endforeach()
configure_file(data/icons/64/handview.png handview.png COPYONLY)
configure_file(data/icons/192/handview.png icon-192.png COPYONLY)
configure_file(data/icons/512/handview.png icon-512.png COPYONLY)
list(APPEND page_files ${CMAKE_CURRENT_BINARY_DIR}/handview.png ${CMAKE_CURRENT_BINARY_DIR}/icon-192.png
    ${CMAKE_CURRENT_BINARY_DIR}/icon-512.png)
# The service worker keeps every one of these, and the folder's own
# address, for offline use, in a cache named after the version and a
# digest of their contents; it is written anew whenever one changes.
set(page_worker ${CMAKE_CURRENT_BINARY_DIR}/sw.js)
add_custom_command(OUTPUT ${page_worker}
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_CURRENT_SOURCE_DIR}/src/web/page/sw.js.in -DOUTPUT=${page_worker}
        -DVERSION=${PROJECT_VERSION} "-DFILES=${page_files}" -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/page_worker.cmake
    DEPENDS handview ${page_files} src/web/page/sw.js.in cmake/page_worker.cmake
    VERBATIM)
add_custom_target(page_worker ALL DEPENDS ${page_worker})
list(APPEND page_files ${page_worker})
install(FILES ${page_files} DESTINATION .)
# cpack -G ZIP: the page's folder as handview-VERSION-web.zip, to unpack onto a web server.
set(CPACK_PACKAGE_NAME handview)
set(CPACK_PACKAGE_FILE_NAME handview-${PROJECT_VERSION}-web)
set(CPACK_GENERATOR ZIP)
include(CPack)
