tq_add_test(tst_style app/tst_style.cpp)
