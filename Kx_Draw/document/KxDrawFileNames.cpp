/*
 * Works out file names, file kinds and DXF version codes from plain strings and numbers, and lists
 * the changed sheets, without touching the disk or a window. The path functions share one search
 * for the extension's dot, so they agree on what an extension is. Proposed names and hand-over
 * targets both end in WithExtension, which replaces an extension already there.
 */
#include "document/KxDrawFileNames.h"

#include "sheet/KxDrawSheet.h"

#include <QDir>

namespace
{
/// Index of the dot that starts the extension of the path's file name; -1 without one.
qsizetype DrawFileNamesExtensionDot(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    // A dot in a folder name does not count: "/a.b/plan" has its dot at 2 and its last slash at 4,
    // which gives -1. With neither character both are -1, and the result is -1 too.
    return dot > slash ? dot : -1;
}

/// The last non-empty text of the list; empty when there is none.
QString DrawFileNamesLastNonEmpty(const QStringList& texts)
{
    for (qsizetype i = texts.size() - 1; i >= 0; --i) {
        if (!texts.at(i).isEmpty()) return texts.at(i);
    }
    return QString();
}
} // namespace

QString KxDrawFileNames::DrawingExtension(int saveMF)
{
    return saveMF == 1 ? QStringLiteral("MF") : QStringLiteral("M");
}

QString KxDrawFileNames::ExtensionOf(const QString& path)
{
    const qsizetype dot = DrawFileNamesExtensionDot(path);
    return dot < 0 ? QString() : path.mid(dot + 1);
}

QString KxDrawFileNames::WithExtension(const QString& path, const QString& extension)
{
    const qsizetype dot = DrawFileNamesExtensionDot(path);
    const QString base = dot < 0 ? path : path.left(dot);
    // Only the last extension goes: "plan.v2.m" with "DXF" becomes "plan.v2.DXF".
    return extension.isEmpty() ? base : base + QLatin1Char('.') + extension;
}

KxDrawFileNames::OpenKind KxDrawFileNames::KindOf(const QString& path)
{
    const QString extension = ExtensionOf(path).toUpper();
    if (extension == QLatin1String("MFZ")) return kOpenArchive;
    // A name ending in a dot also has an empty extension and so counts as a drawing.
    if (extension.isEmpty() || extension == QLatin1String("M") || extension == QLatin1String("MF")) return kOpenDrawing;
    return kOpenForeign;
}

QString KxDrawFileNames::DefaultSaveName(const QString& drawingFile, const QStringList& projectPaths,
                                         const QStringList& projectNames, const QString& folder,
                                         const QString& untitled, int saveMF)
{
    QString name = drawingFile;
    // Each fallback runs only while the name is still empty, so the order of these lines is the
    // order of preference.
    if (name.isEmpty()) name = DrawFileNamesLastNonEmpty(projectPaths);
    if (name.isEmpty()) name = DrawFileNamesLastNonEmpty(projectNames);
    if (name.isEmpty()) name = QDir(folder).filePath(untitled);
    return WithExtension(name, DrawingExtension(saveMF));
}

QString KxDrawFileNames::HandoverTarget(const QString& tempFolder, const QString& archivePath, int type, int saveMF)
{
    const QString extension = type == 1 ? DrawingExtension(saveMF) : QStringLiteral("DXF");
    // Without a slash lastIndexOf gives -1, so mid starts at 0 and keeps the whole name.
    const QString name = archivePath.mid(archivePath.lastIndexOf(QLatin1Char('/')) + 1);
    return QDir(tempFolder).filePath(WithExtension(name, extension));
}

int KxDrawFileNames::DxfVersionOfType(int type)
{
    switch (type) {
    case 2:
        return 2;
    case 3:
        return 1;
    case 4:
        return 0;
    default:
        // Type 1, the drawing format, also ends here, as it has no DXF version.
        return -1;
    }
}

KxDrawFileNames::ChangedSheets KxDrawFileNames::ListChanged(const std::vector<KxDrawSheet*>& sheets)
{
    ChangedSheets changed;
    bool listing = true;
    for (int i = 0; i < static_cast<int>(sheets.size()); ++i) {
        if (!sheets[i] || !sheets[i]->GetModified()) continue;
        changed.indices.push_back(i);
        // The indices stay complete even after the text has been cut off.
        if (!listing) continue;
        if (!changed.list.isEmpty()) changed.list += QLatin1Char('\n');
        changed.list += QStringLiteral("     ") + sheets[i]->GetName();
        // Tests the sheet's index, not the number of lines: with sheets 3, 12 and 15 changed, 3
        // and 12 are listed, then "...".
        if (i > 10) {
            changed.list += QStringLiteral("\n     ...");
            listing = false;
        }
    }
    return changed;
}
