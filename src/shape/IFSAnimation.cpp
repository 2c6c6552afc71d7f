#include <nq/shape/IFSAnimation.h>

nq_IFSAnimation::~nq_IFSAnimation() = default;

nq_Vector nq_IFSAnimation::getSkinnedPosition(int, const nq_Vector& rest) const { return rest; }
