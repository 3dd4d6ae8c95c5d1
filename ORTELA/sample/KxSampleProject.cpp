// Writes the sample project "Musterhausen" (a small village survey: boundary stones, building corners, kerbs,
// trees and spot heights in a UTM-like range, with polylines for the buildings, the kerbs and the parcel lines)
// through the project database, and its site plan "Musterhausen.M" with three sheets (the village at 1 : 1000, a
// parcel at 1 : 500, the spot heights at 1 : 1000) through the drawing document, so that the files are exactly
// what the program reads. The same points every run. Usage: ORTELA_make_sample <folder> (tools/make-sample).

#include "KxSample3DObjects.h"
#include "KxSample3DPoints.h"
#include "KxSampleLines.h"
#include "KxSamplePipeEpochs.h"
#include "KxSampleRelief.h"
#include "KxSampleClock.h"
#include "KxSampleDesign.h"
#include "KxSampleSurvey.h"
#include "OrtelaRegisterResources.h"
#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "document/KxDrawDoc.h"
#include "objects/KxObjectTypes.h"
#include "points/KxPointArray.h"
#include "project/ui/KxDrawApp.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxStrings.h"

#include <QApplication>
#include <QDir>
#include <cmath>
#include <cstdio>
#include <vector>

namespace
{
constexpr double kEast = 385200.0;
constexpr double kNorth = 5712300.0;

// Pens of the plan in the old numbering (tens: weight, units: colour), all of them dark enough to read on white
// paper and on the white plan window: buildings red, parcels green, kerbs blue, trees green, points and their
// labels blue, the frame and the title dark red.
constexpr int kPenBuilding = 32;
constexpr int kPenParcel = 25;
constexpr int kPenKerb = 24;
constexpr int kPenTree = 15;
constexpr int kPenPoint = 14;
constexpr int kPenFrame = 37;

struct SamplePoint
{
    QString name;
    double x;
    double y;
    QString code;
    double z = 0.0;
};

/// A small linear congruential generator: the same "measurement noise" on every run.
class SampleNoise
{
public:
    double Next(double amplitude)
    {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return ((double((m_state >> 33) % 20001) / 10000.0) - 1.0) * amplitude;
    }

private:
    unsigned long long m_state = 20261218ULL;
};

/// The terrain: a gentle slope to the north-east with a shallow hollow.
double SampleHeight(double x, double y)
{
    const double dx = x - kEast;
    const double dy = y - kNorth;
    return 112.40 + 0.011 * dx + 0.007 * dy - 0.9 * std::exp(-((dx - 260) * (dx - 260) + (dy - 180) * (dy - 180)) / 9000.0);
}

class SampleBuilder
{
public:
    void Point(const QString& name, double x, double y, const QString& code)
    {
        m_points.push_back({name, x, y, code, 0.0});
    }
    void Line(const QString& name, const QString& code, const QStringList& vertices)
    {
        m_lines.push_back({name, code, vertices});
    }
    QString NextName(int series) { return QString::number(series + m_counts[series / 1000]++); }

