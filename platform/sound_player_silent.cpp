// The sound player where no back end has been written yet: every cue is
// accepted and silent.
#include "sound_player.h"

#include <array>
#include <atomic>
#include <mutex>

namespace tavelkorn {

struct SoundPlayer::Impl {
    std::mutex mutex;
    CueRecord last;
    std::array<std::atomic<int>, size_t(Cue::Count)> counts{};
};

SoundPlayer::SoundPlayer(StartWhen) : impl_(new Impl) {}
SoundPlayer::~SoundPlayer() { delete impl_; }

void SoundPlayer::PlaySound(const std::string&) {
    impl_->counts[size_t(Cue::NoDevice)]++;
    std::lock_guard lock(impl_->mutex);
    impl_->last = CueRecord{Cue::NoDevice};
}

void SoundPlayer::Start() {}
void SoundPlayer::Drain(int) {}

SoundPlayer::CueRecord SoundPlayer::LastCue() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->last;
}
int SoundPlayer::CueCount(Cue outcome) const { return impl_->counts[size_t(outcome)].load(); }
int SoundPlayer::Sounding() const { return 0; }
bool SoundPlayer::Settled() const { return true; }
int SoundPlayer::Connections() const { return 0; }

}  // namespace tavelkorn
