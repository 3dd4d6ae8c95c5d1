// KxDtmAreaSeriesList: the rows and totals of the areas task's list.

#include "linetasks/KxDtmAreaSeriesList.h"

#include "app/KxReports.h"

KxDtmAreaSeriesList::KxDtmAreaSeriesList(KxReports* reports, bool detailed, int level, const QString& datum)
    : m_reports(reports), m_detailed(detailed), m_level(level), m_datum(datum)
{
}

bool KxDtmAreaSeriesList::Begin()
{
    if (!m_reports) return false;
    m_listing = m_reports->LoadTemplate(m_detailed ? QStringLiteral("Dtm.CalcArea2") : QStringLiteral("Dtm.CalcArea1"),
                                        1) != 0;
    if (m_listing) m_reports->OutputList(1);
    return m_listing;
}

bool KxDtmAreaSeriesList::Reduces(const double plane[4]) const
{
    return m_level != 0 && plane[1] > kLeastArea;
}

void KxDtmAreaSeriesList::Add(const QString& title, const double plane[4], const double reduced[4])
{
    ++m_count;
    for (int k = 0; k < 4; ++k)
        m_plane[k] += plane[k];
    const bool reduces = Reduces(plane);
    if (reduces) {
        for (int k = 0; k < 4; ++k)
            m_reduced[k] += reduced[k];
    }
    if (plane[1] <= kLeastArea) {
        if (!Load(QStringLiteral("Dtm.CalcArea5a"))) return;
        m_reports->SetListValue(QStringLiteral("NO"), m_count);
        m_reports->SetListValue(QStringLiteral("$TITLE"), title);
        m_reports->OutputList(1);
        return;
    }
    if (!Load(QStringLiteral("Dtm.CalcArea5"))) return;
    m_reports->SetListValue(QStringLiteral("NO"), m_count);
    m_reports->SetListValue(QStringLiteral("$TITLE"), title);
    SetValues(plane);
    m_reports->OutputList(1);
    if (!reduces || !Load(m_level == 1 ? QStringLiteral("Dtm.CalcArea6") : QStringLiteral("Dtm.CalcArea6a"))) return;
    if (m_level == 1) m_reports->SetListValue(QStringLiteral("$DATUM"), m_datum);
    SetValues(reduced);
    m_reports->OutputList(1);
}

void KxDtmAreaSeriesList::End()
{
    if (!Load(QStringLiteral("Dtm.CalcArea7"))) return;
    m_reports->SetListValue(QStringLiteral("COUNT"), m_count);
    SetValues(m_plane);
    m_reports->OutputList(1);
    if (m_level == 0 || !Load(m_level == 1 ? QStringLiteral("Dtm.CalcArea8") : QStringLiteral("Dtm.CalcArea9")))
        return;
    if (m_level == 1) m_reports->SetListValue(QStringLiteral("$DATUM"), m_datum);
    SetValues(m_reduced);
    m_reports->OutputList(1);
}

bool KxDtmAreaSeriesList::Load(const QString& name)
{
    if (m_listing) m_listing = m_reports->LoadTemplate(name, 0) != 0;
    return m_listing;
}

void KxDtmAreaSeriesList::SetValues(const double values[4])
{
    m_reports->SetListValue(QStringLiteral("RING2D"), values[0]);
    m_reports->SetListValue(QStringLiteral("AREA2D"), values[1]);
    m_reports->SetListValue(QStringLiteral("RING3D"), values[2]);
    m_reports->SetListValue(QStringLiteral("AREA3D"), values[3]);
}
