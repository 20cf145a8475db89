#include "platform/audio.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alut.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/failures.h"
#include "platform/messages.h"
#include "platform/printabletext.h"
#include "platform/regularfile.h"

// The rest of the game holds sounds as plain unsigned ints and never sees OpenAL.
static_assert(std::is_same_v<ALuint, unsigned int>, "sound handles are OpenAL source names");

namespace {

// A slot whose recording could not be read gets an empty buffer: it plays nothing and its
// sounds end at once. An empty buffer still needs a layout that OpenAL accepts.
constexpr ALenum kSilentFormat = AL_FORMAT_MONO16;
constexpr ALsizei kSilentFrequency = 22050;
constexpr ALshort kSilentSample = 0;

// Sounds are not placed in space: the listener never moves, so every sound plays
// centred, at its recorded pitch and at full volume.
constexpr ALfloat kRecordedPitch = 1.0f;
constexpr ALfloat kFullGain = 1.0f;
constexpr ALfloat kCentre[3] = {0.0f, 0.0f, 0.0f};
constexpr ALfloat kAtRest[3] = {0.0f, 0.0f, 0.0f};

[[noreturn]] void failToStart() {
    showError("ERROR: Could not initialise sound");
    throw eSound{};
}

// The same three steps ALUT takes when it opens the default device itself.
bool openDefaultDevice() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (device == nullptr) {
        return false;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (context != nullptr && alcMakeContextCurrent(context) == ALC_TRUE) {
        return true;
    }
    if (context != nullptr) {
        alcDestroyContext(context);
    }
    alcCloseDevice(device);
    return false;
}

// ALUT marks itself started for the rest of the process, and closing the device with plain
// context calls does not clear that mark, so it refuses every later start in the same
// process as an invalid operation (and alutExit cannot clear it either once the context is
// gone). Its file loaders only need a current context, so such a restart opens the device
// by hand, just as ALUT would have.
bool startDevice() {
    // ALUT keeps the first error it meets until someone reads it, so a recording that
    // failed to load earlier would otherwise hide why this start was refused.
    alutGetError();
    if (alutInit(nullptr, nullptr) == AL_TRUE) {
        return true;
    }
    if (alutGetError() != ALUT_ERROR_INVALID_OPERATION) {
        return false;
    }
    assert(alcGetCurrentContext() == nullptr && "only one cAudio is alive at a time");
    return alcGetCurrentContext() == nullptr && openDefaultDevice();
}

void closeDevice() {
    ALCcontext* context = alcGetCurrentContext();
    if (context == nullptr) {
        return;
    }
    ALCdevice* device = alcGetContextsDevice(context);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    if (device != nullptr) {
        alcCloseDevice(device);
    }
}

// False when the recording is not one ALUT can decode or holds a layout
// OpenAL refuses; the buffer then keeps what it held before. ALUT reads the
// file itself, once it has been found a plain file of honest chunks: its
// reader of files stops at their end, where its reader of bytes in memory
// runs past the end of a recording whose last chunk header is cut short.
bool fillFromRecording(ALuint buffer, const std::string& path) {
    ALenum format = AL_NONE;
    ALsizei size = 0;
    ALfloat frequency = 0.0f;
    ALvoid* data = alutLoadMemoryFromFile(path.c_str(), &format, &size, &frequency);
    bool filled = false;
    if (data != nullptr && size > 0) {
        alGetError();
        alBufferData(buffer, format, data, size, static_cast<ALsizei>(std::lround(frequency)));
        filled = alGetError() == AL_NO_ERROR;
    }
    std::free(data);
    return filled;
}

void fillWithSilence(ALuint buffer) {
    alBufferData(buffer, kSilentFormat, &kSilentSample, 0, kSilentFrequency);
}

// A sound timed without a device that has been stopped, or that loops, ends here.
constexpr double kNeverEnds = std::numeric_limits<double>::infinity();
constexpr double kEnded = -std::numeric_limits<double>::infinity();

std::uint32_t littleEndian(const unsigned char* bytes, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = value << 8 | bytes[i];
    }
    return value;
}

