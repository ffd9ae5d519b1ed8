# The scan path on a real X server (Xvfb, openbox, xdotool), typed at scanner speed.
tq_add_test(tst_scan_x scan/tst_scan_x.cpp)
