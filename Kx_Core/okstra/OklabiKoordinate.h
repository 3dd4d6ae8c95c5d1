#pragma once
// Oklabi::Koordinate: one coordinate of an OKSTRA geometry (metres); a height of -99999 means none.

namespace Oklabi
{
class Koordinate
{
public:
    /// The height that marks a coordinate without height.
    static constexpr double kKeineHoehe = -99999.0;

    Koordinate() = default;
    Koordinate(double x, double y, double z = kKeineHoehe) : m_x(x), m_y(y), m_z(z) {}

    double X() const { return m_x; }
    double Y() const { return m_y; }
    double Z() const { return m_z; }
    bool operator==(const Koordinate& other) const = default;

private:
    double m_x = 0.0;
    double m_y = 0.0;
    double m_z = kKeineHoehe;
};
} // namespace Oklabi
