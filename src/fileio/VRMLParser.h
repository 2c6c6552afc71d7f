#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nq/appearance/Material.h>
#include <nq/fileio/ParserBase.h>

class nq_MeshLists;

// VRML 2.0 reader for the IndexedFaceSet shapes of a file, with their materials. The whole
// file is read (comments cut, except inside strings), then every Shape node with an
// IndexedFaceSet geometry adds its points ("Coordinate { point [...] }") and polygons
// ("coordIndex [...]", -1 ending each polygon, the last one optionally) to one mesh. White
// space is optional around brackets and braces, commas are separators. A shape's Material
// (ambientIntensity, diffuseColor, specularColor, emissiveColor, shininess, transparency)
// is appended to the target's palette and tags the shape's polygons; Appearance, Material
// and Coordinate nodes named with DEF are found again through USE, and a shape that USEs a
// material tags its polygons with that material's palette entry.
class nq_VRMLParser : public nq_ParserBase {
 public:
  // materialMode on: the target's material mode becomes per element (when a material was
  // read), otherwise whole. merge: equal points of all shapes share one vertex.
  bool read(const std::string& fileName, bool materialMode = false, bool merge = true);

 protected:
  const char* className() const override { return "nq_VRMLParser"; }

 private:
  bool readShape(std::string_view shape, nq_MeshLists& lists);
  // The palette index of the shape's material (appending an inline one), or -1.
  int shapeMaterial(std::string_view shape);
  bool readPoints(std::string_view shape, std::vector<int>& vertexOf, nq_MeshLists& lists);

  std::vector<nq_Material> materials_;
  int paletteBase_ = 0;
  // DEF names of materials and appearances: the palette index their material got.
  std::map<std::string, int, std::less<>> materialNames_;
  // DEF names of Coordinate nodes: the text of their point list.
  std::map<std::string, std::string_view, std::less<>> coordinateNames_;
};
