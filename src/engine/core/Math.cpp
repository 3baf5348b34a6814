/*
 * Carries out the longer operations on the value types: steps towards a target, growing boxes,
 * rotations, affine matrices, wrapping and damping. Angles come in and go out in degrees and are
 * radians only in between. Element (row, column) of a matrix is m[column * 4 + row], and in
 * products of matrices or quaternions the right-hand factor applies first. The functions share no
 * state.
 */
#include "engine/core/Math.h"

namespace engine {

Vec2 Vec2::MoveTowards(Vec2 cur, Vec2 target, float maxDelta) {
    Vec2 d = target - cur;
    float len = d.Length();
    // Returning the target itself avoids a sum that misses it by rounding. The zero test keeps d /
    // len defined when maxDelta is negative.
    if (len <= maxDelta || len == 0.0f) return target;
    return cur + d / len * maxDelta;
}

Vec3 Vec3::MoveTowards(Vec3 cur, Vec3 target, float maxDelta) {
    Vec3 d = target - cur;
    float len = d.Length();
    if (len <= maxDelta || len == 0.0f) return target;
    return cur + d / len * maxDelta;
}

void Bounds::Encapsulate(Vec3 p) {
    Vec3 mn = min(), mx = max();
    mn = {std::min(mn.x, p.x), std::min(mn.y, p.y), std::min(mn.z, p.z)};
    // Works on corners and converts back: centre 0 and extents 1 with p.x = 3 become min -1 and
    // max 3, so centre 1 and extents 2.
    mx = {std::max(mx.x, p.x), std::max(mx.y, p.y), std::max(mx.z, p.z)};
    *this = FromMinMax(mn, mx);
}

void Bounds::Encapsulate(const Bounds& b) {
    Encapsulate(b.min());
    Encapsulate(b.max());
}

Quaternion Quaternion::operator*(const Quaternion& q) const {
    return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
            w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
}

Vec3 Quaternion::operator*(Vec3 v) const {
    Vec3 u{x, y, z};
    // Short form of q * v * inverse(q), valid for unit quaternions. A quarter turn about z on (1,
    // 0, 0) gives t = (0, 1.41, 0), then (1, 1, 0) + (-1, 0, 0) = (0, 1, 0).
    Vec3 t = Vec3::Cross(u, v) * 2.0f;
    return v + t * w + Vec3::Cross(u, t);
}

Quaternion Quaternion::AngleAxis(float deg, Vec3 axis) {
    // The axis must be longer than kEpsilon; a shorter one becomes zero and the result is no
    // longer a unit quaternion.
    Vec3 n = axis.Normalized();
    float h = deg * kDeg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    // z first, then x, then y: q = qy * qx * qz
    return AngleAxis(yDeg, {0, 1, 0}) * AngleAxis(xDeg, {1, 0, 0}) * AngleAxis(zDeg, {0, 0, 1});
}

Vec3 Quaternion::EulerAngles() const {
    // Inverse of Euler() (y * x * z order).
    float sinX = 2.0f * (w * x - y * z);
    // Rounding can push the value just past 1, where asin returns NaN.
    sinX = std::clamp(sinX, -1.0f, 1.0f);
    float ex, ey, ez;
    // From about 89.2 degrees of x on, y and z turn about nearly the same axis and cannot be told
    // apart. The whole turn goes to y, and z is 0.
    if (std::abs(sinX) > 0.9999f) {
        ex = std::copysign(90.0f, sinX);
        ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * kRad2Deg;
        ez = 0;
    } else {
        ex = std::asin(sinX) * kRad2Deg;
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * kRad2Deg;
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * kRad2Deg;
    }
    auto wrap = [](float a) {
        a = std::fmod(a, 360.0f);
        if (a < 0) a += 360.0f;
        // Noise such as -0.00001 has just become almost 360; it is folded to 0.
        if (a >= 360.0f - 1e-4f) a = 0;
        return a;
    };
    return {wrap(ex), wrap(ey), wrap(ez)};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, hence the absolute value; the min below keeps rounding
    // errors out of acos.
    float d = std::abs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    return std::acos(std::min(d, 1.0f)) * 2.0f * kRad2Deg;
}

Mat4 Mat4::TRS(Vec3 t, const Quaternion& q, Vec3 s) {
    Mat4 r;
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    // Each rotation column carries its own scale factor, so a point is scaled, then rotated, then
    // moved. q must have unit length.
    r.m[0] = (1 - 2 * (yy + zz)) * s.x;
    r.m[1] = (2 * (xy + wz)) * s.x;
    r.m[2] = (2 * (xz - wy)) * s.x;
    r.m[3] = 0;
    r.m[4] = (2 * (xy - wz)) * s.y;
    r.m[5] = (1 - 2 * (xx + zz)) * s.y;
    r.m[6] = (2 * (yz + wx)) * s.y;
    r.m[7] = 0;
    r.m[8] = (2 * (xz + wy)) * s.z;
    r.m[9] = (2 * (yz - wx)) * s.z;
    r.m[10] = (1 - 2 * (xx + yy)) * s.z;
    r.m[11] = 0;
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    r.m[15] = 1;
    return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float v = 0;
            for (int k = 0; k < 4; ++k) v += m[k * 4 + row] * o.m[c * 4 + k];
            r.m[c * 4 + row] = v;
        }
    return r;
}

