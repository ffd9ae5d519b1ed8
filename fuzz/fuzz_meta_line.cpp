/*
 * Runs each libFuzzer input through the META line check and turns any non-empty report into an
 * abort.
 */
#include "targets.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString problem = check_meta_line_input(data, size);
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "META line: %s\n", printable(problem).constData());
        std::abort();
    }
    return 0;
}
