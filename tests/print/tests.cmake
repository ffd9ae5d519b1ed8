tq_add_test(tst_sheet_layout print/tst_sheet_layout.cpp CORE)
tq_add_test(tst_print print/tst_print.cpp)
