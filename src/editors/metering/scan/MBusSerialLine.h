#pragma once
// The wired scan's line through a local M-Bus master on a serial port: frames go out as they
// are, and the bytes that come back are cut into answers. A serial line has no datagrams, so
// an answer ends where a complete long or short frame ends, or else where the line falls
// silent (a single acknowledgement, a collision of several meters, a broken frame).
//
// The old engine opened the port but ignored every byte it received, so each wait timed out
// and a line full of meters ended as a normal scan that found none.
//
// Threads: open() on the caller's thread while no scan runs; send, takeAnswer and release on
// the engine thread during the scan. The object must be made and destroyed on one thread.

#include "editors/metering/scan/CommDevice.h"
#include "editors/metering/scan/MBusWiredScan.h"

#include <memory>

namespace zfw {

// The length of the complete frame data starts with: 0 while more bytes could still make
// one, -1 when data does not start with a long (68h L L 68h) or short (10h) frame.
qsizetype mbusFrameLength(const QByteArray& data);

class TSerialScanLine final : public IScanLine {
public:
    TSerialScanLine(std::unique_ptr<ISerialDevice> device, IScanClock& clock);

    // Opens the device (a name under /dev or a full path) at the M-Bus line's speed and
    // parity (0 none, 1 even, 2 odd), 8 data bits, 1 stop bit, no flow control. False with
    // *error set for a speed or parity the port does not know or a device that cannot be
    // opened; the port is closed then.
    bool open(const QString& device, qint32 baudrate, qint32 parity, QString* error);
    bool isOpen() const { return m_comm.Enabled(); }

    // Drops what is still waiting from earlier sends, then writes data.
    void send(const QByteArray& data) override;
    std::optional<QByteArray> takeAnswer() override;
    void release() override;
    // A write or read failed since open (a device unplugged): no answer can come any more.
    bool broken() const override { return m_broken; }

    // The silence after the last byte that ends an answer, in milliseconds.
    int silence() const { return m_silence; }

private:
    void readWaiting();

    TComm m_comm;
    IScanClock& m_clock;
    QByteArray m_pending;
    quint32 m_lastByte = 0;
    int m_silence = 0;
    bool m_broken = false;
};

}  // namespace zfw
