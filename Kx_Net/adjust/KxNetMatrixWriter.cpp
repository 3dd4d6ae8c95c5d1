// KxNetMatrixWriter: the matrix file of an adjustment's first run (see the header).

#include "adjust/KxNetMatrixWriter.h"

#include "adjust/KxNetAdjustTexts.h"
#include "adjust/KxNetAdjustment.h"
#include "adjust/KxNetMatrixFormat.h"
#include "platform/KxTrace.h"
#include "utilities/KxFeedback.h"

#include <QFile>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace kxnetmatrixwriter
{
// Passed as the module name with the notes and the size question that Write raises.
const QString kModule = QStringLiteral("MatOut");
// Fill level (1 MiB) at which Sink writes its buffer out, so the file sees a few large writes
// instead of one per line.
constexpr std::size_t kBuffer = std::size_t(1) << 20;

/// "  0001  " with the running number (at least four digits).
std::string Numbered(std::int64_t number)
{
    // Pads with zeros to four digits and lets larger numbers grow: 7 gives "  0007  ", 12345 gives
    // "  12345  ". No digit is cut, but from 10000 on the text after the number moves one place to
    // the right.
    std::string text = std::to_string(number);
    if (text.size() < 4) text.insert(0, 4 - text.size(), '0');
    return "  " + text + "  ";
}

/// The group index within its kind as "##" (a blank before one digit).
std::string Group(std::int64_t index)
{
    // Pads to two places and lets larger values widen the text: 3 gives " 3", 12 stays "12", 123
    // stays "123".
    std::string text = std::to_string(index);
    if (text.size() < 2) text.insert(0, 2 - text.size(), ' ');
    return text;
}

std::string Name16(const QString& name)
{
    // Cutting and padding happen on the QString, before the UTF-8 conversion, so the width is 16
    // characters and not 16 bytes: "Höhe" becomes 16 characters in 17 bytes. Padding the bytes
    // instead would shift the columns behind names with umlauts.
    return name.left(16).leftJustified(16).toUtf8().toStdString();
}
} // namespace kxnetmatrixwriter

/// Lines into a temporary file beside the target through one large buffer.
class KxNetMatrixWriter::Sink
{
public:
    // The value of a mode is itself the number of line feeds written before the line. As the
    // preceding line has already been ended, kSection gives one empty line and kHeading four;
    // changing a value changes the spacing of the file.
    enum Mode
    {
        kPlain = 0,
        kSection = 1,
        kHeading = 4
    };

    // The 4096 bytes beyond the threshold leave room for the line that crosses it, so an ordinary
    // line does not make the buffer reallocate just before it is flushed.
    explicit Sink(const QString& path) : m_file(path) { m_buffer.reserve(kxnetmatrixwriter::kBuffer + 4096); }
    bool Open() { return m_file.open(QIODevice::WriteOnly | QIODevice::Truncate); }
    QString ErrorString() const { return m_file.errorString(); }

    /// The line with the empty lines of its mode before it and a line end.
    bool Line(const std::string& line, int mode = kPlain)
    {
        m_buffer.append(static_cast<std::size_t>(mode), '\n');
        m_buffer += line;
        m_buffer += '\n';
        // Below the threshold the line merely sits in memory and the result is true, so a full
        // disk shows up at a later Line or in Close. True therefore does not mean that the line is
        // on disk.
        return m_buffer.size() < kxnetmatrixwriter::kBuffer || Flush();
    }
    bool Flush()
    {
        // An empty buffer counts as success without touching the file; a short write counts as
        // failure just like an error.
        const bool ok = m_buffer.empty() || m_file.write(m_buffer.data(), static_cast<qint64>(m_buffer.size())) ==
                                                static_cast<qint64>(m_buffer.size());
        // Cleared after a failure too, so the lost bytes are not retried. The caller has to give
        // up at the first false, because continuing would leave a gap in the file.
        m_buffer.clear();
        return ok;
    }
    bool Close()
    {
        // Flush hands over the bytes held here, and m_file.flush() then those that QFile buffers
        // itself. The result is kept while the file is closed in either case, and the error state
        // is read after that so that an error raised by closing counts as well.
        const bool ok = Flush() && m_file.flush();
        m_file.close();
        return ok && m_file.error() == QFileDevice::NoError;
    }

private:
    QFile m_file;
    std::string m_buffer;
};

