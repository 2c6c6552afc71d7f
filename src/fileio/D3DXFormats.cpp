#include <nq/fileio/D3DXAnimation.h>
#include <nq/fileio/D3DXParser.h>
#include <nq/image/IFSTexture.h>
#include <nq/image/TextureFileFormats.h>
#include <nq/shape/FileFormats.h>
#include <nq/shape/IndexFaceSet.h>

namespace {

// Reads into the parser's target; afterwards `skin` holds the file's skin as an animation, or
// null when the file has none.
bool readWithSkin(nq_D3DXParser& parser, const std::string& fileName, int materialIndex,
                  std::unique_ptr<nq_IFSAnimation>& skin) {
  auto animation = std::make_unique<nq_D3DXAnimation>();
  parser.attachAnimation(animation.get());
  if (!parser.ReadData(fileName, materialIndex)) return false;
  if (parser.isSkinned()) skin = std::move(animation);
  return true;
}

// A mesh read from a DirectX file takes the file's skin as its animation (or none, when the
// file has no skin), so setAnimationTime poses it.
bool readD3DX(nq_ParserData& shape, const std::string& fileName, int materialIndex) {
  nq_D3DXParser parser;
  parser.setTargetShape(&shape);
  std::unique_ptr<nq_IFSAnimation> skin;
  if (!readWithSkin(parser, fileName, materialIndex, skin)) return false;
  if (shape.getObjectKind() == NQ_OBJ_INDEX_FACE_SET) {
    static_cast<nq_IndexFaceSet&>(shape).setAnimation(std::move(skin));
  }
  return true;
}

// The texture's mesh takes the skin the same way and shows its rest pose.
bool readD3DXIndexed(nq_IFSTexture& texture, const std::string& fileName, int materialIndex) {
  nq_D3DXParser parser;
  parser.setTargetTexture(&texture);
  std::unique_ptr<nq_IFSAnimation> skin;
  if (!readWithSkin(parser, fileName, materialIndex, skin)) return false;
  const bool skinned = skin != nullptr;
  texture.setAnimation(std::move(skin));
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
