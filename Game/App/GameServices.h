// GameServices: the game's one-instance objects, gathered once by the application and handed
// down to the layers, their screens and the screens' dialogs, so that nothing below the
// application reaches for them by itself (and a test can hand a window the objects it drives).
#pragma once

class CIniReader;
class CResourceSystem;
class CGraphicsSystem;
class CSoundEvents;
class CRandom;
class CBestTimes;
class CGameStats;

struct GameServices {
    CIniReader& ini;
    CResourceSystem& resources;
    CGraphicsSystem& graphics;
    CSoundEvents& sounds;
    CRandom& random;
    CBestTimes& bestTimes;
    CGameStats& stats;

    // The program's own objects. Those not made yet are made here, in the order of the members,
    // which is the order the application starts them in.
    static GameServices FromInstances();
};
