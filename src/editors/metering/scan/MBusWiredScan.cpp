/*
 * Runs one wired M-Bus scan as a state machine, one step per Scan_Decode call. Scan_Decode picks
 * opening, primary, secondary or closing work from the range Step_Scan lies in. Over Ethernet the
 * opening puts the gateway into analyzer mode and sets its line; a serial line goes straight to
 * the search. The primary search asks addresses 0 to 250 in turn; the secondary search narrows a
 * secondary address digit by digit, selecting through address 253. Each send stores the wait state
 * and start tick, and the wait state polls the line until an answer or the time-out decides; a
 * wrong gateway reply or a broken line jumps to the closing steps with result 2.
 */
#include "editors/metering/scan/MBusWiredScan.h"

#include "editors/metering/core/MBusScanWriters.h"

#include <span>

namespace zfw {

namespace {

// ID_Dev_Primary starts at -1 and is raised before each use, so the search covers 0 to 250 and
// ends once it would reach 251.
constexpr int kLastPrimaryAddress = 250;
constexpr quint8 kBroadcast = 255;
constexpr quint8 kSelected = 253;
// Pauses in milliseconds, slept before each send of the primary and secondary searches.
constexpr int kPrimaryPause = 500;
constexpr int kSecondaryPause = 800;
// The closing sends the disable command at most this often before it ends anyway.
constexpr int kClosingTries = 3;

}  // namespace

TWiredScanMachine::TWiredScanMachine(IScanLine& line, IScanClock& clock, ProgressCallback progress,
                                     SlaveCallback slaveRead, ReportCallback report)
    : m_line(line), m_clock(clock), m_progress(std::move(progress)),
      m_slaveRead(std::move(slaveRead)), m_report(std::move(report))
{
}

// Leaves the slave list as it is, so meters of an earlier scan stay unless clearSlaves was called;
// FResult becomes 1 at the first step.
void TWiredScanMachine::begin(const TWiredScanSettings& settings)
{
    m_settings = settings;
    m_decoder.decimalSeparator = settings.DecimalSeparator;
    // RemoteTimeout adds 10000 ms to every time-out computed from Add_TimeOut.
    Add_TimeOut = settings.RemoteTimeout ? 10000 : 0;
    Step_Scan = StepEnableAnalyzer;
    FStopScan = false;
    FAbortScan = false;
    FInScan = true;
}

bool TWiredScanMachine::waiting() const
{
    if (!FInScan)
        return false;
    switch (Step_Scan) {
    case StepWaitAnalyzer:
    case StepWaitLine:
    case StepWaitBroadcastNke:
    case StepWaitAppReset:
    case StepWaitNke:
    case StepWaitData:
    case StepWaitSelectedNke:
    case StepWaitBroadcastAppReset:
    case StepWaitSecondaryBroadcastNke:
    case StepWaitSelectedData:
    case StepWaitDisableAnalyzer: return true;
    default:
        // Digit wait states lie at odd offsets from StepFirstDigit: digit 1 selects at 108 and
        // waits at 109, digit 8 waits at 123.
        return Step_Scan > StepFirstDigit && Step_Scan <= StepLastDigitWait
               && (Step_Scan - StepFirstDigit) % 2 == 1;
    }
}

void TWiredScanMachine::send(const QByteArray& data, int nextState)
{
    // The wait state is set before the write, and the start tick is taken after it, so the
    // time-out counts from when the send returned.
    Step_Scan = nextState;
    m_line.send(data);
    Start_Send = m_clock.tick();
}

TWiredScanMachine::Answer TWiredScanMachine::awaitAnswer(std::optional<QByteArray>& answer)
{
    // A taken answer wins over an expired time-out, so a reply that arrived late still counts.
    answer = m_line.takeAnswer();
    if (answer)
        return Answer::Taken;
    return timedOut() ? Answer::TimedOut : Answer::Pending;
}

void TWiredScanMachine::fail()
{
    FResult = 2;
    Step_Scan = StepClose;
}

bool TWiredScanMachine::awaitReply(const QByteArray& expected, int next)
{
    std::optional<QByteArray> answer;
    switch (awaitAnswer(answer)) {
    case Answer::Pending: return false;
    case Answer::Taken:
        // Compared byte for byte: any other reply fails the scan just as a missing one does.
        if (*answer == expected) {
            Step_Scan = next;
            return true;
        }
        fail();
        return false;
    case Answer::TimedOut: fail(); return false;
    }
    return false;
}

void TWiredScanMachine::awaitAck(int next)
{
    std::optional<QByteArray> answer;
    const Answer result = awaitAnswer(answer);
    // Anything but an acknowledgement is dropped; the wait then ends only with its time-out.
    if ((result == Answer::Taken && (isSingleCharacterAck(*answer) || timedOut()))
        || result == Answer::TimedOut)
        Step_Scan = next;
}

void TWiredScanMachine::notify(int kind, int address, int found, int scanKind)
{
    if (!m_progress)
        return;
    // The receiver's fault must not end the scan half way, with the gateway left in
    // analyzer mode, nor end the engine thread with it.
    try {
        m_progress(kind, address, found, scanKind);
    } catch (...) {
    }
}

void TWiredScanMachine::notifyRead()
{
    if (!m_slaveRead)
        return;
    try {
        // The receiver gets its own copy, so later frames decoded into the list do not change what
        // it holds.
        m_slaveRead(std::make_shared<const TSlave_MBus>(
            *Slave_MBus_List[static_cast<size_t>(Index_Device)]));
    } catch (...) {
    }
}

bool TWiredScanMachine::decodeFrame(const QByteArray& frame, bool& complete)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(frame.constData());
    // The first frame of a meter passes -1 and the decoder picks its entry; follow-up frames go
    // into the entry the first one chose.
    const int into = Num_Frame_Read == 0 ? -1 : Index_Device;
    const int index = m_decoder.Decode_Frame_Wired(
        std::span<const std::uint8_t>(bytes, static_cast<size_t>(frame.size())), Slave_MBus_List,
        into, complete);
    if (index < 0)
        return false;
    Index_Device = index;
    ++Num_Frame_Read;
    return true;
}

