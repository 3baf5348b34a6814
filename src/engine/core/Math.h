/*
 * Supplies the arithmetic on these types by value: operators return new objects, while the
 * compound assignments and Encapsulate change theirs in place. Short operations are inline here,
 * and the longer ones are worked out in Math.cpp. A Vec2 widens to a Vec3 by itself, with z = 0,
 * while the way back has to be written out. Angles are in degrees, and y points up.
 */
#pragma once
// Small value types of the engine: vectors, colours, rects, bounds, quaternions and affine matrices.
// Positions are 3D (z orders sprites and carries the camera's depth) although the world is 2D.

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

constexpr float kPi = 3.14159265358979323846f;
// The standard trigonometric functions take radians, so angles are multiplied by this before them
// and by kRad2Deg after.
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;
// Vectors no longer than this normalise to zero instead of being divided by a tiny length.
constexpr float kEpsilon = 1e-5f;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // Not guarded: a zero divisor gives infinities or NaN.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Compares exactly, so two results that differ in the last bit are unequal and a NaN component
    // equals nothing.
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when distances are only compared: test it against radius * radius.
    constexpr float SqrLength() const { return x * x + y * y; }
    // (3, 4) becomes (0.6, 0.8); a zero vector stays zero, so callers need no check of their own
    // but may get a result without unit length.
    Vec2 Normalized() const { float l = Length(); return l > kEpsilon ? Vec2{x / l, y / l} : Vec2{}; }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    // t is clamped, so the result stays between a and b.
    static Vec2 Lerp(Vec2 a, Vec2 b, float t) { t = std::clamp(t, 0.0f, 1.0f); return a + (b - a) * t; }
    static constexpr Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
    static Vec2 MoveTowards(Vec2 cur, Vec2 target, float maxDelta);
    static constexpr Vec2 Zero() { return {0, 0}; }
    static constexpr Vec2 One() { return {1, 1}; }
    static constexpr Vec2 Up() { return {0, 1}; }
    static constexpr Vec2 Down() { return {0, -1}; }
    static constexpr Vec2 Left() { return {-1, 0}; }
    static constexpr Vec2 Right() { return {1, 0}; }
};
// Lets the factor stand on the left as well.
constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Implicit, so a Vec2 can be passed where a Vec3 is expected; the conversion back is explicit
    // because it drops z.
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
    constexpr explicit operator Vec2() const { return {x, y}; }
    constexpr Vec2 xy() const { return {x, y}; }
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr bool operator==(const Vec3&) const = default;
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float SqrLength() const { return x * x + y * y + z * z; }
    Vec3 Normalized() const { float l = Length(); return l > kEpsilon ? *this / l : Vec3{}; }
    static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters, as swapping the arguments flips the sign: the x axis crossed with the y axis
    // gives +z.
    static constexpr Vec3 Cross(Vec3 a, Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
    static Vec3 Lerp(Vec3 a, Vec3 b, float t) { t = std::clamp(t, 0.0f, 1.0f); return a + (b - a) * t; }
    // t outside 0 to 1 runs past the ends: 1.5 lands half the distance beyond b.
    static Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vec3 MoveTowards(Vec3 cur, Vec3 target, float maxDelta);
    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
};
constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

