// The game's sound as the player switches it (the M key): every cue passes to
// the sound device while it is on, none while it is off, the two-second tick
// and the closing door included. It starts on at every run; nothing is kept.
#pragma once

#include <string>

#include "ports.h"

namespace tavelkorn {

class SoundSwitch : public Sound {
public:
    explicit SoundSwitch(Sound& device) : device_(device) {}

    void PlaySound(const std::string& file) override {
        if (on_) device_.PlaySound(file);
    }
    bool On() const { return on_; }
    void Toggle() { on_ = !on_; }

private:
    Sound& device_;
    bool on_ = true;
};

}  // namespace tavelkorn