// The parameters are copied, but the adjustment is held by reference: it must outlive the writer
// and stay unchanged between construction and the end of Write.
KxNetMatrixWriter::KxNetMatrixWriter(const KxNetAdjustment& adjustment, const MATOUTPARAMS& params)
    : m_adjustment(adjustment), m_params(params), m_separator(KxNetMatrixFormat::UserDecimalSeparator())
{}

std::int64_t KxNetMatrixWriter::ExpectedSize() const
{
    // Adds up the sections with the same switches as Write. Passing nullptr for the line makes the
    // formatters measure instead of build, so the widths follow the chosen columns without a
    // second set of formulas. The 1 added to a row's width is its line end.
    const KxNetNormals& normals = m_adjustment.Normals();
    const std::int64_t u = normals.Unknowns();
    const std::int64_t total = normals.Total();
    const auto rows = static_cast<std::int64_t>(m_adjustment.Input().obs.size());
    std::int64_t size = 0;
    // Allows 80 bytes for each slot, whether or not it carries an unknown, plus eight lines for
    // headings and spacing.
    if (m_params.yes1) size += 80 * (m_adjustment.Unknowns().SlotCount() + 8);
    if (m_params.yes8) {
        size += 400 + KxNetMatrixFormat::FormatAmatHeader(u, m_params, nullptr);
        size += rows * (1 + KxNetMatrixFormat::FormatAmatRow(KxNetMatrixRow{}, u, m_params, {}, {}, nullptr));
    }
    if (m_params.nyes)
        size += 80 + (total + 1) * (1 + KxNetMatrixFormat::FormatNmatRow(1, nullptr, total, 0, m_params, nullptr));
    if (m_params.qyes)
        size += 80 + (total + 1) * (1 + KxNetMatrixFormat::FormatQmatRow(1, nullptr, total, 0, m_params, nullptr));
    return size;
}

int KxNetMatrixWriter::Write(const QString& path, KxFeedback& feedback)
{
    using namespace kxnetmatrixwriter;
    // With no section chosen this counts as success, and an existing file at path is left alone.
    if (!m_params.yes1 && !m_params.yes8 && !m_params.nyes && !m_params.qyes) return 1;
    // N needs at least one equation, and Q also needs a solved system because its columns come
    // from the solution. Checking here means that neither the question nor the temporary file
    // appears for a request that cannot be met.
    if (m_adjustment.Normals().Total() <= 0 || (m_params.qyes && !m_adjustment.Solution().IsSolved())) {
        feedback.Note(kModule, kxnetadjust::Text(29409).arg(path));
        return 0;
    }
    const std::int64_t size = ExpectedSize();
    // Asked before the temporary file is created, so declining leaves nothing to clean up. The
    // size is shown in units of 2^20 bytes without decimals: 209715200 bytes read as "200". A size
    // equal to the limit is not asked for.
    if (size > m_askAbove && feedback.Ask(kModule, 0, 1065, 0, kxnetadjust::Text(29410), path,
                                          QString::number(static_cast<double>(size) / (1 << 20), 'f', 0)) != 1)
        return -1;

    const QString temp = path + QStringLiteral(".part");
    // Clears away a ".part" file left by an earlier run that ended before its own cleanup.
    QFile::remove(temp);
    Sink sink(temp);
    if (!sink.Open()) {
        feedback.Note(kModule, QStringLiteral("%1: %2").arg(temp, sink.ErrorString()));
        return 0;
    }
    bool anyRow = false;
    // A probe: the visitor returns false on the first row, as knowing that one exists is enough.
    // Without rows the list of unknowns and the design matrix are left out, while N and Q are
    // still written if chosen.
    m_adjustment.VisitBuiltRows([&anyRow](std::int64_t, const KxNetObsRow&, double) {
        anyRow = true;
        return false;
    });
    // Reset for this call, since the flag would otherwise carry a stop from an earlier Write over
    // and turn a plain failure into -1.
    m_stopped = false;
    bool ok = !anyRow || ((!m_params.yes1 || WriteUnknowns(sink)) &&
                          (!m_params.yes8 || (WriteDesignHeader(sink) && WriteDesignRows(sink, anyRow))));
    // Each section runs only if those before it succeeded, so the first failure or stop ends the
    // writing.
    ok = ok && (!m_params.nyes || WriteNormals(sink, feedback));
    ok = ok && (!m_params.qyes || WriteInverse(sink, feedback));
    const QString error = sink.ErrorString();
    // Close stands on the left so that it also runs after a failed section; with the operands
    // swapped the short circuit would leave the file open while it is renamed or removed.
    ok = sink.Close() && ok;
    // The rename is the step that makes the result visible. Up to here a file already at path has
    // not been touched.
    if (ok && std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(path).constData()) == 0) return 1;
    QFile::remove(temp);
    // A stop by the user is told apart from a failure and returns without a note, as the user
    // already knows of it.
    if (m_stopped) return -1;
    feedback.Note(kModule, kxnetadjust::Text(29411).arg(path, error));
    return 0;
}

