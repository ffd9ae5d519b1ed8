# The installed station: `cmake --install` into a temporary prefix, its file list, the
# validators of the desktop entry, AppStream data and man pages, and the installed programs
# started from there (the station on an Xvfb server, the companion's --version).
tq_add_test(tst_install install/tst_install.cpp)
target_compile_definitions(
    tst_install PRIVATE TQ_CMAKE_COMMAND="${CMAKE_COMMAND}" TQ_BUILD_DIR="${PROJECT_BINARY_DIR}"
                        TQ_PROJECT_VERSION="${PROJECT_VERSION}"
                        TQ_HAVE_COMPANION=$<TARGET_EXISTS:tq-ranking-cli>)

# The README and man tq-ranking list every settings key the sources use.
add_test(NAME documented_settings
         COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -P
                 ${CMAKE_CURRENT_LIST_DIR}/documented_settings.cmake)
