#include <nq/fileio/MeshWriters.h>

#include <cstdio>

#include <nq/appearance/Material.h>
#include <nq/fileio/ParserBase.h>
#include <nq/shape/IndexFaceSet.h>

namespace {

// Closes the file and says whether everything written reached it.
bool finish(nq_FilePtr file) {
  const bool ok = std::ferror(file.get()) == 0;
  return std::fclose(file.release()) == 0 && ok;
}

void putLines(std::FILE* out, std::initializer_list<const char*> lines) {
  for (const char* line : lines) std::fprintf(out, "%s\n", line);
}

nq_Vector cornerOf(const nq_IndexFaceSet& mesh, int face, int corner) {
  return mesh.getPosVec(mesh.getFaceData(face, corner));
}

}  // namespace

bool nq_DXFOut::write(const std::string& fileName, bool triangleAsThree) const {
  if (!mesh_) return false;
  nq_FilePtr file(std::fopen(fileName.c_str(), "w"));
  if (!file) return false;
  std::FILE* out = file.get();
  putLines(out, {" 0", "SECTION", " 2", "ENTITIES", " 999", "Created By Nerquin ToolKit"});
  const int corners = mesh_->getCornerCount();
  for (int f = 0; f < mesh_->getFaceSize(); ++f) {
    putLines(out, {" 0", "3DFACE", " 8", "layer1"});
    for (int k = 0; k < corners; ++k) {
      const nq_Vector p = cornerOf(*mesh_, f, k);
      std::fprintf(out, " 1%d\n%f\n 2%d\n%f\n 3%d\n%f\n", k, p.x, k, p.y, k, p.z);
    }
    if (corners == 3 && !triangleAsThree) {
      const nq_Vector p = cornerOf(*mesh_, f, 2);
      std::fprintf(out, " 13\n%f\n 23\n%f\n 33\n%f\n", p.x, p.y, p.z);
    }
  }
  putLines(out, {" 0", "ENDSEC", " 0", "EOF"});
  return finish(std::move(file));
}

bool nq_STLOut::write(const std::string& fileName) const {
  if (!mesh_) return false;
  nq_FilePtr file(std::fopen(fileName.c_str(), "w"));
  if (!file) return false;
  std::FILE* out = file.get();
  std::fprintf(out, "solid design\n");
  const int corners = mesh_->getCornerCount();
  for (int f = 0; f < mesh_->getFaceSize(); ++f) {
    const nq_Vector p0 = cornerOf(*mesh_, f, 0);
    const nq_Vector p1 = cornerOf(*mesh_, f, 1);
    const nq_Vector p2 = cornerOf(*mesh_, f, 2);
    nq_Vector normal = (p1 - p0) ^ (p2 - p1);
    normal.normalize();
    normal += nq_Vector(0.0, 0.0, 0.0);  // -0 reads badly in a file: write it as 0
    std::fprintf(out, " facet normal %e %e %e\n  outer loop\n", normal.x, normal.y, normal.z);
    for (int k = 0; k < corners; ++k) {
      const nq_Vector p = cornerOf(*mesh_, f, k);
      std::fprintf(out, "   vertex %e %e %e\n", p.x, p.y, p.z);
    }
    std::fprintf(out, "  endloop\n endfacet\n");
  }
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

void writeIndexLine(std::FILE* out, std::initializer_list<int> corners, bool comma) {
  std::fprintf(out, "\t\t\t\t\t\t");
  for (int c : corners) std::fprintf(out, "%d, ", c);
  std::fprintf(out, "-1%s\n", comma ? "," : "");
}

}  // namespace

bool nq_VRMLOut::writeFile(const std::string& fileName, const std::vector<double>* keyTimes,
                           const std::vector<nq_Vector>* keyPositions, const nq_Material* material,
                           bool splitQuads) const {
  if (!mesh_) return false;
  nq_FilePtr file(std::fopen(fileName.c_str(), "w"));
  if (!file) return false;
  std::FILE* out = file.get();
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
  const int vertices = mesh_->getPosSize();
  for (int v = 0; v < vertices; ++v) {
    const nq_Vector p = mesh_->getPosVec(v);
    std::fprintf(out, "\t\t\t\t\t\t%f %f %f%s\n", p.x, p.y, p.z, v + 1 < vertices ? "," : "");
  }
  std::fprintf(out, "\t\t\t\t\t]\n\t\t\t\t}\n\t\t\t\tcoordIndex [\n");
  const int faces = mesh_->getFaceSize();
  for (int f = 0; f < faces; ++f) {
    const std::vector<int> c = mesh_->getFaceData(f);
    const bool more = f + 1 < faces;
    if (c.size() == 4 && splitQuads) {
      writeIndexLine(out, {c[0], c[1], c[3]}, true);
      writeIndexLine(out, {c[3], c[1], c[2]}, more);
    } else if (c.size() == 4) {
      writeIndexLine(out, {c[0], c[1], c[2], c[3]}, more);
    } else {
      writeIndexLine(out, {c[0], c[1], c[2]}, more);
    }
  }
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