void KxNetMatrixWriter::Finish(std::string& line) const
{
    // The conversion has to come before the trimming: it turns the first blank of a trailing run
    // into a tab, and trimming first would have removed that run.
    if (m_params.excel) KxNetMatrixFormat::ExcelFormat(line, m_separator);
    KxNetMatrixFormat::TrimRight(line);
}

bool KxNetMatrixWriter::WriteUnknowns(Sink& sink) const
{
    using namespace kxnetmatrixwriter;
    kxw::Trace(QStringLiteral("Network.OutputAmatrix: 1"));
    // Titles with fixed text go to the sink without Finish, so the spreadsheet option does not
    // change their periods and blanks.
    if (!sink.Line("* LIST OF UNKNOWNS ***************************************************", Sink::kHeading) ||
        !sink.Line("  .No.--Meaning-------------------------------------------------------", Sink::kSection))
        return false;
    const KxNetInput& input = m_adjustment.Input();
    const KxNetUnknowns& unknowns = m_adjustment.Unknowns();
    const std::int64_t d = input.dimension;
    static const char* const kComponents[] = {": Easting", ": Northing", ": Elevation"};
    for (std::int64_t p = 0; p < input.PointCount(); ++p) {
        for (std::int64_t c = 1; c <= d; ++c) {
            // Slots count from 1, point by point with d components each: in a plane network (d =
            // 2) the easting of the third point (p = 2, c = 1) is slot 2 * 2 + 1 = 5. A slot
            // without an unknown gives 0 and gets no line.
            const std::int64_t number = unknowns.UnknownOfSlot(d * p + c);
            if (number == 0) continue;
            std::string line = Numbered(number) + "Point " + Name16(input.names[static_cast<std::size_t>(p)]) +
                               kComponents[d == 1 ? 2 : c - 1];
            Finish(line);
            if (!sink.Line(line)) return false;
        }
    }
    kxw::Trace(QStringLiteral("Network.OutputAmatrix: 2"));
    // The direction sets' stations: the station of each set's first direction.
    std::vector<std::int64_t> setStations;
    // Walks the direction block by the set sizes. With the block starting at record 10 and sizes 3
    // and 4 the sets begin at records 10 and 13. This relies on the sets being stored one after
    // the other in the order of setSizes; a start beyond the records yields station 0.
    std::int64_t first = input.BlockStart(kxNetDirection);
    for (const unsigned size : input.setSizes) {
        setStations.push_back(
            first < static_cast<std::int64_t>(input.obs.size()) ? input.obs[static_cast<std::size_t>(first)].from : 0);
        first += size;
    }
    struct Kind
    {
        KxNetUnknowns::Additional kind;
        const char* text;
    };
    // The order of this table is the order of the lines in the file. Each text except the
    // orientation's ends inside an open bracket, which the loop closes after the group index.
    static const Kind kKinds[] = {{KxNetUnknowns::kConstant, "Constant correction of distances (in group"},
                                  {KxNetUnknowns::kDistanceScale, "Scale correction of distances (in group"},
                                  {KxNetUnknowns::kOrientation, "Orientation to "},
                                  {KxNetUnknowns::kGnssScale, "Scale correction of GNSS baselines (in group"},
                                  {KxNetUnknowns::kRotationX, "WGS rotation about X axis (in group"},
                                  {KxNetUnknowns::kRotationY, "WGS rotation about Y axis (in group"},
                                  {KxNetUnknowns::kRotationZ, "WGS rotation about Z axis (in group"},
                                  {KxNetUnknowns::kSlopeScale, "Scale correction of slope distances (in group"}};
    for (const Kind& kind : kKinds) {
        for (std::int64_t i = 0; i < unknowns.Count(kind.kind); ++i) {
            // AdditionalSlot takes the index within the kind from 1, the loop counts from 0.
            const std::int64_t number = unknowns.UnknownOfSlot(unknowns.AdditionalSlot(kind.kind, i + 1));
            if (number == 0) continue;
            std::string line = Numbered(number) + kind.text;
            if (kind.kind == KxNetUnknowns::kOrientation) {
                // Orientation i belongs to direction set i. A missing set or a station outside the
                // point list gives a name of 16 blanks instead of an access beyond the arrays.
                const std::int64_t station = i < static_cast<std::int64_t>(setStations.size()) ? setStations[i] : 0;
                line += Name16(station >= 1 && station <= input.PointCount()
                                   ? input.names[static_cast<std::size_t>(station - 1)]
                                   : QString());
            } else {
                line += Group(i) + ")";
            }
            Finish(line);
            if (!sink.Line(line)) return false;
        }
    }
    return true;
}