void TWiredScanMachine::digitStep(int k)
{
    if (FStopScan) {
        Step_Scan = StepClose;
        return;
    }
    const auto at = static_cast<size_t>(k - 1);
    // Raising this digit resets every later one to -1. Starting from all -1, digit 1 becomes 0
    // with digits 2 to 8 at -1.
    ++m_digits[at];
    for (size_t i = at + 1; i < m_digits.size(); ++i)
        m_digits[i] = -1;
    // Past 9 the digit is exhausted: back to the previous digit's select step, or, for digit 1,
    // the whole secondary search is done and the end notice gets type 2.
    if (m_digits[at] > 9) {
        if (k == 1) {
            Type_To_Send_In_Last_Step = 2;
            Enable_Send_In_Last_Step = true;
            Step_Scan = StepClose;
        } else {
            Step_Scan = digitStepState(k - 1);
        }
        return;
    }
    m_clock.sleep(kSecondaryPause);
    // digitStepState(k) + 1 is this digit's wait state.
    send(Build_Select_Secondary(m_digits, cField()), digitStepState(k) + 1);
}

void TWiredScanMachine::digitWait(int k, Answer result, const std::optional<QByteArray>& answer)
{
    if (result == Answer::Pending)
        return;
    // No reply means no meter matches this value, so the same digit tries its next value.
    if (result == Answer::TimedOut) {
        Step_Scan = digitStepState(k);
        return;
    }
    // A single acknowledgement means one meter is selected: it is read, then Sec_Add_Next_Step
    // brings the search back to this digit.
    if (isSingleCharacterAck(*answer)) {
        Num_Frame_Read = 0;
        Sec_Add_Next_Step = digitStepState(k);
        Step_Scan = StepSelectedRequest;
    } else if (k < 8 && *answer == gateway::noSlaveReply()) {
        // The no-slave reply is handled like silence for digits 1 to 7.
        Step_Scan = digitStepState(k);
    } else if (k < 8) {
        // Several meters answered at once: fix the next digit too.
        Step_Scan = digitStepState(k + 1);
    } else {
        // All digits are fixed and still no single answer: go on with the next value.
        Step_Scan = digitStepState(8);
    }
}

