#pragma once

#include "session/classDBAdmin.h"
#include "session/classMyPreferences.h"
#include "session/runstate.h"
#include "support/dictionaryfixture.h"
#include "support/sessionfixture.h"

#include <gtest/gtest.h>

// Builds the dictionary; each test starts from a new run's session state with scripted start-up ports, and the
// descriptors' defaults are put back afterwards.
class SettingsTest : public testing::Test {
protected:
    SessionGuard session;
    DictionaryDefaultsGuard guard;
};
