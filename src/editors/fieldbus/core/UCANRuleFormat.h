#pragma once
// The CAN frame editors' tables: the frames a gateway receives (CAN_Rec_Frames.xml) and
// sends (CAN_Send_Frames.xml), 512 each, with the frames standing directly under the root.
// Per frame its identifier, CAN 2.0A (11 bits) or 2.0B (29 bits), its length and, for each
// of its data bytes, the data-area position the byte goes to or comes from, or "None".

#include "ruleedit/core/URuleTable.h"

#include <functional>

namespace zfw {

// Sizes of the data areas received bytes go to and sent bytes come from.
inline constexpr int kCANReceiveAreaSize = 2000;
inline constexpr int kCANTransmitAreaSize = 3400;

// The Type that limits the identifier to 11 bits; every other text allows 29.
inline constexpr char kCAN11Bits[] = "2.0A (11 bits)";

// How the sent frames are checked, as the window holds it when the check runs.
struct CANTransmitCheckMode {
    // Not 0: each frame's identifier is bounded by its own Type and the Time of a frame on a
    // timer is checked. 0: every identifier is bounded by canType and no Time is checked.
    int hardType = 1;
    int canType = 0;  // 0: 11 bits, else 29 bits
};

// What the sent frames' table takes from its window at each opening.
struct CANTransmitSettings {
    int maxByte = kCANTransmitAreaSize;  // data-byte positions are below it
    // The Type of a frame stored without one: 0 "2.0A (11 bits)", else "2.0B (29 bits)".
    int canType = 0;
    // How a frame stored without its sending values is sent: 0 when one of its data bytes
    // changes (OnChange "Y", OnTimer "N"), else on its timer (OnChange "N", OnTimer "Y").
    int sendType = 0;
    // The period of a frame on a timer stored without one.
    int sendTime = 0;
    // Read each time the frames are checked; none: the defaults above.
    std::function<CANTransmitCheckMode()> checkMode;
};

// The received frames, with data-byte positions below maxByte.
RuleFileFormat canReceiveRuleFormat(int maxByte = kCANReceiveAreaSize);
RuleFileFormat canTransmitRuleFormat(const CANTransmitSettings& settings = {});

}  // namespace zfw
