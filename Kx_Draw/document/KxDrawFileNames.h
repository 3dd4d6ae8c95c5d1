#pragma once
// KxDrawFileNames: the decisions of opening and saving drawings that need no window: the extension of drawing
// files, the kind of a path handed to the drawing document, the name the save dialog proposes, the file a
// hand-over writes into its temporary folder, the DXF version of a save type and the list of changed sheets
// that the closing question shows.
//
// Paths use "/" (Qt's separator); an extension is the text after the last "." of the file name.

#include <QString>
#include <QStringList>
#include <vector>

class KxDrawSheet;

class KxDrawFileNames
{
public:
    /// What a path handed to the drawing document is, by its extension (any case).
    enum OpenKind
    {
        kOpenDrawing, ///< ".M", ".MF", or no extension at all
        kOpenArchive, ///< ".MFZ", a hand-over archive
        kOpenForeign, ///< any other extension: not a drawing
    };

    /// The changed sheets of a document and the list the closing question shows.
    struct ChangedSheets
    {
        std::vector<int> indices; ///< list indices of the changed sheets, in list order
        QString list;             ///< "     name" lines joined by "\n", cut with "\n     ..." after index 10
    };

    /// "MF" while the core setting SAVEMF is on, else "M".
    static QString DrawingExtension(int saveMF);
    /// The extension of the path's file name (without the dot); empty when it has none.
    static QString ExtensionOf(const QString& path);
    /// The path with its extension replaced by `extension` (appended when it has none; empty: removed).
    static QString WithExtension(const QString& path, const QString& extension);
    static OpenKind KindOf(const QString& path);
    /// The name the save dialog proposes: the drawing file name; without one the path of the last project
    /// with a path, else the name of the last project with a name, else `folder`/`untitled`; always with the
    /// drawing extension.
    static QString DefaultSaveName(const QString& drawingFile, const QStringList& projectPaths,
                                   const QStringList& projectNames, const QString& folder, const QString& untitled,
                                   int saveMF);
    /// The file a hand-over of save type `type` writes into the temporary folder: the chosen archive's base
    /// name with the drawing extension (type 1) or "DXF" (types 2 to 4).
    static QString HandoverTarget(const QString& tempFolder, const QString& archivePath, int type, int saveMF);
    /// The DXF version code of a save type: 2 (DXF 2012) for type 2, 1 (2004) for 3, 0 (R12) for 4; -1 else.
    static int DxfVersionOfType(int type);
    /// The changed sheets (KxDrawSheet::GetModified) and their list for the closing question.
    static ChangedSheets ListChanged(const std::vector<KxDrawSheet*>& sheets);
};
