#pragma once

#include <cstddef>

// The most memory one file may make a reader allocate before the reader has the data to fill
// it: image buffers sized from a header, lists sized from a count. Readers check a request
// against it and fail (reporting the error as their own) when it is larger. 512 MiB by default;
// a program that reads bigger files raises it once, at start.
constexpr std::size_t NQ_DEFAULT_ALLOCATION_LIMIT = std::size_t{512} << 20;

void nq_SetAllocationLimit(std::size_t bytes);
std::size_t nq_GetAllocationLimit();

// True when count elements of elementSize bytes fit the limit (no overflow, no wrap).
bool nq_AllocationAllowed(std::size_t count, std::size_t elementSize);