    void Write(KxCoorBase& project, SampleNoise& noise)
    {
        KxPointArray* store = project.GetPointArray();
        project.LockView(1);
        for (SamplePoint& p : m_points) {
            tag_OBJINFO info;
            info.pObjType = KxCoreServices::Get().GetObjectTypes()->GetObjectType(p.code, 1, 0);
            const std::int64_t entry = project.GetObjTypeIndex(&info);
            char16_t name[17] = {};
            StrEntry(name, KxPointArray::kNameLength, p.name, 0, 0, 1, 0);
            const std::uint64_t userSlots[6] = {std::uint64_t(entry), 0, 0, 0, 0, 0};
            p.z = std::round((SampleHeight(p.x, p.y) + noise.Next(0.02)) * 1000.0) / 1000.0;
            store->AddPoint(name, 7, p.x, p.y, p.z, &info, userSlots, -1, nullptr, 1);
            if (entry >= 0)
                project.SetObjTypeVisibility(entry, 1);
        }
        project.LockView(0);
        for (const SampleLine& line : m_lines) {
            const std::int64_t entry = project.GetObjTypeIndex(line.code);
            if (!project.StartLine(int(entry), &line.name, QString()))
                continue;
            for (const QString& vertex : line.vertices)
                project.ContinueLine(project.GetPointIndex(vertex));
            project.EndLine(1);
        }
    }
    /// Draws the points and lines inside the world window onto a sheet of the scale (paper cm per metre); spot
    /// heights only on the height sheet, labelled with their heights, the other points with their names.
    void DrawSheet(KxDrawDoc& doc, const QString& name, double west, double south, double scale, double width,
                   double height, bool heights, const QString& background = QString()) const
    {
        const double params[8] = {west, south, scale, 0.0, 0.0, scale, width, height};
        KxDrawSheet* sheet = doc.StartSheet(params, 1, 0, name, -1);
        if (!sheet)
            return;
        // The background first, so that the plan is drawn over it.
        if (!background.isEmpty()) {
            sheet->SetLayer(QStringLiteral("RELIEF"), 0);
            sheet->AddImage((KxSampleRelief::kWest - west) * scale, (KxSampleRelief::kNorth - south) * scale,
                            KxSampleRelief::kPixel * scale, 0.0, background, 1, 0, nullptr, nullptr, nullptr);
        }
        auto plan = [&](double x, double y) { return std::pair<double, double>((x - west) * scale, (y - south) * scale); };
        auto inside = [&](const SamplePoint& p) {
            const auto [px, py] = plan(p.x, p.y);
            return px >= 0.0 && py >= 0.0 && px <= width && py <= height;
        };
        sheet->SetClipWindow(0.0, 0.0, width, height);
        for (const SampleLine& line : m_lines) {
            if (heights && line.code != QStringLiteral("GEB") && line.code != QStringLiteral("BORD"))
                continue;
            sheet->SetLayer(line.code, 0);
            sheet->SetOldPen(line.code == QStringLiteral("GEB") ? kPenBuilding
                             : line.code == QStringLiteral("FLST") ? kPenParcel
                                                                   : kPenKerb);
            sheet->SetLineStyle(1, 1.0);
            for (qsizetype i = 0; i < line.vertices.size(); ++i) {
                const SamplePoint* p = Find(line.vertices[i]);
                const auto [px, py] = plan(p->x, p->y);
                sheet->AddToLine(px, py, i == 0 ? 0 : 1, p->z);
            }
        }
        sheet->Close();
        for (const SamplePoint& p : m_points) {
            const bool spot = p.code == QStringLiteral("HP");
            if (spot != heights || !inside(p))
                continue;
            const auto [px, py] = plan(p.x, p.y);
            sheet->SetLayer(p.code, 0);
            sheet->SetOldPen(p.code == QStringLiteral("BAUM") ? kPenTree : kPenPoint);
            const double size = p.code == QStringLiteral("BAUM") ? 0.35 : 0.1;
            sheet->AddCircle(px, py, size / 2.0, size / 2.0, 0.0, 0.0, 360.0);
            if (p.code == QStringLiteral("BAUM") || p.code == QStringLiteral("BORD"))
                continue;
            sheet->SetLayer(QStringLiteral("TEXT"), 0);
            sheet->SetTextAlign(11);
            sheet->AddText(px + 0.1, py + 0.05, 0.15, spot ? QString::number(p.z, 'f', 2) : p.name);
        }
        sheet->SetLayer(QStringLiteral("RAHMEN"), 0);
        sheet->SetOldPen(kPenFrame);
        sheet->AddToLine(0.0, 0.0, 0);
        for (const auto& [x, y] : {std::pair{width, 0.0}, {width, height}, {0.0, height}, {0.0, 0.0}})
            sheet->AddToLine(x, y, 1);
        sheet->Close();
        sheet->SetTextAlign(11);
        sheet->AddText(1.0, height - 1.5, 0.6, name);
        doc.EndSheet();
    }

