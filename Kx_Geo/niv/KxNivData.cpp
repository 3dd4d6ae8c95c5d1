#include "niv/KxNivData.h"

#include "api/KxProject.h"
#include "niv/KxNivSelectDecision.h"
#include "rawfile/KxNivFile.h"
#include "utilities/KxFeedback.h"

#include <QFileInfo>

KxNivData::KxNivData(const KxProject* project) : m_project(project) {}

bool KxNivData::Select(KxFeedback& feedback)
{
    KxNivSelectDecision decision;
    if (!feedback.Decide(decision) || !decision.accepted || !Read(decision.path, feedback))
        return false;
    m_checkOption = decision.check;
    return true;
}

bool KxNivData::Read(const QString& path, KxFeedback& feedback)
{
    KxNivFile file(feedback);
    if (file.Open(path, 1) != 1)
        return false;
    std::vector<std::unique_ptr<KxNivPart>> sections = KxNivPart::ReadSections(file);
    m_damagedRecords = file.GetWarningCount();
    file.Close(0);
    m_lines.clear();
    for (std::unique_ptr<KxNivPart>& section : sections) {
        auto line = std::make_unique<KxNivLine>();
        line->AddPart(std::move(section));
        m_lines.push_back(std::move(line));
    }
    m_fileName = path;
    return true;
}

KxNivLine* KxNivData::GetLine(std::int64_t n) const
{
    return n >= 0 && n < GetLineCount() ? m_lines[std::size_t(n)].get() : nullptr;
}

QString KxNivData::GetFileName() const
{
    if (!m_fileName.isEmpty() || !m_project)
        return m_fileName;
    QString name = m_project->GetName(1);
    if (name.isEmpty())
        return m_project->GetName(0);
    const QFileInfo info(name);
    return info.suffix().isEmpty() ? name + QStringLiteral(".Z")
                                   : name.left(name.size() - info.suffix().size()) + QStringLiteral("Z");
}
