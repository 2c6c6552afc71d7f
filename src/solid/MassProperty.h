#pragma once

#include <nq/solid/DataAccess.h>

// Layer of a solid shape reserved for mass properties (volume, area, centre); it holds no state
// of its own yet.
class nq_MassProperty : public nq_DataAccess {};