    int PointCount() const { return int(m_points.size()); }
    int LineCount() const { return int(m_lines.size()); }

private:
    struct SampleLine
    {
        QString name;
        QString code;
        QStringList vertices;
    };
    const SamplePoint* Find(const QString& name) const
    {
        for (const SamplePoint& p : m_points)
            if (p.name == name)
                return &p;
        return nullptr;
    }
    std::vector<SamplePoint> m_points;
    std::vector<SampleLine> m_lines;
    int m_counts[10] = {};
};

/// The village: a street from west to east with kerbs on both sides, six parcels north and south of it with
/// their boundary stones and a house each, trees along the street, spot heights on a 30 m grid.
void BuildSample(SampleBuilder& sample, SampleNoise& noise)
{
    // Kerbs: two lines 6.5 m apart, bending slightly.
    QStringList north, south;
    for (int i = 0; i <= 20; ++i) {
        const double x = kEast + 20.0 + i * 20.0;
        const double y = kNorth + 200.0 + 8.0 * std::sin(i / 4.0);
        const QString n = sample.NextName(3000);
        sample.Point(n, x + noise.Next(0.01), y + 3.25 + noise.Next(0.01), QStringLiteral("BORD"));
        north.append(n);
        const QString s = sample.NextName(3000);
        sample.Point(s, x + noise.Next(0.01), y - 3.25 + noise.Next(0.01), QStringLiteral("BORD"));
        south.append(s);
    }
    sample.Line(QStringLiteral("BORD-N"), QStringLiteral("BORD"), north);
    sample.Line(QStringLiteral("BORD-S"), QStringLiteral("BORD"), south);

    // Parcels: three on each side of the street, 120 m wide and 110 m deep, with a house each.
    for (int side = 0; side < 2; ++side) {
        const double y0 = side == 0 ? kNorth + 215.0 : kNorth + 75.0;
        const double depth = 110.0;
        QStringList front, back;
        for (int k = 0; k <= 3; ++k) {
            const double x = kEast + 40.0 + k * 120.0;
            const QString a = sample.NextName(1000);
            sample.Point(a, x + noise.Next(0.01), y0 + noise.Next(0.01), QStringLiteral("GRENZ"));
            const QString b = sample.NextName(1000);
            sample.Point(b, x + noise.Next(0.01), y0 + depth + noise.Next(0.01), QStringLiteral("GRENZ"));
            front.append(a);
            back.append(b);
            sample.Line(QStringLiteral("FL-%1-%2").arg(side).arg(k), QStringLiteral("FLST"), {a, b});
        }
        sample.Line(QStringLiteral("FL-%1-V").arg(side), QStringLiteral("FLST"), front);
        sample.Line(QStringLiteral("FL-%1-H").arg(side), QStringLiteral("FLST"), back);
        for (int k = 0; k < 3; ++k) {
            const double x = kEast + 70.0 + k * 120.0 + 6.0 * k;
            const double y = side == 0 ? y0 + 18.0 : y0 + depth - 32.0;
            const double w = 16.0 + 2.0 * k;
            const double h = 11.0 + 1.5 * side;
            const double corners[][2] = {{0, 0}, {w, 0}, {w, h}, {w * 0.5, h}, {w * 0.5, h + 4.0}, {0, h + 4.0}};
            QStringList house;
            for (const auto& c : corners) {
                const QString name = sample.NextName(2000);
                sample.Point(name, x + c[0] + noise.Next(0.005), y + c[1] + noise.Next(0.005), QStringLiteral("GEB"));
                house.append(name);
            }
            house.append(house.first());
            sample.Line(QStringLiteral("GEB-%1-%2").arg(side).arg(k), QStringLiteral("GEB"), house);
        }
    }

    // Trees on both sides of the street.
    for (int i = 0; i < 13; ++i) {
        const double x = kEast + 35.0 + i * 30.0;
        for (double offset : {9.0, -9.0})
            sample.Point(sample.NextName(4000), x + noise.Next(1.5),
                         kNorth + 200.0 + 8.0 * std::sin((x - kEast - 20.0) / 80.0) + offset + noise.Next(0.8),
                         QStringLiteral("BAUM"));
    }

    // Spot heights on a 30 m grid, a little off the grid as measured.
    for (int row = 0; row < 14; ++row)
        for (int col = 0; col < 16; ++col)
            sample.Point(sample.NextName(5000), kEast + 10.0 + col * 30.0 + noise.Next(3.0),
                         kNorth + 10.0 + row * 30.0 + noise.Next(3.0), QStringLiteral("HP"));
}
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qtApp(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: ORTELA_make_sample <folder> | --pipe-epochs <folder>\n");
        return 2;
    }
    // The headers of the files carry the time of writing: the same moment on every run.
    const KxSampleClock clock(QDateTime(QDate(2027, 1, 1), QTime(12, 0)));
    OrtelaRegisterResources();
    KxDrawApp app;
    // "--pipe-epochs <folder>": the epoch projects of the pipe comparison alone, into a folder of their own.
    if (argc == 3 && qstrcmp(argv[1], "--pipe-epochs") == 0)
        return KxSamplePipeEpochs::Write(QString::fromLocal8Bit(argv[2]), KxFeedback::Default()) ? 0 : 1;
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    SampleNoise noise;
    SampleBuilder sample;
    BuildSample(sample, noise);
    KxCoorBase project;
    project.SetNameAlias(QStringLiteral("Musterhausen, Ortslage"));
    sample.Write(project, noise);
    if (KxSampleSurvey(project, [&noise](double amplitude) { return noise.Next(amplitude); })
            .Write(folder, KxFeedback::Default()) != 1)
        return 1;
    if (!KxSampleDesign::Add(project, folder, KxFeedback::Default()))
        return 1;
    // After the terrain models, which take no point of these anyway: the 3D points are of bodies above the ground.
    KxSample3DPoints::Add(project, [&noise](double amplitude) { return noise.Next(amplitude); });
    KxSampleLines::Add(project, SampleHeight, [&noise](double amplitude) { return noise.Next(amplitude); });
    if (!KxSample3DObjects::Add(project)) {
        std::fprintf(stderr, "cannot fit the 3D objects\n");
        return 1;
    }
    const QString path = QDir(folder).filePath(QStringLiteral("Musterhausen.KX"));
    if (project.SaveDatabase(path, QString(), 1, 0, KxFeedback::Default()) != 1) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    std::printf("%s: %d points, %d lines\n", qPrintable(path), sample.PointCount(), sample.LineCount());

