// The reduction run of a raw station and its last steps: the finishing pass over the targets (heights,
// zenith-only targets, the orientation, the finished mark), the removal of empty targets and the plain list of
// the station's readings.

#include "tachy/KxRawStation.h"

#include "obs/KxObsSet.h"
#include "objects/KxObjectTypes.h"
#include "tachy/KxInstruments.h"
#include "tachy/KxPrisms.h"
#include "utilities/KxTime.h"

#include <cmath>

// Runs the reduction of one raw station as a fixed chain of steps over its readings and target
// records, and lists the readings. Reduce stops at the first step that returns 0 and undoes
// nothing, so m_state becomes 2 and empty targets are removed only after a complete run.
// FinishTargets comes last because it judges each target by the flags it finds and then rewrites
// them, and RemoveEmptyTargets decides by the flags it leaves. ListStation stands apart from this
// chain and lists m_readings without changing the targets.
int KxRawStation::Reduce(int list, int listHeights, int checkPairs, int z100dh, double start, double range)
{
    // Each step gets its own slice of the progress range: with start 0 and range 100 the azimuths
    // run from 0 to 40 and the finishing pass from 90 to 100.
    const double s = start;
    const double r = range;
    CheckReadings(checkPairs);
    if (!ProcessAzimuths(list, s, 0.4 * r))
        return 0;
    if (!ApplySubtenseBar(list, s + 0.4 * r, 0.1 * r))
        return 0;
    if (!ReduceDistances(list, listHeights, z100dh, s + 0.5 * r, 0.25 * r))
        return 0;
    if (!CenterObservations(list, s + 0.8 * r, 0.05 * r))
        return 0;
    if (!ApplyHiddenPointRod(list, s + 0.85 * r, 0.05 * r))
        return 0;
    if (!FinishTargets(s + 0.9 * r, 0.1 * r))
        return 0;
    m_state = 2;
    RemoveEmptyTargets();
    return 1;
}

