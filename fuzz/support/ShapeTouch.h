#pragma once

class nq_DataBase;
class nq_IndexFaceSet;
class nq_Palette;

// What the mesh and store readers' targets touch after a successful read.
namespace nq_fuzz {

// Brings the normals up to date and reads every position, face corner, normal, edge, face
// material and palette entry. Traps when an index points outside the positions or an array is
// shorter than the mesh claims, so a buffer too small for its contents shows.
void touchMesh(nq_IndexFaceSet& mesh);

// Reads every material of the palette.
void touchPalette(const nq_Palette& palette);

// Runs every Check of the store; when they pass, walks every element, every loop's cycle and
// every vertex's fan, and triangulates every loop (traps on a triangle corner outside its
// loop). A store that fails its checks is only read element by element: its cycles may not
// close.
void touchStore(nq_DataBase& store);

}  // namespace nq_fuzz
