#pragma once

#include <string>

namespace nqview {

// "8 vertices, 12 faces, 1 material" (singular for one).
std::string countsText(int vertices, int faces, int materials);
// "N joints, F frames" of a motion.
std::string motionText(int joints, int frames);
// A picked element by its kind (NQ_OBJ_VERTEX, NQ_OBJ_EDGE or NQ_OBJ_LOOP) and ID: "vertex 3",
// "edge 5", "face 17"; with more than one mesh shown, the mesh's number (from 1) goes first:
// "mesh 2 face 17". Empty for nothing picked.
std::string elementText(int kind, int id, int mesh = 0);
// The status line: "NAME: COUNTS", then " | PICKED" when something is under the mouse.
std::string statusLine(const std::string& name, const std::string& counts,
                       const std::string& picked);
// The file name without its folder.
std::string baseName(const std::string& path);

}  // namespace nqview
