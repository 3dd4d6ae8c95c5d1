// KxTransformation: the text record of a stored transformation. Columns counted from 0:
//   title line
//   "##" type ("+" in column 0 when residuals follow), tx "#########.####", a11, a12, a13 "##.#############"
//   " 0", ty, a21, a22, a23          (same fields)
//   " 0", tz, a31, a32, a33
// and with residuals: "##" method, "######" count, then per control point "##" running number,
// x and y "#########.####", the values of columns 0 and 1 "####.####".
//
// The title is one line: a carriage return, line feed or end-of-file character read inside it (a file whose lines
// end otherwise) becomes a blank, and a title holding one is not written, nor a type the two columns (one beside
// the "+" of the residuals) cannot hold; written, they made the record read back as another one.

#include "transform/KxTransformation.h"

#include "files/KxFile.h"
#include "transform/KxCollocation.h"
#include "transform/KxTransformTexts.h"
#include "utilities/KxNumbers.h"

#include <QStringList>
#include <algorithm>

namespace
{
const QString kShiftMask = QStringLiteral("#########.####");
const QString kTermMask = QStringLiteral("##.#############");
const QString kCoordinateMask = QStringLiteral("#########.####");
const QString kResidualMask = QStringLiteral("####.####");

struct Field
{
    int start;
    int length;
};
constexpr Field kShiftField{2, 14};
constexpr Field kTermFields[3] = {{16, 16}, {32, 16}, {48, 16}};
constexpr Field kPointFields[4] = {{2, 14}, {16, 14}, {30, 9}, {39, 9}};

// Builds a record line field by field; remembers the first value that does not fit its mask.
class LineBuilder
{
public:
    explicit LineBuilder(const QString& start) : m_text(start) {}
    void Add(double value, const QString& mask)
    {
        QString field = mask;
        if (!SetDouble(value, field) && !m_failed) {
            m_failed = true;
            m_value = value;
        }
        m_text += field;
    }
    const QString& Text() const { return m_text; }
    bool Failed() const { return m_failed; }
    double FailedValue() const { return m_value; }

private:
    QString m_text;
    bool m_failed = false;
    double m_value = 0.0;
};

QString IntField(std::int64_t value, int width)
{
    QString field(width, u'#');
    SetInt(value, field);
    return field;
}

double ReadDouble(const QString& line, const Field& field)
{
    return GetDouble(line, field.start, field.length);
}

bool BreaksTheTitleLine(QChar c)
{
    return c == u'\r' || c == u'\n' || c == QChar(26);
}

/// The largest type the first record line holds: two digits, one beside the "+" of the residuals.
unsigned LargestWrittenType(bool residuals)
{
    return residuals ? 9u : 99u;
}
} // namespace

int KxTransformation::Load(KxFile& file, std::int64_t* line)
{
    QString title;
    if (*line < 1 || file.Read(title, static_cast<std::uint64_t>(*line), 0) < 0) {
        *line = -1;
        return 0;
    }
    for (QChar& c : title)
        if (BreaksTheTitleLine(c))
            c = u' ';
    m_name = title.left(80).trimmed();
    const int rows[3][4] = {{kTx, kA11, kA12, kA13}, {kTy, kA21, kA22, kA23}, {kTz, kA31, kA32, kA33}};
    QString first;
    for (int r = 0; r < 3; ++r) {
        QString text;
        file.Read(text, static_cast<std::uint64_t>(*line + 1 + r), 0);
        if (r == 0)
            first = text;
        m_params[rows[r][0]] = ReadDouble(text, kShiftField);
        for (int k = 0; k < 3; ++k)
            m_params[rows[r][k + 1]] = ReadDouble(text, kTermFields[k]);
    }
    m_type = static_cast<unsigned>(GetInt(first, 0, 2));
    *line += 4;
    if (!first.startsWith(u'+'))
        return 1;
    QString header;
    file.Read(header, static_cast<std::uint64_t>(*line), 0);
    const int method = static_cast<int>(GetInt(header, 0, 2));
    const std::int64_t count = GetInt(header, 2, 6);
    ++*line;
    if (count <= 0 || !SetCollocation(count, 2, method)) {
        *line += std::max<std::int64_t>(count, 0);
        return 1;
    }
    for (std::int64_t i = 0; i < count; ++i, ++*line) {
        QString text;
        const bool beyondTheEnd = file.Read(text, static_cast<std::uint64_t>(*line), 0) < 0;
        m_collocation->SetCtrlPoint(KxPoint(ReadDouble(text, kPointFields[0]), ReadDouble(text, kPointFields[1])), i);
        m_collocation->SetCtrlValue(ReadDouble(text, kPointFields[2]), i, 0);
        m_collocation->SetCtrlValue(ReadDouble(text, kPointFields[3]), i, 1);
        // Past the file's end every further row reads empty and stays at zero, as the collocation starts: a count
        // in the header beyond the rows left is not read row by row (each read would scan the file again).
        if (beyondTheEnd) {
            *line += count - i;
            break;
        }
    }
    return 1;
}

int KxTransformation::FormatRecord(QStringList* lines, KxFeedback& feedback) const
{
    if (std::any_of(m_name.begin(), m_name.end(), BreaksTheTitleLine)) {
        feedback.Ask(QStringLiteral("Trans"), 0, 1090, 0,
                     kxtransform::Text(6262),
                     m_name);
        return 0;
    }
    if (m_type > LargestWrittenType(m_collocation != nullptr)) {
        feedback.Ask(QStringLiteral("Trans"), 0, 1090, 0,
                     kxtransform::Text(6263),
                     m_name, m_type);
        return 0;
    }
    QStringList record{m_name};
    const int rows[3][4] = {{kTx, kA11, kA12, kA13}, {kTy, kA21, kA22, kA23}, {kTz, kA31, kA32, kA33}};
    std::vector<LineBuilder> builders;
    for (int r = 0; r < 3; ++r) {
        QString start = QStringLiteral(" 0");
        if (r == 0) {
            start = IntField(m_type, 2);
            if (m_collocation)
                start[0] = u'+';
        }
        LineBuilder builder(start);
        builder.Add(m_params[rows[r][0]], kShiftMask);
        for (int k = 1; k < 4; ++k)
            builder.Add(m_params[rows[r][k]], kTermMask);
        builders.push_back(builder);
    }
    if (m_collocation) {
        const std::int64_t count = m_collocation->GetCtrlCount();
        builders.emplace_back(IntField(m_collocation->GetMethod(), 2) + IntField(count, 6));
        for (std::int64_t i = 0; i < count; ++i) {
            LineBuilder builder(IntField((i + 1) % 100, 2));
            const KxPoint point = m_collocation->GetCtrlPoint(i);
            builder.Add(point.x, kCoordinateMask);
            builder.Add(point.y, kCoordinateMask);
            builder.Add(m_collocation->GetCtrlValue(i, 0), kResidualMask);
            builder.Add(m_collocation->GetCtrlValue(i, 1), kResidualMask);
            builders.push_back(builder);
        }
    }
    for (const LineBuilder& builder : builders) {
        if (builder.Failed()) {
            feedback.Ask(QStringLiteral("Trans"), 0, 1090, 0,
                         kxtransform::Text(6264),
                         m_name, builder.FailedValue());
            return 0;
        }
        record << builder.Text();
    }
    *lines += record;
    return 1;
}

int KxTransformation::Save(KxFile& file, KxFeedback& feedback) const
{
    QStringList lines;
    if (!FormatRecord(&lines, feedback))
        return 0;
    for (const QString& text : lines)
        if (!file.Write(text, 0))
            return 0;
    return 1;
}