// Matches readings to each target by name, so the cost grows with targets times readings. A cancel
// returns 0 with the earlier targets already rewritten and turned.
int KxRawStation::FinishTargets(double start, double range)
{
    KxInstrument::Values first{};
    if (m_instruments)
        m_instruments->GetInstrumentValues(GetFirstInstrument(), first);
    double orientation = 0;
    // With kAzNull below 0.5 the orientation stays 0 and directions are only brought into 0 to 400
    // gon; otherwise the first target with a direction becomes the zero.
    bool fixed = m_params[KxRawParams::kAzNull] < 0.5;
    const size_t count = m_record.targets.size();
    for (size_t j = 0; j < count; ++j) {
        KxObsTarget& target = m_record.targets[j];
        target.pointIndex = -1;
        // Kept from before the loop below changes the flags. The test is for the exact values 8
        // and 9, so a target with any further bit takes the ordinary path.
        const uint32_t d = target.flags;
        const bool zenithOnly = d == 8 || d == 9;
        KxObsSet zeniths(400);
        int n = 0;
        double sumM = 0;
        double sumK = 0;
        double m0 = 0;
        tag_OBJINFO info;
        for (const KxRawReading& r : m_readings) {
            if (r.name != target.name)
                continue;
            // Done before any reading is skipped, so readings that give no zenith still contribute
            // their object information.
            if (info.pObjType)
                KxObjectTypes::CompleteInfo(&info, r.lineinfo);
            else
                KxObjectTypes::LineInfoToObjInfo(&info, r.lineinfo);
            const bool heights = r.ih < kxtachy::kHeightGivenBelow && r.th < kxtachy::kHeightGivenBelow;
            // An ordinary target needs only its heights here, in metres; when several readings
            // give both, the last one wins.
            if (!zenithOnly) {
                if (heights) {
                    target.ih = r.ih / 1000;
                    target.th = r.th / 1000;
                    target.flags |= kxObsHeights;
                }
                continue;
            }
            if ((r.Kind() != 2 && r.Kind() != 4) || r.v <= 0.001)
                continue;
            KxInstrument::Values instrument{};
            KxPrisms::Values prism{};
            if (m_instruments)
                m_instruments->GetInstrumentValues(r.instr, instrument);
            if (m_prisms)
                m_prisms->GetPrismValues(r.prism, prism);
            const double ih = r.ih < kxtachy::kHeightGivenBelow ? r.ih : 0;
            const double th = r.th < kxtachy::kHeightGivenBelow ? r.th : 0;
            // Millimetres to metres: an instrument height of 1500 and a target height of 1300,
            // with no other offsets, give 0.2.
            const double m = (instrument[KxInstrument::kH1] + ih - th - prism[1]) / 1000;
            if (n == 0)
                m0 = m;
            // One mean zenith is meaningful only for one height offset, so a reading that differs
            // from the first accepted one by 0.001 mm or more is reported and left out.
            if (std::fabs(m - m0) >= 1e-6) {
                Warn(2, 24148u, target.name.left(16).trimmed());
                continue;
            }
            const double z = r.v + instrument[KxInstrument::kIndex];
            // The index is added before folding, so it acts with opposite sign in the two faces:
            // 300.010 with index 0.002 becomes 300.012 and then 99.988.
            zeniths.Add(z > 200 ? 400 - z : z, 1);
            target.ih = r.ih / 1000;
            target.th = r.th / 1000;
            ++n;
            sumM += m;
            sumK += r.k;
        }
        if (info.pObjType || !info.attributes.isEmpty())
            target.objInfo = KxObjectTypes::ObjInfoToString(info);
        if (zenithOnly && n > 0) {
            // Fields are reused for zenith-only targets: e holds the height offset, dH the mean
            // zenith angle and sigmaE the mean refraction coefficient. Readers must look at the
            // flags first.
            target.e = sumM / n;
            target.dH = zeniths.GetMean();
            target.sigmaDH = zeniths.GetMeanSigma();
            target.flags = d == 8 ? 136 : 138;
            if (d == 9 && std::fabs(target.sigmaHz) < 1e-6)
                target.sigmaHz = first[KxInstrument::kSigHz] / 1000;
            // A sigma this small counts as absent and is replaced by the first instrument's
            // a-priori value, mgon to gon.
            if (std::fabs(target.sigmaDH) < 1e-6)
                target.sigmaDH = first[KxInstrument::kSigVt] / 1000;
            target.sigmaE = sumK / n;
        } else if (!zenithOnly && !target.Has(kxObsHeights)) {
            // Without both heights only the distance and direction bits survive.
            target.flags &= kxObsDistance | kxObsDirection;
        }
        if (target.Has(kxObsDirection)) {
            if (!fixed) {
                orientation = target.hz;
                fixed = true;
            }
            // fmod keeps the sign of the difference: direction 10 with orientation 350 gives -340,
            // which becomes 60.
            double hz = std::fmod(target.hz - orientation, 400.0);
            target.hz = hz < 0 ? hz + 400 : hz;
        } else {
            target.hz = 0;
        }
        target.flags |= kxObsSigmas;
        if (!Progress(start + range * static_cast<double>(j) / static_cast<double>(count)))
            return 0;
    }
    return 1;
}

void KxRawStation::RemoveEmptyTargets()
{
    const auto directions = std::count_if(m_record.targets.begin(), m_record.targets.end(),
                                          [](const KxObsTarget& t) { return t.Has(kxObsDirection); });
    // A single direction has no other to form an angle with, so it is dropped, and a target that
    // had nothing else goes below.
    if (directions == 1)
        for (KxObsTarget& t : m_record.targets)
            t.flags &= ~static_cast<uint32_t>(kxObsDirection);
    // Runs backwards so that a removal does not shift the targets still to be visited; the signed
    // index lets an empty list end at once.
    for (int64_t i = GetTargetCount() - 1; i >= 0; --i) {
        uint32_t flags = m_record.targets[static_cast<size_t>(i)].flags;
        // Clears the bit in the local copy only; a target kept for another value retains its
        // stored flags.
        if (std::fabs(m_record.targets[static_cast<size_t>(i)].e) < 1e-4)
            flags &= ~static_cast<uint32_t>(kxObsDistance);
        if ((flags & kxObsValueFlags) == 0)
            RemoveTarget(i);
    }
}

