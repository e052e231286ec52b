#pragma once
// The windows of the M-Bus gateways (network, scan and its dialogs).

namespace zfw {

class WindowRegistry;

void registerMeteringWindows(WindowRegistry& registry);

}  // namespace zfw
