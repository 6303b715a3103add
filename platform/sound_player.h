// Plays the game's sound cues through Qt Multimedia.
#pragma once

#include <QObject>

#include "ports.h"

namespace tavelkorn {

class SoundPlayer : public QObject, public Sound {
public:
    explicit SoundPlayer(QObject* parent = nullptr);
    ~SoundPlayer() override;

    // Opens the wave file by its bare name in the current directory and starts
    // it; returns at once. A missing or broken file is silence.
    void PlaySound(const std::string& file) override;

    // Lets the cues still sounding finish, running events, for at most ms
    // milliseconds. Used once, when the game ends.
    void Drain(int ms);
};

}  // namespace tavelkorn
