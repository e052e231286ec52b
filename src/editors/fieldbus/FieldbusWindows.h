#pragma once
// The windows of the fieldbus gateways (Modbus, CAN, CANopen, DeviceNet, DMX, J1939, KNX, NMEA 2000).

namespace zfw {

class WindowRegistry;

void registerFieldbusWindows(WindowRegistry& registry);

}  // namespace zfw
