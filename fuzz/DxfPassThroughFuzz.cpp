// The DXF pass-through on any bytes: copied once unchanged and once with every x moved and every circle dropped.
// An unchanged copy is never longer than its input (pairs are copied as read, embedded objects dropped), and a
// copy stops only at a malformed pair.
#include "KxFuzzHost.h"
#include "dxf/KxDXFtransLink.h"
#include "utilities/KxFeedback.h"

#include <QBuffer>

namespace
{
class DxfPassThroughFuzzLink : public KxDXFtransLink
{
public:
    explicit DxfPassThroughFuzzLink(bool change) : m_change(change) {}
    int TransformEntity(QList<unsigned>* codes, QStringList* values) override
    {
        if (!m_change)
            return 0;
        if (values->first() == QLatin1String("CIRCLE")) {
            codes->clear();
            values->clear();
            return 1;
        }
        for (qsizetype i = 1; i < codes->size(); ++i)
            if (codes->at(i) == 10)
                (*values)[i] = QString::number((*values)[i].trimmed().toDouble() + 1000.0, 'f', 3);
        codes->append(999);
        values->append(QStringLiteral("fuzz"));
        return 1;
    }
    void SetBlockName(const QString& name) override { m_block = name; }

private:
    bool m_change;
    QString m_block;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteInput(data, size, QStringLiteral("TRANS.DXF"));
    for (const bool change : {false, true}) {
        KxSilentFeedback feedback;
        DxfPassThroughFuzzLink link(change);
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        const int copied = link.Execute(path, out, feedback);
        if (!change && copied)
            kxfuzz::Require(out.data().size() <= static_cast<qsizetype>(size), "an unchanged copy grew");
    }
    host.ForgetReports();
    return 0;
}
