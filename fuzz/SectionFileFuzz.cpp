// The section file of a levelling network (KxNetSectionPlan::ReadFile: headers of 33 characters, point records of
// 74) of any bytes, each section drawn as a section plan with and without labels: a section with a name and two
// points or more gives one sheet, named after it.
#include "KxFuzzHost.h"

#include "KxNetSheetRecorder.h"
#include "network/KxNetSectionPlan.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteInput(data, size, QStringLiteral("!DA!.TMP"));
    std::vector<KxNetSectionPlan::Section> sections;
    if (!KxNetSectionPlan::ReadFile(path, sections)) {
        host.ForgetReports();
        return 0;
    }
    KxNetSectionPlan::Settings plain;
    KxNetSectionPlan::Settings labelled;
    labelled.nameHeight = 0.25;
    labelled.labelHeight = 0.2;
    labelled.temporaryMode = true;
    labelled.title = QStringLiteral("Netz");
    for (const KxNetSectionPlan::Settings& settings : {plain, labelled}) {
        for (const KxNetSectionPlan::Section& section : sections) {
            kxnettest::SheetRecorder sheets;
            if (!KxNetSectionPlan::Draw(sheets, section, settings))
                continue;
            const bool drawn = !section.Name().isEmpty() && section.records.size() >= 2;
            kxfuzz::Require(sheets.sheets.size() == (drawn ? 1u : 0u), "one sheet for a section with points");
            kxfuzz::Require(!drawn || sheets.sheets.front()->title == section.Name(), "the sheet takes the name");
        }
    }
    host.ForgetReports();
    return 0;
}
