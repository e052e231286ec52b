#pragma once
// The CANopen editors' tables: the PDOs of PDO_CANopen.xml (30 receive, 30 transmit), the SDO
// client requests of SDO_Client_CANopen.xml (256 read, 256 write) and the SDO server objects
// of SDO_Server_CANopen.xml (500 read, 500 write). No table has an Enable column: every row
// of a rule list is checked. Address columns are checked only as far as the PDO's length or
// the object's byte count reaches, against the size of the data area.

#include "ruleedit/core/URuleTable.h"

#include <functional>

namespace zfw {

// Size in bytes of the gateway's input and output data areas, set at each opening.
inline constexpr int kCANopenDataAreaSize = 1500;

// The size of a data area as it is when a check runs: a window's size set after its opening
// bounds the addresses of the next check.
using DataAreaSize = std::function<int()>;

RuleFileFormat pdoRuleFormat(int nByteIn = kCANopenDataAreaSize,
                             int nByteOut = kCANopenDataAreaSize);
RuleFileFormat pdoRuleFormat(const DataAreaSize& nByteIn, const DataAreaSize& nByteOut);
RuleFileFormat sdoClientRuleFormat(int nByteIn = kCANopenDataAreaSize,
                                   int nByteOut = kCANopenDataAreaSize);

RuleFileFormat sdoClientRuleFormat(const DataAreaSize& nByteIn, const DataAreaSize& nByteOut);
// The server objects also refuse an index and sub-index given twice, within a table or
// across both: the later row is named.
RuleFileFormat sdoServerRuleFormat(int nByteIn = kCANopenDataAreaSize,
                                   int nByteOut = kCANopenDataAreaSize);
RuleFileFormat sdoServerRuleFormat(const DataAreaSize& nByteIn, const DataAreaSize& nByteOut);

}  // namespace zfw
