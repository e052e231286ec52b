#pragma once
// The windows of the building-automation gateways (BACnet, EtherNet/IP, PROFINET).

namespace zfw {

class WindowRegistry;

void registerBuildingWindows(WindowRegistry& registry);

}  // namespace zfw
