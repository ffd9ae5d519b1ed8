# The rules the subsystems share about a crew, and the one result type.
tq_add_test(tst_team_rules db/tst_team_rules.cpp CORE)
tq_add_test(tst_file_platform db/tst_file_platform.cpp CORE)

# Two stations on one event file on a real X server: the test's window and the station's
# program.
tq_add_screen_tests(tst_two_stations_x db/tst_two_stations_x.cpp)
foreach(size 1280x720 1366x768 1920x1080)
    target_compile_definitions(tst_two_stations_x_${size}
                               PRIVATE TQ_STATION="$<TARGET_FILE:tq-ranking>")
    add_dependencies(tst_two_stations_x_${size} tq-ranking)
endforeach()

# An event whose lock cannot be created: a folder mounted read-only (for the superuser, whom
# permission bits do not stop).
tq_add_test(tst_read_only_folder db/tst_read_only_folder.cpp)
