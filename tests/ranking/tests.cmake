tq_add_test(tst_ranking ranking/tst_ranking.cpp CORE)
tq_add_test(tst_ranking_page ranking/tst_ranking_page.cpp)
tq_add_test(tst_ranking_handlers ranking/tst_ranking_handlers.cpp)
tq_add_test(tst_paging ranking/tst_paging.cpp CORE)
tq_add_test(tst_public_screen ranking/tst_public_screen.cpp)
# The public screen on a real X server with two displays (Xvfb, openbox, xdotool).
tq_add_test(tst_public_screen_x ranking/tst_public_screen_x.cpp)
# RANKING maximised on real X screens of three sizes, with the widest values and in SIM.
tq_add_screen_tests(tst_ranking_x ranking/tst_ranking_x.cpp)
# The public screen's band and the live results' code in its corner, on a real X server with
# a television of each of the three sizes beside the laptop; zbarimg reads the code.
tq_add_screen_tests(tst_public_band_x ranking/tst_public_band_x.cpp live/live_client.h
                    live/live_client.cpp live/live_station.h live/live_station.cpp)
foreach(size 1280x720 1366x768 1920x1080)
    set_tests_properties(tst_public_band_x_${size} PROPERTIES RESOURCE_LOCK loopback_ports)
endforeach()