    const QString relief = KxSampleRelief::Write(folder, SampleHeight);
    if (relief.isEmpty()) {
        std::fprintf(stderr, "cannot write the relief\n");
        return 1;
    }
    KxDrawDoc drawing{KxCoreServices::Get()};
    sample.DrawSheet(drawing, QStringLiteral("Lageplan Musterhausen"), kEast - 20.0, kNorth - 20.0, 0.1, 56.0, 48.0, false,
                     relief);
    sample.DrawSheet(drawing, QStringLiteral("Flurstück Mitte Nord"), kEast + 150.0, kNorth + 185.0, 0.2, 42.0, 29.7, false);
    sample.DrawSheet(drawing, QStringLiteral("Höhenplan"), kEast - 20.0, kNorth - 20.0, 0.1, 56.0, 48.0, true);
    const QString plan = QDir(folder).filePath(QStringLiteral("Musterhausen.M"));
    std::vector<KxDrawSheet*> sheets;
    for (int i = 0; i < drawing.GetSheetCount(); ++i)
        sheets.push_back(drawing.GetSheet(i));
    if (drawing.SaveMetaFile(plan, 4, &sheets, 0, 1, 0, 0, KxFeedback::Default()) != 1) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(plan));
        return 1;
    }
    std::printf("%s: %d sheets\n", qPrintable(plan), drawing.GetSheetCount());
    return 0;
}
