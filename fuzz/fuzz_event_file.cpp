/*
 * Hands each libFuzzer input to the event file check and aborts, after printing its report, on
 * failure.
 */
#include "targets.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString problem = check_event_file_input(data, size);
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "event file: %s\n", printable(problem).constData());
        std::abort();
    }
    return 0;
}
