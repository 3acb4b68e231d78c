#pragma once

#include <span>

namespace labels {

// An area distribution centre: the name its marker line carries and the three-digit ZIP
// prefixes it serves, separated by single blanks.
struct AdcRow {
    const char* marker;
    const char* prefixes;
};

// The 96 centres in the order the presort walks them; no prefix is in two rows.
std::span<const AdcRow> AdcTable();

} // namespace labels
