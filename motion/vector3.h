/*
 * Value arithmetic on three doubles for positions and velocities. The binary +, - and * take an
 * operand by value, run the compound assignment on that copy and return it, so the caller's
 * vectors stay as they are.
 */
#pragma once

#include <cmath>

// A vector of three components, for positions (au) and velocities (au a day).
// The frame is the one the name of the value says.
namespace mpcorb {

struct Vector3 {
  double x = 0, y = 0, z = 0;

  constexpr Vector3& operator+=(const Vector3& other) noexcept {
    x += other.x;
    y += other.y;
    z += other.z;
    return *this;
  }
  constexpr Vector3& operator-=(const Vector3& other) noexcept {
    x -= other.x;
    y -= other.y;
    z -= other.z;
    return *this;
  }
  constexpr Vector3& operator*=(double factor) noexcept {
    x *= factor;
    y *= factor;
    z *= factor;
    return *this;
  }
  friend constexpr Vector3 operator+(Vector3 a, const Vector3& b) noexcept { return a += b; }
  friend constexpr Vector3 operator-(Vector3 a, const Vector3& b) noexcept { return a -= b; }
  friend constexpr Vector3 operator-(const Vector3& a) noexcept { return {-a.x, -a.y, -a.z}; }
  friend constexpr Vector3 operator*(Vector3 a, double factor) noexcept { return a *= factor; }
  friend constexpr Vector3 operator*(double factor, Vector3 a) noexcept { return a *= factor; }
  // Each component is divided itself, since multiplying by 1 / divisor would round twice.
  friend constexpr Vector3 operator/(const Vector3& a, double divisor) noexcept {
    return {a.x / divisor, a.y / divisor, a.z / divisor};
  }
  // Exact comparison without a tolerance: results that differ in the last bit are unequal, and a
  // NaN component makes a vector unequal even to itself.
  constexpr bool operator==(const Vector3&) const = default;
};

constexpr double Dot(const Vector3& a, const Vector3& b) noexcept {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}

// The order matters: (1, 0, 0) by (0, 1, 0) gives (0, 0, 1), swapped (0, 0, -1).
constexpr Vector3 Cross(const Vector3& a, const Vector3& b) noexcept {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

inline double Length(const Vector3& a) noexcept { return std::sqrt(Dot(a, a)); }

}  // namespace mpcorb