bool KxNetMatrixWriter::WriteDesignHeader(Sink& sink) const
{
    kxw::Trace(QStringLiteral("Network.OutputAmatrix: 3"));
    if (!sink.Line("* HOW THE DESIGN MATRIX IS BUILT *************************************", Sink::kHeading) ||
        !sink.Line("  The design matrix (A) connects the obseravtions with the network un-", Sink::kSection) ||
        !sink.Line("  knowns. The size of A matrix is l x u (l=observations, u=unknowns)."))
        return false;
    // Unlike the fixed sentences above, the column header passes through Finish, so its columns
    // get the same tabs and separator treatment as the rows below it.
    std::string line;
    KxNetMatrixFormat::FormatAmatHeader(m_adjustment.Normals().Unknowns(), m_params, &line);
    Finish(line);
    return sink.Line(line, Sink::kSection);
}

bool KxNetMatrixWriter::WriteDesignRows(Sink& sink, bool& anyRow) const
{
    const KxNetInput& input = m_adjustment.Input();
    const std::int64_t u = m_adjustment.Normals().Unknowns();
    const double sigma0 = input.sigma0;
    const std::int64_t baselines = input.BlockStart(kxNetBaseline);
    auto nameOf = [&input](std::int64_t index) {
        return index >= 1 && index <= input.PointCount() ? input.names[static_cast<std::size_t>(index - 1)] : QString();
    };
    // Counts the rows visited, not the records, so the numbers in the file run without gaps even
    // where a record gives no row.
    std::int64_t number = 0;
    std::string line;
    return m_adjustment.VisitBuiltRows([&](std::int64_t record, const KxNetObsRow& built, double dl) {
        anyRow = true;
        kxw::Trace(QStringLiteral("Network.OutputAmatrix: 4"));
        const KxNetObs& o = input.obs[static_cast<std::size_t>(record)];
        KxNetMatrixRow row;
        row.number = ++number;
        // A baseline takes three successive records for dX, dY and dZ, and the distance from the
        // start of the block tells which one this is: the fifth baseline record has offset 4, 4 %
        // 3 = 1, hence type 10 (dY). Other records keep their own type.
        row.type = o.type == kxNetBaseline ? 9 + static_cast<int>((record - baselines) % 3) : o.type;
        // For a control record the to field holds the component number and not a point.
        row.mark = o.to;
        row.observed = o.value;
        row.reduced = dl;
        // The sign of the stored standard error is dropped. A value of zero gives weight 0 instead
        // of a division by zero; with sigma0 = 1 and sigma = 0.005 the weight is 1 / 0.000025 =
        // 40000.
        row.sigma = std::fabs(o.sigma);
        row.weight = row.sigma > 0 ? sigma0 * sigma0 / (row.sigma * row.sigma) : 0.0;
        row.coefficients = built.coefficients;
        row.unknowns = built.unknowns;
        row.used = built.used;
        KxNetMatrixFormat::FormatAmatRow(row, u, m_params, nameOf(o.from), nameOf(o.to), &line);
        Finish(line);
        // A failed write returns false to the visit, which ends it and makes the section fail.
        return sink.Line(line);
    });
}

