#pragma once

// Equality of scalars, vectors, matrices and quaternions; zero and normalisation guards;
// singularity of matrices.
constexpr double NQ_TOLERANCE = 1e-12;

// Guards where a quantity is used as a divisor or a direction: projections, direction-to-angle
// conversion, scale factors.
constexpr double NQ_LOOSE_TOLERANCE = 1e-8;
