#include "koo/KxKooDecision.h"

#include "files/KxPersistence.h"
#include "geometry/KxRect.h"
#include "points/KxPointArray.h"
#include "utilities/KxNumbers.h"

namespace
{
QString KooDecisionCaption(KxKooDecision::Kind kind, int type)
{
    switch (kind) {
    case KxKooDecision::kLoadLines:
        return QStringLiteral("KOO-Linien laden");
    case KxKooDecision::kSave:
        return type == 17 ? QStringLiteral("KOO-Punkte speichern") : QStringLiteral("KOO-Linien speichern");
    case KxKooDecision::kImportPoints:
        return QStringLiteral("KOO-Punkte laden");
    case KxKooDecision::kKsdLoadLines:
        break;
    }
    return QStringLiteral("KSD-Linien laden");
}
} // namespace

KxKooDecision::KxKooDecision(Kind kind, int type) : KxDecision(kind, KooDecisionCaption(kind, type)), m_kind(kind)
{
}

QString KxKooDecision::Section() const
{
    return m_kind == kKsdLoadLines ? QStringLiteral("KsdLoadDialog") : QStringLiteral("KooLoadDialog");
}

void KxKooDecision::ProposeOffsets(KxPointArray* points)
{
    double east = kEastOffset;
    double north = kNorthOffset;
    KxRect box;
    // The store's extent is widened by 1 mm: a point on the offset itself does not reach below it.
    constexpr double widened = 0.001;
    if (points && points->GetMinMaxBox(&box, 1) == 1) {
        if (box.left + widened < kEastOffset)
            east = 0.0;
        if (box.bottom + widened < kNorthOffset)
            north = 0.0;
    }
    xOffset = FormatDouble(east, 3);
    yOffset = FormatDouble(north, 3);
}

void KxKooDecision::LoadJoinLines(KxPersistence* persist)
{
    joinLines = 0;
    if (persist)
        persist->LoadKey(kSettingsScope, Section(), QStringLiteral("JOINLINES"), &joinLines);
}

double KxKooDecision::OffsetX() const
{
    return GetDouble(xOffset, 0, 0, 1, nullptr);
}

double KxKooDecision::OffsetY() const
{
    return GetDouble(yOffset, 0, 0, 1, nullptr);
}
