/*
 * Builds the reduction's coefficients from built-in texts, an older set of keys and the current
 * keys, each laid over the one before. The first coefficient comes from none of these: DefaultK1
 * computes it from the extent of the project's points and the datum. The others stay texts until
 * Load converts them at the end.
 */
#include "obsanalysis/KxOrthoStoredParams.h"

#include "api/KxDatum.h"
#include "files/KxPersistence.h"
#include "obs/KxObsPoints.h"
#include "utilities/KxNumbers.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace
{
constexpr int kOrthoChain = 2;
constexpr double kOrthoDegree = 57.2957795;
constexpr char16_t kOrthoLegacySeparator = 0x13;
} // namespace

QString KxOrthoStoredParams::DefaultK1(const KxObsPoints& points)
{
    const KxDatum* datum = points.Datum();
    // The box starts inside out, so when no point has a usable position its minimum stays above
    // its maximum and the result is "0.0".
    double box[4] = {1e100, 1e100, -1e100, -1e100};
    for (std::int64_t i = 0; i < points.PointCount(); ++i) {
        const KxPoint3D p = points.Position(i);
        // Written as a negated comparison so that NaN coordinates are skipped along with the huge
        // ones.
        if (!(p.x < 1e99 && p.y < 1e99)) continue;
        box[0] = std::min(box[0], p.x);
        box[1] = std::min(box[1], p.y);
        box[2] = std::max(box[2], p.x);
        box[3] = std::max(box[3], p.y);
    }
    double grid[3] = {(box[0] + box[2]) / 2, (box[1] + box[3]) / 2, 0};
    double geo[3] = {};
    if (!datum || box[0] > box[2] || !datum->TerrestrialToGeo(grid, geo, 1, 0, nullptr)) return QStringLiteral("0.0");
    // The latitude is in degrees and is divided into radians: 45 degrees gives sin(90°) = 1 and
    // the text "-0.000832".
    return QString::number(-0.000832 * std::sin(2 * geo[1] / kOrthoDegree), 'f', 6);
}

int KxOrthoStoredParams::LoadLegacy(KxPersistence& persist, QString* k2ToK4)
{
    QString first;
    persist.LoadKey(kOrthoChain, QStringLiteral("OrthoParams"), QStringLiteral("PAR1"), &first);
    if (!first.isEmpty()) return -1;
    QString formulas, attribute;
    const QString section = QStringLiteral("ZD:DIALOGE");
    persist.LoadKey(kOrthoChain, section, QStringLiteral("NIVRED1"), &formulas);
    persist.LoadKey(kOrthoChain, section, QStringLiteral("NIVRED2"), &attribute);
    const QStringList parts = formulas.split(kOrthoLegacySeparator);
    for (int k = 0; k < 3; ++k) {
        // k = 0, 1, 2 takes fields 3, 5, 7, counted from 0. A list that is too short yields an
        // empty text, and the caller's text stays.
        const QString text = parts.value(2 * k + 3).trimmed();
        if (!text.isEmpty()) k2ToK4[k] = text;
    }
    // Its attribute list began two entries earlier.
    bool number = false;
    // A stored "5" gives place 3; "1", a missing field or a text that is no number gives -1.
    const int place = attribute.split(kOrthoLegacySeparator).value(1).trimmed().toInt(&number);
    return number && place >= 2 ? place - 2 : -1;
}

KxObsOrtho::Params KxOrthoStoredParams::Load(const KxObsPoints& points, KxPersistence* persist)
{
    QString texts[3] = {QStringLiteral("0.00112"), QStringLiteral("0.1119"), QStringLiteral("14")};
    KxObsOrtho::Params params;
    qint64 gravityType = 0;
    if (persist) {
        // Must run before the current keys are loaded, since those have to win over the older
        // values.
        LoadLegacy(*persist, texts);
        const QString section = QStringLiteral("OrthoParams");
        for (int k = 0; k < 3; ++k)
            persist->LoadKey(kOrthoChain, section, QStringLiteral("PAR%1").arg(k + 2), &texts[k]);
        persist->LoadKey(kOrthoChain, section, QStringLiteral("ANAME"), &params.attributeName);
        persist->LoadKey(kOrthoChain, section, QStringLiteral("GRAVITYPE"), &gravityType);
    }
    params.method = int(gravityType);
    params.coeff[0] = GetDouble(DefaultK1(points), 0, 0, 0, nullptr);
    for (int k = 0; k < 3; ++k)
        params.coeff[k + 1] = GetDouble(texts[k], 0, 0, 0, nullptr);
    return params;
}
