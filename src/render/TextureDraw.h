#pragma once

#include <vector>

class nq_Model;
class nq_Material;
class nq_Texture;
class nq_RectTexture;
class nq_TriTexture;
class nq_MeshTexture;
class nq_IFSTexture;

// Draws the texture shapes (object kinds 25 to 28) and keeps their images' OpenGL texture objects
// in the process-wide texture registry (render/TextureRegistry.h). The graphics engine owns one,
// calls beginPass at the start of every model pass and drawTexture for every model whose shape has
// a texture kind, with GL_TEXTURE_2D already enabled and the modelview matrix holding the model's
// transform. In pick mode each element pushes its own name (glPushName / glPopName) below the
// model's name, which the engine loaded beforehand.
class nq_TextureDraw {
 public:
  nq_TextureDraw() = default;
  virtual ~nq_TextureDraw() = default;

  nq_TextureDraw(const nq_TextureDraw&) = delete;
  nq_TextureDraw& operator=(const nq_TextureDraw&) = delete;

  void drawTexture(nq_Model* model, bool lightsOn, bool pick);

  // Forgets the texture bound last, so the next texture model binds again.
  void beginPass() { lastBound_ = 0; }

  // The context that owned the texture objects is gone: deletes them all, clears every registered
  // image's texture name and update flag, empties the registry and zeroes the byte counter.
  void releaseContext();

  void setArrayMode(bool on) { arrayMode_ = on; }
  bool getArrayMode() const { return arrayMode_; }
  void setBindCache(bool on) { bindCache_ = on; }
  bool getBindCache() const { return bindCache_; }
  unsigned int getLastBound() const { return lastBound_; }

  // Bytes of texture images currently uploaded (buffer width x height x 4 per image), process-wide.
  static long long getTextureMemory();

 private:
  bool applyMaterial(const nq_Model* model, const nq_Texture* texture, bool lightsOn) const;
  void bindTexture(const nq_Texture* texture);
  void drawRect(const nq_RectTexture* texture) const;
  void drawTri(const nq_TriTexture* texture) const;
  void drawMesh(const nq_MeshTexture* texture) const;
  void drawIFS(nq_IFSTexture* texture);
  void pickRect(const nq_RectTexture* texture) const;
  void pickTri(const nq_TriTexture* texture) const;
  void pickMesh(const nq_MeshTexture* texture) const;
  void pickIFS(nq_IFSTexture* texture) const;

  bool arrayMode_ = false;
  bool bindCache_ = false;
  unsigned int lastBound_ = 0;
  // Texture coordinates (s, t pairs) of a mesh whose list is shorter than its vertex list,
  // padded with (0, 0) so that vertex arrays never read past its end; reused between draws.
  std::vector<float> coordScratch_;
};
