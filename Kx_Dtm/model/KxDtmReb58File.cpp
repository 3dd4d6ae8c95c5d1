// KxDtmReb58File: the 058 and 049 records of an REB terrain-model file.

#include "model/KxDtmReb58File.h"

namespace kxdtmreb58file
{
// Turns fixed-column text lines into triangles and name chains, and back. The readers filter each
// line by record type and then by horizon before they cut out the name fields; a horizon field
// that cannot be read ends the call with the defect filled in and the records before it still in
// the output. The writers overwrite column ranges of a line template without changing its length,
// so one field never shifts another. Nothing is kept between calls except the line counter, which
// the caller of FormatLines owns.
constexpr int kNameFields058[3] = {23, 33, 43};
constexpr int kNameFields049[7] = {13, 23, 33, 43, 53, 63, 73};
constexpr int kNamesPerRecord = 7;

/// The columns first..last (from 1) of a line, shorter when the line ends early.
QString Columns(const QString& line, int first, int last)
{
    // QString counts from 0, so columns 23 to 30 become mid(22, 8). A start beyond the end of the
    // line gives an empty string, which the callers treat as a blank field.
    return line.mid(first - 1, last - first + 1);
}

bool IsRecord(const QString& line, const char* type)
{
    return line.startsWith(QLatin1String(type));
}

/// The horizon of columns 8-9; false when they hold no number.
bool ReadHorizon(const QString& line, std::int64_t record, int& horizon, KxDtmFileDefect& defect)
{
    bool ok = false;
    horizon = Columns(line, 8, 9).trimmed().toInt(&ok);
    // A blank field fails the conversion; "-1" converts but fails the test for 0 or more.
    if (ok && horizon >= 0)
        return true;
    defect = {QStringLiteral("record"), record, QStringLiteral("Horizont in Spalte 8-9 ist keine Zahl")};
    return false;
}

/// Writes a number into the "#" positions first..last of a template from the right; positions left of the last
/// digit become blanks, digits beyond the field are dropped.
void EnterNumber(QString& text, int first, int last, std::int64_t value)
{
    const QString digits = QString::number(value);
    const int width = last - first + 1;
    // In columns 3 to 5, 7 becomes "  7" and 1234 becomes "234".
    const QString field = digits.size() >= width ? digits.right(width) : digits.rightJustified(width, u' ');
    text.replace(first - 1, width, field);
}

/// Writes a name right-aligned into columns first..last, keeping its last characters when it is longer.
void EnterName(QString& text, int first, int last, const QString& name)
{
    const int width = last - first + 1;
    const QString trimmed = name.trimmed();
    const QString field = trimmed.size() >= width ? trimmed.right(width) : trimmed.rightJustified(width, u' ');
    text.replace(first - 1, width, field);
}

QString ConnectedRecord(std::int64_t lineNumber, int kind, int horizon, int sequence)
{
    QString text = QStringLiteral("49###  ## ##").leftJustified(80, u' ');
    EnterNumber(text, 3, 5, lineNumber);
    // Index 5 is column 6. The letter also keeps line number 1 from looking like the "49  1  "
    // records that ReadLines skips.
    text[5] = kind == 2 ? u'T' : u'R';
    EnterNumber(text, 8, 9, horizon);
    EnterNumber(text, 11, 12, sequence);
    return text;
}

void AppendConnected(QStringList& records, std::int64_t lineNumber, int horizon, const KxDtmReb58Chain& chain)
{
    // The sequence number follows from the index of the record's first name: of 9 names, indices 0
    // to 6 go out with sequence 1, and 7 and 8 with sequence 2. An empty chain gives no record.
    for (qsizetype first = 0; first < chain.names.size(); first += kNamesPerRecord) {
        QString text = ConnectedRecord(lineNumber, chain.kind, horizon, static_cast<int>(first / kNamesPerRecord + 1));
        for (qsizetype k = first; k < std::min(first + kNamesPerRecord, chain.names.size()); ++k) {
            const int column = kNameFields049[k - first];
            EnterName(text, column, column + 7, chain.names[k]);
        }
        records.push_back(text);
    }
}

void AppendSingle(QStringList& records, int horizon, const KxDtmReb58Chain& chain)
{
    // Each record joins a name to the one before it: A, B, C gives A-B and B-C, and fewer than two
    // names give nothing. Columns 11-12 stay blank, so ReadLines takes each such breakline record
    // as a chain of its own.
    for (qsizetype k = 1; k < chain.names.size(); ++k) {
        QString text = QStringLiteral("49     ##").leftJustified(80, u' ');
        text[4] = chain.kind == 2 ? u'2' : u'1';
        EnterNumber(text, 8, 9, horizon);
        EnterName(text, 13, 20, chain.names[k - 1]);
        EnterName(text, 23, 30, chain.names[k]);
        records.push_back(text);
    }
}
} // namespace kxdtmreb58file

