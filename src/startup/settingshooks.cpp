#include "startup/settingshooks.h"

std::function<bool()> gfnLoginDefaultUser = [] { return true; };
std::function<qint32()> gfnUdpLocalPort = [] { return qint32(0); };
std::function<void(qint32)> gfnUdpRebind = [](qint32) {};
std::function<void()> gfnCalcRefresh = [] {};
