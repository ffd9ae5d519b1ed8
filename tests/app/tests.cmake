tq_add_test(tst_event_stage app/tst_event_stage.cpp CORE)
tq_add_test(tst_event_session app/tst_event_session.cpp CORE)
tq_add_test(tst_coalesced_update app/tst_coalesced_update.cpp CORE)
tq_add_test(tst_style app/tst_style.cpp)

# The station maximised on real X screens of three sizes.
tq_add_screen_tests(tst_fit_x app/tst_fit_x.cpp)

# tq-ranking [FILE]: the command line read (core), the file opened at start, and the
# station's program started with it.
tq_add_test(tst_station_arguments app/tst_station_arguments.cpp CORE)
tq_add_test(tst_start_file app/tst_start_file.cpp)
target_compile_definitions(tst_start_file PRIVATE TQ_STATION="$<TARGET_FILE:tq-ranking>"
                                                  TQ_PROJECT_VERSION="${PROJECT_VERSION}")
add_dependencies(tst_start_file tq-ranking)
tq_add_test(tst_recent_events app/tst_recent_events.cpp)
