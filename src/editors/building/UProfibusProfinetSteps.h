#pragma once
// The main window's PROFIBUS GSD and PROFINET XML steps: read the counts of ParGen.xml, ask
// where to write, confirm overwriting, write the description file. Hidden in this build's
// main window, kept apart from it so that they can be run and tested on their own.

#include "common/ProjectXml.h"
#include "editors/building/core/UGSDMLWriter.h"

#include <QString>

class QWidget;

namespace zfw {

struct ProgramState;
struct TProfibusGsd;
class IUserDialogs;

enum class DescriptionStep {
    Written,
    NoParGen,   // text 1104 shown, nothing written
    Cancelled,  // a dialog was cancelled or a question answered No
    Failed,     // the file could not be written (the user was told)
    Refused,    // the counts cannot be described (the user was told), nothing written
};

// Reads the active project's counts into gsd, where they stay for its Write_GSD_File, and
// writes the GSD of them; counts the file cannot describe are refused.
DescriptionStep Create_GSD_File(TProfibusGsd& gsd, const ProgramState& s, IUserDialogs& dialogs,
                                QWidget* parent);

// The station name and data lengths of the active project's ParGen.xml; the defaults when the
// project has none.
GsdmlParams Read_GSDML_Param(const ProgramState& s);

// Writes the GSDML of the active project's values to FileName (a full path), replacing any
// file there; a failed write says why and leaves the old file whole.
FileResult Write_GSDML_File(const QString& FileName, const ProgramState& s);

// Writes the GSDML named FileName (no folder) into the folder the user chooses.
DescriptionStep Create_GSDML_File(const QString& FileName, const ProgramState& s,
                                  IUserDialogs& dialogs, QWidget* parent);

}  // namespace zfw
