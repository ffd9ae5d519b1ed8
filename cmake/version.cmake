# The one place the version reaches the code: app/version.h, generated into the build tree
# and offered through the interface library tq_version.
file(RELATIVE_PATH TQ_DATA_DIR_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_DATADIR}/tq-ranking)
configure_file(${CMAKE_CURRENT_LIST_DIR}/version.h.in
               ${PROJECT_BINARY_DIR}/generated/app/version.h @ONLY)
add_library(tq_version INTERFACE)
target_include_directories(tq_version INTERFACE ${PROJECT_BINARY_DIR}/generated)
