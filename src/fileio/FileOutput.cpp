#include <cstdint>
#include <vector>

#include <nq/appearance/Palette.h>
#include <nq/fileio/NativeFile.h>
#include <nq/solid/DataBase.h>

namespace {

int idOf(const nq_Topology* t) { return t ? t->getID() : -1; }

// A freed slot keeps stale links: they are written as none.
template <typename T>
int linkOf(const T* owner, const nq_Topology* link) {
  return owner->isUsed() ? idOf(link) : -1;
}

const nq_IDAdmin* admins(const nq_DataBase& s, int k) {
  switch (k) {
    case 0:
      return &s.vertexStore().admin();
    case 1:
      return &s.halfStore().admin();
    case 2:
      return &s.edgeStore().admin();
    default:
      return &s.loopStore().admin();
  }
}

void putInts(std::FILE* out, std::initializer_list<std::int32_t> values) {
  const std::vector<std::int32_t> v(values);
  nq_ParserBase::writeInts(out, v.data(), v.size());
}

void putDoubles(std::FILE* out, std::initializer_list<double> values) {
  const std::vector<double> v(values);
  nq_ParserBase::writeDoubles(out, v.data(), v.size());
}

bool writeHeader(std::FILE* out, int mode) {
  if (mode == NQ_DATA_TEXT) return std::fprintf(out, "$NQ_DATA_FILE$\n$VER: %d %d %d $\n", 2, 0, 1) > 0;
  putInts(out, {NQ_DATA_MAGIC, 2, 0, 1});
  return std::ferror(out) == 0;
}

bool validMode(int mode) { return mode == NQ_DATA_TEXT || mode == NQ_DATA_BINARY; }

// Opens the named file for the mode, writes the header and then the body, closes it; true
// when everything reached the file.
template <typename Body>
bool writeNamed(const std::string& fileName, int mode, Body body) {
  if (!validMode(mode)) return false;
  nq_FilePtr file(std::fopen(fileName.c_str(), mode == NQ_DATA_TEXT ? "w" : "wb"));
  if (!file) return false;
  const bool ok = writeHeader(file.get(), mode) && body(file.get()) && std::ferror(file.get()) == 0;
  return std::fclose(file.release()) == 0 && ok;
}

void writeMaterialText(std::FILE* out, const nq_Material& m) {
  const nq_Color* c[4] = {m.getAmbient(), m.getDiffuse(), m.getSpecular(), m.getEmission()};
  const char* tags[4] = {"amb", "diff", "spec", "emis"};
  std::fprintf(out, "\talpha\t%.9g\n", m.getAlpha());
  for (int i = 0; i < 4; ++i) {
    std::fprintf(out, "\t%s\t%.9g\t%.9g\t%.9g\n", tags[i], c[i]->getR(), c[i]->getG(), c[i]->getB());
  }
  std::fprintf(out, "\tshini\t%.9g\n", m.getShininess());
}

void writeMaterialBinary(std::FILE* out, const nq_Material& m) {
  const nq_Color* c[4] = {m.getAmbient(), m.getDiffuse(), m.getSpecular(), m.getEmission()};
  float values[14];
  values[0] = static_cast<float>(m.getAlpha());
  for (int i = 0; i < 4; ++i) {
    values[1 + 3 * i] = static_cast<float>(c[i]->getR());
    values[2 + 3 * i] = static_cast<float>(c[i]->getG());
    values[3 + 3 * i] = static_cast<float>(c[i]->getB());
  }
  values[13] = static_cast<float>(m.getShininess());
  std::fwrite(values, sizeof(float), 14, out);
}

}  // namespace

bool nq_FileOutput::write(const std::string& fileName, int mode) {
  return store_ && writeNamed(fileName, mode, [&](std::FILE* f) { return write(f, mode); });
}

bool nq_FileOutput::write(std::FILE* file, int mode) {
  if (!store_ || !file || !validMode(mode)) return false;
  const bool ok = mode == NQ_DATA_TEXT ? writeText(file) : writeBinary(file);
  return ok && std::ferror(file) == 0;
}

