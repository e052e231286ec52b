#pragma once
// The PROFIBUS device description (GSD) of the gateway's PROFIBUS-slave model: a fixed text
// whose modules carry the configured input and output byte counts.

#include "common/MakerTexts.h"
#include "common/ProjectXml.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace zfw {

// The most bytes a DP master takes per direction, and the most the file can describe.
inline constexpr int kGsdMaxBytesPerDirection = 244;
// The bytes of one module of the file; the last module of a direction holds the rest.
inline constexpr int kGsdModuleBytes = 64;

struct GsdCounts {
    int GSD_Nb_In = 0;
    int GSD_Nb_Out = 0;
};
// The counts of a ParGen.xml text: "PROFINET_NB_IN" and "PROFINET_NB_OUT", each 0 when missing
// or not an integer.
GsdCounts readGsdCounts(const QByteArray& parGenXml);

// The file's lines. GSD_Nb_In is the gateway's input count (the master's output modules),
// GSD_Nb_Out its output count (the master's input modules). A count of 0 or less gives no
// module on its side; a count above kGsdMaxBytesPerDirection gives no lines at all (the file
// cannot describe it).
QStringList buildGsdLines(int GSD_Nb_In, int GSD_Nb_Out, const MakerTexts& maker);

// The lines as the file holds them: each ends with CR LF, characters outside ASCII become "?".
QByteArray gsdFileBytes(const QStringList& lines);

// The file name for a name chosen in the save dialog: kept when it ends in ".gsd" in any
// letter case, else with ".gsd" appended.
QString gsdFileName(const QString& chosen);

// The modules that carry the given bytes: kGsdModuleBytes each, rounded up; 0 for none.
int gsdModuleCount(int bytes);

// True when a master can take both counts (0 to 244 each).
bool gsdCountsDescribable(int GSD_Nb_In, int GSD_Nb_Out);

// The writer with the two counts it keeps between runs: 0 until the GSD step first reads
// them from ParGen.xml, then as the last run read them.
struct TProfibusGsd : GsdCounts {
    // Writes the whole file for the kept counts to FileName, replacing any file there. Counts
    // that gsdCountsDescribable refuses write nothing and give a failure naming them.
    FileResult Write_GSD_File(const QString& FileName,
                              const MakerTexts& maker = builtInMakerTexts()) const;
};

}  // namespace zfw
