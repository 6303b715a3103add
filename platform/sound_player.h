// Plays the game's sound cues.
//
// A cue names a wave file by its bare name; the file is looked up in the
// current directory at the moment of the cue and read afresh every time, so
// wave files dropped into, replaced in or removed from that folder while the
// game runs are heard (or missed) from the next cue on.
//
// PlaySound only checks the name and hands the cue to a sound thread of the
// player's own, which opens and checks the file and plays it on a stream of
// its own: cues overlap, and each sounds to its end (the eighth cue still
// sounding is cut off when a ninth comes). Anything that goes wrong - a
// missing, empty, truncated or foreign file, no sound server, a server that
// hangs or goes away - is silence: nothing is printed (the logging category
// tavelkorn.sound, off by default, says why), and the game thread never
// waits for any of it. Once the server is back, cues sound again.
//
// The player talks to PulseAudio or PipeWire's pulse server through libpulse
// (sound_player_pulse.cpp); a back end for another platform would implement
// this same header.
#pragma once

#include <memory>
#include <string>

#include "ports.h"

class SoundPlayerTest;

namespace tavelkorn {

class SoundPlayer : public Sound {
public:
    // A player made to start later keeps the cues asked for until Start():
    // the game starts it once its window has painted, so that starting its
    // thread and reaching the sound server never compete with the first
    // picture. Drain starts it too.
    enum class StartWhen { Now, Later };
    explicit SoundPlayer(StartWhen when = StartWhen::Now);
    ~SoundPlayer() override;
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // Opens the wave file by its bare name in the current directory and starts
    // it; returns at once. A missing or broken file is silence. A name with a
    // directory part, "." or ".." is not a cue and is ignored.
    void PlaySound(const std::string& file) override;

    // Starts a player made to start later (once; a no-op otherwise).
    void Start();

    // Waits until the cues asked for so far have sounded to their end, for at
    // most ms milliseconds. Used once, when the game ends, so the closing cue
    // is heard. Later cues are not played.
    void Drain(int ms);

    // What became of one cue.
    enum class Cue {
        Started,       // playing on its own stream
        NoDevice,      // a good wave file, but no sound server to play it on
        DeviceFailed,  // the server refused or failed its stream before it played
        Missing,       // no file of that name
        Unreadable,    // not a readable regular file, or far too large
        NotWave,       // empty, truncated, not a wave file, or a kind we don't play
        RefusedName,   // not a bare file name
        Dropped,       // too many cues at once (the queue full, or cut off by newer
                       // cues before its stream played), or the player is closing
        Count
    };

    // The last cue's outcome and, once the file was read, what it held.
    struct CueRecord {
        Cue outcome = Cue::Count;
        int sample_rate = 0;
        int channels = 0;
        int bits = 0;
        long long frames = 0;
    };

    struct Impl;

private:
    friend class ::SoundPlayerTest;

    // For tests: the record of the last cue settled, how many cues settled
    // with a given outcome, how many streams are open (or waiting for the
    // server), whether every cue so far has settled, and how many times the
    // player has connected to a sound server.
    CueRecord LastCue() const;
    int CueCount(Cue outcome) const;
    int Sounding() const;
    bool Settled() const;
    int Connections() const;

    Impl* impl_;  // see the destructor: not always deleted
};

}  // namespace tavelkorn
