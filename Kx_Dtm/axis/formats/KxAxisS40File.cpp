// KxAxisS40File: reading the main points of a VESTRA S40 file.

#include "axis/formats/KxAxisS40File.h"

#include "app/KxReports.h"
#include "axis/KxAxis.h"
#include "axis/KxHzElement.h"
#include "axis/formats/KxAxisRebElement.h"
#include "files/KxFile.h"
#include "platform/KxFormat.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxFrameworkText.h"
#include "utilities/KxNumbers.h"

#include <QHash>

#include <cstdint>

namespace kxaxiss40file
{
const QString kAxisModule = QStringLiteral("Axis");
const QString kAxesModule = QStringLiteral("Axes");
/// Characters of a line the reader takes.
constexpr int kLineWidth = 90;
constexpr unsigned kWarningPicture = 1085;
/// Radians to gon as the file's readers always converted.
constexpr double kGonPerRadian = 63.66197723;

/// One main point of the file: its line, the point and the transition kind of column 33.
struct Record
{
    std::int64_t line = 0;
    KxAxisRebMainPoint point;
    // Applies to the element that ends at this point, as do the station and radius that Build
    // takes from the same record.
    char16_t kind = u' ';
    // One flag for all fields of the line, so a line with several bad fields is reported once.
    bool bad = false;
};

/// The main points of every name, in the order of the names' first appearance.
struct Content
{
    bool opened = false;
    // Counts the main points of every name, also when Read keeps only one, so Build can tell a
    // file without main points from a name that has none.
    std::int64_t mainPoints = 0;
    QStringList names;
    // A name known only from a 141 record has an entry with an empty list.
    QHash<QString, std::vector<Record>> records;
};

QString Text(unsigned id)
{
    return kxframework::Text(id);
}

/// A field (columns from 1): in metres (radians) when it holds a "." or a ",", else times the scale.
double Field(const QString& line, int column, int width, double scale, bool& bad, int testWidth = 0)
{
    // The unit test may look at more columns than the value is read from. With scale 0.001, a
    // field holding 12500 gives 12.5, while 12.5 is taken as it stands.
    const QString test = line.mid(column - 1, testWidth > 0 ? testWidth : width);
    const bool metres = test.contains(u'.') || test.contains(u',');
    int error = 0;
    const double value = GetDouble(line, column - 1, width, 1, &error);
    if (error != 0) bad = true;
    return metres ? value : value * scale;
}

Record Parse(const QString& text, std::int64_t number)
{
    // Padding lets a short line be read like a full one; without it line[32] would lie outside a
    // line of fewer than 33 characters.
    const QString line = text.left(kLineWidth).leftJustified(kLineWidth, u' ');
    Record record;
    record.line = number;
    KxAxisRebMainPoint& p = record.point;
    p.station = Field(line, 9, 12, 0.001, record.bad);
    p.radius = Field(line, 21, 12, 0.0001, record.bad);
    record.kind = line[32].unicode();
    p.a = Field(line, 34, 12, 0.001, record.bad);
    // Both notations arrive here in radians: the integer 10000000 becomes 1 rad and is stored as
    // 63.66197723 gon.
    p.direction = Field(line, 46, 13, 1e-7, record.bad) * kGonPerRadian;
    p.x = Field(line, 59, 14, 0.001, record.bad);
    // The value is read from columns 73-84, but a decimal sign as far as column 86 also marks it
    // as metres.
    p.y = Field(line, 73, 12, 0.001, record.bad, 14);
    return record;
}

int RecordType(const QString& line)
{
    int error = 0;
    const std::int64_t value = GetInt(line, 0, 3, &error);
    // Only error 2 rejects the line; with another error code the value read still decides.
    return error == 2 ? -1 : static_cast<int>(value);
}

/// Reads the file once; with `only` the main points of that name alone are kept.
Content Read(const QString& path, const QString* only)
{
    Content content;
    KxFile file;
    if (!file.Open(path, 0)) return content;
    content.opened = true;
    QString text;
    for (std::uint64_t number = 1; file.Read(text, number, 0) >= 0; ++number) {
        const int type = RecordType(text);
        if (type != 140 && type != 141 && type != 240) continue;
        QString name;
        KxAxis::ReadName(text, name, 2017, 0);
        const bool mainPoint = type != 141;
        // Must come before the name filter, or the count would cover the wanted name only.
        content.mainPoints += mainPoint ? 1 : 0;
        if (only && *only != name) continue;
        auto found = content.records.find(name);
        if (found == content.records.end()) {
            content.names << name;
            found = content.records.insert(name, {});
        }
        // A 141 record gets this far only to register its name.
        if (mainPoint) found->push_back(Parse(text, static_cast<std::int64_t>(number)));
    }
    file.Close(1);
    return content;
}

// Every letter other than B and F, a blank included, gives the linear type; S does too, after
// Build has reported it.
int ElementType(char16_t kind)
{
    switch (kind) {
    case u'B':
        return kHzBloss;
    case u'F':
        return kHzSShape;
    default:
        return kHzLinear;
    }
}
} // namespace kxaxiss40file

