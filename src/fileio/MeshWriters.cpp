#include <nq/fileio/MeshWriters.h>

#include <cstdio>

#include <nq/appearance/Material.h>
#include <nq/fileio/ParserBase.h>
#include <nq/solid/Loop.h>

#include "WriterPolygons.h"

namespace {

using Polygon = nq_WriterPolygons::Polygon;

// Closes the file and says whether everything written reached it.
bool finish(nq_FilePtr file) {
  const bool ok = std::ferror(file.get()) == 0;
  return std::fclose(file.release()) == 0 && ok;
}

void putLines(std::FILE* out, std::initializer_list<const char*> lines) {
  for (const char* line : lines) std::fprintf(out, "%s\n", line);
}

// The unit normal a facet is written with: a solid's loop normal (null when the loop has
// none), else from the first three corners.
bool facetNormal(const nq_WriterPolygons& shape, const Polygon& polygon, nq_Vector& normal) {
  if (polygon.loop) {
    const nq_Vector* n = polygon.loop->getNormal();
    if (!n) return false;
    normal = *n;
  } else {
    const nq_Vector p0 = shape.position(polygon.corners[0]);
    const nq_Vector p1 = shape.position(polygon.corners[1]);
    const nq_Vector p2 = shape.position(polygon.corners[2]);
    normal = (p1 - p0) ^ (p2 - p1);
    normal.normalize();
  }
  normal += nq_Vector(0.0, 0.0, 0.0);  // -0 reads badly in a file: write it as 0
  return true;
}

}  // namespace

bool nq_DXFOut::write(const std::string& fileName, bool triangleAsThree) const {
  if (!hasShape()) return false;
  nq_FilePtr file(std::fopen(fileName.c_str(), "w"));
  if (!file) return false;
  std::FILE* out = file.get();
  const nq_WriterPolygons shape(mesh_, solid_);
  putLines(out, {" 0", "SECTION", " 2", "ENTITIES", " 999", "Created By Nerquin ToolKit"});
  const bool written = shape.forEach([&](const Polygon& polygon) {
    const std::size_t corners = polygon.corners.size();
    if (corners != 3 && corners != 4) return false;
    putLines(out, {" 0", "3DFACE", " 8", "layer1"});
    for (std::size_t k = 0; k < corners; ++k) {
      const nq_Vector p = shape.position(polygon.corners[k]);
      const int code = static_cast<int>(k);
      std::fprintf(out, " 1%d\n%f\n 2%d\n%f\n 3%d\n%f\n", code, p.x, code, p.y, code, p.z);
    }
    if (corners == 3 && !triangleAsThree) {
      const nq_Vector p = shape.position(polygon.corners[2]);
      std::fprintf(out, " 13\n%f\n 23\n%f\n 33\n%f\n", p.x, p.y, p.z);
    }
    return true;
  });
  if (!written) return false;
  putLines(out, {" 0", "ENDSEC", " 0", "EOF"});
  return finish(std::move(file));
}

bool nq_STLOut::write(const std::string& fileName) const {
  if (!hasShape()) return false;
  nq_FilePtr file(std::fopen(fileName.c_str(), "w"));
  if (!file) return false;
  std::FILE* out = file.get();
  const nq_WriterPolygons shape(mesh_, solid_);
  std::fprintf(out, "solid design\n");
  const bool written = shape.forEach([&](const Polygon& polygon) {
    nq_Vector normal;
    if (polygon.corners.size() < 3 || !facetNormal(shape, polygon, normal)) return false;
    std::fprintf(out, " facet normal %e %e %e\n  outer loop\n", normal.x, normal.y, normal.z);
    for (int corner : polygon.corners) {
      const nq_Vector p = shape.position(corner);
      std::fprintf(out, "   vertex %e %e %e\n", p.x, p.y, p.z);
    }
    std::fprintf(out, "  endloop\n endfacet\n");
    return true;
  });
  if (!written) return false;
  std::fprintf(out, "endsolid design\n");
  return finish(std::move(file));
}

bool nq_VRMLOut::write(const std::string& fileName, const nq_Material* material,
                       bool splitQuads) const {
  return writeFile(fileName, nullptr, nullptr, material, splitQuads);
}

bool nq_VRMLOut::write(const std::string& fileName, const std::vector<double>& keyTimes,
                       const std::vector<nq_Vector>& keyPositions, const nq_Material* material,
                       bool splitQuads) const {
  return writeFile(fileName, &keyTimes, &keyPositions, material, splitQuads);
}

