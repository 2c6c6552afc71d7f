#pragma once

#include <string>

// The folder part of a path: everything before its last '/', "/" for a file in the root,
// empty when the path holds no '/'.
std::string nq_FolderOfPath(const std::string& path);

// The folder holding the running executable (from /proc/self/exe), empty when it cannot be
// read.
std::string nq_GetExeFolder();

// Makes the executable's folder the working directory, so relative data paths resolve
// beside the program however it was started. False (directory unchanged) when the folder
// cannot be found or entered.
bool nq_ChangeDirToExeFolder();
