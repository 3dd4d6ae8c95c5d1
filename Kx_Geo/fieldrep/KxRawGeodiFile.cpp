/*
 * Turns "label=value" lines into numbered items and lets the base class decide when a station or
 * target is complete. ReadNext drives ReadLineRecords, which calls ReadLine with a line's text;
 * ReadLine looks up the item, adjusts the value, stores it as temp text and passes the item's
 * group on. The meaning of a coordinate label depends on the items already held, so lines must be
 * read in file order.
 */
#include "fieldrep/KxRawGeodiFile.h"

#include "rawconv/KxGeodiLabels.h"

#include "files/KxFile.h"
#include "utilities/KxNumbers.h"

#include <cmath>
#include <utility>

namespace
{
constexpr int kRawGeodiLineLength = 80;
constexpr int kRawGeodiLabelColumns = 4;

constexpr std::pair<int, unsigned> kRawGeodiItems[] = {
    {50, 1},  {53, 2},  {51, 3},  {52, 4},  {56, 5},  {74, 6},  {2, 10},  {3, 11},  {55, 12}, {38, 13},
    {37, 14}, {39, 15}, {5, 30},  {62, 30}, {6, 31},  {9, 40},  {7, 41},  {8, 42},  {11, 43}, {10, 45},
    {21, 46}, {80, 54}, {83, 55}, {41, 59}, {40, 60}, {42, 61}, {4, 71},
};

/// The item group that TryTempToData takes: context, station or target.
unsigned RawGeodiGroup(unsigned item)
{
    // Items 1 to 6 give group 0, items 10 to 15 give 10, and the rest give 30; a coordinate moved
    // from 13 to 50 therefore changes from station to target.
    return item < 10 ? 0 : item < 30 ? 10 : 30;
}

/// A stake-out difference is written as the instrument's correction: the report wants the deviation.
QString RawGeodiReversed(const QString& value)
{
    // Rounds to whole thousandths before formatting: "0.0127" becomes -12.7, then -13, and is
    // written as -0.013.
    return FormatDouble(std::round(-GetDouble(value) * 1000.0) / 1000.0, 3);
}
} // namespace

KxRawGeodiFile::KxRawGeodiFile(KxFeedback& feedback) : KxRawFile(feedback), m_feedbackRef(feedback)
{
    SetType(2);
}

KxRawGeodiFile::~KxRawGeodiFile() = default;

unsigned KxRawGeodiFile::LabelItem(int label)
{
    for (const auto& [known, item] : kRawGeodiItems)
        if (known == label)
            return item;
    return 0;
}

int KxRawGeodiFile::Open(const QString& name, int mode)
{
    ResetData();
    SetCurrentLine(0);
    if (mode != 1 || DetectGeodiType(name, 1, m_feedbackRef) != 2)
        return 0;
    SetFileName(name);
    return KxFile::Open(name, 1, 13, 26);
}

bool KxRawGeodiFile::HasTarget() const
{
    // Item 30 is a target name and 59 to 61 are the stake-out differences; a line number above 0
    // is taken as the sign that the item was filled.
    for (const unsigned item : {30u, 59u, 60u, 61u}) {
        int64_t line = 0;
        GetTargetItem(item, &line);
        if (line > 0)
            return true;
    }
    return false;
}

unsigned KxRawGeodiFile::ReadLine(const QString& text, QString& name, int64_t* line)
{
    const QString head = text.left(kRawGeodiLineLength);
    // The "=" must be at index 1 to 3, which leaves one to three characters for the label; a line
    // starting with "=" is skipped.
    const qsizetype equals = head.left(kRawGeodiLabelColumns).indexOf(u'=');
    if (equals < 1)
        return 0;
    bool ok = false;
    const int label = head.left(equals).trimmed().toInt(&ok);
    unsigned item = ok ? LabelItem(label) : 0;
    if (item == 0)
        return 0;
    QString value = head.mid(equals + 1);
    while (!value.isEmpty() && value.back().isSpace())
        value.chop(1);
    // Tested by label and not by item, because items 40 to 42 belong to labels 9, 7 and 8, whose
    // values keep their sign.
    if (label >= 40 && label <= 42)
        value = RawGeodiReversed(value);
    else if (item >= 13 && item <= 15 && HasTarget())
        item += 37; // 13 to 15 become 50 to 52
    setTempText(item, value);
    return TryTempToData(RawGeodiGroup(item), name, line);
}

unsigned KxRawGeodiFile::ReadNext(QString& name, int64_t* line)
{
    if (!IsOpen())
        return 0;
    return ReadLineRecords(name, line, [this](const QString& text, QString& record, int64_t* number) {
        return ReadLine(text, record, number);
    });
}
