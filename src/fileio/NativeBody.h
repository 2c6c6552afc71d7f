#pragma once

#include <cstdio>

#include "NativeRecords.h"

// Reading the body of a native data file into records. Each returns 0 when the body was read,
// the "GetElem" error code (1 to 9) when a section failed, or -1 when a free list is broken
// (which is not reported).
int nq_ReadNativeText(std::FILE* file, bool sizeFlag, nq_NativeRecords& records);
int nq_ReadNativeBinary(std::FILE* file, bool sizeFlag, nq_NativeRecords& records);
