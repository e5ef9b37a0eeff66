#pragma once

#include <QString>
#include <functional>

// A shortened refresh in nine numbered steps, each shown before it runs (its text and its number): the groups
// and users requeried, the settings loaded (result not used), the token holder's vacation update, every window
// redrawn (first loaded first), the icon, the status watches, the refresh tick count restarted. No pass is
// counted, no other job runs, nothing is said. True when all nine ran; false at the first failure, the steps
// before it staying done.
using RefreshStepDisplay = std::function<void(const QString& strText, qint32 lngStep)>;
bool runRefreshSteps(const RefreshStepDisplay& show);
