#pragma once

// The request for a refresh pass over every window, which a window makes at once after it stored a change, so that
// every open window shows it. The program installs the main window's pass; until then every loaded window redraws.
class RefreshPass {
public:
    virtual ~RefreshPass() = default;
    virtual void formRefreshAll(bool bolVisual);
};

// Installs a pass (not owned) and gives back the one it replaces; nullptr restores the fallback.
RefreshPass* setRefreshPass(RefreshPass* pass);
RefreshPass& refreshPass();