void TWiredScanMachine::Scan_Decode()
{
    if (!FInScan)
        return;
    // An abort jumps straight to the closing steps, dropping any wait in progress.
    if (FAbortScan)
        Step_Scan = StepClose;
    // Every later wait would time out, and the scan would end as if the line were empty.
    const bool closing = Step_Scan >= StepClose && Step_Scan <= StepEnd;
    if (!closing && m_line.broken())
        fail();

    if (Step_Scan == StepEnableAnalyzer || Step_Scan == StepWaitAnalyzer || Step_Scan == StepSetLine
        || Step_Scan == StepWaitLine)
        openingStep();
    else if (Step_Scan >= StepPrimaryStart && Step_Scan <= StepWaitData)
        primaryStep();
    else if (Step_Scan >= StepSecondaryStart && Step_Scan <= StepWaitSelectedData)
        secondaryStep();
    else if (Step_Scan >= StepClose && Step_Scan <= StepEnd)
        closingStep();
    else
        Step_Scan = StepClose;  // no step of the table: close down rather than spin
}

void TWiredScanMachine::openingStep()
{
    const bool ethernet = m_settings.Select_Hardware == TSelectHard::shEthernet;
    const int searchStart = m_settings.ScanType == TScanType::saPrimaryAddress ? StepPrimaryStart
                                                                               : StepSecondaryStart;
    switch (Step_Scan) {
    case StepEnableAnalyzer:
        Enable_Send_In_Last_Step = false;
        FResult = 1;
        // A serial line has no gateway to set up, so both opening steps go straight to the search.
        if (!ethernet) {
            Step_Scan = searchStart;
            break;
        }
        TimeOut_Calc = commandTimeOut(Add_TimeOut);
        send(gateway::kEnableAnalyzerMode, StepWaitAnalyzer);
        break;
    case StepWaitAnalyzer:
        if (awaitReply(gateway::analyzerEnabledReply(), StepSetLine))
            ID_Dev_Primary = -1;
        break;
    case StepSetLine:
        FResult = 1;
        if (!ethernet) {
            Step_Scan = searchStart;
            break;
        }
        TimeOut_Calc = commandTimeOut(Add_TimeOut);
        send(Build_Set_MBus_Line(static_cast<quint32>(m_settings.Baudrate), m_settings.Parity),
             StepWaitLine);
        break;
    case StepWaitLine: awaitReply(gateway::lineSetReply(), searchStart); break;
    default: Step_Scan = StepClose; break;
    }
}

void TWiredScanMachine::primaryStep()
{
    // After an application reset or an address, SND_NKE comes first only when the settings ask for
    // it.
    const auto afterReset = [&] { return m_settings.SND_NKE ? StepNke : StepRequest; };
    std::optional<QByteArray> answer;
    switch (Step_Scan) {
    case StepPrimaryStart:
        TimeOut_Calc = shortTimeOut(m_settings.Baudrate, Add_TimeOut);
        ID_Dev_Primary = -1;
        notify(1, 0, 0, 1);
        m_clock.sleep(kPrimaryPause);
        send(Build_SND_NKE(kBroadcast), StepWaitBroadcastNke);
        break;
    case StepWaitBroadcastNke:
        // The broadcast reset gets no acknowledgement to check: any answer or the time-out moves
        // on.
        if (awaitAnswer(answer) != Answer::Pending)
            Step_Scan = StepNextAddress;
        break;
    case StepNextAddress:
        TimeOut_Calc = shortTimeOut(m_settings.Baudrate, Add_TimeOut);
        Num_Frame_Read = 0;
        ++ID_Dev_Primary;
        if (ID_Dev_Primary > kLastPrimaryAddress || FStopScan) {
            // The end notice is sent with type 1, both after address 250 and after a stop.
            Type_To_Send_In_Last_Step = 1;
            Enable_Send_In_Last_Step = true;
            FResult = 1;
            Step_Scan = StepClose;
        } else {
            Step_Scan = m_settings.App_Reset ? StepAppReset : afterReset();
        }
        break;
    case StepAppReset:
        m_clock.sleep(kPrimaryPause);
        send(Build_App_Reset(static_cast<quint8>(ID_Dev_Primary), m_settings.App_Reset_Byte,
                             cField()),
             StepWaitAppReset);
        break;
    case StepWaitAppReset: awaitAck(afterReset()); break;
    case StepNke:
        m_clock.sleep(kPrimaryPause);
        send(Build_SND_NKE(static_cast<quint8>(ID_Dev_Primary)), StepWaitNke);
        break;
    case StepWaitNke: awaitAck(StepRequest); break;
    case StepRequest:
        TimeOut_Calc = longTimeOut(m_settings.Baudrate, Add_TimeOut);
        m_clock.sleep(kPrimaryPause);
        send(Build_REQ_UD2(static_cast<quint8>(ID_Dev_Primary), Num_Frame_Read, cField()),
             StepWaitData);
        break;
    case StepWaitData: {
        ID_Dev_Found = false;
        const Answer result = awaitAnswer(answer);
        // The mismatched frame has already been taken off the line, so the wait keeps listening
        // for this address's answer.
        if (answer && isValidLongFrame(*answer) && longFrameAddress(*answer) != ID_Dev_Primary) {
            // A late frame of another meter: the old engine filed it under this address. It
            // is not the answer asked for, so the wait goes on.
            break;
        }
        bool complete = true;
        if (answer && isValidLongFrame(*answer) && decodeFrame(*answer, complete)) {
            // Cut_After caps the frames read per meter: with 3, incomplete frames are requested
            // again after frames 1 and 2, and the meter counts as read after frame 3; with 0 the
            // first frame ends it.
            if (complete || Num_Frame_Read >= m_settings.Cut_After) {
                ID_Dev_Found = true;
                notifyRead();
                notify(2, ID_Dev_Primary, 1, 1);
                Step_Scan = StepNextAddress;
            } else {
                Step_Scan = StepRequest;
            }
        } else if (result != Answer::Pending) {
            notify(2, ID_Dev_Primary, 0, 1);
            Step_Scan = StepNextAddress;
        }
        break;
    }
    default: Step_Scan = StepClose; break;
    }
}

