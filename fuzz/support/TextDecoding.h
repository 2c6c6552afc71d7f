#pragma once

#include <cstddef>
#include <cstdint>

class nq_UniStr;

// What the string decoder targets run on their input.
namespace nq_fuzz {

// Decodes the bytes, given in encoding `code` (nq_StringCode), through every converter
// pipeline that starts from it and through nq_UniStr::convert, and reads every output byte and
// code. The pipelines of a fresh nq_StrConverter take the bytes in two calls, cut where the first
// byte says, so that a character split across calls is exercised too. Traps when a UTF-16 output
// holds half a code unit or a string a code outside 0..0xFFFF.
void decodeEverywhere(const std::uint8_t* data, std::size_t size, int code);

// Reads every code of the string and walks it line by line; traps on a code outside 0..0xFFFF.
void touchString(nq_UniStr& text);

}  // namespace nq_fuzz