bool KxNetMatrixWriter::WriteNormals(Sink& sink, KxFeedback& feedback) const
{
    const KxNetNormals& normals = m_adjustment.Normals();
    const std::int64_t total = normals.Total();
    std::string line;
    // Row 0 asks the formatter for the column titles, which need no values.
    KxNetMatrixFormat::FormatNmatRow(0, nullptr, total, 0, m_params, &line);
    Finish(line);
    if (!sink.Line("* NORMAL EQUATIONS ***************************************************", Sink::kHeading) ||
        !sink.Line(line, Sink::kSection))
        return false;
    // The lower triangle gathered by row from the stored upper one: row a is lower[a], the diagonal and Row(a).
    std::vector<std::vector<KxNetNormals::Element>> lower(static_cast<std::size_t>(total + 1));
    // Storage holds just one side of the symmetric matrix, so an element in row 2, column 5 is
    // also noted in lower[5] with column 2. Without this the left part of row 5 would print as
    // zeros. Numbers start at 1, so lower[0] stays empty.
    for (std::int64_t j = 1; j <= total; ++j)
        for (const KxNetNormals::Element& e : normals.Row(j))
            lower[static_cast<std::size_t>(e.column)].push_back({j, e.value});
    std::vector<double> row(static_cast<std::size_t>(total), 0.0);
    // Writing N takes the first half of the progress range and Q the second.
    if (!feedback.Progress(0.0)) {
        m_stopped = true;
        return false;
    }
    for (std::int64_t a = 1; a <= total; ++a) {
        // The elements are sparse and overwrite just their own columns, so values of the previous
        // row would remain without this reset.
        std::fill(row.begin(), row.end(), 0.0);
        for (const KxNetNormals::Element& e : lower[static_cast<std::size_t>(a)])
            row[static_cast<std::size_t>(e.column - 1)] = e.value;
        row[static_cast<std::size_t>(a - 1)] = normals.Diagonal(a);
        for (const KxNetNormals::Element& e : normals.Row(a))
            row[static_cast<std::size_t>(e.column - 1)] = e.value;
        // Swapping with an empty vector gives the memory back at once, which clear() would not do.
        // The gathered triangle shrinks as the rows are written.
        std::vector<KxNetNormals::Element>().swap(lower[static_cast<std::size_t>(a)]);
        kxw::Trace(QStringLiteral("Network.OutputNmatrix: i1=%Id"), a);
        KxNetMatrixFormat::FormatNmatRow(a, row.data(), total, normals.RightHandSide(a), m_params, &line);
        Finish(line);
        if (!sink.Line(line)) return false;
        // The user is consulted after every 64th row to keep the overhead low. With total = 256,
        // row 64 reports 12.5 percent.
        if (a % 64 == 0 && !feedback.Progress(50.0 * static_cast<double>(a) / static_cast<double>(total))) {
            m_stopped = true;
            return false;
        }
    }
    return true;
}

bool KxNetMatrixWriter::WriteInverse(Sink& sink, KxFeedback& feedback) const
{
    const std::int64_t total = m_adjustment.Normals().Total();
    std::string line;
    KxNetMatrixFormat::FormatQmatRow(0, nullptr, total, 0, m_params, &line);
    Finish(line);
    if (!sink.Line("* INVERTED NORMAL EQUATIONS ******************************************", Sink::kHeading) ||
        !sink.Line(line, Sink::kSection))
        return false;
    // One column is held at a time and reused, so memory grows with total and not with its square.
    std::vector<double> column;
    if (!feedback.Progress(50.0)) {
        m_stopped = true;
        return false;
    }
    for (std::int64_t nr = 1; nr <= total; ++nr) {
        // A column that cannot be computed ends the section without setting m_stopped, so Write
        // reports a failure.
        if (!m_adjustment.Solution().ComputeCofactorColumn(nr, column, feedback)) return false;
        kxw::Trace(QStringLiteral("Network.OutputQmatrix: nr=%Id"), nr);
        // The column is indexed by unknown number; Q is symmetric, so it is row nr too.
        KxNetMatrixFormat::FormatQmatRow(nr, column.data() + 1, total, m_adjustment.GetUnknownValue(nr - 1), m_params,
                                         &line);
        Finish(line);
        if (!sink.Line(line)) return false;
        // Continues from 50 percent: with total = 256, row 64 reports 62.5.
        if (nr % 64 == 0 && !feedback.Progress(50.0 + 50.0 * static_cast<double>(nr) / static_cast<double>(total))) {
            m_stopped = true;
            return false;
        }
    }
    return true;
}
