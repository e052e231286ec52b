#pragma once
// The keys of the grid's look file and of its print settings section, with the kind and range
// of each value, for the loaders and their fuzz targets.

#include "grid/settings/KeyValueFile.h"

#include <vector>

namespace zfw {

std::vector<ValueSchema> visualPropsSchema();
std::span<const ValueSchema> printSettingsSchema();

// A look file read and checked: refused as a whole when a line is bad or a number missing.
KeyValueRead readVisualProps(const QByteArray& bytes);

struct PrintSettingsRead {
    QString error;  // empty: read
    int line = 0;   // the line of the bad entry where it can be found; 0 otherwise
    // Every key of the schema, a missing one with its default.
    QHash<QString, KeyValue> values;
    bool ok() const { return error.isEmpty(); }
};
// The print settings of section Section of the ini file at path, checked as a whole.
PrintSettingsRead readPrintSettings(const QString& path, const QString& section);

}  // namespace zfw
