// KxRawSubtenseBar: a horizontal distance from the parallactic angle of the two marks of a horizontal subtense
// bar. The directions to the marks are paired set-up by set-up; the pairs whose angles agree give the mean angle
// and from it the distance D = b / (2 tan(gamma / 2)) + a.

#include "tachy/KxRawSubtenseBar.h"

#include "tachy/KxPrisms.h"
#include "tachy/KxRawStation.h"

#include <cmath>

KxRawSubtenseBar::KxRawSubtenseBar(KxRawStation& station, int list)
    : m_station(station), m_reports(station.Reports()), m_list(list),
      m_c(station.m_params[KxRawParams::kTolSubtense]), m_insertAt(station.GetReadingCount())
{
    const std::array<double, 2> bar = KxPrisms::GetSubtenseBar();
    m_b = bar[0];
    m_a = bar[1];
    if (m_list)
        ListStart();
}

void KxRawSubtenseBar::ListStart()
{
    m_station.ListReductionStart();
    m_station.ListStationStart();
    m_list = m_reports.LoadTemplate(QStringLiteral("Raw.ApplySubtenseBar1"), 0);
    if (m_list)
        m_reports.OutputList(1);
    if (m_list)
        m_list = m_reports.LoadTemplate(QStringLiteral("Raw.ApplySubtenseBar2"), 0);
}

void KxRawSubtenseBar::ReduceTarget(const QString& key)
{
    CollectBars(key);
    m_angles.Empty();
    PairMarks(key);
    if (m_bars.size() < 2 || m_angles.GetCount() == 0)
        m_station.Warn(2, 24134u, key.left(16).trimmed());
    else
        AddDistance();
}

void KxRawSubtenseBar::CollectBars(const QString& key)
{
    m_bars.clear();
    double sigmaSum = 0;
    for (const KxRawReading& r : m_station.m_readings)
        if (IsBarReading(r) && r.name == key) {
            m_bars.push_back(&r);
            sigmaSum += r.shz;
        }
    m_meanSigma = sigmaSum / static_cast<double>(m_bars.size());
}

// Pairs of the two marks, set-up by set-up: two groups of directions within c of their running means.
void KxRawSubtenseBar::PairMarks(const QString& key)
{
    m_left = Group{};
    m_right = Group{};
    int pairSetup = m_bars.front()->setup;
    for (const KxRawReading* r : m_bars) {
        if (r->setup != pairSetup || !(Joins(m_left, r->hz) || Joins(m_right, r->hz))) {
            ClosePair(key);
            m_left = Group{};
            m_right = Group{};
            pairSetup = r->setup;
            Joins(m_left, r->hz);
        }
    }
    ClosePair(key);
}

bool KxRawSubtenseBar::Joins(Group& g, double hz) const
{
    double x = hz;
    if (g.count > 0 && !kxtachy::Fits(g.mean, x, 400, m_c))
        return false;
    g.mean = (g.mean * g.count + x) / (g.count + 1);
    ++g.count;
    return true;
}

/// The angle between the two groups joins the angles when it agrees with them.
void KxRawSubtenseBar::ClosePair(const QString& key)
{
    if (m_left.count == 0 || m_right.count == 0)
        return;
    double l = m_left.mean;
    double r = m_right.mean;
    double gamma = r - l;
    kxtachy::Fits(0, gamma, 400, 400);
    if (gamma <= -200)
        gamma += 400;
    if (gamma < 0) {
        std::swap(l, r);
        gamma = -gamma;
    }
    if (!m_angles.CanAdd(gamma, m_c)) {
        m_station.Warn(2, 24133u, key.left(16).trimmed(), QString::number(m_c, 'f', 4));
        return;
    }
    m_angles.Add(gamma, m_meanSigma);
    if (!m_list)
        return;
    m_reports.SetListValue(QStringLiteral("$NAME"), key.left(16).trimmed());
    m_reports.SetListValue(QStringLiteral("LEFT"), l);
    m_reports.SetListValue(QStringLiteral("RIGHT"), r);
    m_reports.SetListValue(QStringLiteral("PARALL"), gamma);
}

/// The distance of the mean angle as a new reading of kind 1 after the station's readings.
void KxRawSubtenseBar::AddDistance()
{
    constexpr double rho = kxtachy::kRho;
    KxRawReading made = *m_bars.front();
    made.code = 10 + m_bars.front()->code % 10;
    made.instr = 0;
    made.prism = 0;
    made.dist = made.hz = made.v = made.sdist = made.shz = made.sv = 0;
    const double gamma = m_angles.GetMean();
    double sigma = m_angles.GetMeanSigma();
    if (sigma < 1e-7)
        sigma = m_angles.GetEffectiveSigma();
    const double d = m_b / (2 * std::tan(gamma / rho / 2)) + m_a;
    if (m_list) {
        m_reports.SetListValue(QStringLiteral("ANGLE"), gamma);
        m_reports.SetListValue(QStringLiteral("DIST"), d);
        m_reports.SetListValue(QStringLiteral("ASIGMA"), sigma);
        const double s = std::sin(gamma / rho);
        m_reports.SetListValue(QStringLiteral("DSIGMA"), m_b / (s * s) / rho * sigma);
        m_reports.OutputList(1);
        m_list = m_reports.LoadTemplate(QStringLiteral("Raw.ApplySubtenseBar2"), 0);
    }
    made.dist = d;
    made.sdist = std::fabs(m_b / (2 * std::tan((gamma + sigma) / rho / 2)) + m_a - d);
    m_station.InsertReading(m_insertAt, made);
}

// The template loaded for a next bar target waits for its output: discarded, so that the next list is not taken
// for a nested one.
void KxRawSubtenseBar::Finish()
{
    if (m_list)
        m_reports.OutputList(m_reports.GotListValues(0) ? 1 : 0);
}
