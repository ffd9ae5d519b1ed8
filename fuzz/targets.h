#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

// The bodies of the fuzz targets, shared by the libFuzzer programs and by the test that
// replays the corpus in every build. Each runs one input through its path and returns an
// empty text when every promise held, otherwise what broke; a crash or a sanitizer report
// is the other way to fail.

// The META parser. The first byte chooses how the rest becomes text: UTF-8 when even, raw
// UTF-16 (lone surrogates included) when odd.
QString check_meta_line_input(const std::uint8_t* data, std::size_t size);

// The opening path of an event file: parse and check, migrate, read the values the window
// restores, compute the ranking columns, and write the text form, which must open again to
// the same document.
QString check_event_file_input(const std::uint8_t* data, std::size_t size);

// `text` as UTF-8 with control characters written as \xNN, so that a NUL in a report does not
// cut it short.
QByteArray printable(const QString& text);
