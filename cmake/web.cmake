# The web platform (emscripten): included by CMakeLists.txt where it is chosen.
# The page: handview.js and handview.wasm with the page's own files (its
# manifest and service worker among them) and its icons; `cmake --install`
# puts these, and nothing else, in the prefix.
# The toolkit (GLUT on the browser), the GL path, the capture layer that
# watches the viewer's calls to both, and the bridge that tells the page
# what it knows of the viewer.
add_executable(handview src/main.cpp src/web/toolkit/glut_web.cpp src/web/gl/fixed_function.cpp
    src/web/bridge/bridge.cpp)
target_include_directories(handview PRIVATE src/web)
target_link_libraries(handview PRIVATE handview_core handview_warnings)
include(cmake/capture.cmake)
capture_layer(handview)
set(web_toolkit ${CMAKE_CURRENT_SOURCE_DIR}/src/web/toolkit/glut_web.js)
set(web_bridge ${CMAKE_CURRENT_SOURCE_DIR}/src/web/bridge/bridge.js)
target_link_options(handview PRIVATE -lGL -sENVIRONMENT=web "SHELL:--js-library ${web_toolkit}"
    "SHELL:--post-js ${web_bridge}")
set_property(TARGET handview APPEND PROPERTY LINK_DEPENDS ${web_toolkit} ${web_bridge})
set(page_files ${CMAKE_CURRENT_BINARY_DIR}/handview.js ${CMAKE_CURRENT_BINARY_DIR}/handview.wasm)
# The files copied as they are, from the one list of them.
set(page_list ${CMAKE_CURRENT_SOURCE_DIR}/cmake/page_files.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${page_list})
file(STRINGS ${page_list} page_lines REGEX "^[^#]")
set(page_listed "")
foreach(line IN LISTS page_lines)
    string(REPLACE " " ";" pair "${line}")
    list(GET pair 0 source)
    list(GET pair 1 name)
    configure_file(${source} ${name} COPYONLY)
    list(APPEND page_files ${CMAKE_CURRENT_BINARY_DIR}/${name})
    list(APPEND page_listed ${source})
endforeach()
# A page module left off the list would be missing from the page, which
# then never starts: named here, at the configure.
file(GLOB_RECURSE page_sources CONFIGURE_DEPENDS LIST_DIRECTORIES false RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/src/web/page/*)
list(REMOVE_ITEM page_sources src/web/page/sw.js.in)
list(REMOVE_ITEM page_sources ${page_listed})
if(page_sources)
    message(FATAL_ERROR "${page_sources}: on no line of cmake/page_files.txt, so not in the page: add each there")
endif()
# The service worker keeps every one of these, and the folder's own
# address, for offline use, in a cache named after the version and a
# digest of their contents; it is written anew whenever one changes.
set(page_worker ${CMAKE_CURRENT_BINARY_DIR}/sw.js)
add_custom_command(OUTPUT ${page_worker}
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_CURRENT_SOURCE_DIR}/src/web/page/sw.js.in -DOUTPUT=${page_worker}
        -DVERSION=${PROJECT_VERSION} -DBASE=${CMAKE_CURRENT_BINARY_DIR} "-DFILES=${page_files}" -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/page_worker.cmake
    DEPENDS handview ${page_files} ${page_list} src/web/page/sw.js.in cmake/page_worker.cmake
    VERBATIM)
add_custom_target(page_worker ALL DEPENDS ${page_worker})
list(APPEND page_files ${page_worker})
# Each where the page's folder has it (the catalogues in lang/).
foreach(file IN LISTS page_files)
    file(RELATIVE_PATH name ${CMAKE_CURRENT_BINARY_DIR} ${file})
    get_filename_component(folder ${name} DIRECTORY)
    if(NOT folder)
        set(folder .)
    endif()
    install(FILES ${file} DESTINATION ${folder})
endforeach()
# cpack -G ZIP: the page's folder as handview-VERSION-web.zip, to unpack onto a web server.
set(CPACK_PACKAGE_NAME handview)
set(CPACK_PACKAGE_FILE_NAME handview-${PROJECT_VERSION}-web)
set(CPACK_GENERATOR ZIP)
include(CPack)