bool nq_FileOutput::writeText(std::FILE* out) const {
  const nq_DataBase& s = *store_;
  const auto& vs = s.vertexStore();
  const auto& hs = s.halfStore();
  const auto& es = s.edgeStore();
  const auto& ls = s.loopStore();
  std::fprintf(out, "num\t%d\t%d\t%d\t%d\n", static_cast<int>(vs.slotCount()),
               static_cast<int>(hs.slotCount()), static_cast<int>(es.slotCount()),
               static_cast<int>(ls.slotCount()));
  std::fprintf(out, "vData\n");
  for (std::size_t i = 0; i < vs.slotCount(); ++i) {
    const nq_Vertex* v = vs.slot(i);
    const nq_Vector& p = v->getPosition();
    std::fprintf(out, "\tv\t%d\t%d\t%d\t%d\t%.17g %.17g %.17g", v->getID(), v->getMaterialID(),
                 v->getMaterialMode(), linkOf(v, v->getOneHalf()), p.x, p.y, p.z);
    if (sizeFlag_) std::fprintf(out, " %.17g", v->getDrawSize());
    std::fputc('\n', out);
  }
  std::fprintf(out, "hData\n");
  for (std::size_t i = 0; i < hs.slotCount(); ++i) {
    const nq_Half* h = hs.slot(i);
    std::fprintf(out, "\th\t%d\t%d\t%d\t%d\t%d\n", h->getID(), linkOf(h, h->getVertex()),
                 linkOf(h, h->getNext()), linkOf(h, h->getPrev()), linkOf(h, h->getLoop()));
  }
  std::fprintf(out, "eData\n");
  for (std::size_t i = 0; i < es.slotCount(); ++i) {
    const nq_Edge* e = es.slot(i);
    std::fprintf(out, "\te\t%d\t%d\t%d\t%d\t%d", e->getID(), e->getMaterialID(),
                 e->getMaterialMode(), linkOf(e, e->getLeft()), linkOf(e, e->getRight()));
    if (sizeFlag_) std::fprintf(out, " %.17g", e->getDrawWidth());
    std::fputc('\n', out);
  }
  std::fprintf(out, "lData\n");
  for (std::size_t i = 0; i < ls.slotCount(); ++i) {
    const nq_Loop* l = ls.slot(i);
    std::fprintf(out, "\tl\t%d\t%d\t%d\t%d\n", l->getID(), l->getMaterialID(), l->getMaterialMode(),
                 linkOf(l, l->getOneHalf()));
  }
  const char* tags[4] = {"vadmin", "hadmin", "eadmin", "ladmin"};
  for (int k = 0; k < 4; ++k) {
    const nq_IDAdmin& admin = *admins(s, k);
    std::fprintf(out, "%s\n\t%d\t%d\n", tags[k], static_cast<int>(admin.GetFreeList().size()),
                 admin.GetSpan());
    for (int id : admin.GetFreeList()) std::fprintf(out, "\t\t%d\n", id);
  }
  return true;
}

bool nq_FileOutput::writeBinary(std::FILE* out) const {
  const nq_DataBase& s = *store_;
  const auto& vs = s.vertexStore();
  const auto& hs = s.halfStore();
  const auto& es = s.edgeStore();
  const auto& ls = s.loopStore();
  putInts(out, {static_cast<std::int32_t>(vs.slotCount()), static_cast<std::int32_t>(hs.slotCount()),
                static_cast<std::int32_t>(es.slotCount()), static_cast<std::int32_t>(ls.slotCount()), 0});
  for (std::size_t i = 0; i < vs.slotCount(); ++i) {
    const nq_Vertex* v = vs.slot(i);
    const nq_Vector& p = v->getPosition();
    putInts(out, {v->getMaterialID(), v->getMaterialMode(), linkOf(v, v->getOneHalf())});
    putDoubles(out, {p.x, p.y, p.z});
    if (sizeFlag_) putDoubles(out, {v->getDrawSize()});
  }
  for (std::size_t i = 0; i < hs.slotCount(); ++i) {
    const nq_Half* h = hs.slot(i);
    putInts(out, {linkOf(h, h->getVertex()), linkOf(h, h->getNext()), linkOf(h, h->getPrev()),
                  linkOf(h, h->getLoop())});
  }
  for (std::size_t i = 0; i < es.slotCount(); ++i) {
    const nq_Edge* e = es.slot(i);
    putInts(out, {e->getMaterialID(), e->getMaterialMode(), linkOf(e, e->getLeft()),
                  linkOf(e, e->getRight())});
    if (sizeFlag_) putDoubles(out, {e->getDrawWidth()});
  }
  for (std::size_t i = 0; i < ls.slotCount(); ++i) {
    const nq_Loop* l = ls.slot(i);
    putInts(out, {l->getMaterialID(), l->getMaterialMode(), linkOf(l, l->getOneHalf())});
  }
  for (int k = 0; k < 4; ++k) {
    const nq_IDAdmin& admin = *admins(s, k);
    const std::vector<int>& list = admin.GetFreeList();
    putInts(out, {static_cast<std::int32_t>(list.size()), admin.GetSpan()});
    std::vector<std::int32_t> ids(list.begin(), list.end());
    writeInts(out, ids.data(), ids.size());
  }
  return true;
}

bool nq_FileOutput::writePalette(const std::string& fileName, int mode) {
  return palette_ && writeNamed(fileName, mode, [&](std::FILE* f) { return writePalette(f, mode); });
}

bool nq_FileOutput::writePalette(std::FILE* out, int mode) {
  if (!palette_ || !out || !validMode(mode)) return false;
  const nq_Material defaults;
  const std::vector<nq_Material>& materials = palette_->getMaterialVector();
  if (mode == NQ_DATA_TEXT) {
    std::fprintf(out, "mat\t%d\t%d\n", palette_->getColorID(), palette_->getSize());
    writeMaterialText(out, defaults);
    for (const nq_Material& m : materials) writeMaterialText(out, m);
  } else {
    putInts(out, {palette_->getColorID(), palette_->getSize()});
    writeMaterialBinary(out, defaults);
    for (const nq_Material& m : materials) writeMaterialBinary(out, m);
  }
  return std::ferror(out) == 0;
}
