#pragma once

#include <nq/math/Vector.h>

// Point, segment and triangle tests of the solid-modelling code. Their tolerances decide which
// near-degenerate configurations count as touching; the triangulation depends on them.

// Whether p lies on the segment a-b. p at an end (vector equality) gives countEnds.
bool pointOnSegment(const nq_Vector& a, const nq_Vector& b, const nq_Vector& p, bool countEnds);

// Whether the segments a-b and c-d cross or touch. countEnds decides whether meeting at an end
// counts.
bool segmentsCross(const nq_Vector& a, const nq_Vector& b, const nq_Vector& c,
                   const nq_Vector& d, bool countEnds);

// Whether the segment p-q meets the closed triangle a, b, c. When uvt is given it receives
// (u, v, t) with p + t (q - p) = a + u (b - a) + v (c - a), unless the segment is parallel to
// the triangle's plane or the triangle is degenerate.
bool segmentHitsTriangle(const nq_Vector& p, const nq_Vector& q, const nq_Vector& a,
                         const nq_Vector& b, const nq_Vector& c, nq_Vector* uvt = nullptr);

// Cosine of the angle between v and w; 0 when either is a zero vector.
double cosineBetween(const nq_Vector& v, const nq_Vector& w);
