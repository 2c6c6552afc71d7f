#include <cstdint>
#include <cstring>
#include <vector>

#include <nq/appearance/Palette.h>
#include <nq/base/Error.h>
#include <nq/fileio/NativeFile.h>
#include <nq/solid/DataBase.h>

#include "NativeBody.h"

namespace {

constexpr const char* kMarker = "$NQ_DATA_FILE$";
constexpr std::size_t kMarkerLength = 14;

const char* elemMessage(int code) {
  static const char* const messages[] = {"vTag Error",  "VertexData Error", "hTag Error",
                                         "HalfData Error", "eTag Error",   "EdgeData Error",
                                         "lTag Error",  "LoopData Error",   "Count Error"};
  return messages[code - 1];
}

bool readMaterialText(std::FILE* file, nq_Material& m) {
  std::string line;
  std::string_view rest;
  const auto numbers = [&](const char* tag, double* out, int n) {
    if (!nq_ParserBase::getLine(file, line)) return false;
    rest = line;
    if (nq_ParserBase::popWord(rest) != tag) return false;
    for (int i = 0; i < n; ++i) {
      if (!nq_ParserBase::takeDouble(rest, out[i])) return false;
    }
    return true;
  };
  double alpha, amb[3], diff[3], spec[3], emis[3], shini;
  return numbers("alpha", &alpha, 1) && numbers("amb", amb, 3) && numbers("diff", diff, 3) &&
         numbers("spec", spec, 3) && numbers("emis", emis, 3) && numbers("shini", &shini, 1) &&
         m.setAlpha(alpha) && m.setAmbient(amb[0], amb[1], amb[2]) &&
         m.setDiffuse(diff[0], diff[1], diff[2]) && m.setSpecular(spec[0], spec[1], spec[2]) &&
         m.setEmission(emis[0], emis[1], emis[2]) && m.setShininess(shini);
}

bool readMaterialBinary(std::FILE* file, nq_Material& m) {
  float v[14];
  if (std::fread(v, sizeof(float), 14, file) != 14) return false;
  return m.setAlpha(v[0]) && m.setAmbient(v[1], v[2], v[3]) && m.setDiffuse(v[4], v[5], v[6]) &&
         m.setSpecular(v[7], v[8], v[9]) && m.setEmission(v[10], v[11], v[12]) &&
         m.setShininess(v[13]);
}

}  // namespace

int nq_FileInput::detectFormat(const std::string& fileName) {
  {
    nq_FilePtr file = openFile(fileName, "rb");
    if (!file) return NQ_DATA_NEITHER;
    std::int32_t magic = 0;
    if (readInts(file.get(), &magic, 1) && magic == NQ_DATA_MAGIC) return NQ_DATA_BINARY;
  }
  nq_FilePtr file = openFile(fileName, "r");
  if (!file) return NQ_DATA_NEITHER;
  char first[kMarkerLength + 1] = {};
  if (!std::fgets(first, sizeof first, file.get())) return NQ_DATA_NEITHER;
  first[std::strcspn(first, "\r\n")] = '\0';
  return std::strcmp(first, kMarker) == 0 ? NQ_DATA_TEXT : NQ_DATA_NEITHER;
}

nq_FilePtr nq_FileInput::openWithHeader(const std::string& fileName, int& mode) {
  mode = detectFormat(fileName);
  nq_FilePtr file;
  if (mode != NQ_DATA_NEITHER) file = openFile(fileName, mode == NQ_DATA_TEXT ? "r" : "rb");
  bool ok = file != nullptr;
  if (ok && mode == NQ_DATA_TEXT) {
    std::string line;
    ok = getLine(file.get(), line) && getLine(file.get(), line);
    std::string_view rest = line;
    int version[3];
    popWord(rest);
    ok = ok && takeInt(rest, version[0]) && takeInt(rest, version[1]) && takeInt(rest, version[2]);
  } else if (ok) {
    std::int32_t header[4];
    ok = readInts(file.get(), header, 4);
  }
  if (!ok) {
    nq_ReportError("nq_FileInput", "read", 1, "Format Error.");
    return nullptr;
  }
  return file;
}

bool nq_FileInput::read(const std::string& fileName) {
  if (!store_) return false;
  int mode = NQ_DATA_NEITHER;
  nq_FilePtr file = openWithHeader(fileName, mode);
  return file && read(file.get(), mode);
}

bool nq_FileInput::read(std::FILE* file, int mode) {
  if (!store_ || !file || (mode != NQ_DATA_TEXT && mode != NQ_DATA_BINARY)) return false;
  nq_NativeRecords records;
  int code = mode == NQ_DATA_TEXT ? nq_ReadNativeText(file, sizeFlag_, records)
                                  : nq_ReadNativeBinary(file, sizeFlag_, records);
  if (code == 0 && !records.checkFreeLists()) code = -1;
  if (code == 0) {
    const int kind = records.deadLink();
    if (kind >= 0) code = 2 * kind + 2;
  }
  if (code > 0) nq_ReportError("nq_FileInput", "GetElem", code, elemMessage(code));
  if (code != 0) return false;
  records.build(*store_);
  return true;
}

bool nq_FileInput::readPalette(const std::string& fileName) {
  if (!palette_) return false;
  int mode = NQ_DATA_NEITHER;
  nq_FilePtr file = openWithHeader(fileName, mode);
  return file && readPalette(file.get(), mode);
}

bool nq_FileInput::readPalette(std::FILE* file, int mode) {
  if (!palette_ || !file || (mode != NQ_DATA_TEXT && mode != NQ_DATA_BINARY)) return false;
  int head[2] = {0, 0};
  if (mode == NQ_DATA_TEXT) {
    std::string line;
    std::string_view rest;
    if (!getLine(file, line)) return false;
    rest = line;
    if (popWord(rest) != "mat" || !takeInt(rest, head[0]) || !takeInt(rest, head[1])) return false;
  } else {
    std::int32_t h[2];
    if (!readInts(file, h, 2)) return false;
    head[0] = h[0];
    head[1] = h[1];
  }
  if (head[0] < -1 || head[1] < 0) return false;
  // The records are read before the palette changes, so a short file leaves it as it was.
  std::vector<nq_Material> materials;
  for (int i = 0; i <= head[1]; ++i) {
    nq_Material m;
    if (!(mode == NQ_DATA_TEXT ? readMaterialText(file, m) : readMaterialBinary(file, m))) {
      return false;
    }
    if (i > 0) materials.push_back(m);  // the first is the default record
  }
  palette_->clearMaterial();
  for (const nq_Material& m : materials) palette_->pushPalette(m);
  palette_->setColorID(head[0]);
  return true;
}
