// KxSquareNames: renumbering the points of a range square by square in the kilometre grid.

#include "ptnames/KxSquareNames.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "coorbase/KxCoorBase.h"
#include "geometry/KxRect.h"
#include "platform/KxFormat.h"
#include "points/KxPointArray.h"
#include "ptnames/KxNameCutCheck.h"
#include "utilities/KxFeedback.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace kxsquarenames
{
constexpr double kUnset = 1e99;

/// The square name of a point with a position; empty for one without.
QString SquareOf(const KxPointArray& store, std::int64_t point)
{
    double x = 0.0, y = 0.0, z = 0.0;
    const std::uint32_t validity = store.GetPoint(point, &x, &y, &z);
    if ((validity & KxPointArray::kPosition) != KxPointArray::kPosition || std::abs(x) > kUnset || std::abs(y) > kUnset)
        return QString();
    char16_t square[10];
    std::fill(square, square + 10, u' ');
    store.GetSquareName(point, square);
    return QString::fromUtf16(square, 10);
}

/// A running number as the report shows it: five zero-filled digits after a blank in mode 0, six in mode 1.
QString ReportNumber(std::int64_t number, int mode)
{
    const QString digits = QString::number(number).rightJustified(mode == 0 ? 5 : 6, u'0');
    return mode == 0 ? u' ' + digits : digits;
}
} // namespace kxsquarenames

std::int64_t KxSquareNames::Square::Count(int range) const
{
    return range == 0 ? active : range == 1 ? selected : total;
}

QString KxSquareNames::Square::Shown(int mode) const
{
    return name.left(mode == 0 ? 9 : 10);
}

QString KxSquareNames::BadNumbersText()
{
    return QString::fromUtf8("Beachten Sie, dass die Startnummer größer gleich 1 ist und die Endnummer unter "
                             "Berücksichtigung der Anzahl (%Id) die Obergrenze %Id nicht überschreiten darf.");
}

QString KxSquareNames::NothingText()
{
    return QString::fromUtf8("Es kann kein Punkt neu nummeriert werden.\n\nEs muss mindestens ein km-Gitter mit "
                             "einem Häkchen ausgewählt werden.");
}

QString KxSquareNames::BadSchemeText()
{
    return QString::fromUtf8("Die ausgewählte Methode stimmt nicht mit den gegebenen Punktkoordinaten überein. "
                             "Bitte wählen Sie ein passendes Namensschema.");
}

std::int64_t KxSquareNames::Capacity(const KxRect& box)
{
    const auto columns = static_cast<std::int64_t>(std::floor(box.Width() / 1000.0 + 2.01));
    const auto rows = static_cast<std::int64_t>(std::floor(box.Height() / 1000.0 + 2.01));
    return columns * rows;
}

std::int64_t KxSquareNames::LargestNumber(int mode)
{
    return mode == kAlkis ? 999999 : 99999;
}

bool KxSquareNames::ParseNumbers(const QString& text, std::int64_t* start, std::int64_t* end)
{
    static const QRegularExpression separators(QStringLiteral("[ \\-,;/]+"));
    const QStringList parts = text.split(separators, Qt::SkipEmptyParts);
    if (parts.isEmpty()) return false;
    bool number = false;
    *start = parts[0].toLongLong(&number);
    if (!number) return false;
    *end = parts.size() > 1 ? parts[1].toLongLong(&number) : 0;
    return number;
}

KxSquareNames::KxSquareNames(KxCoorBase& base, KxFeedback& feedback) : m_base(base), m_pFeedback(&feedback) {}

void KxSquareNames::SetMode(int mode)
{
    m_mode = mode == kAlkis ? kAlkis : kAlk;
    if (KxPointArray* store = m_base.GetPointArray()) store->SetSquareMode(m_mode);
}

std::int64_t KxSquareNames::Capacity() const
{
    KxPointArray* store = m_base.GetPointArray();
    KxRect box;
    if (!store || !store->GetMinMaxBox(&box, 1)) return 0;
    return Capacity(box);
}

