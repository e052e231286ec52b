#pragma once
// Little-endian fields at fixed offsets of a span whose size the caller has checked (a
// sector, a directory entry, a record's data). A field that does not fit reads as 0 rather
// than past the span.

#include "common/ByteReader.h"

#include <cstdint>
#include <span>

#include <QByteArray>

namespace zfw::le {

inline std::uint16_t u16At(std::span<const std::uint8_t> data, std::size_t at)
{
    if (at > data.size())
        return 0;
    ByteReader r(data.subspan(at));
    return r.u16le().value_or(0);
}

inline std::uint32_t u32At(std::span<const std::uint8_t> data, std::size_t at)
{
    if (at > data.size())
        return 0;
    ByteReader r(data.subspan(at));
    return r.u32le().value_or(0);
}

inline std::span<const std::uint8_t> spanOf(const QByteArray& b)
{
    return {reinterpret_cast<const std::uint8_t*>(b.constData()), std::size_t(b.size())};
}

}  // namespace zfw::le
