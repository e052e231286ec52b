#include "editors/metering/scan/MBusSerialLine.h"

#include "editors/metering/scan/MBusGatewayProtocol.h"

#include <array>
#include <utility>

namespace zfw {

namespace {

constexpr std::array kMBusRates = {TBaudrate::br300,   TBaudrate::br600,  TBaudrate::br1200,
                                   TBaudrate::br2400,  TBaudrate::br4800, TBaudrate::br9600,
                                   TBaudrate::br19200, TBaudrate::br38400};

// The bus hands the line back within a few characters of a meter's last byte; a USB adapter
// adds its own latency on top, hence the fixed part.
int silenceFor(qint32 baudrate) { return 50 + 33000 / baudrate; }

bool failWith(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

}  // namespace

qsizetype mbusFrameLength(const QByteArray& data)
{
    if (data.isEmpty())
        return 0;
    const auto byte = [&](qsizetype i) { return static_cast<quint8>(data[i]); };
    switch (byte(0)) {
    case 0x10: return data.size() >= 5 ? 5 : 0;
    case 0x68: {
        if (data.size() < 4)
            return data.size() < 3 || byte(1) == byte(2) ? 0 : -1;
        if (byte(1) != byte(2) || byte(3) != 0x68)
            return -1;
        const qsizetype length = byte(1) + 6;
        return data.size() >= length ? length : 0;
    }
    default: return -1;
    }
}

TSerialScanLine::TSerialScanLine(std::unique_ptr<ISerialDevice> device, IScanClock& clock)
    : m_comm(std::move(device)), m_clock(clock)
{
    // The engine reads at each step; no line event needs a handler.
    (void)m_comm.properties().setMonitorEvents(0);
}

bool TSerialScanLine::open(const QString& device, qint32 baudrate, qint32 parity, QString* error)
{
    std::optional<TBaudrate> rate;
    for (const TBaudrate r : kMBusRates)
        if (baudRateValue(r) == static_cast<std::uint32_t>(baudrate))
            rate = r;
    if (!rate)
        return failWith(error, QStringLiteral("%1 bit/s is no M-Bus speed").arg(baudrate));
    if (parity < 0 || parity > 2)
        return failWith(error, QStringLiteral("Parity %1 is unknown").arg(parity));
    if (device.trimmed().isEmpty())
        return failWith(error, QStringLiteral("No serial device is given"));

    TCommPropertyStore& p = m_comm.properties();
    const TParity parities[] = {TParity::paNone, TParity::paEven, TParity::paOdd};
    for (auto set :
         {p.setDeviceName(device), p.setReadBufSize(4096), p.setWriteBufSize(4096),
          p.setBaudRate(*rate), p.setParity(parities[parity]), p.setDatabits(TDatabits::da8),
          p.setStopbits(TStopbits::sb10), p.setFlowControl(TFlowControl::fcNone)})
        if (set)
            return failWith(error, set->message);
    if (auto failed = m_comm.Open())
        return failWith(error, failed->message);
    m_silence = silenceFor(baudrate);
    m_pending.clear();
    m_broken = false;
    return true;
}

void TSerialScanLine::send(const QByteArray& data)
{
    m_pending.clear();
    m_comm.PurgeIn();
    if (m_comm.Write(data) != data.size())
        m_broken = true;
}

void TSerialScanLine::readWaiting()
{
    QByteArray chunk;
    for (;;) {
        const int n = m_comm.Read(chunk, 4096);
        if (n < 0)
            m_broken = true;
        if (n <= 0)
            return;
        m_pending += chunk;
        m_lastByte = m_clock.tick();
    }
}

std::optional<QByteArray> TSerialScanLine::takeAnswer()
{
    readWaiting();
    if (m_pending.isEmpty())
        return std::nullopt;
    // A long or short frame is complete at its stop byte; waiting for the silence after it
    // would only shorten the time the meter has.
    const qsizetype frame = mbusFrameLength(m_pending);
    if (frame > 0) {
        QByteArray answer = m_pending.left(frame);
        m_pending.remove(0, frame);
        return answer;
    }
    // Anything else is one answer once the line falls silent: one acknowledgement, or what
    // several meters sent at once.
    if (m_pending.size() < kAnswerCapacity
        && m_clock.tick() - m_lastByte < static_cast<quint32>(m_silence))
        return std::nullopt;
    return std::exchange(m_pending, QByteArray());
}

void TSerialScanLine::release()
{
    m_comm.Close();
    m_pending.clear();
}

}  // namespace zfw