// Appends to the names already in the list, skips those it holds, and returns only the number
// added.
int KxAxisS40File::GatherNames(const QString& path, QStringList& names)
{
    const kxaxiss40file::Content content = kxaxiss40file::Read(path, nullptr);
    int added = 0;
    for (const QString& name : content.names) {
        if (names.contains(name)) continue;
        names << name;
        ++added;
    }
    return added;
}

// Chains the points in file order: each element runs from the previous point to the current one,
// so three points give two elements and a single point gives none.
int KxAxisS40File::Build(KxAxis& axis, const kxaxiss40file::Content& content, const QString& path, int showMessages,
                         KxFeedback& feedback) const
{
    using namespace kxaxiss40file;
    if (!content.opened) return 0;
    if (content.mainPoints == 0) {
        feedback.Ask(kAxisModule, 0, kWarningPicture, 0, Text(16083), path);
        return 0;
    }
    const auto found = content.records.constFind(axis.GetName());
    // Fails without a message, unlike a file that has no main points at all.
    if (found == content.records.constEnd() || found->empty()) return 0;
    KxReports* reports = m_reports;
    std::int64_t element = 0;
    const Record* previous = nullptr;
    for (const Record& record : *found) {
        // The record is reported but still used, so the chain keeps its point.
        if (record.bad && reports) reports->WriteError(2, kAxisModule, kxw::Format(Text(16078), record.line));
        if (previous) {
            ++element;
            if (record.kind == u'S' && reports)
                reports->WriteError(2, kAxisModule,
                                    kxw::Format(Text(16071), axis.GetName(), element, QStringLiteral("S")));
            KxAxisRebElement::Add(axis, previous->point, record.point.station, record.point.radius,
                                  ElementType(record.kind), KxAxisRebElement::S40());
        }
        previous = &record;
    }
    axis.SmoothCurve();
    // The silent feedback stands for none set and is remembered as null; the caller's feedback is
    // attached only for the check.
    KxFeedback* before = &axis.Feedback() == &KxFeedback::Silent() ? nullptr : &axis.Feedback();
    axis.SetFeedback(&feedback);
    axis.SetReports(reports);
    const int result = axis.CheckLoaded(showMessages);
    axis.SetFeedback(before);
    // The reports are cleared, not restored, whatever the axis held before.
    axis.SetReports(nullptr);
    return result;
}

int KxAxisS40File::LoadDataTypeS40(KxAxis& axis, const QString& path, int showMessages, KxFeedback& feedback)
{
    return Build(axis, kxaxiss40file::Read(path, &axis.GetName()), path, showMessages, feedback);
}

int KxAxisS40File::Read(const QString& path, const int* /*options*/, KxFeedback& feedback,
                        std::vector<std::unique_ptr<KxAxis>>& axes)
{
    using namespace kxaxiss40file;
    const Content content = kxaxiss40file::Read(path, nullptr);
    QStringList names = content.names;
    if (names.isEmpty()) {
        feedback.Ask(kAxesModule, 18000, kWarningPicture, 0, Text(18438), path, m_substitute);
        names << m_substitute;
    }
    const auto n = static_cast<double>(names.size());
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (!feedback.Progress(static_cast<double>(i) * 100.0 / n)) return 0;
        auto axis = std::make_unique<KxAxis>(names[i]);
        // One name that fails ends the whole read; the axes appended earlier stay in the list.
        if (!Build(*axis, content, path, 0, feedback)) return 0;
        axes.push_back(std::move(axis));
        // A stop here returns 0 although the axis just built is already in the list.
        if (!feedback.Progress(static_cast<double>(i + 1) * 100.0 / n)) return 0;
    }
    return 1;
}
