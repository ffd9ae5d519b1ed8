# The seeded operator session on a real X server, at each screen of the real-X checks.
tq_add_screen_tests(tst_operator_soak operator/tst_operator_soak.cpp)
foreach(size 1280x720 1366x768 1920x1080)
    set_tests_properties(tst_operator_soak_${size} PROPERTIES TIMEOUT 900)
endforeach()
# Dialogs readable on every page and the instruction pop-up inside the screen, on a real X server.
tq_add_screen_tests(tst_dialogs_x operator/tst_dialogs_x.cpp)
