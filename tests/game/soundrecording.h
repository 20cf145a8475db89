// Which recording a sound plays, as OpenAL knows it: sounds started from the
// same slot share the slot's buffer.
#pragma once

#include <AL/al.h>

inline ALint recordingOf(unsigned int source) {
    ALint buffer = 0;
    alGetSourcei(source, AL_BUFFER, &buffer);
    return buffer;
}
