#include "api/KxProfileSet.h"

#include "sheet/KxDrawProfileSheetFace.h"
#include "sheet/KxDrawSheet.h"

#include "api/KxProfParam.h"
#include "api/KxProfile.h"
#include "app/KxReports.h"
#include "geometry/KxPoint.h"
#include "utilities/KxArrays.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <vector>

#include <QStringList>

namespace kxprofileset
{
/// The row of a text's height below which it is not written.
constexpr double kNoText = 0.01;

double Value(const KxProfParam& layout, int kind, int band, int row)
{
    double value = 0.0;
    layout.GetValue(kind, row, value, band);
    return value;
}

int IntValue(const KxProfParam& layout, int kind, int band, int row)
{
    int value = 0;
    layout.GetValue(kind, row, value, band);
    return value;
}

/// The station in the picture of the digit layout: ten integer places (plain, kilometres "+" metres or hectometres
/// "+" metres by code / 10) and the decimals; of the integer places only the last code % 10 are kept (all for 0).
QString WriteStation(double value, int code, int decimals)
{
    const int notation = code / 10;
    QString text = notation == 0   ? QStringLiteral("##########")
                   : notation == 1 ? QStringLiteral("#####*+**#")
                                   : QStringLiteral("######*+*#");
    text += QString(11, u' ');
    if (decimals > 0) {
        text[10] = u'.';
        for (int k = 0; k < std::min(decimals, 10); ++k)
            text[11 + k] = u'#';
    }
    SetDouble(value, text);
    const int kept = code % 10;
    if (kept > 0 && text[9 - kept] != u' ') {
        for (int k = 0; k <= 9 - kept; ++k)
            text[k] = u' ';
        if (value < 0.0) text[10 - kept] = u'-';
    }
    text = text.trimmed();
    if (notation > 0 && value > -1000.0 && text.startsWith(u'-')) text.remove(0, 1);
    return text;
}
} // namespace kxprofileset

int KxProfileSet::FormatStation(double station, const KxProfParam* layout, int kind, int band, QString& text,
                                double base, double zeroShift)
{
    text.clear();
    if (!layout || kxprofileset::Value(*layout, kind, band, 18) < kxprofileset::kNoText) return 0;
    const int code = kxprofileset::IntValue(*layout, kind, band, 19);
    const int decimals = kxprofileset::IntValue(*layout, kind, band, 20);
    double value = station;
    if (code + decimals <= 0) value -= base;
    if (kxprofileset::IntValue(*layout, kind, band, 21) == 1) value = std::fabs(value);
    value -= zeroShift;
    text = kxprofileset::WriteStation(value, std::abs(code), std::abs(decimals));
    return static_cast<int>(text.size());
}

int KxProfileSet::FormatElevation(double elevation, const KxProfParam* layout, int kind, int band, QString& text)
{
    text.clear();
    if (!layout || kxprofileset::Value(*layout, kind, band, 25) < kxprofileset::kNoText) return 0;
    const double value = kxprofileset::IntValue(*layout, kind, band, 27) == 1 ? std::fabs(elevation) : elevation;
    text = FormatDouble(value, kxprofileset::IntValue(*layout, kind, band, 26));
    return static_cast<int>(text.size());
}

QString KxProfileSet::FormatStation(double value, int code, int decimals)
{
    return kxprofileset::WriteStation(value, std::abs(code), std::abs(decimals));
}

KxSheetFace* KxProfileSet::SheetFaceOf(KxDrawSheet* sheet)
{
    return sheet;
}

std::unique_ptr<KxProfileSheetFace> KxProfileSet::ProfileSheetFaceOf(KxDrawSheet* sheet)
{
    return sheet ? std::make_unique<KxDrawProfileSheetFace>(*sheet) : nullptr;
}

// ---- Queries of the cross-section editing dialogs ---------------------------------------------------------------

std::int64_t KxProfileSet::GetProfileIndexOfAxes(const KxAxes* axes) const
{
    if (!axes) return -1;
    for (std::int64_t i = 0; i < GetProfileCount(); ++i) {
        const KxProfile* profile = GetProfile(i);
        if (profile && profile->GetAxes() == axes) return i;
    }
    return -1;
}

int KxProfileSet::CountUsedHorNo(int counts[100], const KxAxes* axes) const
{
    std::fill(counts, counts + 100, 0);
    for (std::int64_t i = 0; i < GetProfileCount(); ++i) {
        const KxProfile* profile = GetProfile(i);
        if (profile && (!axes || profile->GetAxes() == axes)) profile->GetHorizons(counts, 0);
    }
    return static_cast<int>(std::count_if(counts, counts + 100, [](int count) { return count > 0; }));
}

int KxProfileSet::CountUsedEllPos(int counts[100], std::vector<KxIntArray*>* subs) const
{
    std::fill(counts, counts + 100, 0);
    for (std::int64_t i = 0; i < GetProfileCount(); ++i)
        if (const KxProfile* profile = GetProfile(i)) profile->GetEllingPositions(counts, 0, subs, 1);
    return static_cast<int>(std::count_if(counts + 1, counts + 100, [](int count) { return count > 0; }));
}

void KxProfileSet::CountUsedPerStation(const std::vector<double>& stations, std::vector<std::bitset<100>>& horizons,
                                       std::vector<std::bitset<100>>& positions)
{
    horizons.assign(stations.size(), std::bitset<100>());
    positions.assign(stations.size(), std::bitset<100>());
    std::vector<std::set<int>> usage;
    for (std::size_t k = 0; k < stations.size(); ++k) {
        const std::vector<double> one{stations[k]};
        CountUsedHorNo(usage, &one, nullptr);
        for (std::size_t n = 0; n < usage.size() && n < 100; ++n)
            horizons[k][n] = !usage[n].empty();
        CountUsedEllPos(usage, &one, nullptr);
        for (std::size_t n = 1; n < usage.size() && n < 100; ++n)
            positions[k][n] = !usage[n].empty();
    }
}

KxPoint* KxProfileSet::GetProfilePoint(const KxProfile* profile, int lineNo, int lineSub, const QString& mask,
                                       KxReports* reports)
{
    if (!profile) return nullptr;
    KxProfile* own = GetProfile(GetProfileIndexOfAxes(profile->GetAxes()));
    if (!own) return nullptr;
    KxIntArray indices;
    QStringList messages;
    own->GetPointsFromMask(mask, lineNo, lineSub, indices, &messages);
    if (reports)
        for (const QString& message : messages) reports->WriteError(2, QStringLiteral("ProfSet"), message);
    if (indices.GetSize() == 0) return nullptr;
    return new KxPoint(own->GetPoint(indices[0], nullptr));
}

int KxProfileSet::IsEqualProfileLine(const KxProfile* a, int lineNo, int lineSub, const KxProfile* b, int otherNo,
                                     int otherSub)
{
    if (!a || a != b || lineNo != otherNo) return 0;
    return lineNo >= 0 || lineSub == otherSub ? 1 : 0;
}
