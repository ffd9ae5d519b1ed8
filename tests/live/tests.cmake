tq_add_test(tst_live_http live/tst_live_http.cpp CORE)
tq_add_test(tst_live_site live/tst_live_site.cpp CORE)
tq_add_test(tst_live_server live/tst_live_server.cpp live/live_client.h live/live_client.cpp)
