tq_add_test(tst_style ui/tst_style.cpp)
