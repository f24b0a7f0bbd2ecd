#pragma once
// The cue numbers of the cue player's table, by name. A positive cue starts its sound and the
// same number negated stops it; the numbers themselves are the game's, fixed by its screens.
namespace cue {

inline constexpr int keyBeep = -111;
inline constexpr int click = 0;
inline constexpr int backgroundMusic = -1;  // starts it again; nothing stops it
inline constexpr int brush = 2;
inline constexpr int cardInsert = 3;
inline constexpr int processing = 4;
inline constexpr int cow = 5;
inline constexpr int traffic = 6;  // 26 starts the same sound
inline constexpr int carHit = 7;
// A random one of the five celebrations, at most one every 2 s; the negative plays one at once.
inline constexpr int celebration = 8;
inline constexpr int celebrationUnguarded = -8;
inline constexpr int slip = 9;
inline constexpr int oil = 10;
inline constexpr int bigCelebration = 11;
inline constexpr int microwave = 12;
inline constexpr int trash = 13;
inline constexpr int water = 14;
inline constexpr int shower = 15;
inline constexpr int cowEating = 16;
inline constexpr int milking = 17;
inline constexpr int coin = 18;
inline constexpr int pen = 19;
inline constexpr int kidsSitting = 20;
inline constexpr int bus = 21;
inline constexpr int busBrake = 22;
inline constexpr int busHit = 23;
inline constexpr int bird = 24;
inline constexpr int music = 25;
inline constexpr int trafficAgain = 26;
// The servicing, the vending tray and the gentle "not quite" sounds.
inline constexpr int grab = 30, drop = 31, ratchet = 32, screwOut = 33, screwIn = 34,
                     doorSlide = 35, cashIn = 36, rollIn = 37, productDrop = 38, refused = 39,
                     wrongPin = 40, locked = 41;

}  // namespace cue
