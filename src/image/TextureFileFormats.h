#pragma once

#include <string>

class nq_IFSTexture;
class nq_MeshTexture;

// The readers that fill textures from mesh files live in a higher layer than the textures.
// That layer installs its entry points here when it is linked (from a static initialiser); a
// texture's read operation calls the installed entry point and reports an unsupported format
// while none is installed.
struct nq_TextureFileFormats {
  bool (*readMQOMesh)(nq_MeshTexture& texture, const std::string& fileName,
                      const std::string& objectName, bool uvSplit) = nullptr;
  bool (*readMQOIndexed)(nq_IFSTexture& texture, const std::string& fileName,
                         const std::string& objectName, int materialIndex, bool uvSplit) = nullptr;
  // MQO text held in memory.
  bool (*readMQOIndexedData)(nq_IFSTexture& texture, const std::string& buffer,
                             const std::string& objectName, int materialIndex,
                             bool uvSplit) = nullptr;
  bool (*readD3DXIndexed)(nq_IFSTexture& texture, const std::string& fileName,
                          int materialIndex) = nullptr;
};

// Every non-null entry of `formats` replaces the installed one.
void nq_InstallTextureFileFormats(const nq_TextureFileFormats& formats);
const nq_TextureFileFormats& nq_GetTextureFileFormats();
