// The factory of the file-type registry: the file object for a type number, and for the column
// formats their descriptor (the CSV separator adapted to the file).

#include "stdfile/KxStdType.h"

#include "app/KxCoreServices.h"
#include "files/KxFile.h"
#include "platform/KxTrace.h"
#include "stdfile/KxCorFile.h"
#include "stdfile/KxDxfFile.h"
#include "stdfile/KxJobXMLFile.h"
#include "stdfile/KxLandXMLFile.h"
#include "stdfile/KxMaXMLFile.h"
#include "stdfile/KxLineFile.h"
#include "stdfile/KxProfileFile.h"
#include "stdfile/KxStdFile.h"
#include "stdfile/KxUniCorFile.h"
#include "stdfile/KxUniGeoFile.h"
#include "stdfile/KxUserFormatEditor.h"
#include "stdfile/KxVertexFile.h"
#include "utilities/KxStrings.h"

#include <QFileInfo>
#include <QStringList>

namespace
{
// The one built-in column format whose descriptor is fitted to the file before use;
// ColumnDescriptor passes it through AdaptCsvFormat.
constexpr unsigned kCsvType = 44;
const QString kModuleStdTypeFactory = QStringLiteral("StdType");
/// String 1003: the function is not implemented yet (NotYetImplemented's message).
constexpr unsigned kStdTypeNotImplementedText = 1003;

/// Code width of the column formats: two digits for the CADdy types 11 and 79, three for 90 and 802.
int CodeWidthOf(unsigned type)
{
    // The result is a selector, not a number of digits: 1 stands for two digits and 2 for three.
    // Every other type, user formats included, gets 0.
    if (type == 11 || type == 79)
        return 1;
    if (type == 90 || type == 802)
        return 2;
    return 0;
}
} // namespace

QString KxStdType::AdaptCsvFormat(const QString& descriptor, const QString& path) const
{
    // QFileInfo reports size 0 for a missing file too, so a file that is yet to be written keeps
    // the descriptor's own separator.
    if (QFileInfo(path).size() < 1)
        return descriptor;
    KxFile file;
    if (!file.Open(path, 0, 13, 26))
        return descriptor;
    QString firstLine;
    file.Read(firstLine, 1, 0);
    file.Close();
    // The comma stays in force when the line holds none of the three characters; replacing the
    // descriptor's comma by itself then changes nothing.
    QChar separator = u',';
    bool found = false;
    // The first of the three characters in the line decides: "P1;10,5;20,3" gives ";" because it
    // stands before the first comma.
    for (const QChar c : firstLine) {
        if (c == u',' || c == u';' || c == u'\t') {
            separator = c;
            found = true;
            break;
        }
    }
    // Trimming keeps blanks around a single value from counting as separators. "P1 10.5 20.3"
    // passes the test, and field 1, the separators, is replaced as a whole instead of only its
    // comma.
    if (!found && firstLine.trimmed().contains(u' ')) {
        QStringList fields = descriptor.split(QChar(0x7f));
        if (fields.size() > 1)
            fields[1] = QStringLiteral(" ") + QChar(0x80) + u'0';
        return fields.join(QChar(0x7f));
    }
    QString adapted = descriptor;
    // Only the first comma is exchanged, so the CSV descriptor must have its separator there, with
    // no comma in the description before it. Later commas stay as they are.
    const qsizetype comma = adapted.indexOf(u',');
    if (comma >= 0)
        adapted[comma] = separator;
    return adapted;
}

