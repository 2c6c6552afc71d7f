#include <nq/base/AllocationLimit.h>

namespace {
std::size_t allocationLimit = NQ_DEFAULT_ALLOCATION_LIMIT;
}  // namespace

void nq_SetAllocationLimit(std::size_t bytes) { allocationLimit = bytes; }

std::size_t nq_GetAllocationLimit() { return allocationLimit; }

bool nq_AllocationAllowed(std::size_t count, std::size_t elementSize) {
  if (elementSize == 0) return true;
  return count <= allocationLimit / elementSize;
}
