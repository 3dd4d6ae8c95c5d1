// KxDxfBlockScan: the pass over the group pairs up to the end of the BLOCKS section.

#include "dxf/KxDxfBlockScan.h"

#include "dxf/KxDXFReader.h"

#include <dxflib/dl_dxf.h>

#include <QFile>
#include <QSet>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace kxdxfblockscan
{
/// Collects the names of the BLOCK entities and tells when the BLOCKS section has ended.
class BlockNames
{
public:
    explicit BlockNames(QStringList& names) : m_names(names) {}

    /// One group pair; false once the BLOCKS section is over.
    bool Take(int code, const std::string& value)
    {
        if (code == 0) return Entity(value);
        if (code == 2) {
            if (m_sectionName) {
                m_inBlocks = value == "BLOCKS";
                m_sectionName = false;
            } else if (m_block) {
                m_name = value;
            }
        }
        return true;
    }
    /// The end of the file ends the last entity.
    void Finish() { EndBlock(); }

private:
    bool Entity(const std::string& type)
    {
        EndBlock();
        m_sectionName = type == "SECTION";
        if (type == "ENDSEC" && m_inBlocks) return false;
        m_block = type == "BLOCK";
        m_name.clear();
        return true;
    }
    void EndBlock()
    {
        if (!m_block) return;
        m_block = false;
        const QString name = KxDXFReader::DecodeText(m_name);
        if (name.startsWith(u'*')) return;
        const QString key = name.toUpper();
        if (m_seen.contains(key)) return;
        m_seen.insert(key);
        m_names << name;
    }

    QStringList& m_names;
    QSet<QString> m_seen;
    std::string m_name;
    bool m_block = false;
    bool m_sectionName = false;
    bool m_inBlocks = false;
};
} // namespace kxdxfblockscan

bool KxDxfBlockScan::Scan(const QString& path, QStringList* names)
{
    names->clear();
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(QFile::encodeName(path).constData(), "r"),
                                                               &std::fclose);
    if (!file) return false;
    kxdxfblockscan::BlockNames blocks(*names);
    std::string code;
    std::string value;
    // The library's loop: a pair is taken when both lines were read; reading ends at the end of the file.
    while (!std::ferror(file.get())) {
        if (DL_Dxf::getStrippedLine(code, DL_DXF_MAXLINE, file.get()) &&
            DL_Dxf::getStrippedLine(value, DL_DXF_MAXLINE, file.get(), false) &&
            !blocks.Take(static_cast<int>(std::strtol(code.c_str(), nullptr, 10)), value))
            return true;
        if (std::feof(file.get())) {
            blocks.Finish();
            return true;
        }
    }
    names->clear();
    return false;
}
