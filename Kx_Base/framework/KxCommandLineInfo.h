#pragma once
// KxCommandLineInfo: the command line of the suite's programs. On top of the framework's parameters
// (kxw::CmdLineInfo) it keeps
//  - the flag "T" (any case): start the trace log at once (KxWinApp::StartInitalTrace);
//  - the flags "L=" and "R=" (any case): the start folder, and the file when the value names one, of
//    the left and the right pane;
//  - the positional parameters, counted over every other parameter (flags included):
//      1  the flag "C" starts compare mode (m_nMode 2); anything else is m_strFile and the first file;
//      2  compare mode: the first compare file; otherwise a file, and a name ending in ".CER" (any
//         case) is the macro file of batch mode (m_nMode 1);
//      3  batch mode: the output file; compare mode: the second compare file; otherwise a file;
//      4+ a file.
// A program constructs it, feeds it the arguments (Parse) and reads the members.

#include "platform/KxCmdLineInfo.h"
#include "utilities/KxArrays.h"

#include <QString>

class KxCommandLineInfo : public kxw::CmdLineInfo
{
public:
    KxCommandLineInfo() = default;

    void ParseParam(const QString& param, int flag, int last) override;

    int m_nParams = 0;               ///< parameters counted by the positional rules
    KxStringArray m_aFiles;          ///< documents to open, in command-line order
    int m_bTrace = 0;                ///< the flag "T" was given
    QString m_strFile;               ///< the first positional parameter
    QString m_strMacroFile;          ///< batch mode: the macro file
    QString m_strOutputFile;         ///< batch mode: where the result is saved
    QString m_strCompareFile1;       ///< compare mode: the first file
    QString m_strCompareFile2;       ///< compare mode: the second file
    int m_nMode = 0;                 ///< 0 normal, 1 batch, 2 compare
    QString m_strLeftFolder;         ///< "L=": the folder
    QString m_strLeftFile;           ///< "L=": the file name when the value names a file
    QString m_strRightFolder;        ///< "R=": the folder
    QString m_strRightFile;          ///< "R=": the file name when the value names a file

private:
    /// Splits the value of "L=" (side 1) or "R=" (side 2) into folder and file name.
    void ParseInitFile(const QString& value, int side);
    void ParsePositional(const QString& param, int flag);
};
