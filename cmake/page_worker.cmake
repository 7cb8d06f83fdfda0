# Writes the page's service worker: sw.js.in with the version, the page's
# files and a digest of their contents, so that a page rebuilt with any file
# changed has a worker that differs too (a browser installs a new worker only
# when its script's bytes change), and that worker fills a cache of its own.
#   cmake -DSOURCE=sw.js.in -DOUTPUT=sw.js -DVERSION=1.0 -DBASE=dir -DFILES="dir/a;dir/lang/b" -P page_worker.cmake
# (each file named by its path in the page's folder, BASE).
set(HANDVIEW_PAGE_FILE_LIST "'./'")
set(contents "")
foreach(file IN LISTS FILES)
    file(RELATIVE_PATH name ${BASE} ${file})
    file(SHA256 ${file} digest)
    string(APPEND HANDVIEW_PAGE_FILE_LIST ", '${name}'")
    string(APPEND contents "${digest}  ${name}\n")
endforeach()
string(SHA256 digest "${contents}")
string(SUBSTRING ${digest} 0 12 HANDVIEW_PAGE_DIGEST)
set(PROJECT_VERSION ${VERSION})
configure_file(${SOURCE} ${OUTPUT} @ONLY)
# Written or not (configure_file leaves a file of the same bytes as it is),
# the worker is as new as this build: the build and the freshness check
# both take it for up to date, and neither asks for it again.
file(TOUCH ${OUTPUT})
