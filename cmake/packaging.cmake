# The Debian package, built by scripts/package.sh: tq-ranking_<version>-<revision>_amd64.deb
# holding the installed files under /usr plus the package's copyright file and changelogs.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tq-ranking)
set(CPACK_PACKAGE_VENDOR "TQ Ranking maintainers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# Lines of the extended description, each under 80 characters.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
       "TQ Ranking is the scoring and ranking station of a one-day off-road"
       "navigation rally. One operator runs it maximised, often mirrored to a large"
       "screen for the public: choose and weigh the criteria and set up the TRIAL"
       "course, accept each crew's META line from its QR code, record the crews'"
       "attempts on the TRIAL obstacles, and show six live rankings, printed to PDF"
       "with the criteria. An event lives in one JSON file, rewritten whole after"
       "every change; the companion tq-ranking-cli checks, ranks and exports such a"
       "file without a window.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${TQ_DEBIAN_REVISION})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The programs lose their .comment and .note sections (compiler identification), as dh_strip
# does, after CPack has stripped them.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/strip_sections.cmake)
set(CPACK_TQ_OBJCOPY ${CMAKE_OBJCOPY})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "TQ Ranking maintainers <tq-ranking@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The look asks for Arial, Arial Black and Courier New; Liberation stands in for them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-liberation)
# Update > Check for updates opens the product page through xdg-open; Qt's own texts (its
# standard buttons, the file dialogs) follow the interface's language with Qt's translations.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, qt6-translations-l10n")
# Everything a full install puts in place, then the package's own documents.
set(CPACK_INSTALL_CMAKE_PROJECTS
    "${PROJECT_BINARY_DIR};${PROJECT_NAME};ALL;/"
    "${PROJECT_BINARY_DIR};${PROJECT_NAME};package_docs;/")
include(CPack)
