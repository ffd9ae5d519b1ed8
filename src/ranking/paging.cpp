/*
 * Divides a list into blocks of whole rows, wraps block numbers round and writes the block's
 * label.
 */
#include "ranking/paging.h"

#include <algorithm>

int whole_rows(int height, int row_height) {
    if (height <= 0 || row_height <= 0)
        return 0;
    return height / row_height;
}

RowBlock row_block(int count, int size, int block) {
    RowBlock result;
    count = std::max(0, count);
    if (size <= 0 || count <= size) {
        result.rows = size <= 0 ? 0 : count;
        return result;
    }
    result.blocks = (count + size - 1) / size;
    // Wraps in both directions: C++ keeps the sign in -1 % 3 = -1, so adding 3 and taking the
    // remainder again gives 2, the last of three blocks.
    result.block = ((block % result.blocks) + result.blocks) % result.blocks;
    result.first = result.block * size;
    result.rows = std::min(size, count - result.first);
    return result;
}

int pager_rows(int fitting) {
    constexpr int most = 10;
    return fitting > 0 ? std::min(most, fitting) : most;
}

QString block_label(const RowBlock& block) {
    if (block.blocks <= 1)
        return {};
    return QStringLiteral("%1/%2").arg(block.block + 1).arg(block.blocks);
}