std::unique_ptr<KxStdFile> KxStdType::MakeFile(unsigned type, KxPointArray* store, int lineMode, KxFeedback& feedback)
{
    // The user ranges are tested first, so KindOf is asked for built-in numbers only. Type 205
    // gives a column file and 505 a geographic one, whether or not such a user format is stored;
    // SetFileFormat finds that out later.
    const FileKind kind = IsUser(type) ? FileKind::UniCor : IsUserGeo(type) ? FileKind::UniGeo : KindOf(type);
    // A case that breaks instead of returning ends at the not-implemented message below. There is
    // no default, so a compiler can warn when a new FileKind has no case here.
    switch (kind) {
    case FileKind::Cor:
        return std::make_unique<KxCorFile>(static_cast<int>(type));
    case FileKind::Profile:
        return std::make_unique<KxProfileFile>();
    case FileKind::Line:
        return std::make_unique<KxLineFile>();
    case FileKind::Vertex:
        return std::make_unique<KxVertexFile>();
    case FileKind::UniCor:
        return std::make_unique<KxUniCorFile>(static_cast<int>(type), lineMode, CodeWidthOf(type));
    case FileKind::UniGeo:
        return std::make_unique<KxUniGeoFile>(static_cast<int>(type));
    case FileKind::Reb:
        return MakeRebFile(type, store);
    case FileKind::Instrument:
        // A null from the helper must not be returned directly: the break leads to the message, so
        // the user learns why no file was made.
        if (std::unique_ptr<KxStdFile> file = MakeInstrumentFile(type, store, lineMode))
            return file;
        break;
    case FileKind::Card1:
        if (std::unique_ptr<KxStdFile> file = MakeCard1File(type))
            return file;
        break;
    case FileKind::Koo:
        if (std::unique_ptr<KxStdFile> file = MakeKooFile(type, store))
            return file;
        break;
    case FileKind::Mdd:
        return MakeMddFile(type);
    case FileKind::Lss:
        return MakeLssFile();
    case FileKind::Mas:
        return MakeMasFile(type);
    case FileKind::Naumann:
        return MakeNaumannFile(store);
    case FileKind::Edbs:
        return MakeEdbsFile();
    case FileKind::Vermesn:
        return MakeVermesnFile(store, Persist());
    case FileKind::Vermpro:
        return MakeVermproFile(Persist());
    case FileKind::Geograf:
        return MakeGeografFile();
    case FileKind::TiffDGM:
        return MakeTiffDGMFile(store);
    case FileKind::Provi:
        return MakeProviFile(store, Persist());
    case FileKind::Sonar:
        return MakeSonarFile(type, Persist());
    case FileKind::Access:
        return MakeAccessFile();
    case FileKind::LandXML:
        return MakeLandXMLFile(type);
    case FileKind::NAS:
        return MakeNASFile(type);
    case FileKind::Other:
        if (type == KxJobXMLFile::kPointType || type == KxJobXMLFile::kLineType)
            return std::make_unique<KxJobXMLFile>(static_cast<int>(type), store);
        if (type == KxMaXMLFile::kLineType || type == KxMaXMLFile::kPointType)
            return MakeMaXMLFile(type, store);
        if (type == KxDxfFile::kPointType || type == KxDxfFile::kLineType) {
            // Works without services as well: the object types are then null, the attribute count
            // comes from the settings' defaults, and no layers or symbols are set.
            auto file = std::make_unique<KxDxfFile>(store, static_cast<int>(type),
                                                    m_pApp ? m_pApp->GetObjectTypes() : nullptr,
                                                    Setting(KxCoreServices::kMaxAtt));
            if (m_pApp)
                file->SetResources(m_pApp->GetLayers(), m_pApp->GetSymbols());
            return file;
        }
        // Read and written by classes of other subsystems, which are not part of this library.
        kxw::Trace(QStringLiteral("StdType.CreateStdFile: type %d has no file class here"),
                   static_cast<int>(type));
        break;
    case FileKind::None:
        break;
    case FileKind::KML:
        return MakeKMLFile(type);
    case FileKind::Okstra:
        return MakeOkstraFile(type);
    case FileKind::Gnd:
        return MakeGndFile(store);
    case FileKind::Tp3:
        return MakeTp3File(type);
    case FileKind::Hhk:
        return MakeHhkFile(type, store);
    }
    feedback.Ask(kModuleStdTypeFactory, 0, 1065, 0, kStdTypeNotImplementedText);
    return nullptr;
}

std::unique_ptr<KxStdFile> KxStdType::MakeLandXMLFile(unsigned type)
{
    // Setting needs no guard like the one for the object types, as it answers with the default
    // when there are no services.
    return std::make_unique<KxLandXMLFile>(static_cast<int>(type), m_pApp ? m_pApp->GetObjectTypes() : nullptr,
                                           Setting(KxCoreServices::kMaxAtt));
}

std::unique_ptr<KxStdFile> KxStdType::MakeMaXMLFile(unsigned type, KxPointArray* store)
{
    // Whether lines are wanted follows from the type number here, not from the lineMode given to
    // CreateStdFile.
    auto file = std::make_unique<KxMaXMLFile>(static_cast<int>(type), store, type == KxMaXMLFile::kLineType ? 1 : 0);
    if (m_pApp)
        file->SetObjectTypes(m_pApp->GetObjectTypes());
    file->SetAttributeCount(Setting(KxCoreServices::kMaxAtt));
    return file;
}

std::optional<QString> KxStdType::EditorMissing(unsigned type, KxFeedback& feedback)
{
    // The description editor is part of the user-format dialogs; without it a user format that still
    // needs editing cannot be made.
    kxw::Trace(QStringLiteral("StdType.CreateStdFile: type %d needs the description editor"),
               static_cast<int>(type));
    // The message is asked here, and the empty result makes SetFileFormat return at once, so no
    // second message about a rejected descriptor follows.
    feedback.Ask(kModuleStdTypeFactory, 0, 1065, 0, kStdTypeNotImplementedText);
    return std::nullopt;
}

