#pragma once
// KxDXFtransLink: base of the DXF pass-through transformers. Execute copies a DXF file group by group into an
// output and hands the objects that carry coordinates to the virtual TransformEntity on the way: the header
// variables "$EXTMIN" and "$EXTMAX", the "VPORT" entries of the tables, every object of the blocks section
// (after SetBlockName with group 2 of each "BLOCK"), the entities of model space (group 67 absent or 0) and
// "VIEWPORT" entities also in paper space (after SetBlockName with an empty name), and the objects
// "ACDB_MLEADEROBJECTCONTEXTDATA_CLASS" and "ACDB_TEXTOBJECTCONTEXTDATA_CLASS".
//
// Only one object is held at a time, so the memory needed does not grow with the file. A pair the transformer
// left as it was is written back byte for byte (code line and value line with their line ends); a changed or
// inserted pair is written with the code as "%3d" and the value text (the value of codes 62 and 70 to 79
// right-aligned in six places). UI thread only.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

class KxFeedback;
class QIODevice;

class KxDXFtransLink
{
public:
    KxDXFtransLink() = default;
    virtual ~KxDXFtransLink() = default;
    KxDXFtransLink(const KxDXFtransLink&) = delete;
    KxDXFtransLink& operator=(const KxDXFtransLink&) = delete;

    /// 1: a batch run (messages go to the reports instead of boxes).
    void SetBatchMode(int batch) { m_bBatch = batch; }
    int GetBatchMode() const { return m_bBatch; }

    /// Copies the DXF file `input` into `output`; progress in percent of the bytes read goes to the feedback,
    /// whose stop ends the copy. Nonzero when the whole input was read and written; 0 when it cannot be read,
    /// is not a DXF group file (a code line that is no number, a code without value line), the output fails
    /// or the run was stopped.
    int Execute(const QString& input, QIODevice& output, KxFeedback& feedback);

    /// One object: codes[0]/values[0] is its name (group 0, or 9 of a header variable). The values may be
    /// changed in place and pairs inserted. The result is the transformer's; the object is written whatever it
    /// returns.
    virtual int TransformEntity(QList<unsigned>* codes, QStringList* values) = 0;
    /// The block whose objects follow; empty outside the blocks section.
    virtual void SetBlockName(const QString& name) = 0;

    /// The value text of a changed or inserted pair as written (right-aligned for codes 62 and 70 to 79).
    static QByteArray FormatPair(unsigned code, const QString& value, const QByteArray& lineEnd);

protected:
    /// Ends the copy after the current object (Execute then answers 0).
    void StopReading() { m_bStop = true; }

private:
    struct Object;
    enum class Section
    {
        None,
        Header,
        Tables,
        Blocks,
        Entities,
        Objects,
        Other
    };
    int Flush(Object& object, QIODevice& output);
    bool IsHanded(const Object& object) const;
    void FollowSections(const Object& object);

    int m_bBatch = 0;
    bool m_bStop = false;
    Section m_section = Section::None;
};
