tq_add_test(tst_cli cli/tst_cli.cpp)
target_compile_definitions(tst_cli PRIVATE TQ_CLI="$<TARGET_FILE:tq-ranking-cli>")
add_dependencies(tst_cli tq-ranking-cli)
