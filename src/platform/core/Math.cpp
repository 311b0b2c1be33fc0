/*
 * Builds and combines rotations as quaternions and transforms as 4x4 matrices. Angles go in and
 * come out in degrees and are turned into radians inside. Matrices are stored by column, so the
 * element at a row and column is m[column * 4 + row] and a translation sits in m[12] to m[14]. In
 * products of either kind the right-hand operand acts first. Several functions take a quaternion
 * as unit length without checking, so un-normalised input must go through Normalized before it
 * rotates a vector or enters TRS or Slerp.
 */
#include "platform/core/Math.h"

#include <algorithm>

namespace td {

// A quaternion holds half the angle: 90 degrees about Y gives (0, 0.7071, 0, 0.7071).
Quat Quat::AngleAxis(float degrees, Vec3 axis) {
  Vec3 a = axis.Normalized();
  float h = degrees * kDeg2Rad * 0.5f;
  float s = std::sin(h);
  return {a.x * s, a.y * s, a.z * s, std::cos(h)};
}

Quat Quat::Euler(Vec3 d) {
  // qy * qx * qz (Z first, then X, then Y) multiplied out: the frame loop calls this a lot.
  const float h = kDeg2Rad * 0.5f;
  float sx = std::sin(d.x * h), cx = std::cos(d.x * h);
  float sy = std::sin(d.y * h), cy = std::cos(d.y * h);
  float sz = std::sin(d.z * h), cz = std::cos(d.z * h);
  return {sx * cy * cz + cx * sy * sz, cx * sy * cz - sx * cy * sz, cx * cy * sz - sx * sy * cz,
          cx * cy * cz + sx * sy * sz};
}

static float WrapDegrees(float a) {
  // fmod keeps the sign, so -90 stays -90 here and becomes 270 on the next line. Results just
  // under 360, often rounding noise around zero, become 0.
  a = std::fmod(a, 360.0f);
  if (a < 0) a += 360.0f;
  if (a >= 360.0f - 1e-4f) a = 0;
  return a;
}

// The angles give the same rotation but need not be those passed to Euler: the X angle comes from
// asin, so (100, 0, 0) returns as (80, 180, 180).
Vec3 Quat::EulerAngles() const {
  // Inverse of Euler(): rotation matrix R = Ry * Rx * Rz.
  Quat q = Normalized();
  float sinX = 2.0f * (q.w * q.x - q.y * q.z);
  // Rounding can push the value slightly past 1, where asin would give NaN.
  sinX = std::clamp(sinX, -1.0f, 1.0f);
  float ex = std::asin(sinX);
  float ey, ez;
  if (std::fabs(sinX) < 0.99999f) {
    ey = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
    ez = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
  } else {
    // Gimbal lock: fold the roll into the yaw.
    ey = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
    // With X at 90 degrees, Y and Z turn about the same axis and only their difference is known:
    // (90, 50, 20) returns as (90, 30, 0).
    ez = 0;
  }
  return {WrapDegrees(ex * kRad2Deg), WrapDegrees(ey * kRad2Deg), WrapDegrees(ez * kRad2Deg)};
}

Quat Quat::Normalized() const {
  const float l2 = x * x + y * y + z * z + w * w;
  // Most rotations handed in are unit already (the animator writes one per bone per frame).
  if (std::fabs(l2 - 1.0f) < 1e-7f) return *this;
  float l = std::sqrt(l2);
  // A quaternion of almost no length has no direction to keep, and dividing by it would blow up.
  if (l < 1e-8f) return Identity();
  const float k = 1.0f / l;
  return {x * k, y * k, z * k, w * k};
}

Quat Quat::operator*(Quat o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Gives q * v * conjugate(q) with two cross products instead of two quaternion products. This
// holds for unit quaternions only.
Vec3 Quat::operator*(Vec3 v) const {
  Vec3 u{x, y, z};
  Vec3 t = Cross(u, v) * 2.0f;
  return v + t * w + Cross(u, t);
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
  Vec3 f = forward.Normalized();
  // A unit vector has length 1, so a length under 0.5 means that forward had no usable direction.
  if (f.Length() < 0.5f) return Identity();
  Vec3 r = Cross(up, f).Normalized();
  if (r.Length() < 0.5f) r = Cross(Vec3{0, 0, 1}, f).Normalized();  // looking straight up/down
  Vec3 u = Cross(f, r);
  // Rotation matrix with columns r, u, f to quaternion.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quat q;
  // The branches choose a component that is not near zero, and s is four times that component, so
  // the divisions stay accurate. A half turn about Y has trace -1 and m11 = 1: s is 4 and the
  // result (0, 1, 0, 0).
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}

float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

float Angle(Quat a, Quat b) {
  // q and -q are the same rotation, so the sign is dropped and the result lies between 0 and 180.
  // The cap keeps rounding from taking acos out of its range.
  float d = std::min(std::fabs(Dot(a.Normalized(), b.Normalized())), 1.0f);
  return 2.0f * std::acos(d) * kRad2Deg;
}

Quat Slerp(Quat a, Quat b, float t) {
  float d = Dot(a, b);
  // Negating b keeps its rotation but makes the blend take the shorter way round.
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // For nearly equal rotations sin(theta) below approaches zero, so a straight blend, normalised
  // again, replaces the division.
  if (d > kSlerpLinearCos) {
    return Quat{Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t), Lerp(a.w, b.w, t)}.Normalized();
  }
  float theta = std::acos(d);
  float s = std::sin(theta);
  // Theta is half the turn between the rotations: for 90 degrees apart and t = 0.5 it is 45
  // degrees, and both weights are 0.5412.
  float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

// Scales first, then rotates, then moves: each column is a rotated axis times its scale.
Mat4 Mat4::TRS(Vec3 t, Quat q, Vec3 s) {
  Mat4 r;
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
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

// The camera looks along -Z and depth ends up in -1 to 1 after the divide by w. With n = 1 and f =
// 3, m[10] is -2 and m[14] is -3, so z = -1 gives -1 and z = -3 gives 3 / 3 = 1. n and f must
// differ.
Mat4 Mat4::Perspective(float fovY, float aspect, float n, float f) {
  Mat4 r;
  float t = 1.0f / std::tan(fovY * kDeg2Rad * 0.5f);
  for (float& v : r.m) v = 0;
  r.m[0] = t / aspect;
  r.m[5] = t;
  r.m[10] = (f + n) / (n - f);
  r.m[11] = -1;
  r.m[14] = 2 * f * n / (n - f);
  return r;
}

// The camera's axes go into the rows, which inverts its rotation, and the dot products move the
// eye to the origin. Here up must not be parallel to the view direction. The bottom row is not
// written, so it relies on Mat4's default values.
Mat4 Mat4::LookAt(Vec3 eye, Vec3 target, Vec3 up) {
  Vec3 f = (target - eye).Normalized();
  Vec3 s = Cross(f, up).Normalized();
  Vec3 u = Cross(s, f);
  Mat4 r;
  r.m[0] = s.x;
  r.m[4] = s.y;
  r.m[8] = s.z;
  r.m[1] = u.x;
  r.m[5] = u.y;
  r.m[9] = u.z;
  r.m[2] = -f.x;
  r.m[6] = -f.y;
  r.m[10] = -f.z;
  r.m[12] = -Dot(s, eye);
  r.m[13] = -Dot(u, eye);
  r.m[14] = Dot(f, eye);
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

// Ignores the bottom row and does no divide by w, so it suits affine matrices and not Perspective.
Vec3 Mat4::MultiplyPoint(Vec3 p) const {
  return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
          m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Mat4 Mat4::InverseAffine() const {
  // General 3x3 inverse of the linear part, then the translation.
  float a = m[0], b = m[4], c = m[8], d = m[1], e = m[5], f = m[9], g = m[2], h = m[6], i = m[10];
  float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
  float det = a * A + b * B + c * C;
  Mat4 r;
  // A matrix that flattens space has no inverse, so a default-constructed one is returned. Tiny
  // scales count too: 0.00005 on each axis gives a determinant of 1.25e-13.
  if (std::fabs(det) < 1e-12f) return r;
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
  Vec3 t{m[12], m[13], m[14]};
  // Needs the inverted 3x3 part filled in above. For a scale of 2 and a move of 10, the inverse
  // scales by 0.5 and moves by -5.
  r.m[12] = -(r.m[0] * t.x + r.m[4] * t.y + r.m[8] * t.z);
  r.m[13] = -(r.m[1] * t.x + r.m[5] * t.y + r.m[9] * t.z);
  r.m[14] = -(r.m[2] * t.x + r.m[6] * t.y + r.m[10] * t.z);
  return r;
}

}  // namespace td