Vec3 Mat4::MultiplyPoint(Vec3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Vec3 Mat4::MultiplyVector(Vec3 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Mat4 Mat4::InverseAffine() const {
    // Inverse of the 3x3 part by cofactors, then the translation.
    const float a = m[0], b = m[4], c = m[8], d = m[1], e = m[5], f = m[9], g = m[2], h = m[6], i = m[10];
    // The cofactors of the first row give both the determinant and the first column of the
    // inverse.
    float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    float det = a * A + b * B + c * C;
    Mat4 r;
    // A matrix flattened by a zero scale has no inverse; r is still the identity and is returned
    // as such.
    if (std::abs(det) < 1e-20f) return r;
    float inv = 1.0f / det;
    r.m[0] = A * inv;
    r.m[1] = B * inv;
    r.m[2] = C * inv;
    r.m[4] = -(b * i - c * h) * inv;
    r.m[5] = (a * i - c * g) * inv;
    r.m[6] = -(a * h - b * g) * inv;
    r.m[8] = (b * f - c * e) * inv;
    r.m[9] = -(a * f - c * d) * inv;
    r.m[10] = (a * e - b * d) * inv;
    // The matrix maps p to Rp + t, so the inverse has to subtract t after it was turned by the
    // inverse of R.
    Vec3 t = r.MultiplyVector({m[12], m[13], m[14]});
    r.m[12] = -t.x;
    r.m[13] = -t.y;
    r.m[14] = -t.z;
    return r;
}

namespace math {

float MoveTowards(float cur, float target, float maxDelta) {
    if (std::abs(target - cur) <= maxDelta) return target;
    return cur + Sign(target - cur) * maxDelta;
}

float Repeat(float t, float length) {
    // floor goes down for negative values too: Repeat(-90, 360) is -90 + 360 = 270. The clamp
    // absorbs rounding; length must be positive.
    return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    // With length 5, t = 7 gives 5 - |7 - 5| = 3, on the way back.
    return length - std::abs(t - length);
}

float DeltaAngle(float a, float b) {
    float d = Repeat(b - a, 360.0f);
    // From 350 to 10 is 20, while from 10 to 350 is 340, turned into -20. Exactly 180 stays
    // positive.
    if (d > 180.0f) d -= 360.0f;
    return d;
}

float SmoothDamp(float cur, float target, float& velocity, float smoothTime, float maxSpeed, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    // Approximates e^-x for the damped spring and stays between 0 and 1 for any x from 0 up, so a
    // long frame cannot make it blow up.
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = cur - target;
    float original = target;
    float maxChange = maxSpeed * smoothTime;
    // Limits the speed by pretending the target is nearer; the real one is kept in `original`.
    change = std::clamp(change, -maxChange, maxChange);
    target = cur - change;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float out = target + (change + temp) * exp;
    // True when the step passed the target from either side. The result then stops on it and the
    // velocity becomes 0, which needs dt above zero.
    if ((original - cur > 0.0f) == (out > original)) {
        out = original;
        velocity = (out - original) / dt;
    }
    return out;
}

}  // namespace math
}  // namespace engine
