#include <nq/fileio/MQOOut.h>

#include <algorithm>

#include <nq/appearance/Palette.h>
#include <nq/fileio/ParserBase.h>
#include <nq/shape/IndexFaceSet.h>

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

bool nq_MQOOut::write(const nq_IndexFaceSet& mesh, const std::string& fileName) {
  const int corners = mesh.getCornerCount();
  if (corners == 0) return false;
  nq_FilePtr file = nq_ParserBase::openFile(fileName, "w");
  if (!file) return false;
  std::FILE* out = file.get();
  std::fprintf(out, "Metasequoia Document\nFormat Text Ver 1.0\n\n");
  const nq_Palette* palette = mesh.getPaletteData();
  if (palette) writeMaterials(out, *palette);
  const bool materials = palette && palette->getSize() > 0;
  std::fprintf(out, "Object \"obj1\" {\n\tvertex %d {\n", mesh.getPosSize());
  for (int v = 0; v < mesh.getPosSize(); ++v) {
    const nq_Vector p = mesh.getPosVec(v);
    std::fprintf(out, "\t\t%.4f %.4f %.4f\n", p.x, p.y, p.z);
  }
  std::fprintf(out, "\t}\n\tface %d {\n", mesh.getFaceSize());
  const std::vector<int>& indices = mesh.getFaceIndexArray();
  for (int f = 0; f < mesh.getFaceSize(); ++f) {
    const int* face = &indices[static_cast<std::size_t>(f) * corners];
    const int material = materials ? mesh.getElemMaterialID(f) : -1;
    if (corners == 3) {
      std::fprintf(out, "\t\t3 V(%d %d %d) M(%d)\n", face[2], face[1], face[0], material);
    } else {
      std::fprintf(out, "\t\t4 V(%d %d %d %d) M(%d)\n", face[3], face[2], face[1], face[0], material);
    }
  }
  std::fprintf(out, "\t}\n}\nEof\n");
  return std::fflush(out) == 0 && !std::ferror(out);
}
