#pragma once
// KxNetworkFileReader: reads a ".N" network file into a fresh network (KxNetwork::LoadFile). The coordinate part
// goes through the network file class into a temporary point store; the reference system of the file is checked
// against the project's before any point is stored; a first pass counts the rows, takes the title and the control
// marks and refuses a malformed row (file, line and reason); the points are then merged into the project's store
// as network points and a second pass stores the observations block by block.

#include "api/KxNetObs.h"

#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class KxFeedback;
class KxNetFile;
class KxNetwork;
class KxPointArray;

class KxNetworkFileReader
{
public:
    KxNetworkFileReader(KxNetwork& network, const QString& path, KxFeedback& feedback);
    ~KxNetworkFileReader();

    bool Read();

private:
    /// One line after the coordinate part.
    struct Line
    {
        std::int64_t number = 0; ///< 1-based line of the file
        QString text;
    };
    /// What the current header line set.
    struct Block
    {
        int type = 0;       ///< 1 to 9; 10 distance pairs; 11 title; 0 rows ignored
        int group = 0;
    };

    bool ReadCoordinates();
    bool CheckDatum();
    bool FirstPass();
    bool MergePoints();
    bool MainPass();
    void Finish(bool complete);

    static bool IsHeader(const QString& text);
    Block HeaderBlock(const QString& text);
    bool CheckRow(const Line& line, const Block& block);
    bool Malformed(const Line& line, const QString& reason);
    void Warn(const QString& text);
    std::int64_t Point(const QString& text, int column, const Line& line, bool report);
    void StoreRow(const Line& line, const Block& block, std::size_t& k);
    void StoreControl(const Line& line);
    void StoreDirection(const Line& line, const Block& block);
    void StoreBaseline(const Line& line, const Block& block, std::size_t& k);
    void StorePair(const Line& line);
    void StoreSimple(const Line& line, const Block& block);
    bool Insert(const KxNetObs& record, std::int64_t setArg);
    /// A row from a point to itself is refused with a warning.
    bool SamePoint(std::int64_t station, std::int64_t target, const Line& line);
    static KxNetObs RowRecord(const QString& text, const Block& block, std::int64_t station, std::int64_t target);

    KxNetwork& m_network;
    QString m_path;
    KxFeedback& m_feedback;
    std::unique_ptr<KxNetFile> m_file;
    std::unique_ptr<KxPointArray> m_points;
    std::vector<Line> m_lines;
    /// Control marks of the file by the stored point name: bit 1 plan, bit 2 height.
    std::map<QString, int> m_controls;
    std::int64_t m_rows = 0;
    int m_upper = 0;
    int m_lower = 0;
    int m_warnings = 0;
    bool m_hasDatumLine = false;
    // Second pass state.
    std::int64_t m_station = 0;  ///< station of the current direction set; -1 after an unknown station
    bool m_openSet = false;      ///< the next direction opens a new set
    bool m_reference = false;    ///< the GNSS reference line was read
};
