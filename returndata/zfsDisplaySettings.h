#pragma once

// How the user wants amounts shown.
struct zfsDisplaySettings {
    bool cents = true;
    bool grouping = true;
};

// The settings of the active form set of the active return; both on when there is none.
zfsDisplaySettings GetActiveDisplaySettings();
