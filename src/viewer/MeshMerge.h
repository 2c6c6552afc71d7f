#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nq/appearance/Palette.h>
#include <nq/shape/IndexFaceSet.h>
#include <nq/solid/DataBase.h>

namespace nqview {

// The loops of a topology store as a mesh: each loop's cycle of vertices becomes a polygon
// (polygons that are not all triangles or all quadrilaterals become triangle fans), the palette
// the mesh's palette and each loop's material its face's. False with `error` set when the
// store has no face.
bool meshFromStore(const nq_DataBase& store, const nq_Palette& palette, nq_IndexFaceSet& mesh,
                   std::string& error);

// One mesh holding the vertices and faces of all the meshes, the palettes one after the other
// (or, with sharedPalette, the first mesh's, which all of them use).
bool mergeMeshes(const std::vector<std::unique_ptr<nq_IndexFaceSet>>& meshes, bool sharedPalette,
                 nq_IndexFaceSet& merged, std::string& error);

}  // namespace nqview
