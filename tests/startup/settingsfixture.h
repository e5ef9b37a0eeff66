#pragma once

#include "startup/classDBAdmin.h"
#include "startup/classMyPreferences.h"
#include "startup/commandlineflags.h"
#include "startup/namesortfield.h"
#include "startup/settingshooks.h"
#include "support/dictionaryfixture.h"

#include <gtest/gtest.h>

// Builds the dictionary and puts the settings objects, the descriptors' defaults, the name column, the
// "-NoUser" flag and the hooks back after each test.
class SettingsTest : public testing::Test {
protected:
    SettingsTest()
        : m_admin(gobjDBAdmin), m_prefs(gobjMyPreferences), m_sort(gstrNameSortField), m_noUser(gbolNoUser),
          m_login(gfnLoginDefaultUser), m_calc(gfnCalcRefresh) {}
    ~SettingsTest() override {
        gobjDBAdmin = m_admin;
        gobjMyPreferences = m_prefs;
        gstrNameSortField = m_sort;
        gbolNoUser = m_noUser;
        gfnLoginDefaultUser = m_login;
        gfnCalcRefresh = m_calc;
    }

    DictionaryDefaultsGuard guard;

private:
    classDBAdmin m_admin;
    classMyPreferences m_prefs;
    QString m_sort;
    bool m_noUser;
    std::function<bool()> m_login;
    std::function<void()> m_calc;
};
