#pragma once
// Layout units: designs are written in millimetres or in screen pixels at 96
// per inch; the page model is always in millimetres.

namespace report {

enum class Unit { Millimetre, ScreenPixel };

constexpr double kMmPerInch = 25.4;
constexpr double kScreenDpi = 96.0;

constexpr double toMm(double value, Unit unit)
{
    return unit == Unit::Millimetre ? value : value * kMmPerInch / kScreenDpi;
}

constexpr double fromMm(double mm, Unit unit)
{
    return unit == Unit::Millimetre ? mm : mm * kScreenDpi / kMmPerInch;
}

} // namespace report
