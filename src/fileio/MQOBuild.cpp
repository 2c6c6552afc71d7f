#include <algorithm>

#include <nq/appearance/Color.h>
#include <nq/fileio/MQOParser.h>
#include <nq/image/IFSTexture.h>
#include <nq/image/MeshTexture.h>
#include <nq/shape/IndexFaceSet.h>
#include <nq/shape/MaterialMode.h>

#include "MQOText.h"

// Materials, and what happens after the last line: checks, unused vertices, UV splitting and
// the output to the target.

namespace {

double unit(double v) { return std::clamp(v, 0.0, 1.0); }

}  // namespace

bool nq_MQOParser::readMaterial(std::string_view line) {
  // The name, in quotes (it may hold blanks).
  const std::size_t open = line.find('"');
  const std::size_t close = open == std::string_view::npos ? open : line.find('"', open + 1);
  if (close == std::string_view::npos) return false;
  line.remove_prefix(close + 1);
  // What Metasequoia assumes for the parameters a line leaves out.
  double col[4] = {1.0, 1.0, 1.0, 1.0};
  double dif = 0.8, amb = 0.6, emi = 0.0, spc = 0.0, power = 5.0;
  for (std::string_view key = nq_MQOWord(line); !key.empty(); key = nq_MQOWord(line)) {
    bool ok = true;
    if (key == "col") {
      ok = nq_MQOValues(line, 4, col);
    } else if (key == "dif") {
      ok = nq_MQOValues(line, 1, &dif);
    } else if (key == "amb") {
      ok = nq_MQOValues(line, 1, &amb);
    } else if (key == "emi") {
      ok = nq_MQOValues(line, 1, &emi);
    } else if (key == "spc") {
      ok = nq_MQOValues(line, 1, &spc);
    } else if (key == "power") {
      ok = nq_MQOValues(line, 1, &power);
    } else {
      ok = nq_MQOSkipValues(line);
    }
    if (!ok) return false;
  }
  nq_Material material;
  material.setAlpha(unit(col[3]));
  material.setAmbient(unit(col[0] * amb), unit(col[1] * amb), unit(col[2] * amb));
  material.setDiffuse(unit(col[0] * dif), unit(col[1] * dif), unit(col[2] * dif));
  material.setEmission(unit(col[0] * emi), unit(col[1] * emi), unit(col[2] * emi));
  material.setSpecular(unit(col[0] * spc), unit(col[1] * spc), unit(col[2] * spc));
  material.setShininess(std::clamp(power, 0.0, 128.0));
  materials_.push_back(material);
  return true;
}

int nq_MQOParser::finish() {
  const int vertexCount = static_cast<int>(vertices_.size());
  for (const std::vector<int>& face : faces_) {
    for (int index : face) {
      if (index < 1 || index > vertexCount) return DATA_ERROR;
    }
  }
  removeUnusedVertices();
  std::vector<std::vector<int>> splitLists(vertices_.size());
  if (uvSplit_ && hasUVs_) splitByUV(splitLists);
  return output(splitLists) ? 0 : BUILD_ERROR;
}

bool nq_MQOParser::removeUnusedVertices() {
  std::vector<int> renumbered(vertices_.size(), 0);
  for (const std::vector<int>& face : faces_) {
    for (int index : face) renumbered[index - 1] = 1;
  }
  int next = 0;
  for (std::size_t i = 0; i < vertices_.size(); ++i) {
    if (!renumbered[i]) continue;
    vertices_[next] = vertices_[i];
    renumbered[i] = ++next;
  }
  const bool removed = next != static_cast<int>(vertices_.size());
  vertices_.resize(static_cast<std::size_t>(next));
  for (std::vector<int>& face : faces_) {
    for (int& index : face) index = renumbered[index - 1];
  }
  return removed;
}

void nq_MQOParser::splitByUV(std::vector<std::vector<int>>& splitLists) {
  // Per vertex, the coordinates it and its copies carry, with their (0-based) indices.
  std::vector<std::vector<std::pair<nq_TexCoord, int>>> carried(vertices_.size());
  for (std::size_t f = 0; f < faces_.size(); ++f) {
    if (faceUVs_[f].empty()) continue;
    for (std::size_t c = 0; c < faces_[f].size(); ++c) {
      const int vertex = faces_[f][c] - 1;
      const nq_TexCoord& uv = faceUVs_[f][c];
      auto& list = carried[vertex];
      const auto same = std::find_if(list.begin(), list.end(),
                                     [&](const std::pair<nq_TexCoord, int>& e) { return e.first == uv; });
      int index = vertex;
      if (same != list.end()) {
        index = same->second;
      } else if (!list.empty()) {
        index = static_cast<int>(vertices_.size());
        vertices_.push_back(vertices_[vertex]);
        splitLists[vertex].push_back(index);
      }
      if (same == list.end()) list.emplace_back(uv, index);
      faces_[f][c] = index + 1;
    }
  }
}

bool nq_MQOParser::output(const std::vector<std::vector<int>>& splitLists) {
  if (meshTexture_) {
    if (!meshTexture_->setTriNum(static_cast<int>(faces_.size()))) return false;
    for (std::size_t f = 0; f < faces_.size(); ++f) {
      for (int c = 0; c < 3; ++c) {
        meshTexture_->setVertexPos(static_cast<int>(f), c, vertices_[faces_[f][c] - 1]);
        if (!faceUVs_[f].empty()) {
          meshTexture_->setTextureCoord(static_cast<int>(f), c, faceUVs_[f][c].s, faceUVs_[f][c].t);
        }
      }
    }
    return true;
  }
  nq_Palette* palette = shape_->getPaletteData();
  if (palette) {
    palette->clearMaterial();
    for (const nq_Material& material : materials_) palette->pushPalette(material);
  }
  // A material index the document has no material for means none.
  std::vector<int> materials = faceMaterials_;
  for (int& m : materials) {
    if (m < 0 || m >= static_cast<int>(materials_.size())) m = -1;
  }
  shape_->clearAllCaches();
  if (!faces_.empty() && !shape_->makeIFSet(&vertices_, &faces_, &materials)) return false;
  const bool perElement = materialMode_ && palette && palette->getSize() > 0;
  shape_->setMaterialMode(perElement ? NQ_MATERIAL_PER_ELEMENT : NQ_MATERIAL_WHOLE);
  if (ifsTexture_) {
    for (std::size_t f = 0; f < faces_.size(); ++f) {
      for (int c = 0; c < 3 && !faceUVs_[f].empty(); ++c) {
        ifsTexture_->setTextureCoord(static_cast<int>(f), c, faceUVs_[f][c]);
      }
    }
    ifsTexture_->setSplitVertexLists(splitLists);
  }
  return true;
}
