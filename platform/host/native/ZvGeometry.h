#pragma once

/// @file
/// Rotation and transform matrices of the native interface.
///
/// Composition convention of zevRMatrix_rotate: out = R(ax, ay, az) · in, where R rotates column
/// vectors (v' = R v) and, when several angles are non-zero, R = Rz(az) · Ry(ay) · Rx(ax), so the
/// rotation about x is applied first. Each call thus applies its rotation AFTER the rotation the
/// input matrix already holds: rotating the identity by (0, 0, a) and then by (b, 0, 0) gives
/// Rx(b) · Rz(a). Angles are in radians, counter-clockwise when looking down the axis towards
/// the origin (right-hand rule).

#include "platform/host/native/ZvTypes.h"

extern const double fc_pi;  ///< the double nearest pi

/// Sets m to the identity (no turn).
void zevRMatrix_getIdentity(RotMatrix* m);
/// out may be the same matrix as in.
void zevRMatrix_rotate(RotMatrix* out, const RotMatrix* in, double ax, double ay, double az);
/// out = a · b; out may alias either.
void zevRMatrix_multiply(RotMatrix* out, const RotMatrix* a, const RotMatrix* b);
/// out = m · p; out may be p.
void zevRMatrix_multiplyPoint(DPoint3d* out, const RotMatrix* m, const DPoint3d* p);

/// Sets t to the identity: no turn, no translation.
void zevTMatrix_getIdentity(Transform* t);
/// Pure rotation about the origin: linear part r, zero translation.
void zevTMatrix_fromRMatrix(Transform* t, const RotMatrix* r);
/// Linear part r and translation (tx, ty, tz).
void zevTMatrix_fromRMatrixAndTranslation(Transform* t, const RotMatrix* r, const DPoint3d* translation);
/// out = t · p (linear part, then translation); out may be p.
void zevTMatrix_multiplyPoint(DPoint3d* out, const Transform* t, const DPoint3d* p);

/// out = a - b; out may alias either.
void zevVec_subtractPoint(DPoint3d* out, const DPoint3d* a, const DPoint3d* b);
