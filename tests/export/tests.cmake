tq_add_test(tst_results export/tst_results.cpp CORE)
