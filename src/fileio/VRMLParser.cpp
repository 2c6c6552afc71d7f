#include <nq/fileio/VRMLParser.h>

#include <algorithm>

#include <nq/base/AllocationLimit.h>
#include <nq/fileio/MeshLists.h>
#include <nq/shape/MaterialMode.h>
#include <nq/shape/ParserData.h>

namespace {

constexpr std::size_t npos = std::string_view::npos;

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ','; }

// Removes "#" comments up to the line end, except inside quoted strings.
void removeHashComments(std::string& text) {
  std::size_t out = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\' && i + 1 < text.size()) {
        text[out++] = c;
        text[out++] = text[++i];
        continue;
      }
      if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '#') {
      while (i < text.size() && text[i] != '\n') ++i;
      if (i < text.size()) text[out++] = '\n';
      continue;
    }
    text[out++] = c;
  }
  text.resize(out);
}

// Position of the first character after `at` that is not white space, or npos.
std::size_t skipSpace(std::string_view text, std::size_t at) {
  while (at < text.size() && isSpace(text[at])) ++at;
  return at < text.size() ? at : npos;
}

// The closing partner of the bracket at `open` ("{" or "["), or npos when it is missing.
std::size_t matchBracket(std::string_view text, std::size_t open) {
  const char opening = text[open];
  const char closing = opening == '{' ? '}' : ']';
  int depth = 0;
  bool inString = false;
  for (std::size_t i = open; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == opening) {
      ++depth;
    } else if (c == closing && --depth == 0) {
      return i;
    }
  }
  return npos;
}

std::size_t findWordPos(std::string_view text, std::string_view word, std::size_t from = 0) {
  constexpr std::string_view neighbours = " \t\n\r,{}[]";
  while ((from = text.find(word, from)) != npos) {
    const std::size_t after = from + word.size();
    const bool before = from == 0 || neighbours.find(text[from - 1]) != npos;
    const bool behind = after >= text.size() || neighbours.find(text[after]) != npos;
    if (before && behind) return from;
    ++from;
  }
  return npos;
}

// The body (between the brackets) of the block that `word` opens with `bracket`, searching
// from `from`; false when the word or a well-formed block is missing.
bool blockAfter(std::string_view text, std::string_view word, char bracket,
                std::string_view& body, std::size_t from = 0) {
  for (std::size_t at = findWordPos(text, word, from); at != npos;
       at = findWordPos(text, word, at + 1)) {
    const std::size_t open = skipSpace(text, at + word.size());
    if (open == npos || text[open] != bracket) continue;
    const std::size_t close = matchBracket(text, open);
    if (close == npos) return false;
    body = text.substr(open + 1, close - open - 1);
    return true;
  }
  return false;
}

// The word before position `at` ("" at the start).
std::string_view wordBefore(std::string_view text, std::size_t at) {
  std::size_t end = at;
  while (end > 0 && isSpace(text[end - 1])) --end;
  std::size_t begin = end;
  while (begin > 0 && !isSpace(text[begin - 1]) && text[begin - 1] != '{' &&
         text[begin - 1] != '[') {
    --begin;
  }
  return text.substr(begin, end - begin);
}

// The DEF name given to the node whose type word stands at `at`, or "".
std::string_view defName(std::string_view text, std::size_t at) {
  const std::string_view name = wordBefore(text, at);
  if (name.empty()) return {};
  const std::size_t nameAt = static_cast<std::size_t>(name.data() - text.data());
  return wordBefore(text, nameAt) == "DEF" ? name : std::string_view();
}

// Numbers after a field name inside a node body; false when the field is absent.
bool fieldValues(std::string_view body, std::string_view field, double* values, int count) {
  const std::size_t at = findWordPos(body, field);
  if (at == npos) return false;
  std::string_view rest = body.substr(at + field.size());
  for (int i = 0; i < count; ++i) {
    if (!nq_ParserBase::takeDouble(rest, values[i])) return false;
  }
  return true;
}

double clamp01(double v) { return std::min(1.0, std::max(0.0, v)); }

nq_Material materialFrom(std::string_view body) {
  nq_Material m;
  double v[3] = {0.2, 0.0, 0.0};
  fieldValues(body, "transparency", v, 1);
  m.setAlpha(1.0 - clamp01(v[0]));
  v[0] = 0.2;
  fieldValues(body, "ambientIntensity", v, 1);
  m.setAmbient(clamp01(v[0]), clamp01(v[0]), clamp01(v[0]));
  const struct {
    const char* field;
    double fallback;
    bool (nq_Material::*set)(double, double, double);
  } colours[] = {{"diffuseColor", 0.8, &nq_Material::setDiffuse},
                 {"specularColor", 0.0, &nq_Material::setSpecular},
                 {"emissiveColor", 0.0, &nq_Material::setEmission}};
  for (const auto& c : colours) {
    v[0] = v[1] = v[2] = c.fallback;
    if (!fieldValues(body, c.field, v, 3)) v[0] = v[1] = v[2] = c.fallback;
    (m.*c.set)(clamp01(v[0]), clamp01(v[1]), clamp01(v[2]));
  }
  v[0] = 0.1;
  if (!fieldValues(body, "shininess", v, 1)) v[0] = 0.1;
  // VRML shininess runs from 0 to 1, the material's exponent from 0 to 128.
  m.setShininess(clamp01(v[0]) * 128.0);
  return m;
}

}  // namespace

