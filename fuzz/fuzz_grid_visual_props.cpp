// The grid's look file: any bytes are read or refused as a whole; a refusal names a line
// within the file or none; a file read has every value of its key's kind within range.

#include "FuzzSupport.h"

#include "grid/settings/VisualProps.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace zfw;
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const std::vector<ValueSchema> schema = visualPropsSchema();
    const KeyValueRead r = readVisualProps(bytes);
    ZFW_FUZZ_CHECK(r.line >= 0 && r.line <= bytes.count('\n') + 1);
    ZFW_FUZZ_CHECK(r.values.size() == schema.size());
    if (r.ok()) {
        for (std::size_t i = 0; i < schema.size(); ++i) {
            if (!r.values[i])
                continue;
            const ValueSchema& s = schema[i];
            const KeyValue& v = *r.values[i];
            if (s.kind == ValueKind::Int)
                ZFW_FUZZ_CHECK(v.number >= s.min && v.number <= s.max);
            if (s.kind == ValueKind::Text)
                ZFW_FUZZ_CHECK(v.text.size() <= s.max);
            if (s.kind == ValueKind::Enum)
                ZFW_FUZZ_CHECK(v.number >= -1 && v.number < int(s.names.size()));
            if (s.kind == ValueKind::Color)
                ZFW_FUZZ_CHECK(parseValue(s, colorValueText(v.color))->color == v.color);
        }
    }
    return 0;
}
