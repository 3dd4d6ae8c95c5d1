#pragma once
// KxAxisDrawInfo: what one alignment keeps for its drawing - its view parameters (shown, colour, the three label
// switches and the label interval) and its draw-info records, the drawing descriptions that the plan generation
// attaches to it. Record 0 is the main record (the alignment itself), records 1 and following describe parallels;
// each record is a text of fields separated by "|" with a station list of its own (same index).
//
// The main record is made on first demand from the alignment's first and last horizontal station: the text
// "1|0.000|first|last|0|2||100|1||0|1" (stations with 3 decimals) and an empty station list. Field 11 of the main
// record set to 1 marks the alignment as chosen for a plan.
//
// An index outside the records is kx::InvalidArgument. UI thread only.

#include <QString>

#include <cstdint>
#include <vector>

/// The view parameters of one alignment.
struct KxAxisViewParams
{
    /// All bits set: the alignment takes the caller's colour.
    static constexpr std::uint32_t kCallerColour = 0xFFFFFFFFu;

    int shown = 1;                        ///< 0 hides the alignment in the drawing and in the station lookup
    std::uint32_t colour = kCallerColour; ///< the alignment's own colour (0x00BBGGRR)
    int nameLabel = 0;                    ///< non-zero writes the name at the start
    int elementLabels = 0;                ///< non-zero labels element boundaries and gradient vertices
    int intervalLabels = 0;               ///< non-zero labels stations at the interval
    double interval = 100.0;              ///< the interval of the interval labels (m)
};

class KxAxisDrawInfo
{
public:
    /// The field of the main record that marks the alignment as chosen for a plan, and the one that says whether the
    /// alignment itself is drawn.
    static constexpr int kChosenField = 11;
    static constexpr int kDrawnField = 0;

    const KxAxisViewParams& GetViewParameters() const { return m_view; }
    void SetViewParameters(const KxAxisViewParams& view) { m_view = view; }

    /// Adds the main record made from the first and last horizontal station when there is no record.
    void InitDrawInfo(double first, double last);
    /// The number of records (0 before InitDrawInfo).
    std::int64_t GetDrawInfoCount() const { return static_cast<std::int64_t>(m_texts.size()); }
    const QString& GetDrawInfo(std::int64_t index) const;
    /// Appends a record; AddDrawInfoStations appends its station list (callers add both in pairs).
    void AddDrawInfo(const QString& text) { m_texts.push_back(text); }
    void AddDrawInfoStations(const std::vector<double>& stations) { m_stations.push_back(stations); }
    /// Replaces the text and the station list of record 0.
    void SetMainDrawInfo(const QString& text, const std::vector<double>& stations);
    const std::vector<double>& GetDrawInfoStations(std::int64_t index) const;
    void SetDrawInfoStations(std::int64_t index, const std::vector<double>& stations);
    void RemoveAllDrawInfo();

    /// Field `field` of record `index` ("|"-separated; empty beyond the last field).
    QString GetField(std::int64_t index, int field) const;

    /// The text of the main record of an alignment from its first and last horizontal station.
    static QString MainRecord(double first, double last);

private:
    KxAxisViewParams m_view;
    std::vector<QString> m_texts;
    std::vector<std::vector<double>> m_stations;
};
