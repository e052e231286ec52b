/*
 * Simulates a wired M-Bus line for the scan tests. send() parses each request the engine writes:
 * gateway mode commands, short frames by primary address or by the selected secondary address,
 * secondary selections and application resets. It queues the line's answers, which takeAnswer()
 * hands out first in, first out. Each meter has a State that tracks the frame it is on and the
 * last FCB it saw, so a repeated REQ_UD2 either resends or advances, and requestFrame() builds the
 * answer with frameOf(). A meter marked late has its answer held back and filed only at the start
 * of the following send().
 */
#include "FakeGatewayLine.h"

#include <algorithm>

namespace zfw::test {

namespace {

// Packs the two decimal digits at at and at+1 into one BCD byte: for "12345670", at 6 gives 0x70.
quint8 bcdPair(const QString& ident, int at)
{
    return static_cast<quint8>((ident[at].digitValue() << 4) | ident[at + 1].digitValue());
}

// In a selection, a nibble of 0x0F accepts any digit; any other nibble must equal the digit.
bool digitMatches(const QString& ident, int at, quint8 nibble)
{
    return nibble == 0x0F || ident[at].digitValue() == nibble;
}

}  // namespace

// Wraps the body in a start byte, the length twice, a start byte, then the checksum and the stop
// byte. The checksum is the sum of the body bytes modulo 256. For ident "12345670" the
// identification bytes come out 70 56 34 12. Both length bytes count only the body.
QByteArray FakeGatewayLine::frameOf(const LineMeter& meter, int address, int n)
{
    QByteArray body;
    body.append(char(0x08)).append(static_cast<char>(address)).append(char(0x72));
    // Identification number least significant byte first, then manufacturer, version,
    // medium (water), access number, status and signature.
    for (int at = 6; at >= 0; at -= 2)
        body.append(static_cast<char>(bcdPair(meter.ident, at)));
    body.append(QByteArray::fromHex("2440 01 07 00 00 0000"));
    // One volume record whose value is the frame number, then 1Fh when more frames follow.
    body.append(QByteArray::fromHex("0413")).append(static_cast<char>(n)).append(3, char(0));
    // With frames 2, frame 0 ends with 1Fh and frame 1 does not.
    if (n + 1 < meter.frames)
        body.append(char(0x1F));
    QByteArray frame;
    frame.append(char(0x68)).append(static_cast<char>(body.size()));
    frame.append(static_cast<char>(body.size())).append(char(0x68)).append(body);
    quint8 sum = 0;
    for (char b : body)
        sum = static_cast<quint8>(sum + static_cast<quint8>(b));
    frame.append(static_cast<char>(sum)).append(char(0x16));
    return frame;
}

void FakeGatewayLine::requestFrame(size_t meterIndex, int address, int fcb)
{
    // The first request after a reset (lastFcb -1) gets frame 0, an unchanged FCB resends the same
    // frame, and advancing stops at the last frame. With frames 2, FCB 1, 0, 1 yields frames 0, 1,
    // 1.
    State& s = m_state[meterIndex];
    // A toggled FCB acknowledges the last frame and asks for the next one.
    if (s.lastFcb >= 0 && fcb != s.lastFcb)
        s.frame = std::min(s.frame + 1, meters[meterIndex].frames - 1);
    s.lastFcb = fcb;
    const QByteArray frame = frameOf(meters[meterIndex], address, s.frame);
    // A late meter's frame is not queued now; it replaces any frame held earlier.
    if (meters[meterIndex].late)
        m_lateAnswer = frame;
    else
        m_answers.push_back(frame);
}

void FakeGatewayLine::send(const QByteArray& data)
{
    sent.push_back(data);
    // Answers not taken since the previous send are discarded, so each send sees only its own
    // answers, after the held late one.
    m_answers.clear();
    if (m_lateAnswer) {
        m_answers.push_back(*m_lateAnswer);
        m_lateAnswer.reset();
    }
    // Meters may be set after construction, so the states are sized to them on every send; new
    // entries start at frame 0 with no FCB seen.
    m_state.resize(meters.size());
    const auto byte = [&](int i) { return static_cast<quint8>(data[i]); };

    if (data == gateway::kEnableAnalyzerMode) {
        m_answers.push_back(analyzerReply.isEmpty() ? gateway::analyzerEnabledReply()
                                                    : analyzerReply);
    } else if (data == gateway::kDisableAnalyzerMode) {
        if (answerDisable)
            m_answers.push_back(gateway::analyzerDisabledReply());
    } else if (data.startsWith("Brenik_S_M:")) {
        m_answers.push_back(gateway::lineSetReply());
    } else if (data.size() == 5 && byte(0) == 0x10) {
        const int c = byte(1);
        const int a = byte(2);
        // 0x40 is SND_NKE, as Build_SND_NKE in the tests sends it; it resets every meter at that
        // address. Address 253 is acknowledged only while a selection is active, 255 never, and
        // any other address only when a meter holds it; otherwise the line stays silent.
        if (c == 0x40) {
            for (size_t i = 0; i < meters.size(); ++i)
                if (meters[i].primary == a)
                    m_state[i] = {};
            if (a == 253 && !m_selected.empty())
                m_answers.push_back(QByteArray(1, char(0xE5)));
            else if (a != 255 && a != 253
                     && std::any_of(meters.begin(), meters.end(),
                                    [&](const LineMeter& m) { return m.primary == a; }))
                m_answers.push_back(QByteArray(1, char(0xE5)));
        } else {
            // The FCB is bit 0x20 of the control field.
            const int fcb = (c & 0x20) ? 1 : 0;
            if (a == 253) {
                if (m_selected.size() == 1)
                    requestFrame(m_selected[0], 253, fcb);
                else if (m_selected.size() > 1)
                    m_answers.push_back(QByteArray::fromHex("68FF1A6808FD72"));
            } else {
                // Every meter sharing the primary address answers, each queuing its own frame; an
                // address no meter holds gets nothing.
                for (size_t i = 0; i < meters.size(); ++i)
                    if (meters[i].primary == a)
                        requestFrame(i, a, fcb);
            }
        }
    } else if (data.size() == 17 && byte(0) == 0x68 && byte(6) == 0x52) {
        m_selected.clear();
        for (size_t i = 0; i < meters.size(); ++i) {
            bool match = true;
            // ID1..ID4 carry D7D8, D5D6, D3D4, D1D2.
            for (int pair = 0; pair < 4; ++pair) {
                // ID1 0x7F selects ident "12345670": its high nibble 7 equals ident[6], and F
                // accepts any ident[7].
                const quint8 id = byte(7 + pair);
                const int at = 6 - 2 * pair;
                match = match && digitMatches(meters[i].ident, at, id >> 4)
                        && digitMatches(meters[i].ident, at + 1, id & 0x0F);
            }
            if (match) {
                m_selected.push_back(i);
                m_state[i] = {};
            }
        }
        // Nothing matched: the gateway's no-meter reply.
        if (m_selected.empty())
            m_answers.push_back(gateway::noSlaveReply());
        else if (m_selected.size() == 1 || mergedAcks)
            m_answers.push_back(QByteArray(1, char(0xE5)));
        else
            m_answers.push_back(QByteArray::fromHex("E5F3E5"));  // a collision
    } else if (data.size() >= 9 && byte(0) == 0x68 && byte(6) == 0x50) {
        const int a = byte(5);
        if (std::any_of(meters.begin(), meters.end(),
                        [&](const LineMeter& m) { return m.primary == a; }))
            m_answers.push_back(QByteArray(1, char(0xE5)));
    }
}

// Returns an empty optional once the queue is drained.
std::optional<QByteArray> FakeGatewayLine::takeAnswer()
{
    if (m_answers.empty())
        return std::nullopt;
    QByteArray answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

// Counts the entries in sent whose bytes start with prefix.
int FakeGatewayLine::count(const QByteArray& prefix) const
{
    return static_cast<int>(std::count_if(sent.begin(), sent.end(), [&](const QByteArray& s) {
        return s.startsWith(prefix);
    }));
}

}  // namespace zfw::test
