// What a sound player tells about its cues as it works, for the tests and
// tools that watch it (the game itself watches nothing): each cue asked for,
// what became of it, how many cues sound, and each connection to a sound
// server. Handed to the player when it is made; it must outlive the player.
//
// The calls come from the game thread (a cue asked for, and a cue refused
// or dropped at once) and from the sound thread (everything else), so an
// observer guards what it keeps. It must return at once and must not call
// back into the player.
#pragma once

namespace tavelkorn {

// What became of one cue.
enum class Cue {
    Started,       // playing on its own stream
    NoDevice,      // a good sound file, but no sound server to play it on
    DeviceFailed,  // the server refused or failed its stream before it played
    Missing,       // no file of that name
    Unreadable,    // not a readable regular file, or far too large
    NotWave,       // empty, cut off in its header, or no sound file libsndfile reads
    RefusedName,   // not a bare file name
    Dropped,       // too many cues at once (the queue full, or cut off by newer
                   // cues before its stream played), or the player is closing
    Count
};

// A cue's outcome and, once the file was read, what it holds.
struct CueRecord {
    Cue outcome = Cue::Count;
    int sample_rate = 0;
    int channels = 0;
    int bits = 0;  // as the file stores them; 0 where the encoding has no such figure
    long long frames = 0;
};

class SoundObserver {
public:
    virtual ~SoundObserver() = default;
    // PlaySound was called; CueSettled follows, once, for every such cue.
    virtual void CueAsked() = 0;
    virtual void CueSettled(const CueRecord& record) = 0;
    // The number of cues with a stream open (or waiting for the server) changed.
    virtual void Sounding(int voices) = 0;
    // The player is connected to a sound server (again).
    virtual void Connected() = 0;
};

}  // namespace tavelkorn
