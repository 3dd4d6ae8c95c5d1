#pragma once
// KxNivPreload: the body of KxNivData::Preload - one pass over the native levelling file that decides the
// structure of the data: which lines exist, where each section of a line begins and ends (record numbers), which
// staff numbers are used and which context records (date, weather, instrument and line, staff pair) precede each
// section. Every record read is kept in the data's record index, so that the sections are loaded without reading
// the file again.
//
// A line runs from a named back sight; a named fore sight closes its last section. A named back sight after a
// closed section continues the line (mode flag 1) when the line's name and instrument did not change (kind 15),
// it stands on the closing point, the line is no loop and (mode flag 2) the point has no height in the project;
// otherwise the line is made and a new one starts, with every state of the one before cleared. A line not closed
// by a named fore sight is dropped with message 22403. A side shot or profile sight extends the section before it,
// unless a back or fore sight on a change point came after the section's closing fore sight: that set-up belongs to
// no section until a named fore sight closes it, so a section never ends on a back sight.

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

class KxNivData;
class KxNivFile;
struct KxNivRecord;

class KxNivPreload
{
public:
    KxNivPreload(KxNivData& data, int mode);

    /// Reads the open file; the flags as KxNivData::Preload. True when the file holds a named sight.
    bool Run(KxNivFile& file, bool& hasProfile, bool& backForeOnly, bool& hasTime);

private:
    void Take(const KxNivRecord& record, std::int64_t v, bool& hasProfile, bool& backForeOnly, bool& hasTime);
    void TakeLineRecord(const KxNivRecord& record, std::int64_t v);
    void TakeNamedBack(const QString& name, std::int64_t v);
    bool Continues(const QString& name) const;
    void StartLine(const QString& name, std::int64_t v);
    /// The line formed so far is made when it is closed, else told with 22403.
    void EndLine();
    void MakeLine();
    void AddContext(int kind, std::int64_t v);
    void AddUsedStaff(std::int64_t number);
    bool HasProjectHeight(const QString& name) const;

    KxNivData& m_data;
    int m_mode;
    bool m_named = false;
    // The line being formed.
    QString m_start;
    QString m_lineName;
    std::vector<QString> m_points;
    std::vector<std::int64_t> m_bounds;
    bool m_closed = false;
    /// A back or fore sight on a change point came after the closing fore sight.
    bool m_setUpAfterClose = false;
    bool m_changed = false;
    // The context records so far and the latest line record.
    std::vector<int> m_contextKinds;
    std::vector<std::int64_t> m_contextLines;
    QString m_latestInstrument;
    QString m_latestLineName;
    bool m_lineRecordSeen = false;
    bool m_staffPair = false;
    /// The latest context record of each kind (5, 6, 15, 16) before the line's start, and where the context
    /// records after its start begin: a line's sections look only at these, so that each line costs its own
    /// records.
    std::vector<int> m_startKinds;
    std::vector<std::int64_t> m_startLines;
    std::size_t m_startContext = 0;
    std::array<std::int64_t, 4> m_latest{};
};
