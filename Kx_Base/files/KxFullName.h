#pragma once
// KxFullName: folder and file name together, plus the copy target of file copies.
//
// Linux: IsEqualName (other) compares with case, because the file system is case-sensitive (two names
// that differ only in case are two files); the design compares without case. The static form keeps its
// case flag. A copy mask without a folder keeps the own folder (the design leaves this open).

#include "files/KxFileName.h"
#include "files/KxPathName.h"

#include <QString>

class KxFolders;
class QCoreApplication;

class KxFullName
{
public:
    explicit KxFullName(const QString& fullPath = QString(), int trusted = 1);

    /// 1 when both the folder and the file-name part were set (a bare file name leaves the folder
    /// empty and answers 0; GetName then puts the working folder in front of it).
    int SetName(const QString& fullPath, int trusted = 1);
    /// Folder path and file name, abbreviated to maxLength characters (0: no limit).
    QString GetName(int maxLength = 0, int withExtension = 1);
    int IsValid() { return m_Path.IsValid() && m_File.IsValid() ? 1 : 0; }

    /// 1 when GetName (0, 1) equals other (with case on Linux, see above).
    int IsEqualName(const QString& other);
    /// 1 when both have the same length and equal characters (exactly, or after ToUpper without caseFlag).
    static int IsEqualName(const QString& name, const QString& other, int caseFlag);

    void SetFolders(KxFolders* folders);
    /// Sets the copy target (the text given to a copy command): its folder, resolved against the own
    /// folder, and the file-name mask.
    int SetCopyMask(const QString& target);
    /// The copy-target folder with its separator.
    QString GetCopyPath() { return m_CopyPath.GetName(-1, 1, 0); }

    KxPathName& PathPart() { return m_Path; }
    KxFileName& FilePart() { return m_File; }
    KxPathName& CopyPathPart() { return m_CopyPath; }

private:
    KxPathName m_Path;
    KxFileName m_File;
    KxPathName m_CopyPath;
    QCoreApplication* m_App = nullptr;
};
