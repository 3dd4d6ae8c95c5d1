// The sections of a native levelling file (KxNivData::Read) on any bytes: every section runs from a back sight on
// a named point to a fore sight on a named point, its sights in its own lines of the file, which it shares with no
// other section; each gives its NXO record of 80 columns, and the NXO file is written.
#include "KxFuzzHost.h"
#include "KxFuzzTableMark.h"
#include "app/KxCoreServices.h"
#include "niv/KxNivData.h"
#include "niv/KxNivLine.h"
#include "niv/KxNivNxoExport.h"
#include "niv/KxNivPart.h"
#include "objects/KxLayers.h"
#include "objects/KxObjectTypes.h"

#include "utilities/KxFeedback.h"

namespace
{
/// Answers as the silent feedback does (2; notes go to the application) without writing each question to the error
/// output: nearly every input asks something, and the line cost more than the answer. The message is still put
/// together, so that one that breaks on the file's texts shows here.
class NivSectionsFeedback : public KxSilentFeedback
{
public:
    std::int64_t Ask(const KxQuestion& question) override
    {
        static_cast<void>(question.Message());
        return 2;
    }
    using KxFeedback::Ask;
};

void NivSectionsCheck(const KxNivPart& section, std::int64_t& lastLine, size_t size)
{
    const QList<KxNivPart::Sight>& sights = section.GetSights();
    kxfuzz::Require(sights.size() >= 2, "a section holds a back and a fore sight");
    kxfuzz::Require(sights.front().kind == KxNivPart::kBack && sights.back().kind == KxNivPart::kFore,
                    "a section runs from a back sight to a fore sight");
    kxfuzz::Require(!section.GetFirstName().isEmpty() && !section.GetLastName().isEmpty(),
                    "a section starts and ends on named points");
    kxfuzz::Require(section.GetFirstLine() > lastLine && section.GetLastLine() >= section.GetFirstLine() &&
                        section.GetLastLine() <= static_cast<std::int64_t>(size) + 1,
                    "sections follow the file and share no line");
    for (const KxNivPart::Sight& sight : sights)
        kxfuzz::Require(sight.line >= section.GetFirstLine() && sight.line <= section.GetLastLine(),
                        "a section's sights stand in its lines");
    lastLine = section.GetLastLine();
    kxfuzz::Require(KxNivNxoExport::Record(section, {}).size() == 80, "an NXO record has 80 columns");
}

/// Reads the file as a levelling, checks its sections and writes them as an NXO file.
void NivSectionsRead(const QString& path, size_t size)
{
    NivSectionsFeedback feedback;
    KxNivData levelling(nullptr, KxCoreServices::Get().GetReports(1));
    if (!levelling.Read(path, feedback)) return;
    std::int64_t lastLine = 0;
    for (std::int64_t l = 0; l < levelling.GetLineCount(); ++l) {
        const KxNivLine& line = *levelling.GetLine(l);
        for (std::int64_t p = 0; p < line.GetPartCount(); ++p)
            NivSectionsCheck(*line.GetPart(p), lastLine, size);
    }
    KxNivNxoExport::Write(
        levelling, kxfuzz::Host::Get().EmptyFolder(QStringLiteral("nxo")) + QStringLiteral("/out.nxo"), {}, feedback);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteInput(data, size, QStringLiteral("input.z"));
    // The codes of the file become object types, their layers layers, of the application's tables: they go once
    // the levelling that uses them is gone.
    kxfuzz::TableMark types(*KxCoreServices::Get().GetObjectTypes());
    kxfuzz::TableMark layers(*KxCoreServices::Get().GetLayers());
    NivSectionsRead(path, size);
    types.Restore();
    layers.Restore();
    host.ForgetReports();
    return 0;
}
