# Reliability: crash consistency of the event file, hostile inputs, replay of fuzz findings.
add_library(tq_crash_documents STATIC reliability/crash_documents.h
                                      reliability/crash_documents.cpp)
target_link_libraries(tq_crash_documents PUBLIC tq_core PRIVATE tq_build_flags)

add_executable(tq_crash_saver reliability/crash_saver.cpp)
target_link_libraries(tq_crash_saver PRIVATE tq_crash_documents tq_build_flags)

tq_add_test(tst_crash_consistency reliability/tst_crash_consistency.cpp CORE)
target_link_libraries(tst_crash_consistency PRIVATE tq_crash_documents)
target_compile_definitions(tst_crash_consistency
                           PRIVATE TQ_CRASH_SAVER="$<TARGET_FILE:tq_crash_saver>")
add_dependencies(tst_crash_consistency tq_crash_saver)

# The checks of the fuzz targets, for the tests that replay inputs through them.
add_library(tq_fuzz_checks STATIC ${PROJECT_SOURCE_DIR}/fuzz/targets.h
                                  ${PROJECT_SOURCE_DIR}/fuzz/targets.cpp)
target_include_directories(tq_fuzz_checks PUBLIC ${PROJECT_SOURCE_DIR}/fuzz)
target_link_libraries(tq_fuzz_checks PUBLIC tq_core PRIVATE tq_build_flags)

tq_add_test(tst_fuzz_corpus reliability/tst_fuzz_corpus.cpp CORE)
target_link_libraries(tst_fuzz_corpus PRIVATE tq_fuzz_checks)
target_compile_definitions(tst_fuzz_corpus
                           PRIVATE TQ_FUZZ_CORPUS_DIR="${PROJECT_SOURCE_DIR}/fuzz/corpus")

# The bounded libFuzzer run, with clang in a build folder of its own. The sanitizer build
# skips it: the fuzz programs carry both sanitizers already.
if(NOT TQ_SANITIZE AND NOT TQ_FUZZ)
    add_test(NAME fuzz_smoke COMMAND bash ${PROJECT_SOURCE_DIR}/fuzz/smoke.sh
                                     ${CMAKE_BINARY_DIR}/fuzz-clang)
    set_tests_properties(fuzz_smoke PROPERTIES TIMEOUT 900 SKIP_RETURN_CODE 77 LABELS fuzz)
endif()

tq_add_test(tst_hostile_input reliability/tst_hostile_input.cpp CORE)
target_link_libraries(tst_hostile_input PRIVATE tq_fuzz_checks)

tq_add_test(tst_hostile_window reliability/tst_hostile_window.cpp)

# A station with its journal killed at each named stage of a save, and Open after each kill.
add_executable(tq_journal_saver reliability/journal_saver.cpp)
target_link_libraries(tq_journal_saver PRIVATE tq_core tq_build_flags)
tq_add_test(tst_journal_crash reliability/tst_journal_crash.cpp CORE)
target_compile_definitions(tst_journal_crash PRIVATE TQ_JOURNAL_SAVER="$<TARGET_FILE:tq_journal_saver>")
add_dependencies(tst_journal_crash tq_journal_saver)