int KxRawStation::ListStation(int listDates)
{
    KxReports& reports = Reports();
    if (!reports.LoadTemplate(QStringLiteral("Raw.ListStation"), 0))
        return 0;
    // Every field of a line is set, an absent value as an empty text, so that the line is written whole.
    const auto number = [&reports](const char16_t* name, bool present, double value) {
        if (present)
            reports.SetListValue(QString::fromUtf16(name), value);
        else
            reports.SetListValue(QString::fromUtf16(name), QString());
    };
    const QStringList types = QStringLiteral("H|R|D|E").split(u'|');
    const QStringList where = kxtachy::Text(24107).split(u'|');
    reports.SetListValue(QStringLiteral("$SNAME"), TrimmedName());
    // Stands in for the first reading when the station has none, and must live as long as the
    // reference to it.
    const KxRawReading none;
    const KxRawReading& first = m_readings.empty() ? none : m_readings.front();
    KxInstrument::Values instrument{};
    if (m_instruments)
        m_instruments->GetInstrumentValues(first.instr, instrument);
    number(u"IHEIGHT", first.ih < kxtachy::kHeightGivenBelow, first.ih / 1000);
    reports.SetListValue(QStringLiteral("INSTR"), static_cast<std::int64_t>(first.instr));
    reports.SetListValue(QStringLiteral("IADD"), instrument[KxInstrument::kAdd]);
    QString date;
    QString time;
    if (listDates && first.time > 0.5) {
        KxTime stamp;
        stamp.SetTime(first.time, 0);
        date = stamp.FormatDate();
        time = stamp.FormatTime();
    }
    reports.SetListValue(QStringLiteral("$DATE"), date);
    reports.SetListValue(QStringLiteral("$TIME"), time);
    number(u"TEMP", first.temp > -200, first.temp);
    number(u"PRESS", first.press > 100, first.press);
    for (const KxRawReading& r : m_readings) {
        const int kind = r.Kind();
        const int position = r.Eccentric();
        const bool eccentric = position >= 1 && position <= 4 && r.code != KxRawReading::kControlDirection;
        // Skipped before any field is set, so nothing of it reaches the next line.
        if (kind == KxRawReading::kSubtenseDistance && eccentric)
            continue;
        KxPrisms::Values prism{};
        if (m_prisms)
            m_prisms->GetPrismValues(r.prism, prism);
        const bool slope = (kind == 2 || kind == 3) && r.dist > 0.001;
        const bool horizontal = (kind == 5 || kind == 6) && r.dist > 0.001;
        reports.SetListValue(QStringLiteral("$TNAME"), r.Name16().trimmed());
        number(u"THEIGHT", r.th < kxtachy::kHeightGivenBelow, r.th / 1000);
        reports.SetListValue(QStringLiteral("PRISM"), static_cast<std::int64_t>(r.prism));
        reports.SetListValue(QStringLiteral("PADD"), prism[0]);
        number(u"ECCENT", eccentric, r.ecc / 1000);
        // Positions count from 1 and the texts from 0; value() gives an empty text if the list is
        // shorter.
        reports.SetListValue(QStringLiteral("$ECCENT"), eccentric ? where.value(position - 1) : QString());
        number(u"DIST", slope || horizontal, r.dist);
        reports.SetListValue(QStringLiteral("$DTYPE"), slope ? types[2] : horizontal ? types[3] : QString());
        number(u"AZIMUTH", kind == 2 || kind == 5 || kind == 8 || kind == 9, r.hz);
        number(u"ZENITH", (kind == 2 || kind == 4) && r.v > 0.001, r.v);
        // The same field v holds a zenith angle or a height difference, depending on the kind. A
        // zenith near 0 counts as absent, but a height difference of 0 is listed.
        number(u"HDIFF", kind == 5 || kind == 7, r.v);
    }
    reports.OutputList(1);
    return 1;
}
