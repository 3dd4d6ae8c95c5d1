#pragma once
// KxNivLeicaConverter: converts one Leica GSI levelling file into readings of the native levelling file. The
// first line says GSI-16 ("*") or GSI-8; 12 words of a line are looked at, index 33 standing for 330 to 339. A
// line starts a levelling line when its second word is 83 with "1" at its position 4, or when its first word is
// 41 with "?" nine characters before the second word and 1, 3 or 4 as its last character (3 and 4: the set-ups
// are measured fore first and are reordered). The 32 entries of the option table are found by word code and
// condition (KxNivLeicaOptions); a start line without a line-number word counts its lines 1, 2, 3 ...

#include "rawconv/KxNivConversion.h"

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class KxLeicaTerm;

/// The Leica levelling sheet's word codes (WI.ssee) and conditions of the 32 entries.
struct KxNivLeicaOptions
{
    std::array<double, 32> wordCodes{};
    std::array<QString, 32> conditions;

    /// The fixed words of entries 24 to 31: 335, 336, 11, 32, 331, 332, 333, 334, columns 07-15 (GSI-8) or 07-23.
    void SetFixedWords(int rawType)
    {
        const double columns = rawType == 3 ? 0.0723 : 0.0715;
        const int words[8] = {335, 336, 11, 32, 331, 332, 333, 334};
        for (int i = 0; i < 8; ++i)
            wordCodes[24 + i] = words[i] + columns;
    }
};

class KxNivLeicaConverter : public KxNivConversion
{
public:
    KxNivLeicaConverter(KxNivFile& target, KxRawConvLog& log);
    ~KxNivLeicaConverter() override;

    /// Converts the open file in the two passes of the levelling writer; 0 when writing failed, else 1.
    int Reformat(KxFile& source, const KxNivLeicaOptions& options, const KxNivOptions& sequence);

private:
    int Pass(int pass, KxFile& source) override;
    bool DetectsStarts() const override { return m_detectStarts; }

    const KxNivLeicaOptions* m_options = nullptr;
    std::array<std::unique_ptr<KxLeicaTerm>, 32> m_terms;
    int m_rawType = 4;
    bool m_detectStarts = true;
    bool m_startSeen = false;
    bool m_startMessage = false;
};