std::optional<QString> KxStdType::ColumnDescriptor(unsigned type, const QString& path, int lineMode,
                                                   KxFeedback& feedback)
{
    if (!IsUser(type)) {
        const QString descriptor = GetDescriptor(type);
        return type == kCsvType ? AdaptCsvFormat(descriptor, path) : descriptor;
    }
    // False for the template and for numbers beyond it: with three user formats, 202 exists and
    // 203 is the template. IsUser has already ensured that the subtraction does not go below zero.
    const bool exists = static_cast<int>(type - kFirstUser) < GetUserCount();
    const QString descriptor = GetUserFormat(type);
    // A stored format is used unchanged unless lines are wanted and it has no line definition;
    // that case goes on to the editor with the stored text as the starting point.
    if (exists && (!lineMode || HasLineDef(descriptor)))
        return descriptor;
    // The editor's mode number tells the cases apart: 2 extends an existing format, 3 defines a
    // new one with lines, and 1 a new one for points.
    KxUserFormatEditor* editor = KxUserFormatEditor::Installed();
    if (!editor)
        return EditorMissing(type, feedback);
    // The new-format entry is defined on the file; a points-only format used for lines gets its line part.
    const QString edited = exists ? editor->EditColumnFormat(path, 2, &descriptor)
                                  : editor->EditColumnFormat(path, lineMode ? 3 : 1, nullptr);
    // An empty text means the editor was cancelled: nothing is stored, and CreateStdFile gives
    // null without a further message.
    if (edited.isEmpty())
        return std::nullopt;
    // Storing puts the format at the end of the list and frees the list, so `type` need not name
    // it afterwards. The edited text itself is returned instead of being read back, and it serves
    // this file even if saving fails.
    AddUserFormat(edited, 0);
    return edited;
}

std::optional<QString> KxStdType::GeoDescriptor(unsigned type, const QString& path, KxFeedback& feedback)
{
    // Geographic formats have no line part, so an existing one is used as it is. With two stored,
    // 501 is taken from the list and 502, the template, goes to the editor.
    if (static_cast<int>(type - kFirstUserGeo) < GetUserGeoCount())
        return GetUserGeoFormat(type);
    KxUserFormatEditor* editor = KxUserFormatEditor::Installed();
    if (!editor)
        return EditorMissing(type, feedback);
    const QString edited = editor->EditGeoFormat(path);
    if (edited.isEmpty())
        return std::nullopt;
    AddUserGeoFormat(edited);
    return edited;
}

bool KxStdType::SetFileFormat(KxStdFile& file, unsigned type, const QString& path, int lineMode,
                              KxFeedback& feedback)
{
    bool accepted = true;
    // The object's class decides, not the type number, so built-in column formats are served here
    // too. Files of other classes need no descriptor and pass as accepted.
    if (auto* columns = dynamic_cast<KxUniCorFile*>(&file)) {
        const std::optional<QString> descriptor = ColumnDescriptor(type, path, lineMode, feedback);
        if (!descriptor)
            return false;
        accepted = columns->SetFormat(*descriptor, nullptr, 0, 0, 0);
    } else if (auto* geographic = dynamic_cast<KxUniGeoFile*>(&file)) {
        const std::optional<QString> descriptor = GeoDescriptor(type, path, feedback);
        if (!descriptor)
            return false;
        accepted = geographic->SetFormat(*descriptor, nullptr, 0, 0);
    }
    // Reached only with a descriptor in hand, so this message means that the file refused it, not
    // that the editor was missing or cancelled.
    if (!accepted)
        feedback.Ask(kModuleStdTypeFactory, 0, 1090, 1, 5592u);
    return accepted;
}

std::unique_ptr<KxStdFile> KxStdType::CreateStdFile(const QString& path, unsigned type, KxPointArray* store,
                                                    int lineMode, KxFeedback& feedback)
{
    // The file object is made before its descriptor is sought, so a type without a file class
    // never opens the editor. If the descriptor fails, the unique_ptr deletes the object on
    // return.
    std::unique_ptr<KxStdFile> file = MakeFile(type, store, lineMode, feedback);
    if (!file || !SetFileFormat(*file, type, path, lineMode, feedback))
        return nullptr;
    // The name is set last, on a file that is ready for use. Until then the steps above get the
    // path as an argument, to read the first CSV line or to open the editor on it.
    file->SetFileName(path);
    return file;
}
