/*
 * Groups the lines of a label file into blocks and hands the values of each block to the levelling
 * writer in the order of the label table. Pass collects line numbers only, and SaveBlock reads
 * those lines again, so both cut and parse a line in the same way. The base class runs Pass twice
 * with one table position per line.
 */
#include "rawconv/KxNivGeodiConverter.h"

#include "rawconv/KxGeodiLabels.h"
#include "rawfile/KxNivFile.h"

#include "files/KxFile.h"
#include "utilities/KxNumbers.h"

KxNivGeodiConverter::KxNivGeodiConverter(KxNivFile& target, KxRawConvLog& log) : KxNivConversion(target, log) {}

std::array<int, 31> KxNivGeodiConverter::DefaultLabels()
{
    std::array<int, 31> labels;
    // A negative label switches an entry off, both as a block opener and as a value.
    labels.fill(-1);
    const int fixed[5] = {5, 11, 15, 16, 17};
    for (int i = 0; i < 5; ++i)
        labels[26 + i] = fixed[i];
    return labels;
}

int KxNivGeodiConverter::Reformat(KxFile& source, const std::array<int, 31>& labels, const KxNivOptions& options)
{
    m_labels = labels;
    return Run(source, options, 1);
}

int KxNivGeodiConverter::Pass(int pass, KxFile& source)
{
    const std::array<int, 31>& labels = m_labels;
    std::vector<int64_t> block;
    std::vector<KxGeodiWord> words;
    QString line;
    int start = 0;
    int end = 0;
    for (int64_t number = 1; source.Read(line, static_cast<uint64_t>(number), 0) >= 0; ++number) {
        line.truncate(128);
        if (!ParseGeodiLabels(line, words) || words.empty())
            continue;
        bool opens = false;
        for (int entry : {2, 9, 10, 26})
            opens = opens || (labels[entry] >= 0 && FindGeodiLabel(words, labels[entry], start, end));
        // The finished block is saved before the opening line is added, so that line belongs to
        // the new block. Lines ahead of the first opener form a block of their own.
        if (opens && !block.empty()) {
            if (!SaveBlock(pass, block, source))
                return 0;
            block.clear();
        }
        block.push_back(number);
    }
    // No opener follows the last block, so it is saved here.
    return block.empty() || SaveBlock(pass, block, source);
}

int KxNivGeodiConverter::SaveBlock(int pass, const std::vector<int64_t>& block, KxFile& source)
{
    const std::array<int, 31>& labels = m_labels;
    std::vector<KxGeodiWord> words;
    QString line;
    // Entries run outside and lines inside: a name (26) is handed over before a back reading (28)
    // even if it stands on a later line.
    for (int entry = 0; entry <= 30; ++entry) {
        if (labels[entry] < 0)
            continue;
        for (int64_t number : block) {
            int start = 0;
            int end = 0;
            if (source.Read(line, static_cast<uint64_t>(number), 0) < 0)
                continue;
            line.truncate(128);
            if (!ParseGeodiLabels(line, words) || !FindGeodiLabel(words, labels[entry], start, end))
                continue;
            const QString text = line.mid(start, end - start);
            int error = 0;
            const double value = GetDouble(text, 0, static_cast<int>(text.size()), 1, &error);
            if (!m_target.SaveValue(pass, &m_kinds, &m_names, number, entry, value, text, &source, 0))
                return 0;
        }
    }
    return 1;
}
