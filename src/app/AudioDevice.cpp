#include "app/AudioDevice.h"

#include <iostream>
#include <memory>

#include <SFML/Audio/SoundBuffer.hpp>
#include <alc.h>
#include <alext.h>

#include "app/CapturedErrors.h"

namespace {

// An OpenAL context on a loopback device: it takes every call SFML makes and renders
// nothing, since nobody asks it for samples.
struct SilentContext {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;

    void open() {
        if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback"))
            return;
        const auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
            alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        device = openLoopback ? openLoopback(nullptr) : nullptr;
        if (!device)
            return;
        // A loopback device must be told the format it would render: attribute, value.
        // clang-format off
        const ALCint format[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT,
                                 ALC_FREQUENCY, 44100,
                                 0};
        // clang-format on
        context = alcCreateContext(device, format);
        if (context)
            alcMakeContextCurrent(context);
    }

    ~SilentContext() {
        if (context) {
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device)
            alcCloseDevice(device);
    }
};

struct AudioSession {
    SilentContext silent; // declared first, so it outlives SFML's device
    // SFML opens its device with its first OpenAL object and closes it with its last. One
    // object held for the whole run opens it here, once, and keeps it open: SFML's own
    // attempts to open another (it makes a passing one whenever its device failed) would
    // each report the failure again.
    std::unique_ptr<sf::SoundBuffer> deviceHolder;
    bool open = false;

    AudioSession() {
        {
            const CapturedErrors dropped; // the failure is reported below, in the game's words
            deviceHolder = std::make_unique<sf::SoundBuffer>();
        }
        open = alcGetCurrentContext() != nullptr;
        if (!open) {
            std::cerr << "tesmar: no audio device could be opened; playing without sound\n";
            silent.open();
        }
    }
};

} // namespace

bool audioDeviceOpen() {
    static const AudioSession session;
    return session.open;
}
