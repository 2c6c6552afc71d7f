#include <nq/fileio/MQOOut.h>

#include <algorithm>

#include <nq/appearance/Palette.h>
#include <nq/fileio/ParserBase.h>
#include <nq/shape/IndexFaceSet.h>
#include <nq/solid/Solid.h>

#include "WriterPolygons.h"

namespace {

float largest(const nq_Color* color) {
  const float* c = color->data();
  return std::max({c[0], c[1], c[2]});
}

}  // namespace

void nq_MQOOut::writeMaterials(std::FILE* file, const nq_Palette& palette) {
  if (palette.getSize() == 0) return;
  std::fprintf(file, "Material %d {\n", palette.getSize());
  for (int i = 0; i < palette.getSize(); ++i) {
    const nq_Material& m = palette.getMaterial(i);
    const float d = largest(m.getDiffuse());
    float col[3] = {1.0f, 1.0f, 1.0f};
    if (d > 0.0001f) {
      for (int k = 0; k < 3; ++k) col[k] = std::min(1.0f, m.getDiffuse()->data()[k] / d);
    }
    std::fprintf(file,
                 "\t\"mate%d\" col(%.3f %.3f %.3f %.3f) dif(%.3f) amb(%.3f) emi(%.3f) spc(%.3f) "
                 "power(%.2f)\n",
                 i, col[0], col[1], col[2], m.getAlpha(), d, largest(m.getAmbient()),
                 largest(m.getEmission()), largest(m.getSpecular()), m.getShininess());
  }
  std::fprintf(file, "}\n");
}

namespace {

// One face line: its corner count, its corners (MQO indices) and its material index.
struct Face {
  int count;
  int v[4];
  int material;
};

// Triangles and quadrilaterals go out as they are, larger loops as their triangulation; each
// with its corners the other way round, as the format winds them. Smaller loops are left out.
void addFaces(const nq_WriterPolygons::Polygon& polygon, int material, std::vector<Face>& faces) {
  const std::vector<int>& c = polygon.corners;
  if (c.size() == 3) {
    faces.push_back({3, {c[2], c[1], c[0], -1}, material});
  } else if (c.size() == 4) {
    faces.push_back({4, {c[3], c[2], c[1], c[0]}, material});
  } else if (c.size() > 4 && polygon.loop) {
    nq_Loop& loop = *polygon.loop;
    const std::uint8_t mode = loop.getTesselateMode();
    loop.setTesselateMode(1);
    if (loop.getTesselateData() && loop.getVertexList().size() == c.size()) {
      const std::vector<int>& t = loop.getTriangleList();
      for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        faces.push_back({3, {c[t[i + 2]], c[t[i + 1]], c[t[i]], -1}, material});
      }
    }
    loop.setTesselateMode(mode);
  }
}

bool writeDocument(const nq_WriterPolygons& shape, const nq_Palette* palette,
                   const std::string& fileName) {
  const bool materials = palette && palette->getSize() > 0;
  std::vector<Face> faces;
  if (!shape.forEach([&](const nq_WriterPolygons::Polygon& polygon) {
        addFaces(polygon, materials ? polygon.material : -1, faces);
        return true;
      })) {
    return false;
  }
  nq_FilePtr file = nq_ParserBase::openFile(fileName, "w");
  if (!file) return false;
  std::FILE* out = file.get();
  std::fprintf(out, "Metasequoia Document\nFormat Text Ver 1.0\n\n");
  if (palette) nq_MQOOut::writeMaterials(out, *palette);
  std::fprintf(out, "Object \"obj1\" {\n\tvertex %d {\n", shape.vertexCount());
  for (int v = 0; v < shape.vertexCount(); ++v) {
    const nq_Vector p = shape.position(v);
    std::fprintf(out, "\t\t%.4f %.4f %.4f\n", p.x, p.y, p.z);
  }
  std::fprintf(out, "\t}\n\tface %d {\n", static_cast<int>(faces.size()));
  for (const Face& f : faces) {
    if (f.count == 3) {
      std::fprintf(out, "\t\t3 V(%d %d %d) M(%d)\n", f.v[0], f.v[1], f.v[2], f.material);
    } else {
      std::fprintf(out, "\t\t4 V(%d %d %d %d) M(%d)\n", f.v[0], f.v[1], f.v[2], f.v[3], f.material);
    }
  }
  std::fprintf(out, "\t}\n}\nEof\n");
  const bool ok = std::ferror(out) == 0;
  return std::fclose(file.release()) == 0 && ok;
}

}  // namespace

bool nq_MQOOut::write(const nq_IndexFaceSet& mesh, const std::string& fileName) {
  if (mesh.getCornerCount() == 0) return false;
  return writeDocument(nq_WriterPolygons(&mesh, nullptr), mesh.getPaletteData(), fileName);
}

bool nq_MQOOut::write(const nq_Solid& solid, const std::string& fileName) {
  if (!solid.getDataBase()) return false;
  return writeDocument(nq_WriterPolygons(nullptr, &solid), solid.getPaletteData(), fileName);
}

