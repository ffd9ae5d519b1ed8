# The Corrections menu, its dialogs and the history window driven by real keys on a real X
# server, at each screen of the real-X checks.
tq_add_screen_tests(tst_corrections_x corrections/tst_corrections_x.cpp)