// What a RIFF WAVE file's "fmt " and "data" chunks say about its samples.
struct WaveData {
    std::uint32_t sampleRate = 0;
    std::uint32_t blockAlign = 0;
    std::uint64_t declared = 0;  // bytes the data chunk's header claims
    std::uint64_t present = 0;   // bytes from the data chunk's start to the end of the file
    bool chunkPastEnd = false;   // some chunk up to the data claims more than the file has left
};

// Walks the chunks up to the first "data" chunk; false when the file is no RIFF
// WAVE recording, has no such chunk or has a "fmt " chunk too short to read.
bool findWaveData(std::istream& file, WaveData& found) {
    file.seekg(0, std::ios::end);
    const std::streamoff length = file.tellg();
    file.seekg(0, std::ios::beg);
    std::array<unsigned char, 12> riff{};
    if (length < 0 || !file.read(reinterpret_cast<char*>(riff.data()), riff.size()) ||
        std::string(riff.begin(), riff.begin() + 4) != "RIFF" ||
        std::string(riff.begin() + 8, riff.end()) != "WAVE") {
        return false;
    }
    std::array<unsigned char, 8> header{};
    while (file.read(reinterpret_cast<char*>(header.data()), header.size())) {
        const std::string id(header.begin(), header.begin() + 4);
        const std::uint32_t size = littleEndian(header.data() + 4, 4);
        const std::streamoff start = file.tellg();
        const std::uint64_t left =
            static_cast<std::uint64_t>(std::max<std::streamoff>(length - start, 0));
        found.chunkPastEnd = found.chunkPastEnd || size > left;
        if (id == "fmt ") {
            std::array<unsigned char, 16> format{};
            if (size < format.size() ||
                !file.read(reinterpret_cast<char*>(format.data()), format.size())) {
                return false;
            }
            found.sampleRate = littleEndian(format.data() + 4, 4);
            found.blockAlign = littleEndian(format.data() + 12, 2);
            file.seekg(size - format.size() + size % 2, std::ios::cur);
        } else if (id == "data") {
            found.declared = size;
            found.present = left;
            return true;
        } else {
            // Chunks are padded to an even size.
            file.seekg(size + size % 2, std::ios::cur);
        }
    }
    return false;
}

// ALUT sets aside as many bytes as a chunk claims before it finds the file too
// short and refuses it; such a recording is refused here instead, before
// anything is allocated for it. The bytes are only looked at, never copied.
bool promisesMoreThanItHolds(std::string& recording) {
    std::istringstream file(std::move(recording));
    WaveData found;
    findWaveData(file, found);
    recording = std::move(file).str();
    return found.chunkPastEnd;
}

// A recording is read whole before it is decoded, and only from a plain file:
// never a FIFO, a device or a folder. It may be as long as OpenAL takes in one
// buffer (ALUT and OpenAL count its bytes in an ALsizei); no header that
// could be played honestly claims more.
bool readRecording(const std::string& path, std::string& recording) {
    constexpr std::size_t kLongestRecording = std::numeric_limits<ALsizei>::max();
    return readRegularFile(path, kLongestRecording, recording);
}

}  // namespace

bool cAudio::readWaveLength(std::istream& file, double& seconds) {
    WaveData found;
    if (!findWaveData(file, found) || found.sampleRate == 0 || found.blockAlign == 0) {
        return false;
    }
    const std::uint64_t bytes = std::min(found.declared, found.present);
    seconds = static_cast<double>(bytes / found.blockAlign) / found.sampleRate;
    return bytes > 0;
}

cAudio::cAudio(int count, std::function<double()> clock)
    : bufferCount(std::max(count, 0)), withDevice(false), clock(std::move(clock)) {
    assert(count >= 0 && "a sound table cannot have a negative number of slots");
    assert(this->clock && "sounds without a device are timed on a clock");
    lengths.assign(bufferCount, 0.0);
}

cAudio::cAudio(int count) : bufferCount(std::max(count, 0)) {
    assert(count >= 0 && "a sound table cannot have a negative number of slots");
    if (!startDevice()) {
        failToStart();
    }
    lengths.assign(bufferCount, 0.0);
    // Only an error raised by making the buffers counts as a failure.
    alGetError();
    buffers.resize(bufferCount);
    alGenBuffers(bufferCount, buffers.data());
    if (alGetError() != AL_NO_ERROR) {
        buffers.clear();
        closeDevice();
        failToStart();
    }
}

