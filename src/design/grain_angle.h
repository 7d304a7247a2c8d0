// The angle between a fastener's force and a member's grain as the design takes it: in radians,
// with its sine and cosine, which the embedment strength reads (f_h,0,k / (k90 sin²α + cos²α)).
#pragma once

#include <math.h>

#include <numbers>

struct GrainAngle {
    double rad = 0;
    double sin = 0;
    double cos = 1;
};

// The angle of degrees (as a case holds it), its sine and cosine by the library in one call.
inline GrainAngle grain_angle_of_degrees(double degrees) {
    GrainAngle a;
    a.rad = degrees * std::numbers::pi / 180;
    ::sincos(a.rad, &a.sin, &a.cos);
    return a;
}

// The angle of degrees where the force's components along and across the grain and its length
// are known: sin α = |across| / length, cos α = |along| / length (the components of any one
// unit), which are the sine and cosine of the folded angle the degrees give (the acute angle
// between the force's line and the grain) within the last bits. A force without a length and
// direction (zero, not finite) takes the sine and cosine of its degrees.
inline GrainAngle grain_angle_of_components(double degrees, double along, double across,
                                            double length) {
    if (!(length > 0 && length <= 1.7976931348623157e308)) return grain_angle_of_degrees(degrees);
    return {degrees * std::numbers::pi / 180, fabs(across) / length, fabs(along) / length};
}

// The angles of both members of one fastener: the side member's and the main member's.
struct ForceAngles {
    GrainAngle side, main;
};

// The angles of a case's degrees. Where both members take one angle (a collar group, whose
// members run alike), the one angle serves both.
inline ForceAngles force_angles_of_degrees(double side_degrees, double main_degrees) {
    const GrainAngle side = grain_angle_of_degrees(side_degrees);
    return {side, main_degrees == side_degrees ? side : grain_angle_of_degrees(main_degrees)};
}
