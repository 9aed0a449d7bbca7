/*
 * Small float vectors and a rectangle, passed by value and free of any link to each other beyond
 * Vec3::XY() and the Vec2 members of Bounds.
 */
#pragma once

#include <cmath>

namespace kickvale {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    // Exact comparison by member, with no tolerance; a NaN member makes a vector unequal even to
    // itself.
    friend bool operator==(Vec2 a, Vec2 b) = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend bool operator==(Vec3 a, Vec3 b) = default;
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    Vec2 XY() const { return {x, y}; }
};

// Axis-aligned rectangle by its centre and half extents.
struct Bounds {
    Vec2 center;
    Vec2 extents;

    // Edges count as inside. Centre 2 and extent 1 on x accept 1 to 3; zero extents accept the
    // centre alone.
    bool Contains(Vec2 p) const {
        return std::fabs(p.x - center.x) <= extents.x && std::fabs(p.y - center.y) <= extents.y;
    }
};

}  // namespace kickvale
