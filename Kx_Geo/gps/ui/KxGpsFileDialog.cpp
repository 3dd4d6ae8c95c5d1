#include "gps/ui/KxGpsFileDialog.h"

#include "fieldrep/KxGpsType.h"
#include "gps/KxGPSfile.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxFeedback.h"

namespace kxgpsfiledialog
{
constexpr unsigned kTitle = 6190;
constexpr unsigned kAllFilesQuestion = 6191;
/// The question whether the first of several 8-files is loaded (shared with the raw files' choice).
constexpr unsigned kSeveralFilesQuestion = 6357;
constexpr unsigned kQuestionPicture = 1090;

const QString& Module()
{
    static const QString module = QStringLiteral("GpsFile");
    return module;
}

bool Agrees(KxFeedback& feedback, unsigned question, const QString& argument)
{
    return feedback.Ask(Module(), KxGpsFileDialog::kHelpId, kQuestionPicture, 0, question, argument) == 1;
}
} // namespace kxgpsfiledialog

KXW_REGISTER_RESOURCES(KxGpsFileDialog)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, kxgpsfiledialog::kTitle, QStringLiteral("GNSS-Basislinien laden"));
    r.AddString(module, kxgpsfiledialog::kAllFilesQuestion,
                QStringLiteral("Der Dateityp 'Alle Dateien' wird als Standardtyp (%s) interpretiert. Sind Sie damit "
                               "einverstanden?|&Ja|&Nein"));
}

KxGpsFileDialog::KxGpsFileDialog(kxw::Wnd* parent) : KxFileDialog(1, QString(), QString(), 0, QString(), parent)
{
    SetHelpID(kHelpId);
}

bool KxGpsFileDialog::OnInitDialog()
{
    const KxGpsType types;
    m_pTitle = kxw::StringTable::Load(kxgpsfiledialog::kTitle);
    m_Flags = kAllowMultiSelect | kFileMustExist;
    m_pFilter.clear();
    for (int index = 0; index < types.GetTypeCount(); ++index)
        m_pFilter += types.GetFilterDesc(index) + u'|' + types.GetFilter(index) + u'|';
    m_nFilterIndex = types.GetDefaultIndex() + 1;
    return KxFileDialog::OnInitDialog();
}

QStringList KxGpsFileDialog::GetPaths() const
{
    QStringList paths;
    unsigned position = GetStartPosition();
    while (position != 0 && paths.size() < GetSelectedCount())
        paths << GetNextPathName(position);
    return paths;
}

unsigned KxGpsFileDialog::QueryFileType(QStringList& files, KxFeedback& feedback, kxw::Wnd* parent)
{
    using namespace kxgpsfiledialog;
    files.clear();
    KxGpsFileDialog dialog(parent);
    if (dialog.DoModal() != IDOK) return 0;
    const KxGpsType types;
    int index = dialog.GetTypeIndex();
    if (index < 0) {
        index = types.GetDefaultIndex();
        if (!Agrees(feedback, kAllFilesQuestion, types.GetDescription(index))) return 0;
    }
    const QStringList paths = dialog.GetPaths();
    if (paths.isEmpty()) return 0;
    const unsigned type = types.GetType(index);
    if (type != KxGPSfile::kNativeType) {
        files = paths;
        return type;
    }
    if (paths.size() > 1 && !Agrees(feedback, kSeveralFilesQuestion, paths.front())) return 0;
    files = {paths.front()};
    return type;
}
