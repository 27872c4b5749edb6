#pragma once

// The Jovex6 drive's limits for one UnitsPerRevolution (U), in the user's units.
struct DriveLimits {
    double VelocityMin = 0;     // units/s, VelocityMax * 814453 / 2^47 (about U / 86400)
    double VelocityMax = 0;     // units/s, U * 2000
    double AccelerationMin = 0; // units/s², U * 10^6 / 2^22; bounds the deceleration too
    double AccelerationMax = 0; // units/s², U * 10^6 or Velocity * 2000 if smaller
    double AccJerkMin = 0;      // units/s³, U * 1.25 * 10^8 / 2^22
    double AccJerkMax = 0;      // units/s³, U * 1.25 * 10^8 or Acceleration * 2000 if smaller
    double DecJerkMin = 0;      // units/s³, the same as AccJerkMin
    double DecJerkMax = 0;      // units/s³, U * 1.25 * 10^8 or Decceleration * 2000 if smaller
};
