# Not a test: the screenshot walkthrough run by scripts/screenshots.sh.
add_executable(tq-screenshots tools/screenshots.cpp)
target_link_libraries(tq-screenshots PRIVATE tq_testsupport tq_build_flags)

# Without a desktop session the start script says so in one line and builds nothing.
add_test(NAME start_script_without_display
         COMMAND env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM
                 bash -c "out=$(bash '${PROJECT_SOURCE_DIR}/scripts/start.sh' 2>&1); rc=$?; \
[ $rc -eq 1 ] && [ \"$out\" = 'TQ Ranking needs a desktop session (DISPLAY or WAYLAND_DISPLAY); QT_QPA_PLATFORM=offscreen runs it without a screen.' ] || { echo \"rc=$rc out=$out\"; exit 1; }")
