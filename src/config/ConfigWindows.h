#pragma once
// The windows of this model's own steps (general parameters, device update, LoRaWAN and S7 rules).

namespace zfw {

class WindowRegistry;

void registerConfigWindows(WindowRegistry& registry);

}  // namespace zfw
