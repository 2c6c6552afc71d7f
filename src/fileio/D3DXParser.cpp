#include <nq/fileio/D3DXParser.h>

#include <cctype>
#include <climits>

#include <nq/base/AllocationLimit.h>
#include <nq/base/Error.h>
#include <nq/fileio/D3DXAnimation.h>
#include <nq/fileio/D3DXPropertyList.h>
#include <nq/fileio/LineReader.h>
#include <nq/image/IFSTexture.h>
#include <nq/image/MeshTexture.h>
#include <nq/model/Tree.h>
#include <nq/shape/IndexFaceSet.h>

#include "D3DXParserState.h"
#include "D3DXText.h"

namespace {

constexpr const char* kClass = "nq_D3DXParser";

bool isBlankOrSeparator(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ',' || c == ';';
}

std::string_view trimSeparators(std::string_view text) {
  while (!text.empty() && isBlankOrSeparator(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlankOrSeparator(text.back())) text.remove_suffix(1);
  return text;
}

bool startsLikeName(std::string_view text) {
  return !text.empty() && (std::isalpha(static_cast<unsigned char>(text.front())) || text.front() == '_');
}

// "xof 0303txt 0032": the format field is four digits and "txt".
bool isTextHeader(std::string_view line) {
  if (nq_ParserBase::popWord(line) != "xof") return false;
  std::string format(nq_ParserBase::popWord(line));
  nq_ParserBase::toLower(format);
  if (format.size() != 7 || format.compare(4, 3, "txt") != 0) return false;
  for (int i = 0; i < 4; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(format[i]))) return false;
  }
  return true;
}

// Sixteen numbers, written row by row for row vectors: stored transposed.
bool readMatrix(nq_D3DXText& text, nq_Matrix& m) {
  nq_Matrix read;
  for (int k = 0; k < 16; ++k) {
    double v = 0.0;
    if (!text.number(v)) return false;
    read[k % 4][k / 4] = v;
  }
  m = read;
  return true;
}

}  // namespace

nq_D3DXParser::nq_D3DXParser() : shape_(std::make_unique<nq_D3DXShapeParser>()) {}
nq_D3DXParser::~nq_D3DXParser() = default;

void nq_D3DXParser::setTargetShape(nq_ParserData* shape) {
  setTarget(shape);
  ifsTexture_ = nullptr;
  meshTexture_ = nullptr;
}

void nq_D3DXParser::setTargetTexture(nq_IFSTexture* texture) {
  setTarget(texture ? texture->getIFS() : nullptr);
  ifsTexture_ = texture;
  meshTexture_ = nullptr;
}

void nq_D3DXParser::setTargetTexture(nq_MeshTexture* texture) {
  setTarget(nullptr);
  ifsTexture_ = nullptr;
  meshTexture_ = texture;
}

bool nq_D3DXParser::fail(int code) {
  nq_ReportError(kClass, "ReadData", code);
  return false;
}

bool nq_D3DXParser::ReadData(const std::string& fileName, int materialIndex) {
  if (!getTarget() && !meshTexture_) return fail(11);
  nq_FilePtr file = openFile(fileName, "rb");
  if (!file) return fail(9);
  nq_LineReader lines(file.get());
  std::string_view first;
  if (!lines.next(first) || !isTextHeader(first)) return fail(10);

  shape_ = std::make_unique<nq_D3DXShapeParser>();
  shape_->setSizeHint(fileSize(file.get()));
  built_ = std::make_unique<nq_D3DXAnimation>();
  skinned_ = false;
  State state;
  state.tree = std::make_unique<nq_Tree>("_D3DXParser_root");
  state.current = state.tree->getRoot();
  state.current->setObject(new nq_D3DXPropertyList("_D3DXParser_root", ""), true);
  nq_D3DXText text(lines);
  if (const int code = scan(text, state)) return fail(code);
  if (state.current != state.tree->getRoot()) return fail(12);
  if (!shape_->hasMesh()) return fail(8);
  buildBones(state);
  if (!buildOutput(materialIndex)) return fail(13);
  if (attached_) attached_->swap(*built_);
  return true;
}

int nq_D3DXParser::scan(nq_D3DXText& text, State& state) {
  for (;;) {
    std::string_view& rest = text.rest();
    while (!rest.empty() && isBlankOrSeparator(rest.front())) rest.remove_prefix(1);
    if (rest.empty()) {
      if (!text.nextLine()) return 0;
      continue;
    }
    if (rest.front() == '}') {
      rest.remove_prefix(1);
      if (state.current == state.tree->getRoot()) return 7;
      if (state.current == state.animationNode) {
        state.animationNode = nullptr;
        state.animation = nullptr;
      }
      state.current = state.current->getParent();
      state.pendingHeader.clear();
      continue;
    }
    const std::size_t brace = rest.find('{');
    const std::size_t close = rest.find('}');
    if (brace == std::string_view::npos || close < brace) {
      // A template name whose brace follows on the next line, or data of a skipped template.
      const std::string_view content = trimSeparators(rest.substr(0, close));
      if (startsLikeName(content)) {
        state.pendingHeader = std::string(content);
      } else {
        state.pendingHeader.clear();
      }
      rest.remove_prefix(close == std::string_view::npos ? rest.size() : close);
      continue;
    }
    std::string header(trimSeparators(rest.substr(0, brace)));
    if (header.empty()) header.swap(state.pendingHeader);
    state.pendingHeader.clear();
    rest.remove_prefix(brace + 1);
    // "{ name }": a reference to another object; inside an animation it names the bone.
    const std::size_t end = rest.find('}');
    if (header.empty() && end != std::string_view::npos) {
      const std::string_view name = trimSeparators(rest.substr(0, end));
      if (!name.empty() && name.find_first_of(" \t") == std::string_view::npos) {
        if (state.animation) state.animation->boneName = std::string(name);
        rest.remove_prefix(end + 1);
        continue;
      }
    }
    if (const int code = openNode(text, state, header)) return code;
  }
}

