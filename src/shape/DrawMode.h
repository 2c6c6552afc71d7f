#pragma once

// What a model draws; the bits combine.
enum nq_DrawMode {
  NQ_DRAW_NONE = 0,
  NQ_DRAW_POINTS = 1,       // vertices as points
  NQ_DRAW_LINES = 2,        // edges as lines
  NQ_DRAW_FACES = 4,        // faces, front side
  NQ_DRAW_BACK_FACES = 8,   // with NQ_DRAW_FACES: back sides only
  NQ_DRAW_BOTH_FACES = 16,  // with NQ_DRAW_FACES: both sides
  NQ_DRAW_TEXTURE = 32      // texture shapes
};
