#pragma once
// KxNetAnalysisPairs: the point pairs of the distance analysis as the analysis dialog edits them - a line of the
// dialog names two points and a kind (0 to 4: vertical, horizontal, spatial, D-easting, D-northing). A line is
// valid when both names are distinct network points; only valid lines are shown, drawn and stored. Storing
// replaces the network's pairs; the network skips a pair it already holds.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class KxNetwork;

class KxNetAnalysisPairs
{
public:
    struct Line
    {
        QString from;
        QString to;
        int kind = 0; ///< kind - 1
    };

    /// The kind texts, kind - 1 as index.
    static QStringList KindTexts();
    /// The kinds (kind - 1) the network's kind allows, in the order of the kind box.
    static std::vector<int> Kinds(unsigned networkKind);
    /// A name as the fields show it: the first 16 characters without the blanks around them.
    static QString FieldName(const QString& name);

    explicit KxNetAnalysisPairs(KxNetwork& network) : m_network(network) {}

    bool IsValid(const Line& line) const;
    /// "from|to|kind text" of a valid line, else empty.
    QString LineText(const Line& line) const;
    /// The network's pairs as lines, in order.
    std::vector<Line> Lines() const;
    /// Replaces the network's pairs by the valid lines; the number of pairs the network holds afterwards.
    std::int64_t Store(const std::vector<Line>& lines) const;

private:
    KxNetwork& m_network;
};
