#include "platform/services/sound.h"

#include "platform/kernel/clock.h"
#include "platform/kernel/files.h"
#include "platform/kernel/reset.h"

#include <SDL.h>

#include <atomic>
#include <thread>

namespace {

constexpr Uint16 kBufferSamples = 2048;

// The one sound that plays. Finding and opening an audio device can take a tenth of a second (the drivers are tried in
// turn), which the program must not wait for: a thread of its own opens the device and hands it the samples, and
// whatever stops the sound waits for that thread first.
class SoundPlayer {
public:
    SoundPlayer() = default;
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;
    // At the program's end only the thread is waited for: the display has closed the audio with everything else.
    ~SoundPlayer() {
        if (m_opener.joinable())
            m_opener.join();
    }

    void Start(SDL_AudioSpec format, Bytes samples) {
        Stop();
        m_pending = samples.size();
        m_opener = std::thread([this, format, samples = std::move(samples)]() mutable {
            if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
                const SDL_AudioDeviceID opened = SDL_OpenAudioDevice(nullptr, 0, &format, nullptr, 0);
                if (opened != 0) {
                    SDL_QueueAudio(opened, samples.data(), static_cast<Uint32>(samples.size()));
                    SDL_PauseAudioDevice(opened, 0);
                    m_device = opened;
                } else {
                    SDL_QuitSubSystem(SDL_INIT_AUDIO);
                }
            }
            m_pending = 0;
            // SDL keeps data for each thread that calls it (its error text); this one's goes with it.
            SDL_TLSCleanup();
        });
    }

    void Stop() {
        if (m_opener.joinable())
            m_opener.join();
        m_pending = 0;
        if (m_device == 0)
            return;
        SDL_CloseAudioDevice(m_device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_device = 0;
    }

    // While the device is being opened, all of the sound is still to play.
    size_t QueuedBytes() const {
        if (const size_t pending = m_pending)
            return pending;
        const SDL_AudioDeviceID device = m_device;
        return device != 0 ? SDL_GetQueuedAudioSize(device) : 0;
    }

private:
    std::thread m_opener;
    std::atomic<SDL_AudioDeviceID> m_device = 0;
    std::atomic<size_t> m_pending = 0;
};

SoundPlayer player;
const ResetHook resetSound(ResetStage::Services, StopSound);

bool IsHeadless() {
    return SDL_WasInit(SDL_INIT_VIDEO) == 0;
}

std::optional<MediaClip> LoadSound(LPCSTR sound, UINT flags) {
    if (!(flags & SND_MEMORY))
        return MediaClip::Parse(ReadNativeFile(NativePath(sound)).value_or(Bytes()));
    // A file in memory tells its own size; the resource compiler has checked it for the program's sounds.
    const auto* bytes = reinterpret_cast<const uint8_t*>(sound);
    if (SDL_strncmp(sound, "RIFF", 4) != 0)
        return std::nullopt;
    return MediaClip::Parse({bytes, size_t{ByteReader({bytes, 8}).Seek(4).U32()} + 8});
}

} // namespace

BOOL sndPlaySound(LPCSTR sound, UINT flags) {
    StopSound();
    if (!sound)
        return TRUE;
    const auto clip = LoadSound(sound, flags);
    if (!clip || clip->channels == 0)
        return FALSE;
    StartSound(*clip, 0);
    if (!(flags & SND_ASYNC))
        WaitTicks(clip->length);
    return TRUE;
}

void StartSound(const MediaClip& clip, DWORD fromMilliseconds) {
    StopSound();
    const size_t first =
        size_t{fromMilliseconds} * clip.samplesPerSecond / 1000 * clip.channels * (clip.bitsPerSample / 8);
    if (first >= clip.samples.size() || IsHeadless())
        return;
    SDL_AudioSpec format{};
    format.freq = clip.samplesPerSecond;
    format.format = clip.bitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
    format.channels = static_cast<Uint8>(clip.channels);
    format.samples = kBufferSamples;
    player.Start(format, Bytes(clip.samples.begin() + static_cast<std::ptrdiff_t>(first), clip.samples.end()));
}

void StopSound() {
    player.Stop();
}

size_t QueuedSoundBytes() {
    return player.QueuedBytes();
}