namespace {

void writeMaterial(std::FILE* out, const nq_Material& m) {
  const nq_Color& a = *m.getAmbient();
  const nq_Color& d = *m.getDiffuse();
  const nq_Color& s = *m.getSpecular();
  const nq_Color& e = *m.getEmission();
  std::fprintf(out, "\t\t\tappearance Appearance {\n\t\t\t\tmaterial Material {\n");
  std::fprintf(out, "\t\t\t\t\tambientIntensity\t%f\n", (a.getR() + a.getG() + a.getB()) / 3.0);
  std::fprintf(out, "\t\t\t\t\tdiffuseColor\t%f %f %f\n", d.getR(), d.getG(), d.getB());
  std::fprintf(out, "\t\t\t\t\tspecularColor\t%f %f %f\n", s.getR(), s.getG(), s.getB());
  std::fprintf(out, "\t\t\t\t\temissiveColor\t%f %f %f\n", e.getR(), e.getG(), e.getB());
  std::fprintf(out, "\t\t\t\t\tshininess\t%f\n", m.getShininess() / 128.0);
  std::fprintf(out, "\t\t\t\t}\n\t\t\t}\n");
}

void writeInterpolator(std::FILE* out, const std::vector<double>& times,
                       const std::vector<nq_Vector>& positions) {
  std::fprintf(out, "\t\tDEF CI CoordinateInterpolator {\n\t\t\tkey [\n");
  for (std::size_t i = 0; i < times.size(); ++i) {
    std::fprintf(out, "\t\t\t\t%f%s\n", times[i], i + 1 < times.size() ? "," : "");
  }
  std::fprintf(out, "\t\t\t]\n\t\t\tkeyValue [\n");
  for (std::size_t i = 0; i < positions.size(); ++i) {
    const nq_Vector& p = positions[i];
    std::fprintf(out, "\t\t\t\t%f %f %f%s\n", p.x, p.y, p.z, i + 1 < positions.size() ? "," : "");
  }
  std::fprintf(out, "\t\t\t]\n\t\t}\n");
}

// One polygon's indices and its -1, without the line end (a comma may follow).
template <typename Corners>
void writeIndexLine(std::FILE* out, const Corners& corners) {
  std::fprintf(out, "\t\t\t\t\t\t");
  for (int c : corners) std::fprintf(out, "%d, ", c);
  std::fprintf(out, "-1");
}

}  // namespace

bool nq_VRMLOut::writeFile(const std::string& fileName, const std::vector<double>* keyTimes,
                           const std::vector<nq_Vector>* keyPositions, const nq_Material* material,
                           bool splitQuads) const {
  if (!hasShape()) return false;
  nq_FilePtr file(std::fopen(fileName.c_str(), "w"));
  if (!file) return false;
  std::FILE* out = file.get();
  const nq_WriterPolygons shape(mesh_, solid_);
  const bool animated = keyTimes && keyPositions;
  std::fprintf(out, "#VRML V2.0 utf8\n\nTransform {\n\tchildren [\n");
  std::fprintf(out,
               "\t\tDirectionalLight {\n\t\t\tambientIntensity 1.0\n\t\t\tdirection -1.0 -1.0 1.0\n"
               "\t\t}\n\n\t\tNavigationInfo {\n\t\t\tspeed 5.0\n\t\t\ttype \"EXAMINE\"\n\t\t}\n\n");
  if (animated) writeInterpolator(out, *keyTimes, *keyPositions);
  std::fprintf(out, "\t\tShape {\n");
  if (material) writeMaterial(out, *material);
  std::fprintf(out, "\t\t\tgeometry IndexedFaceSet {\n\t\t\t\tcoord DEF C Coordinate {\n"
                    "\t\t\t\t\tpoint [\n");
  const int vertices = shape.vertexCount();
  for (int v = 0; v < vertices; ++v) {
    const nq_Vector p = shape.position(v);
    std::fprintf(out, "\t\t\t\t\t\t%f %f %f%s\n", p.x, p.y, p.z, v + 1 < vertices ? "," : "");
  }
  std::fprintf(out, "\t\t\t\t\t]\n\t\t\t\t}\n\t\t\t\tcoordIndex [\n");
  // The comma after a polygon's line waits until the next polygon shows up.
  bool pending = false;
  const bool written = shape.forEach([&](const Polygon& polygon) {
    if (pending) std::fprintf(out, ",\n");
    const std::vector<int>& c = polygon.corners;
    if (c.size() == 4 && splitQuads) {
      writeIndexLine(out, std::initializer_list<int>{c[0], c[1], c[3]});
      std::fprintf(out, ",\n");
      writeIndexLine(out, std::initializer_list<int>{c[3], c[1], c[2]});
    } else {
      writeIndexLine(out, c);
    }
    pending = true;
    return true;
  });
  if (!written) return false;
  if (pending) std::fprintf(out, "\n");
  std::fprintf(out, "\t\t\t\t]\n\t\t\t\tcolorPerVertex TRUE\n\t\t\t\tconvex TRUE\n\t\t\t}\n\t\t}\n");
  if (animated) {
    std::fprintf(out, "\t\tDEF TS TimeSensor {\n\t\t\tcycleInterval 5.0\n\t\t\tloop TRUE\n\t\t}\n");
  }
  std::fprintf(out, "\t]\n}\n");
  if (animated) {
    std::fprintf(out, "ROUTE CI.value_changed TO C.point\n"
                      "ROUTE TS.fraction_changed TO CI.set_fraction\n");
  }
  return finish(std::move(file));
}
