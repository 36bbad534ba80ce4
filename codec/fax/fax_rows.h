#pragma once

#include "codec/bit_reader.h"
#include "codec/fax/fax_changes.h"

// Decoding of single rows. Damaged or missing data ends a row and leaves its rest white.
namespace codec::fax {

// Takes an end-of-line code with its fill bits, if one comes next.
void KW_FaxSkipEndOfLine(BitReader& source);

void KW_FaxDecode1DRow(BitReader& source, ChangeList& row);
void KW_FaxDecode2DRow(BitReader& source, const ChangeList& reference, ChangeList& row);

}  // namespace codec::fax
