// Bytes a local M-Bus master hands over from the line, cut into answers as the wired scan
// over a serial port cuts them: a complete long or short frame at the front is one answer, a
// front that can start no frame is no frame. Each cut must lie inside what arrived and agree
// with the frame's own length; each long frame then goes to the wired decoder.

#include "FuzzSupport.h"

#include "editors/metering/core/MBusDecoder.h"
#include "editors/metering/scan/MBusSerialLine.h"

#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace zfw;
    QByteArray pending(reinterpret_cast<const char*>(data), qsizetype(size));
    // A prefix never decides differently from the whole: 0 (more may come) only while the
    // bytes so far could still be a frame.
    for (qsizetype n = 0; n <= std::min<qsizetype>(pending.size(), 8); ++n) {
        const qsizetype partial = mbusFrameLength(pending.left(n));
        const qsizetype whole = mbusFrameLength(pending);
        if (partial > 0)
            ZFW_FUZZ_CHECK(partial == whole);
        if (partial == -1)
            ZFW_FUZZ_CHECK(whole == -1);
    }
    while (!pending.isEmpty()) {
        const qsizetype frame = mbusFrameLength(pending);
        ZFW_FUZZ_CHECK(frame >= -1 && frame <= pending.size());
        if (frame <= 0) {
            // What no frame starts is handed over whole once the line falls silent.
            break;
        }
        const QByteArray answer = pending.left(frame);
        pending.remove(0, frame);
        if (static_cast<quint8>(answer[0]) == 0x10) {
            ZFW_FUZZ_CHECK(answer.size() == 5);
            continue;
        }
        ZFW_FUZZ_CHECK(answer.size() == static_cast<quint8>(answer[1]) + 6);
        TSlaveMBusList slaves;
        TMBusDecoder decoder(u',');
        bool complete = true;
        const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(answer.constData()),
                                             std::size_t(answer.size()));
        const int index = decoder.Decode_Frame_Wired(bytes, slaves, -1, complete);
        ZFW_FUZZ_CHECK(index == -1 || (index == 0 && slaves.size() == 1));
    }
    return 0;
}
