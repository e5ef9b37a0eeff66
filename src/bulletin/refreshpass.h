#pragma once

// The main window's refresh pass, which the post editor runs at once after it stored a change, so that every
// open window shows it. The main window installs its own pass; until then every loaded window redraws.
class RefreshPass {
public:
    virtual ~RefreshPass() = default;
    virtual void formRefreshAll(bool bolVisual);
};

// Installs a pass (not owned) and gives back the one it replaces; nullptr restores the fallback.
RefreshPass* setRefreshPass(RefreshPass* pass);
RefreshPass& refreshPass();
