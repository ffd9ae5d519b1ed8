tq_add_test(tst_event_stage app/tst_event_stage.cpp CORE)
tq_add_test(tst_event_session app/tst_event_session.cpp CORE)
tq_add_test(tst_change_journal app/tst_change_journal.cpp CORE)
tq_add_test(tst_coalesced_update app/tst_coalesced_update.cpp CORE)

# The station maximised on real X screens of three sizes, with its logo beside the test as
# beside the station: in a folder of their own, the other tests' header has none.
tq_add_screen_tests(tst_fit_x app/tst_fit_x.cpp)
foreach(size 1280x720 1366x768 1920x1080)
    set_target_properties(tst_fit_x_${size} PROPERTIES RUNTIME_OUTPUT_DIRECTORY
                                                       ${CMAKE_CURRENT_BINARY_DIR}/with_logo)
    add_dependencies(tst_fit_x_${size} tq_data)
    add_custom_command(TARGET tst_fit_x_${size} POST_BUILD
                       COMMAND ${CMAKE_COMMAND} -E copy_if_different
                               "$<TARGET_FILE_DIR:tq-ranking>/TQ Ranking.png"
                               "$<TARGET_FILE_DIR:tst_fit_x_${size}>/TQ Ranking.png"
                       VERBATIM)
endforeach()

# tq-ranking [FILE]: the command line read (core), the file opened at start, and the
# station's program started with it.
tq_add_test(tst_station_arguments app/tst_station_arguments.cpp CORE)
tq_add_test(tst_start_file app/tst_start_file.cpp)
target_compile_definitions(tst_start_file PRIVATE TQ_STATION="$<TARGET_FILE:tq-ranking>"
                                                  TQ_PROJECT_VERSION="${PROJECT_VERSION}")
add_dependencies(tst_start_file tq-ranking)
tq_add_test(tst_recent_events app/tst_recent_events.cpp)