void TWiredScanMachine::secondaryStep()
{
    const qint32 shortWait = shortTimeOut(m_settings.Baudrate, Add_TimeOut);
    std::optional<QByteArray> answer;
    switch (Step_Scan) {
    case StepSecondaryStart:
        TimeOut_Calc = shortWait;
        notify(1, 0, 0, 2);
        // SND_NKE to the selected address comes first when asked for, then the optional broadcast
        // application reset, then always the broadcast SND_NKE.
        Step_Scan = m_settings.SND_NKE
                        ? StepSelectedNke
                        : (m_settings.App_Reset ? StepBroadcastAppReset : StepBroadcastNke);
        break;
    case StepSelectedNke:
        m_clock.sleep(kSecondaryPause);
        send(Build_SND_NKE(kSelected), StepWaitSelectedNke);
        break;
    case StepWaitSelectedNke:
        awaitAck(m_settings.App_Reset ? StepBroadcastAppReset : StepBroadcastNke);
        break;
    case StepBroadcastAppReset:
        m_clock.sleep(kSecondaryPause);
        send(Build_App_Reset(kBroadcast, m_settings.App_Reset_Byte, cField()),
             StepWaitBroadcastAppReset);
        break;
    case StepWaitBroadcastAppReset: awaitAck(StepBroadcastNke); break;
    case StepBroadcastNke:
        m_clock.sleep(kSecondaryPause);
        send(Build_SND_NKE(kBroadcast), StepWaitSecondaryBroadcastNke);
        break;
    case StepWaitSecondaryBroadcastNke:
        if (awaitAnswer(answer) != Answer::Pending)
            Step_Scan = StepClearDigits;
        break;
    case StepClearDigits:
        // With every digit at -1, the first digit step raises digit 1 to 0.
        m_digits.fill(-1);
        Step_Scan = StepFirstDigit;
        break;
    case StepSelectedRequest:
        TimeOut_Calc = longTimeOut(m_settings.Baudrate, Add_TimeOut);
        m_clock.sleep(kSecondaryPause);
        send(Build_REQ_UD2(kSelected, Num_Frame_Read, cField()), StepWaitSelectedData);
        break;
    case StepWaitSelectedData: {
        ID_Dev_Found = false;
        const Answer result = awaitAnswer(answer);
        bool complete = true;
        if (answer && isValidLongFrame(*answer) && decodeFrame(*answer, complete)) {
            if (complete || Num_Frame_Read >= m_settings.Cut_After) {
                TimeOut_Calc = shortWait;
                ID_Dev_Found = true;
                const TSlave_MBus& slave = *Slave_MBus_List[static_cast<size_t>(Index_Device)];
                notifyRead();
                bool ok = false;
                // The secondary address text is read as hexadecimal; when it does not parse, 0 is
                // reported.
                const int ident = static_cast<int>(slave.Secondary_Addresss.toUInt(&ok, 16));
                notify(2, ok ? ident : 0, 1, 2);
                Step_Scan = Sec_Add_Next_Step;
            } else {
                Step_Scan = StepSelectedRequest;
            }
        } else if (result == Answer::Taken) {
            TimeOut_Calc = shortWait;
            // A garbled answer after a selection is taken as a collision: the search returns one
            // digit deeper, e.g. from digit 3's state 112 to digit 4's state 114, but never past
            // digit 8.
            if (Sec_Add_Next_Step < digitStepState(8))
                Sec_Add_Next_Step += 2;
            Step_Scan = Sec_Add_Next_Step;
        } else if (result == Answer::TimedOut) {
            TimeOut_Calc = shortWait;
            Step_Scan = Sec_Add_Next_Step;
        }
        break;
    }
    default:
        if (Step_Scan >= StepFirstDigit && Step_Scan <= StepLastDigitWait) {
            // For example, step 113 gives (113 - 108) / 2 + 1 = 3 and an odd offset, so digit 3's
            // wait.
            const int k = (Step_Scan - StepFirstDigit) / 2 + 1;
            if ((Step_Scan - StepFirstDigit) % 2 == 0) {
                digitStep(k);
            } else {
                const Answer result = awaitAnswer(answer);
                digitWait(k, result, answer);
            }
        } else {
            Step_Scan = StepClose;
        }
        break;
    }
}

