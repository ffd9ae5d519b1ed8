# The scan path on a real X server (Xvfb, openbox, xdotool), typed at scanner speed.
tq_add_test(tst_scan_x scan/tst_scan_x.cpp)
# Each line is typed at the scanner's pace and waited for; a loaded machine stretches it.
set_tests_properties(tst_scan_x PROPERTIES TIMEOUT 900)
