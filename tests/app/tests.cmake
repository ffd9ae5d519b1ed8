tq_add_test(tst_event_stage app/tst_event_stage.cpp CORE)
tq_add_test(tst_style app/tst_style.cpp)

# The station maximised on real X screens of three sizes.
foreach(size 1280x720 1366x768 1920x1080)
    string(REPLACE "x" ";" wh ${size})
    list(GET wh 0 w)
    list(GET wh 1 h)
    tq_add_test(tst_fit_x_${size} app/tst_fit_x.cpp)
    target_compile_definitions(tst_fit_x_${size} PRIVATE TQ_SCREEN_W=${w} TQ_SCREEN_H=${h})
endforeach()

# tq-ranking [FILE]: the command line read (core), the file opened at start, and the
# station's program started with it.
tq_add_test(tst_station_arguments app/tst_station_arguments.cpp CORE)
tq_add_test(tst_start_file app/tst_start_file.cpp)
target_compile_definitions(tst_start_file PRIVATE TQ_STATION="$<TARGET_FILE:tq-ranking>"
                                                  TQ_PROJECT_VERSION="${PROJECT_VERSION}")
add_dependencies(tst_start_file tq-ranking)
