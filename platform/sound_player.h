// Plays the game's sound cues.
//
// A cue names a sound file by its bare name; the file is looked up in the
// current directory at the moment of the cue and read afresh every time, so
// files dropped into, replaced in or removed from that folder while the game
// runs are heard (or missed) from the next cue on. Any format libsndfile
// reads is a cue (cue_file.h).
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
// this same header. What becomes of each cue is told to a SoundObserver
// (sound_observer.h), for tests and tools; the game passes none.
#pragma once

#include <string>

#include "ports.h"

namespace tavelkorn {

class SoundObserver;

class SoundPlayer : public Sound {
public:
    // A player made to start later keeps the cues asked for until Start():
    // the game starts it once its window has painted, so that starting its
    // thread and reaching the sound server never compete with the first
    // picture. Drain starts it too.
    enum class StartWhen { Now, Later };
    explicit SoundPlayer(StartWhen when = StartWhen::Now, SoundObserver* observer = nullptr);
    ~SoundPlayer() override;
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // Opens the sound file by its bare name in the current directory and
    // starts it; returns at once. A missing or broken file is silence. A name
    // with a directory part, "." or ".." is not a cue and is ignored.
    void PlaySound(const std::string& file) override;

    // Starts a player made to start later (once; a no-op otherwise).
    void Start();

    // Waits until the cues asked for so far have sounded to their end, for at
    // most ms milliseconds. Used once, when the game ends, so the closing cue
    // is heard. Later cues are not played.
    void Drain(int ms);

    struct Impl;

private:
    Impl* impl_;  // see the destructor: not always deleted
};

}  // namespace tavelkorn
