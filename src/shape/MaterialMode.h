#pragma once

// How a model or a shape takes its materials. A model in NQ_MATERIAL_PER_ELEMENT defers to
// its shape's mode.
enum nq_MaterialMode : unsigned char {
  NQ_MATERIAL_NONE = 0,        // no material of its own
  NQ_MATERIAL_WHOLE = 1,       // one material for the whole shape, from the palette
  NQ_MATERIAL_PER_ELEMENT = 2  // every face, loop or edge names a palette entry
};
