// KxDrawDoc: the multi-sheet drawing file - loading the sheet blocks, re-linking viewports, writing the layer lines
// and the sheets, and the sheets that a save needs besides the chosen ones.

#include "document/KxDrawDoc.h"

#include "app/KxCoreServices.h"
#include "document/KxDrawDocTexts.h"
#include "drawing/KxPeephole.h"
#include "data/KxDrawData.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "platform/KxFormat.h"
#include "platform/KxTrace.h"
#include "sheet/KxDrawSheet.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
/// Core settings of the drawing files.
constexpr unsigned kDrawFileEncodingSetting = 37; // ENCODING
/// What the sheet constructor and Start add to a sheet's size; taken off a size read, so that a sheet keeps its size
/// through any number of saves and loads.
constexpr double kDrawFileSizeMargin = 1e-5;

/// The key of a file in the marks of partial loads.
QString DrawFileKey(const QString& path)
{
    // canonicalFilePath resolves links and relative parts, so different spellings of one existing
    // file give the same key. It is empty for a file that does not exist, and then the absolute
    // path serves as the key.
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

// Writes the bytes in as many calls as the system needs, since write may take fewer than asked. If
// 4096 of 10000 bytes go out first, the next call starts at offset 4096 with 5904 left. An
// interrupted call is repeated. A result of 0 counts as failure, so the loop cannot spin without
// progress.
bool DrawFileWriteAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += n;
    }
    return true;
}

/// A new empty file beside the target, with the target's permissions (new files: those the umask leaves), holding a
/// copy of the target with copyContent; its path, empty when it cannot be made.
QString DrawFileMakeTemp(const QString& target, bool copyContent)
{
    const QFileInfo info(target);
    // For /a/plan.m the pattern is /a/.~plan.m.XXXXXX. mkstemp replaces the X characters in this
    // buffer, so pattern holds the real name afterwards. The name lies in the target's folder
    // because rename works only within one file system.
    QByteArray pattern =
        QFile::encodeName(info.absolutePath() + QStringLiteral("/.~") + info.fileName() + QStringLiteral(".XXXXXX"));
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) return QString();
    bool ok = true;
    struct stat st{};
    // mkstemp creates the file readable and writable by the owner alone. Without the fchmod in
    // both branches, a save would take away the access that others had.
    if (::stat(QFile::encodeName(target).constData(), &st) == 0) {
        ::fchmod(fd, st.st_mode & 07777);
        if (copyContent) {
            QFile source(target);
            // A target that cannot be read completely makes the whole call fail; otherwise an
            // append would later replace it with a file lacking its old sheets.
            ok = source.open(QIODevice::ReadOnly) && DrawFileWriteAll(fd, source.readAll());
        }
    } else {
        // The umask can be read only by setting it, so the old value is put back at once. A mask
        // of 022 gives the new file the permissions 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }
    ::close(fd);
    if (!ok) {
        ::unlink(pattern.constData());
        return QString();
    }
    return QFile::decodeName(pattern);
}

