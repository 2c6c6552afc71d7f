#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nq/fileio/D3DXShapeParser.h>
#include <nq/fileio/ParserBase.h>

class nq_D3DXAnimation;
class nq_D3DXFrameAnimation;
class nq_D3DXText;
class nq_IFSTexture;
class nq_MeshTexture;
class nq_Tree;
class nq_TreeData;

// Reads a DirectX file in its text form: the frame tree, one mesh with texture coordinates
// and material indices, skin weights and key-frame animations. The mesh goes to the target
// (a shape, an indexed-mesh texture or a triangle-mesh texture); bones, skins and animations
// to the attached animation, which then poses the mesh.
//
// Matrices are written in the file for row vectors (translation in the last row); they are
// stored transposed, for the column vectors the toolkit computes with.
//
// Failures are reported as ("nq_D3DXParser", "ReadData", code): 1 FrameTransformMatrix, 2
// Mesh, 3 MeshTextureCoords, 4 MeshMaterialList, 5 SkinWeights, 6 AnimationKey, 7 a "}"
// without an open node, 8 no mesh, 9 the file cannot be opened, 10 not a DirectX text file,
// 11 no target, 12 the file ends inside a node or nests deeper than 256 nodes, 13 the target
// rejects the mesh. A failed read
// leaves the target and the attached animation unchanged.
class nq_D3DXParser : public nq_ParserBase {
 public:
  nq_D3DXParser();
  ~nq_D3DXParser() override;

  // One target at a time: setting one clears the others.
  void setTargetShape(nq_ParserData* shape);
  void setTargetTexture(nq_IFSTexture* texture);
  void setTargetTexture(nq_MeshTexture* texture);
  // Receives the bones, skins and animations of the next successful read; not owned.
  void attachAnimation(nq_D3DXAnimation* animation) { attached_ = animation; }

  // materialIndex >= 0 keeps only that material's faces (when every face has one).
  bool ReadData(const std::string& fileName, int materialIndex = -1);

  // The mesh data of the last read.
  const nq_D3DXShapeParser& getShapeParser() const { return *shape_; }
  // True when the last read found skin weights or made the mesh's own frame its skin.
  bool isSkinned() const { return skinned_; }

 protected:
  const char* className() const override { return "nq_D3DXParser"; }

 private:
  struct State;

  int scan(nq_D3DXText& text, State& state);
  int openNode(nq_D3DXText& text, State& state, std::string_view header);
  int readFrameMatrix(nq_D3DXText& text, nq_TreeData* node);
  int readSkinWeights(nq_D3DXText& text, State& state);
  int readAnimationKey(nq_D3DXText& text, nq_D3DXFrameAnimation& animation);
  void buildBones(State& state);
  bool buildOutput(int materialIndex);
  bool buildShape(nq_ParserData& target, const std::vector<int>& corners,
                  const std::vector<int>& materials) const;
  bool fail(int code);

  std::unique_ptr<nq_D3DXShapeParser> shape_;
  nq_IFSTexture* ifsTexture_ = nullptr;
  nq_MeshTexture* meshTexture_ = nullptr;
  nq_D3DXAnimation* attached_ = nullptr;
  std::unique_ptr<nq_D3DXAnimation> built_;
  bool skinned_ = false;
};
