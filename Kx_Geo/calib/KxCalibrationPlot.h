#pragma once
// KxCalibrationPlot: the diagram of a distance-meter calibration on a portrait sheet of 19.5 x 27.5 cm - the
// deviations "Soll-Ist" (mm) of the measured distances over the distance (m), framed and titled, with the
// calibrated addition constant and scale as a dashed line. Positions are in centimetres from the lower left
// corner of the sheet (y up); a distance D and a deviation d map to
//   x = 3.5 + 14 D / Dmax,   y = 4.75 + 17 (d - dlo) / (dhi - dlo),
// Dmax the largest distance, dlo and dhi the smallest and largest deviation taken down and up to whole
// millimetres, ADD included. Without a distance the axis runs to 100 m, and a range of no height spans 1 mm.
// The figure is kept as lines, texts (alignment: tens digit 1 bottom, 2 middle, 3 top; units 1 left, 2 centre,
// 3 right) and marks, painted with QPainter into an image or drawn into the element store of a drawing sheet, whose
// plan units are the diagram's own (distance in m across, deviation in mm up).

#include <QString>
#include <vector>

class KxDrawBase;
class QImage;
class QPainter;

class KxCalibrationPlot
{
public:
    static constexpr double kSheetWidth = 19.5;
    static constexpr double kSheetHeight = 27.5;

    struct Line
    {
        double x1, y1, x2, y2;
        int style; ///< 1 solid, 2 dashed
    };
    struct Text
    {
        QString text;
        double x, y;
        double height;
        int align;
        double angle; ///< degrees, counter-clockwise
    };
    struct Mark
    {
        double x, y;
    };

    /// The instrument's name, addition constant (mm), scale (mm/km) and calibration date (KxTime day number); the
    /// measured distances (m) and their deviations (mm), pairwise.
    KxCalibrationPlot(const QString& name, double add, double ppm, double calDate, const std::vector<double>& distances,
                      const std::vector<double>& deviations);

    double GetMaxDistance() const { return m_dmax; }
    double GetLow() const { return m_dlo; }
    double GetHigh() const { return m_dhi; }
    /// The sheet position (cm) of a distance (m) and a deviation (mm).
    double SheetX(double distance) const { return 3.5 + 14 * distance / m_dmax; }
    double SheetY(double deviation) const { return 4.75 + 17 * (deviation - m_dlo) / (m_dhi - m_dlo); }

    const std::vector<Line>& GetLines() const { return m_lines; }
    const std::vector<Text>& GetTexts() const { return m_texts; }
    const std::vector<Mark>& GetMarks() const { return m_marks; }

    /// The transformation of the drawing sheet: plan origin, scale factors (sheet = (plan - origin) x scale, cm),
    /// sheet width and height.
    void GetSheetParams(double params[8]) const;
    /// The figure in plan units into a sheet's element store (pen 38; marks as symbol 21 turned by 45 degrees);
    /// false when the store refused an element.
    bool Draw(KxDrawBase& sheet) const;

    /// The sheet on a white image of that resolution (pixels per centimetre).
    QImage Render(double pixelsPerCm) const;
    /// Render as a PNG file; false when it cannot be written.
    bool WritePng(const QString& path, double pixelsPerCm) const;

private:
    void Build(const QString& name, double add, double ppm, double calDate, const std::vector<double>& distances,
               const std::vector<double>& deviations);
    void AddLine(double x1, double y1, double x2, double y2, int style = 1)
    {
        m_lines.push_back({x1, y1, x2, y2, style});
    }
    void AddText(const QString& text, double x, double y, double height, int align, double angle = 0)
    {
        m_texts.push_back({text, x, y, height, align, angle});
    }
    void Paint(QPainter& painter, double pixelsPerCm) const;
    /// Sheet centimetres to plan units; a vertical length (text heights, sizes) likewise.
    double PlanX(double x) const { return (x - 3.5) * m_dmax / 14; }
    double PlanY(double y) const { return m_dlo + (y - 4.75) * (m_dhi - m_dlo) / 17; }
    double PlanLength(double cm) const { return cm * (m_dhi - m_dlo) / 17; }

    double m_dmax = 100;
    double m_dlo = 0;
    double m_dhi = 1;
    std::vector<Line> m_lines;
    std::vector<Text> m_texts;
    std::vector<Mark> m_marks;
};
