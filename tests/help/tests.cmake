tq_add_test(tst_instructions help/tst_instructions.cpp CORE)
tq_add_test(tst_help help/tst_help.cpp)
