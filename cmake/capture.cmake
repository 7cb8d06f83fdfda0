# The capture layer (src/web/capture/): capture_layer(TARGET) builds it into
# TARGET, and has the linker send each call of these that the viewer makes
# to its __wrap_ name there first, its own __real_ call going on to the GL
# layer or the toolkit (on the desktop, to the unit tests' stand-in).
set(captured_calls glMatrixMode glLoadIdentity glPushMatrix glPopMatrix glTranslatef glScalef glRotatef glEnable
    glClearColor glClear glViewport gluPerspective glutSolidSphere glutSolidCube glutSwapBuffers glutDisplayFunc
    glutReshapeFunc)
function(capture_layer target)
    target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src/web/capture/capture.cpp)
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src/web)
    set(wraps ${captured_calls})
    list(TRANSFORM wraps PREPEND "-Wl,--wrap=")
    target_link_options(${target} PRIVATE ${wraps})
endfunction()
