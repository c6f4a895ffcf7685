#include <cmath>
#include <numbers>

#include "platform/host/native/ZvGeometry.h"

const double fc_pi = std::numbers::pi;

namespace {

void rotationX(RotMatrix* m, double a) {
    const double c = std::cos(a), s = std::sin(a);
    *m = RotMatrix{{{1, 0, 0}, {0, c, -s}, {0, s, c}}};
}

void rotationY(RotMatrix* m, double a) {
    const double c = std::cos(a), s = std::sin(a);
    *m = RotMatrix{{{c, 0, s}, {0, 1, 0}, {-s, 0, c}}};
}

void rotationZ(RotMatrix* m, double a) {
    const double c = std::cos(a), s = std::sin(a);
    *m = RotMatrix{{{c, -s, 0}, {s, c, 0}, {0, 0, 1}}};
}

}  // namespace

void zevRMatrix_getIdentity(RotMatrix* m) {
    if (!m) return;
    *m = RotMatrix{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
}

void zevRMatrix_multiply(RotMatrix* out, const RotMatrix* a, const RotMatrix* b) {
    if (!out || !a || !b) return;
    RotMatrix r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.form3d[i][j] = a->form3d[i][0] * b->form3d[0][j] + a->form3d[i][1] * b->form3d[1][j] +
                             a->form3d[i][2] * b->form3d[2][j];
    *out = r;
}

void zevRMatrix_rotate(RotMatrix* out, const RotMatrix* in, double ax, double ay, double az) {
    if (!out || !in) return;
    RotMatrix result = *in;  // copied first: out may be in
    RotMatrix step;
    // Only the non-zero angles multiply, so a single-angle call is exactly that rotation.
    if (ax != 0) {
        rotationX(&step, ax);
        zevRMatrix_multiply(&result, &step, &result);
    }
    if (ay != 0) {
        rotationY(&step, ay);
        zevRMatrix_multiply(&result, &step, &result);
    }
    if (az != 0) {
        rotationZ(&step, az);
        zevRMatrix_multiply(&result, &step, &result);
    }
    *out = result;
}

void zevRMatrix_multiplyPoint(DPoint3d* out, const RotMatrix* m, const DPoint3d* p) {
    if (!out || !m || !p) return;
    const DPoint3d v = *p;
    out->x = m->form3d[0][0] * v.x + m->form3d[0][1] * v.y + m->form3d[0][2] * v.z;
    out->y = m->form3d[1][0] * v.x + m->form3d[1][1] * v.y + m->form3d[1][2] * v.z;
    out->z = m->form3d[2][0] * v.x + m->form3d[2][1] * v.y + m->form3d[2][2] * v.z;
}

void zevTMatrix_getIdentity(Transform* t) {
    if (!t) return;
    *t = Transform{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}}};
}

void zevTMatrix_fromRMatrixAndTranslation(Transform* t, const RotMatrix* r, const DPoint3d* translation) {
    if (!t || !r) return;
    const double move[3] = {translation ? translation->x : 0.0, translation ? translation->y : 0.0,
                            translation ? translation->z : 0.0};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) t->form3d[i][j] = r->form3d[i][j];
        t->form3d[i][3] = move[i];
    }
}

void zevTMatrix_fromRMatrix(Transform* t, const RotMatrix* r) {
    zevTMatrix_fromRMatrixAndTranslation(t, r, nullptr);
}

void zevTMatrix_multiplyPoint(DPoint3d* out, const Transform* t, const DPoint3d* p) {
    if (!out || !t || !p) return;
    const DPoint3d v = *p;
    const auto& f = t->form3d;
    out->x = f[0][0] * v.x + f[0][1] * v.y + f[0][2] * v.z + f[0][3];
    out->y = f[1][0] * v.x + f[1][1] * v.y + f[1][2] * v.z + f[1][3];
    out->z = f[2][0] * v.x + f[2][1] * v.y + f[2][2] * v.z + f[2][3];
}

void zevVec_subtractPoint(DPoint3d* out, const DPoint3d* a, const DPoint3d* b) {
    if (!out || !a || !b) return;
    *out = DPoint3d{a->x - b->x, a->y - b->y, a->z - b->z};
}
