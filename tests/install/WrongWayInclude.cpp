// Compiled as a source of the math layer: math uses base only, so the render header must not
// be found. The control compiles the same file with NQ_RIGHT_WAY, including a base header.
#ifdef NQ_RIGHT_WAY
#include <nq/base/Error.h>
#include <nq/math/Vector.h>
#else
#include <nq/render/GraphicsEngine.h>
#endif

int nq_wrongWayIncludeProbe() { return 0; }