void TWiredScanMachine::closingStep()
{
    const bool ethernet = m_settings.Select_Hardware == TSelectHard::shEthernet;
    switch (Step_Scan) {
    case StepClose:
        Count_Disable_Analyzer = 0;
        // Clearing the abort flag keeps Scan_Decode from jumping back to StepClose during the
        // closing steps.
        FAbortScan = false;
        Step_Scan = StepDisableAnalyzer;
        break;
    case StepDisableAnalyzer:
        // A serial line has no analyzer mode to leave, and after three tries the scan ends without
        // the gateway's confirmation.
        if (!ethernet || Count_Disable_Analyzer >= kClosingTries) {
            Step_Scan = StepEnd;
            break;
        }
        ++Count_Disable_Analyzer;
        TimeOut_Calc = commandTimeOut(Add_TimeOut);
        send(gateway::kDisableAnalyzerMode, StepWaitDisableAnalyzer);
        break;
    case StepWaitDisableAnalyzer: {
        // Another reply or none: try again, a few times at most.
        std::optional<QByteArray> answer;
        const Answer result = awaitAnswer(answer);
        if (result == Answer::Taken)
            Step_Scan = *answer == gateway::analyzerDisabledReply() ? StepEnd : StepDisableAnalyzer;
        else if (result == Answer::TimedOut)
            Step_Scan = StepDisableAnalyzer;
        break;
    }
    case StepEnd:
        // The line is released and FInScan cleared before the report and the end notice run.
        m_line.release();
        FInScan = false;
        if (!m_settings.SaveXMLFile.isEmpty()) {
            tellScanReport(m_report, Save_XML_File_DLL(m_settings.SaveXMLFile, Slave_MBus_List));
        }
        // Only set when the primary search passed its last address or was stopped at one, or the
        // secondary search ran out of first-digit values; a failure or abort ends with no notice.
        if (Enable_Send_In_Last_Step)
            notify(3, 0, 0, Type_To_Send_In_Last_Step);
        break;
    default: Step_Scan = StepClose; break;
    }
}

// The report's receiver may fail like any other; what it throws is swallowed, so the scan
// still ends with its end notice and the engine thread does not end with it.
void tellScanReport(const std::function<void(const FileResult&)>& report, const FileResult& written)
{
    // With no receiver, the report's outcome is dropped.
    if (!report)
        return;
    try {
        report(written);
    } catch (...) {
    }
}

}  // namespace zfw
