// KxDirCompOptions: the saved settings of the directory comparison.

#include "dirview/compare/KxDirCompOptions.h"

#include "files/KxPersistence.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxServices.h"
#include "utilities/KxTime.h"

#include <QDateTime>
#include <cmath>

namespace KxDirCompOptionsKeys
{
const char* const kSection = "DirCompOptions";
// The order follows the kinds 1 to 6, so key k belongs to m_Codes[k] and to kind k + 1.
const char* const kCodeKeys[6] = {"LONLY", "RONLY", "NEWOLD", "OLDNEW", "DIFFER", "EQUAL"};

double Now()
{
    KxTime now;
    now.SetTime(static_cast<int64_t>(QDateTime::currentSecsSinceEpoch()));
    return now.GetTime(0);
}
} // namespace KxDirCompOptionsKeys

KxPersistence* KxDirCompOptions::Persist() const
{
    // A store set on the object takes precedence over the application's. The result can be null,
    // which both loading and saving check.
    return m_pPersist ? m_pPersist : KxServices::Get().GetPersist();
}

int KxDirCompOptions::LoadSettings()
{
    if (m_bLoaded)
        return 1;
    // Set before the work and regardless of whether a store exists, so later calls return at once
    // and do not overwrite values changed since.
    m_bLoaded = 1;
    // The current time is the starting value, and it remains the limit when there is no store.
    m_NewerLimit = KxDirCompOptionsKeys::Now();
    if (KxPersistence* persist = Persist()) {
        const QString section = QString::fromLatin1(KxDirCompOptionsKeys::kSection);
        persist->LoadKey(1, section, QStringLiteral("CORRECT"), &m_Correction);
        persist->LoadKey(1, section, QStringLiteral("TOLSEC"), &m_TolSec);
        persist->LoadKey(1, section, QStringLiteral("TIMEOLD"), &m_OldLimit);
        persist->LoadKey(1, section, QStringLiteral("TIMENEW"), &m_NewerLimit);
        persist->LoadKey(1, section, QStringLiteral("BNEWER"), &m_bNewerOnly);
        for (int k = 0; k < 6; ++k)
            persist->LoadKey(1, section, QString::fromLatin1(KxDirCompOptionsKeys::kCodeKeys[k]), &m_Codes[static_cast<size_t>(k)]);
        persist->LoadKey(1, section, QStringLiteral("FILTER"), &m_FilterLabels);
    }
    // The tolerance is stored as text in seconds and used in days: "2" becomes 2 / 86400, about
    // 0.000023. The on/off flags are not stored but derived here from the loaded values.
    m_Tolerance = std::fabs(GetDouble(m_TolSec)) / 86400.0;
    m_bTolerance = m_Tolerance > 0.000001;
    m_bOld = m_OldLimit > 0.5;
    SetCorrection(m_Correction, 1); // below half a second a stored correction is none
    return 1;
}

// Writes the members as they stand, without loading first. Results are joined with &=, so a failed
// key does not keep the later ones from being written, yet still shows in the return value.
int KxDirCompOptions::SaveSettings()
{
    KxPersistence* persist = Persist();
    if (!persist)
        return 0;
    const QString section = QString::fromLatin1(KxDirCompOptionsKeys::kSection);
    int ok = persist->SaveKey(1, section, QStringLiteral("CORRECT"), &m_Correction);
    ok &= persist->SaveKey(1, section, QStringLiteral("TOLSEC"), &m_TolSec);
    ok &= persist->SaveKey(1, section, QStringLiteral("TIMEOLD"), &m_OldLimit);
    ok &= persist->SaveKey(1, section, QStringLiteral("TIMENEW"), &m_NewerLimit);
    ok &= persist->SaveKey(1, section, QStringLiteral("BNEWER"), &m_bNewerOnly);
    for (int k = 0; k < 6; ++k)
        ok &= persist->SaveKey(1, section, QString::fromLatin1(KxDirCompOptionsKeys::kCodeKeys[k]), &m_Codes[static_cast<size_t>(k)]);
    ok &= persist->SaveKey(1, section, QStringLiteral("FILTER"), &m_FilterLabels);
    return ok;
}

int KxDirCompOptions::GetDefaultOperation(int kind)
{
    // Loading on first use means that callers need not call LoadSettings themselves.
    LoadSettings();
    return kind >= 1 && kind <= 6 ? m_Codes[static_cast<size_t>(kind - 1)] : 0;
}

std::array<int, 6> KxDirCompOptions::GetDefaultOperations()
{
    LoadSettings();
    return m_Codes;
}

void KxDirCompOptions::SetCorrection(double days, int on)
{
    // The bound is 0.49 seconds expressed in days, so a correction of one second (about 0.0000116)
    // is kept and anything smaller than the bound becomes exactly 0.
    if (std::fabs(days) < 0.000005671296296296297)
        days = 0;
    m_Correction = days;
    // The correction is active only if it is switched on and not zero; the value itself is kept
    // even when it is off.
    m_bCorrect = on && std::fabs(days) > 0.000001;
    m_Sign = days < 0 ? QStringLiteral("-") : QString();
}

void KxDirCompOptions::SetTolerance(double days)
{
    m_Tolerance = std::fabs(days);
    m_bTolerance = m_Tolerance > 0.000001;
    // The text in seconds is what SaveSettings stores, so it must change together with the value
    // in days.
    m_TolSec = FormatDouble(m_Tolerance * 86400.0, 0, 0, 0);
}

void KxDirCompOptions::SetOldLimit(double day)
{
    m_OldLimit = day;
    // A day of 0 switches the limit off.
    m_bOld = std::fabs(day) > 0.000001;
}
