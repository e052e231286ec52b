#pragma once
// The windows of the IoT gateways (IEC 61850, TLS certificates, MQTT, OPC UA, SNMP).

namespace zfw {

class WindowRegistry;

void registerIotWindows(WindowRegistry& registry);

}  // namespace zfw