bool KxDtmReb58File::Horizons(const QStringList& lines, std::vector<int>& horizons, KxDtmFileDefect& defect)
{
    using namespace kxdtmreb58file;
    horizons.clear();
    for (qsizetype k = 0; k < lines.size(); ++k) {
        if (!IsRecord(lines[k], "58"))
            continue;
        int horizon = 0;
        if (!ReadHorizon(lines[k], k + 1, horizon, defect))
            return false;
        if (std::find(horizons.begin(), horizons.end(), horizon) == horizons.end())
            horizons.push_back(horizon);
    }
    return true;
}

bool KxDtmReb58File::ReadTriangles(const QStringList& lines, int horizon, std::vector<KxDtmReb58Triangle>& triangles,
                                   KxDtmFileDefect& defect)
{
    using namespace kxdtmreb58file;
    triangles.clear();
    for (qsizetype k = 0; k < lines.size(); ++k) {
        if (!IsRecord(lines[k], "58"))
            continue;
        int own = 0;
        // The field is checked before it is compared, so an unreadable one fails the read
        // whichever horizon was asked for.
        if (!ReadHorizon(lines[k], k + 1, own, defect))
            return false;
        if (own != horizon)
            continue;
        KxDtmReb58Triangle triangle;
        triangle.line = k + 1;
        for (int c = 0; c < 3; ++c)
            triangle.names[static_cast<std::size_t>(c)] = Columns(lines[k], kNameFields058[c], kNameFields058[c] + 7).trimmed();
        triangles.push_back(triangle);
    }
    return true;
}

bool KxDtmReb58File::ReadLines(const QStringList& lines, int horizon, std::vector<QStringList>& chains,
                               KxDtmFileDefect& defect)
{
    using namespace kxdtmreb58file;
    chains.clear();
    for (qsizetype k = 0; k < lines.size(); ++k) {
        const QString& line = lines[k];
        // The skipped records never reach the horizon check, so a bad horizon field in them does
        // no harm here.
        if (!IsRecord(line, "49") || line.startsWith(QLatin1String("49  1  ")))
            continue;
        int own = 0;
        if (!ReadHorizon(line, k + 1, own, defect))
            return false;
        if (own != horizon)
            continue;
        // A blank or unreadable sequence field converts to 0 and starts a new chain. The test for
        // an empty list matters when the first record has sequence 2: back() needs a chain to
        // exist. Records of other horizons in between do not break a chain.
        const bool continues = Columns(line, 11, 12).trimmed().toInt() >= 2 && !chains.empty();
        if (!continues)
            chains.emplace_back();
        for (const int column : kNameFields049) {
            const QString name = Columns(line, column, column + 7).trimmed();
            if (!name.isEmpty())
                chains.back().push_back(name);
        }
    }
    return true;
}

QString KxDtmReb58File::FormatTriangle(int horizon, std::int64_t number, const std::array<QString, 3>& names)
{
    using namespace kxdtmreb58file;
    QString text = QStringLiteral("58   #### ##########   *******   *******   *******");
    // A horizon from 0 to 99 lands in columns 8-9, where the readers look for it.
    EnterNumber(text, 6, 9, horizon);
    EnterNumber(text, 11, 20, number);
    EnterName(text, 24, 30, names[0]);
    EnterName(text, 34, 40, names[1]);
    EnterName(text, 44, 50, names[2]);
    return text;
}

QStringList KxDtmReb58File::FormatLines(int layout, int horizon, const std::vector<KxDtmReb58Chain>& chains,
                                        std::int64_t& lineNumber)
{
    using namespace kxdtmreb58file;
    QStringList records;
    for (const KxDtmReb58Chain& chain : chains) {
        if (chain.kind < 0 || chain.kind > 2)
            continue;
        if (layout == kSingleLines) {
            AppendSingle(records, horizon, chain);
            continue;
        }
        // The counter is raised before use, so a caller that starts at 0 gets line number 1 first.
        // A chain without names takes a number too.
        AppendConnected(records, ++lineNumber, horizon, chain);
    }
    return records;
}
