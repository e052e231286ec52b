// The grid's print settings section: any bytes as an ini file are read or refused as a whole;
// a section read has every key of the schema with a value within its range. A key written into
// the section of any text file is read back with its value.

#include "FuzzSupport.h"

#include "grid/settings/VisualProps.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace zfw;
    static const QString dir = fuzz::scratchDir("grid_print_settings");
    static int n = 0;
    // A new name each run: the ini reader keeps what it read of a path.
    const QString path = dir + QStringLiteral("/print%1.ini").arg(n++);
    const QByteArray bytes = fuzz::bytesOf(data, size);
    if (isTextBytes(bytes)) {
        const QByteArray written = writeIniSection(bytes, QStringLiteral("Print"),
                                                   {{QStringLiteral("FuzzKey"),
                                                     QStringLiteral("v 1")}});
        ZFW_FUZZ_CHECK(isTextBytes(written));
        const auto entries = readIniSection(written, QStringLiteral("Print"));
        ZFW_FUZZ_CHECK(entries.value(QStringLiteral("fuzzkey")).value == QLatin1String("v 1"));
    }
    ZFW_FUZZ_CHECK(fuzz::writeBytes(path, bytes));
    const PrintSettingsRead r = readPrintSettings(path, QStringLiteral("Print"));
    QFile::remove(path);
    ZFW_FUZZ_CHECK(r.line >= 0);
    if (r.ok()) {
        const std::span<const ValueSchema> schema = printSettingsSchema();
        ZFW_FUZZ_CHECK(r.values.size() == qsizetype(schema.size()));
        for (const ValueSchema& s : schema) {
            const KeyValue v = r.values.value(QLatin1String(s.key));
            if (s.kind == ValueKind::Int)
                ZFW_FUZZ_CHECK(v.number >= s.min && v.number <= s.max);
            if (s.kind == ValueKind::Text)
                ZFW_FUZZ_CHECK(v.text.size() <= s.max);
        }
    }
    return 0;
}
