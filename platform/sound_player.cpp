#include "sound_player.h"

// Placeholder until the real device lands: silence.
namespace tavelkorn {
SoundPlayer::SoundPlayer(QObject* parent) : QObject(parent) {}
SoundPlayer::~SoundPlayer() = default;
void SoundPlayer::PlaySound(const std::string&) {}
void SoundPlayer::Drain(int) {}
}  // namespace tavelkorn
