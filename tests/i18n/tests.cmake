# The translations: up to date with the sources and finished (lupdate into a copy), and every
# visible text going through them (a pseudo-translation that brackets each translated text).
add_test(NAME lupdate_check
         COMMAND ${CMAKE_COMMAND} -DLUPDATE=$<TARGET_FILE:Qt6::lupdate>
                 -DSOURCES_LIST=${PROJECT_BINARY_DIR}/i18n_sources.txt
                 -DINCLUDE_DIR=${PROJECT_SOURCE_DIR}/src "-DTS_FILES=${TQ_TS_FILES}"
                 "-DOPTIONS=${TQ_LUPDATE_OPTIONS}"
                 -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/lupdate_check -P
                 ${CMAKE_CURRENT_LIST_DIR}/lupdate_check.cmake)
tq_add_test(tst_interface_language i18n/tst_interface_language.cpp)
tq_add_test(tst_pseudo_translation i18n/tst_pseudo_translation.cpp)
tq_add_test(tst_window_messages i18n/tst_window_messages.cpp)
