// The XML pull reader over a file of any bytes: the document is walked as a format reader walks it - every element
// opened, its texts read, its children walked down to a depth of 64 and below that skipped by closing - until the
// input ends or the reader throws its error. A copy made at the first element stands where the reader stood, and
// the walk takes no more steps than the input has bytes.
#include "KxFuzzHost.h"
#include "stdfile/KxXMLError.h"
#include "stdfile/KxXMLFileReader.h"

#include <string>

namespace
{
constexpr int kXmlFuzzDepth = 64;

/// Walks the open innermost element up to its end; `steps` counts down the reads left.
void XmlFuzzWalk(KxXMLReader& reader, int depth, std::int64_t& steps)
{
    for (;;) {
        kxfuzz::Require(--steps >= 0, "the walk ends with the input");
        std::string text;
        if (reader.read(text)) {
            // An empty element or an end tag ends the element; its event stays pending for eClose.
            if (reader.state() == KxXML::stClose || reader.state() == KxXML::stEmpty)
                break;
            continue;
        }
        if (reader.state() == KxXML::stEnd || depth >= kXmlFuzzDepth)
            break;
        reader.eOpen();
        XmlFuzzWalk(reader, depth + 1, steps);
    }
    reader.eClose();
}

void XmlFuzzCheckCopy(const KxXMLReader& reader)
{
    const KxXMLReader copy(reader);
    kxfuzz::Require(copy.eName() == reader.eName() && copy.state() == reader.state(),
                    "a copy stands where the reader stands");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteInput(data, size, QStringLiteral("input.xml"));
    std::int64_t steps = 2 * static_cast<std::int64_t>(size) + 16;
    try {
        KxXMLFileReader reader(path.toStdWString());
        kxfuzz::Require(reader.size() == size, "the size is the file's");
        bool copied = false;
        for (;;) {
            kxfuzz::Require(--steps >= 0, "the walk ends with the input");
            std::string text;
            if (reader.read(text) && reader.state() == KxXML::stText)
                continue;
            if (reader.state() != KxXML::stOpen && reader.state() != KxXML::stEmpty)
                break;
            reader.eOpen();
            if (!copied)
                XmlFuzzCheckCopy(reader);
            copied = true;
            XmlFuzzWalk(reader, 1, steps);
        }
    } catch (const KxXMLError& error) {
        kxfuzz::Require(error.GetMessage() >= 7350 && error.GetMessage() <= 7379, "an error of the reader's texts");
        error.what();
    }
    host.ForgetReports();
    return 0;
}
