tq_add_test(tst_results export/tst_results.cpp CORE)
tq_add_test(tst_export_window export/tst_export_window.cpp)
target_compile_definitions(tst_export_window PRIVATE TQ_CLI="$<TARGET_FILE:tq-ranking-cli>")
add_dependencies(tst_export_window tq-ranking-cli)
