#pragma once

#include <vector>

class nq_Image;

// The process-wide list of OpenGL texture objects made from images, with the bytes they hold.
// Used from the GUI thread only, with the OpenGL context current that the textures belong to.
// Each image has at most one entry; an entry whose image went away is zeroed and its slot
// reused by the next upload.
namespace nq_TextureRegistry {

// Counts of texture transfers since the start of the process, for diagnostics and tests.
struct Stats {
  long long uploads = 0;        // whole images created with glTexImage2D
  long long partialUpdates = 0; // rectangles re-sent with glTexSubImage2D
  long long fullUpdates = 0;    // whole buffers re-sent (glTexSubImage2D or glTexImage2D)
  // GL placement (x, y from the bottom, w, h) of the last partial update.
  int lastArea[4] = {0, 0, 0, 0};
};

// Creates the image's texture object from its buffer (filters by `renderMode`: 0 nearest,
// 1 linear, others OpenGL's defaults), stores its name in the image, clears its update flag and
// registers it. Installs the image release hook on first use. Leaves the texture bound.
unsigned int upload(nq_Image* image, int renderMode);
// Re-sends the changed part of an image whose texture object exists, then clears its update
// flag. Leaves the texture bound.
void update(nq_Image* image);
// The image release hook: deletes the image's texture object and forgets it.
void releaseImage(nq_Image* image);
// The context is gone: deletes every texture object, clears every registered image's name and
// update flag, empties the registry and zeroes the byte counter.
void releaseAll();

long long getMemory();
// Registered entries, zeroed ones included (for inspection).
const std::vector<unsigned int>& getNames();
const std::vector<nq_Image*>& getImages();
const Stats& getStats();

}  // namespace nq_TextureRegistry
