/*
 * Lists one baseline correction at a time: names and start, old and new values, then the stored
 * and corrected vectors. Both public correction methods begin with Load, which sees to the head
 * and the template. The setters use m_reports untested, so they may run only after Load has
 * succeeded. Nothing is computed here; the corrected values come from the caller.
 */
#include "gps/KxGpsCorrectReport.h"

#include "app/KxReports.h"
#include "utilities/KxTime.h"

bool KxGpsCorrectReport::WriteHeader()
{
    if (m_header) return true;
    // On failure m_header stays false, so the next correction tries the head again.
    if (!m_reports || !m_reports->LoadTemplate(QStringLiteral("Gps.Correct1"), 1)) return false;
    m_reports->OutputList(1);
    m_header = true;
    return true;
}

bool KxGpsCorrectReport::Load(const char* name)
{
    // The head must come first, as it opens the new list; its success also proves that m_reports
    // is not null before it is used here.
    return WriteHeader() && m_reports->LoadTemplate(QString::fromLatin1(name), 0);
}

void KxGpsCorrectReport::SetBaseline(const QString& station, const KxGpsTarget& stored)
{
    m_reports->SetListValue(QStringLiteral("$NAME1"), station.left(16).trimmed());
    m_reports->SetListValue(QStringLiteral("$NAME2"), stored.name.left(16).trimmed());
    // The start is listed as stored, also when the baseline has none.
    KxTime time;
    time.SetTime(stored.start, 0);
    m_reports->SetListValue(QStringLiteral("$DATE"), time.FormatDate());
    m_reports->SetListValue(QStringLiteral("$TIME"), time.FormatTime());
}

void KxGpsCorrectReport::SetVectors(const KxGpsTarget& stored, const double vector[3])
{
    const char* const old[3] = {"DXOLD", "DYOLD", "DZOLD"};
    const char* const corrected[3] = {"DXNEW", "DYNEW", "DZNEW"};
    for (int c = 0; c < 3; ++c)
        m_reports->SetListValue(QString::fromLatin1(old[c]), stored.d[c]);
    for (int c = 0; c < 3; ++c)
        m_reports->SetListValue(QString::fromLatin1(corrected[c]), vector[c]);
}

void KxGpsCorrectReport::WriteHeights(const QString& station, const KxGpsTarget& stored, double newReference,
                                      double newRover, const double vector[3])
{
    // Without the head or the template this correction is dropped, and the caller gets no sign of
    // it.
    if (!Load("Gps.Correct2")) return;
    SetBaseline(station, stored);
    m_reports->SetListValue(QStringLiteral("HOLD1"), stored.heights[0]);
    m_reports->SetListValue(QStringLiteral("HNEW1"), newReference);
    m_reports->SetListValue(QStringLiteral("HOLD2"), stored.heights[1]);
    m_reports->SetListValue(QStringLiteral("HNEW2"), newRover);
    SetVectors(stored, vector);
    // The line is put out last, once all its values are set.
    m_reports->OutputList(1);
}

void KxGpsCorrectReport::WriteEccentricities(const QString& station, const KxGpsTarget& stored,
                                             const double reference[3], const double rover[3], const double vector[3])
{
    if (!Load("Gps.Correct3")) return;
    SetBaseline(station, stored);
    m_reports->SetListValue(QStringLiteral("DEAST1"), reference[0]);
    m_reports->SetListValue(QStringLiteral("DEAST2"), rover[0]);
    m_reports->SetListValue(QStringLiteral("DNORTH1"), reference[1]);
    m_reports->SetListValue(QStringLiteral("DNORTH2"), rover[1]);
    m_reports->SetListValue(QStringLiteral("DHEIGHT1"), reference[2]);
    m_reports->SetListValue(QStringLiteral("DHEIGHT2"), rover[2]);
    SetVectors(stored, vector);
    m_reports->OutputList(1);
}