/// Renames the complete file over the target (a link: over the file it names) and flushes the folder.
bool DrawFileRenameOver(const QString& temp, const QString& target)
{
    // rename over a link would replace the link itself and leave the file behind it unchanged, so
    // the link is resolved first.
    const QString canonical = QFileInfo(target).canonicalFilePath();
    const QString path = canonical.isEmpty() ? target : canonical;
    const int fd = ::open(QFile::encodeName(temp).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    // The content must be on the disk before the name changes; after a power failure the target's
    // name could otherwise lead to an empty or partial file. When the flush fails, the target is
    // not touched.
    const bool flushed = ::fsync(fd) == 0;
    ::close(fd);
    if (!flushed || ::rename(QFile::encodeName(temp).constData(), QFile::encodeName(path).constData()) != 0) {
        kxw::Trace(QStringLiteral("DrawDoc.SaveMetaFile: %s not renamed over %s"), temp, path);
        return false;
    }
    // Flushing the folder makes the new name itself durable. Its result is not checked, because
    // the target is already replaced and the save has succeeded.
    const int dir = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool DrawFileContains(const std::vector<KxDrawSheet*>& sheets, const KxDrawBase* sheet)
{
    return std::any_of(sheets.begin(), sheets.end(),
                       [sheet](const KxDrawSheet* s) { return static_cast<const KxDrawBase*>(s) == sheet; });
}

/// The names of the sheets, each on its own line in single quotes; two line ends after a list that is not empty.
QString DrawFileSheetNames(const std::vector<KxDrawSheet*>& sheets)
{
    // Sheets A and B give "\n'A'\n'B'\n\n"; an empty list gives an empty string, so the message
    // shows no blank lines for it.
    QString names;
    for (const KxDrawSheet* sheet : sheets)
        names += QStringLiteral("\n'") + sheet->GetName() + u'\'';
    if (!names.isEmpty()) names += QStringLiteral("\n\n");
    return names;
}
} // namespace

// ---- Loading ---------------------------------------------------------------------------------------------------

int KxDrawDoc::LoadMetaFile(const QString& path, unsigned headerless, KxFeedback& feedback)
{
    KxFile file;
    file.SetFeedback(&feedback);
    if (!file.Open(path, 1, 13, 26)) return 0;
    // The pending sheet is closed only after the file could be opened, so a failed open leaves it
    // alone. It is also closed before the sheets are counted, so that it is not taken for a loaded
    // one.
    if (!headerless) ClosePendingSheet();
    const int before = static_cast<int>(m_sheets.size());
    const KxDrawFileRecords::Scan scan = KxDrawFileRecords::ScanFile(file, headerless);
    // Without a block nothing is loaded: stray lines are then not reported, no partial mark is
    // set, and the result is 0.
    if (!scan.blocks.empty()) {
        if (scan.strayLine > 0)
            NotePartialLoad(path, scan.strayLine, QString::fromUtf8(kxdrawdoc::kElementsWithoutHeader), feedback);
        // The layer table holds its own states while the sheets and their layers are read.
        KxPeephole* focus = SetLayersNormal(nullptr);
        AddFileLayers(scan.layerDefinitions);
        LoadDrawBlocks(file, scan.blocks, headerless, feedback);
        SetLayersToPeep(focus);
    }
    file.Close();
    RelinkViewports(before);
    // One sheet that reached the list is enough for 1, even when a later block stopped the
    // loading.
    return static_cast<int>(m_sheets.size()) > before ? 1 : 0;
}

void KxDrawDoc::LoadDrawBlocks(KxFile& file, const std::vector<KxDrawFileRecords::Block>& blocks, unsigned headerless,
                               KxFeedback& feedback)
{
    // One answer for missing images for all blocks: once declined, the question does not come again.
    int askImages = 1;
    for (const KxDrawFileRecords::Block& block : blocks) {
        KxDrawSheet* sheet = headerless ? m_pPending : StartFileSheet(file, block.first);
        if (!sheet) {
            if (!headerless)
                NotePartialLoad(file.GetName(), block.first, QString::fromUtf8(kxdrawdoc::kHeaderUnreadable), feedback);
            return;
        }
        sheet->LoadMetaFile(&file, block.first + 1, block.last, headerless, &askImages, feedback);
        AddPendingSheet();
        // The elements the cut plan holds stay; the user learns that the rest is missing, and a save over the
        // file asks first.
        if (!headerless && !block.ended)
            NotePartialLoad(file.GetName(), block.first, QString::fromUtf8(kxdrawdoc::kPlanWithoutEnd), feedback);
    }
}

// Null has three causes: the line cannot be read, it is no valid header, or StartSheet refuses.
// LoadDrawBlocks reports them all as an unreadable header.
KxDrawSheet* KxDrawDoc::StartFileSheet(KxFile& file, std::int64_t line)
{
    QString text;
    if (file.Read(text, static_cast<std::uint64_t>(line), 0) < 0) return nullptr;
    KxDrawFileRecords::Header header;
    if (!KxDrawFileRecords::ReadHeader(text, kxdrawdoc::Text(kxdrawdoc::kUnnamed), header)) return nullptr;
    // A size of 0.5 stands in the file as 0.50001. It is taken back to 0.5 here, and StartSheet
    // makes it 0.50001 again; without this step the sheet would grow by 0.00001 with every load.
    header.params[6] -= kDrawFileSizeMargin;
    header.params[7] -= kDrawFileSizeMargin;
    KxDrawSheet* sheet = StartSheet(header.params, 0, header.type, header.name, -1);
    // RelinkViewports finds the child sheets by this number, so it must be set before the
    // viewports are linked.
    if (sheet) sheet->SetNumber(header.number);
    return sheet;
}

void KxDrawDoc::AddFileLayers(const QStringList& definitions)
{
    KxLayers* layers = m_services.GetLayers();
    const QString backScene = KxLayer::GetDefaultName(KxDrawBase::kLayerBackground);
    for (const QString& definition : definitions) {
        layers->AddLayer(definition);
        // The name is the part of the definition before the first '|'. Layers whose name begins
        // with the default background name, in upper or lower case, are also entered as scene
        // layers in the drawing data.
        const QString name = definition.section(u'|', 0, 0);
        if (!name.startsWith(backScene, Qt::CaseInsensitive)) continue;
        const int index = layers->GetLayerIndex(name, 0);
        if (index >= 0) GetData()->AddSceneLayer(layers->GetLayer(index, 0));
    }
}

// Turns the child numbers of the viewports into sheet pointers. It runs after all blocks are read,
// because a viewport may show a sheet that comes later in the file.
void KxDrawDoc::RelinkViewports(int first)
{
    const int count = static_cast<int>(m_sheets.size());
    for (int i = first; i < count; ++i) {
        KxDrawSheet* sheet = m_sheets[static_cast<size_t>(i)].get();
        for (std::int64_t v = 0; v < sheet->GetPeepholeCount(); ++v) {
            KxPeephole* peephole = sheet->GetPeephole(v);
            const int number = peephole->GetChildIndex();
            KxDrawSheet* child = nullptr;
            // Only sheets from first on are searched, since numbers count within one file and
            // sheets loaded earlier may carry the same ones. With first 3 and count 6, the sheets
            // 5, 4 and 3 are compared in turn, so the last of two equal numbers wins. A number of
            // 0 or less finds nothing, and the viewport gets a null child.
            for (int j = count - 1; j >= first && number > 0 && !child; --j) {
                if (m_sheets[static_cast<size_t>(j)]->GetNumber() == number)
                    child = m_sheets[static_cast<size_t>(j)].get();
            }
            peephole->SetChildSheet(child);
        }
    }
}

void KxDrawDoc::NotePartialLoad(const QString& path, std::int64_t line, const QString& text, KxFeedback& feedback)
{
    m_partialLoads[DrawFileKey(path)] = line;
    kxw::Trace(QStringLiteral("DrawDoc.LoadMetaFile: %s loaded in part, line %d"), path, line);
    feedback.Ask(QString::fromUtf8(kxdrawdoc::kModule), 0, 1055, 0, text, path, line);
}

// Files without a mark may be replaced without a question. For a marked file only the answer 1
// allows it; any other answer stops the save.
int KxDrawDoc::MayReplacePartialFile(const QString& path, KxFeedback& feedback)
{
    const auto found = m_partialLoads.find(DrawFileKey(path));
    if (found == m_partialLoads.end()) return 1;
    return feedback.Ask(QString::fromUtf8(kxdrawdoc::kModule), 0, 1075, 0,
                        QString::fromUtf8(kxdrawdoc::kReplacePartialFile), path, found->second) == 1
               ? 1
               : 0;
}

// ---- Saving ----------------------------------------------------------------------------------------------------

int KxDrawDoc::SaveMetaFile(const QString& path, int openMode, std::vector<KxDrawSheet*>* sheets, unsigned noHeader,
                            int clearModified, int handover, int backup, KxFeedback& feedback)
{
    // A save that starts while another is writing ends at once with 0, because both would renumber
    // the same sheets and switch the same layer states.
    if (m_bWriting) return 0;
    m_bWriting = 1;
    const int saved =
        WriteDrawFile(path, openMode, sheets, noHeader, clearModified, handover, backup, nullptr, feedback);
    m_bWriting = 0;
    return saved;
}

// Writes everything to a temporary file and puts it in the target's place only when every step
// succeeded, so a failure leaves the old file as it was. The questions come before the temporary
// file is made, so a refusal leaves nothing to remove.
int KxDrawDoc::WriteDrawFile(const QString& path, int openMode, std::vector<KxDrawSheet*>* sheets, unsigned noHeader,
                             int clearModified, int handover, int backup, KxDrawBackupFile* backupFile,
                             KxFeedback& feedback)
{
    // The check may add sheets to the caller's list; the writing and the clearing of the modified
    // flags below then include them.
    if (!sheets || !CheckPeepholeSheets(sheets, 0, feedback)) return 0;
    const bool append = openMode == 5;
    if (!backupFile && !append && !MayReplacePartialFile(path, feedback)) return 0;
    const QString temp = DrawFileMakeTemp(path, append);
    if (temp.isEmpty()) {
        kxw::Trace(QStringLiteral("DrawDoc.SaveMetaFile: no file beside %s"), path);
        return 0;
    }
    KxFile file;
    file.SetFeedback(&feedback);
    int written = file.Open(temp, append ? 5 : 4, 13, 26);
    if (written) {
        // An appended file keeps the encoding it has.
        if (!append || file.GetSize() == 0) file.SetEncoding(m_services.GetSetting(kDrawFileEncodingSetting));
        // Layer lines carry the table's own states, not those of a focused viewport.
        KxPeephole* focus = SetLayersNormal(nullptr);
        written = WriteDrawSheets(file, *sheets, noHeader, handover, backup, feedback);
        SetLayersToPeep(focus);
        // Close stands on the left of &&, so the file is closed even after a failed write, which
        // it is told by -1. A failed close also makes the save fail.
        written = file.Close(written ? 0 : -1) && written;
    }
    if (written) written = backupFile ? backupFile->Replace(temp, path) : DrawFileRenameOver(temp, path);
    if (!written) {
        QFile::remove(temp);
        return 0;
    }
    // The flags are cleared only after the target is replaced, so sheets of a failed save still
    // count as modified.
    if (clearModified) {
        for (KxDrawSheet* sheet : *sheets)
            sheet->SetModified(0);
    }
    // A replaced file holds just what was saved, so its mark is out of date. After an append the
    // incomplete part is still in the file and the mark stays.
    if (!backupFile && !append) m_partialLoads.erase(DrawFileKey(path));
    return 1;
}

int KxDrawDoc::WriteDrawSheets(KxFile& file, const std::vector<KxDrawSheet*>& sheets, unsigned noHeader, int handover,
                               int backup, KxFeedback& feedback)
{
    // One counter per layer index, handed from sheet to sheet. Only layers with a count above 0
    // get a line, and these lines come before the sheets.
    std::vector<std::int64_t> counts;
    for (const KxDrawSheet* sheet : sheets)
        sheet->GetUsedLayers(counts, 0, 1);
    KxLayers* layers = m_services.GetLayers();
    // The two lengths can differ: with 12 layers and 9 counters only the indices 0 to 8 are
    // visited.
    const int layerCount = std::min(layers->GetLayerCount(0), static_cast<int>(counts.size()));
    for (int i = 0; i < layerCount; ++i) {
        if (counts[static_cast<size_t>(i)] <= 0) continue;
        if (file.Write(KxDrawFileRecords::LayerLine(layers->GetLayer(i, 0)->GetDefinition()), 0) <= 0) return 0;
    }
    // Viewport records carry their child's number: a sheet left out of the file must not lend an old one.
    for (const auto& listed : m_sheets)
        listed->SetNumber(0);
    // All numbers are given before the first sheet is written. With three sheets, a viewport on
    // the first that shows the third can then already write 3.
    for (size_t i = 0; i < sheets.size(); ++i)
        sheets[i]->SetNumber(static_cast<int>(i + 1));
    for (KxDrawSheet* sheet : sheets) {
        sheet->PrepareOutput(nullptr, nullptr, 1, KxDrawSheet::kOutputFile);
        if (!sheet->SaveMetaFile(&file, sheet->GetName(), nullptr, noHeader, 1, 0, handover, backup, feedback))
            return 0;
    }
    return 1;
}

// Finds the sheet behind a base pointer by comparing addresses, without a downcast. Null and
// sheets outside the list give null, so callers need not test a viewport's child first.
KxDrawSheet* KxDrawDoc::FindListedSheet(const KxDrawBase* sheet) const
{
    for (const auto& listed : m_sheets) {
        if (static_cast<const KxDrawBase*>(listed.get()) == sheet) return listed.get();
    }
    return nullptr;
}

int KxDrawDoc::CheckDxfSheets(std::vector<KxDrawSheet*>* sheets, KxFeedback& feedback)
{
    const QString module = QString::fromUtf8(kxdrawdoc::kModule);
    const auto frames = std::count_if(sheets->begin(), sheets->end(),
                                      [](const KxDrawSheet* sheet) { return sheet->GetType() == kSheetPlanFrame; });
    // More than one plan frame is refused with a message, while an empty list is refused silently.
    if (frames > 1) {
        feedback.Ask(module, kxdrawdoc::kDxfHelp, kxdrawdoc::kDxfPicture, 0, kxdrawdoc::kDxfOneFrame);
        return 0;
    }
    if (sheets->empty()) return 0;
    return CheckPeepholeSheets(sheets, 1, feedback);
}

// Looks in both directions: missing takes sheets that the given ones show, showing takes sheets
// whose viewports show a given or missing one. Only one level is followed downwards: if A shows B
// and B shows C, saving A asks for B but not for C. The result is 0 only when the user cancels.
int KxDrawDoc::CheckPeepholeSheets(std::vector<KxDrawSheet*>* sheets, int framesOnly, KxFeedback& feedback)
{
    // A reference to the caller's list, which therefore must not grow before both passes and the
    // question are done.
    const std::vector<KxDrawSheet*>& given = *sheets;
    std::vector<KxDrawSheet*> missing;
    for (const KxDrawSheet* sheet : given) {
        if (framesOnly && sheet->GetType() != kSheetPlanFrame) continue;
        for (std::int64_t v = 0; v < sheet->GetPeepholeCount(); ++v) {
            KxDrawSheet* child = FindListedSheet(sheet->GetPeephole(v)->GetChildSheet());
            if (child && !DrawFileContains(given, child) && !DrawFileContains(missing, child)) missing.push_back(child);
        }
    }
    std::vector<KxDrawSheet*> showing;
    for (const auto& listed : m_sheets) {
        KxDrawSheet* sheet = listed.get();
        if (sheet->GetPeepholeCount() == 0 || DrawFileContains(given, sheet) || DrawFileContains(missing, sheet) ||
            DrawFileContains(showing, sheet))
            continue;
        // With framesOnly, at most one plan frame is proposed here.
        if (framesOnly && (sheet->GetType() != kSheetPlanFrame || !showing.empty())) continue;
        for (std::int64_t v = 0; v < sheet->GetPeepholeCount(); ++v) {
            const KxDrawBase* child = sheet->GetPeephole(v)->GetChildSheet();
            if (child && (DrawFileContains(given, child) || (!framesOnly && DrawFileContains(missing, child)))) {
                showing.push_back(sheet);
                break;
            }
        }
    }
    if (missing.empty() && showing.empty()) return 1;
    const std::int64_t answer = feedback.Ask(QString::fromUtf8(kxdrawdoc::kModule), kxdrawdoc::kPeepholeSheetsHelp,
                                             kxdrawdoc::kPeepholeSheetsPicture, 0, kxdrawdoc::kPeepholeSheets,
                                             static_cast<std::int64_t>(missing.size()), DrawFileSheetNames(missing),
                                             static_cast<std::int64_t>(showing.size()), DrawFileSheetNames(showing));
    // The answer -3 cancels the save and 1 adds both groups, the missing sheets first. Any other
    // answer goes on with the list as given.
    if (answer == -3) return 0;
    if (answer == 1) {
        sheets->insert(sheets->end(), missing.begin(), missing.end());
        sheets->insert(sheets->end(), showing.begin(), showing.end());
    }
    return 1;
}
