#include "platform/services/sound.h"

#include <SDL.h>

#include "platform/kernel/clock.h"
#include "platform/kernel/files.h"
#include "platform/kernel/reset.h"

namespace {

constexpr Uint16 kBufferSamples = 2048;

SDL_AudioDeviceID device = 0;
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
    if (first >= clip.samples.size() || IsHeadless() || SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return;
    SDL_AudioSpec format{};
    format.freq = clip.samplesPerSecond;
    format.format = clip.bitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
    format.channels = static_cast<Uint8>(clip.channels);
    format.samples = kBufferSamples;
    device = SDL_OpenAudioDevice(nullptr, 0, &format, nullptr, 0);
    if (device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    SDL_QueueAudio(device, clip.samples.data() + first, static_cast<Uint32>(clip.samples.size() - first));
    SDL_PauseAudioDevice(device, 0);
}

void StopSound() {
    if (device == 0)
        return;
    SDL_CloseAudioDevice(device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device = 0;
}

size_t QueuedSoundBytes() {
    return device == 0 ? 0 : SDL_GetQueuedAudioSize(device);
}
