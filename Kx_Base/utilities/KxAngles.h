#pragma once
// The angle constants of the suite, exactly as the design writes them (the design and the
// callers that use it: ArcTan, GetAngle, GetInclinationOfString, the column terms, GetCelsius).
//
// The design does not use exact π: it writes truncated decimal constants, and results that the
// suite has always produced depend on them. 63.66197723 differs from 200/π by about 6.8e-9 (a
// relative 1.1e-10), so comparisons against outside oracles need a relative tolerance of about 1e-9.
// Use these names wherever the design names the constant; use M_PI only where the design says exact π.
//
// Conventions: angles in gon (400 to the full circle) unless a name says otherwise, bearings
// clockwise from north; ArcTan's unit codes are 0 radians, 1 degrees, 2 gon.

/// Gon per radian as the design writes it (200/π = 63.661977236758...).
inline constexpr double kRhoGon = 63.66197723;

/// Degrees per radian as the design writes it (180/π = 57.295779513082...).
inline constexpr double kRhoDeg = 57.2957795;

/// 2π as the design writes it (6.283185307179586...): the turn added to negative radian angles.
inline constexpr double kTwoPiSpec = 6.283185306;

/// π as the design writes it (3.141592653589793...): used by GetAngle.
inline constexpr double kPiSpec = 3.141592653;

/// Unit codes of ArcTan and of the angle settings.
enum KxAngleUnit : unsigned {
    KxAngleRadian = 0, ///< radians, 2π to the circle
    KxAngleDegree = 1, ///< degrees, 360 to the circle
    KxAngleGon = 2     ///< gon, 400 to the circle
};