bool nq_VRMLParser::read(const std::string& fileName, bool materialMode, bool merge) {
  nq_FilePtr file = beginRead(fileName);
  if (!file) return false;
  const long long size = fileSize(file.get());
  if (size < 0 || !nq_AllocationAllowed(static_cast<std::size_t>(size), 1)) {
    return reportError(SIZE_ERROR);
  }
  std::string text(static_cast<std::size_t>(size), '\0');
  if (std::fread(text.data(), 1, text.size(), file.get()) != text.size()) {
    return reportError(DATA_ERROR);
  }
  file.reset();
  if (text.compare(0, 10, "#VRML V2.0") != 0) return reportError(FORMAT_ERROR);
  removeHashComments(text);

  nq_Palette* palette = getTarget()->getPaletteData();
  paletteBase_ = palette ? palette->getSize() : 0;
  materials_.clear();
  materialNames_.clear();
  coordinateNames_.clear();
  nq_MeshLists lists(merge);
  const std::string_view all(text);
  for (std::size_t at = findWordPos(all, "Shape"); at != npos; at = findWordPos(all, "Shape", at + 1)) {
    const std::size_t open = skipSpace(all, at + 5);
    if (open == npos || all[open] != '{') continue;
    const std::size_t close = matchBracket(all, open);
    if (close == npos) return reportError(DATA_ERROR);
    if (!readShape(all.substr(open + 1, close - open - 1), lists)) return reportError(DATA_ERROR);
    at = close;
  }
  if (palette) {
    for (const nq_Material& m : materials_) palette->pushPalette(m);
  }
  if (!buildTarget(lists, merge ? 1 : 0)) {
    if (palette) palette->resize(paletteBase_);
    return false;
  }
  const bool perElement = materialMode && palette && palette->getSize() > 0;
  getTarget()->setMaterialMode(perElement ? NQ_MATERIAL_PER_ELEMENT : NQ_MATERIAL_WHOLE);
  return true;
}

int nq_VRMLParser::shapeMaterial(std::string_view shape) {
  const std::size_t at = findWordPos(shape, "Material");
  std::string_view body;
  if (at != npos && blockAfter(shape, "Material", '{', body, at)) {
    const int index = paletteBase_ + static_cast<int>(materials_.size());
    materials_.push_back(materialFrom(body));
    const std::string_view name = defName(shape, at);
    if (!name.empty()) materialNames_[std::string(name)] = index;
    const std::size_t appearance = findWordPos(shape, "Appearance");
    if (appearance != npos && appearance < at) {
      const std::string_view appearanceName = defName(shape, appearance);
      if (!appearanceName.empty()) materialNames_[std::string(appearanceName)] = index;
    }
    return index;
  }
  // A material or appearance used again by name.
  for (std::size_t use = findWordPos(shape, "USE"); use != npos; use = findWordPos(shape, "USE", use + 1)) {
    std::string_view rest = shape.substr(use + 3);
    const std::string_view name = popWord(rest, "{}[]");
    const auto found = materialNames_.find(name);
    if (found != materialNames_.end()) return found->second;
  }
  return -1;
}

bool nq_VRMLParser::readPoints(std::string_view shape, std::vector<int>& vertexOf,
                               nq_MeshLists& lists) {
  std::string_view coordinate;
  std::string_view points;
  const std::size_t at = findWordPos(shape, "Coordinate");
  if (at != npos && blockAfter(shape, "Coordinate", '{', coordinate, at)) {
    if (!blockAfter(coordinate, "point", '[', points)) return false;
    const std::string_view name = defName(shape, at);
    if (!name.empty()) coordinateNames_[std::string(name)] = points;
  } else {
    // "coord USE name"
    const std::size_t coord = findWordPos(shape, "coord");
    if (coord == npos) return false;
    std::string_view rest = shape.substr(coord + 5);
    if (popWord(rest, "{}[]") != "USE") return false;
    const auto found = coordinateNames_.find(popWord(rest, "{}[]"));
    if (found == coordinateNames_.end()) return false;
    points = found->second;
  }
  double xyz[3];
  int k = 0;
  for (;;) {
    if (!takeDouble(points, xyz[k])) break;
    if (++k == 3) {
      vertexOf.push_back(lists.addPosition(nq_Vector(xyz[0], xyz[1], xyz[2])));
      k = 0;
    }
  }
  // Everything must have been numbers, in whole triples.
  return k == 0 && trim(points).empty();
}

bool nq_VRMLParser::readShape(std::string_view shape, nq_MeshLists& lists) {
  const std::size_t geometry = findWordPos(shape, "IndexedFaceSet");
  if (geometry == npos) return true;  // other geometry is not a mesh
  const int material = shapeMaterial(shape);
  const std::string_view faceSet = shape.substr(geometry);
  std::vector<int> vertexOf;
  if (!readPoints(faceSet, vertexOf, lists)) return false;
  std::string_view indices;
  if (!blockAfter(faceSet, "coordIndex", '[', indices)) return false;
  std::vector<int> face;
  int index = 0;
  while (takeInt(indices, index)) {
    if (index == -1) {
      if (face.size() < 3) return false;
      lists.addFace(std::move(face), material);
      face = std::vector<int>();
      continue;
    }
    if (index < 0 || index >= static_cast<int>(vertexOf.size())) return false;
    face.push_back(vertexOf[static_cast<std::size_t>(index)]);
  }
  if (!trim(indices).empty()) return false;
  if (!face.empty()) {
    if (face.size() < 3) return false;
    lists.addFace(std::move(face), material);
  }
  return true;
}