struct Vec2Int {
    int x = 0, y = 0;
    constexpr Vec2Int() = default;
    constexpr Vec2Int(int x_, int y_) : x(x_), y(y_) {}
    constexpr Vec2Int operator+(Vec2Int o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2Int operator-(Vec2Int o) const { return {x - o.x, y - o.y}; }
    constexpr bool operator==(const Vec2Int&) const = default;
    // Orders by x, then by y, which lets the type serve as a key in ordered containers.
    constexpr auto operator<=>(const Vec2Int&) const = default;
};

struct Vec3Int {
    int x = 0, y = 0, z = 0;
    constexpr Vec3Int() = default;
    constexpr Vec3Int(int x_, int y_, int z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vec3Int operator+(Vec3Int o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3Int operator-(Vec3Int o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr bool operator==(const Vec3Int&) const = default;
    // Orders by x, then y, then z.
    constexpr auto operator<=>(const Vec3Int&) const = default;
};

struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr bool operator==(const Vec4&) const = default;
};

struct Color {
    // Opaque white by default, which leaves the other colour unchanged in operator*.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    // Multiplies alpha as well and does not clamp: two half-transparent colours give an alpha of
    // 0.25.
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    static Color Lerp(Color a, Color b, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    // Transparent black, so a Lerp from here to White passes through half-transparent grey.
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
};

// An axis-aligned rectangle by its lower-left corner and size.
struct Rect {
    // Sizes are meant to be zero or more; a rect with a zero or negative size contains no point.
    float x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const Rect&) const = default;
    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vec2 center() const { return {x + width / 2, y + height / 2}; }
    constexpr Vec2 size() const { return {width, height}; }
    // The left and lower edges belong to the rect, the right and upper ones do not, so a point on
    // the edge shared by two neighbours is in one of them.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    constexpr bool Overlaps(const Rect& o) const {
        // Strict comparisons: rects that only touch do not overlap. With x from 0 to 1 and from 1
        // to 2, the test 1 < 1 fails.
        return o.xMax() > x && o.x < xMax() && o.yMax() > y && o.y < yMax();
    }
    // Expects the lower corner first; swapped corners give negative sizes.
    static constexpr Rect MinMax(float x0, float y0, float x1, float y1) { return {x0, y0, x1 - x0, y1 - y0}; }
};

struct RectInt {
    int x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const RectInt&) const = default;
};

// An axis-aligned box by centre and extents (half size).
struct Bounds {
    // A default box is a single point at the origin. Growing it with Encapsulate keeps the origin
    // inside, so start from the first real point instead.
    Vec3 center;
    Vec3 extents;
    constexpr Vec3 size() const { return extents * 2; }
    constexpr Vec3 min() const { return center - extents; }
    constexpr Vec3 max() const { return center + extents; }
    // Ignores z and includes all four edges, unlike Rect::Contains.
    constexpr bool Contains(Vec3 p) const {
        return p.x >= center.x - extents.x && p.x <= center.x + extents.x && p.y >= center.y - extents.y &&
               p.y <= center.y + extents.y;
    }
    // Boxes meet on an axis when their centres are no further apart than the sum of their half
    // sizes; touching counts and z is ignored.
    constexpr bool Intersects2D(const Bounds& o) const {
        return std::abs(center.x - o.center.x) <= extents.x + o.extents.x &&
               std::abs(center.y - o.center.y) <= extents.y + o.extents.y;
    }
    void Encapsulate(Vec3 p);
    void Encapsulate(const Bounds& b);
    // mn must not exceed mx on any axis, or extents turn negative. From 2 to 6 gives centre 4 and
    // extents 2.
    static Bounds FromMinMax(Vec3 mn, Vec3 mx) { return {(mn + mx) * 0.5f, (mx - mn) * 0.5f}; }
};

struct Quaternion {
    // The identity by default. The operations expect unit length and do not restore it, so
    // rounding builds up over long chains of products.
    float x = 0, y = 0, z = 0, w = 1;
    constexpr bool operator==(const Quaternion&) const = default;
    // a * b turns by b first, then by a.
    Quaternion operator*(const Quaternion& q) const;
    Vec3 operator*(Vec3 v) const;
    // This is the conjugate, which is the inverse for unit length only.
    Quaternion Inverse() const { return {-x, -y, -z, w}; }
    // Euler angles in degrees, applied z, then x, then y.
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(Vec3 deg) { return Euler(deg.x, deg.y, deg.z); }
    static Quaternion AngleAxis(float deg, Vec3 axis);
    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }
    Vec3 EulerAngles() const;  // each in [0, 360)
    // The smallest turn between two orientations, in degrees from 0 to 180.
    static float Angle(const Quaternion& a, const Quaternion& b);
};

// Column-major 4x4 affine matrix.
struct Mat4 {
    // The identity by default, with the translation in m[12] to m[14]. The multiply and inverse
    // methods take the bottom row to be 0 0 0 1 without looking at it.
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    static Mat4 TRS(Vec3 t, const Quaternion& r, Vec3 s);
    Mat4 operator*(const Mat4& o) const;
    Vec3 MultiplyPoint(Vec3 p) const;
    // For directions and offsets: rotates and scales but leaves the translation out.
    Vec3 MultiplyVector(Vec3 v) const;
    // Gives the identity when the matrix cannot be inverted, so callers get no sign of failure.
    Mat4 InverseAffine() const;
    Vec3 Translation() const { return {m[12], m[13], m[14]}; }
};

namespace math {
inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Equal ends would divide by zero and give 0 instead. The ends may run downwards: from 20 to 10,
// the value 15 gives 0.5.
inline float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
inline float Sign(float v) { return v >= 0 ? 1.0f : -1.0f; }  // 0 counts as positive
inline bool Approximately(float a, float b) {
    // The tolerance is a millionth of the larger magnitude: 1000000 and 1000000.5 pass, 0 and
    // 0.0001 do not. The tiny floor keeps it above zero, so that 0 matches 0 under the strict
    // comparison.
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1.1754944e-38f * 8);
}
float MoveTowards(float cur, float target, float maxDelta);
float Repeat(float t, float length);
float PingPong(float t, float length);
float DeltaAngle(float a, float b);
// velocity is read and written: the caller keeps one variable per smoothed value and passes it
// again on the next call.
float SmoothDamp(float cur, float target, float& velocity, float smoothTime, float maxSpeed, float dt);
inline bool IsFinite(float v) { return std::isfinite(v); }
inline bool IsFinite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
inline bool IsFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace math

}  // namespace engine
