#include <nq/fileio/D3DXAnimation.h>
#include <nq/fileio/D3DXParser.h>
#include <nq/image/IFSTexture.h>
#include <nq/image/TextureFileFormats.h>
#include <nq/shape/FileFormats.h>
#include <nq/shape/IndexFaceSet.h>

namespace {

// A mesh read from a DirectX file takes the file's skin as its animation (or none, when the
// file has no skin), so setAnimationTime poses it.
bool readD3DX(nq_ParserData& shape, const std::string& fileName, int materialIndex) {
  nq_D3DXParser parser;
  parser.setTargetShape(&shape);
  auto animation = std::make_unique<nq_D3DXAnimation>();
  parser.attachAnimation(animation.get());
  if (!parser.ReadData(fileName, materialIndex)) return false;
  if (shape.getObjectKind() == NQ_OBJ_INDEX_FACE_SET) {
    auto& mesh = static_cast<nq_IndexFaceSet&>(shape);
    mesh.setAnimation(parser.isSkinned() ? std::move(animation) : nullptr);
  }
  return true;
}

// The texture's mesh takes the skin the same way and shows its rest pose.
bool readD3DXIndexed(nq_IFSTexture& texture, const std::string& fileName, int materialIndex) {
  nq_D3DXParser parser;
  parser.setTargetTexture(&texture);
  auto animation = std::make_unique<nq_D3DXAnimation>();
  parser.attachAnimation(animation.get());
  if (!parser.ReadData(fileName, materialIndex)) return false;
  const bool skinned = parser.isSkinned();
  texture.setAnimation(skinned ? std::move(animation) : nullptr);
  if (skinned) texture.setAnimationTime(-1.0);
  return true;
}

int install() {
  nq_FileFormats formats;
  formats.readD3DX = readD3DX;
  nq_InstallFileFormats(formats);
  nq_TextureFileFormats textures;
  textures.readD3DXIndexed = readD3DXIndexed;
  nq_InstallTextureFileFormats(textures);
  return 1;
}

}  // namespace

// Installed with the shapes' file operations during static initialisation; the build keeps
// this object through its anchor.
extern "C" const int nq_D3DXFormatsAnchor = install();
