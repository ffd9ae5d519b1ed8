#pragma once

// How a ranking column too long for its view is shown a block at a time. Every view of the
// ranking (the RANKING tab's pager and the public screen) pages with these rules, so the
// operator and the public see the same blocks.

// The number of whole rows of `row_height` pixels that fit in `height` pixels: never a part
// of a row, never less than 0.
int whole_rows(int height, int row_height);

// One block of a column of `count` rows shown `size` rows at a time. Blocks start at rows 0,
// size, 2 × size, …; the last block starts at its own first row even when it holds fewer
// rows than fit (25 rows by 10: rows 0, 10, 20). `block` counts on from the last block back
// to the first.
struct RowBlock {
    int block = 0;  // index of this block, 0 … blocks − 1
    int blocks = 1; // blocks of the column, at least 1
    int first = 0;  // its first row, 0-based
    int rows = 0;   // rows it shows, at most size
};
RowBlock row_block(int count, int size, int block);
