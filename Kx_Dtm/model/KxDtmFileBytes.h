#pragma once
// KxDtmFileBytes: the bytes of a terrain-model file read whole into memory for its reader.
//
// The readers do not map the file: a mapping of a file that another program shortens while it is read ends the
// process (SIGBUS) at the first page past the new end, however the reader checks what it reads. Read into memory,
// a shortened file is a read error. The copy runs at memory speed, small beside the triangulation that a read of the
// points runs.

#include <QByteArray>
#include <QString>

class QFile;

class KxDtmFileBytes
{
public:
    /// The bytes of the open file from its start, as many as its size gives when asked. False with the reason when
    /// the file ends before them (another program shortened it) or a read fails; `bytes` is then empty.
    static bool Read(QFile& file, QByteArray& bytes, QString& reason);
};
