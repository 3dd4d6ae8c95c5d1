// The point filter file (".FLT") of any bytes: read with its bounds; a filter that was read is compiled as the
// selection compiles it, then saved and read again, which must give the same table or text.
#include "KxFuzzHost.h"
#include "app/KxCoreServices.h"
#include "ptselect/KxPointFilterFile.h"
#include "ptselect/KxPointPropertySelection.h"
#include "ptselect/KxPointPropertyTerm.h"
#include "utilities/KxFeedback.h"

namespace kxpointfilterfilefuzz
{
/// Takes the messages of one input without showing them (a malformed file, a refused term).
class QuietFeedback : public KxFeedback
{
public:
    bool Progress(double) override { return true; }
    bool Progress(const QString&) override { return true; }
    std::int64_t Ask(const KxQuestion&) override { return 2; }
    void Note(const QString&, const QString&) override {}
    using KxFeedback::Ask;
};

std::vector<KxPointPropertyRow> CompleteRows(const KxPointFilter& filter)
{
    std::vector<KxPointPropertyRow> rows;
    for (const KxPointPropertyRow& row : filter.rows)
        if (KxPointPropertySelection::IsRowComplete(row, 8)) rows.push_back(row);
    return rows;
}
} // namespace kxpointfilterfilefuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace kxpointfilterfilefuzz;
    const kxfuzz::Host& host = kxfuzz::Host::Get();
    QuietFeedback quiet;
    KxPointFilter filter;
    if (!KxPointFilterFile::Load(host.WriteInput(data, size, QStringLiteral("input.FLT")), 8, filter, quiet)) return 0;
    const QString term = filter.definition
                             ? KxPointPropertySelection::BuildTextTerm(filter.text)
                             : KxPointPropertySelection::BuildTableTerm(filter.rows, filter.concatenate, false, 8);
    KxPointPropertyTerm compiled(0, 8);
    compiled.SetTerm(term, quiet);
    const QString again = host.WriteInput(nullptr, 0, QStringLiteral("again.FLT"));
    if (!KxPointFilterFile::Save(again, filter, 8, KxCoreServices::Get(), quiet)) return 0;
    KxPointFilter reread;
    if (!KxPointFilterFile::Load(again, 8, reread, quiet)) __builtin_trap();
    if (filter.definition ? reread.text != filter.text
                          : CompleteRows(reread) != CompleteRows(filter) || reread.concatenate != filter.concatenate)
        __builtin_trap();
    return 0;
}
