// The game's timers from "GameSet": penalties in seconds and the automatic-hint delay.
#pragma once

struct GameTimers {
    int nLinkDelTimer = 0;     // read and kept; nothing depends on it
    int nAutoHintTimerMs = 0;  // AutoHintTimer seconds, kept in milliseconds
    int nShuffleTimer = 0;     // seconds added by every shuffle
    int nHintTimer = 0;        // seconds added by every hint the player asks for
    int nUndoTimer = 0;        // seconds added by every undo
    int nFindMatchTimer = 0;   // read and kept; nothing depends on it
};
