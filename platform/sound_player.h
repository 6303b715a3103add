// Plays the game's sound cues through Qt Multimedia.
//
// A cue names a wave file by its bare name; the file is looked up in the
// current directory at the moment of the cue and read afresh every time, so
// wave files dropped into, replaced in or removed from that folder while the
// game runs are heard (or missed) from the next cue on.
//
// PlaySound only checks the name and hands the cue to a sound thread, which
// reads and checks the file and plays it on its own audio stream; cues may
// overlap. Anything that goes wrong - a missing, empty, truncated or foreign
// file, no sound server, no output device - is silence: nothing is printed
// and the game never waits for it.
//
// Qt Multimedia prints its own warnings about a missing sound server or a
// failing stream; a SoundPlayer keeps those quiet for as long as it lives
// (other messages go on to whatever handler was installed before it, so an
// application that installs its own message handler does so first).
#pragma once

#include <QObject>

#include <memory>
#include <string>

#include "ports.h"

class QThread;
class SoundPlayerTest;

namespace tavelkorn {

class SoundWorker;

class SoundPlayer : public QObject, public Sound {
public:
    explicit SoundPlayer(QObject* parent = nullptr);
    ~SoundPlayer() override;

    // Opens the wave file by its bare name in the current directory and starts
    // it; returns at once. A missing or broken file is silence. A name with a
    // directory part, "." or ".." is not a cue and is ignored.
    void PlaySound(const std::string& file) override;

    // Lets the cues still sounding finish, running events, for at most ms
    // milliseconds. Used once, when the game ends.
    void Drain(int ms);

private:
    friend class ::SoundPlayerTest;
    friend class SoundWorker;

    // What became of one cue.
    enum class Cue {
        Started,       // playing on its own stream
        NoDevice,      // a good wave file, but no output device to play it on
        DeviceFailed,  // the device would not open a stream for it
        Busy,          // too many cues sounding already
        Missing,       // no file of that name
        Unreadable,    // not a readable regular file, or far too large
        NotWave,       // empty, truncated, not a wave file, or a kind we don't play
        RefusedName,   // not a bare file name
        Dropped,       // the sound thread was too far behind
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

    struct Shared;

    // For tests: the record of the last cue settled, how many cues settled
    // with a given outcome, how many streams are open, and whether every cue
    // so far has settled.
    CueRecord LastCue() const;
    int CueCount(Cue outcome) const;
    int Sounding() const;
    bool Settled() const;

    std::shared_ptr<Shared> shared_;
    QThread* thread_ = nullptr;
    SoundWorker* worker_ = nullptr;
};

}  // namespace tavelkorn
