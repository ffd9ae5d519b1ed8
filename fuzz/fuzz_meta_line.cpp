#include "targets.h"

#include <cstdio>
#include <cstdlib>

namespace {
// The problem with control characters made visible, so that a NUL does not cut it short.
QByteArray printable(const QString& text) {
    QByteArray out;
    for (const QChar c : text)
        out += c.unicode() < 0x20 ? QByteArray("\\x") + QByteArray::number(c.unicode(), 16)
                                  : QString(c).toUtf8();
    return out;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString problem = check_meta_line_input(data, size);
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "META line: %s\n", printable(problem).constData());
        std::abort();
    }
    return 0;
}
