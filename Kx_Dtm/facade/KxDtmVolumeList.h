#pragma once
// KxDtmVolumeList: the lists of a cut-and-fill run through the report templates "Dtm.CalcVolume1" to
// "Dtm.CalcVolume5". Without an earlier model the header "Dtm.CalcVolume1" stays open and takes the totals; with
// one, the summary "Dtm.CalcVolume2" does the same, while the detailed list writes the header "Dtm.CalcVolume3"
// at once, one block "Dtm.CalcVolume4" per triangle of the earlier model that contributes more than 1e-5 and the
// totals in "Dtm.CalcVolume5". Each overlap sets its fields on the open template without a row of its own.
// UI thread only.

#include "model/KxDtmVolumes.h"

#include <QString>

#include <cstdint>

class KxReports;

class KxDtmVolumeList : public KxDtmVolumeListener
{
public:
    /// What the header of the list names.
    struct Header
    {
        QString earlierName;
        QString laterName;
        /// The shifts (the plane's height without an earlier model) and the borders and holes that count.
        KxDtmVolumes::Options options;
    };

    /// A list of the run over the later model against the earlier one (null: the plane); detailed: one block
    /// per triangle of the earlier model.
    KxDtmVolumeList(KxReports& reports, KxDtmBase& later, KxDtmBase* earlier, bool detailed);

    /// Loads the header and sets its fields (the detailed list writes it at once); false when the template is
    /// not there, and the list then writes nothing.
    bool Begin(const Header& header);
    /// Writes the totals; nothing without a header.
    void Finish(const KxDtmVolumeTotals& totals);
    /// Drops an open template after a stopped run.
    void Abort();

    void BeginEarlier(const std::int64_t points[3], std::int64_t running) override;
    void Overlap(const std::int64_t points[3], std::int64_t running, const KxDtmPrismTriangle& later,
                 const KxDtmVolumeTotals& sums) override;
    void EndEarlier(const KxDtmPrismTriangle& earlier, const KxDtmVolumeTotals& sums) override;

private:
    /// The names, positions and heights of a triangle's points under the fields of the prefix ("$NAME21", ...).
    void SetPoints(KxDtmBase& model, const std::int64_t points[3], const KxDtmPrismTriangle& prism, int prefix);
    /// The areas, volumes and mean prism heights of one part under the prefix ("X" overlap, "T" triangle).
    void SetSums(const QString& prefix, const KxDtmVolumeTotals& sums, bool onEarlier);

    KxReports& m_reports;
    KxDtmBase& m_later;
    KxDtmBase* m_pEarlier;
    bool m_bDetailed;
    bool m_bHeader = false;
    /// A template is loaded whose rows are not yet written or dropped.
    bool m_bOpen = false;
    std::int64_t m_earlierPoints[3] = {0, 0, 0};
    std::int64_t m_earlierRunning = 0;
};
