tq_add_test(tst_live_http live/tst_live_http.cpp CORE)
tq_add_test(tst_live_site live/tst_live_site.cpp CORE)
tq_add_test(tst_live_server live/tst_live_server.cpp live/live_client.h live/live_client.cpp)
tq_add_test(tst_live_station live/tst_live_station.cpp live/live_client.h live/live_client.cpp
            live/live_station.h live/live_station.cpp)
target_compile_definitions(tst_live_station PRIVATE TQ_CLI="$<TARGET_FILE:tq-ranking-cli>")
add_dependencies(tst_live_station tq-ranking-cli)

# The page's script in Debian's chromium, driven over its debugging protocol (Qt WebSockets,
# from the test set of scripts/deps.sh). Debian's chromium runs beside a Linux build only.
if(CMAKE_CROSSCOMPILING)
    return()
endif()
find_package(Qt6 COMPONENTS WebSockets)
if(NOT Qt6WebSockets_FOUND)
    if("$ENV{CI}" STREQUAL "true")
        message(FATAL_ERROR "Qt WebSockets (qt6-websockets-dev) is needed for the browser test")
    endif()
    message(WARNING "Qt WebSockets not found: the live page's browser test is not built")
    return()
endif()
tq_add_test(tst_live_browser live/tst_live_browser.cpp live/headless_browser.h
            live/headless_browser.cpp live/live_client.h live/live_client.cpp
            live/live_station.h live/live_station.cpp)
target_link_libraries(tst_live_browser PRIVATE Qt6::WebSockets)

# Each of these takes a free loopback port and listens on it a moment later; run side by side
# they could take the same one.
set_tests_properties(tst_live_server tst_live_station tst_live_browser
                     PROPERTIES RESOURCE_LOCK loopback_ports)
