/*
 * Converts the word lines of a Leica file into levelling values, with one table position per text
 * line. Reformat prepares the condition terms and the flags, then the base class calls Pass twice.
 * For each line Pass first decides whether it starts a levelling line, then looks up the 32 option
 * entries and saves those found. What pass 0 learns about starts and methods steers the analysis
 * between the passes.
 */
#include "rawconv/KxNivLeicaConverter.h"

#include "rawconv/KxGsiLine.h"
#include "rawconv/KxRawConvLog.h"
#include "rawconv/KxRawInfoField.h"
#include "rawfile/KxNivFile.h"

#include "files/KxFile.h"
#include "instruments/KxLeicaTerm.h"


KxNivLeicaConverter::KxNivLeicaConverter(KxNivFile& target, KxRawConvLog& log) : KxNivConversion(target, log) {}

KxNivLeicaConverter::~KxNivLeicaConverter() = default;

int KxNivLeicaConverter::Reformat(KxFile& source, const KxNivLeicaOptions& options, const KxNivOptions& sequence)
{
    // Only the address is kept; Pass reads the options through it while Run is working.
    m_options = &options;
    QString first;
    // An empty source falls to type 4, like a first line without the asterisk.
    m_rawType = source.Read(first, 1, 0) >= 0 && first.startsWith(u'*') ? 3 : 4;
    for (int entry = 0; entry < 32; ++entry) {
        m_terms[entry].reset();
        if (options.conditions[entry].trimmed().isEmpty())
            continue;
        auto term = std::make_unique<KxLeicaTerm>();
        if (term->SetTerm(options.conditions[entry]))
            m_terms[entry] = std::move(term);
    }
    m_detectStarts = true;
    m_reorder = false;
    m_startSeen = false;
    m_startMessage = false;
    return Run(source, sequence, 1);
}

int KxNivLeicaConverter::Pass(int pass, KxFile& source)
{
    KxGsiLine gsi(m_rawType, true);
    int counter = 0;
    QString line;
    const auto positions = static_cast<int64_t>(m_kinds.size());
    for (int64_t position = 1; position <= positions; ++position) {
        // After a reordering the line read differs from the position: values are saved under the
        // position, while messages name the line.
        const int64_t number = LineAt(pass, position);
        if (source.Read(line, static_cast<uint64_t>(number), 0) < 0)
            break;
        // The whole line is read: twelve GSI-16 words fill 288 characters. One that ends inside a word is damaged.
        if (!gsi.Parse(line))
            continue;
        if (gsi.Truncated()) {
            if (pass == 0)
                m_log.Warn(6408, {source.GetName(), number});
            continue;
        }
        if (pass == 0 && number == 1)
            m_detectStarts = false;
        bool start = false;
        if (gsi.Count() >= 2 && gsi.Index(1) == 83) {
            const int column = gsi.Start(1) + 4;
            start = column < line.size() && line.at(column) == u'1';
            // Reported once per file, and only while no start has been found.
            if (!start && pass == 0 && !m_startSeen && !m_startMessage) {
                m_log.Warn(6553, {source.GetName(), number, column + 1});
                m_startMessage = true;
                m_detectStarts = false;
            }
        } else if (gsi.Count() >= 2 && gsi.Index(0) == 41) {
            // With words of length 16 starting at 0 and 16, mark is 7 and last is 14.
            const int mark = gsi.Start(1) - 9;
            const int last = gsi.Start(0) + gsi.WordLength() - 2;
            const QChar method = last < line.size() ? line.at(last) : QChar(u' ');
            start = mark >= 0 && line.at(mark) == u'?' && (method == u'1' || method == u'3' || method == u'4');
            // Once set this stays set; pass 0 has to find it, because the base class reorders
            // right after that pass.
            m_reorder = m_reorder || (start && method != u'1');
        }
        if (start) {
            m_startSeen = true;
            m_detectStarts = false;
            ++counter;
        }
        bool lineNumberGiven = false;
        for (int entry = 0; entry < 32; ++entry) {
            int from = 0;
            int to = 0;
            const int k = gsi.FindWord(m_options->wordCodes[entry], m_terms[entry].get(), from, to);
            if (k < 0) {
                // Entries 11 and 14 may consist of a condition without a word; they are then saved
                // with value 0 and no text.
                const bool conditionOnly = (entry == 11 || entry == 14) && gsi.ConditionHolds(m_terms[entry].get());
                if (conditionOnly && !m_target.SaveValue(pass, &m_kinds, &m_names, position, entry, 0.0, QString(),
                                                         &source, 1))
                    return 0;
                continue;
            }
            double value = gsi.Value(k, true);
            // These two entries are scaled down by a thousand: 1500 becomes 1.5.
            if (entry == 8 || entry == 13)
                value *= 0.001;
            QString text = gsi.Columns(from, to).trimmed();
            if (text.startsWith(u'+'))
                text.remove(0, 1);
            lineNumberGiven = lineNumberGiven || entry == KxNivFile::kLineNumber;
            if (!m_target.SaveValue(pass, &m_kinds, &m_names, position, entry, value, RawTrimmedName(text), &source,
                                    1))
                return 0;
        }
        // A start without a line number of its own gets the running count, so the third start is
        // named "3".
        if (start && !lineNumberGiven &&
            !m_target.SaveValue(pass, &m_kinds, &m_names, position, KxNivFile::kLineNumber, counter,
                                QString::number(counter), &source, 1))
            return 0;
        // Set after the values are saved, since SaveValue also receives the table of kinds and
        // this mark has to be the one that remains for the analysis.
        if (start && pass == 0)
            m_kinds[static_cast<size_t>(position - 1)] = -9;
    }
    return 1;
}