void KxSquareNames::CountSquares()
{
    m_squares.clear();
    KxPointArray* store = m_base.GetPointArray();
    if (!store) return;
    store->SetSquareMode(m_mode);
    QHash<QString, std::size_t> entries;
    const std::int64_t activePoint = m_base.GetActivePoint();
    for (std::int64_t i = 0; i < store->GetCount(); ++i) {
        const QString square = kxsquarenames::SquareOf(*store, i);
        if (square.isEmpty()) continue;
        auto entry = entries.constFind(square);
        if (entry == entries.constEnd()) {
            entry = entries.insert(square, m_squares.size());
            m_squares.push_back(Square{square});
        }
        Square& counted = m_squares[entry.value()];
        ++counted.total;
        if (m_base.IsSelPoint(i)) ++counted.selected;
        if (i == activePoint) ++counted.active;
    }
    std::stable_sort(m_squares.begin(), m_squares.end(), [](const Square& a, const Square& b) {
        return KxPointArray::CompareName(reinterpret_cast<const char16_t*>(a.name.utf16()),
                                         reinterpret_cast<const char16_t*>(b.name.utf16()), 10) < 0;
    });
}

std::int64_t KxSquareNames::Find(const QString& name) const
{
    const QString sought = name.leftJustified(10, u' ', true);
    for (std::size_t k = 0; k < m_squares.size(); ++k)
        if (m_squares[k].name == sought) return static_cast<std::int64_t>(k);
    return -1;
}

std::int64_t KxSquareNames::FirstPointOf(const QString& name) const
{
    KxPointArray* store = m_base.GetPointArray();
    if (!store) return -1;
    store->SetSquareMode(m_mode);
    const QString sought = name.leftJustified(10, u' ', true);
    for (std::int64_t i = 0; i < store->GetCount(); ++i)
        if (kxsquarenames::SquareOf(*store, i) == sought) return i;
    return -1;
}

bool KxSquareNames::InRange(std::int64_t point, int range) const
{
    return range == 0 ? point == m_base.GetActivePoint() : range == 1 ? m_base.IsSelPoint(point) != 0 : true;
}

bool KxSquareNames::CheckNumbers(int range)
{
    const std::int64_t largest = LargestNumber(m_mode);
    for (Square& square : m_squares) {
        const std::int64_t count = square.Count(range);
        if (count <= 0) {
            square.check = 0;
            continue;
        }
        if (square.start < 1 || square.start + count - 1 > largest || (square.end > 0 && square.end < square.start)) {
            m_pFeedback->Ask(QStringLiteral("NameDlg"), kHelpId, 1085, 0, BadNumbersText(), static_cast<qint64>(count),
                             static_cast<qint64>(largest));
            return false;
        }
    }
    return true;
}

bool KxSquareNames::FitsScheme()
{
    const double least = m_mode == kAlkis ? 10000000.0 : 1000000.0;
    KxPointArray* store = m_base.GetPointArray();
    for (std::int64_t i = 0; store && i < store->GetCount(); ++i) {
        double x = 0.0, y = 0.0, z = 0.0;
        const std::uint32_t validity = store->GetPoint(i, &x, &y, &z);
        if ((validity & KxPointArray::kPosition) == KxPointArray::kPosition && std::abs(x) < kxsquarenames::kUnset &&
            x < least)
            return false;
    }
    return true;
}

std::vector<std::vector<std::int64_t>> KxSquareNames::CheckedPoints(int range)
{
    std::vector<std::vector<std::int64_t>> points(m_squares.size());
    QHash<QString, std::size_t> checked;
    for (std::size_t k = 0; k < m_squares.size(); ++k)
        if (m_squares[k].check) checked.insert(m_squares[k].name, k);
    KxPointArray* store = m_base.GetPointArray();
    for (std::int64_t k = 0; store && k < store->GetCount(); ++k) {
        const std::int64_t i = store->GetRealIndex(static_cast<std::uint64_t>(k), 0);
        if (!InRange(i, range)) continue;
        const auto entry = checked.constFind(kxsquarenames::SquareOf(*store, i));
        if (entry != checked.constEnd()) points[entry.value()].push_back(i);
    }
    return points;
}

