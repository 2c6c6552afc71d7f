#pragma once

// Diagnostics for test harnesses such as the soak test: when the environment variable
// NQ_FRAME_COUNT_FILE names a file, every frame a drawing window draws writes the count of
// frames drawn so far into it (decimal, padded to a fixed width), so that a watcher can tell a
// running program from a hung one. Without the variable it does nothing.
void nq_CountDrawnFrame();

// The count so far (frames drawn by every window of the process).
unsigned long long nq_GetDrawnFrameCount();
