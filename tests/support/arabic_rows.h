// Checks that an Arabic text broken into rows reads from the first row down: each drawn row is the
// display form of the next words of the text in reading order.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/text.h"
#include "engine/text/arabic_shaper.h"

namespace atelier::testing {

inline void expectRowsInReadingOrder(const std::string& shown, const std::string& logical) {
    const std::vector<std::string> rows = split(shown, "\n");
    EXPECT_GE(rows.size(), 2u) << "the text was not broken into rows";
    const std::vector<std::string> words = split(logical, " ");
    size_t next = 0;
    for (const std::string& untrimmed : rows) {
        // A row may keep the space that followed its last word.
        const std::string row(trim(untrimmed));
        const size_t count = size_t(std::count(row.begin(), row.end(), ' ')) + 1;
        ASSERT_LE(next + count, words.size()) << "more words drawn than written";
        std::string piece = words[next];
        for (size_t i = next + 1; i < next + count; ++i)
            piece += " " + words[i];
        EXPECT_EQ(row, shapeArabic(piece, false, false, true)) << "row " << &untrimmed - rows.data();
        next += count;
    }
    EXPECT_EQ(next, words.size());
}

}  // namespace atelier::testing
