#include "editors/building/UProfibusProfinetSteps.h"

#include "common/ProjectXml.h"
#include "common/UComon.h"
#include "editors/building/core/UGSDMLWriter.h"
#include "editors/building/core/UGSDWriter.h"
#include "platform/Dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zfw {

namespace {

constexpr int kTextOverwrite = 1103;
constexpr int kTextNoParGen = 1104;
constexpr int kTextOverwriteGsdml = 4808;

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Counts a description file cannot describe used to be written as read, giving a file the
// engineering tool refuses or misreads; the user now hears of it first and decides.
QString countsOutside(int in, int out, int limit)
{
    return QStringLiteral(
               "The input byte count %1 or the output byte count %2 lies outside 0 to "
               "%3, which the description file cannot describe.")
        .arg(in)
        .arg(out)
        .arg(limit);
}

bool countsAccepted(bool describable, int in, int out, int limit, IUserDialogs& dialogs,
                    QWidget* parent)
{
    if (describable)
        return true;
    return dialogs.askYesNo(countsOutside(in, out, limit)
                                + QStringLiteral("\nWrite the file anyway?"),
                            parent);
}

}  // namespace

DescriptionStep Create_GSD_File(TProfibusGsd& gsd, const ProgramState& s, IUserDialogs& dialogs,
                                QWidget* parent)
{
    if (!QFileInfo::exists(s.File_ParGen)) {
        dialogs.showError(s.lang(kTextNoParGen), parent);
        return DescriptionStep::NoParGen;
    }
    // The counts stay with the writer whatever follows: a cancelled dialog leaves them read.
    static_cast<GsdCounts&>(gsd) = readGsdCounts(readAll(s.File_ParGen));
    // Mended: a count the file cannot describe was written after a question, and a huge one
    // took minutes and gigabytes. It is refused now: no answer could make the file sound.
    if (!gsdCountsDescribable(gsd.GSD_Nb_In, gsd.GSD_Nb_Out)) {
        dialogs.showError(countsOutside(gsd.GSD_Nb_In, gsd.GSD_Nb_Out, kGsdMaxBytesPerDirection)
                              + QStringLiteral("\nNo file is written."),
                          parent);
        return DescriptionStep::Refused;
    }
    FileDialogRequest request;
    request.folder = s.Dir_Project;
    request.filter = QStringLiteral("Generic Station Description (*.gsd)|*.gsd");
    request.confirmOverwrite = false;  // asked below, once the extension is known
    const auto chosen = dialogs.saveFileName(request, parent);
    if (!chosen)
        return DescriptionStep::Cancelled;
    const QString path = gsdFileName(*chosen);
    if (QFileInfo::exists(path) && !dialogs.askYesNo(s.lang(kTextOverwrite), parent))
        return DescriptionStep::Cancelled;
    const FileResult r = gsd.Write_GSD_File(path);
    if (r.ok)
        return DescriptionStep::Written;
    dialogs.showError(r.message, parent);
    return DescriptionStep::Failed;
}

GsdmlParams Read_GSDML_Param(const ProgramState& s)
{
    return Read_GSDML_Param(QFileInfo::exists(s.File_ParGen) ? readAll(s.File_ParGen)
                                                             : QByteArray());
}

FileResult Write_GSDML_File(const QString& FileName, const ProgramState& s)
{
    return saveFileAtomically(FileName, gsdmlFileBytes(buildGsdmlLines(Read_GSDML_Param(s))));
}

DescriptionStep Create_GSDML_File(const QString& FileName, const ProgramState& s,
                                  IUserDialogs& dialogs, QWidget* parent)
{
    const GsdmlParams p = Read_GSDML_Param(s);
    if (!countsAccepted(gsdmlCountsDescribable(p), p.GSDML_Nb_In, p.GSDML_Nb_Out,
                        kGsdmlMaxBytesPerDirection, dialogs, parent))
        return DescriptionStep::Cancelled;
    FileDialogRequest request;
    request.folder = s.Dir_Project;
    request.fileName = FileName;
    request.filter = QStringLiteral("PROFINET XML (*.xml)|") + FileName;
    request.confirmOverwrite = false;  // the composed name is what is written, asked below
    const auto chosen = dialogs.saveFileName(request, parent);
    if (!chosen)
        return DescriptionStep::Cancelled;
    // Only the chosen folder counts: the composed name is written whatever name was picked.
    const QString path = QDir(QFileInfo(*chosen).absolutePath()).filePath(FileName);
    if (QFileInfo::exists(path) && !dialogs.askYesNo(s.lang(kTextOverwriteGsdml), parent))
        return DescriptionStep::Cancelled;
    const FileResult r = Write_GSDML_File(path, s);
    if (r.ok)
        return DescriptionStep::Written;
    dialogs.showError(r.message, parent);
    return DescriptionStep::Failed;
}

}  // namespace zfw
