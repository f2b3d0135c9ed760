#pragma once

// One sound plays at a time. Headless, or without an audio device, it plays silently.

#include "platform/services/mediaclip.h"

inline constexpr UINT SND_SYNC = 0x0000;
inline constexpr UINT SND_ASYNC = 0x0001;
inline constexpr UINT SND_NODEFAULT = 0x0002;
inline constexpr UINT SND_MEMORY = 0x0004;

// The path of a WAVE file or, with SND_MEMORY, a whole one in memory, which is copied. Null stops the sound.
BOOL sndPlaySound(LPCSTR sound, UINT flags);

void StartSound(const MediaClip& clip, DWORD fromMilliseconds);
void StopSound();
// The bytes that the audio device has still to play; 0 when silent.
size_t QueuedSoundBytes();