int nq_D3DXParser::openNode(nq_D3DXText& text, State& state, std::string_view header) {
  // Files nest a few levels (one per bone at most); thousands are garbage.
  if (state.current->getDepth() >= 256) return 12;
  std::string templateName(popWord(header));
  std::string objectName(popWord(header));
  nq_TreeData* parent = state.current;
  nq_TreeData* node = state.tree->addNode(parent, templateName);
  node->setObject(new nq_D3DXPropertyList(templateName, objectName), true);
  state.current = node;
  std::string lower = templateName;
  toLower(lower);
  if (templateName == "Frame") {
    state.frameNodes.push_back(node);
  } else if (templateName == "FrameTransformMatrix") {
    return readFrameMatrix(text, node);
  } else if (lower == "mesh") {
    if (shape_->hasMesh()) return 0;  // one mesh per file: later ones are skipped
    state.meshNode = node;
    return shape_->ReadMeshData(text, node) ? 0 : 2;
  } else if (parent == state.meshNode && templateName == "MeshTextureCoords") {
    return shape_->ReadTextureCoords(text) ? 0 : 3;
  } else if (parent == state.meshNode && templateName == "MeshMaterialList") {
    return shape_->ReadMaterialList(text) ? 0 : 4;
  } else if (parent == state.meshNode && templateName == "SkinWeights") {
    return readSkinWeights(text, state);
  } else if (templateName == "Animation") {
    state.animationNode = node;
    state.animation = &built_->addFrameAnimation();
  } else if (templateName == "AnimationKey") {
    if (!state.animation || parent != state.animationNode) return 6;
    return readAnimationKey(text, *state.animation);
  }
  return 0;
}

int nq_D3DXParser::readFrameMatrix(nq_D3DXText& text, nq_TreeData* node) {
  nq_D3DXPropertyList* frame = nq_D3DXPropertyList::of(node->getParent());
  if (!frame || !frame->isFrame()) return 1;
  return readMatrix(text, frame->matrix) ? 0 : 1;
}

int nq_D3DXParser::readSkinWeights(nq_D3DXText& text, State& state) {
  nq_D3DXSkinData skin;
  int n = 0;
  if (!text.quoted(skin.boneName) || !text.count(n, INT_MAX - 1) ||
      !nq_AllocationAllowed(static_cast<std::size_t>(n), sizeof(int) + sizeof(double))) {
    return 5;
  }
  for (int i = 0; i < n; ++i) {
    int vertex = 0;
    if (!text.integer(vertex)) return 5;
    skin.vertices.push_back(vertex);
  }
  for (int i = 0; i < n; ++i) {
    double weight = 0.0;
    if (!text.number(weight)) return 5;
    skin.weights.push_back(weight);
  }
  if (!readMatrix(text, skin.offset)) return 5;
  built_->addSkinData(std::move(skin));
  state.skinWeights = true;
  return 0;
}

int nq_D3DXParser::readAnimationKey(nq_D3DXText& text, nq_D3DXFrameAnimation& animation) {
  int type = 0;
  int keys = 0;
  if (!text.integer(type) || type < 0 || type > 2) return 6;
  if (!text.count(keys, INT_MAX - 1) || !nq_AllocationAllowed(static_cast<std::size_t>(keys), 40)) {
    return 6;
  }
  std::vector<double>& times = type == 0 ? animation.rotationTimes
                               : type == 1 ? animation.scaleTimes
                                           : animation.translationTimes;
  times.clear();
  if (type == 0) animation.rotations.clear();
  if (type == 1) animation.scales.clear();
  if (type == 2) animation.translations.clear();
  const int expected = type == 0 ? 4 : 3;
  for (int k = 0; k < keys; ++k) {
    double time = 0.0;
    int count = 0;
    double v[4] = {};
    if (!text.number(time) || !text.integer(count) || count != expected) return 6;
    if (!times.empty() && time < times.back()) return 6;
    for (int i = 0; i < expected; ++i) {
      if (!text.number(v[i])) return 6;
    }
    times.push_back(time);
    if (type == 0) animation.rotations.emplace_back(v[0], v[1], v[2], v[3]);
    if (type == 1) animation.scales.emplace_back(v[0], v[1], v[2]);
    if (type == 2) animation.translations.emplace_back(v[0], v[1], v[2]);
  }
  return 0;
}