cAudio::~cAudio() {
    if (!withDevice) {
        return;
    }
    // Buffers belong to the device, so they go before it closes.
    if (!buffers.empty()) {
        alDeleteBuffers(bufferCount, buffers.data());
    }
    closeDevice();
}

void cAudio::loadSound(int slot, const std::string& path) {
    if (!holdsSlot(slot)) {
        return;
    }
    if (!withDevice) {
        loadLength(slot, path);
        return;
    }
    std::string recording;
    if (!readRecording(path, recording) || promisesMoreThanItHolds(recording) ||
        !fillFromRecording(buffers[slot], path)) {
        debugMessage("WARNING: Could not load sound file : '%s'", printableText(path).c_str());
        fillWithSilence(buffers[slot]);
        return;
    }
    std::istringstream file(std::move(recording));
    if (!readWaveLength(file, lengths[slot])) {
        lengths[slot] = 0.0;
    }
}

double cAudio::length(int slot) const {
    return slot >= 0 && slot < bufferCount ? lengths[slot] : 0.0;
}

void cAudio::loadLength(int slot, const std::string& path) {
    std::string recording;
    const bool read = readRecording(path, recording);
    std::istringstream file(std::move(recording));
    if (!read || !readWaveLength(file, lengths[slot])) {
        debugMessage("WARNING: Could not load sound file : '%s'", printableText(path).c_str());
        lengths[slot] = 0.0;
    }
}

void cAudio::startSound(unsigned int& handle, int slot, bool loop) {
    if (!withDevice) {
        startTimedSound(handle, slot, loop);
        return;
    }
    // A slot outside the table plays OpenAL's null buffer, which ends at once.
    const ALuint buffer = holdsSlot(slot) ? buffers[slot] : 0;
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        // Out of voices: this sound is dropped. Handle 0 names no source, so its owner
        // can still poll and stop it without harm.
        handle = 0;
        return;
    }
    handle = source;
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(source, AL_PITCH, kRecordedPitch);
    alSourcef(source, AL_GAIN, kFullGain);
    alSourcefv(source, AL_POSITION, kCentre);
    alSourcefv(source, AL_VELOCITY, kAtRest);
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcePlay(source);
}

void cAudio::stopSound(unsigned int handle) {
    if (!withDevice) {
        stopTimedSound(handle);
        return;
    }
    alSourceStop(handle);
    alDeleteSources(1, &handle);
}

bool cAudio::isPlaying(unsigned int handle) const {
    if (!withDevice) {
        return isTimedSoundPlaying(handle);
    }
    // A handle that names no source leaves the state untouched, so it reads as stopped.
    ALint state = AL_STOPPED;
    alGetSourcei(handle, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

bool cAudio::holdsSlot(int slot) const {
    const bool inTable = slot >= 0 && slot < bufferCount;
    assert(inTable && "sound slot within the table the audio was built with");
    return inTable;
}

// Handles start at 1, as source names do, so 0 still names nothing.
void cAudio::startTimedSound(unsigned int& handle, int slot, bool loop) {
    // A slot outside the table ends at once, as OpenAL's null buffer does.
    const double length = holdsSlot(slot) ? lengths[slot] : 0.0;
    const double end = loop ? kNeverEnds : clock() + length;
    if (freeHandles.empty()) {
        soundEnds.push_back(end);
        handle = static_cast<unsigned int>(soundEnds.size());
        return;
    }
    handle = freeHandles.back();
    freeHandles.pop_back();
    soundEnds[handle - 1] = end;
}

void cAudio::stopTimedSound(unsigned int handle) {
    if (handle == 0 || handle > soundEnds.size() || soundEnds[handle - 1] == kEnded) {
        return;
    }
    soundEnds[handle - 1] = kEnded;
    freeHandles.push_back(handle);
}

bool cAudio::isTimedSoundPlaying(unsigned int handle) const {
    return handle != 0 && handle <= soundEnds.size() && clock() < soundEnds[handle - 1];
}
