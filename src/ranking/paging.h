#pragma once

#include <QString>

// How a ranking column too long for its view is shown a block at a time. Each view pages by
// the rows that fit it whole: the RANKING tab's pager moves min(10, rows that fit) rows per
// step, the public screen all the rows that fit its own columns. The two views are of
// different sizes, so the operator and the public may see different blocks at one time; each
// of them shows every place exactly once per cycle.

// The number of whole rows of `row_height` pixels that fit in `height` pixels: never a part
// of a row, never less than 0.
int whole_rows(int height, int row_height);

// Rows per step of the RANKING tab's pager in a list that shows `fitting` whole rows: ten,
// or fewer when fewer fit, so that no row is passed over; ten while the list has no rows to
// measure (0).
int pager_rows(int fitting);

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

// The block in view as shown under a paged column: "2/3" for the second of three blocks;
// empty for a column of one block.
QString block_label(const RowBlock& block);