int KxSquareNames::Run(int range, int list)
{
    KxPointArray* store = m_base.GetPointArray();
    if (!store) return 0;
    store->SetSquareMode(m_mode);
    if (!CheckNumbers(range)) return 0;
    std::int64_t sum = 0;
    for (const Square& square : m_squares)
        sum += square.check ? square.Count(range) : 0;
    if (sum == 0) {
        m_pFeedback->Ask(QStringLiteral("NameDlg"), kHelpId, 1085, 0, NothingText());
        return 0;
    }
    if (!FitsScheme()) {
        m_pFeedback->Ask(QStringLiteral("NameDlg"), kHelpId, 1085, 0, BadSchemeText());
        return 0;
    }
    const std::vector<std::vector<std::int64_t>> perSquare = CheckedPoints(range);
    std::vector<std::int64_t> points;
    QStringList oldNames, newNames;
    for (std::size_t k = 0; k < perSquare.size(); ++k) {
        std::int64_t number = m_squares[k].start;
        for (const std::int64_t point : perSquare[k]) {
            char16_t name[KxPointArray::kNameLength];
            KxPointArray::GetNameFromSquare(reinterpret_cast<const char16_t*>(m_squares[k].name.utf16()), number++,
                                            name, m_mode);
            points.push_back(point);
            oldNames << m_base.GetPointName(point, 0);
            newNames << QString::fromUtf16(name, KxPointArray::kNameLength).trimmed();
        }
    }
    if (!KxNameCutCheck::Commit(m_base, points, newNames, kHelpId, *m_pFeedback)) return 0;
    if (list) Report(perSquare, oldNames);
    return 1;
}

void KxSquareNames::Report(const std::vector<std::vector<std::int64_t>>& points, const QStringList& oldNames)
{
    KxReports* reports = m_base.Services().GetReports(1);
    if (!reports) return;
    if (reports->LoadTemplate(QStringLiteral("PtArray.SquareNames1"), 1)) {
        for (std::size_t k = 0; k < points.size(); ++k) {
            if (points[k].empty()) continue;
            const Square& square = m_squares[k];
            const auto n = static_cast<std::int64_t>(points[k].size());
            reports->SetListValue(QStringLiteral("$NAME"), square.Shown(m_mode));
            reports->SetListValue(QStringLiteral("$START"), kxsquarenames::ReportNumber(square.start, m_mode));
            reports->SetListValue(QStringLiteral("$ENDNO"), kxsquarenames::ReportNumber(square.start + n - 1, m_mode));
            reports->SetListValue(QStringLiteral("COUNT"), n);
            const bool hasEnd = square.end >= square.start;
            reports->SetListValue(QStringLiteral("$MAXNO"),
                                  hasEnd ? kxw::Format(QStringLiteral("%6Id"), static_cast<qint64>(square.end))
                                         : QString());
            const QString fits = square.end >= square.start + n - 1 ? QStringLiteral("Ja") : QStringLiteral("Nein");
            reports->SetListValue(QStringLiteral("$ISOK"), hasEnd ? fits : QString());
        }
        reports->OutputList(1);
    }
    qsizetype row = 0;
    for (std::size_t k = 0; k < points.size(); ++k) {
        if (points[k].empty()) continue;
        const bool listed = reports->LoadTemplate(QStringLiteral("PtArray.SquareNames2"), 0);
        if (listed) reports->SetListValue(QStringLiteral("$SQUARE"), m_squares[k].Shown(m_mode));
        for (const std::int64_t point : points[k]) {
            if (listed) KxNameCutCheck::ReportRename(*reports, m_base, point, oldNames[row]);
            ++row;
        }
        if (listed) reports->OutputList(1);
    }
}
