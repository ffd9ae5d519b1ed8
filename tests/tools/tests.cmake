# Not a test: the screenshot walkthrough run by scripts/screenshots.sh.
add_executable(tq-screenshots tools/screenshots.cpp)
target_link_libraries(tq-screenshots PRIVATE tq_testsupport tq_build_flags)
